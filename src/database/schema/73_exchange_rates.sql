-- The exchange-rate tables: a rate table (a rate day) is one published table of one bank at one
-- moment, holding the rates of currency pairs at that moment. Banks: 0 NBP, -1 ECB, a positive
-- number a row of BANKI.

-- A rate table. DATA_KURSU is the moment as "yyyy-MM-dd HH:mm:ss"; DATA_KURSU_CL and
-- GODZ_KURSU_CL the same as Clarion day and time numbers; NOWA_TABELA 0 for NBP tables and ECB
-- tables against PLN, 1 for ECB tables of other relations and tables of other banks.
create table V_DATA_KURSU (
    ID integer primary key,
    DATA_KURSU varchar(23) not null,
    DATA_KURSU_CL integer,
    GODZ_KURSU_CL integer,
    ID_BANKU integer not null,
    NOWA_TABELA integer not null default 0
);
create unique index AK_V_DATA_KURSU on V_DATA_KURSU (ID_BANKU, DATA_KURSU, NOWA_TABELA);

-- A rate: PRZELICZNIK units of SYMBOL_DOCELOWEJ cost KURS_ZAKUPU, KURS_SPRZEDAZY or KURS_SREDNI
-- units of SYMBOL_ZRODLOWEJ. PRZEZ_ODWROTNOSC 1 when computed from the inverse relation, NULL
-- when not stated. One pair at most once in a table.
create table V_KURS_WALUTY (
    ID integer primary key,
    ID_DATY_KURSU integer not null references V_DATA_KURSU (ID) on delete cascade,
    SYMBOL_ZRODLOWEJ varchar(3) not null,
    SYMBOL_DOCELOWEJ varchar(3) not null,
    KURS_ZAKUPU numeric(15,6),
    KURS_SPRZEDAZY numeric(15,6),
    KURS_SREDNI numeric(15,6),
    PRZELICZNIK integer not null default 1,
    PRZEZ_ODWROTNOSC integer
);
create unique index AK_V_KURS_WALUTY on V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_DOCELOWEJ, SYMBOL_ZRODLOWEJ);
create index IX_V_KURS_WALUTY_PARA on V_KURS_WALUTY (SYMBOL_DOCELOWEJ, SYMBOL_ZRODLOWEJ);

-- The banks whose tables rates come from: NBP and ECB, then the banks of BANKI except the
-- National Bank's own branches (sort numbers 101…), which would be a second NBP. Account
-- look-ups, where bank 0 means none, read BANKI itself.
drop view V_BANK;
create view V_BANK as
    select 0 as ID_BANKU, 'NBP' as SYMBOL, 'NBP' as NAZWA, cast(null as varchar(8)) as NUMER_BANKU
    union all
    select -1, 'ECB', 'ECB', cast(null as varchar(8))
    union all
    select ID_BANKU, SYMBOL, NAZWA, NUMER_BANKU from BANKI where NUMER_BANKU not like '101%';

-- One row per rate with its table's moment and bank.
create view V_PRZEGLAD_KURSU_WALUTY as
    select K.ID, K.ID_DATY_KURSU, K.SYMBOL_ZRODLOWEJ, K.SYMBOL_DOCELOWEJ, D.DATA_KURSU, D.ID_BANKU,
        B.NAZWA as NAZWA_BANKU, K.KURS_ZAKUPU, K.KURS_SPRZEDAZY, K.KURS_SREDNI, K.PRZELICZNIK
    from V_KURS_WALUTY K
    inner join V_DATA_KURSU D on D.ID = K.ID_DATY_KURSU
    left join V_BANK B on B.ID_BANKU = D.ID_BANKU;

-- Public holidays. Source: the act of 18 January 1951 on days free from work (Dz.U. 1951 nr 4
-- poz. 28, consolidated text Dz.U. 2020 poz. 1920) as amended: 6 January (Epiphany) is a day off
-- from 2011 (act of 24 September 2010, Dz.U. 2010 nr 224 poz. 1459) and 24 December from 2025
-- (act of 6 December 2024, Dz.U. 2024 poz. 1965). A row dated 1980 is a day off every year: the
-- holidays of a fixed date since 1990. Easter Monday and Corpus Christi (Easter Sunday + 60 days)
-- move with Easter and are dated rows, 1990 to 2060; so are 6 January and 24 December from the
-- years they began. Easter Sunday and Whit Sunday always fall on a Sunday and need no row.
insert into KP_DNI_WOLNE (DataWolna) values
    ('1980-01-01'), ('1980-05-01'), ('1980-05-03'), ('1980-08-15'), ('1980-11-01'), ('1980-11-11'),
    ('1980-12-25'), ('1980-12-26');
insert into KP_DNI_WOLNE (DataWolna) values
    ('2011-01-06'), ('2012-01-06'), ('2013-01-06'), ('2014-01-06'), ('2015-01-06'), ('2016-01-06'),
    ('2017-01-06'), ('2018-01-06'), ('2019-01-06'), ('2020-01-06'), ('2021-01-06'), ('2022-01-06'),
    ('2023-01-06'), ('2024-01-06'), ('2025-01-06'), ('2026-01-06'), ('2027-01-06'), ('2028-01-06'),
    ('2029-01-06'), ('2030-01-06'), ('2031-01-06'), ('2032-01-06'), ('2033-01-06'), ('2034-01-06'),
    ('2035-01-06'), ('2036-01-06'), ('2037-01-06'), ('2038-01-06'), ('2039-01-06'), ('2040-01-06'),
    ('2041-01-06'), ('2042-01-06'), ('2043-01-06'), ('2044-01-06'), ('2045-01-06'), ('2046-01-06'),
    ('2047-01-06'), ('2048-01-06'), ('2049-01-06'), ('2050-01-06'), ('2051-01-06'), ('2052-01-06'),
    ('2053-01-06'), ('2054-01-06'), ('2055-01-06'), ('2056-01-06'), ('2057-01-06'), ('2058-01-06'),
    ('2059-01-06'), ('2060-01-06');
