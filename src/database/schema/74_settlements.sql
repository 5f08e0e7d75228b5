-- Financial documents, their settlement rows against entries, and the payment terms of an entry.
--
-- KP_DOKUMENT_FINANSOWY: one transfer, payment, cash document or compensation of a company (object
-- type 36). ID_TYPU 1..5 outgoing, 101..105 the same operations incoming. Typ_Platnika/ID_Platnika
-- name the recipient ("K" contractor, "U" tax office, "P" employee, "W" owner, "F" company);
-- Nazwa_/Adres_/Nr_Rachunku_Platnika are copies taken when the document was saved. ID_Rachunku is
-- the paying company's account (0 none, -n company n without an account). Kwota is in the base
-- currency, Kwota_Wal/KURS/PRZELICZNIK_KURSU only for a foreign currency. Ciag_Podatkowy is the
-- 49-character tax-transfer text. Ukryty 1 marks the row of a document still being added.
-- Pozostalo (base currency) and PozostaloPr (percent of the amount) are what the settlement rows
-- leave unsettled; only the settlement engine writes them.
create table KP_DOKUMENT_FINANSOWY (
    ID_Dokumentu_Finansowego integer primary key,
    ID_Firmy integer not null default 0,
    ID_Rachunku integer not null default 0,
    Typ_Platnika varchar(1),
    ID_Platnika integer,
    Nazwa_Platnika varchar(250) collate POLISH,
    Adres_Platnika varchar(250),
    Nr_Rachunku_Platnika varchar(50),
    Data varchar(10),
    Kwota numeric(15,2),
    Kwota_Wal numeric(15,2),
    SYM_WALUTY varchar(3),
    KURS numeric(15,6),
    PRZELICZNIK_KURSU integer,
    Tytulem varchar(100) collate POLISH,
    Opis varchar(100) collate POLISH,
    Numer varchar(40) collate POLISH,
    ID_TYPU integer,
    Ciag_Podatkowy varchar(49),
    VAT_PP numeric(15,2) not null default 0,
    Ukryty integer not null default 0,
    Pozostalo numeric(15,2),
    PozostaloPr numeric(15,6)
);
create index IX_KP_DOKUMENT_FINANSOWY_FIRMA_DATA on KP_DOKUMENT_FINANSOWY (ID_Firmy, Data, ID_Dokumentu_Finansowego);
create index IX_KP_DOKUMENT_FINANSOWY_PLATNIK on KP_DOKUMENT_FINANSOWY (Typ_Platnika, ID_Platnika);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (36, 'KP_DOKUMENT_FINANSOWY', 'ID_Dokumentu_Finansowego');

-- One settlement: the document ID_DOKUMENTU_FINANSOWEGO pays KWOTA (base currency) or KWOTA_WAL
-- (the document's foreign currency; a foreign row carries both) of the main entry ID_ZAPISU.
-- Amounts carry the sign of what they settle. AUTO 1 marks the row (and through it the document)
-- the engine made for an entry paid on receipt. Rows with MP90 other than 0 settle nothing.
-- NieDoPozostaloDokFin 1: the row does not reduce the document's remaining amount (compensations).
-- NUMER and DATA are the document's, ROZNICA_KURSOWA_BRUTTO/NETTO the exchange difference of a
-- foreign settlement (positive a gain for the company): the engine fills them. Only the settlement
-- engine (database/procedures/Settlements) writes this table, so every write recomputes the
-- remaining amounts it touches in the same transaction.
create table KP_ROZRACHUNEK (
    ID integer primary key,
    ID_ZAPISU integer,
    ID_DOKUMENTU_FINANSOWEGO integer,
    KWOTA numeric(15,2),
    KWOTA_WAL numeric(15,2),
    AUTO integer not null default 0,
    MP90 integer default 0,
    USED integer not null default 0,
    NieDoPozostaloDokFin integer not null default 0,
    NUMER varchar(40) collate POLISH,
    DATA varchar(10),
    ROZNICA_KURSOWA_BRUTTO numeric(15,2),
    ROZNICA_KURSOWA_NETTO numeric(15,2)
);
create index IX_KP_ROZRACHUNEK_ZAPIS on KP_ROZRACHUNEK (ID_ZAPISU);
create index IX_KP_ROZRACHUNEK_DOKUMENT on KP_ROZRACHUNEK (ID_DOKUMENTU_FINANSOWEGO);

-- The payment terms of an entry (object type 188): TERMIN null for a term given without a date.
create table KP_ZAPIS_TERMIN_PLAT (
    ID_KP_ZAPIS_TERMIN_PLAT integer primary key,
    ID_KP_ZAPIS integer not null,
    TERMIN varchar(10),
    constraint FK_KP_ZAPIS_TERMIN_PLAT_ZAPIS foreign key (ID_KP_ZAPIS) references KP_ZAPIS (ID) on delete cascade
);
create index IX_KP_ZAPIS_TERMIN_PLAT_ZAPIS on KP_ZAPIS_TERMIN_PLAT (ID_KP_ZAPIS);

-- What a term counts from (object type 189): ILOSC units (JEDNOSTKA) after ZDARZENIE_POCZATKOWE.
create table KP_ZAPIS_TERMIN_PLAT_OPIS (
    ID_KP_ZAPIS_TERMIN_PLAT_OPIS integer primary key,
    ID_KP_ZAPIS_TERMIN_PLAT integer not null,
    ILOSC numeric(15,6) not null,
    JEDNOSTKA varchar(50) not null,
    ZDARZENIE_POCZATKOWE varchar(256) not null,
    constraint FK_KP_ZAPIS_TERMIN_PLAT_OPIS_TERMIN foreign key (ID_KP_ZAPIS_TERMIN_PLAT)
        references KP_ZAPIS_TERMIN_PLAT (ID_KP_ZAPIS_TERMIN_PLAT) on delete cascade
);
create index IX_KP_ZAPIS_TERMIN_PLAT_OPIS_TERMIN on KP_ZAPIS_TERMIN_PLAT_OPIS (ID_KP_ZAPIS_TERMIN_PLAT);
