-- The payroll calculation's tables: the payroll lists' further columns, the positions of payroll
-- lists and the bills of civil-law contracts (one table for both), the benefits paid with a
-- position and their ZUS codes, the additional payroll components, the PIT-2 statements the
-- tax-reducing amount reads and the PPK data of companies and employees.

-- The period a payroll list pays for and how many positions it holds.
alter table KP_LISTA_PLAC add column OKRES_OD varchar(10);
alter table KP_LISTA_PLAC add column OKRES_DO varchar(10);
alter table KP_LISTA_PLAC add column ILOSC_POZYCJI integer not null default 0;

-- One position of a payroll list (TYP_NAGLOWKA 1, ID_NAGLOWKA a KP_LISTA_PLAC row) or one bill of
-- a civil-law contract (TYP_NAGLOWKA 2, ID_NAGLOWKA a KP_UMOWA row, RACHUNEK_DATA its date): the
-- inputs of its calculation and the results stored with it. Keys come from counter 48. Money
-- numeric(15,2); ZUS rates the bill was calculated with (RACHUNEK_E ... RACHUNEK_Z) and PPK
-- percents numeric(15,6); WspOdliczZUS_S is the share (0 to 1) of the insured's social
-- contributions deducted from the revenue. O* and flags are 0 or 1. DATA_PPK: the month of the PPK
-- contribution (its first day), NULL when none.
create table KP_POZYCJA_LISTY_PLAC (
    ID integer primary key,
    ID_PRACOWNIKA integer not null,
    ID_NAGLOWKA integer not null,
    TYP_NAGLOWKA integer not null,
    RACHUNEK_DATA varchar(10),
    RACHUNEK_NUMER varchar(30) collate POLISH,
    RACHUNEK_ZAKSIEGOWANY integer not null default 0,
    PRZELEW integer not null default 0,
    ID_DOKUMENTU_FINANSOWEGO integer,
    PLACA_ZASADNICZA numeric(15,2) not null default 0,
    PREMIA_MIESIECZNA numeric(15,2) not null default 0,
    PREMIA_INNA_KWOTA numeric(15,2) not null default 0,
    PREMIA_INNA_KOD varchar(10),
    PRACA_GODZINOWA_ILOSC numeric(15,2) not null default 0,
    PRACA_GODZINOWA_STAWKA numeric(15,2) not null default 0,
    PRACA_GODZINOWA_KWOTA numeric(15,2) not null default 0,
    URLOP_WYPOCZYNKOWY_KWOTA numeric(15,2) not null default 0,
    URLOP_WYPOCZYNKOWY_ILOSC numeric(15,2) not null default 0,
    DNI_OBOWIAZKOWE numeric(15,2) not null default 0,
    DNI_PRZEPRACOWANE numeric(15,2) not null default 0,
    SKLADNIK_NIE_OBJETY_ZUS numeric(15,2) not null default 0,
    ZASILKI_RODZINNE_KWOTA numeric(15,2) not null default 0,
    ZASILKI_RODZINNE_ILOSC integer not null default 0,
    ZASILKI_PIELEGNACYJNE_KWOTA numeric(15,2) not null default 0,
    ZASILKI_PIELEGNACYJNE_ILOSC integer not null default 0,
    ZASILEK_WYCHOWAWCZY numeric(15,2) not null default 0,
    OBNIZENIE_PODSTAWY_ZASTOSUJ integer not null default 0,
    OBNIZENIE_PODSTAWY_PRZEKAZAL integer not null default 0,
    OBNIZENIE_PODSTAWY_KWOTA numeric(15,2) not null default 0,
    PIT4_KWOTA1 numeric(15,2) not null default 0,
    PIT4_KWOTA2 numeric(15,2) not null default 0,
    PIT4_KWOTA3 numeric(15,2) not null default 0,
    PIT4_KWOTA4 numeric(15,2) not null default 0,
    PIT4_KWOTA5 numeric(15,2) not null default 0,
    OBLICZAJ_AUTOMATYCZNIE integer not null default 1,
    DIETA_MOBILNA numeric(15,2) not null default 0,
    KOSZT_UZYSKANIA numeric(15,2) not null default 0,
    ODLICZENIE_OD_PODATKU numeric(15,2) not null default 0,
    EKWIWALENT numeric(15,2) not null default 0,
    POTRACENIA numeric(15,2) not null default 0,
    NieUwzgledniaj0701 integer not null default 0,
    DZNP22ZNP21 numeric(15,2) not null default 0,
    ZNP21ZNP22 numeric(15,2) not null default 0,
    NALEZNOSC numeric(15,2) not null default 0,
    NA_KONTO_WSZYSTKO integer not null default 0,
    NA_KONTO_OSOBISTE numeric(15,2) not null default 0,
    OEmerytalne integer not null default 0,
    ORentowe integer not null default 0,
    OChorobowe integer not null default 0,
    OWypadkowe integer not null default 0,
    OZdrowotne integer not null default 0,
    BRAK_FP integer not null default 0,
    BRAK_FGSP integer not null default 0,
    RACHUNEK_E numeric(15,6) not null default 0,
    RACHUNEK_RP numeric(15,6) not null default 0,
    RACHUNEK_RU numeric(15,6) not null default 0,
    RACHUNEK_C numeric(15,6) not null default 0,
    RACHUNEK_W numeric(15,6) not null default 0,
    RACHUNEK_Z numeric(15,6) not null default 0,
    BRUTTO numeric(15,2) not null default 0,
    PUCW numeric(15,2) not null default 0,
    PUER numeric(15,2) not null default 0,
    PUZD numeric(15,2) not null default 0,
    SEP numeric(15,2) not null default 0,
    SEU numeric(15,2) not null default 0,
    SRP numeric(15,2) not null default 0,
    SRU numeric(15,2) not null default 0,
    SCU numeric(15,2) not null default 0,
    SWP numeric(15,2) not null default 0,
    ZUSU numeric(15,2) not null default 0,
    ZUSP numeric(15,2) not null default 0,
    WspOdliczZUS_S numeric(15,6) not null default 0,
    POOP numeric(15,2) not null default 0,
    ZALICZKA_NA_PODATEK numeric(15,2) not null default 0,
    UBEZPIECZENIE_ZDROWOTNE_POBRANE numeric(15,2) not null default 0,
    UBEZPIECZENIE_ZDROWOTNE_ODLICZONE numeric(15,2) not null default 0,
    PPK_PracStPodWart numeric(15,2) not null default 0,
    PPK_PracStPodProc numeric(15,6) not null default 0,
    PPK_PracStDodWart numeric(15,2) not null default 0,
    PPK_PracStDodProc numeric(15,6) not null default 0,
    PPK_UczeStPodWart numeric(15,2) not null default 0,
    PPK_UczeStPodProc numeric(15,6) not null default 0,
    PPK_UczeStDodWart numeric(15,2) not null default 0,
    PPK_UczeStDodProc numeric(15,6) not null default 0,
    PPK_UczeStPodObni integer not null default 0,
    PPK_POOP_P numeric(15,2) not null default 0,
    PPK_POOP_D numeric(15,2) not null default 0,
    DATA_PPK varchar(10),
    Oblicz_0PITDM integer not null default 0,
    Oblicz_PIT0OP integer not null default 0,
    Oblicz_PIT0PE integer not null default 0,
    Oblicz_PIT04D integer not null default 0,
    Wartosc_0PITDM numeric(15,2),
    Stosuj_WNNZNP integer not null default 0,
    Stosuj_WNNKU integer not null default 0,
    Stosuj_WNNUKS integer not null default 0
);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (48, 'KP_POZYCJA_LISTY_PLAC', 'ID');
-- The month's rows of an employee: bills by their date; list positions through their list.
create index IX_KP_POZYCJA_LISTY_PLAC_PRACOWNIK on KP_POZYCJA_LISTY_PLAC (ID_PRACOWNIKA, TYP_NAGLOWKA, RACHUNEK_DATA);
-- The positions of one list, the bills of one contract.
create index IX_KP_POZYCJA_LISTY_PLAC_NAGLOWEK on KP_POZYCJA_LISTY_PLAC (ID_NAGLOWKA, TYP_NAGLOWKA);
create index IX_KP_POZYCJA_LISTY_PLAC_DATA_PPK on KP_POZYCJA_LISTY_PLAC (DATA_PPK, TYP_NAGLOWKA);
create index IX_KP_LISTA_PLAC_ID_DATA on KP_LISTA_PLAC (ID, DATA_LISTY);