insert into KP_DNI_WOLNE (DataWolna) values
    ('2025-12-24'), ('2026-12-24'), ('2027-12-24'), ('2028-12-24'), ('2029-12-24'), ('2030-12-24'),
    ('2031-12-24'), ('2032-12-24'), ('2033-12-24'), ('2034-12-24'), ('2035-12-24'), ('2036-12-24'),
    ('2037-12-24'), ('2038-12-24'), ('2039-12-24'), ('2040-12-24'), ('2041-12-24'), ('2042-12-24'),
    ('2043-12-24'), ('2044-12-24'), ('2045-12-24'), ('2046-12-24'), ('2047-12-24'), ('2048-12-24'),
    ('2049-12-24'), ('2050-12-24'), ('2051-12-24'), ('2052-12-24'), ('2053-12-24'), ('2054-12-24'),
    ('2055-12-24'), ('2056-12-24'), ('2057-12-24'), ('2058-12-24'), ('2059-12-24'), ('2060-12-24');
insert into KP_DNI_WOLNE (DataWolna) values
    ('1990-04-16'), ('1990-06-14'), ('1991-04-01'), ('1991-05-30'), ('1992-04-20'), ('1992-06-18'),
    ('1993-04-12'), ('1993-06-10'), ('1994-04-04'), ('1994-06-02'), ('1995-04-17'), ('1995-06-15'),
    ('1996-04-08'), ('1996-06-06'), ('1997-03-31'), ('1997-05-29'), ('1998-04-13'), ('1998-06-11'),
    ('1999-04-05'), ('1999-06-03'), ('2000-04-24'), ('2000-06-22'), ('2001-04-16'), ('2001-06-14'),
    ('2002-04-01'), ('2002-05-30'), ('2003-04-21'), ('2003-06-19'), ('2004-04-12'), ('2004-06-10'),
    ('2005-03-28'), ('2005-05-26'), ('2006-04-17'), ('2006-06-15'), ('2007-04-09'), ('2007-06-07'),
    ('2008-03-24'), ('2008-05-22'), ('2009-04-13'), ('2009-06-11'), ('2010-04-05'), ('2010-06-03'),
    ('2011-04-25'), ('2011-06-23'), ('2012-04-09'), ('2012-06-07'), ('2013-04-01'), ('2013-05-30'),
    ('2014-04-21'), ('2014-06-19'), ('2015-04-06'), ('2015-06-04'), ('2016-03-28'), ('2016-05-26'),
    ('2017-04-17'), ('2017-06-15'), ('2018-04-02'), ('2018-05-31'), ('2019-04-22'), ('2019-06-20'),
    ('2020-04-13'), ('2020-06-11'), ('2021-04-05'), ('2021-06-03'), ('2022-04-18'), ('2022-06-16'),
    ('2023-04-10'), ('2023-06-08'), ('2024-04-01'), ('2024-05-30'), ('2025-04-21'), ('2025-06-19'),
    ('2026-04-06'), ('2026-06-04'), ('2027-03-29'), ('2027-05-27'), ('2028-04-17'), ('2028-06-15'),
    ('2029-04-02'), ('2029-05-31'), ('2030-04-22'), ('2030-06-20'), ('2031-04-14'), ('2031-06-12'),
    ('2032-03-29'), ('2032-05-27'), ('2033-04-18'), ('2033-06-16'), ('2034-04-10'), ('2034-06-08'),
    ('2035-03-26'), ('2035-05-24'), ('2036-04-14'), ('2036-06-12'), ('2037-04-06'), ('2037-06-04'),
    ('2038-04-26'), ('2038-06-24'), ('2039-04-11'), ('2039-06-09'), ('2040-04-02'), ('2040-05-31'),
    ('2041-04-22'), ('2041-06-20'), ('2042-04-07'), ('2042-06-05'), ('2043-03-30'), ('2043-05-28'),
    ('2044-04-18'), ('2044-06-16'), ('2045-04-10'), ('2045-06-08'), ('2046-03-26'), ('2046-05-24'),
    ('2047-04-15'), ('2047-06-13'), ('2048-04-06'), ('2048-06-04'), ('2049-04-19'), ('2049-06-17'),
    ('2050-04-11'), ('2050-06-09'), ('2051-04-03'), ('2051-06-01'), ('2052-04-22'), ('2052-06-20'),
    ('2053-04-07'), ('2053-06-05'), ('2054-03-30'), ('2054-05-28'), ('2055-04-19'), ('2055-06-17'),
    ('2056-04-03'), ('2056-06-01'), ('2057-04-23'), ('2057-06-21'), ('2058-04-15'), ('2058-06-13'),
    ('2059-03-31'), ('2059-05-29'), ('2060-04-19'), ('2060-06-17');
