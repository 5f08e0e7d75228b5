-- Personal income tax: the yearly tax scale, the items of the partners' registers of advance-form
-- components and the suspensions of a company's activity.

-- The income-tax scale of a year: one row per threshold. STAWKA applies to the income above
-- WARTOSC_OD. WARTOSC_PLUS on the threshold from 0 is the yearly tax-reducing amount, stored
-- negative (the tax of that bracket is STAWKA % of the income plus WARTOSC_PLUS); on a higher
-- threshold it is the fixed amount the act writes before the rate ("14 839,02 zł + 32 %
-- nadwyżki ponad 85 528 zł"). In 2017-2021 the reducing amount slides with the income and the act
-- subtracts it in every bracket: the fixed amount of those years is the tax of the lower bracket
-- before the reduction, and the row from 0 holds the reducing amount of the middle incomes.
create table KP_STAWKA_PD (
    ID integer primary key,
    ROK integer not null,
    WARTOSC_OD numeric(15,2) not null default 0,
    STAWKA numeric(15,6) not null default 0 check (STAWKA between 0 and 100),
    WARTOSC_PLUS numeric(15,2) not null default 0
);
create index IX_KP_STAWKA_PD_ROK on KP_STAWKA_PD (ROK, WARTOSC_OD);

-- Art. 27 ust. 1 ustawy z 26 lipca 1991 r. o podatku dochodowym od osób fizycznych as in force in
-- each year:
-- 2009-2016: up to 85 528 zł 18 % less 556,02 zł; above, 14 839,02 zł + 32 % of the excess.
-- 2017-2018: up to 85 528 zł 18 %, above 15 395,04 zł + 32 %, less the reducing amount of
--   art. 27 ust. 1a: 1188 zł up to 6600 zł, falling to 556,02 zł at 11 000 zł, 556,02 zł up to
--   85 528 zł, falling to nil at 127 000 zł.
-- 2019: 17,75 % (18 % to September, 17 % from October), above 15 181,22 zł + 32 %, less 1420 zł
--   up to 8000 zł, falling to 548,30 zł at 13 000 zł, then to nil from 85 528 to 127 000 zł.
-- 2020-2021: 17 %, above 14 539,76 zł + 32 %, less 1360 zł up to 8000 zł, falling to 525,12 zł at
--   13 000 zł, then to nil from 85 528 to 127 000 zł.
-- From 2022: up to 120 000 zł 12 % less 3600 zł; above, 10 800 zł + 32 % of the excess.
insert into KP_STAWKA_PD (ROK, WARTOSC_OD, STAWKA, WARTOSC_PLUS) values
    (2009, 0, 18, -556.02), (2009, 85528, 32, 14839.02),
    (2010, 0, 18, -556.02), (2010, 85528, 32, 14839.02),
    (2011, 0, 18, -556.02), (2011, 85528, 32, 14839.02),
    (2012, 0, 18, -556.02), (2012, 85528, 32, 14839.02),
    (2013, 0, 18, -556.02), (2013, 85528, 32, 14839.02),
    (2014, 0, 18, -556.02), (2014, 85528, 32, 14839.02),
    (2015, 0, 18, -556.02), (2015, 85528, 32, 14839.02),
    (2016, 0, 18, -556.02), (2016, 85528, 32, 14839.02),
    (2017, 0, 18, -556.02), (2017, 85528, 32, 15395.04),
    (2018, 0, 18, -556.02), (2018, 85528, 32, 15395.04),
    (2019, 0, 17.75, -548.30), (2019, 85528, 32, 15181.22),
    (2020, 0, 17, -525.12), (2020, 85528, 32, 14539.76),
    (2021, 0, 17, -525.12), (2021, 85528, 32, 14539.76),
    (2022, 0, 12, -3600), (2022, 120000, 32, 10800),
    (2023, 0, 12, -3600), (2023, 120000, 32, 10800),
    (2024, 0, 12, -3600), (2024, 120000, 32, 10800),
    (2025, 0, 12, -3600), (2025, 120000, 32, 10800),
    (2026, 0, 12, -3600), (2026, 120000, 32, 10800);

-- One item of a partner's register (the register of advance-form components, deductions,
-- reliefs ...). ID_EWIDENCJI names the register (ten digits); DATA is the day the item was
-- written, DATA_ODLICZENIA the period it counts for (the first day of its month, or 31 December
-- for an item of a whole year). POZYCJA_W_PITO is the position of the PIT/O or PIT/D attachment
-- (0 none); InneWyrozniki the item's kind within its register (-1 none: in the register of
-- advance-form components 4, 5 and 6 are the exempt revenue of working pensioners, of persons
-- returning from abroad and of parents of four children, in the middle-class relief's register
-- 3 the relief of a month). Zaplacone: paid, kept by one register only. SYM_KRAJU: the donee's
-- country of a donation.
create table KP_POZYCJA_EWIDENCJI (
    ID integer primary key,
    ID_EWIDENCJI integer not null,
    ID_UDZIALOWCA integer not null,
    DATA datetime,
    DATA_ODLICZENIA datetime,
    OPIS varchar(60),
    KWOTA numeric(15,2) not null default 0,
    POZYCJA_W_PITO integer not null default 0,
    InneWyrozniki integer not null default -1,
    Zaplacone integer not null default 0,
    SYM_KRAJU varchar(3) not null default '',
    constraint FK_KP_POZYCJA_EWIDENCJI_UDZIALOWIEC foreign key (ID_UDZIALOWCA) references KP_UDZIALOWIEC (ID)
        on delete cascade
);
create index IX_KP_POZYCJA_EWIDENCJI on KP_POZYCJA_EWIDENCJI (ID_UDZIALOWCA, ID_EWIDENCJI, DATA_ODLICZENIA);

-- A period in which a company suspended its activity: from DataOd to DataDo, both included;
-- DataDo NULL for a suspension without an end. IloscDni: the number of days of the period.
create table KP_ZAWIESZ (
    ID integer primary key,
    ID_FIRMY integer not null,
    DataOd datetime not null,
    DataDo datetime,
    IloscDni integer,
    constraint FK_KP_ZAWIESZ_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_KP_ZAWIESZ_FIRMA on KP_ZAWIESZ (ID_FIRMY, DataOd);
