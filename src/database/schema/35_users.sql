-- The user record as the user form keeps it: the data of the UPL-1 / OPL-1 forms, the access
-- flags of the companion applications, the forced password change and the telemetry consent.
alter table KP_UZYTKOWNIK add column NIP varchar(30);
alter table KP_UZYTKOWNIK add column PESEL varchar(11);
alter table KP_UZYTKOWNIK add column KRAJ_KOD varchar(10);
alter table KP_UZYTKOWNIK add column KOD_POCZTOWY varchar(20);
alter table KP_UZYTKOWNIK add column POCZTA varchar(20);
alter table KP_UZYTKOWNIK add column WOJEWODZTWO varchar(20);
alter table KP_UZYTKOWNIK add column POWIAT varchar(20);
alter table KP_UZYTKOWNIK add column GMINA varchar(30);
alter table KP_UZYTKOWNIK add column MIEJSCOWOSC varchar(30);
alter table KP_UZYTKOWNIK add column ULICA varchar(30);
alter table KP_UZYTKOWNIK add column NR_DOMU varchar(10);
alter table KP_UZYTKOWNIK add column NR_LOKALU varchar(10);
alter table KP_UZYTKOWNIK add column FAX varchar(30);
alter table KP_UZYTKOWNIK add column E_MAIL varchar(60);
-- 0: the user reports under the NIP, 1: under the PESEL.
alter table KP_UZYTKOWNIK add column TYP_EWIDENCJI integer not null default 0;
alter table KP_UZYTKOWNIK add column ALLOWKELVAR integer not null default 0;
alter table KP_UZYTKOWNIK add column ALLOWKORVID integer not null default 0;
-- 1: the user sets a new password at the next sign-in.
alter table KP_UZYTKOWNIK add column CZY_HASLO_ZMIEN integer not null default 0;
alter table KP_UZYTKOWNIK add column TELEMETRIA_ZGODA integer not null default 0;

-- The keys of users and groups come from the identifier counters: a deleted user's or group's
-- key is never given again, so nothing recorded under it passes to a newcomer.
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values
    (18, 'KP_UZYTKOWNIK', 'ID'),
    (38, 'KP_GRUPA', 'ID');

-- The log of changes to users, groups, membership and rights: one entry per change (AKCJA 1
-- added, 0 changed, -1 deleted; DOTYCZY what it concerns) and its values before and after,
-- tied to the entry by GRUPA. Written with each change, in its transaction.
create table KP_HISTORIA_UPRAWNIEN (
    ID integer primary key,
    CZAS varchar(23) not null,
    AKCJA integer not null,
    DOTYCZY varchar(100) not null collate POLISH,
    IDUzytkownika integer not null default 0
);
create index IX_KP_HISTORIA_UPRAWNIEN_CZAS on KP_HISTORIA_UPRAWNIEN (CZAS, ID);

create table KP_HISTORIA_UPRAWNIEN_WARTOSC (
    ID integer primary key,
    GRUPA integer not null,
    ID_REKORDU integer not null,
    WARTOSC varchar(100) not null,
    PRZED varchar(255),
    PO varchar(255),
    constraint FK_KP_HISTORIA_UPRAWNIEN_WARTOSC foreign key (GRUPA) references KP_HISTORIA_UPRAWNIEN (ID)
        on delete cascade
);
create index IX_KP_HISTORIA_UPRAWNIEN_WARTOSC on KP_HISTORIA_UPRAWNIEN_WARTOSC (GRUPA, ID_REKORDU, ID);

create view KP_V_HISTORIA_UPRAWNIEN_1 as
select H.ID as id, H.CZAS as czas,
    case when H.AKCJA = 1 then 'Dodanie' when H.AKCJA = -1 then 'Usunięcie' else 'Modyfikacja' end as akcjaopis,
    H.DOTYCZY as dotyczy, H.ID as grupa, H.AKCJA as akcja
from KP_HISTORIA_UPRAWNIEN H;

create view KP_V_HISTORIA_UPRAWNIEN_2 as
select W.ID as id, W.WARTOSC as wartosc, W.PRZED as przed, W.PO as po, W.GRUPA as grupa, W.ID_REKORDU as id_rekordu
from KP_HISTORIA_UPRAWNIEN_WARTOSC W;
