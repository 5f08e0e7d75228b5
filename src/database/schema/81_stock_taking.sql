-- The counted goods of a stock-taking, numbered within it (NR_POZYCJI). Values are the price
-- times the quantity, kept as the item form computed them.
create table KP_POZYCJA_REMANENTU (
    ID integer primary key,
    ID_REMANENTU integer not null,
    NR_POZYCJI integer not null default 0,
    JEDNOSTKA_MIARY varchar(10),
    ARTYKUL varchar(30) collate POLISH,
    CENA numeric(15,2) not null default 0,
    ILOSC numeric(15,2) not null default 0,
    WARTOSCZAKUPU numeric(15,2) not null default 0,
    CENANABYCIA numeric(15,2) not null default 0,
    WARTOSCNABYCIA numeric(15,2) not null default 0,
    UWAGI varchar(50),
    constraint FK_KP_POZYCJA_REMANENTU_REMANENT foreign key (ID_REMANENTU) references KP_REMANENT (ID)
        on delete cascade
);
create index IX_KP_POZYCJA_REMANENTU on KP_POZYCJA_REMANENTU (ID_REMANENTU, NR_POZYCJI);

-- Units of measure the item forms copy into their items as text; shared by every company.
create table KP_JEDNOSTKA_MIARY (
    ID integer primary key,
    NAZWA varchar(10) collate POLISH
);
create index IX_KP_JEDNOSTKA_MIARY_NAZWA on KP_JEDNOSTKA_MIARY (NAZWA);
-- A starting list of the units small businesses count their stock in.
insert into KP_JEDNOSTKA_MIARY (NAZWA) values
    ('szt.'), ('kg'), ('g'), ('t'), ('l'), ('m'), ('m2'), ('m3'), ('kpl.'), ('op.'), ('godz.'), ('usł.');

-- A share given in percent is kept to the share precision the options allow (up to ten
-- places), so that shares entered to that precision add up exactly. SQLite keeps any precision
-- its column declares, so the schema runner applies this change on the server engine only.
alter table KP_UDZIALY alter column PROCENT type numeric(20,10);
