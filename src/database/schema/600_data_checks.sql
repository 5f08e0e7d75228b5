-- The data checks and repairs: contexts name sets of check functions, functions are grouped in
-- a tree of categories and carry the name under which the program registers their code. PRGKOD
-- says which program a row belongs to: the check window reads and writes its context,
-- categories, functions and the users' selections with 3; a run's journal row carries 2.
create table VELMO_KONTEKST_KONTROLI (
    ID_KONTEKSTU integer primary key,
    PRGKOD integer not null,
    NAZWA varchar(100) not null default ''
);

create table VELMO_KATEGORIA_KONTROLI (
    ID_KATEGORII integer primary key,
    ID_KATEGORII_RODZIC integer references VELMO_KATEGORIA_KONTROLI (ID_KATEGORII),
    ID_KONTEKSTU integer not null references VELMO_KONTEKST_KONTROLI (ID_KONTEKSTU),
    PRGKOD integer not null,
    POZIOM integer not null default 0,
    NAZWA varchar(100) not null,
    -- The order mark shown before the name ("[1]"), and the path that orders the tree: each
    -- level adds three digits to its parent's.
    KOLEJNOSC varchar(20) not null default '',
    KOD_TREE varchar(60) not null
);
create index IX_VELMO_KATEGORIA_KONTROLI_DRZEWO on VELMO_KATEGORIA_KONTROLI (PRGKOD, ID_KONTEKSTU, KOD_TREE);

create table VELMO_FUNKCJA_KONTROLI (
    ID_FUNKCJI_KONTROLI integer primary key,
    ID_KATEGORII integer not null references VELMO_KATEGORIA_KONTROLI (ID_KATEGORII),
    PRGKOD integer not null,
    SYSFUNC integer not null default 0,
    NAZWA varchar(100) not null collate POLISH,
    NAZWA_PROCEDURY varchar(100) not null,
    OPIS varchar(2000) not null default ''
);
create index IX_VELMO_FUNKCJA_KONTROLI_KATEGORIA on VELMO_FUNKCJA_KONTROLI (ID_KATEGORII);
create index IX_VELMO_FUNKCJA_KONTROLI_PROCEDURA on VELMO_FUNKCJA_KONTROLI (NAZWA_PROCEDURY);

create table VELMO_KONTEKST_KONTROLI_FUNKCJE (
    ID_KONTEKSTU integer not null references VELMO_KONTEKST_KONTROLI (ID_KONTEKSTU),
    ID_FUNKCJI_KONTROLI integer not null references VELMO_FUNKCJA_KONTROLI (ID_FUNKCJI_KONTROLI) on delete cascade,
    primary key (ID_KONTEKSTU, ID_FUNKCJI_KONTROLI)
);
create index IX_VELMO_KONTEKST_KONTROLI_FUNKCJE_FUNKCJA on VELMO_KONTEKST_KONTROLI_FUNKCJE (ID_FUNKCJI_KONTROLI);

-- A user's selected functions; ID_ZAZ repeats the function's id. Each user selects for himself.
create table VELMO_KONTROLA_ZAZNACZONE (
    ID_ZAZ integer not null,
    UZYCIE integer not null,
    PRGKOD integer not null,
    ID_UZYTKOWNIKA integer not null,
    primary key (UZYCIE, PRGKOD, ID_UZYTKOWNIKA)
);

-- One row per run, opened before the first function; each function records its outcome for the
-- run (STATUS 1 errors found, 2 correct) in the transaction it runs in.
create table VELMO_DZIENNIK_KONTROLI (
    ID_DZIENNIKA integer primary key,
    ID_UZYTKOWNIKA integer not null,
    PRGKOD integer not null,
    RODZAJ char(1) not null
);

create table VELMO_ZAPIS_DZIENNIKA_KONTROLI (
    ID_ZAPISU integer primary key,
    ID_DZIENNIKA integer not null references VELMO_DZIENNIK_KONTROLI (ID_DZIENNIKA) on delete cascade,
    ID_FUNKCJI_KONTROLI integer not null,
    STATUS integer not null
);
create index IX_VELMO_ZAPIS_DZIENNIKA_KONTROLI on VELMO_ZAPIS_DZIENNIKA_KONTROLI (ID_DZIENNIKA, ID_FUNKCJI_KONTROLI);

