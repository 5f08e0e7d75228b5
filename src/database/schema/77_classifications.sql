-- Classifications of a company's records. A category (KP_GRUPA_KLASYFIKACJI) is a named root of
-- one company; under it hangs a tree of classifications (KP_klasyfikacja) of any depth:
-- ID_KORZENIA is the parent classification, 0 directly under the category; POZIOM the depth
-- (1 directly under the category). Records link to classifications through
-- KP_Klasyfikacja_Zapisu (rows of KP_ZAPIS) and KP_klasyfikacja_zdarzenia (business events);
-- a negative ID_KLASYFIKACJI there is the marker of a whole category (minus its id). The
-- program removes a category's tree and links, and a classification's subtree and links, in the
-- transaction of the delete: a classification may be written before its category's row (the
-- category form stores its tree while it is open), so no foreign key ties them.
create table KP_GRUPA_KLASYFIKACJI (
    ID integer primary key,
    NAZWA varchar(30) collate POLISH,
    ID_FIRMY integer not null,
    AKTYWNA integer
);
create index IX_KP_GRUPA_KLASYFIKACJI_FIRMA on KP_GRUPA_KLASYFIKACJI (ID_FIRMY, NAZWA);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (11, 'KP_GRUPA_KLASYFIKACJI', 'ID');

create table KP_klasyfikacja (
    ID integer primary key,
    ID_KORZENIA integer not null default 0,
    ID_GRUPY_KLASYFIKACJI integer not null,
    NAZWA varchar(100) collate POLISH,
    POZIOM integer not null default 1
);
create index IX_KP_klasyfikacja_GRUPA on KP_klasyfikacja (ID_GRUPY_KLASYFIKACJI);
create index IX_KP_klasyfikacja_KORZEN on KP_klasyfikacja (ID_KORZENIA);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (10, 'KP_klasyfikacja', 'ID');

-- Whole-category and per-classification look-ups (the in-use tests, the category filter).
create index IX_KP_Klasyfikacja_Zapisu_KLASYFIKACJA on KP_Klasyfikacja_Zapisu (ID_KLASYFIKACJI);

create table KP_klasyfikacja_zdarzenia (
    ID integer not null,
    ID_KLASYFIKACJI integer not null,
    primary key (ID, ID_KLASYFIKACJI)
);
create index IX_KP_klasyfikacja_zdarzenia_KLASYFIKACJA on KP_klasyfikacja_zdarzenia (ID_KLASYFIKACJI);
