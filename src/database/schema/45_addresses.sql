-- Offices, countries, official code lists, PKD codes of places of business and the addresses of
-- the accounting office.

-- Official bodies companies, partners and employees deal with: tax offices (TYP_URZEDU 'US',
-- KOD_US their four-digit code), social-insurance branches ('ZUS', KOD_US the branch code) and
-- statistical offices ('GUS'). ID_RACHUNKU the office's default bank account (0 none).
create table URZEDY (
    ID_URZEDU integer primary key,
    NAZWA varchar(60) not null collate POLISH,
    KOD_POCZTOWY varchar(10),
    MIEJSCOWOSC varchar(50) collate POLISH,
    ULICA_LOKAL varchar(50),
    TELEFON varchar(50),
    E_MAIL varchar(50),
    KOD_US varchar(50),
    TYP_URZEDU varchar(3) not null default 'US',
    ID_RACHUNKU integer not null default 0,
    FLAGA_STANU integer not null default 0
);
create unique index AK_URZAD_NAZWA_URZEDY on URZEDY (NAZWA);
create index IX_URZEDY_TYP on URZEDY (TYP_URZEDU, NAZWA);
create index IX_URZEDY_KOD on URZEDY (KOD_US);

-- The countries the program knows: symbol (the key), name, KRAJUE 1 for a member state of the
-- European Union. The program caches the table (its writes move its change stamp).
create table KRAJE (
    SYM_KRAJU varchar(3) not null primary key,
    NAZWA varchar(50) not null collate POLISH,
    KRAJUE integer not null default 0
);
create unique index AK_KRAJE_NAZWA_KRAJE on KRAJE (NAZWA);

-- The official list of countries with their codes, from which countries are added to KRAJE.
create table KP_KRAJE (
    SYM_KRAJU varchar(3) not null primary key,
    NAZWA varchar(100) not null collate POLISH,
    KRAJUE integer not null default 0
);
create index IX_KP_KRAJE_NAZWA on KP_KRAJE (NAZWA);

-- The official list of tax offices: ID the office's four-digit code.
create table KODY_US (
    ID varchar(4) not null primary key,
    NazwaUS varchar(100) not null collate POLISH,
    Miasto varchar(50) collate POLISH,
    KodPocztowy varchar(10),
    Ulica varchar(60),
    Telefon varchar(50),
    EMail varchar(60)
);
create index IX_KODY_US_MIASTO on KODY_US (Miasto, NazwaUS);

-- The official list of social-insurance units: a code with "0000" in its third to sixth
-- characters is a branch, the others its inspectorates.
create table KODY_ZUS (
    KodZUS varchar(10) not null primary key,
    NazwaZUS varchar(100) not null collate POLISH
);

-- The registration bodies and the registers of activity of the official list.
create table KP_ORGANY_REJESTROWE (
    ID varchar(10) not null primary key,
    NazwaOrganuRejestrowego varchar(200) not null collate POLISH
);
create index IX_KP_ORGANY_REJESTROWE on KP_ORGANY_REJESTROWE (NazwaOrganuRejestrowego);
create table KP_REJESTRY_DZIALALNOSCI (
    ID varchar(10) not null primary key,
    NazwaRejestru varchar(200) not null collate POLISH
);
create index IX_KP_REJESTRY_DZIALALNOSCI on KP_REJESTRY_DZIALALNOSCI (NazwaRejestru);

-- The classification of activities: ID the code ("62.01.Z"), OpisPKD its name, WERSJA the year
-- of the classification (2007 or 2025).
create table KP_PKD_KODY (
    WERSJA integer not null,
    ID varchar(10) not null,
    OpisPKD varchar(300) not null collate POLISH,
    constraint PK_KP_PKD_KODY primary key (WERSJA, ID)
);
create index IX_KP_PKD_KODY_OPIS on KP_PKD_KODY (OpisPKD);

-- PKD codes of a company's address row (in practice a place of business): IDAdresu the
-- ID_ADRESY_FIRMY of the row; while the row is being added, minus the signed-in user's id
-- inside the add's transaction. Przewazajacy 1 for a predominant activity.
create table KP_PKD (
    ID integer primary key,
    IDAdresu integer not null,
    PKD varchar(60),
    OpisPKD varchar(500),
    Uwagi varchar(500),
    Przewazajacy integer not null default 0,
    DataOd datetime,
    DataDo datetime
);
create index IX_KP_PKD_ADRES on KP_PKD (IDAdresu, Przewazajacy);

-- The addresses of the accounting office over time (the office has no kind of address).
create table KP_ADRES_BIURA (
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
create index IX_KP_ADRES_BIURA_DATA on KP_ADRES_BIURA (DATA_OD);

-- The address form keeps e-mail and e-delivery addresses of up to 60 characters and the
-- 14-digit REGON of a local unit whole.
alter table ADRESY_FIRMY alter column E_MAIL type varchar(60);
alter table ADRESY_FIRMY alter column KP_EPuap type varchar(60);
alter table ADRESY_FIRMY alter column KP_SubRegon type varchar(20);
create index IX_ADRESY_FIRMY_LINK on ADRESY_FIRMY (ID_URZEDU_SKARBOWEGO, TYP_ADRESU);
