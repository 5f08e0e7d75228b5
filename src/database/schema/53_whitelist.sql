-- The checks of the public register of VAT payers and their bank accounts (the white list), one
-- row per answer the program stored: RODZAJ 0 the VAT-payer status of NIP, 1 the status of the
-- account NUMER (digits) of NIP. NA_DZIEN the day the answer refers to (ISO date), STATUS the
-- register's code (entity: 1 active, 0 exempt, 255 not registered, 254 not in the register, 246
-- not determined; account: 1 on the list, 0 not on it, 254 not in the register, 246 not
-- determined), CZAS_ZAPYTANIA the local time of the question, REQUEST_ID the service's
-- identifier of the answer, ID_UZYTKOWNIKA who asked, ZAPIS_UZYTKOWNIKA 1 for a check a user
-- stored, WIRTUALNY 1 for a virtual account, ZSYNCHRONIZOWANA 1 once the check is carried into
-- the contractors' statuses.
create table WPVAT_WERYFIKACJA (
    ID integer primary key,
    RODZAJ integer not null,
    NIP varchar(10) not null,
    NUMER varchar(26) not null default '',
    NA_DZIEN varchar(10) not null,
    STATUS integer not null,
    CZAS_ZAPYTANIA varchar(23) not null,
    REQUEST_ID varchar(40) not null default '',
    ID_UZYTKOWNIKA integer not null default 0,
    ZAPIS_UZYTKOWNIKA integer not null default 1,
    WIRTUALNY integer not null default 0,
    ZSYNCHRONIZOWANA integer not null default 0
);
create index IX_WPVAT_WERYFIKACJA_NIP on WPVAT_WERYFIKACJA (NIP, RODZAJ, NUMER, NA_DZIEN, ID);
create index IX_WPVAT_WERYFIKACJA_SYNC on WPVAT_WERYFIKACJA (ZSYNCHRONIZOWANA, RODZAJ, ID);

-- The history of the VAT-payer checks of a NIP.
create view WPVAT_V_HistoriaWeryfikacjiCzynnegoPodatnika as
    select ID, NIP, NA_DZIEN as NaDzien, STATUS as Status,
        case STATUS when 1 then 'Czynny' when 0 then 'Zwolniony' when 255 then 'Niezarejestrowany'
            when 254 then 'Brak w rejestrze' else 'Nieustalony' end as StatusOpis,
        CZAS_ZAPYTANIA as CzasZapytania, 'Wykaz podatników VAT' as RodzajSystemuOpis,
        'Usługa REST wykazu' as DostawcaSystemuOpis, REQUEST_ID as RequestID, ZAPIS_UZYTKOWNIKA as ZapisUzytkownika
    from WPVAT_WERYFIKACJA where RODZAJ = 0;

-- The history of the checks of one account of a NIP.
create view WPVAT_V_HistoriaWeryfikacjiRachunkuBankowego as
    select ID, NIP, NUMER as Numer, NA_DZIEN as NaDzien, STATUS as Status,
        case STATUS when 1 then 'Jest na liście' when 0 then 'Nie jest na liście' when 254 then 'Brak w rejestrze'
            else 'Nieustalony' end as StatusOpis,
        CZAS_ZAPYTANIA as CzasZapytania, 'Wykaz podatników VAT' as RodzajSystemuOpis,
        'Usługa REST wykazu' as DostawcaSystemuOpis, REQUEST_ID as RequestID, ZAPIS_UZYTKOWNIKA as ZapisUzytkownika,
        WIRTUALNY as Wirtualny
    from WPVAT_WERYFIKACJA where RODZAJ = 1;
