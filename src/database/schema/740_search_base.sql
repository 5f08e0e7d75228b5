-- The search base: one row per described document of the nine kinds (8 ledger entries, 6 entries
-- kept only in VAT registers, 23 internal documents, 28 items of a partner's deduction register,
-- 30 declarations, 31 fixed assets, 36 financial documents, 49 civil-law contracts, 121 their
-- bills). A row is written in the document's saving transaction and rebuilt per kind by the
-- search-base update; it stays when the document is deleted or moved, so a lost document is
-- still found here. TypWlasciciela 1 a company, -1 a partner. DataOd_Txt is DataOd as "yyyymmdd",
-- matched with LIKE; MetrykaNorm the metric lower-cased and without Polish diacritics, which the
-- search matches (the trigram index IX_Metryka serves its '%word%' patterns).
create table KP_HISTORIA_2 (
    ID integer primary key,
    IDOryginalu integer not null,
    IDTypu integer not null,
    Dotyczy varchar(100),
    Numer varchar(100) collate POLISH,
    DataOd varchar(10),
    DataDo varchar(10),
    DataOd_Txt varchar(8),
    Uzytkownik varchar(50),
    IDUzytkownika integer,
    IDWlasciciela integer,
    TypWlasciciela integer,
    NazwaWlasciciela varchar(500) collate POLISH,
    KwotaN numeric(15,2),
    KwotaV numeric(15,2),
    KwotaZ numeric(15,2),
    Metryka varchar(4000),
    MetrykaNorm varchar(4000),
    DataModyfikacji varchar(23)
);
-- One row per document: a save replaces its document's row.
create unique index IX_KP_HISTORIA_2_DOKUMENT on KP_HISTORIA_2 (IDTypu, IDOryginalu);
create index IX_TypDataOdDataDoMetryka on KP_HISTORIA_2 (IDTypu, DataOd, DataDo);
create index IX_KP_HISTORIA_2_DATA_ID on KP_HISTORIA_2 (DataModyfikacji, ID);
create trigram index IX_Metryka on KP_HISTORIA_2 (MetrykaNorm) key ID;

-- The list of the document search (kind 138) and the framework's deletion go through this view.
create view KP_V_HISTORIA2 as
select ID, IDOryginalu, IDTypu, Dotyczy, Numer, DataOd, DataDo, DataOd_Txt, Uzytkownik, IDUzytkownika,
    IDWlasciciela, TypWlasciciela, NazwaWlasciciela, KwotaN, KwotaV, KwotaZ, Metryka, MetrykaNorm,
    DataModyfikacji
from KP_HISTORIA_2;
