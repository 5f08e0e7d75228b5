-- A partner's yearly return for the tax year 2025 (filed in 2026), computed from the books, one
-- template each, with the attachments the books feed. Electronic declarations (CzyEDeklaracja 1):
-- the XML is checked against the schema shipped in Formularze/XSD before it is saved.
--   PIT-36 (33) with PIT/B and PIT/O: the scale (art. 27), schema 1-0E;
--   PIT-36L (21) with PIT/B: the linear rate of 19 % (art. 30c), schema 1-0E, namespace
--     http://crd.gov.pl/wzor/2025/09/25/13874/ (central register of electronic form templates,
--     entry 13874 of 25.09.2025; its PIT/B namespace .../mf/2025/08/27/eD/PITB36X/);
--   PIT-28 (29) with PIT-28/B: the flat rate on recorded revenue (ustawa z dnia 20 listopada 1998
--     r. o zryczałtowanym podatku dochodowym, art. 21), schema 1-0E.
-- PolePrzelewu names the field holding the amount to pay.
insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, NazwaProcedury, DataOd, DataDo,
    NumerWersji, Uwagi, ID_EDEK_DEKLARACJA_DEF, CzyEDeklaracja, UdzialowiecProgramFirma, PolePrzelewu) values
    (1040, 23, 'PIT-36', 'PIT-36 (33) zeznanie roczne za 2025 według skali', 'PIT36_33', 'PIT36', '2025-01-01',
     '2025-12-31', 33, 'Zeznanie roczne z załącznikami PIT/B i PIT/O', null, 1, -1, 'P_DoZaplaty'),
    (1041, 24, 'PIT-36L', 'PIT-36L (21) zeznanie roczne za 2025 podatek liniowy', 'PIT36L_21', 'PIT36L', '2025-01-01',
     '2025-12-31', 21, 'Zeznanie roczne z załącznikiem PIT/B', null, 1, -1, 'P_DoZaplaty'),
    (1042, 22, 'PIT-28', 'PIT-28 (29) zeznanie roczne za 2025 ryczałt od przychodów ewidencjonowanych', 'PIT28_29',
     'PIT28', '2025-01-01', '2025-12-31', 29, 'Zeznanie roczne z załącznikiem PIT-28/B', null, 1, -1, 'P_DoZaplaty');
