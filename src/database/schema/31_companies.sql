-- Companies and their partners: the company row, its dated addresses, the partners with their
-- addresses, the share divisions (stock-takings and shares), the yearly record kinds, the yearly
-- taxation of partners, the yearly ledger numbering, the VAT and VAT-UE periods, the booking
-- parameters and the responsible persons. The list of companies reads the view KP_V_FIRMA.

-- One row per company of the shared database. The database is shared with sibling products,
-- so every row carries one flag per product: DORMO for this program (NULL or 0 not kept here,
-- 1 kept, 2 removed from this program while a sibling still keeps it), brol, zunda and kestu
-- for the siblings, Fsc and ER for the tax-order and e-office services. Company 0 is the empty
-- context and is never listed. Dates are ISO texts (yyyy-mm-dd).
create table FIRMA (
    ID_FIRMY integer primary key,
    NAZWA varchar(50) not null collate POLISH,
    NAZWA_PELNA varchar(250) collate POLISH,
    NIP varchar(13),
    REGON varchar(14),
    ORGAN_REJESTROWY varchar(200),
    ORGAN_REJESTROWY_KOD varchar(10),
    NAZWA_REJ varchar(300),
    NAZWA_REJ_KOD varchar(10),
    NR_W_REJ varchar(11),
    ID_Rachunku integer,
    Platnik_VAT integer not null default 0,
    KP_VATUE integer not null default 0,
    Uwagi varchar(500),
    -- record kind of the row itself: 1 ledger, 2 rental, 3 flat rate (the yearly kind is in
    -- KP_HISTORIA_DZIALALNOSCI)
    KP_ID_RODZAJU integer not null default 1,
    KP_DATA_ROZP_DZIAL datetime,
    KP_DATA_ZAK_DZIAL datetime,
    KP_DATA_REJ datetime,
    -- the company's current accounting month: the first day of that month
    KP_Miesiac_Aktualny datetime,
    KP_Osoba_Fizyczna integer not null default 0,
    KP_KDU_PATH varchar(30),
    KP_WLASCICIEL_PLATNIKIEM_ZUS integer not null default 0,
    KP_ODLICZENIE_ZUS_DW integer not null default 0,
    KP_Aktywna integer not null default 1,
    KP_ADRES_NA_VAT integer not null default 0,
    -- new ledger forms of 2007 and 2016: NULL not decided
    KP_Ksiega_2007 integer,
    KP_Ksiega_2016 integer,
    KP_DANE_ID_DO_NIP2 integer not null default 0,
    KP_DANE_DO_NIPD integer not null default 0,
    KP_RYCZALT_JAKO_NAJEM integer not null default 0,
    KP_PIT_Z integer not null default 0,
    KP_OD_KIEDY_W_DORMO datetime,
    KP_REPREZENTANT_UZ varchar(100),
    KP_DATA_KONCA_VAT datetime,
    -- the user accepted the history of record kinds the program set up
    KP_HISTORIA integer default 0,
    KP_STAWKI_ZEROWE integer not null default 0,
    -- margin-scheme booking: 1 net margin only, 2 gross sales less margin VAT
    KP_SPOSOB_KSIEGOWANIA_MARZY integer not null default 1,
    KP_VAT_DRUKUJ_MIESIECZNIE integer not null default 0,
    KP_Auto24D integer not null default 0,
    KP_ID_REPREZENTANTA integer not null default 0,
    KP_DataKoncaMPKas datetime,
    KP_Data_JPK varchar(10),
    KP_WAL integer not null default 0,
    KP_FolderXML varchar(255),
    KP_ImportJPKXML integer not null default 0,
    KP_AutoryzacjaPrzychodem integer not null default 0,
    DORMO integer,
    KP_AllowVAT9802 integer not null default 0,
    KP_RCSprzedaz integer not null default 0,
    KP_RCZakup integer not null default 0,
    KP_IDMarzyDomyslnej integer not null default 0,
    NR_EORI varchar(20),
    IDENTYFIKATOR_KSEF varchar(16),
    AUTO_WYSLIJ_DOK_SPRZ_DO_EORVIK_PO integer not null default 0,
    AUTO_WYSLIJ_DOK_ZAK_DO_EORVIK_PO integer not null default 0,
    KP_PominNiepotwierdzoneZPlikuXML integer not null default 0,
    brol integer,
    zunda integer,
    kestu integer,
    Fsc integer not null default 0,
    ER integer not null default 0,
    SynchronizacjaER integer not null default 0
);
create unique index AK_FIRMA_NAZWA on FIRMA (NAZWA);
create index IX_FIRMA_DORMO on FIRMA (DORMO, NAZWA);
create index IX_FIRMA_NIP on FIRMA (NIP);
-- The empty context: company 0 exists so that rows of no company may name it; it is kept by
-- no product and never listed.
insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (0, '', '', 0);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (3, 'FIRMA', 'ID_FIRMY');

