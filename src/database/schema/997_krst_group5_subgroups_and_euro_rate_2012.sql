-- Further classes of the classification of fixed assets (KŚT 2016) of the regulation of the
-- Council of Ministers of 3 October 2016 on the Classification of Fixed Assets (Dz.U. 2016
-- poz. 1864), and the euro rate of 2012 in KP_ST_WARTOSC.
--
-- * the subgroups 50 to 59 of group 5, as the list of the group's subgroups on the page
--   "KŚT 2016, Grupa 5, Podgrupa 52 - MASZYNY DLA PRZEMYSŁU SUROWCÓW MINERALNYCH"
--   (http://www.klasyfikacje.gofin.pl/kst2016/3,2,188,maszyny-dla-przemyslu-surowcow-mineralnych.html)
--   names them; subgroup 50 reads the same on the page "KŚT 2016. Grupa 5 - maszyny, urządzenia
--   i aparaty specjalistyczne"
--   (http://www.polbi.pl/pl/klasyfikacja-srodkow-trwalych-2016-kst-grupa-5-maszyny-urzadzenia-aparaty-specjalistyczne);
-- * subgroup 80, the only subgroup of group 8, as the classification's page of group 8 lists it
--   ("KŚT ze stawkami amortyzacji", https://inforfk.pl/klasyfikacja/kst2016?taxon=8); the
--   classification of 2010 names it alike
--   (http://www.polbi.pl/pl/klasyfikacja-srodki-trwale-grupa-8-narzedzia-przyrzady-ruchomosci-wyposazenie-niesklasyfikowane).
--
-- A subgroup has no rate of its own (0). Not entered, as no copy of the 2016 text could be read
-- for them: subgroups 47 to 49, the subgroups of group 9, and the kinds beyond those already
-- shipped (110 and 491 among them). A class a user entered before under the same code stays as
-- it is.
insert into kp_krst (kod, nazwa_krst, stawka)
select s.kod, s.nazwa_krst, 0
from (
    select '50' as kod, 'MASZYNY, URZĄDZENIA I APARATY DLA PRZEMYSŁU CHEMICZNEGO' as nazwa_krst
    union all select '51', 'MASZYNY, URZĄDZENIA I APARATY WIERTNICZE, GÓRNICZE, GAZOWNICZE, ODLEWNICZE, TORFIARSKIE ORAZ GEODEZYJNE I KARTOGRAFICZNE'
    union all select '52', 'MASZYNY DLA PRZEMYSŁU SUROWCÓW MINERALNYCH'
    union all select '53', 'MASZYNY DO PRODUKCJI WYROBÓW Z METALI I TWORZYW SZTUCZNYCH'
    union all select '54', 'MASZYNY, URZĄDZENIA I APARATY DO OBRÓBKI I PRZEROBU DREWNA, PRODUKCJI WYROBÓW Z DREWNA ORAZ MASZYNY, URZĄDZENIA I APARATY DLA PRZEMYSŁU PAPIERNICZEGO I POLIGRAFICZNEGO'
    union all select '55', 'MASZYNY I URZĄDZENIA DO PRODUKCJI WYROBÓW WŁÓKIENNICZYCH I ODZIEŻOWYCH ORAZ DO OBRÓBKI SKÓRY I PRODUKCJI WYROBÓW Z NIEJ'
    union all select '56', 'MASZYNY, URZĄDZENIA I APARATY DLA PRZEMYSŁU ROLNEGO'
    union all select '57', 'MASZYNY, URZĄDZENIA I APARATY DLA PRZEMYSŁU SPOŻYWCZEGO'
    union all select '58', 'MASZYNY DO ROBÓT ZIEMNYCH, BUDOWLANYCH I DROGOWYCH'
    union all select '59', 'MASZYNY, URZĄDZENIA I NARZĘDZIA ROLNICZE I GOSPODARKI LEŚNEJ'
    union all select '80', 'NARZĘDZIA, PRZYRZĄDY, RUCHOMOŚCI I WYPOSAŻENIE, GDZIE INDZIEJ NIESKLASYFIKOWANE'
) s
where not exists (select 1 from kp_krst k where trim(k.kod) = s.kod);

-- The euro rate of 2012 (the rule is in 211_fixed_asset_values.sql: NBP's average rate, table A,
-- of the first working day of October of the year before) and the one-off depreciation limit it
-- gives:
--
-- 2012: NBP table A no. 191/A/NBP/2011 of 3 October 2011 (1 October was a Saturday), 4,4370 zł;
--       limit 222 000 zł, as published with it ("Limity na rok 2012 dla małego podatnika",
--       http://tbr.com.pl/2011/11/28/limity-na-rok-2012-dla-malego-podatnika/), and 50 000 € ×
--       4,4370 = 221 850 zł in whole thousands.
--
-- Both are written only into the row the program shipped, its rate and limit still empty; a
-- row a user filled in stays as it is. Still NULL: the rates of 2000 to 2006 and 2027, and the
-- limit of 2027; no copy of NBP's tables of those days could be read.
update KP_ST_WARTOSC set KURS_EUR = 4.4370, AMORTYZACJA50KE = 222000
where ROK = 2012 and KURS_EUR is null and AMORTYZACJA50KE is null;