-- Positions and bills with the one date their month is counted by: DATA_LISTY is the list's date
-- for a list position and the bill's date for a bill. Two branches, so a condition on the date
-- reaches the index of each: the list date through the list's key, the bill date through the
-- employee's index.
create view KP_V_POZYCJE_LP as
    select PLP.ID, PLP.ID_PRACOWNIKA, PLP.ID_NAGLOWKA, PLP.TYP_NAGLOWKA, LP.DATA_LISTY as DATA_LISTY,
        PLP.PUCW, PLP.BRUTTO, PLP.POOP, PLP.ODLICZENIE_OD_PODATKU, PLP.DATA_PPK, PLP.PPK_PracStPodWart, PLP.PPK_PracStDodWart,
        PLP.PPK_POOP_P, PLP.PPK_POOP_D, LP.ID_FIRMY
    from KP_POZYCJA_LISTY_PLAC PLP
    join KP_LISTA_PLAC LP on LP.ID = PLP.ID_NAGLOWKA
    where PLP.TYP_NAGLOWKA = 1
    union all
    select PLP.ID, PLP.ID_PRACOWNIKA, PLP.ID_NAGLOWKA, PLP.TYP_NAGLOWKA, PLP.RACHUNEK_DATA as DATA_LISTY,
        PLP.PUCW, PLP.BRUTTO, PLP.POOP, PLP.ODLICZENIE_OD_PODATKU, PLP.DATA_PPK, PLP.PPK_PracStPodWart, PLP.PPK_PracStDodWart,
        PLP.PPK_POOP_P, PLP.PPK_POOP_D, cast(null as integer) as ID_FIRMY
    from KP_POZYCJA_LISTY_PLAC PLP
    where PLP.TYP_NAGLOWKA = 2;

