-- Column widths of the printouts, per user, printer and report: a width of 0 lets the report fit
-- the column to its text. Reports add their columns; the print dialog edits the widths.
create table KP_DRUK_OSZCZEDNY (
    ID integer primary key,
    IDUzytkownika integer not null,
    NazwaDrukarki varchar(255) not null,
    NazwaRaportu varchar(255) not null,
    NazwaKolumny varchar(50) not null,
    Szerokosc integer not null default 0 check (Szerokosc between 0 and 5000),
    AkronimKolumny varchar(50),
    constraint FK_KP_DRUK_OSZCZEDNY_KP_UZYTKOWNIK foreign key (IDUzytkownika)
        references KP_UZYTKOWNIK (ID) on delete cascade
);
create unique index AK_KP_DRUK_OSZCZEDNY on KP_DRUK_OSZCZEDNY (IDUzytkownika, NazwaDrukarki, NazwaRaportu, NazwaKolumny);
