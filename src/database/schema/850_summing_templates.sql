-- The summing of the ledger (SUM-XR) and of the flat-rate register (SUM-RC) for a chosen range, as
-- forms computed from the books by the family "SUMY": the program's own forms, no e-declaration
-- (CzyEDeklaracja 0), nothing to pay. A ledger range takes the form of its first day's ledger
-- layout: up to 2016 (columns 7 to 16, the advertising limit of the ranges before 2007), 2016 to
-- 2025 (column 16 for research and development) and from 2026 (columns numbered 09 to 18). In
-- 2016 both the first and the second are valid: the company's ledger of 2016 decides. 506 and
-- 507 sum the cash-basis positions of the same books.
insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, NazwaProcedury, DataOd, DataDo,
    NumerWersji, Uwagi, ID_EDEK_DEKLARACJA_DEF, CzyEDeklaracja, UdzialowiecProgramFirma, UprOblicz, UprDrukuj,
    PolePrzelewu) values
    (1060, 501, 'SUM-XR', 'SUM-XR Sumowanie księgi, wzór do 2016 roku', 'SUMXR2008', 'SUMY', '1990-01-01',
     '2016-12-31', 1, 'Sumy kolumn księgi za wskazany okres', null, 0, 1, 'KP.Fm.Op.KPiR.SumMiesKs',
     'KP.Fm.Op.KPiR.SumMiesKs', null),
    (1061, 501, 'SUM-XR', 'SUM-XR Sumowanie księgi, wzór 2016-2025', 'SUMXR2017', 'SUMY', '2016-01-01',
     '2025-12-31', 2, 'Sumy kolumn księgi za wskazany okres', null, 0, 1, 'KP.Fm.Op.KPiR.SumMiesKs',
     'KP.Fm.Op.KPiR.SumMiesKs', null),
    (1062, 501, 'SUM-XR', 'SUM-XR Sumowanie księgi, wzór od 2026 roku', 'SUMXR2026', 'SUMY', '2026-01-01',
     null, 3, 'Sumy kolumn księgi za wskazany okres', null, 0, 1, 'KP.Fm.Op.KPiR.SumMiesKs',
     'KP.Fm.Op.KPiR.SumMiesKs', null),
    (1063, 506, 'SUM-XR', 'SUM-XR Sumowanie księgi (metoda kasowa), wzór do 2016 roku', 'SUMXRK2008', 'SUMY',
     '1990-01-01', '2016-12-31', 1, 'Sumy kolumn księgi kasowej za wskazany okres', null, 0, 1,
     'KP.Fm.Op.KPiR.SumMiesKs', 'KP.Fm.Op.KPiR.SumMiesKs', null),
    (1064, 506, 'SUM-XR', 'SUM-XR Sumowanie księgi (metoda kasowa), wzór 2016-2025', 'SUMXRK2017', 'SUMY',
     '2016-01-01', '2025-12-31', 2, 'Sumy kolumn księgi kasowej za wskazany okres', null, 0, 1,
     'KP.Fm.Op.KPiR.SumMiesKs', 'KP.Fm.Op.KPiR.SumMiesKs', null),
    (1065, 506, 'SUM-XR', 'SUM-XR Sumowanie księgi (metoda kasowa), wzór od 2026 roku', 'SUMXRK2026', 'SUMY',
     '2026-01-01', null, 3, 'Sumy kolumn księgi kasowej za wskazany okres', null, 0, 1,
     'KP.Fm.Op.KPiR.SumMiesKs', 'KP.Fm.Op.KPiR.SumMiesKs', null),
    (1066, 504, 'SUM-RC', 'SUM-RC Sumowanie ewidencji przychodów', 'SUMRC', 'SUMY', '1990-01-01', null, 1,
     'Przychód i podatek według stawek za wskazany okres', null, 0, 1, 'KP.Fm.Op.KPiR.SumMiesKs',
     'KP.Fm.Op.KPiR.SumMiesKs', null),
    (1067, 507, 'SUM-RC', 'SUM-RC Sumowanie ewidencji przychodów (metoda kasowa)', 'SUMRCK', 'SUMY', '1990-01-01',
     null, 1, 'Przychód i podatek według stawek ewidencji kasowej za wskazany okres', null, 0, 1,
     'KP.Fm.Op.KPiR.SumMiesKs', 'KP.Fm.Op.KPiR.SumMiesKs', null);
