-- The kinds of input-VAT deduction an entry may carry and the child VAT positions of an entry.
--
-- KP_TYPY_ODLICZEN: one row per kind; only kinds with KodOdlVAT above 0 are offered. An entry
-- stores the kind's code (KodOdliczeniaVAT); a child position also its Odliczenie_VAT and
-- Bez_Odliczenia_Typ. KwotaDoKsiegi says which amount goes to the ledger by default (0 net,
-- 1 gross: VAT that is not deducted is a cost). MaRodzajWspolczynnika: the kind asks which
-- deduction ratio applies. The codes 400-402 are the three kinds without deduction (402 the one
-- the car-cost split writes). The names are those the deduction lists show; the explanations
-- are our own wording (to be reviewed by the tax adviser: they are shown as help, not stored
-- on entries).
create table KP_TYPY_ODLICZEN (
    KodOdlVAT integer primary key,
    NazwaOdliczenia varchar(60) not null,
    ObjasnienieOdliczenia varchar(1000),
    Odliczenie_VAT integer not null,
    Bez_Odliczenia_Typ integer not null default 0,
    KwotaDoKsiegi integer not null default 0,
    DataOd varchar(10) not null,
    DataDo varchar(10) not null,
    MaRodzajWspolczynnika integer not null default 0
);
-- Validity: the VAT act of 11 March 2004 (Dz.U. nr 54, poz. 535), in force from 1 May 2004, for
-- the general kinds; the fuel and vehicle limits of art. 86a as amended by the act of 16 December
-- 2010 (Dz.U. 2010 nr 247, poz. 1652), from 1 January 2011, and 1 April 2014 (Dz.U. 2014 poz. 312)
-- for vehicles.
insert into KP_TYPY_ODLICZEN (KodOdlVAT, NazwaOdliczenia, ObjasnienieOdliczenia, Odliczenie_VAT, Bez_Odliczenia_Typ,
                              KwotaDoKsiegi, DataOd, DataDo, MaRodzajWspolczynnika) values
    (1, 'Całkowite', 'Odliczenie całkowite|Podatek naliczony z dokumentu jest odliczany w całości.', 1, 0, 0,
     '2004-05-01', '9999-12-31', 0),
    (2, 'Proporcjonalne', 'Odliczenie proporcjonalne|Podatek naliczony jest odliczany w części wynikającej ze współczynnika (art. 90) albo prewspółczynnika (art. 86 ust. 2a).', 2, 0, 0,
     '2004-05-01', '9999-12-31', 1),
    (400, 'Bez odliczenia', 'Bez odliczenia|Podatek naliczony z dokumentu nie jest odliczany; w księdze ujmuje się kwotę brutto.', 4, 0, 1,
     '2004-05-01', '9999-12-31', 0),
    (401, 'Bez odliczenia - paliwo', 'Bez odliczenia - paliwo|Podatek naliczony od paliwa, którego nie można odliczyć (art. 86a); w księdze ujmuje się kwotę brutto.', 4, 1, 1,
     '2011-01-01', '9999-12-31', 0),
    (402, 'Bez odliczenia - pojazdy', 'Bez odliczenia - pojazdy|Część podatku naliczonego od wydatków na pojazdy samochodowe, której nie odlicza się (art. 86a ust. 1); w księdze ujmuje się kwotę brutto.', 4, 2, 1,
     '2014-04-01', '9999-12-31', 0);

-- The child VAT positions of an entry, one row per position, read by name. Callers always bind
-- the parent: "where IDDokumentuNadrzednego = :id".
create view KP_V_DOKUMENTY_PODRZEDNE as
select z.ID,
    z.IDDokumentuNadrzednego,
    z.NR_ZAPISU_REJESTRU,
    z.DATA_NALICZENIA_VAT,
    z.MIESIAC_ODLICZENIA_VAT,
    z.typ_vat as TYP_VAT,
    z.WARTOSC_NETTO,
    z.WARTOSC_NETTO_WAL,
    z.WARTOSC_VAT,
    z.WARTOSC_VAT_WAL,
    t.NazwaOdliczenia as ODLICZENIE,
    r.NAZWA as REJESTR,
    z.KwotaDoNadrzednego as KWOTA_DO_PD,
    z.KwotaDoNadrzednego_Wal as KWOTA_DO_PD_WAL,
    z.WARTOSC,
    z.WARTOSC_WAL
from KP_ZAPIS z
    left join KP_TYPY_ODLICZEN t on t.KodOdlVAT = z.KodOdliczeniaVAT
    left join KP_REJESTR_VAT r on r.ID = z.ID_REJESTRU_VAT
where z.IDDokumentuNadrzednego <> 0;
