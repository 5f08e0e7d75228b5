-- The limits of the common contribution rates and more official codes. A database made before
-- this script holds 0 in these columns; only figures still 0 are filled, so an amount the user
-- entered stays, and codes already listed are kept as they are.

-- Wynagrodzenie_Prognozowane: the forecast average monthly pay of the budget act of each year
-- (art. 19 ust. 10 ustawy z 13 października 1998 r. o systemie ubezpieczeń społecznych), as the
-- minister's announcement "w sprawie kwoty ograniczenia rocznej podstawy wymiaru składek na
-- ubezpieczenia emerytalne i rentowe ... oraz przyjętej do jej ustalenia kwoty prognozowanego
-- przeciętnego wynagrodzenia" gives it; 60 % of it is the lowest contribution base of a
-- business owner: 2012 3524 (base 2114.40), 2013 3713 (2227.80), 2014 3746 (2247.60),
-- 2015 3959 (2375.40), 2016 3929 (2357.40), 2017 4263 (2557.80), 2018 4443 (2665.80),
-- 2019 4765 (2859.00), 2020 5227 (3136.20), 2021 5259 (3155.40), 2022 5922 (3553.20,
-- M.P. z 2021 r. poz. 1056), 2023 6935 (4161.00), 2024 7824 (4694.40), 2025 8673 (5203.80),
-- 2026 9420 (5652.00).
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 3524 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2012-01-01' and DATA_OD < '2013-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 3713 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2013-01-01' and DATA_OD < '2014-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 3746 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2014-01-01' and DATA_OD < '2015-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 3959 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2015-01-01' and DATA_OD < '2016-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 3929 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2016-01-01' and DATA_OD < '2017-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 4263 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2017-01-01' and DATA_OD < '2018-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 4443 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2018-01-01' and DATA_OD < '2019-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 4765 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2019-01-01' and DATA_OD < '2020-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 5227 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2020-01-01' and DATA_OD < '2021-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 5259 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2021-01-01' and DATA_OD < '2022-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 5922 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2022-01-01' and DATA_OD < '2023-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 6935 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2023-01-01' and DATA_OD < '2024-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 7824 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2024-01-01' and DATA_OD < '2025-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 8673 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2025-01-01' and DATA_OD < '2026-01-01';
update kp_stawka_zus set Wynagrodzenie_Prognozowane = 9420 where Wynagrodzenie_Prognozowane = 0 and DATA_OD >= '2026-01-01' and DATA_OD < '2027-01-01';

-- Wynagrodzenie_Za_IV_Kw of 2026: 9228.64, the average monthly pay in the enterprise sector with
-- profit payouts in the fourth quarter of 2025 (obwieszczenie Prezesa GUS z 22 stycznia 2026 r.),
-- which gives the flat-rate health bases of 2026 of 5537.18, 9228.64 and 16 611.55
-- (contributions 498.35, 830.58 and 1495.04). The years before 2022 need no such figure.
update kp_stawka_zus set Wynagrodzenie_Za_IV_Kw = 9228.64 where Wynagrodzenie_Za_IV_Kw = 0 and DATA_OD >= '2026-01-01' and DATA_OD < '2027-01-01';

-- LIMIT_PRZYCH_PRDG: the yearly business revenue up to which the contribution base may follow
-- the revenue ("mały ZUS", art. 18c ust. 1 ustawy o systemie ubezpieczeń społecznych): in 2019
-- thirty times the minimum pay of December 2018, 30 x 2100 = 63 000; from 2020 ("mały ZUS plus",
-- the article as amended in 2019) 120 000. There is no such limit before 2019.
update kp_stawka_zus set LIMIT_PRZYCH_PRDG = 63000 where LIMIT_PRZYCH_PRDG = 0 and DATA_OD >= '2019-01-01' and DATA_OD < '2020-01-01';
update kp_stawka_zus set LIMIT_PRZYCH_PRDG = 120000 where LIMIT_PRZYCH_PRDG = 0 and DATA_OD >= '2020-01-01' and DATA_OD < '2027-01-01';

-- LimitOdliczeniaZUSZ: the yearly amount of health contributions a flat-rate (19 %) income-tax
-- payer counts as costs or deducts from income (ustawa o podatku dochodowym od osób fizycznych,
-- art. 30c ust. 2 pkt 2, as amended by the act of 9 czerwca 2022 r., Dz. U. poz. 1265): 0 until
-- 31 May 2022, 8700 from 1 June 2022; then the Minister of Finance's
-- announcement of each December "w sprawie wysokości kwoty składki na ubezpieczenie zdrowotne
-- zaliczanej do kosztów uzyskania przychodów lub odliczanej od dochodu": 2023 10 200,
-- 2024 11 600, 2025 12 900, 2026 14 100. The row of 1 June 2022 takes the other figures of the
-- row in force the day before.
insert into kp_stawka_zus (DATA_OD, EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, WYPADKOWE,
    ZDROWOTNE_P, ZDROWOTNE_O, FP, FGSP, Wynagrodzenie_Minimalne, LIMIT_PRZYCH_PRDG, Wynagrodzenie_Za_IV_Kw,
    LimitOdliczeniaZUSZ, Wynagrodzenie_Prognozowane)