-- The ZUS benefits codes the payroll sums by group: SWW the employer's own pay for sickness
-- (revenue taxed and health-insured, not socially insured), ZM the maternity allowance,
-- ~SWW the other benefits of ZUS that the payer pays out. WylaczenieKUP 1: no deductible costs
-- are counted against the benefit.
create table KP_ZUS_KODY_SWIADCZEN (
    KOD varchar(3) primary key,
    OPIS varchar(300) not null,
    GRUPA varchar(4) not null check (GRUPA in ('SWW', '~SWW', 'ZM')),
    WylaczenieKUP integer not null default 0
);
create index IX_KP_ZUS_KODY_SWIADCZEN_GRUPA on KP_ZUS_KODY_SWIADCZEN (GRUPA, KOD);

-- The codes of benefits (kody świadczeń, from 311) of the ZUS list "Kody wykorzystywane przy
-- wypełnianiu dokumentów ubezpieczeniowych" in the version ZUS publishes with the Płatnik program
-- since the parental-leave codes 319 and 320 (2013), the wording of the code annex of the regulation
-- on the forms of social-insurance registrations and monthly reports. 331-338: the pay for the time
-- of incapacity of art. 92 Kodeksu pracy, which the employer pays of his own; the maternity
-- allowance codes of the act of 25 czerwca 1999 r. on sickness and maternity benefits; the
-- sickness, care and rehabilitation benefits ZUS refunds. Benefits of social insurance are revenue
-- of other sources (art. 20 ust. 1 of the income-tax act), against which no deductible costs of
-- employment are counted; the employer's own sick pay is pay for work.
insert into KP_ZUS_KODY_SWIADCZEN (KOD, OPIS, GRUPA, WylaczenieKUP) values
    ('311', 'zasiłek macierzyński z ubezpieczenia chorobowego za okres ustalony jako okres urlopu macierzyńskiego', 'ZM', 1),
    ('312', 'wyrównanie zasiłku macierzyńskiego z ubezpieczenia chorobowego za okres ustalony jako okres urlopu macierzyńskiego', 'ZM', 1),
    ('313', 'zasiłek chorobowy z ubezpieczenia chorobowego', '~SWW', 1),
    ('314', 'wyrównanie zasiłku chorobowego z ubezpieczenia chorobowego', '~SWW', 1),
    ('315', 'zasiłek chorobowy z ubezpieczenia wypadkowego', '~SWW', 1),
    ('316', 'wyrównanie zasiłku chorobowego z ubezpieczenia wypadkowego', '~SWW', 1),
    ('319', 'zasiłek macierzyński z ubezpieczenia chorobowego za okres ustalony jako okres urlopu rodzicielskiego', 'ZM', 1),
    ('320', 'wyrównanie zasiłku macierzyńskiego z ubezpieczenia chorobowego za okres urlopu rodzicielskiego', 'ZM', 1),
    ('321', 'zasiłek opiekuńczy z ubezpieczenia chorobowego', '~SWW', 1),
    ('322', 'wyrównanie zasiłku opiekuńczego z ubezpieczenia chorobowego', '~SWW', 1),
    ('327', 'zasiłek macierzyński z ubezpieczenia chorobowego za okres urlopu ojcowskiego', 'ZM', 1),
    ('328', 'wyrównanie zasiłku macierzyńskiego z ubezpieczenia chorobowego za okres urlopu ojcowskiego', 'ZM', 1),
    ('331', 'wynagrodzenie za czas niezdolności do pracy z powodu choroby lub odosobnienia w związku z chorobą zakaźną (art. 92 Kodeksu pracy)', 'SWW', 0),
    ('332', 'wyrównanie wynagrodzenia za czas niezdolności do pracy z powodu choroby lub odosobnienia w związku z chorobą zakaźną', 'SWW', 0),
    ('333', 'wynagrodzenie za czas niezdolności do pracy spowodowanej wypadkiem w drodze do pracy lub z pracy', 'SWW', 0),
    ('334', 'wyrównanie wynagrodzenia za czas niezdolności do pracy spowodowanej wypadkiem w drodze do pracy lub z pracy', 'SWW', 0),
    ('335', 'wynagrodzenie za czas niezdolności do pracy przypadającej w okresie ciąży', 'SWW', 0),
    ('336', 'wyrównanie wynagrodzenia za czas niezdolności do pracy przypadającej w okresie ciąży', 'SWW', 0),
    ('337', 'wynagrodzenie za czas niezdolności do pracy spowodowanej poddaniem się badaniom dawców komórek, tkanek i narządów', 'SWW', 0),
    ('338', 'wyrównanie wynagrodzenia za czas niezdolności do pracy spowodowanej poddaniem się badaniom dawców komórek, tkanek i narządów', 'SWW', 0),
    ('350', 'świadczenie rehabilitacyjne z ubezpieczenia chorobowego', '~SWW', 1),
    ('351', 'wyrównanie świadczenia rehabilitacyjnego z ubezpieczenia chorobowego', '~SWW', 1),
    ('352', 'świadczenie rehabilitacyjne z ubezpieczenia wypadkowego', '~SWW', 1),
    ('353', 'wyrównanie świadczenia rehabilitacyjnego z ubezpieczenia wypadkowego', '~SWW', 1);

