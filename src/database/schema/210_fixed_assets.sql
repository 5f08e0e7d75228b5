-- The register of fixed assets and intangibles of a company, with the rows that hang under an
-- asset and the dictionaries it is described by.
--
-- One row of KP_SRODEK_TRWALY is one asset (ID from the counter of type 31). Encodings:
--   RODZAJ 1 fixed asset, 2 intangible; STATUS 1 in use, 2 inactive, 3 struck off;
--   SposobNabycia 1..9 (position of the card's list plus one); RodzajDokNabycia F D S N W I;
--   PRZYCZYNA_WYKRESLENIA D K S X N I; SPOSOB_AMORTYZACJI 1 linear, 2 degressive, 3 and 4 the
--   one-off write-off followed by linear or degressive, 5 one-off (rate 100);
--   ODPIS_SEZONOWY 1 monthly, 2 quarterly, 3 yearly; SEZONY the months of write-offs as bits
--   (bit 0 January, 4095 every month); TRYB_ODLICZENIA 0 as a percentage, 1 as an amount.
-- An asset not struck off carries DATA_WYKRESLENIA 1899-12-30, the day that stands for no date.
-- KOD_KST is the classification symbol itself (ID_KRST stays 0); ID_MIEJSCA -1: no place chosen;
-- ID_SAMOCHODU -1 or 0: no car. WARTOSC_PRZYJECIA is the acceptance value the database computes.
create table KP_SRODEK_TRWALY (
    ID integer primary key,
    ID_FIRMY integer not null,
    NAZWA varchar(100) not null default '' collate POLISH,
    NR_INWENTARZOWY varchar(20) collate POLISH,
    LICZBA_PORZADKOWA integer not null default 0,
    RODZAJ integer not null default 1,
    STATUS integer not null default 1,
    KOD_KST varchar(10),
    ID_KRST integer not null default 0,
    ID_MIEJSCA integer not null default -1,
    DATA_AKTUALIZACJI varchar(10),
    DATA_NABYCIA varchar(10),
    SposobNabycia integer not null default 1,
    NR_DOKUMENTU_NABYCIA varchar(40) collate POLISH,
    RodzajDokNabycia varchar(1),
    KSEF_ID_Nabycia varchar(60),
    WARTOSC_NABYCIA numeric(15,2) not null default 0,
    STOPIEN_ODLICZ_VAT numeric(15,2) not null default 100,
    DATA_PRZYJECIA varchar(10),
    NR_DOKUMENTU_PRZYJECIA varchar(40) collate POLISH,
    RodzajDokPrzyjecia varchar(100),
    DATA_WYKRESLENIA varchar(10) not null default '1899-12-30',
    PRZYCZYNA_WYKRESLENIA varchar(1),
    NR_DOKUMENTU_WYKRESLENIA varchar(40) collate POLISH,
    RodzajDokWykreslenia varchar(100),
    KSEF_ID_ZBYCIA varchar(60),
    PRZYCZ_LIKWID varchar(250),
    SPOSOB_AMORTYZACJI integer not null default 1,
    ODPIS_SEZONOWY integer not null default 1,
    SEZONY integer not null default 4095,
    ODPIS_SEZONOWY_SPOSOB integer not null default 1,
    NIE_PODLEGA_AMORT numeric(15,2) not null default 0,
    TRYB_ODLICZENIA integer not null default 0,
    NiePodlega24D integer not null default 0,
    AmorWZaw integer not null default 0,
    ID_SAMOCHODU integer not null default -1,
    UWAGI varchar(200),
    DOK_NABYCIA varchar(40),
    WARTOSC_PRZYJECIA numeric(15,2) not null default 0
);
create index IX_KP_SRODEK_TRWALY_FIRMA on KP_SRODEK_TRWALY (ID_FIRMY, NAZWA, ID);
create index IX_KP_SRODEK_TRWALY_LP on KP_SRODEK_TRWALY (ID_FIRMY, LICZBA_PORZADKOWA);
create index IX_KP_SRODEK_TRWALY_METODA on KP_SRODEK_TRWALY (ID_FIRMY, SPOSOB_AMORTYZACJI, DATA_PRZYJECIA);
create index IX_KP_SRODEK_TRWALY_SAMOCHOD on KP_SRODEK_TRWALY (ID_SAMOCHODU);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (31, 'KP_SRODEK_TRWALY', 'ID');

-- The yearly depreciation rate of an asset in percent (at most 100) from od_dnia, its
-- acceptance date; mnoznik is always 1. The rate in force is the row of the latest od_dnia.
-- The children of an asset go with it; they are checked at commit, so a form may write them in
-- its transaction before the asset row itself.
create table KP_stawka_amortyzacyjna (
    ID integer primary key,
    id_srodka integer not null references KP_SRODEK_TRWALY (ID) on delete cascade deferrable initially deferred,
    od_dnia varchar(10),
    stawka numeric(15,6) not null default 0,
    mnoznik numeric(15,6) not null default 1
);
create index IX_KP_STAWKA_AMORTYZACYJNA_SRODEK on KP_stawka_amortyzacyjna (id_srodka, od_dnia);

-- The operations of an asset, ordered by DATA_OPERACJI. RODZAJ: 1 acceptance (one per asset),
-- 2 modernisation, 3 booked instalment, 4 and 6 planned instalments, 9 decrease of value,
-- 10 and 11 suspension and resumption, 12 write-off taken over, 13 the one-off write-off,
-- 102 expenditure on a modernisation. WARTOSC_OPERACJI is positive for 1 and 2 and negative for
-- write-offs. ID_ZAPISU the linked entry (0 none), ID_ZAPISU_NODL the entry of the non-deductible
-- VAT part, ID_GRUPY_OPERACJI the expenditures' group whose sum makes the value (0 none),
-- ID_METODY_AMORTYZACJI the asset's method when the operation was written.
create table KP_ST_OPERACJA (
    ID integer primary key,
    ID_SRODKA integer not null references KP_SRODEK_TRWALY (ID) on delete cascade deferrable initially deferred,
    DATA_OPERACJI varchar(10),
    RODZAJ integer not null,
    NR_DOWODU varchar(40) collate POLISH,
    WARTOSC_OPERACJI numeric(15,2) not null default 0,
    WARTOSC_POCZATKOWA numeric(15,2) not null default 0,
    wartosc_umorzenia numeric(15,2) not null default 0,
    SALDO numeric(15,2) not null default 0,
    OPIS varchar(60) collate POLISH,
    aktualny_wspolczynnik numeric(15,6) not null default 0,
    KWOTA_DW numeric(15,2) not null default 0,
    ID_ZAPISU integer not null default 0,
    ID_ZAPISU_ZWERYFIKOWANE integer not null default 0,
    ID_ZAPISU_NODL integer not null default 0,
    ID_GRUPY_OPERACJI integer not null default 0,
    ID_METODY_AMORTYZACJI integer not null default 0
);
create index IX_KP_ST_OPERACJA_SRODEK on KP_ST_OPERACJA (ID_SRODKA, RODZAJ, DATA_OPERACJI);
create index IX_KP_ST_OPERACJA_DATA on KP_ST_OPERACJA (DATA_OPERACJI, ID_SRODKA);
create index IX_KP_ST_OPERACJA_ZAPIS on KP_ST_OPERACJA (ID_ZAPISU);

-- The expenditures on an asset (improvements below the year's threshold). ID_ZAPISU the purchase
-- entry (0 none); ID_GRUPY_OPERACJI the group moved into a modernisation operation (0 none).
create table KP_ST_WYDATEK (
    ID integer primary key,
    ID_SRODKA integer not null references KP_SRODEK_TRWALY (ID) on delete cascade deferrable initially deferred,
    ID_ZAPISU integer not null default 0,
    DATA_WYDATKU varchar(10),
    NR_DOKUMENTU varchar(40) collate POLISH,
    KWOTA numeric(15,2) not null default 0,
    OPIS varchar(60) collate POLISH,
    ID_GRUPY_OPERACJI integer not null default 0,
    ID_ZAPISU_ZWERYFIKOWANE integer not null default 0
);
create index IX_KP_ST_WYDATEK_SRODEK on KP_ST_WYDATEK (ID_SRODKA, DATA_WYDATKU);
create index IX_KP_ST_WYDATEK_ZAPIS on KP_ST_WYDATEK (ID_ZAPISU);

-- Amounts of an asset that are not tax costs. Dotacja 1: a subsidy, summed from the beginning;
-- 0: a limit (a car's, say) in force from DataDotacji until the next limit row.
create table KP_ST_DOTACJE (
    ID integer primary key,
    ID_Srodka integer not null references KP_SRODEK_TRWALY (ID) on delete cascade deferrable initially deferred,
    DataDotacji varchar(10),
    Kwota numeric(15,2) not null default 0,
    Opis varchar(100) collate POLISH,
    Typ integer not null default 0,
    Dotacja integer not null default 1
);
create index IX_KP_ST_DOTACJE_SRODEK on KP_ST_DOTACJE (ID_Srodka, Dotacja, DataDotacji);

-- Dated coefficients of an asset's rate: from the month DATA_OD (1899-12-30: from the start) for
-- the method type ID_TYPU_AMORTYZACJI (1 linear, 2 degressive, 3 preferential); one row per
-- asset, type and month.
create table KP_ST_PARAMETRY_AMORTYZACJI (
    ID integer primary key,
    ID_SRODKA integer not null references KP_SRODEK_TRWALY (ID) on delete cascade deferrable initially deferred,
    DATA_OD varchar(10) not null,
    ID_TYPU_AMORTYZACJI integer not null,
    WSPOLCZYNNIK numeric(15,6) not null default 1,
    WSPOLCZYNNIK_POROWNAWCZY numeric(15,6) not null default 0
);
create unique index IX_KP_ST_PARAMETRY_AMORTYZACJI on KP_ST_PARAMETRY_AMORTYZACJI (ID_SRODKA, ID_TYPU_AMORTYZACJI, DATA_OD);

-- The classification of fixed assets (KŚT), shared by every company: the symbol of a group,
-- subgroup or kind, its name and the yearly rate of the income-tax act's list of rates that
-- names it (0 when the list names none). A symbol is unique once its blanks are trimmed.
create table kp_krst (
    id integer primary key,
    kod varchar(10) not null,
    nazwa_krst varchar(400) collate POLISH,
    stawka numeric(15,6) not null default 0
);
create unique index IX_KP_KRST_KOD on kp_krst (trim(kod));
create index IX_KP_KRST_KOD_LISTA on kp_krst (kod, id);
create index IX_KP_KRST_NAZWA on kp_krst (nazwa_krst, id);
create index IX_KP_KRST_STAWKA on kp_krst (stawka, id);

-- The places where a company keeps its assets.
create table kp_st_miejsce (
    id integer primary key,
    id_firmy integer not null,
    nazwa_miejsca varchar(60) collate POLISH
);
create index IX_KP_ST_MIEJSCE_FIRMA on kp_st_miejsce (id_firmy, nazwa_miejsca, id);

-- The thresholds of a year, from ROK on until the next row: WARTOSC the lowest value of a fixed
-- asset, KURS_EUR the euro rate fixed for the year (NBP's mid rate of the first working day of
-- October of the year before), AMORTYZACJA50KE the one-off depreciation limit in złoty (from
-- 2007; 100 000 € in 2009 and 2010, 50 000 € otherwise). NULL where the figure is not known.
create table KP_ST_WARTOSC (
    ID integer primary key,
    ROK integer not null,
    WARTOSC numeric(15,2) not null default 0,
    KURS_EUR numeric(15,4),
    AMORTYZACJA50KE numeric(15,2)
);
create unique index IX_KP_ST_WARTOSC on KP_ST_WARTOSC (ROK);
create index IX_KP_ST_WARTOSC_WARTOSC on KP_ST_WARTOSC (WARTOSC, ID);
create index IX_KP_ST_WARTOSC_KURS on KP_ST_WARTOSC (KURS_EUR, ID);
create index IX_KP_ST_WARTOSC_LIMIT on KP_ST_WARTOSC (AMORTYZACJA50KE, ID);
