-- The option store: program-wide options (user 0), per-user options and company options.
create table if not exists KP_USTAWIENIA_SYSTEMOWE (
    ID integer primary key,
    NazwaOpcji varchar(100) not null,
    Wartosc text,
    IDTypuWartosci integer not null default 1,
    IDFirmyUdzialowca integer not null default 0,
    IDUzytkownika integer not null default 0,
    UdzialowiecProgramFirma integer not null default 0
);
create index if not exists IX_KP_USTAWIENIA_SYSTEMOWE_NAZWA on KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, IDUzytkownika);

-- When each user last signed in.
alter table KP_UZYTKOWNIK add column LASTLOGIN varchar(23);
