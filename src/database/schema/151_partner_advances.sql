-- A flat-rate partner's income-tax advances, one row per month, quarter, half-year or year: the
-- computed amount and the amount paid. The flat-rate tax calculation writes here too.
create table KP_ZALICZKA_RYCZALT (
    ID integer primary key,
    ID_UDZIALOWCA integer not null,
    OKRES_OD datetime not null,
    OKRES_DO datetime not null,
    ROK integer not null,
    TYP_OKRESU varchar(1) not null,
    ID_OKRESU integer not null default 0,
    NAZWA_OKRESU varchar(30) not null default '',
    KWOTA numeric(15,2) not null default 0,
    WPLATA numeric(15,2) not null default 0
);
create index IX_KP_ZALICZKA_RYCZALT_UDZ on KP_ZALICZKA_RYCZALT (ID_UDZIALOWCA, OKRES_OD);

-- The contribution-free month a partner takes once a year, with the application date and the
-- figures behind the criteria he met.
create table KP_ZUS_WAKACJE (
    ID integer primary key,
    ID_UDZIALOWCA integer not null,
    MiesiacRok datetime not null,
    DataZlozeniaWniosku datetime not null,
    IloscZgloszonych integer not null default 1,
    PrzychodWPierwszymRoku numeric(15,2) not null default 0,
    PrzychodWDrugimRoku numeric(15,2) not null default 0,
    NiewykonywanieZlecen integer not null default 0
);
create index IX_KP_ZUS_WAKACJE_UDZ on KP_ZUS_WAKACJE (ID_UDZIALOWCA, MiesiacRok);
