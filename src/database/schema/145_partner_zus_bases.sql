-- The dated ZUS contribution bases: owner 0 holds the standard bases of all partners, other
-- owners a partner's own rows with the simplified monthly health contribution of a flat-rate
-- taxpayer.

create table KP_PODSTAWA_ZUS_UDZIALOWCA (
    ID integer primary key,
    ID_UDZIALOWCA integer not null default 0,
    DATA_OD datetime not null,
    SPOLECZNE numeric(15,2) not null default 0,
    ZDROWOTNE numeric(15,2) not null default 0,
    CHOROBOWE_MAX numeric(15,2) not null default 0,
    PRZYCHOD_ZUS_Z_UPR numeric(15,2) not null default 0,
    ZUS_S_ZUS_Z_UPR numeric(15,2) not null default 0,
    ZUS_Z_UPR numeric(15,2) not null default 0,
    UZYWAJ_ZUS_UPR integer not null default 0,
    ZUS_PREFERENCYJNY integer not null default 0
);
create index IX_KP_PODSTAWA_ZUS_UDZ on KP_PODSTAWA_ZUS_UDZIALOWCA (ID_UDZIALOWCA, DATA_OD);

-- The declarations a partner filed, with the revenue and the social contributions they state.
-- Empty until the declarations are kept; the forms that read it then find no declaration.
create view KP_D_PRZEGLADARKA as
select cast(null as integer) as TYP, cast(null as integer) as Wlasciwa, cast(null as integer) as IDWlasciciela,
    cast(null as varchar(30)) as Miesiac_Rok, cast(null as numeric(15,2)) as Przychod,
    cast(null as numeric(15,2)) as ZUSSpoleczne
where 1 = 0;

-- Mały ZUS Plus: the periods in which a partner uses it, and the yearly figures of his business
-- from which the entitlement and the contribution base of the following year are worked out.
create table KP_MALY_ZUSP_OKRESY (
    ID integer primary key,
    ID_UDZIALOWCA integer not null,
    DATA_OD datetime not null,
    DATA_DO datetime not null
);
create index IX_KP_MALY_ZUSP_OKRESY_UDZ on KP_MALY_ZUSP_OKRESY (ID_UDZIALOWCA, DATA_OD);

create table KP_MALY_ZUSP_DANE_ROCZNE (
    ID integer primary key,
    ID_UDZIALOWCA integer not null,
    ROK integer not null,
    PROGN_PRZEC_WYNAGR numeric(15,2) not null default 0,
    ILOSC_DNI_PRDG integer not null default 0,
    ROCZNY_PRZYCH_PRDG numeric(15,2) not null default 0,
    ROCZNY_DOCH_PRDG numeric(15,2) not null default 0
);
create unique index IX_KP_MALY_ZUSP_DANE_ROCZNE_ROK on KP_MALY_ZUSP_DANE_ROCZNE (ID_UDZIALOWCA, ROK);
