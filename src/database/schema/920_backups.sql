-- The full backups the program's archiver made: one row per archive written, with the server and
-- the database as the archiver named them, the start and the end of the copy (local time; the
-- end empty while unknown), the kind ('D', a full copy), the archive file, its size in bytes and
-- who made it. The closing dialog reads the newest to tell when the database was last copied.
create table DORMO_KOPIA_ZAPASOWA (
    ID integer primary key,
    SERWER varchar(128) not null,
    BAZA varchar(128) not null,
    POCZATEK datetime,
    KONIEC datetime,
    RODZAJ char(1) not null default 'D',
    PLIK varchar(1000) not null,
    ROZMIAR bigint not null default 0,
    UZYTKOWNIK varchar(128) not null default ''
);
create index IX_DORMO_KOPIA_ZAPASOWA_BAZA on DORMO_KOPIA_ZAPASOWA (BAZA, RODZAJ);

-- Sign-ins recorded for the update service: the product code, the user, the host and the host
-- process of the connection, the user's name and when.
create table DORMO_LOGOWANIE_AKTUALIZACJI (
    ID integer primary key,
    PRG_KOD integer not null,
    ID_UZYTKOWNIKA integer not null,
    HOST varchar(128) not null default '',
    HOSTPROCESS varchar(128) not null default '',
    UZYTKOWNIK varchar(128) not null default '',
    CZAS datetime not null
);
