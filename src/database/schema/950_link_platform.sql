-- The business-link platform and the services manager's automatic actions, as this program sees
-- them in the shared database.

-- One row per service configured for a company (PRG_KOD 2 is this program): the platform's
-- service code contains "PONTIVO". NUMER_BUFORA is the number of the company's document buffer
-- on the platform, handed out by counter 9501 when the office is registered as a tenant.
create table VELMOERP_Qnt_USLUGI_KONFIGURACJA (
    ID integer primary key,
    ID_FIRMY integer not null,
    PRG_KOD integer not null,
    KOD_USLUGI varchar(50) not null,
    NUMER_BUFORA integer not null default 0
);
create unique index AK_VELMOERP_Qnt_USLUGI_KONFIGURACJA on VELMOERP_Qnt_USLUGI_KONFIGURACJA (ID_FIRMY, PRG_KOD, KOD_USLUGI);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (9501, 'VELMOERP_Qnt_USLUGI_KONFIGURACJA', 'NUMER_BUFORA');

-- The tasks the services manager runs outside the program, by their symbol
-- ("POBIERANIE_KURSOW_NBP", "POBIERANIE_KURSOW_ECB" ...); KLUCZ is written by the manager's
-- library once it has created the task's key.
create table ZADANIA_AUTO_CZYNNOSCI (
    ID integer primary key,
    SYMBOL varchar(50) not null,
    PRG_KOD integer not null default 2,
    KLUCZ varchar(100)
);
create unique index AK_ZADANIA_AUTO_CZYNNOSCI_SYMBOL on ZADANIA_AUTO_CZYNNOSCI (SYMBOL);

-- The platform's key of a buffered document: what the platform checks an invoice's KSeF number
-- against.
alter table BUF_DOKUMENT add column KLUCZ varchar(100);

-- The KSeF check runs over a company's entries whose status is still 0.
create index IX_KP_ZAPIS_KSEF_STATUS on KP_ZAPIS (ID_FIRMY, KSeF_Status);
