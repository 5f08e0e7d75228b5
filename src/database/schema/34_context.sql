-- The flat-rate income-tax rates: one row per year from which a set of up to nine rates applies
-- (the set in force in a year is the row with the latest Rok not after it). StawkaN is the rate
-- in percent (NULL: the position is empty), STN_TXT its description.
create table KP_Stawka_Ryczaltu (
    ID integer primary key,
    Rok integer not null,
    Stawka1 numeric(6,2), Stawka2 numeric(6,2), Stawka3 numeric(6,2), Stawka4 numeric(6,2),
    Stawka5 numeric(6,2), Stawka6 numeric(6,2), Stawka7 numeric(6,2), Stawka8 numeric(6,2),
    Stawka9 numeric(6,2),
    ST1_TXT varchar(200), ST2_TXT varchar(200), ST3_TXT varchar(200), ST4_TXT varchar(200),
    ST5_TXT varchar(200), ST6_TXT varchar(200), ST7_TXT varchar(200), ST8_TXT varchar(200),
    ST9_TXT varchar(200)
);
create unique index AK_KP_Stawka_Ryczaltu on KP_Stawka_Ryczaltu (Rok);

-- Activities whose VAT data go onto the VAT declarations of another (master) company: one row per
-- attached activity.
create table KP_FIRMY_JEDNOOSOBOWE (
    ID integer primary key,
    ID_FIRMY integer not null,
    ID_FIRMA_MASTER integer not null,
    constraint FK_KP_FIRMY_JEDNOOSOBOWE_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create unique index AK_KP_FIRMY_JEDNOOSOBOWE on KP_FIRMY_JEDNOOSOBOWE (ID_FIRMY);

-- The JPK databases of a company per program (PRGKOD 2 is this program); DOMYSLNA 1 the default.
create table FIRMA_BAZY_JPK (
    ID_FIRMA_BAZY_JPK integer primary key,
    ID_FIRMY integer not null,
    PRGKOD integer not null default 2,
    DOMYSLNA integer not null default 0,
    NAZWA_BAZY varchar(128),
    constraint FK_FIRMA_BAZY_JPK_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_FIRMA_BAZY_JPK_FIRMA on FIRMA_BAZY_JPK (ID_FIRMY, PRGKOD, DOMYSLNA);
