-- The euro rate of 2010 in KP_ST_WARTOSC (the rule is in 211_fixed_asset_values.sql: NBP's
-- average rate, table A, of the first working day of October of the year before).
--
-- 2010: NBP table A of 1 October 2009, 4,2228 zł ("Limity VAT, PIT i CIT na 2010 rok dużo
--       wyższe", https://podatki.gazetaprawna.pl/artykuly/356830,limity-vat-pit-i-cit-na-2010-rok-duzo-wyzsze.html;
--       the page does not give the table's number). It agrees with the lump-sum limit of 2010,
--       633 420 zł = 150 000 € × 4,2228 (http://rachuba.org.pl/doc/wielkosc_przychodu_uprawniajaca_do_stosowania_ryczaltu.html),
--       and with the one-off depreciation limit already entered, 422 000 zł (100 000 € × 4,2228
--       = 422 280 zł in whole thousands).
--
-- The rate is written only into the row the program shipped: its rate still empty and its limit
-- empty or the shipped 422 000 zł. Still NULL: the rates of 2000 to 2006, 2012 and 2027, and the
-- limits of 2012 and 2027.
update KP_ST_WARTOSC set KURS_EUR = 4.2228
where ROK = 2010 and KURS_EUR is null and (AMORTYZACJA50KE is null or AMORTYZACJA50KE = 422000);
