-- Text messages sent through the SMS provider, one row per message. Stan: 0 recorded, not yet
-- handed to the provider; 1 accepted by the provider (a delivery report may follow); 2 not sent
-- (refused by the provider or never reached it); 3 unknown: the request left but no answer came,
-- so the message is never sent again and the status check learns its fate by ID_Wiadomosci;
-- 4 delivered; 5 not delivered (undeliverable or expired). ID_Wiadomosci is our own message id
-- given to the provider, ID_Wiadomosci_Dostawcy the provider's. Status_Wiadomosci and
-- Status_Doreczenia are the texts the notice lists show; Blad the last error.
create table KP_SMS_WYSYLKA (
    ID_Wysylki integer primary key,
    ID_Firmy integer not null,
    Kontekst varchar(50),
    Nazwa varchar(50),
    Rodzaj_Kontaktu varchar(1) not null,
    ID_Kontaktu integer not null,
    Telefon varchar(30),
    Tresc varchar(1120) not null,
    Dotyczy_Okresu datetime,
    ID_Szablonu integer not null default 0,
    ID_Uzytkownika integer not null,
    Spersonalizowana integer not null default 0,
    ID_Wiadomosci varchar(50) not null,
    ID_Wiadomosci_Dostawcy varchar(100),
    Stan integer not null default 0,
    Status_Wiadomosci varchar(100),
    Status_Doreczenia varchar(100),
    Utworzono datetime not null,
    Wyslano datetime,
    Doreczono datetime,
    Blad varchar(1000)
);
create unique index AK_KP_SMS_WYSYLKA_WIADOMOSC on KP_SMS_WYSYLKA (ID_Wiadomosci);
create index IX_KP_SMS_WYSYLKA_KONTAKT on KP_SMS_WYSYLKA (Rodzaj_Kontaktu, ID_Kontaktu, ID_Wysylki);
create index IX_KP_SMS_WYSYLKA_STAN on KP_SMS_WYSYLKA (Stan, ID_Wysylki);

-- What a notice was about: the channel ("SMS" or "MAIL"), the sending (ID_Wysylki of the channel's
-- table) and the source record (table, id, the field and its value when the notice went).
create table KP_POWIADOMIENIE_ZRODLO (
    ID integer primary key,
    Kanal varchar(10) not null,
    ID_Wysylki integer not null,
    Zrodlo_Tabela varchar(50),
    Zrodlo_ID integer,
    Zrodlo_Pole varchar(50),
    Zrodlo_Wartosc numeric(15,2)
);
create index IX_KP_POWIADOMIENIE_ZRODLO_WYSYLKA on KP_POWIADOMIENIE_ZRODLO (Kanal, ID_Wysylki);
create index IX_KP_POWIADOMIENIE_ZRODLO_REKORD on KP_POWIADOMIENIE_ZRODLO (Zrodlo_Tabela, Zrodlo_ID);

-- When the provider was last asked for all its new delivery reports (UTC, ISO text; empty: never):
-- a status pass over many messages asks once. One row, made here, so workstations only update it.
create table KP_SMS_WERYFIKACJA (
    ID integer primary key,
    Ostatnia varchar(30) not null
);
insert into KP_SMS_WERYFIKACJA (ID, Ostatnia) values (1, '');
