-- Social-insurance rates and limits common to every company: each row applies from DATA_OD until
-- the next row starts. Rates are percentages, the last five columns amounts in złoty. Dates are
-- ISO texts (yyyy-mm-dd), as everywhere in the program.
create table kp_stawka_zus (
    ID integer primary key,
    DATA_OD datetime not null,
    EMERYTALNE numeric(15,6) not null default 0 check (EMERYTALNE between 0 and 100),
    RENTOWE_PLATNIK numeric(15,6) not null default 0 check (RENTOWE_PLATNIK between 0 and 100),
    RENTOWE_UBEZP numeric(15,6) not null default 0 check (RENTOWE_UBEZP between 0 and 100),
    CHOROBOWE numeric(15,6) not null default 0 check (CHOROBOWE between 0 and 100),
    WYPADKOWE numeric(15,6) not null default 0 check (WYPADKOWE between 0 and 100),
    ZDROWOTNE_P numeric(15,6) not null default 0 check (ZDROWOTNE_P between 0 and 100),
    ZDROWOTNE_O numeric(15,6) not null default 0 check (ZDROWOTNE_O between 0 and 100),
    FP numeric(15,6) not null default 0 check (FP between 0 and 100),
    FGSP numeric(15,6) not null default 0 check (FGSP between 0 and 100),
    Wynagrodzenie_Minimalne numeric(15,2) not null default 0,
    LIMIT_PRZYCH_PRDG numeric(15,2) not null default 0,
    Wynagrodzenie_Za_IV_Kw numeric(15,2) not null default 0,
    LimitOdliczeniaZUSZ numeric(15,2) not null default 0,
    Wynagrodzenie_Prognozowane numeric(15,2) not null default 0
);
create index IX_KP_STAWKA_ZUS_DATA_OD on kp_stawka_zus (DATA_OD);

-- A company's own accident-insurance rate (payers of ten and more insured persons get theirs from
-- ZUS each contribution year), valid from DATA_OD. id_firmy is the company's id; the company
-- table comes with the companies area, which adds the reference to it.
create table kp_stawka_wypadkowa (
    ID integer primary key,
    id_firmy integer not null,
    Data_OD datetime not null,
    wartosc numeric(15,6) not null check (wartosc between 0 and 100)
);
create index IX_KP_STAWKA_WYPADKOWA_FIRMA on kp_stawka_wypadkowa (id_firmy, Data_OD);

-- The official code lists of the social-insurance documents the contribution-code picker offers,
-- by list number: 6 benefit and break codes, 7 the insured's basic title code with its extension,
-- 14 the established right to a pension, 15 the degree of disability. GRUPA groups rows in the
-- picker.
create table KP_KOD_ZUS (
    ID integer primary key,
    LISTA integer not null,
    KOD varchar(10) not null,
    OPIS varchar(500) not null,
    GRUPA varchar(100) not null default ''
);
create unique index AK_KP_KOD_ZUS on KP_KOD_ZUS (LISTA, KOD);