select '2022-06-01', EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, WYPADKOWE, ZDROWOTNE_P,
    ZDROWOTNE_O, FP, FGSP, Wynagrodzenie_Minimalne, LIMIT_PRZYCH_PRDG, Wynagrodzenie_Za_IV_Kw,
    LimitOdliczeniaZUSZ, Wynagrodzenie_Prognozowane
from kp_stawka_zus
where DATA_OD >= '2022-01-01' and DATA_OD < '2022-06-01'
    and not exists (select 1 from kp_stawka_zus where DATA_OD >= '2022-06-01' and DATA_OD < '2022-06-02')
order by DATA_OD desc, ID desc
limit 1;
update kp_stawka_zus set LimitOdliczeniaZUSZ = 8700 where LimitOdliczeniaZUSZ = 0 and DATA_OD >= '2022-06-01' and DATA_OD < '2023-01-01';
update kp_stawka_zus set LimitOdliczeniaZUSZ = 10200 where LimitOdliczeniaZUSZ = 0 and DATA_OD >= '2023-01-01' and DATA_OD < '2024-01-01';
update kp_stawka_zus set LimitOdliczeniaZUSZ = 11600 where LimitOdliczeniaZUSZ = 0 and DATA_OD >= '2024-01-01' and DATA_OD < '2025-01-01';
update kp_stawka_zus set LimitOdliczeniaZUSZ = 12900 where LimitOdliczeniaZUSZ = 0 and DATA_OD >= '2025-01-01' and DATA_OD < '2026-01-01';
update kp_stawka_zus set LimitOdliczeniaZUSZ = 14100 where LimitOdliczeniaZUSZ = 0 and DATA_OD >= '2026-01-01' and DATA_OD < '2027-01-01';

-- More codes of the ZUS list "Kody wykorzystywane przy wypełnianiu dokumentów ubezpieczeniowych"
-- (version of 1 January 2025), in its wording:
--   list 7, the basic title code with its extension (section I.1);
--   list 6, the benefit and break codes of the monthly reports: the maternity-benefit codes of the
--   parental and paternity leave introduced from 1 November 2013 (319, 320, 327, 328).
-- Names longer than the column leave out a cited act's date (0113) or its journal (0125).
insert or ignore into KP_KOD_ZUS (LISTA, KOD, OPIS, GRUPA) values
    (7, '0113', 'pracownik, za którego płatnik składek skorzystał z dofinansowania składek na ubezpieczenia społeczne ze środków budżetu państwa i Państwowego Funduszu Rehabilitacji Osób Niepełnosprawnych na podstawie art. 25 ust. 2, 3 lub 3a ustawy o rehabilitacji zawodowej i społecznej oraz zatrudnianiu osób niepełnosprawnych, w brzmieniu obowiązującym do 1 stycznia 2008 r., a obecnie ma obowiązek dopłaty składek i przekazuje po 30 czerwca 2008 r. dokumenty rozliczeniowe korygujące za okres do grudnia 2007 r.', 'Pracownicy'),
    (7, '0124', 'były pracownik mianowany lub były urzędnik służby cywilnej, z którym został rozwiązany stosunek pracy, pobierający świadczenie pieniężne za okres po ustaniu zatrudnienia', 'Pracownicy'),
    (7, '0125', 'pracownik podlegający ubezpieczeniom społecznym i ubezpieczeniu zdrowotnemu, opłacający składki na własne ubezpieczenia w przypadku określonym w art. 109 rozporządzenia Rady (EWG) nr 574/72 z dnia 21 marca 1972 r. w sprawie wykonywania rozporządzenia Rady (EWG) nr 1408/71 w sprawie stosowania systemów zabezpieczenia społecznego do pracowników najemnych, osób prowadzących działalność na własny rachunek i do członków ich rodzin przemieszczających się we Wspólnocie', 'Pracownicy'),
    (6, '319', 'zasiłek macierzyński z ubezpieczenia chorobowego za okres ustalony jako okres urlopu rodzicielskiego', 'Świadczenia'),
    (6, '320', 'wyrównanie zasiłku macierzyńskiego z ubezpieczenia chorobowego za okres urlopu rodzicielskiego', 'Świadczenia'),
    (6, '327', 'zasiłek macierzyński z ubezpieczenia chorobowego za okres urlopu ojcowskiego', 'Świadczenia'),
    (6, '328', 'wyrównanie zasiłku macierzyńskiego z ubezpieczenia chorobowego za okres urlopu ojcowskiego', 'Świadczenia');
