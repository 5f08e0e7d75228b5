-- The accounting office that keeps the client companies of this database: one row, ID 1, which
-- the office form only updates.
create table KP_BIURO (
    ID integer primary key,
    NIP varchar(20),
    Nazwa varchar(200) collate POLISH,
    ImieWlasciciela varchar(200),
    NazwiskoWlasciciela varchar(200)
);
insert into KP_BIURO (ID, NIP, Nazwa, ImieWlasciciela, NazwiskoWlasciciela) values (1, '', '', '', '');

-- The office's addresses over time (also made by the addresses' script; whichever runs first
-- creates it). Copies in client companies are ADRESY_FIRMY rows of kind 'R' whose
-- ID_URZEDU_SKARBOWEGO holds the ID of the office address they follow.
create table if not exists KP_ADRES_BIURA (
    ID integer primary key,
    DATA_OD datetime not null,
    DATA_DO datetime,
    SYM_KRAJU varchar(3),
    WOJEWODZTWO varchar(30),
    POWIAT varchar(40),
    GMINA varchar(40),
    MIASTO varchar(40) collate POLISH,
    ULICA varchar(40),
    NR_DOMU varchar(10),
    NR_LOKALU varchar(10),
    KOD_POCZTOWY varchar(20),
    SKRYTKA varchar(10),
    POCZTA varchar(40),
    TELEFON varchar(50),
    FAX varchar(50),
    EMAIL varchar(60),
    EPuap varchar(60)
);
create index if not exists IX_KP_ADRES_BIURA_DATA on KP_ADRES_BIURA (DATA_OD);
create index if not exists IX_ADRESY_FIRMY_LINK on ADRESY_FIRMY (ID_URZEDU_SKARBOWEGO, TYP_ADRESU);
