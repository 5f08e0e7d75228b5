-- A partner's dated statuses: the periods in which he holds the status of a research and
-- development centre (an open end is NULL; periods may overlap), and the days from which the
-- bad-debt relief of art. 26i applies to his sales and purchase documents (the row of 1 January
-- 2020 is his base entry).

create table KP_CENTRUM_BADAWCZO_ROZWOJOWE (
    ID integer primary key,
    ID_UDZIALOWCA integer not null references KP_UDZIALOWIEC (ID) on delete cascade,
    DATA_OD datetime not null,
    DATA_DO datetime
);
create index IX_KP_CENTRUM_BR_UDZIALOWIEC on KP_CENTRUM_BADAWCZO_ROZWOJOWE (ID_UDZIALOWCA, DATA_OD);

create table KP_26I_STATUS (
    ID integer primary key,
    ID_UDZIALOWCA integer not null references KP_UDZIALOWIEC (ID) on delete cascade,
    DataOd datetime not null,
    Sprzedaz26i integer not null default 0,
    Zakup26i integer not null default 0
);
create index IX_KP_26I_STATUS_UDZIALOWIEC on KP_26I_STATUS (ID_UDZIALOWCA, DataOd);

-- The kinds of exemption periods: the four PIT-0 exemptions and the three requests an employee
-- files with the payer. A partner can claim only the PIT-0 exemptions that reach business income:
-- those for persons returning from abroad, working pensioners and parents of four or more
-- children; the young persons' exemption and the three requests concern pay only.
create table KP_OKRES_ZWOLNIENIA_RODZAJ (
    ID integer primary key,
    Nazwa varchar(100) not null,
    DlaPracownika integer not null default 0,
    DlaUdzialowca integer not null default 0
);
insert into KP_OKRES_ZWOLNIENIA_RODZAJ (ID, Nazwa, DlaPracownika, DlaUdzialowca) values
    (0, 'PIT-0 dla osób młodych', 1, 0),
    (1, 'PIT-0 dla osób powracających z zagranicy', 1, 1),
    (2, 'PIT-0 dla pracujących emerytów', 1, 1),
    (3, 'PIT-0 dla osób mających 4 i więcej dzieci', 1, 1),
    (4, 'Wniosek o niepobieranie zaliczek na podatek', 1, 0),
    (5, 'Wniosek o niestosowanie kosztów uzyskania przychodu', 1, 0),
    (6, 'Wniosek o niestosowanie ulgi dla klasy średniej', 1, 0);

create table KP_UDZIALOWIEC_OKRES_ZWOLNIENIA (
    ID integer primary key,
    ID_UDZIALOWCA integer not null references KP_UDZIALOWIEC (ID) on delete cascade,
    IDRodzaju integer not null references KP_OKRES_ZWOLNIENIA_RODZAJ (ID),
    OdDnia datetime not null,
    DoDnia datetime not null,
    DataWniosku datetime,
    DataRezygnacji datetime
);
create index IX_KP_UDZIALOWIEC_OKRES_ZWOLNIENIA on KP_UDZIALOWIEC_OKRES_ZWOLNIENIA (ID_UDZIALOWCA, IDRodzaju, OdDnia);

create view KP_V_UDZIALOWIEC_OKRES_ZWOLNIENIA as
select z.ID, z.ID_UDZIALOWCA, z.IDRodzaju, r.Nazwa as NazwaRodzaju, z.OdDnia, z.DoDnia, z.DataWniosku,
       z.DataRezygnacji
from KP_UDZIALOWIEC_OKRES_ZWOLNIENIA z
left join KP_OKRES_ZWOLNIENIA_RODZAJ r on r.ID = z.IDRodzaju;