-- A benefit paid with a payroll position (kind 52): its ZUS code, the days it covers and the
-- amount.
create table kp_swiadczenie (
    ID integer primary key,
    ID_POZYCJI_LISTY_PLAC integer not null references KP_POZYCJA_LISTY_PLAC (ID) on delete cascade,
    KOD_SWIADCZENIA varchar(3) not null,
    OKRES_OD varchar(10),
    OKRES_DO varchar(10),
    ILOSC_DNI integer not null default 0,
    KWOTA numeric(15,2) not null default 0
);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (52, 'kp_swiadczenie', 'ID');
create index IX_KP_SWIADCZENIE_POZYCJA on kp_swiadczenie (ID_POZYCJI_LISTY_PLAC, KOD_SWIADCZENIA);

-- A company's type of additional payroll component (kind 171): its kind (10000 pay, 50000
-- equivalent, 60000 deduction, 70000 costs), the multiplier of every amount and the nine flags
-- saying which calculations the amount enters.
create table KP_SD_TYP (
    ID integer primary key,
    ID_FIRMY integer not null,
    NAZWA varchar(60) collate POLISH not null,
    Rodzaj integer not null,
    Mnoznik numeric(15,6),
    CzyPIT integer not null default 0,
    CzyZUS_S integer not null default 0,
    CzyZUS_Z integer not null default 0,
    CzyPPK integer not null default 0,
    CzyU26 integer not null default 0,
    Czy3U integer not null default 0,
    CzyKUP50 integer not null default 0,
    CzySwiadczNieodpl integer not null default 0,
    CzyRyczaltSanitarny integer not null default 0
);
create index IX_KP_SD_TYP_FIRMA on KP_SD_TYP (ID_FIRMY, NAZWA, ID);

-- The component types assigned to a payroll list.
create table KP_SD_LP (
    ID integer primary key,
    ID_LP integer not null,
    ID_TYPU integer not null references KP_SD_TYP (ID)
);
create index IX_KP_SD_LP_LISTA on KP_SD_LP (ID_LP, ID_TYPU);

