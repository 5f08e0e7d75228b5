-- Banks and the bank accounts of companies, contractors and tax offices.

-- One row per bank: NUMER_BANKU is its eight-digit settlement number (digits 3 to 10 of an
-- account number), unique so that an account's bank is found by its number.
create table BANKI (
    ID_BANKU integer primary key,
    SYMBOL varchar(100) collate POLISH,
    NAZWA varchar(100) not null collate POLISH,
    NUMER_BANKU varchar(8) not null,
    MIEJSCOWOSC varchar(50) collate POLISH,
    ULICA_LOKAL varchar(50),
    KOD_POCZTOWY varchar(10),
    SWIFT varchar(11),
    TEL varchar(50),
    E_MAIL varchar(50),
    ADRES_WWW varchar(50),
    constraint AK_BANKI_NUMER_BANKI unique (NUMER_BANKU)
);
create index IX_BANKI_NAZWA on BANKI (NAZWA);

create view V_BANK as
    select ID_BANKU, SYMBOL, NAZWA, NUMER_BANKU from BANKI;

-- The kinds of account an account of a company, partner, office or employee may be;
-- Mikrorachunek 1 marks the tax micro-account.
create table RODZAJ_RACHUNKU (
    Id integer primary key,
    Nazwa varchar(50) not null collate POLISH,
    Mikrorachunek integer not null default 0
);
insert into RODZAJ_RACHUNKU (Id, Nazwa, Mikrorachunek) values
    (1, 'Rachunek rozliczeniowy', 0),
    (2, 'Mikrorachunek podatkowy', 1);

-- An account of a company. LK the two check digits, NUMER_RACHUNKU the bank number followed by
-- the account digits (or any text in the free format, NRB 0); KP_DATA_OD/KP_DATA_DO the dates it
-- serves (an empty end: open); RODZAJ_RACHUNKU a row of RODZAJ_RACHUNKU.
create table RACHUNEK_FIRMY (
    ID_RACHUNKU integer primary key,
    ID_FIRMY integer not null references FIRMA (ID_FIRMY) on delete cascade,
    ID_BANKU integer not null default 0,
    SYM_WALUTY varchar(3),
    NUMER_RACHUNKU varchar(96) not null,
    NRB integer,
    AKTYWNY integer,
    KOD_RACHUNKU integer not null default 0,
    NAZWA varchar(50) collate POLISH,
    LK varchar(2) not null default '',
    KP_DATA_OD varchar(10),
    KP_DATA_DO varchar(10),
    KP_WSPOLWLASCICIEL varchar(199),
    KP_ZWROT_PODATKU integer not null default 0,
    KP_JEDENPROCENT integer not null default 0,
    RODZAJ_RACHUNKU integer,
    constraint AK_RACHUNEKFIRMY_IDFI_RACHUNEK unique (ID_FIRMY, LK, NUMER_RACHUNKU)
);
create index IX_RACHUNEK_FIRMY_NUMER on RACHUNEK_FIRMY (ID_FIRMY, NUMER_RACHUNKU);

-- An account of a contractor; its number as in RACHUNEK_FIRMY.
create table RACHUNEK_KONTRAHENTA (
    ID_RACHUNKU integer primary key,
    ID_KONTRAHENTA integer not null references KONTRAHENT (ID_KONTRAHENTA) on delete cascade,
    ID_BANKU integer not null default 0,
    SYM_WALUTY varchar(3),
    NUMER_RACHUNKU varchar(96) not null,
    NRB integer,
    AKTYWNY integer,
    NAZWA varchar(50) collate POLISH,
    LK varchar(2) not null default '',
    constraint AK_RACHKONTR_IDKONTR__RACHUNEK unique (ID_KONTRAHENTA, LK, NUMER_RACHUNKU)
);
create index IX_RACHUNEK_KONTRAHENTA_NUMER on RACHUNEK_KONTRAHENTA (ID_KONTRAHENTA, NUMER_RACHUNKU);

-- An account of a tax office (URZEDY). A micro-account names its owner: the company
-- (MIKRORACHUNEK_ID_FIRMY) or the partner (MIKRORACHUNEK_ID_UDZIALOWCA) it is kept for.
create table RACHUNEK_URZEDU (
    ID_RACHUNKU integer primary key,
    ID_URZEDU integer not null,
    ID_BANKU integer not null default 0,
    SYM_WALUTY varchar(3),
    NUMER_RACHUNKU varchar(96) not null,
    NRB integer,
    AKTYWNY integer,
    NAZWA varchar(50) collate POLISH,
    LK varchar(2) not null default '',
    RODZAJ_RACHUNKU integer,
    MIKRORACHUNEK_ID_FIRMY integer,
    MIKRORACHUNEK_ID_UDZIALOWCA integer,
    constraint AK_RACHURZ_IDURZ_NUME_RACHUNEK unique (ID_URZEDU, LK, NUMER_RACHUNKU)
);
create index IX_RACHUNEK_URZEDU_FIRMA on RACHUNEK_URZEDU (MIKRORACHUNEK_ID_FIRMY);

