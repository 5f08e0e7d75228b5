-- The PIT-4R of the incomes of 2025 and 2026 is written against the published schema of the central
-- register (PIT-4R (13), schema 1-0E, http://crd.gov.pl/wzor/2023/11/07/12978/), kept beside the
-- forms in the register's layout. The template of the program's own schema (1102) stays for the
-- declarations made with it, and is no longer offered for a new one.
insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, NazwaProcedury, DataOd, DataDo,
    NumerWersji, Uwagi, ID_EDEK_DEKLARACJA_DEF, CzyEDeklaracja, UdzialowiecProgramFirma, UprOblicz, UprDrukuj,
    PolePrzelewu) values
    (1107, 21, 'PIT-4R', 'PIT-4R (13) deklaracja roczna o zaliczkach na podatek dochodowy', 'PIT4R_13', 'PIT4R13',
     '2025-01-01', null, 13, 'Schemat opublikowany (crd.gov.pl, wzór 2023/11/07/12978), dochody 2025 i 2026', null, 1,
     1, 'KP.Fm.Op.Plac.PIT.Oblicz', 'KP.Fm.Op.Plac.PIT.ZapIDruk', null);

update KP_WZORZEC_DEKLARACJI set DataDo = '2024-12-31' where ID = 1102;
