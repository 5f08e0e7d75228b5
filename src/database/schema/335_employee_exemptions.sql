-- An employee's period of a tax exemption or of a request filed with the payer (kinds of
-- KP_OKRES_ZWOLNIENIA_RODZAJ): valid from OdDnia to DoDnia, both included; DataWniosku and
-- DataRezygnacji say when the request was filed and withdrawn (NULL: not given). The payroll
-- reads which kinds cover a day; periods of one employee and kind never overlap.
create table KP_PRACOWNIK_OKRES_ZWOLNIENIA (
    ID integer primary key,
    ID_PRACOWNIKA integer not null references PRACOWNIK (ID_PRACOWNIKA) on delete cascade,
    IDRodzaju integer not null references KP_OKRES_ZWOLNIENIA_RODZAJ (ID),
    OdDnia datetime not null,
    DoDnia datetime not null,
    DataWniosku datetime,
    DataRezygnacji datetime
);
create index IX_KP_PRACOWNIK_OKRES_ZWOLNIENIA on KP_PRACOWNIK_OKRES_ZWOLNIENIA (ID_PRACOWNIKA, IDRodzaju, OdDnia);

create view KP_V_PRACOWNIK_OKRES_ZWOLNIENIA as
select z.ID, z.ID_PRACOWNIKA, z.IDRodzaju, r.Nazwa as NazwaRodzaju, z.OdDnia, z.DoDnia, z.DataWniosku,
       z.DataRezygnacji
from KP_PRACOWNIK_OKRES_ZWOLNIENIA z
left join KP_OKRES_ZWOLNIENIA_RODZAJ r on r.ID = z.IDRodzaju;

-- The yearly revenue that may be exempt under a kind of exemption, from OdDnia on. The four
-- PIT-0 kinds share one limit (art. 21 ust. 43 of the income-tax act), kept under kind 0.
create table KP_RODZAJ_ZWOLNIENIA_LIMIT (
    ID integer primary key,
    IDRodzaju integer not null,
    OdDnia varchar(10) not null,
    LimitPrzychodow numeric(15,2) not null
);
create unique index IX_KP_RODZAJ_ZWOLNIENIA_LIMIT on KP_RODZAJ_ZWOLNIENIA_LIMIT (IDRodzaju, OdDnia);

insert into KP_RODZAJ_ZWOLNIENIA_LIMIT (ID, IDRodzaju, OdDnia, LimitPrzychodow) values
    -- The young persons' exemption in its first, partial year: the transitional provision of the
    -- act of 19 lipca 2019 r. o zmianie ustawy o podatku dochodowym od osób fizycznych
    -- (Dz.U. 2019 poz. 1394), 35 636,67 zł from 1 August to 31 December 2019.
    (1, 0, '2019-08-01', 35636.67),
    -- Art. 21 ust. 1 pkt 148 of the income-tax act: 85 528 zł a year from 2020 (shared by the four
    -- PIT-0 exemptions from 2022, art. 21 ust. 43).
    (2, 0, '2020-01-01', 85528.00);
