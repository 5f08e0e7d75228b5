-- The whole partner row as its card edits it: identity, registration, spouse, insurance and
-- payer data, and the partner's bank accounts.

alter table KP_UDZIALOWIEC add column Nazwisko_Panienskie varchar(30);
alter table KP_UDZIALOWIEC add column IMIE_OJCA varchar(20);
alter table KP_UDZIALOWIEC add column IMIE_MATKI varchar(20);
alter table KP_UDZIALOWIEC add column MIEJSCE_URODZENIA varchar(30);
alter table KP_UDZIALOWIEC add column Dowod varchar(20);
alter table KP_UDZIALOWIEC add column Paszport varchar(20);
alter table KP_UDZIALOWIEC add column ID_Konta_Domyslnego integer;
alter table KP_UDZIALOWIEC add column Roznica_Remanentow integer not null default 2;
alter table KP_UDZIALOWIEC add column Sposob_Rozliczania_Podatku integer not null default 1;
alter table KP_UDZIALOWIEC add column Brak_Wolnej integer not null default 0;
alter table KP_UDZIALOWIEC add column Liniowy_PD integer not null default 0;
alter table KP_UDZIALOWIEC add column TYTUL_UBEZPIECZENIA_KOD varchar(6);
alter table KP_UDZIALOWIEC add column TYP_DOKUMENTU_TOZSAMOSCI integer not null default 0;
alter table KP_UDZIALOWIEC add column EMERYTALNE integer not null default 0;
alter table KP_UDZIALOWIEC add column RENTOWE integer not null default 0;
alter table KP_UDZIALOWIEC add column CHOROBOWE integer not null default 0;
alter table KP_UDZIALOWIEC add column Chorobowe_OdDnia datetime;
alter table KP_UDZIALOWIEC add column WYPADKOWE integer not null default 0;
alter table KP_UDZIALOWIEC add column ZDROWOTNE integer not null default 0;
alter table KP_UDZIALOWIEC add column RODZAJ_PLATNIKA integer;
alter table KP_UDZIALOWIEC add column KROTNOSC_ZDROWOTNEGO numeric(15,2) not null default 1;
alter table KP_UDZIALOWIEC add column WIECEJ_PLATNIKOW integer not null default 0;
alter table KP_UDZIALOWIEC add column NAZWA_SKROCONA varchar(50);
alter table KP_UDZIALOWIEC add column REGON varchar(20);
alter table KP_UDZIALOWIEC add column NieLiczFP integer not null default 0;
alter table KP_UDZIALOWIEC add column PIT_KWARTALNY integer not null default 0;
alter table KP_UDZIALOWIEC add column OBYWATELSTWO varchar(200);
alter table KP_UDZIALOWIEC add column DATA_REJESTRACJI datetime;
alter table KP_UDZIALOWIEC add column NAZWA_EWIDENCJI varchar(100);
alter table KP_UDZIALOWIEC add column ORGAN_REJESTRACYJNY varchar(100);
alter table KP_UDZIALOWIEC add column NR_W_EWIDENCJI varchar(100);
alter table KP_UDZIALOWIEC add column MNazwisko varchar(30);
alter table KP_UDZIALOWIEC add column MImie varchar(20);
alter table KP_UDZIALOWIEC add column MDataUrodzenia datetime;
alter table KP_UDZIALOWIEC add column MPESEL varchar(11);
alter table KP_UDZIALOWIEC add column MNIP varchar(13);
alter table KP_UDZIALOWIEC add column MKraj varchar(60);
alter table KP_UDZIALOWIEC add column MKraj_Kod varchar(3);
alter table KP_UDZIALOWIEC add column MWojewodztwo varchar(30);
alter table KP_UDZIALOWIEC add column MPowiat varchar(45);
alter table KP_UDZIALOWIEC add column MGmina varchar(50);
alter table KP_UDZIALOWIEC add column MUlica varchar(50);
alter table KP_UDZIALOWIEC add column MNrDomu varchar(10);
alter table KP_UDZIALOWIEC add column MNrLokalu varchar(10);
alter table KP_UDZIALOWIEC add column MMiejscowosc varchar(45);
alter table KP_UDZIALOWIEC add column MKod varchar(10);
alter table KP_UDZIALOWIEC add column MPoczta varchar(45);
alter table KP_UDZIALOWIEC add column AdresUdzialowca integer not null default 0;
alter table KP_UDZIALOWIEC add column RozliczenieWspolne integer not null default 0;
alter table KP_UDZIALOWIEC add column DATA_AKTUALIZACJI_NIP datetime;
alter table KP_UDZIALOWIEC add column Paszport_PL varchar(20);
alter table KP_UDZIALOWIEC add column Karta_Pobytu varchar(20);
alter table KP_UDZIALOWIEC add column Typ_dokumentu_do_NIP integer not null default 0;
alter table KP_UDZIALOWIEC add column KOD_OBYWATELSTWA varchar(60);
alter table KP_UDZIALOWIEC add column UWAGI varchar(500);
alter table KP_UDZIALOWIEC add column MTYP_EWIDENCJI integer not null default 0;
alter table KP_UDZIALOWIEC add column MALY_ZUSP integer not null default 0;

