-- More official codes for the contribution-code picker, and the revenue limit of January 2020.
-- Codes already listed, the user's own included, are kept as they are.

-- List 7, the basic title code with its extension, in the wording of the code annex of the
-- regulation on the forms of social-insurance registrations and reports (załącznik nr 20), as the
-- rozporządzenie Ministra Polityki Społecznej z dnia 17 grudnia 2004 r. zmieniające rozporządzenie
-- w sprawie określenia wzorów zgłoszeń do ubezpieczeń społecznych i ubezpieczenia zdrowotnego,
-- imiennych raportów miesięcznych ... oraz innych dokumentów, § 1 pkt 1 lit. b, gave it (the 2004
-- wording replaced the earlier "osoba pobierająca zasiłek przedemerytalny lub świadczenie
-- przedemerytalne albo osoby niepobierające tych świadczeń ..."). The annex groups the codes by
-- their first two digits, the insured's basic title; 09 40 stands in the group of the pre-retirement
-- allowances and benefits.
insert or ignore into KP_KOD_ZUS (LISTA, KOD, OPIS, GRUPA) values
    (7, '0940', 'osoba zamieszkała w Polsce pobierająca zasiłek przedemerytalny lub świadczenie przedemerytalne', 'Zasiłki i świadczenia przedemerytalne');

-- LIMIT_PRZYCH_PRDG in January 2020: "mały ZUS plus" (art. 18c ustawy o systemie ubezpieczeń
-- społecznych with the yearly revenue limit of 120 000 zł) applies from 1 February 2020 (ustawa z
-- 12 grudnia 2019 r. o zmianie ustawy o systemie ubezpieczeń społecznych oraz ustawy o Krajowej
-- Administracji Skarbowej, Dz. U. z 2019 r. poz. 2550, as the ZUS announcement of January 2020
-- "W »małym ZUS« zmiany od lutego" explains it). In January 2020 the article in its 2019 wording
-- still applied: thirty times the minimum pay of December 2019, 30 x 2250 = 67 500. The row of
-- 1 February 2020 takes the other figures of the row in force the day before; January keeps 120 000
-- only where the user entered it over the shipped figure.
insert into kp_stawka_zus (DATA_OD, EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, WYPADKOWE,
    ZDROWOTNE_P, ZDROWOTNE_O, FP, FGSP, Wynagrodzenie_Minimalne, LIMIT_PRZYCH_PRDG, Wynagrodzenie_Za_IV_Kw,
    LimitOdliczeniaZUSZ, Wynagrodzenie_Prognozowane)
select '2020-02-01', EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, WYPADKOWE, ZDROWOTNE_P,
    ZDROWOTNE_O, FP, FGSP, Wynagrodzenie_Minimalne, LIMIT_PRZYCH_PRDG, Wynagrodzenie_Za_IV_Kw,
    LimitOdliczeniaZUSZ, Wynagrodzenie_Prognozowane
from kp_stawka_zus
where DATA_OD >= '2020-01-01' and DATA_OD < '2020-02-01'
    and not exists (select 1 from kp_stawka_zus where DATA_OD >= '2020-02-01' and DATA_OD < '2020-02-02')
order by DATA_OD desc, ID desc
limit 1;
update kp_stawka_zus set LIMIT_PRZYCH_PRDG = 67500 where LIMIT_PRZYCH_PRDG = 120000 and DATA_OD >= '2020-01-01' and DATA_OD < '2020-02-01';
