-- A partner's revenue of previous years, one amount per year: typed by hand or taken from the
-- partner's proper yearly return of that year (IDDeklaracji, 0 when typed). The signing of the
-- partner's e-declarations by authorisation data reads the amount of the year before last.
create table KP_D_PrzychodyZaPoprzednieLata (
    ID integer primary key,
    ID_Udzialowca integer not null,
    Rok integer not null,
    Kwota numeric(15,2),
    IDDeklaracji integer not null default 0
);
create index IX_KP_D_PrzychodyZaPoprzednieLata on KP_D_PrzychodyZaPoprzednieLata (ID_Udzialowca, Rok);
