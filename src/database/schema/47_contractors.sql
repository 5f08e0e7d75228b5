-- Contractors: the counterparties of a company's books, their contacts, their KSeF participation,
-- the stored checks of their VAT, VIES and register status and the cash-basis links. The
-- contractors list reads the view KP_V_KONTRAHENT.

-- One row per contractor of one company (ID_FIRMY): the same real party may have one row in
-- each company. NIP is the number as typed, NIPL the same without dashes (the key of duplicate
-- detection and of look-ups by NIP; the program fills it at every save). Flags are 1 or 0.
-- TERMIN_NALEZNOSCI and TERMIN_ZOBOWIAZAN are payment terms in days, negative when the
-- receivables or payables are not settled. RODO_DATA is a Clarion day number; KP_DataWeryfUE
-- the date and time of the last VIES check (ISO text).
create table KONTRAHENT (
    ID_KONTRAHENTA integer primary key,
    ID_FIRMY integer not null,
    NAZWA varchar(50) not null collate POLISH,
    NAZWA_PELNA varchar(200) collate POLISH,
    NIP varchar(30),
    NIPL varchar(30),
    PESEL varchar(30),
    REGON varchar(14),
    NR_EORI varchar(20),
    SYM_KRAJU varchar(3),
    KOD_POCZTOWY varchar(10),
    MIEJSCOWOSC varchar(30) collate POLISH,
    ULICA_LOKAL varchar(50) collate POLISH,
    Wojewodztwo varchar(20),
    SYM_KRAJU_KOR varchar(3),
    KOD_POCZTOWY_KOR varchar(10),
    MIEJSCOWOSC_KOR varchar(30),
    ULICA_LOKAL_KOR varchar(50),
    Wojewodztwo_Kor varchar(20),
    ADRES_WWW varchar(30),
    Adres_Email varchar(30),
    Telefon_firmowy varchar(13),
    ODBIORCA integer not null default 0,
    DOSTAWCA integer not null default 0,
    PLATNIK_VAT integer not null default 0,
    VAT_CZYNNY integer not null default 0,
    KP_PLATNIK_VAT integer not null default 0,
    KontrahentUE integer not null default 0,
    KP_DataWeryfUE varchar(23),
    incydentalny integer not null default 0,
    wyroznik varchar(50) collate POLISH,
    DOSTEPNY_W_B2B integer not null default 0,
    -- the default business event, 0 none
    kp_id_zdarzenia integer not null default 0,
    -- the superior unit (another contractor), 0 none
    ID_KONTRAHENTA_JST integer not null default 0,
    TERMIN_NALEZNOSCI integer not null default -1,
    TERMIN_ZOBOWIAZAN integer not null default -1,
    RODO_DATA integer,
    RODO_ZANONIMIZOWANY integer not null default 0,
    -- space-delimited JPK transaction codes
    RODZAJ_TRANSAKCJI_HANDLOWEJ varchar(200),
    GRUPA_VAT integer not null default 0,
    -- "XXXXXXXXXX-YYYYY" or empty
    IDENTYFIKATOR_KSEF varchar(16),
    -- the default bank account, null none
    ID_RACHUNKU integer,
    UWAGI varchar(500),
    FLAGA_STANU integer not null default 0,
    constraint KONTRAHENT_IDFIR_NAZWA unique (ID_FIRMY, NAZWA)
);
create index IX_KONTRAHENT_NAZWA on KONTRAHENT (ID_FIRMY, NAZWA, ID_KONTRAHENTA);
create index IX_KONTRAHENT_NIPL on KONTRAHENT (ID_FIRMY, NIPL);
create index IX_KONTRAHENT_MIEJSCOWOSC on KONTRAHENT (ID_FIRMY, MIEJSCOWOSC);
create index IX_KONTRAHENT_NAZWA_PELNA on KONTRAHENT (ID_FIRMY, NAZWA_PELNA);
create index IX_KONTRAHENT_ULICA_LOKAL on KONTRAHENT (ID_FIRMY, ULICA_LOKAL);
create index IX_KONTRAHENT_WYROZNIK on KONTRAHENT (ID_FIRMY, wyroznik);
create index IX_KONTRAHENT_ADRES_EMAIL on KONTRAHENT (ID_FIRMY, Adres_Email);
create index IX_KONTRAHENT_JST on KONTRAHENT (ID_KONTRAHENTA_JST);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (4, 'KONTRAHENT', 'ID_KONTRAHENTA');

