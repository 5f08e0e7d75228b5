-- Registrations of employees for the payer program of ZUS.
--
-- The reason an employee is deregistered from insurance, as the ZUS code list of deregistration
-- reasons gives it (kody przyczyny wyrejestrowania, the ZUS ZWUA document: rozporządzenie MPiPS
-- z 23 października 2009 r. w sprawie określenia wzorów zgłoszeń do ubezpieczeń społecznych,
-- Dz.U. 2009 nr 186 poz. 1441 z późn. zm., and the ZUS ZWUA guide of December 2018).
create table KP_KOD_WYREJESTROWANIA (
    KOD varchar(3) primary key,
    OPIS varchar(200) not null
);
insert into KP_KOD_WYREJESTROWANIA (KOD, OPIS) values
    ('100', 'ustanie tytułu do ubezpieczeń'),
    ('500', 'zgon osoby ubezpieczonej'),
    ('600', 'inna przyczyna');

-- The reason of the employee's deregistration that goes with his dismissal date; NULL none given.
alter table KP_DANE_PRACOWNIKA add column KOD_WYREJESTROWANIA varchar(3);

-- The namespace of the KEDU document set the payer program imports, by the day from which ZUS
-- makes it the current one (the KEDU schema published by ZUS for interface software: kedu_5_6.xsd
-- of 2024, kedu_5_7.xsd valid from 25 April 2026).
create table KP_KEDU_WERSJA (
    OBOWIAZUJE_OD varchar(10) primary key,
    PRZESTRZEN_NAZW varchar(100) not null,
    WERSJA varchar(10) not null
);
insert into KP_KEDU_WERSJA (OBOWIAZUJE_OD, PRZESTRZEN_NAZW, WERSJA) values
    ('2024-01-01', 'http://www.zus.pl/2024/KEDU_5_6', '5.6'),
    ('2026-04-25', 'http://www.zus.pl/2026/KEDU_5_7', '5.7');

-- The list of the month's registrations (kind 110) under the employees' right.
insert into KP_FORMS_BROWS (ID, Opis, KOD) values (110, 'Zgłoszenia pracowników do ZUS', 'KP.Fm.Op.Plac.Prac');