-- Dated addresses of a company: S seat, D place of business (KP_ZNACZNIK 1 the main one), K
-- correspondence, R place where the accounting documentation is kept (KP_ZNACZNIK the choice
-- 0 office, 1 seat, 2 other; ID_URZEDU_SKARBOWEGO the link: minus a seat row's id, an office
-- address id, or 0). DATA_OD is the start date as a day count (1 January 2024 is 81453).
create table ADRESY_FIRMY (
    ID_ADRESY_FIRMY integer primary key,
    ID_FIRMY integer not null,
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
    KP_EPuap varchar(50),
    ID_URZEDU_SKARBOWEGO integer not null default 0,
    KP_ID_ZUS integer not null default 0,
    KP_ID_GUS integer not null default 0,
    KP_ZNACZNIK integer not null default 0,
    KP_OPIS_NIETYPOWY varchar(200),
    KP_SubRegon varchar(10),
    KP_NazwaLokalna varchar(100),
    constraint FK_ADRESY_FIRMY_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_ADRESY_FIRMY_FIRMA on ADRESY_FIRMY (ID_FIRMY, TYP_ADRESU, KP_DATA_OD);

-- Partners (owners). PLEC 0 woman, 1 man; TYP_EWIDENCJI 0 identified by NIP, otherwise by
-- PESEL; ID_SZEFA the superior partner (0 none); id_konta_firmy_dla_pit5 the account the
-- partner's income tax is paid from (a negative value is minus a company id); HISTORIA the user
-- accepted the taxation history the program set up.
create table KP_UDZIALOWIEC (
    ID integer primary key,
    NAZWISKO varchar(30) not null collate POLISH,
    IMIE_1 varchar(20) not null collate POLISH,
    IMIE_2 varchar(20),
    NAZWA varchar(100) collate POLISH,
    NIP varchar(13),
    PESEL varchar(11),
    PLEC integer not null default 1,
    DATA_URODZENIA datetime,
    TYP_EWIDENCJI integer not null default 0,
    ID_SZEFA integer not null default 0,
    ID_FIRMY_POWIAZANEJ integer not null default 0,
    id_konta_firmy_dla_pit5 integer default 0,
    MIESIAC_AKTUALNY datetime,
    HISTORIA integer not null default 0,
    DATA_WYKRESLENIA datetime,
    AutoryzacjaPrzychodem integer not null default 0,
    ROZLICZAJ_ZUS integer not null default 0,
    SPOSOB_ROZLICZANIA_ZUS integer not null default 0,
    E_MAIL varchar(60),
    KP_KDU_PATH varchar(30)
);
create index IX_KP_UDZIALOWIEC_NAZWISKO on KP_UDZIALOWIEC (NAZWISKO, IMIE_1);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (1, 'KP_UDZIALOWIEC', 'ID');

-- Dated addresses of a partner: M residence, Z registered residence, K correspondence.
create table KP_ADRES_UDZIALOWCA (
    ID integer primary key,
    ID_Udzialowca integer not null,
    TYP_ADRESU varchar(1) not null,
    Data_OD datetime not null,
    Data_DO datetime,
    Sym_Kraju varchar(3),
    WOJEWODZTWO varchar(20),
    POWIAT varchar(20),
    GMINA varchar(30),
    MIASTO varchar(30) collate POLISH,
    ULICA varchar(30),
    SKRYTKA varchar(10),
    NR_DOMU varchar(10),
    NR_LOKALU varchar(10),
    KOD_POCZTOWY varchar(20),
    POCZTA varchar(40),
    TELEFON varchar(30),
    FAX varchar(30),
    EMAIL varchar(60),
    EPUAP varchar(60),
    ID_Urzedu_Skarbowego integer not null default 0,
    ID_ZUS integer not null default 0,
    ID_GUS integer not null default 0,
    constraint FK_KP_ADRES_UDZIALOWCA_UDZIALOWIEC foreign key (ID_Udzialowca) references KP_UDZIALOWIEC (ID)
        on delete cascade
);
create index IX_KP_ADRES_UDZIALOWCA on KP_ADRES_UDZIALOWCA (ID_Udzialowca, TYP_ADRESU, Data_OD);

-- Stock-takings: dated share divisions of a company (the shares of a date are those of the
-- latest stock-taking not after it). Flaga and ID_Uzytkownika reserve a row for the user whose
-- form holds it.
create table KP_REMANENT (
    ID integer primary key,
    ID_FIRMY integer not null,
    Numer varchar(30),
    DATA datetime,
    Kwota numeric(15,2) not null default 0,
    Zmiana_Udzialow integer not null default 0,
    Flaga integer not null default 0,
    ID_Uzytkownika integer not null default 0,
    constraint FK_KP_REMANENT_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_KP_REMANENT_FIRMA on KP_REMANENT (ID_FIRMY, DATA);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (9, 'KP_REMANENT', 'ID');

-- The shares of the partners in one stock-taking, in percent (LICZNIK_UDZ / MIAN_UDZ the same
-- share as a fraction). A partner who ever held a share cannot be deleted.
create table KP_UDZIALY (
    ID integer primary key,
    ID_REMANENTU integer not null,
    ID_UDZIALOWCA integer not null,
    PROCENT numeric(15,6) not null default 0 check (PROCENT between 0 and 100),
    LICZNIK_UDZ integer not null default 1,
    MIAN_UDZ integer not null default 1,
    constraint FK_KP_UDZIALY_REMANENT foreign key (ID_REMANENTU) references KP_REMANENT (ID) on delete cascade,
    constraint FK_KP_UDZIA_REF_114_KP_UDZIA foreign key (ID_UDZIALOWCA) references KP_UDZIALOWIEC (ID)
);
create index IX_KP_UDZIALY_REMANENT on KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA);
create index IX_KP_UDZIALY_UDZIALOWIEC on KP_UDZIALY (ID_UDZIALOWCA);

-- Names of the record kinds: 1 ledger, 2 rental, 3 flat rate; SYMBOL as the list shows it.
create table KP_RODZAJ_DZIALALNOSCI (
    ID integer primary key,
    NAZWA_DZIALALNOSCI varchar(60) not null,
    SYMBOL varchar(10) not null
);
insert into KP_RODZAJ_DZIALALNOSCI (ID, NAZWA_DZIALALNOSCI, SYMBOL) values
    (1, 'Księga przychodów i rozchodów', 'KPiR'),
    (2, 'Najem', 'Najem'),
    (3, 'Ryczałt', 'Ryczałt');

-- A company's activity parameters of a year: the record kind and the flags that refine it
-- (rental taxed at the flat rate; the flat rate changed to the ledger for July to December
-- 2022; the doubled 8.5 % limit of spouses; income tax on a cash basis). A year without a row
-- takes the latest earlier one.
create table KP_HISTORIA_DZIALALNOSCI (
    ID integer primary key,
    IDFirmy integer not null,
    Rok integer not null,
    KP_ID_Rodzaju integer not null default 1,
    KP_RYCZALT_JAKO_NAJEM integer not null default 0,
    RC_XS integer not null default 0,
    PodwojnyLimit85 integer not null default 0,
    PITKasowy integer not null default 0,
    KP_OSOBA_FIZYCZNA integer not null default 0,
    constraint FK_KP_HISTORIA_DZIALALNOSCI_FIRMA foreign key (IDFirmy) references FIRMA (ID_FIRMY) on delete cascade,
    constraint FK_KP_HISTORIA_DZIALALNOSCI_RODZAJ foreign key (KP_ID_Rodzaju) references KP_RODZAJ_DZIALALNOSCI (ID)
);
create unique index AK_KP_HISTORIA_DZIALALNOSCI on KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok);

