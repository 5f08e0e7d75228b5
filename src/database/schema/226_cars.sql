-- The cars a company uses in its business and their use over time.
--
-- One row of KP_SAMOCHOD is one car of one company (ID from the counter of type 19; the row is
-- made when the card is opened for a new car and taken back when the card is cancelled).
-- OSOBOWY 1: a passenger car in the sense of the income-tax and VAT acts, 0 any other vehicle;
-- ARCHIWUM 1: the car is no longer used (sold, scrapped) and stays listed for its history.
create table KP_SAMOCHOD (
    ID integer primary key,
    ID_FIRMY integer not null,
    MARKA varchar(60) not null default '' collate POLISH,
    NR_REJESTRACYJNY varchar(20) not null default '' collate POLISH,
    OSOBOWY integer not null default 1,
    ARCHIWUM integer not null default 0
);
create index IX_KP_SAMOCHOD_MARKA on KP_SAMOCHOD (ID_FIRMY, MARKA, ID);
create index IX_KP_SAMOCHOD_NR on KP_SAMOCHOD (ID_FIRMY, NR_REJESTRACYJNY, ID);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (19, 'KP_SAMOCHOD', 'ID');

-- The ways a vehicle may be used, as the VAT act tells them apart. OSOBOWY 1 marks the uses of
-- a passenger car: the deduction of VAT and the costs of such a car depend on which of them
-- holds at the date of an expense.
create table KP_POJAZD_PRZEZNACZENIE (
    ID integer primary key,
    NAZWA varchar(200) not null,
    OSOBOWY integer not null default 0
);
insert into KP_POJAZD_PRZEZNACZENIE (ID, NAZWA, OSOBOWY) values
    -- Ustawa z dnia 11 marca 2004 r. o podatku od towarów i usług, art. 86a ust. 1 i 2: a car
    -- used also outside the business; half of the VAT on its expenses is deducted.
    (1, 'Samochód osobowy - użytek mieszany', 1),
    -- The same act, art. 86a ust. 3 pkt 1 lit. a, ust. 4 pkt 1 and ust. 12: used only in the
    -- business, its mileage recorded and the car notified to the tax office on VAT-26.
    (2, 'Samochód osobowy - wyłącznie działalność gospodarcza (zgłoszony na VAT-26)', 1),
    -- The same act, art. 86a ust. 3 pkt 1 lit. a and ust. 4 pkt 2: held only for resale, sale or
    -- paid use by others, which is the business itself; no mileage records.
    (3, 'Samochód osobowy - wyłącznie do odprzedaży, sprzedaży lub odpłatnego używania', 1),
    -- The same act, art. 86a ust. 3 pkt 1 lit. b and ust. 9: a vehicle whose construction rules
    -- out private use; not a passenger car.
    (4, 'Pojazd o konstrukcji wykluczającej użytek prywatny', 0);

-- The use of a car from a date on: the use at a day is that of the latest row not after it.
-- A car has one row a date; the rows go with their car.
create table KP_POJAZD_HISTORIA (
    ID_KP_POJAZD_HISTORIA integer primary key,
    ID_SAMOCHODU integer not null references KP_SAMOCHOD (ID) on delete cascade,
    DATA_OD varchar(10) not null,
    PRZEZNACZENIE integer not null references KP_POJAZD_PRZEZNACZENIE (ID)
);
create unique index UX_KP_POJAZD_HISTORIA_DATA on KP_POJAZD_HISTORIA (ID_SAMOCHODU, DATA_OD);
