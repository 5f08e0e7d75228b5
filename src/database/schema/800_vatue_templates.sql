-- The summary information on intra-Community transactions, its correction and the notice of the
-- cars used only in the business: one template each, e-declarations computed from the entries
-- (families VATUE, VATUEK, VAT26), no amount to pay.
--
-- VAT-UE (5), schema 2-0E, namespace http://crd.gov.pl/wzor/2021/01/12/10293/ (central register
--   of electronic form templates, 12.01.2021). The program keeps this one version, so it serves
--   every period from October 2006, the first month of the forms engine's declarations.
-- VAT-UEK (5), schema 2-0E, its correction of the same date, serving the same periods.
-- VAT-26 (3), schema 1-0E, from 1 October 2021 (the month the register's chooser offers it from).
-- The computing and printing rights of VAT-26 are those of the month's VAT declaration: the
-- notice belongs to the VAT of the company's cars.
insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, NazwaProcedury, DataOd, DataDo,
    NumerWersji, Uwagi, ID_EDEK_DEKLARACJA_DEF, CzyEDeklaracja, UdzialowiecProgramFirma, UprOblicz, UprDrukuj,
    PolePrzelewu) values
    (1080, 10, 'VAT-UE', 'VAT-UE (5) Informacja podsumowująca', 'VATUE_5', 'VATUE', '2006-10-01', null, 5,
     'Wzór VAT-UE (5), schemat 2-0E z 12.01.2021', null, 1, 1, 'KP.Fm.Op.RejVAT.VATUE.OblZRej',
     'KP.Fm.Op.RejVAT.VATUE.ZapIDruk', null),
    (1081, 13, 'VAT-UEK', 'VAT-UEK (5) Korekta informacji podsumowującej', 'VATUEK_5', 'VATUEK', '2006-10-01', null, 5,
     'Wzór VAT-UEK (5), schemat 2-0E z 12.01.2021', null, 1, 1, 'KP.Fm.Op.RejVAT.VATUEK.OblZRej',
     'KP.Fm.Op.RejVAT.VATUEK.ZapIDruk', null),
    (1082, 57, 'VAT-26', 'VAT-26 (3) Informacja o pojazdach', 'VAT26_3', 'VAT26', '2021-10-01', null, 3,
     'Wzór VAT-26 (3), schemat 1-0E', null, 1, 1, 'KP.Fm.Op.RejVAT.VAT7.OblZRej', 'KP.Fm.Op.RejVAT.VAT7.ZapIDruk', null);

-- The information reads a company's entries of a period by VAT type: an index that reaches them
-- without the company's other entries.
create index IX_KP_ZAPIS_FIRMA_TYP_VAT on KP_ZAPIS (ID_FIRMY, typ_vat, DATA_NALICZENIA_VAT);
