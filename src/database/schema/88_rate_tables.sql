-- The rate-days list reads the tables in the order of their moment: this index serves its pages
-- and Ctrl+End without sorting the whole table.
create index IX_V_DATA_KURSU_DATA on V_DATA_KURSU (DATA_KURSU, ID);

-- The relations the list shows as columns are read as a scan of this index, not of the rates.
create index IX_V_KURS_WALUTY_RELACJA on V_KURS_WALUTY (SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, PRZELICZNIK);

-- Every relation (source, target, multiplier) present among the rates.
create view V_RELACJA_WALUT as
    select distinct SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, PRZELICZNIK from V_KURS_WALUTY;

-- The older tables of NBP rate days and their mid rates, read by the year-end EUR look-up.
create view DATY_KURSOW as
    select ID as ID_DATY, DATA_KURSU as KP_DATA from V_DATA_KURSU where ID_BANKU = 0;
create view KURSY_WALUT as
    select K.ID_DATY_KURSU as ID_DATY, K.SYMBOL_DOCELOWEJ as SYM_WALUTY, K.KURS_SREDNI, K.PRZELICZNIK
    from V_KURS_WALUTY K
    inner join V_DATA_KURSU D on D.ID = K.ID_DATY_KURSU
    where D.ID_BANKU = 0 and K.SYMBOL_ZRODLOWEJ = 'PLN';

-- Closing days of TARGET, the euro payment system, on which the ECB publishes no reference
-- rates (besides Saturdays and Sundays). Source: the closing days the ECB publishes for TARGET
-- since 2000: New Year's Day, Good Friday, Easter Monday, 1 May, 25 and 26 December. A row
-- dated 1980 closes that day every year; Good Friday and Easter Monday move with Easter and are
-- dated rows, 2000 to 2060.
create table KP_DNI_ZAMKNIECIA_TARGET (
    ID integer primary key,
    DataZamkniecia varchar(10) not null
);
create unique index IX_KP_DNI_ZAMKNIECIA_TARGET on KP_DNI_ZAMKNIECIA_TARGET (DataZamkniecia);
insert into KP_DNI_ZAMKNIECIA_TARGET (DataZamkniecia) values
    ('1980-01-01'), ('1980-05-01'), ('1980-12-25'), ('1980-12-26');
insert into KP_DNI_ZAMKNIECIA_TARGET (DataZamkniecia) values
    ('2000-04-21'), ('2000-04-24'), ('2001-04-13'), ('2001-04-16'), ('2002-03-29'), ('2002-04-01'),
    ('2003-04-18'), ('2003-04-21'), ('2004-04-09'), ('2004-04-12'), ('2005-03-25'), ('2005-03-28'),
    ('2006-04-14'), ('2006-04-17'), ('2007-04-06'), ('2007-04-09'), ('2008-03-21'), ('2008-03-24'),
    ('2009-04-10'), ('2009-04-13'), ('2010-04-02'), ('2010-04-05'), ('2011-04-22'), ('2011-04-25'),
    ('2012-04-06'), ('2012-04-09'), ('2013-03-29'), ('2013-04-01'), ('2014-04-18'), ('2014-04-21'),
    ('2015-04-03'), ('2015-04-06'), ('2016-03-25'), ('2016-03-28'), ('2017-04-14'), ('2017-04-17'),
    ('2018-03-30'), ('2018-04-02'), ('2019-04-19'), ('2019-04-22'), ('2020-04-10'), ('2020-04-13'),
    ('2021-04-02'), ('2021-04-05'), ('2022-04-15'), ('2022-04-18'), ('2023-04-07'), ('2023-04-10'),
    ('2024-03-29'), ('2024-04-01'), ('2025-04-18'), ('2025-04-21'), ('2026-04-03'), ('2026-04-06'),
    ('2027-03-26'), ('2027-03-29'), ('2028-04-14'), ('2028-04-17'), ('2029-03-30'), ('2029-04-02'),
    ('2030-04-19'), ('2030-04-22'), ('2031-04-11'), ('2031-04-14'), ('2032-03-26'), ('2032-03-29'),
    ('2033-04-15'), ('2033-04-18'), ('2034-04-07'), ('2034-04-10'), ('2035-03-23'), ('2035-03-26'),
    ('2036-04-11'), ('2036-04-14'), ('2037-04-03'), ('2037-04-06'), ('2038-04-23'), ('2038-04-26'),
    ('2039-04-08'), ('2039-04-11'), ('2040-03-30'), ('2040-04-02'), ('2041-04-19'), ('2041-04-22'),
    ('2042-04-04'), ('2042-04-07'), ('2043-03-27'), ('2043-03-30'), ('2044-04-15'), ('2044-04-18'),
    ('2045-04-07'), ('2045-04-10'), ('2046-03-23'), ('2046-03-26'), ('2047-04-12'), ('2047-04-15'),
    ('2048-04-03'), ('2048-04-06'), ('2049-04-16'), ('2049-04-19'), ('2050-04-08'), ('2050-04-11'),
    ('2051-03-31'), ('2051-04-03'), ('2052-04-19'), ('2052-04-22'), ('2053-04-04'), ('2053-04-07'),
    ('2054-03-27'), ('2054-03-30'), ('2055-04-16'), ('2055-04-19'), ('2056-03-31'), ('2056-04-03'),
    ('2057-04-20'), ('2057-04-23'), ('2058-04-12'), ('2058-04-15'), ('2059-03-28'), ('2059-03-31'),
    ('2060-04-16'), ('2060-04-19');