-- One additional component of a payroll position: its type, the kind the type had when the row
-- was made, and two amounts with their texts and multipliers (only the first is calculated).
create table KP_SD_PLP (
    ID integer primary key,
    ID_PLP integer not null references KP_POZYCJA_LISTY_PLAC (ID) on delete cascade,
    ID_SD_LP integer,
    ID_TYPU integer not null references KP_SD_TYP (ID),
    RODZAJ integer not null,
    KWOTA_01 numeric(15,2),
    TXT_01 varchar(200),
    ID_01 integer,
    MNOZNIK_01 numeric(15,6),
    KWOTA_02 numeric(15,2),
    TXT_02 varchar(200),
    ID_02 integer,
    MNOZNIK_02 numeric(15,6)
);
create index IX_KP_SD_PLP_POZYCJA on KP_SD_PLP (ID_PLP, RODZAJ);

-- A position's components with their type: CzyOpcja holds the type's flags as bits (1 CzyPIT,
-- 2 CzyZUS_S, 4 CzyZUS_Z, 8 CzyPPK, 16 CzyU26, 32 Czy3U, 64 CzyKUP50, 128 CzySwiadczNieodpl,
-- 256 CzyRyczaltSanitarny), which the sums test with a mask.
create view KP_V_SD_PLP as
    select SD.ID, SD.ID_PLP, SD.ID_SD_LP, SD.ID_TYPU, SD.KWOTA_01 as Kwota_01, SD.TXT_01, SD.ID_01,
        SD.MNOZNIK_01 as Mnoznik_01, SD.KWOTA_02, SD.TXT_02, SD.ID_02, SD.MNOZNIK_02, T.NAZWA as Nazwa,
        LP.ID_LP, T.Rodzaj, T.Mnoznik, T.CzyPIT, T.CzyZUS_S, T.CzyZUS_Z, T.CzyPPK, T.CzyU26, T.Czy3U, T.CzyKUP50,
        T.CzySwiadczNieodpl, T.CzyRyczaltSanitarny,
        (case when T.CzyPIT = 1 then 1 else 0 end) + (case when T.CzyZUS_S = 1 then 2 else 0 end) +
        (case when T.CzyZUS_Z = 1 then 4 else 0 end) + (case when T.CzyPPK = 1 then 8 else 0 end) +
        (case when T.CzyU26 = 1 then 16 else 0 end) + (case when T.Czy3U = 1 then 32 else 0 end) +
        (case when T.CzyKUP50 = 1 then 64 else 0 end) + (case when T.CzySwiadczNieodpl = 1 then 128 else 0 end) +
        (case when T.CzyRyczaltSanitarny = 1 then 256 else 0 end) as CzyOpcja
    from KP_SD_PLP SD
    join KP_SD_TYP T on T.ID = SD.ID_TYPU
    left join KP_SD_LP LP on LP.ID = SD.ID_SD_LP;

-- An employee's PIT-2 statement (kind 194) from the year ROK on: the monthly tax-reducing amount
-- for employment (UP) and for contracts (UCP), and the increased deductible costs (KUP_UP).
create table KP_PRACOWNIK_PIT2 (
    ID integer primary key,
    ID_PRACOWNIKA integer not null references PRACOWNIK (ID_PRACOWNIKA) on delete cascade,
    Rok integer not null,
    UP numeric(15,2),
    UCP numeric(15,2),
    KUP_UP numeric(15,2)
);
create index IX_KP_PRACOWNIK_PIT2 on KP_PRACOWNIK_PIT2 (ID_Pracownika, Rok);

-- The day from which a company pays PPK contributions (it is subject to the act of 4 października
-- 2018 r. o pracowniczych planach kapitałowych from then).
create table KP_PPK_FIRMA (
    ID_FIRMY integer primary key references FIRMA (ID_FIRMY) on delete cascade,
    DATA_OD varchar(10) not null
);

-- An employee's participation in PPK: enrolled from DATA_PRZYSTAPIENIA, resigned from
-- DATA_REZYGNACJI (NULL: not resigned), and the five percents of the base: the employer's basic
-- and additional contribution, the participant's basic, reduced basic (0: none) and additional.
create table KP_PPK_PRACOWNIK (
    ID_PRACOWNIKA integer primary key references PRACOWNIK (ID_PRACOWNIKA) on delete cascade,
    DATA_PRZYSTAPIENIA varchar(10) not null,
    DATA_REZYGNACJI varchar(10),
    podstawowa_pracodawcy numeric(15,6) not null default 1.5,
    dodatkowa_pracodawcy numeric(15,6) not null default 0,
    podstawowa_uczestnika numeric(15,6) not null default 2,
    dodatkowa_uczestnika numeric(15,6) not null default 0,
    obnizona_uczestnika numeric(15,6) not null default 0
);
