-- Employees' addresses: dated rows of a type ('M' home, 'Z' registered, 'K' correspondence), each
-- in force from KP_DATA_OD until a newer row of its type starts. DATA_OD keeps the same start as a
-- day count for the older settlement files. The employees themselves come with payroll; an
-- address names its employee by id.
create table ADRESY_PRACOWNIKA (
    ID_ADRESY_PRAC integer primary key,
    ID_PRACOWNIKA integer not null,
    TYP_ADRESU varchar(1) not null,
    KP_DATA_OD datetime not null,
    KP_DATA_DO datetime,
    DATA_OD integer not null default 0,
    SYM_KRAJU varchar(3),
    WOJEWODZTWO varchar(30),
    POWIAT varchar(40),
    GMINA varchar(40),
    MIEJSCOWOSC varchar(40) collate POLISH,
    ULICA varchar(40),
    SKRYTKA varchar(10),
    NR_DOMU varchar(10),
    NR_LOKALU varchar(10),
    KOD_POCZTOWY varchar(20),
    POCZTA varchar(40),
    TELEFON varchar(50),
    FAKS varchar(50),
    E_MAIL varchar(50),
    KP_ID_URZEDU_SKARBOWEGO integer not null default 0
);
create index IX_ADRESY_PRACOWNIKA on ADRESY_PRACOWNIKA (ID_PRACOWNIKA, TYP_ADRESU, KP_DATA_OD);
