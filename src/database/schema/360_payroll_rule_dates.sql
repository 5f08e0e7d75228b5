-- The days from which payroll rules changed, by name, read once per payroll calculation so an
-- amendment moved by the legislator needs no new program.
--   DataPL20: from this day the lowest scale rate is 12 %, the middle-class relief ends and the
--   maternity allowance counts into the tax base (ustawa z 9 czerwca 2022 r. o zmianie ustawy o
--   podatku dochodowym od osób fizycznych oraz niektórych innych ustaw, Dz.U. 2022 poz. 1265,
--   in force 1 July 2022).
create table KP_DATA_PRZEPISOW (
    NAZWA varchar(40) not null primary key,
    DATA_OD varchar(10) not null
);
insert into KP_DATA_PRZEPISOW (NAZWA, DATA_OD) values ('DataPL20', '2022-07-01');
