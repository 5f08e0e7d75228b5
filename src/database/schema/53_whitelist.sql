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
    NIP varchar(20) not null,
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

-- The accounts of companies and contractors show the newest stored check of the account on the
-- list of its owner's NIP (its status, the description, the time of the question, the service's
-- request id).
drop view KP_V_RACHUNEK_FIRMY;
drop view KP_V_RACHUNEK_KONTRAHENTA;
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
        W.STATUS as WPVATStatus,
        case W.STATUS when 1 then 'Jest na liście' when 0 then 'Nie jest na liście' when 254 then 'Brak w rejestrze'
            when 246 then 'Nieustalony' end as WPVATStatusOpis,
        W.CZAS_ZAPYTANIA as WPVATCzasZapytania, W.REQUEST_ID as WPVATRequestID
    from RACHUNEK_FIRMY R
    join FIRMA F on F.ID_FIRMY = R.ID_FIRMY
    left join BANKI B on B.ID_BANKU = R.ID_BANKU
    left join RODZAJ_RACHUNKU T on T.Id = R.RODZAJ_RACHUNKU
    left join WPVAT_WERYFIKACJA W on W.ID = (select X.ID from WPVAT_WERYFIKACJA X where X.RODZAJ = 1
        and X.NIP = replace(replace(coalesce(F.NIP, ''), '-', ''), ' ', '')
        and X.NUMER = coalesce(R.LK, '') || R.NUMER_RACHUNKU order by X.NA_DZIEN desc, X.ID desc limit 1);

create view KP_V_RACHUNEK_KONTRAHENTA as
    select R.ID_RACHUNKU as IDRachunku, R.ID_KONTRAHENTA as IDKontrahenta, R.ID_BANKU as IDBanku,
        coalesce(B.NAZWA, '') as NazwaBanku, R.LK as LiczbaKontrolna, R.NUMER_RACHUNKU as NumerRachunku,
        case when coalesce(R.NRB, 1) = 1 and length(R.NUMER_RACHUNKU) = 24 then
            R.LK || ' ' || substr(R.NUMER_RACHUNKU, 1, 4) || ' ' || substr(R.NUMER_RACHUNKU, 5, 4) || ' ' ||
            substr(R.NUMER_RACHUNKU, 9, 4) || ' ' || substr(R.NUMER_RACHUNKU, 13, 4) || ' ' ||
            substr(R.NUMER_RACHUNKU, 17, 4) || ' ' || substr(R.NUMER_RACHUNKU, 21, 4)
        else trim(coalesce(R.LK, '') || ' ' || R.NUMER_RACHUNKU) end as CzytelnyNRB,
        R.NAZWA as NazwaRachunku, R.SYM_WALUTY as SymWaluty, R.AKTYWNY as Aktywny,
        W.STATUS as WPVATStatus,
        case W.STATUS when 1 then 'Jest na liście' when 0 then 'Nie jest na liście' when 254 then 'Brak w rejestrze'
            when 246 then 'Nieustalony' end as WPVATStatusOpis,
        W.CZAS_ZAPYTANIA as WPVATCzasZapytania, W.REQUEST_ID as WPVATRequestID
    from RACHUNEK_KONTRAHENTA R
    left join KONTRAHENT K on K.ID_KONTRAHENTA = R.ID_KONTRAHENTA
    left join BANKI B on B.ID_BANKU = R.ID_BANKU
    left join WPVAT_WERYFIKACJA W on W.ID = (select X.ID from WPVAT_WERYFIKACJA X where X.RODZAJ = 1
        and X.NIP = coalesce(K.NIPL, '') and X.NUMER = coalesce(R.LK, '') || R.NUMER_RACHUNKU
        order by X.NA_DZIEN desc, X.ID desc limit 1);
