-- The employees of a company. A row is made as soon as a new card opens (NAZWISKO "nowy (id)",
-- NR_EWIDENCYJNY "nowy(id)") and filled in by the card's save; a cancelled card takes it away.
-- KP_TYP_EWIDENCJI says by which number the employee is registered: 0 NIP, 1 PESEL. ID_URZEDU
-- is his tax office (URZEDY), ID_RACHUNKU his default bank account (RACHUNEK_PRACOWNIKA), 0 or
-- NULL none. DATA_URODZENIA NULL: not known, never a day.
create table PRACOWNIK (
    ID_PRACOWNIKA integer primary key,
    ID_FIRMY integer not null,
    NR_EWIDENCYJNY varchar(20),
    NAZWISKO varchar(50) collate POLISH not null default '',
    IMIE_1 varchar(30) collate POLISH not null default '',
    IMIE_2 varchar(30) collate POLISH,
    IMIE_OJCA varchar(30),
    IMIE_MATKI varchar(30),
    NAZWISKO_RODOWE varchar(50),
    MIEJSCE_URODZENIA varchar(40),
    DATA_URODZENIA varchar(10),
    PLEC integer not null default 1,
    PESEL varchar(11),
    NIP varchar(20),
    KP_TYP_EWIDENCJI integer not null default 1,
    DOWOD varchar(20),
    OBYWATELSTWO varchar(40),
    ID_URZEDU integer not null default 0,
    ID_RACHUNKU integer,
    UWAGI varchar(2000)
);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (45, 'PRACOWNIK', 'ID_PRACOWNIKA');
-- The list pages through a company's employees by each column it sorts by, the key last.
create index IX_PRACOWNIK_NAZWISKO on PRACOWNIK (ID_FIRMY, NAZWISKO, ID_PRACOWNIKA);
create index IX_PRACOWNIK_IMIE_1 on PRACOWNIK (ID_FIRMY, IMIE_1, ID_PRACOWNIKA);
create index IX_PRACOWNIK_IMIE_2 on PRACOWNIK (ID_FIRMY, IMIE_2, ID_PRACOWNIKA);
create index IX_PRACOWNIK_PESEL on PRACOWNIK (ID_FIRMY, PESEL, ID_PRACOWNIKA);
create index IX_PRACOWNIK_NIP on PRACOWNIK (ID_FIRMY, NIP, ID_PRACOWNIKA);
create index IX_PRACOWNIK_DATA_URODZENIA on PRACOWNIK (ID_FIRMY, DATA_URODZENIA, ID_PRACOWNIKA);
create index IX_PRACOWNIK_NR_EWIDENCYJNY on PRACOWNIK (ID_FIRMY, NR_EWIDENCYJNY, ID_PRACOWNIKA);

-- The employment and insurance of an employee, one row each: the hiring and dismissal dates
-- (NULL not known), the insurance title (six characters: title with its extension, pension
-- right, disability degree), the four social insurances (1 insured) and the day from which he
-- is health-insured (NULL not insured).
create table KP_DANE_PRACOWNIKA (
    ID_PRACOWNIKA integer primary key references PRACOWNIK (ID_PRACOWNIKA) on delete cascade,
    ZATRUDNIENIE_DATA varchar(10),
    ZWOLNIENIE_DATA varchar(10),
    TYTUL_UBEZPIECZENIA_KOD varchar(6),
    OEmerytalne integer not null default 0,
    ORentowe integer not null default 0,
    OChorobowe integer not null default 0,
    OWypadkowe integer not null default 0,
    OZdrowotne_Data varchar(10)
);
create index IX_KP_DANE_PRACOWNIKA_ZATRUDNIENIE on KP_DANE_PRACOWNIKA (ZATRUDNIENIE_DATA, ID_PRACOWNIKA);
create index IX_KP_DANE_PRACOWNIKA_ZWOLNIENIE on KP_DANE_PRACOWNIKA (ZWOLNIENIE_DATA, ID_PRACOWNIKA);

-- The bank accounts of an employee (kind 46); numbers as in RACHUNEK_FIRMY. OSOBISTY marks his
-- personal account.
create table RACHUNEK_PRACOWNIKA (
    ID_RACHUNKU integer primary key,
    ID_PRACOWNIKA integer not null references PRACOWNIK (ID_PRACOWNIKA) on delete cascade,
    ID_BANKU integer not null default 0,
    SYM_WALUTY varchar(3),
    NUMER_RACHUNKU varchar(96) not null,
    NRB integer,
    AKTYWNY integer,
    NAZWA varchar(50) collate POLISH,
    LK varchar(2) not null default '',
    KP_DATA_OD varchar(10),
    KP_DATA_DO varchar(10),
    OSOBISTY integer not null default 0,
    RODZAJ_RACHUNKU integer,
    constraint AK_RACHUNEK_PRACOWNIKA_NUMER unique (ID_PRACOWNIKA, LK, NUMER_RACHUNKU)
);
create index IX_RACHUNEK_PRACOWNIKA_NUMER on RACHUNEK_PRACOWNIKA (ID_PRACOWNIKA, NUMER_RACHUNKU);

-- The readable accounts of an employee, as the other owners' views give them.
create view KP_V_RACHUNEK_PRACOWNIKA as
    select R.ID_RACHUNKU as IDRachunku, R.ID_PRACOWNIKA as IDPracownika, R.ID_BANKU as IDBanku,
        coalesce(B.NAZWA, '') as NazwaBanku, R.LK as LiczbaKontrolna, R.NUMER_RACHUNKU as NumerRachunku,
        case when coalesce(R.NRB, 1) = 1 and length(R.NUMER_RACHUNKU) = 24 then
            R.LK || ' ' || substr(R.NUMER_RACHUNKU, 1, 4) || ' ' || substr(R.NUMER_RACHUNKU, 5, 4) || ' ' ||
            substr(R.NUMER_RACHUNKU, 9, 4) || ' ' || substr(R.NUMER_RACHUNKU, 13, 4) || ' ' ||
            substr(R.NUMER_RACHUNKU, 17, 4) || ' ' || substr(R.NUMER_RACHUNKU, 21, 4)
        else trim(coalesce(R.LK, '') || ' ' || R.NUMER_RACHUNKU) end as CzytelnyNRB,
        R.NAZWA as NazwaRachunku, R.KP_DATA_OD as DataOd, R.KP_DATA_DO as DataDo, R.OSOBISTY as Osobisty,
        coalesce(T.Nazwa, '') as RodzajRachunku, coalesce(T.Mikrorachunek, 0) as Mikrorachunek,
        R.SYM_WALUTY as SymWaluty, R.AKTYWNY as Aktywny,
        cast(null as integer) as WPVATStatus, cast(null as varchar(200)) as WPVATStatusOpis,
        cast(null as varchar(23)) as WPVATCzasZapytania, cast(null as varchar(30)) as WPVATRequestID
    from RACHUNEK_PRACOWNIKA R
    left join BANKI B on B.ID_BANKU = R.ID_BANKU
    left join RODZAJ_RACHUNKU T on T.Id = R.RODZAJ_RACHUNKU;
