-- Euro rates and one-off depreciation limits of earlier years in KP_ST_WARTOSC (see
-- 211_fixed_asset_values.sql for the rule: NBP's average rate, table A, of the first working day of
-- October of the year before; the limit 50 000 €, 100 000 € in 2009 and 2010, at that rate in
-- whole thousands of złoty). Each rate is the one of the NBP table named beside it; the limits
-- are those the rates give, and where the year's limit was published it agrees. A row whose rate
-- or limit was entered by a user before is left as it is. Still NULL here: the rates of 2000 to
-- 2006, 2010 (entered by 996_fixed_asset_euro_rate_2010.sql), 2012 and 2027, and the limits of
-- 2012 and 2027.
--
-- 2007: NBP table A no. 191/A/NBP/2006 of 2 October 2006, 3,9745 zł; limit 199 000 zł.
-- 2008: NBP table A no. 190/A/NBP/2007 of 1 October 2007, 3,7680 zł; limit 188 000 zł.
-- 2009: NBP table A no. 192/A/NBP/2008 of 1 October 2008, 3,3775 zł; limit 338 000 zł
--       (100 000 €).
-- 2010: the rate is not entered; the published limit 422 000 zł (100 000 €).
-- 2011: NBP table A of 1 October 2010, 3,9465 zł; limit 197 000 zł.
-- 2013: NBP table A no. 190/A/NBP/2012 of 1 October 2012, 4,1020 zł; limit 205 000 zł.
-- 2014: NBP table A no. 190/A/NBP/2013 of 1 October 2013, 4,2230 zł; limit 211 000 zł.
-- 2015: NBP table A no. 190/A/NBP/2014 of 1 October 2014, 4,1792 zł; limit 209 000 zł (the
--       Ministry of Finance's "Limity w działalności gospodarczej - 2015 r.").
-- 2016: NBP table A of 1 October 2015, 4,2437 zł; limit 212 000 zł.
-- 2017: NBP table A of 3 October 2016 (1 October was a Saturday), 4,2976 zł; limit 215 000 zł.
-- 2018: NBP table A no. 190/A/NBP/2017 of 2 October 2017 (1 October was a Sunday), 4,3137 zł;
--       limit 216 000 zł.
-- 2019: NBP table A no. 190/A/NBP/2018 of 1 October 2018, 4,2795 zł; limit 214 000 zł.
-- 2020: NBP table A of 1 October 2019, 4,3734 zł; limit 219 000 zł.
update KP_ST_WARTOSC
set KURS_EUR = (case ROK
                    when 2007 then 3.9745 when 2008 then 3.7680 when 2009 then 3.3775 when 2011 then 3.9465
                    when 2013 then 4.1020 when 2014 then 4.2230 when 2015 then 4.1792
                    when 2016 then 4.2437 when 2017 then 4.2976 when 2018 then 4.3137
                    when 2019 then 4.2795 when 2020 then 4.3734 end),
    AMORTYZACJA50KE = (case ROK
                           when 2007 then 199000 when 2008 then 188000 when 2009 then 338000 when 2011 then 197000
                           when 2013 then 205000 when 2014 then 211000 when 2015 then 209000
                           when 2016 then 212000 when 2017 then 215000 when 2018 then 216000
                           when 2019 then 214000 when 2020 then 219000 end)
where ROK in (2007, 2008, 2009, 2011, 2013, 2014, 2015, 2016, 2017, 2018, 2019, 2020)
  and KURS_EUR is null and AMORTYZACJA50KE is null;
update KP_ST_WARTOSC set AMORTYZACJA50KE = 422000
where ROK = 2010 and KURS_EUR is null and AMORTYZACJA50KE is null;
