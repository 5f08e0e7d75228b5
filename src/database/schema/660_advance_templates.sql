-- A partner's income-tax advance and flat-rate tax, computed from the books: internal calculation
-- forms (no official XML; the advances are paid without a declaration since 2019, art. 44 of the
-- income-tax act), one template each, in force from 1 January 2025.
--   ZPIT-5  (type 1): the advance by the tax scale of the year (art. 27), with its rental-only mode;
--   ZPIT-5L (type 9): the advance at the linear rate of 19 % (art. 30c);
--   PIT-RC  (505) and PIT-RCN (508): the flat-rate tax of a period and from the start of the year.
-- PolePrzelewu names the field holding the amount to pay.
insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, NazwaProcedury, DataOd, DataDo,
    NumerWersji, Uwagi, ID_EDEK_DEKLARACJA_DEF, CzyEDeklaracja, UdzialowiecProgramFirma, PolePrzelewu) values
    (1020, 1, 'ZPIT-5', 'ZPIT-5 (1) zaliczka na podatek dochodowy według skali', 'ZPIT5_1', 'ZPIT5', '2025-01-01',
     null, 1, 'Formularz obliczeniowy zaliczki', null, 0, -1, 'P_DoZaplaty'),
    (1021, 9, 'ZPIT-5L', 'ZPIT-5L (1) zaliczka na podatek dochodowy liniowy 19%', 'ZPIT5L_1', 'ZPIT5L', '2025-01-01',
     null, 1, 'Formularz obliczeniowy zaliczki', null, 0, -1, 'P_DoZaplaty'),
    (1022, 505, 'PIT-RC', 'PIT-RC (1) ryczałt od przychodów ewidencjonowanych', 'PITRC_1', 'PITRC', '2025-01-01',
     null, 1, 'Obliczenie podatku zryczałtowanego za okres', null, 0, -1, 'P_DoZaplaty'),
    (1023, 508, 'PIT-RCN', 'PIT-RCN (1) ryczałt od przychodów ewidencjonowanych narastająco', 'PITRCN_1', 'PITRCN',
     '2025-01-01', null, 1, 'Obliczenie podatku zryczałtowanego od początku roku', null, 0, -1, 'P_DoZaplaty');
