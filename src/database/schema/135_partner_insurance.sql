-- A partner's social insurance: the further payers of his health contribution (a company kept
-- here, or ID_FIRMY 0 for the partner settling it himself) and his benefits and breaks, each
-- within one calendar month.

create table KP_PLATNIK_ZDROWOTNEGO (
    ID integer primary key,
    ID_FIRMY integer not null default 0,
    ID_UDZIALOWCA integer not null references KP_UDZIALOWIEC (ID) on delete cascade,
    KROTNOSC_ZDROWOTNEGO integer not null default 1,
    TYTUL_UBEZPIECZENIA_KOD varchar(6)
);
create index IX_KP_PLATNIK_ZDROWOTNEGO_UDZ on KP_PLATNIK_ZDROWOTNEGO (ID_UDZIALOWCA, ID_FIRMY);

create table KP_SWIADCZENIE_UDZIALOWCA (
    ID integer primary key,
    ID_UDZIALOWCA integer not null default 0,
    KOD_SWIADCZENIA varchar(3),
    OKRES_OD datetime,
    OKRES_DO datetime,
    ILOSC_DNI integer not null default 0,
    KOD_CHOROBY varchar(3),
    KWOTA numeric(15,2) not null default 0
);
create index IX_KP_SWIADCZENIE_UDZ on KP_SWIADCZENIE_UDZIALOWCA (ID_UDZIALOWCA, OKRES_OD);
