-- Code lists the declaration forms pick from.
-- KP_DSPR: the special sections of agricultural production (działy specjalne produkcji rolnej)
--   of annex 2 to the income-tax act (ustawa z dnia 26 lipca 1991 r. o podatku dochodowym od
--   osób fizycznych, załącznik nr 2), the code being the item's number in the annex.
-- KP_OPP: the public-benefit organisations entitled to 1.5 % of the tax, one list per year
--   (art. 27 ust. 2 of the act on public-benefit activity; the list is published every year by
--   the Narodowy Instytut Wolności); its rows are loaded from the published file.
create table KP_DSPR (
    KodDzialuSpecjalnego varchar(10) primary key,
    OpisDzialuSpecjalnego varchar(250) not null
);
insert into KP_DSPR (KodDzialuSpecjalnego, OpisDzialuSpecjalnego) values
    ('01', 'Uprawy w szklarniach ogrzewanych'),
    ('02', 'Uprawy w szklarniach nieogrzewanych'),
    ('03', 'Uprawy w tunelach foliowych ogrzewanych'),
    ('04', 'Uprawy w tunelach foliowych nieogrzewanych'),
    ('05', 'Uprawy grzybów i ich grzybni'),
    ('06', 'Uprawy roślin "in vitro"'),
    ('07', 'Fermy drobiu rzeźnego'),
    ('08', 'Fermy drobiu nieśnego'),
    ('09', 'Wylęgarnie drobiu'),
    ('10', 'Hodowla i chów zwierząt futerkowych'),
    ('11', 'Hodowla i chów zwierząt laboratoryjnych'),
    ('12', 'Hodowla dżdżownic'),
    ('13', 'Hodowla entomofagów'),
    ('14', 'Hodowla jedwabników'),
    ('15', 'Prowadzenie pasiek'),
    ('16', 'Hodowla i chów innych zwierząt poza gospodarstwem rolnym'),
    ('17', 'Chów i hodowla ryb');
create table KP_OPP (
    ROK integer not null,
    KRS varchar(10) not null,
    NAZWA varchar(500) not null,
    MIEJSCOWOSC varchar(100) not null default '',
    primary key (ROK, KRS)
);

-- The log of named operations of the program's updates with their dates; the PIT-RC
-- verification reads the date of the update that brought it.
create table aktywnosc_wfs (
    ID integer primary key,
    Nazwa_wfs varchar(200) not null,
    Op_Data datetime not null
);
