-- Locked months, the optional notices and the document-number counters.

-- One row per locked month of a company (CzyFirma 1) or a partner (CzyFirma 0); Data is the
-- first day of the month (ISO text). Written only by the period-lock grid.
create table KP_BLOKOWANIE_OKRESOW (
    IDFirmy integer not null,
    CzyFirma integer not null,
    Data varchar(10) not null
);
create unique index AK_KP_BLOKOWANIE_OKRESOW on KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data);
create index IX_KP_BLOKOWANIE_OKRESOW_DATA on KP_BLOKOWANIE_OKRESOW (CzyFirma, Data);

-- The optional notices: ID the notice's number, TekstOpcji its text (an empty text is never
-- shown and counts as confirmed), Niezalecane 1 when silencing it is not recommended. A user
-- silences a notice with a KP_DSA_STATUS row.
create table KP_DSA_OPCJE (
    ID integer primary key,
    TekstOpcji varchar(1000),
    Niezalecane integer not null default 0
);
insert into KP_DSA_OPCJE (ID, TekstOpcji, Niezalecane) values
    (1, 'Nie zaznaczono miesiąca odliczenia podatku VAT. Podatek zostanie odliczony w miesiącu wynikającym z daty zapisu.', 0),
    (2, 'Nie zaznaczono daty powstania obowiązku podatkowego (daty naliczenia VAT). Podatek zostanie rozliczony w okresie wynikającym z daty zapisu.', 0),
    (3, 'Dla daty naliczenia VAT sprzed 1 lipca 2015 roku ten typ VAT nie ma zastosowania. Typ VAT zostanie zmieniony.', 0),
    (4, 'W zapisach firmy od 1 lipca 2015 roku występują kwoty niepodlegające odliczeniu. Sprawdź, czy zostały one prawidłowo ujęte w deklaracji.', 0),
    (5, 'Zmiana zdarzenia gospodarczego zmienia sposób zaksięgowania zestawienia. Sprawdź kolumnę księgi i typ VAT po wyborze.', 0),
    (6, 'Data rozpoczęcia wysyłania plików JPK przez firmę nie jest jeszcze osiągnięta. Sprawdź, czy blokowane okresy zostały wybrane prawidłowo.', 0),
    (7, 'Nie uzupełniono nazwy lub kodu organu rejestrowego albo rejestru. Dane te są potrzebne do wypełnienia deklaracji i plików JPK.', 0),
    (8, 'Dokument sprzedaży nie ma nazwy lub adresu nabywcy. Uzupełnij dane kontrahenta, jeżeli są znane.', 0),
    (9, 'Pliki XML wskazanego folderu będą importowane do rejestrów VAT firmy. Upewnij się, że folder zawiera wyłącznie pliki tej firmy.', 0),
    (10, 'Zapis korygujący zostanie oznaczony jako niepodlegający rozliczaniu.', 0),
    (11, '', 0),
    (12, 'Kwota wpłaty i data nadania zostaną przepisane z wybranej pozycji.', 0),
    (13, 'Zaznaczenie opcji "Faktura do paragonu" zmienia kody dokumentu i zeruje kwotę w księdze.', 0),
    (14, 'Data uzyskania przychodu i rok pracy leżą po różnych stronach końca 2020 roku. Stawki ryczałtu mogą się różnić.', 0),
    (15, 'Zmiany grupowe zostaną zapisane we wszystkich zaznaczonych zapisach. Tej operacji nie można cofnąć.', 1),
    (16, 'Wydruk deklaracji nie zastępuje jej wysłania w formie elektronicznej.', 0),
    (17, 'Udziałowiec uzyskuje przychody z najmu. Sprawdź, czy przychody te zostały ujęte w zeznaniu.', 0),
    (18, 'Wersja serwera bazy danych zawiera znany błąd, który może wpływać na wyniki zapytań. Zalecana jest aktualizacja serwera.', 1),
    (19, 'Czy na pewno oznaczyć schemat JPK jako gotowy?', 0);

-- The document-number counters: NUMER is the number the next request of the company, document
-- kind (TYP), year and month (MIESIAC 0 for a yearly counter) will be given. One row per key.
create table kp_numeracja (
    ID integer primary key,
    ROK integer not null,
    MIESIAC integer not null,
    NUMER integer not null,
    TYP integer not null,
    ID_FIRMY integer not null
);
create unique index AK_KP_NUMERACJA on kp_numeracja (ID_FIRMY, TYP, ROK, MIESIAC);

-- Per document kind, whether its numbers are given automatically and the number template.
alter table KP_DANE_FIRMY add column LP_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column LP_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column UZ_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column UZ_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column ZF_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column ZF_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column PF_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column PF_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column NK_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column NK_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column SV_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column SV_SZABLON varchar(50);