-- Common rates since 2012. Sources of the figures:
--   EMERYTALNE 19.52, CHOROBOWE 2.45: ustawa z 13 października 1998 r. o systemie ubezpieczeń
--     społecznych, art. 22 ust. 1 pkt 1 i 3.
--   RENTOWE: the same act, art. 22 ust. 1 pkt 2 and art. 16 ust. 1b: 6.00 (payer 4.50, insured
--     1.50) until 31 January 2012; 8.00 (payer 6.50, insured 1.50) from 1 February 2012 after the
--     amending act of 16 grudnia 2011 r. (Dz. U. z 2011 r. nr 291 poz. 1707).
--   WYPADKOWE (payers of up to 9 insured): ustawa z 30 października 2002 r. o ubezpieczeniu
--     społecznym z tytułu wypadków przy pracy i chorób zawodowych, art. 28 ust. 1: half the highest
--     rate of the activity groups in the regulation of 29 listopada 2002 r. as amended: 1.67 until
--     31 March 2012, 1.93 from 1 April 2012, 1.80 from 1 April 2015, 1.67 from 1 April 2018.
--   ZDROWOTNE_P 9.00: ustawa z 27 sierpnia 2004 r. o świadczeniach opieki zdrowotnej
--     finansowanych ze środków publicznych, art. 79 ust. 1.
--   ZDROWOTNE_O 7.75: ustawa o podatku dochodowym od osób fizycznych, art. 27b ust. 2, until
--     31 December 2021; 0 from 2022 (the deduction repealed by the act of 29 października 2021 r.).
--   FP 2.45: ustawa z 20 kwietnia 2004 r. o promocji zatrudnienia i instytucjach rynku pracy,
--     art. 104b (Solidarity Fund included from 2020).
--   FGSP 0.10: ustawa z 13 lipca 2006 r. o ochronie roszczeń pracowniczych w razie
--     niewypłacalności pracodawcy, art. 9 ust. 1 and the budget acts of each year.
--   Wynagrodzenie_Minimalne: rozporządzenie Rady Ministrów w sprawie wysokości minimalnego
--     wynagrodzenia za pracę of each year: 2012 1500 (września 2011), 2013 1600 (września 2012),
--     2014 1680 (września 2013), 2015 1750 (września 2014), 2016 1850 (września 2015),
--     2017 2000 (września 2016), 2018 2100 (września 2017), 2019 2250 (września 2018),
--     2020 2600 (września 2019), 2021 2800 (15 września 2020), 2022 3010 (14 września 2021),
--     2023 3490 and 3600 from 1 July (13 września 2022), 2024 4242 and 4300 from 1 July
--     (14 września 2023), 2025 4666 (12 września 2024), 2026 4806 (września 2025).
--   Wynagrodzenie_Za_IV_Kw: obwieszczenie Prezesa GUS w sprawie przeciętnego wynagrodzenia w
--     czwartym kwartale roku poprzedniego (sektor przedsiębiorstw, z wypłatami z zysku), each
--     January: Q4 2021 6221.04, Q4 2022 6965.94, Q4 2023 7767.85, Q4 2024 8549.18. Q4 2025 and
--     the other limits come with 33_contributions_seed.sql; earlier years are not used.
insert into kp_stawka_zus (DATA_OD, EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, WYPADKOWE,
    ZDROWOTNE_P, ZDROWOTNE_O, FP, FGSP, Wynagrodzenie_Minimalne, Wynagrodzenie_Za_IV_Kw) values
    ('2012-01-01', 19.52, 4.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 1500.00, 0),
    ('2012-02-01', 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 1500.00, 0),
    ('2012-04-01', 19.52, 6.50, 1.50, 2.45, 1.93, 9.00, 7.75, 2.45, 0.10, 1500.00, 0),
    ('2013-01-01', 19.52, 6.50, 1.50, 2.45, 1.93, 9.00, 7.75, 2.45, 0.10, 1600.00, 0),
    ('2014-01-01', 19.52, 6.50, 1.50, 2.45, 1.93, 9.00, 7.75, 2.45, 0.10, 1680.00, 0),
    ('2015-01-01', 19.52, 6.50, 1.50, 2.45, 1.93, 9.00, 7.75, 2.45, 0.10, 1750.00, 0),
    ('2015-04-01', 19.52, 6.50, 1.50, 2.45, 1.80, 9.00, 7.75, 2.45, 0.10, 1750.00, 0),
    ('2016-01-01', 19.52, 6.50, 1.50, 2.45, 1.80, 9.00, 7.75, 2.45, 0.10, 1850.00, 0),
    ('2017-01-01', 19.52, 6.50, 1.50, 2.45, 1.80, 9.00, 7.75, 2.45, 0.10, 2000.00, 0),
    ('2018-01-01', 19.52, 6.50, 1.50, 2.45, 1.80, 9.00, 7.75, 2.45, 0.10, 2100.00, 0),
    ('2018-04-01', 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 2100.00, 0),
    ('2019-01-01', 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 2250.00, 0),
    ('2020-01-01', 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 2600.00, 0),
    ('2021-01-01', 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 7.75, 2.45, 0.10, 2800.00, 0),
    ('2022-01-01', 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 3010.00, 6221.04),
    ('2023-01-01', 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 3490.00, 6965.94),
    ('2023-07-01', 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 3600.00, 6965.94),
    ('2024-01-01', 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4242.00, 7767.85),
    ('2024-07-01', 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4300.00, 7767.85),
    ('2025-01-01', 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4666.00, 8549.18),
    ('2026-01-01', 19.52, 6.50, 1.50, 2.45, 1.67, 9.00, 0.00, 2.45, 0.10, 4806.00, 0);