-- The bank accounts of a partner (kind 43); numbers as in RACHUNEK_FIRMY. OSOBISTY marks the
-- personal account to which a tax overpayment is returned.
create table KP_RACHUNEK_UDZIALOWCA (
    ID_RACHUNKU integer primary key,
    ID_UDZIALOWCA integer not null references KP_UDZIALOWIEC (ID) on delete cascade,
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
    constraint AK_RACHUNEK_UDZIALOWCA_NUMER unique (ID_UDZIALOWCA, LK, NUMER_RACHUNKU)
);
create index IX_KP_RACHUNEK_UDZIALOWCA_NUMER on KP_RACHUNEK_UDZIALOWCA (ID_UDZIALOWCA, NUMER_RACHUNKU);

-- The readable accounts of a partner with the newest stored check of the account on the list
-- of the partner's NIP.
create view KP_V_RACHUNEK_UDZIALOWCA as
    select R.ID_RACHUNKU as IDRachunku, R.ID_UDZIALOWCA as IDUdzialowca, R.ID_BANKU as IDBanku,
        coalesce(B.NAZWA, '') as NazwaBanku, R.LK as LiczbaKontrolna, R.NUMER_RACHUNKU as NumerRachunku,
        case when coalesce(R.NRB, 1) = 1 and length(R.NUMER_RACHUNKU) = 24 then
            R.LK || ' ' || substr(R.NUMER_RACHUNKU, 1, 4) || ' ' || substr(R.NUMER_RACHUNKU, 5, 4) || ' ' ||
            substr(R.NUMER_RACHUNKU, 9, 4) || ' ' || substr(R.NUMER_RACHUNKU, 13, 4) || ' ' ||
            substr(R.NUMER_RACHUNKU, 17, 4) || ' ' || substr(R.NUMER_RACHUNKU, 21, 4)
        else trim(coalesce(R.LK, '') || ' ' || R.NUMER_RACHUNKU) end as CzytelnyNRB,
        R.NAZWA as NazwaRachunku, R.KP_DATA_OD as DataOd, R.KP_DATA_DO as DataDo, R.OSOBISTY as Osobisty,
        coalesce(T.Nazwa, '') as RodzajRachunku, coalesce(T.Mikrorachunek, 0) as Mikrorachunek,
        R.SYM_WALUTY as SymWaluty, R.AKTYWNY as Aktywny,
        W.STATUS as WPVATStatus,
        case W.STATUS when 1 then 'Jest na liście' when 0 then 'Nie jest na liście' when 254 then 'Brak w rejestrze'
            when 246 then 'Nieustalony' end as WPVATStatusOpis,
        W.CZAS_ZAPYTANIA as WPVATCzasZapytania, W.REQUEST_ID as WPVATRequestID
    from KP_RACHUNEK_UDZIALOWCA R
    join KP_UDZIALOWIEC U on U.ID = R.ID_UDZIALOWCA
    left join BANKI B on B.ID_BANKU = R.ID_BANKU
    left join RODZAJ_RACHUNKU T on T.Id = R.RODZAJ_RACHUNKU
    left join WPVAT_WERYFIKACJA W on W.ID = (select X.ID from WPVAT_WERYFIKACJA X where X.RODZAJ = 1
        and X.NIP = replace(replace(coalesce(U.NIP, ''), '-', ''), ' ', '')
        and X.NUMER = coalesce(R.LK, '') || R.NUMER_RACHUNKU order by X.NA_DZIEN desc, X.ID desc limit 1);