-- The readable accounts of the lists. CzytelnyNRB groups a standard number by four digits
-- after the check digits; a free-format number is shown as stored. The white-list columns stay
-- empty until the accounts are checked on the list.
create view KP_V_RACHUNEK_FIRMY as
    select R.ID_RACHUNKU as IDRachunku, R.ID_FIRMY as IDFirmy, R.ID_BANKU as IDBanku,
        coalesce(B.NAZWA, '') as NazwaBanku, R.LK as LiczbaKontrolna, R.NUMER_RACHUNKU as NumerRachunku,
        case when coalesce(R.NRB, 1) = 1 and length(R.NUMER_RACHUNKU) = 24 then
            R.LK || ' ' || substr(R.NUMER_RACHUNKU, 1, 4) || ' ' || substr(R.NUMER_RACHUNKU, 5, 4) || ' ' ||
            substr(R.NUMER_RACHUNKU, 9, 4) || ' ' || substr(R.NUMER_RACHUNKU, 13, 4) || ' ' ||
            substr(R.NUMER_RACHUNKU, 17, 4) || ' ' || substr(R.NUMER_RACHUNKU, 21, 4)
        else trim(coalesce(R.LK, '') || ' ' || R.NUMER_RACHUNKU) end as CzytelnyNRB,
        R.NAZWA as NazwaRachunku, F.NAZWA as NazwaFirmy, R.KP_DATA_OD as DataOd, R.KP_DATA_DO as DataDo,
        R.KP_ZWROT_PODATKU as ZwrotPodatku, R.KP_JEDENPROCENT as JedenProcent,
        coalesce(T.Nazwa, '') as RodzajRachunku, coalesce(T.Mikrorachunek, 0) as Mikrorachunek,
        R.SYM_WALUTY as SymWaluty, R.AKTYWNY as Aktywny,
        cast(null as integer) as WPVATStatus, cast(null as varchar(200)) as WPVATStatusOpis,
        cast(null as varchar(23)) as WPVATCzasZapytania, cast(null as varchar(30)) as WPVATRequestID
    from RACHUNEK_FIRMY R
    join FIRMA F on F.ID_FIRMY = R.ID_FIRMY
    left join BANKI B on B.ID_BANKU = R.ID_BANKU
    left join RODZAJ_RACHUNKU T on T.Id = R.RODZAJ_RACHUNKU;

create view KP_V_RACHUNEK_KONTRAHENTA as
    select R.ID_RACHUNKU as IDRachunku, R.ID_KONTRAHENTA as IDKontrahenta, R.ID_BANKU as IDBanku,
        coalesce(B.NAZWA, '') as NazwaBanku, R.LK as LiczbaKontrolna, R.NUMER_RACHUNKU as NumerRachunku,
        case when coalesce(R.NRB, 1) = 1 and length(R.NUMER_RACHUNKU) = 24 then
            R.LK || ' ' || substr(R.NUMER_RACHUNKU, 1, 4) || ' ' || substr(R.NUMER_RACHUNKU, 5, 4) || ' ' ||
            substr(R.NUMER_RACHUNKU, 9, 4) || ' ' || substr(R.NUMER_RACHUNKU, 13, 4) || ' ' ||
            substr(R.NUMER_RACHUNKU, 17, 4) || ' ' || substr(R.NUMER_RACHUNKU, 21, 4)
        else trim(coalesce(R.LK, '') || ' ' || R.NUMER_RACHUNKU) end as CzytelnyNRB,
        R.NAZWA as NazwaRachunku, R.SYM_WALUTY as SymWaluty, R.AKTYWNY as Aktywny,
        cast(null as integer) as WPVATStatus, cast(null as varchar(200)) as WPVATStatusOpis,
        cast(null as varchar(23)) as WPVATCzasZapytania, cast(null as varchar(30)) as WPVATRequestID
    from RACHUNEK_KONTRAHENTA R
    left join BANKI B on B.ID_BANKU = R.ID_BANKU;

create view KP_V_RACHUNEK_URZEDU as
    select R.ID_RACHUNKU as IDRachunku, R.ID_URZEDU as IDUrzedu, R.ID_BANKU as IDBanku,
        coalesce(B.NAZWA, '') as NazwaBanku, R.LK as LiczbaKontrolna, R.NUMER_RACHUNKU as NumerRachunku,
        case when coalesce(R.NRB, 1) = 1 and length(R.NUMER_RACHUNKU) = 24 then
            R.LK || ' ' || substr(R.NUMER_RACHUNKU, 1, 4) || ' ' || substr(R.NUMER_RACHUNKU, 5, 4) || ' ' ||
            substr(R.NUMER_RACHUNKU, 9, 4) || ' ' || substr(R.NUMER_RACHUNKU, 13, 4) || ' ' ||
            substr(R.NUMER_RACHUNKU, 17, 4) || ' ' || substr(R.NUMER_RACHUNKU, 21, 4)
        else trim(coalesce(R.LK, '') || ' ' || R.NUMER_RACHUNKU) end as CzytelnyNRB,
        R.NAZWA as NazwaRachunku, coalesce(T.Nazwa, '') as RodzajRachunku,
        coalesce(T.Mikrorachunek, 0) as Mikrorachunek,
        R.MIKRORACHUNEK_ID_FIRMY as MikrorachunekIDFirmy, R.MIKRORACHUNEK_ID_UDZIALOWCA as MikrorachunekIDUdzialowca,
        F.NAZWA as MikrorachunekNazwaPodmiotu, F.NIP as MikrorachunekIDPodmiotu
    from RACHUNEK_URZEDU R
    left join BANKI B on B.ID_BANKU = R.ID_BANKU
    left join RODZAJ_RACHUNKU T on T.Id = R.RODZAJ_RACHUNKU
    left join FIRMA F on F.ID_FIRMY = R.MIKRORACHUNEK_ID_FIRMY;
