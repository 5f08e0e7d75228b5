-- What the positions of the VAT registers are made from, counted by company: every write of the
-- entries, the registers, the deduction proportions, the cash method's history and the positions
-- themselves moves the company's Zmiany on in the writer's transaction (its triggers; see
-- platform/db/ChangeCounters.h); the deduction kinds, shared by every company, move the row of
-- company 0 on. The rebuild of a company's positions (KP_AktualizujRejestry) notes here what it
-- rebuilt (the period, the register and side, the rebuild's version) and the counters it rebuilt
-- at; while both counters still stand there the positions of that period are what a rebuild would
-- make, and the rebuild is not run again. A row is never deleted: with its note gone the next
-- rebuild runs. While a company has no note (OdbudowaZmiany null, as during its rebuild) SQLite
-- does not count its writes, there being nobody to compare the count with.
create table KP_VAT_POZYCJE_ZMIANY (
    ID_Firmy integer not null,
    Zmiany integer not null default 0,
    -- The note of the last rebuild: the company's Zmiany after it, company 0's Zmiany before it.
    OdbudowaZmiany integer,
    OdbudowaOgolne integer,
    OdbudowaWersja integer,
    OdbudowaOd varchar(10),
    OdbudowaDo varchar(10),
    OdbudowaRejestr integer,
    OdbudowaStrona integer,
    OdbudowaPozycje integer,
    -- The schema scripts applied when it ran (SCHEMA_VERSION's rows).
    OdbudowaSkrypty integer,
    constraint PK_KP_VAT_POZYCJE_ZMIANY primary key (ID_Firmy)
);
-- Company 0's count is trusted by the note of every company (its OdbudowaZmiany never null).
insert into KP_VAT_POZYCJE_ZMIANY (ID_Firmy, Zmiany, OdbudowaZmiany) values (0, 0, 0);

-- An entry counts for its company and, as a VAT position of an entry, for its parent's company.
create change counter KP_VAT_ZMIANY_ZAPIS on KP_ZAPIS in KP_VAT_POZYCJE_ZMIANY company row.ID_FIRMY
    company case when row.IDDokumentuNadrzednego > 0 then
        (select p.ID_FIRMY from KP_ZAPIS p where p.ID = row.IDDokumentuNadrzednego) end;
create change counter KP_VAT_ZMIANY_REJESTR on KP_REJESTR_VAT in KP_VAT_POZYCJE_ZMIANY company row.ID_FIRMY;
create change counter KP_VAT_ZMIANY_ODLICZENIA on KP_TYPY_ODLICZEN in KP_VAT_POZYCJE_ZMIANY company 0;
create change counter KP_VAT_ZMIANY_WSPOLCZYNNIK on KP_WSPOLCZYNNIK_ODLICZENIA_VAT in KP_VAT_POZYCJE_ZMIANY
    company row.ID_FIRMY;
create change counter KP_VAT_ZMIANY_KASOWA on HistoriaMP in KP_VAT_POZYCJE_ZMIANY company row.id_firmy;
create change counter KP_VAT_ZMIANY_POZYCJE on KP_VAT_REJESTR_POZYCJE in KP_VAT_POZYCJE_ZMIANY company row.ID_Firmy;
