-- The built-in e-mail module's mail accounts. One row is the company account of the program
-- (KontoIndywidualne 0, IdUzytkownika NULL) or one user's own account (KontoIndywidualne 1).
-- Haslo holds the password sealed with the installation's key (never the password itself);
-- SSL_* is "SSL" (implicit TLS), "TLS" (STARTTLS required) or empty (no encryption, allowed
-- only to this machine); Aut_* names the authentication ("PLAIN", "LOGIN" or "AUTO").
create table ZD_KONTO (
    ID integer primary key,
    IdProgramu integer not null,
    IdFirmy integer not null,
    IdUzytkownika integer,
    KontoIndywidualne integer not null default 0,
    Nazwa varchar(100) collate POLISH,
    Adres_Email varchar(254),
    Login varchar(254),
    Haslo varchar(1000),
    Imap_Poczty_Przychodzacej integer not null default 0,
    Serwer_Poczty_Przychodzacej varchar(255),
    Port_Poczty_Przychodzacej integer not null default 0,
    SSL_Poczty_Przychodzacej varchar(10),
    Aut_Poczty_Przychodzacej varchar(20),
    Serwer_Poczty_Wychodzacej varchar(255),
    Port_Poczty_Wychodzacej integer not null default 0,
    SSL_Poczty_Wychodzacej varchar(10),
    Aut_Poczty_Wychodzacej varchar(20),
    Kasuj_Emaile integer not null default 0,
    Odbierz_Automatycznie integer not null default 0,
    Interwal integer not null default -1
);
create index IX_ZD_KONTO on ZD_KONTO (IdProgramu, IdFirmy, KontoIndywidualne, IdUzytkownika);

-- A message's parameters as its sender stored them under the message's session id (the
-- text of a GUID with braces), in the order written: ID keeps that order.
create table ZD_PARAMETR (
    ID integer primary key,
    IdSesji varchar(40) not null,
    Kod varchar(30) not null,
    Wartosc text
);
create index IX_ZD_PARAMETR on ZD_PARAMETR (IdSesji, ID);

-- The outbox: one message taken for sending. Stan 0 waiting, 1 sent, 2 failed (for good).
-- AdresyDo, AdresyDW and AdresyUDW hold the addresses one a line as the sender wrote them ("Name <addr>");
-- Proby counts the tries, OstatniBlad the last server reply or error. IdKonta is the
-- account the message goes from; the account's row is read again at every try.
create table ZD_WIADOMOSC (
    ID integer primary key,
    IdSesji varchar(40) not null,
    IdKonta integer not null,
    IdUzytkownika integer not null,
    RodzajKonta integer not null,
    Temat varchar(1000) collate POLISH,
    Tresc text,
    AdresyDo text,
    AdresyDW text,
    AdresyUDW text,
    Stan integer not null default 0,
    Proby integer not null default 0,
    OstatniBlad varchar(2000),
    Utworzona varchar(23) not null,
    Wyslana varchar(23)
);
create index IX_ZD_WIADOMOSC_STAN on ZD_WIADOMOSC (Stan, ID);
create index IX_ZD_WIADOMOSC_UZYTKOWNIK on ZD_WIADOMOSC (IdUzytkownika, ID);

-- An attachment of an outbox message: its file name and its contents, read when the message
-- was taken, so a file deleted afterwards still goes out.
create table ZD_ZALACZNIK (
    ID integer primary key,
    ID_WIADOMOSCI integer not null references ZD_WIADOMOSC (ID) on delete cascade,
    Nazwa varchar(255) not null,
    Zawartosc blob not null
);
create index IX_ZD_ZALACZNIK on ZD_ZALACZNIK (ID_WIADOMOSCI, ID);