-- A partner's income-tax parameters of a year. Sposob_rozliczania_podatku 1 general rules,
-- 2 flat rate; liniowy_PD the linear tax; Brak_wolnej no tax-free amount; the other flags are
-- the reliefs and switches of the years from 2022 on. A year without a row takes the latest
-- earlier one.
create table KP_HISTORIA_UDZIALOWCA (
    ID integer primary key,
    IDUdzialowca integer not null,
    Rok integer not null,
    Sposob_rozliczania_podatku integer not null default 1,
    liniowy_PD integer not null default 0,
    Brak_wolnej integer not null default 0,
    PIT_kwartalny integer not null default 0,
    rozliczenieWspolne integer not null default 0,
    KWOTA_PD_UPR numeric(15,2) not null default 0,
    MalzonekMaUlgi integer not null default 0,
    UKS integer not null default 0,
    PIT0OP integer not null default 0,
    PIT0PE integer not null default 0,
    PIT04D integer not null default 0,
    RC_XS integer not null default 0,
    XL_XS integer not null default 0,
    ObnizO294 integer not null default 0,
    ObnizO19 integer not null default 0,
    PITBWgZestawienia integer not null default 0,
    PITOE integer not null default 0,
    TylkoPierwszaStawka integer not null default 0,
    SamotnyRodzic integer not null default 0,
    constraint FK_KP_HISTORIA_UDZIALOWCA_UDZIALOWIEC foreign key (IDUdzialowca) references KP_UDZIALOWIEC (ID)
        on delete cascade
);
create unique index AK_KP_HISTORIA_UDZIALOWCA on KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok);