-- The functions with the context each is offered in.
create view VELMO_KONTROLA_FUNKCJE_V as
select f.ID_FUNKCJI_KONTROLI, f.ID_KATEGORII, f.PRGKOD, kf.ID_KONTEKSTU, f.SYSFUNC, f.NAZWA, f.OPIS,
       f.NAZWA_PROCEDURY
from VELMO_FUNKCJA_KONTROLI f
join VELMO_KONTEKST_KONTROLI_FUNKCJE kf on kf.ID_FUNKCJI_KONTROLI = f.ID_FUNKCJI_KONTROLI;

-- The categories with the number of functions of the context available in each, its
-- sub-categories' included (so the root counts them all).
create view VELMO_KONTROLA_KATEGORIE_V as
select k.ID_KATEGORII, k.ID_KATEGORII_RODZIC, k.POZIOM, k.NAZWA, k.KOLEJNOSC, k.KOD_TREE, k.PRGKOD, k.ID_KONTEKSTU,
       (select count(*) from VELMO_KONTROLA_FUNKCJE_V f
        join VELMO_KATEGORIA_KONTROLI c on c.ID_KATEGORII = f.ID_KATEGORII
        where f.ID_KONTEKSTU = k.ID_KONTEKSTU and f.PRGKOD = k.PRGKOD
          and substr(c.KOD_TREE, 1, length(k.KOD_TREE)) = k.KOD_TREE) as DOSTEPNE
from VELMO_KATEGORIA_KONTROLI k;

-- The program's own context (no name) with its categories and functions; the rule of each
-- function is in its description.
insert into VELMO_KONTEKST_KONTROLI (ID_KONTEKSTU, PRGKOD, NAZWA) values (1, 3, '');

insert into VELMO_KATEGORIA_KONTROLI (ID_KATEGORII, ID_KATEGORII_RODZIC, ID_KONTEKSTU, PRGKOD, POZIOM, NAZWA, KOLEJNOSC, KOD_TREE) values
    (1, null, 1, 3, 0, 'Kontrola i naprawa danych', '[0]', '001'),
    (2, 1, 1, 3, 1, 'Księga przychodów i rozchodów', '[1]', '001001'),
    (3, 1, 1, 3, 1, 'Rejestry VAT', '[2]', '001002'),
    (4, 1, 1, 3, 1, 'Rozrachunki', '[3]', '001003');

insert into VELMO_FUNKCJA_KONTROLI (ID_FUNKCJI_KONTROLI, ID_KATEGORII, PRGKOD, SYSFUNC, NAZWA, NAZWA_PROCEDURY, OPIS) values
    (1, 3, 3, 1, 'Przypisanie zapisów do rejestrów VAT', 'VELMO_KONTROLA_PRZYPISANIA_DO_REJESTROW_VAT',
     'Zapisy główne firmy od 2022 roku (poza kolumną 15), które są w rejestrze VAT, choć nie powinny (typ VAT 0, nie OSS/IOSS), '
     || 'oraz takie, które powinny być w rejestrze VAT, a nie są (typ VAT inny niż 0 i 10 albo zapis OSS/IOSS). '
     || 'Tylko kontrola: zapisy poprawia się w ewidencji przez "Popraw" i "Zapisz".'),
    (2, 2, 3, 1, 'Numeracja zapisów w księdze', 'VELMO_KONTROLA_NUMERACJI_KSIEGI',
     'Zaksięgowane zapisy firmy w aktualnym roku, których numery w okresie numeracji (miesiąc albo rok) mają luki '
     || 'lub powtórzenia. Naprawa: renumeracja księgi w tych okresach, tak jak robi to "Renumeracja".'),
    (3, 4, 3, 1, 'Kwoty pozostałe do rozliczenia', 'VELMO_KONTROLA_POZOSTALO_DO_ROZLICZENIA',
     'Zapisy firmy, których kwota pozostała do rozliczenia różni się od wynikającej z rozrachunków. '
     || 'Naprawa: ponowne wyliczenie kwot pozostałych tych zapisów z ich rozrachunków.'),
    (4, 3, 3, 1, 'Pozycje VAT bez zapisu głównego', 'VELMO_KONTROLA_POZYCJI_VAT_BEZ_ZAPISU',
     'Pozycje VAT firmy (zapisy podrzędne), których zapis główny nie istnieje. Tylko kontrola.');

insert into VELMO_KONTEKST_KONTROLI_FUNKCJE (ID_KONTEKSTU, ID_FUNKCJI_KONTROLI) values (1, 1), (1, 2), (1, 3), (1, 4);
