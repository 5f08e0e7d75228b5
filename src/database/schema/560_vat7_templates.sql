-- The month's (or quarter's) VAT declaration computed from the VAT registers: its two template
-- rows, one per published version of the declaration part of the JPK_V7 file. A company settling
-- VAT quarterly gets the K variant of the same version from the same form file (the form file
-- writes VAT-7K by the period). Not an e-declaration of its own (CzyEDeklaracja 0): the
-- declaration goes to the tax office inside the JPK_V7 file, which carries its XML.
--
-- VAT-7 (22) / VAT-7K (16), schema 1-0E: the declaration part of JPK_V7M(2) and JPK_V7K(2)
--   (namespaces http://crd.gov.pl/wzor/2021/12/27/11148/ and .../11149/), in force for periods
--   from January 2022 (Regulation of the Minister of Finance of 29 December 2021, Dz.U. 2021
--   poz. 2495) until the periods of January 2026.
-- VAT-7 (23) / VAT-7K (17), schema 1-0E: the declaration part of JPK_V7M(3) and JPK_V7K(3)
--   (namespaces http://crd.gov.pl/wzor/2025/12/19/14090/ and .../14089/, published
--   19.12.2025), for periods from February 2026 (KSeF obligatory from 1.02.2026).
insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, NazwaProcedury, DataOd, DataDo,
    NumerWersji, Uwagi, ID_EDEK_DEKLARACJA_DEF, CzyEDeklaracja, UdzialowiecProgramFirma, UprOblicz, UprDrukuj,
    PolePrzelewu) values
    (1000, 3, 'VAT-7', 'VAT-7 (22) część deklaracyjna JPK_V7M(2)/JPK_V7K(2)', 'VAT7_22', 'VAT7', '2022-01-01',
     '2026-01-31', 22, 'Deklaracja z pliku JPK_V7M(2) / JPK_V7K(2)', null, 0, 1, 'KP.Fm.Op.RejVAT.VAT7.OblZRej',
     'KP.Fm.Op.RejVAT.VAT7.ZapIDruk', 'P_51'),
    (1001, 3, 'VAT-7', 'VAT-7 (23) część deklaracyjna JPK_V7M(3)/JPK_V7K(3)', 'VAT7_23', 'VAT7', '2026-02-01',
     null, 23, 'Deklaracja z pliku JPK_V7M(3) / JPK_V7K(3)', null, 0, 1, 'KP.Fm.Op.RejVAT.VAT7.OblZRej',
     'KP.Fm.Op.RejVAT.VAT7.ZapIDruk', 'P_51');
