-- Imports of documents: one row per import into a company (its moment as "yyyy-MM-dd HH:mm:ss"
-- and a description), written by the import that brings the entries; each entry it brings keeps
-- the import's id in ID_TRANSAKCJI (NULL for an entry typed in the program).
create table KP_IMPORT_INFORMACJA_O_TRANSAKCJI (
    ID_TRANSAKCJI integer primary key,
    ID_FIRMY integer not null,
    DATA_IMPORTU varchar(23) not null,
    OPIS varchar(500)
);
-- The filter lists a company's imports by their moment.
create index IX_KP_IMPORT_INFORMACJA_FIRMA on KP_IMPORT_INFORMACJA_O_TRANSAKCJI (ID_FIRMY, DATA_IMPORTU, ID_TRANSAKCJI);

alter table KP_ZAPIS add column ID_TRANSAKCJI integer;
-- An import's node reads the entries it brought.
create index IX_KP_ZAPIS_TRANSAKCJA on KP_ZAPIS (ID_TRANSAKCJI, ID);