-- The KSeF participation of a contractor in one company: sending (WYSYLKA, from DATA_OD_W) and
-- receiving (ODBIOR, from DATA_OD_O); dates are Clarion day numbers. Written only by the
-- procedure KP_KSEF_KontrahentSet.
create table KSEF_KONTRAHENT (
    ID_KONTRAHENTA integer not null references KONTRAHENT (ID_KONTRAHENTA) on delete cascade,
    ID_FIRMY integer not null,
    WYSYLKA integer not null default 0,
    DATA_OD_W integer,
    ODBIOR integer not null default 0,
    DATA_OD_O integer,
    primary key (ID_KONTRAHENTA, ID_FIRMY)
);

-- The contact persons of a contractor; at most one has DOMYSLNY = 1 (the default contact).
-- RODO_DATA is a Clarion day number.
create table KONTAKT (
    ID_KONTAKTU integer primary key,
    ID_KONTRAHENTA integer not null references KONTRAHENT (ID_KONTRAHENTA) on delete cascade,
    NAZWISKO varchar(50) collate POLISH,
    IMIE varchar(20),
    TYTUL varchar(20),
    STANOWISKO varchar(50),
    TEL varchar(50),
    TEL_KOM varchar(50),
    FAX varchar(50),
    E_MAIL varchar(50),
    UWAGI varchar(2000),
    DOMYSLNY integer,
    RODO_DATA integer,
    RODO_ZANONIMIZOWANY integer not null default 0
);
create index IX_KONTAKT_KONTRAHENT on KONTAKT (ID_KONTRAHENTA, NAZWISKO, ID_KONTAKTU);

-- One row per stored check of a contractor's status: RODZAJ 1 register data fetched, 2 the
-- VAT-payer status, 4 the VIES status; CZYNNY_STATUS the answer (for the VAT status 0
-- "Nieczynny", 1 "Czynny", 2 "Zwolniony", 3 "Nieweryfikowany", 4 "Przeterminowany"),
-- CZYNNY_DATA the Clarion day number of the check.
create table KONTRAHENT_WERYFIKACJA (
    ID integer primary key,
    ID_KONTRAHENTA integer not null references KONTRAHENT (ID_KONTRAHENTA) on delete cascade,
    RODZAJ integer not null default 2,
    CZYNNY_STATUS integer not null,
    CZYNNY_DATA integer not null
);
create index IX_KONTRAHENT_WERYFIKACJA on KONTRAHENT_WERYFIKACJA (ID_KONTRAHENTA, RODZAJ, CZYNNY_DATA, ID);

-- The cash-basis income-tax links of a contractor with the current company, by date.
create table KP_PIT_KASOWY_POWIAZANIA (
    ID integer primary key,
    id_kontrahenta integer not null references KONTRAHENT (ID_KONTRAHENTA) on delete cascade,
    OdDnia varchar(10),
    Powiazany integer not null default 0
);
create index IX_KP_PIT_KASOWY_POWIAZANIA on KP_PIT_KASOWY_POWIAZANIA (id_kontrahenta, OdDnia);

-- The contractors with the NIP as the lists show it (KP_NIPL, the stored NIPL) and the newest
-- stored VAT, VIES and register checks (dates as Clarion day numbers): each joined by the key
-- of the newest check of its kind.
create view KP_V_KONTRAHENT as
select K.*,
    coalesce(K.NIPL, '') as KP_NIPL,
    WVAT.CZYNNY_DATA as DataStatusuVAT,
    WVAT.CZYNNY_STATUS as WartoscStatusuVAT,
    WVIES.CZYNNY_DATA as DataStatusuVIES,
    WVIES.CZYNNY_STATUS as WartoscStatusuVIES,
    WGUS.CZYNNY_DATA as DataStatusuGUS
from KONTRAHENT K
left join KONTRAHENT_WERYFIKACJA WVAT on WVAT.ID = (select W.ID from KONTRAHENT_WERYFIKACJA W
    where W.ID_KONTRAHENTA = K.ID_KONTRAHENTA and W.RODZAJ = 2 order by W.CZYNNY_DATA desc, W.ID desc limit 1)
left join KONTRAHENT_WERYFIKACJA WVIES on WVIES.ID = (select W.ID from KONTRAHENT_WERYFIKACJA W
    where W.ID_KONTRAHENTA = K.ID_KONTRAHENTA and W.RODZAJ = 4 order by W.CZYNNY_DATA desc, W.ID desc limit 1)
left join KONTRAHENT_WERYFIKACJA WGUS on WGUS.ID = (select W.ID from KONTRAHENT_WERYFIKACJA W
    where W.ID_KONTRAHENTA = K.ID_KONTRAHENTA and W.RODZAJ = 1 order by W.CZYNNY_DATA desc, W.ID desc limit 1);
