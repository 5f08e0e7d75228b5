-- The PIT-11 of the incomes of 2025 and 2026 is written against the published schema of the central
-- register (PIT-11 (29), schema 4-0E, http://crd.gov.pl/wzor/2024/10/15/13535/), kept beside the
-- forms in the register's layout. The template of the program's own schema (1104) stays for the
-- informations made with it, and is no longer offered for a new one.
insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, NazwaProcedury, DataOd, DataDo,
    NumerWersji, Uwagi, ID_EDEK_DEKLARACJA_DEF, CzyEDeklaracja, UdzialowiecProgramFirma, UprOblicz, UprDrukuj,
    PolePrzelewu) values
    (1108, 7, 'PIT-11', 'PIT-11 (29) informacja o przychodach z innych źródeł oraz o dochodach i pobranych zaliczkach',
     'PIT11_29', 'PIT1129', '2025-01-01', null, 29,
     'Schemat opublikowany (crd.gov.pl, wzór 2024/10/15/13535), dochody 2025 i 2026', null, 1, 2,
     'KP.Fm.Op.Plac.Prac.Rozl.DeklPIT8B.OblZListPlac', 'KP.Fm.Op.Plac.Prac.Rozl.DeklPIT8B.ZapIDruk', null);

update KP_WZORZEC_DEKLARACJI set DataDo = '2024-12-31' where ID = 1104;
