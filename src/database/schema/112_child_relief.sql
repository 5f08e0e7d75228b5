-- The child relief: children (one list for the whole database), the periods in which a partner
-- brings a child up with the partner's share of the relief, the periods in which a child of 18
-- to 25 does not study or earns above the limit, the periods of a social pension or care
-- allowance, and the partner's marriage periods. An open end date is NULL.

create table KP_DZIECI (
    ID integer primary key,
    NAZWISKO varchar(50) collate POLISH not null default '',
    IMIE varchar(30) collate POLISH not null default '',
    PESEL varchar(11) not null default '',
    DataUrodzenia datetime not null,
    NaukaPo18 integer not null default 0
);
create index IX_KP_DZIECI_NAZWISKO on KP_DZIECI (NAZWISKO, IMIE, ID);

create table KP_DZIECI_RODZICE (
    ID integer primary key,
    ID_DZIECKA integer not null references KP_DZIECI (ID) on delete cascade,
    ID_RODZICA integer not null references KP_UDZIALOWIEC (ID) on delete cascade,
    DataOd datetime,
    DataDo datetime,
    UdzialPodatnika numeric(15,2) not null default 100 check (UdzialPodatnika between 0 and 100)
);
create index IX_KP_DZIECI_RODZICE_RODZIC on KP_DZIECI_RODZICE (ID_RODZICA, DataOd);
create index IX_KP_DZIECI_RODZICE_DZIECKO on KP_DZIECI_RODZICE (ID_DZIECKA);

create table KP_DZIECKO_NIEUK (
    ID integer primary key,
    IDDziecka integer not null references KP_DZIECI (ID) on delete cascade,
    DataOd datetime,
    DataDo datetime,
    Przyczyna integer not null default 0
);
create index IX_KP_DZIECKO_NIEUK_DZIECKO on KP_DZIECKO_NIEUK (IDDziecka, DataOd);

create table KP_DZIECKO_RENTA (
    ID integer primary key,
    IDDziecka integer not null references KP_DZIECI (ID) on delete cascade,
    DataOd datetime,
    DataDo datetime
);
create index IX_KP_DZIECKO_RENTA_DZIECKO on KP_DZIECKO_RENTA (IDDziecka, DataOd);

create table KP_DZIECKO_MALZONEK (
    ID integer primary key,
    IDUdzialowca integer not null references KP_UDZIALOWIEC (ID) on delete cascade,
    DataOd datetime,
    DataDo datetime
);
create index IX_KP_DZIECKO_MALZONEK_UDZIALOWIEC on KP_DZIECKO_MALZONEK (IDUdzialowca, DataOd);
