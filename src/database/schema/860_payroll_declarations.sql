-- The employer's declarations computed from the payroll lists and the bills of civil-law
-- contracts (family PLACE): the month's advances and flat-rate tax, the yearly returns of both, the
-- yearly information of an employee or contractor and of a non-resident.
--   ZPIT-4  (type 4):  the month's advances withheld, an internal calculation form of ours (the
--                      advances are paid without a declaration since 2019);
--   ZPIT-8A (type 37): the month's flat-rate tax, an internal calculation form of ours;
--   PIT-4R  (21), PIT-8AR (25), PIT-11 (7), IFT-1R (51) and IFT-1 (44, the same computation over
--                      the range of days asked for): e-declarations written against schemas of
--                      our own kept beside the forms (the official schemas are not shipped with the
--                      program), one version each, serving the incomes of 2025 and 2026.
-- The rights: the employee's information as the settlement of an employee, the rest as the PIT
-- declarations of the payroll. PolePrzelewu names the field with the amount to pay.
insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, NazwaProcedury, DataOd, DataDo,
    NumerWersji, Uwagi, ID_EDEK_DEKLARACJA_DEF, CzyEDeklaracja, UdzialowiecProgramFirma, UprOblicz, UprDrukuj,
    PolePrzelewu) values
    (1100, 4, 'ZPIT-4', 'ZPIT-4 (1) zaliczki od dokonanych wypłat', 'ZPIT4_1', 'ZPIT4', '2025-01-01', null, 1,
     'Formularz obliczeniowy zaliczek pobranych w miesiącu', null, 0, 1, 'KP.Fm.Op.Plac.PIT.Oblicz',
     'KP.Fm.Op.Plac.PIT.ZapIDruk', 'P_PodatekDoUS'),
    (1101, 37, 'ZPIT-8A', 'ZPIT-8A (1) zryczałtowany podatek dochodowy', 'ZPIT8A_1', 'ZPIT8A', '2025-01-01', null, 1,
     'Formularz obliczeniowy podatku zryczałtowanego pobranego w miesiącu', null, 0, 1, 'KP.Fm.Op.Plac.PIT.Oblicz',
     'KP.Fm.Op.Plac.PIT.ZapIDruk', 'P_DoZaplaty'),
    (1102, 21, 'PIT-4R', 'PIT-4R (1) deklaracja roczna o pobranych zaliczkach', 'PIT4R_1', 'PIT4R', '2025-01-01',
     null, 1, 'Schemat własny programu, dochody 2025 i 2026', null, 1, 1, 'KP.Fm.Op.Plac.PIT.Oblicz',
     'KP.Fm.Op.Plac.PIT.ZapIDruk', null),
    (1103, 25, 'PIT-8AR', 'PIT-8AR (1) deklaracja roczna o zryczałtowanym podatku', 'PIT8AR_1', 'PIT8AR',
     '2025-01-01', null, 1, 'Schemat własny programu, dochody 2025 i 2026', null, 1, 1, 'KP.Fm.Op.Plac.PIT.Oblicz',
     'KP.Fm.Op.Plac.PIT.ZapIDruk', null),
    (1104, 7, 'PIT-11', 'PIT-11 (1) informacja o przychodach', 'PIT11_1', 'PIT11', '2025-01-01', null, 1,
     'Schemat własny programu, dochody 2025 i 2026', null, 1, 2, 'KP.Fm.Op.Plac.Prac.Rozl.DeklPIT8B.OblZListPlac',
     'KP.Fm.Op.Plac.Prac.Rozl.DeklPIT8B.ZapIDruk', null),
    (1105, 51, 'IFT-1R', 'IFT-1R (1) informacja o przychodach nierezydenta', 'IFT1R_1', 'IFT1R', '2025-01-01', null,
     1, 'Schemat własny programu, dochody 2025 i 2026', null, 1, 2, 'KP.Fm.Op.Plac.PIT.Oblicz',
     'KP.Fm.Op.Plac.PIT.ZapIDruk', null),
    (1106, 44, 'IFT-1', 'IFT-1 (1) informacja o przychodach nierezydenta za okres', 'IFT1_1', 'IFT1R', '2025-01-01',
     null, 1, 'Schemat własny programu, dochody 2025 i 2026', null, 1, 2,
     'KP.Fm.Op.Plac.Prac.Rozl.DeklPIT8B.OblZListPlac', 'KP.Fm.Op.Plac.Prac.Rozl.DeklPIT8B.ZapIDruk', null);

-- The employer's information is made up to the incomes of 2026.
update KP_LIMITY_LAT_DEKLARACJI set Rok = 2026 where Nazwa in ('__MaxYearPIT11', '__MaxYearIFT1');

-- The month's bills of a company's contracts are read through the contract: its bills by date.
create index IX_KP_POZYCJA_LISTY_PLAC_RACHUNEK on KP_POZYCJA_LISTY_PLAC (TYP_NAGLOWKA, ID_NAGLOWKA, RACHUNEK_DATA);
