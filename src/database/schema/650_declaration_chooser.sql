-- The last years for which the new-declaration chooser offers a form: after that year the form of
-- that name is no longer filed (or the program has no template for it yet). Nazwa is the limit's
-- name as the chooser asks for it.
create table KP_LIMITY_LAT_DEKLARACJI (
    Nazwa varchar(40) primary key,
    Rok integer not null
);
-- PIT-28, PIT-36 and PIT-36L: the yearly returns the program prepares, for tax years up to 2025.
-- PIT-11 and IFT-1: the employer's information for 2025 is the last the program makes; the payroll
-- declarations move it on when they take up a later form.
-- PIT-40 (the employer's yearly calculation of the tax): 2019, a choice of ours; the program ships
-- no template for it.
-- DSF-1: filed from 2024 on; offered up to the year of this release, 2026, a choice of ours.
insert into KP_LIMITY_LAT_DEKLARACJI (Nazwa, Rok) values
    ('__MaxYearPIT11', 2025),
    ('__MaxYearPIT28', 2025),
    ('__MaxYearPIT36', 2025),
    ('__MaxYearPIT36L', 2025),
    ('__MaxYearPIT40', 2019),
    ('__MaxYearIFT1', 2025),
    ('__MaxYearDSF1', 2026);

-- The details views read one owner's declarations of a few types in period order.
create index IX_KP_DEKLARACJA_WLASCICIEL_WZORZEC on KP_DEKLARACJA (ID_UDZIALOWCA, ID_WZORCA, MIESIAC_ROK);
