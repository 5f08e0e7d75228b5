-- Users of the program: the sign-in reads the row, the program keeps the user's last company
-- and partner, the connection fields of a working session and copies of the user's settings
-- files in it.
create table KP_UZYTKOWNIK (
    ID integer primary key,
    NAZWA varchar(50) not null collate POLISH,
    IMIE varchar(50),
    NAZWISKO varchar(80) collate POLISH,
    STANOWISKO varchar(80),
    TELEFON varchar(40),
    HASLOS varchar(255) not null default '',
    AKTYWNY integer not null default 1,
    ID_FIRMY integer not null default 0,
    ID_UDZIALOWCA integer not null default 0,
    HOSTPROCESS varchar(40) not null default '',
    ADRES_IP varchar(255) not null default '',
    NR_SPID integer,
    ALLOWJPK integer not null default 0,
    ALLOWMOJEKONTO integer not null default 0,
    ALLOWVAV integer not null default 0,
    DORMO_INI text,
    SYLVO_INI text
);
create unique index AK_KP_UZYTKOWNIK_NAZWA on KP_UZYTKOWNIK (NAZWA);
