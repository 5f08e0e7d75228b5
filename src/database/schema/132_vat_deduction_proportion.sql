-- The yearly proportion in which a company deducts input VAT: one row per company and year, the
-- percentages of the company itself and of the VAT group it belongs to (whole numbers 0-100 as
-- the form enters them; the column type leaves room for the fractions a declaration may carry).
-- The unique key keeps one row per year, so the year in force is never ambiguous.
create table KP_WSPOLCZYNNIK_ODLICZENIA_VAT (
    ID integer primary key,
    ID_FIRMY integer not null,
    ROK integer not null,
    STAWKA_ST numeric(15,6) not null default 0,
    STAWKA_POZ numeric(15,6) not null default 0,
    PREPROPORCJA numeric(15,6) not null default 0,
    STAWKA_ST_GV numeric(15,6) not null default 0,
    STAWKA_POZ_GV numeric(15,6) not null default 0,
    PREPROPORCJA_GV numeric(15,6) not null default 0,
    constraint FK_KP_WSPOLCZYNNIK_ODLICZENIA_VAT_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create unique index KEY_IDFIR_ROK on KP_WSPOLCZYNNIK_ODLICZENIA_VAT (ID_FIRMY, ROK);
