-- The yearly fixed-asset thresholds, one row a year.
--
-- WARTOSC, the lowest initial value of a fixed asset that must be depreciated: 3 500 zł up to
-- 2017 (art. 22d ust. 1 of the personal income-tax act, ustawa z 26 lipca 1991 r. o podatku
-- dochodowym od osób fizycznych), 10 000 zł from 1 January 2018 (the same article as amended by
-- the act of 27 October 2017, Dz.U. 2017 poz. 2175).
--
-- KURS_EUR, the euro rate of the year: NBP's average rate (table A) of the first working day of
-- October of the year before (art. 22k ust. 12 of the act). AMORTYZACJA50KE, the one-off
-- depreciation limit of art. 22k ust. 7: 50 000 € at that rate rounded to whole thousands of
-- złoty (100 000 € in 2009 and 2010). The rates entered are those of the NBP tables named beside
-- them; the years left NULL await their rate (and so their limit) from the same tables.
insert into KP_ST_WARTOSC (ROK, WARTOSC, KURS_EUR, AMORTYZACJA50KE) values
    (2000, 3500, null, null),
    (2001, 3500, null, null),
    (2002, 3500, null, null),
    (2003, 3500, null, null),
    (2004, 3500, null, null),
    (2005, 3500, null, null),
    (2006, 3500, null, null),
    (2007, 3500, null, null),
    (2008, 3500, null, null),
    (2009, 3500, null, null),
    (2010, 3500, null, null),
    (2011, 3500, null, null),
    (2012, 3500, null, null),
    (2013, 3500, null, null),
    (2014, 3500, null, null),
    (2015, 3500, null, null),
    (2016, 3500, null, null),
    (2017, 3500, null, null),
    (2018, 10000, null, null),
    (2019, 10000, null, null),
    (2020, 10000, null, null),
    -- NBP table A of 1 October 2020: 4,5153 zł; limit 226 000 zł.
    (2021, 10000, 4.5153, 226000),
    -- NBP table A of 1 October 2021: 4,5941 zł; limit 230 000 zł.
    (2022, 10000, 4.5941, 230000),
    -- NBP table A no. 191/A/NBP/2022 of 3 October 2022: 4,8272 zł; limit 241 000 zł.
    (2023, 10000, 4.8272, 241000),
    -- NBP table A of 2 October 2023 (1 October was a Sunday): 4,6091 zł; limit 230 000 zł.
    (2024, 10000, 4.6091, 230000),
    -- NBP table A of 1 October 2024: 4,2846 zł; limit 214 000 zł.
    (2025, 10000, 4.2846, 214000),
    -- NBP table A no. 190/A/NBP/2025 of 1 October 2025: 4,2586 zł; limit 213 000 zł.
    (2026, 10000, 4.2586, 213000),
    (2027, 10000, null, null);