-- Code lists of the social-insurance documents: the codes and their names as the ZUS list
-- "Kody wykorzystywane przy wypełnianiu dokumentów ubezpieczeniowych" gives them (the code
-- annex of the regulation on the forms of registrations and settlement documents).
insert into KP_KOD_ZUS (LISTA, KOD, OPIS, GRUPA) values
    (7, '0110', 'pracownik podlegający ubezpieczeniom społecznym i ubezpieczeniu zdrowotnemu', 'Pracownicy'),
    (7, '0111', 'pracownik podlegający ubezpieczeniom społecznym i z mocy przepisów szczególnych niepodlegający ubezpieczeniu zdrowotnemu', 'Pracownicy'),
    (7, '0112', 'osoba pobierająca świadczenie szkoleniowe wypłacane po ustaniu zatrudnienia', 'Pracownicy'),
    (7, '0120', 'pracownik młodociany', 'Pracownicy'),
    (7, '0411', 'osoba wykonująca pracę na podstawie umowy agencyjnej lub umowy zlecenia albo innej umowy o świadczenie usług', 'Umowy cywilnoprawne'),
    (7, '0510', 'osoba prowadząca pozarolniczą działalność', 'Działalność gospodarcza'),
    (7, '0511', 'osoba współpracująca z osobą prowadzącą pozarolniczą działalność', 'Działalność gospodarcza'),
    (7, '0570', 'osoba prowadząca pozarolniczą działalność gospodarczą, opłacająca składki od podstawy wymiaru preferencyjnej (art. 18a ustawy o systemie ubezpieczeń społecznych)', 'Działalność gospodarcza'),
    (7, '0590', 'osoba prowadząca pozarolniczą działalność gospodarczą, opłacająca składki od podstawy wymiaru ustalonej od przychodu (art. 18c ustawy o systemie ubezpieczeń społecznych)', 'Działalność gospodarcza'),
    (14, '0', 'nieustalone prawo do emerytury lub renty', 'Prawo do emerytury lub renty'),
    (14, '1', 'ustalone prawo do emerytury', 'Prawo do emerytury lub renty'),
    (14, '2', 'ustalone prawo do renty', 'Prawo do emerytury lub renty'),
    (15, '0', 'brak orzeczenia o niepełnosprawności', 'Stopień niepełnosprawności'),
    (15, '1', 'lekki stopień niepełnosprawności', 'Stopień niepełnosprawności'),
    (15, '2', 'umiarkowany stopień niepełnosprawności', 'Stopień niepełnosprawności'),
    (15, '3', 'znaczny stopień niepełnosprawności', 'Stopień niepełnosprawności'),
    (6, '111', 'urlop wychowawczy', 'Przerwy'),
    (6, '151', 'urlop bezpłatny', 'Przerwy'),
    (6, '152', 'nieusprawiedliwiona nieobecność w pracy', 'Przerwy'),
    (6, '311', 'zasiłek macierzyński', 'Świadczenia'),
    (6, '313', 'zasiłek chorobowy', 'Świadczenia'),
    (6, '321', 'zasiłek opiekuńczy', 'Świadczenia'),
    (6, '331', 'wynagrodzenie za czas niezdolności do pracy (art. 92 Kodeksu pracy)', 'Świadczenia'),
    (6, '350', 'świadczenie rehabilitacyjne', 'Świadczenia');