-- How a company numbers its book from a year on: TRYB_NUMERACJI 1 per month, 2 per year;
-- NUMER_STARTOWY the first number of a yearly numbering; IDRejestruVAT 0 for the book itself.
create table KP_HISTORIA_NUMERACJI_KSIEGI (
    ID integer primary key,
    IDFirmy integer not null,
    ROK integer not null,
    TRYB_NUMERACJI integer not null default 1,
    NUMER_STARTOWY integer not null default 1,
    IDRejestruVAT integer not null default 0,
    constraint FK_KP_HISTORIA_NUMERACJI_KSIEGI_FIRMA foreign key (IDFirmy) references FIRMA (ID_FIRMY)
        on delete cascade
);
create unique index AK_KP_HISTORIA_NUMERACJI_KSIEGI on KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, IDRejestruVAT, ROK);

-- A company's VAT settlement from a date (the first day of a quarter) until the next row:
-- kwartalny_vat 1 quarterly, 0 monthly; mp 1 the cash method.
create table HistoriaMP (
    id_historiamp integer primary key,
    id_firmy integer not null,
    kp_data_od datetime not null,
    mp integer not null default 0,
    kwartalny_vat integer not null default 0,
    constraint FK_HISTORIAMP_FIRMA foreign key (id_firmy) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_HISTORIAMP_FIRMA on HistoriaMP (id_firmy, kp_data_od);

-- A company's rhythm of the VAT-UE summaries from a month on: KwartalMiesiac 0 quarterly,
-- 1 monthly.
create table KP_D_VATUE (
    ID integer primary key,
    IDFirmy integer not null,
    DataOd datetime not null,
    KwartalMiesiac integer not null default 0,
    constraint FK_KP_D_VATUE_FIRMA foreign key (IDFirmy) references FIRMA (ID_FIRMY) on delete cascade
);
create unique index AK_KP_D_VATUE on KP_D_VATUE (IDFirmy, DataOd);

-- A company's booking parameters, keyed by the company's id (the row may be missing until a
-- form that edits it first opens): Rozliczanie the booking settlement, typ_ksiegowania_plac the
-- booking of payrolls, ID_ZDARZENIA_PPK the business event of PPK contributions.
create table KP_DANE_FIRMY (
    ID integer primary key,
    Rozliczanie integer not null default 0,
    typ_ksiegowania_plac integer not null default 0,
    ID_ZDARZENIA_PPK integer not null default 0,
    constraint FK_KP_DANE_FIRMY_FIRMA foreign key (ID) references FIRMA (ID_FIRMY) on delete cascade
);

-- Persons responsible for a company's records, by scope: 1 ledger, 2 VAT, 3 fixed assets,
-- 4 payroll, 5 the user who signs e-declarations, 6 the approver. IDPracownika is a user's id.
-- Scope 5 of a partner keeps the partner's id negated in IDFirmy.
create table KP_ODPOWIEDZIALNOSC (
    ID integer primary key,
    IDFirmy integer not null,
    IDPracownika integer not null,
    Zakres integer not null
);
create index IX_KP_ODPOWIEDZIALNOSC on KP_ODPOWIEDZIALNOSC (IDFirmy, Zakres);

-- The companies list: the company row with the name and symbol of the record kind of its
-- current month's year, the user who signs its e-declarations and the number of partners of
-- its latest stock-taking. KP_ID_RODZAJU_DF is that record kind with 4 for rental taxed at the
-- flat rate; KP_RODZAJ_KOD the kind twice plus 1 for rental taxed at the flat rate, which the
-- "Typ ewidencji" filter tests (one look-up of the yearly rows per company).
create view KP_V_FIRMA as
select K.*,
    RD.NAZWA_DZIALALNOSCI as nazwa_dzialalnosci,
    RD.SYMBOL as SymDzial,
    K.KP_ID_RODZAJU_D as KP_ID_RODZAJU,
    case when K.KP_ID_RODZAJU_D = 3 and K.NAJEM_RYCZALT = 1 then 4 else K.KP_ID_RODZAJU_D end as KP_ID_RODZAJU_DF,
    (select U.NAZWA from KP_ODPOWIEDZIALNOSC O join KP_UZYTKOWNIK U on U.ID = O.IDPracownika
        where O.IDFirmy = K.id_firmy and O.Zakres = 5 order by O.ID limit 1) as NazwaUzytkownika,
    (select count(*) from KP_UDZIALY UD where UD.ID_REMANENTU =
        (select R.ID from KP_REMANENT R where R.ID_FIRMY = K.id_firmy order by R.DATA desc, R.ID desc limit 1))
        as ILU_U
from (
    select C.*, C.RODZAJ as KP_RODZAJ_KOD, C.RODZAJ / 2 as KP_ID_RODZAJU_D, C.RODZAJ % 2 as NAJEM_RYCZALT
    from (
        -- RODZAJ: the record kind in force in the current month's year, twice, plus 1 for rental
        -- taxed at the flat rate (one look-up of the yearly rows per company)
        select F.ID_FIRMY as id_firmy, F.NAZWA as nazwa, F.NAZWA_PELNA as nazwa_pelna, F.NIP as nip,
            F.REGON as regon, F.Platnik_VAT as platnik_vat, F.KP_MIESIAC_AKTUALNY as kp_miesiac_aktualny,
            F.DORMO as dormo, F.zunda as zunda, F.brol as brol, F.kestu as kestu, F.Fsc as Fsc, F.ER as ER,
            F.SynchronizacjaER as SynchronizacjaER, F.KP_HISTORIA as KP_HISTORIA, F.KP_Aktywna as KP_Aktywna,
            F.KP_VATUE as KP_VATUE, F.KP_Osoba_Fizyczna as KP_Osoba_Fizyczna,
            coalesce((select H.KP_ID_Rodzaju * 2 + H.KP_RYCZALT_JAKO_NAJEM from KP_HISTORIA_DZIALALNOSCI H
                where H.IDFirmy = F.ID_FIRMY
                and H.Rok <= cast(substr(coalesce(F.KP_MIESIAC_AKTUALNY, '9999'), 1, 4) as integer)
                order by H.Rok desc limit 1), F.KP_ID_RODZAJU * 2 + F.KP_RYCZALT_JAKO_NAJEM) as RODZAJ
        from FIRMA F
    ) C
) K
left join KP_RODZAJ_DZIALALNOSCI RD on RD.ID = K.KP_ID_RODZAJU_D;

-- The accident-insurance rates of a company now name the company and go with it (the table
-- came before the company table; it is built anew with the reference, its rows kept).
create table kp_stawka_wypadkowa_nowa (
    ID integer primary key,
    id_firmy integer not null,
    Data_OD datetime not null,
    wartosc numeric(15,6) not null check (wartosc between 0 and 100),
    constraint FK_KP_STAWKA_WYPADKOWA_FIRMA foreign key (id_firmy) references FIRMA (ID_FIRMY) on delete cascade
);
insert into kp_stawka_wypadkowa_nowa (ID, id_firmy, Data_OD, wartosc)
    select ID, id_firmy, Data_OD, wartosc from kp_stawka_wypadkowa where id_firmy in (select ID_FIRMY from FIRMA);
drop table kp_stawka_wypadkowa;
alter table kp_stawka_wypadkowa_nowa rename to kp_stawka_wypadkowa;
create index IX_KP_STAWKA_WYPADKOWA_FIRMA on kp_stawka_wypadkowa (id_firmy, Data_OD);

