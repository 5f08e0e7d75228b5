-- Typical addresses: the known combinations of country, voivodeship, county, commune, city,
-- postcode and post office, each with the tax office that serves it (0: none). While an address
-- is typed the rows with DoFiltra 1 are offered as it. A part left empty may be NULL: the look-up
-- puts a condition only on the parts typed, so it compares the columns themselves and stays on
-- their indexes.
create table KP_ADRES_TYPOWY (
    ID integer primary key,
    SYM_KRAJU varchar(3) default 'PL',
    WOJEWODZTWO varchar(20) default '',
    POWIAT varchar(40) default '',
    GMINA varchar(60) default '',
    MIEJSCOWOSC varchar(60) default '',
    KOD_POCZTOWY varchar(60) default '',
    POCZTA varchar(60) default '',
    DoFiltra integer not null default 1,
    IDUrzeduSkarbowego integer not null default 0
);
-- The look-up matches prefixes without regard to case: indexes in that order serve it, and they
-- carry the country and the active mark, so the rows passed over are never read.
create index IX_KP_ADRES_TYPOWY_KOD_SZUKAJ on KP_ADRES_TYPOWY (KOD_POCZTOWY collate nocase, SYM_KRAJU, DoFiltra);
create index IX_KP_ADRES_TYPOWY_MIEJSCOWOSC_SZUKAJ on KP_ADRES_TYPOWY (MIEJSCOWOSC collate nocase, SYM_KRAJU, DoFiltra);
-- The list's order and its filters.
create index IX_KP_ADRES_TYPOWY_KOD on KP_ADRES_TYPOWY (KOD_POCZTOWY, ID);
create index IX_KP_ADRES_TYPOWY_WOJEWODZTWO on KP_ADRES_TYPOWY (WOJEWODZTWO);
create index IX_KP_ADRES_TYPOWY_MIEJSCOWOSC on KP_ADRES_TYPOWY (MIEJSCOWOSC);

-- The typical addresses with the name of their tax office.
create view KP_V_ADRES_TYPOWY as
select A.ID, A.SYM_KRAJU, A.WOJEWODZTWO, A.POWIAT, A.GMINA, A.MIEJSCOWOSC, A.KOD_POCZTOWY, A.POCZTA, A.DoFiltra,
    A.IDUrzeduSkarbowego, U.NAZWA as Nazwa
from KP_ADRES_TYPOWY A left join URZEDY U on U.ID_URZEDU = A.IDUrzeduSkarbowego;
