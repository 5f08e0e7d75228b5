-- Whether a company's data of a period are ready for the JPK program, per JPK schema. A row is
-- written only by the procedure KP_MODYFIKUJ_INFORMACJE_JPK (C++). KOD_SCHEMATU: 0 JPK_EWP,
-- 1 JPK_FA, 2 JPK_KR, 3 JPK_MAG, 4 JPK_PKPIR, 5 JPK_VAT, 6 JPK_WB, 7 JPK_FARR, 8 JPK_V7, 9 JPK_ST.
-- STAN 1: marked ready here; STAN_JPK: the state the JPK program reports (3 to verify again,
-- 4 verified, 10 sent, 11 receipt collected), never written by this program. TYP_KOREKTY: 0 no
-- correction, 1 the declaration and the records, 2 the declaration only, 3 the records only.
-- PRG_KOD: the program that keeps the row (2 this one).
create table INFORMACJE_SCHEMAT_JPK (
    ID_INFORMACJE_SCHEMAT_JPK integer primary key,
    PRG_KOD integer not null default 2,
    ID_FIRMY integer not null,
    KOD_SCHEMATU integer not null,
    DATA_OD varchar(10) not null,
    DATA_DO varchar(10) not null,
    STAN integer not null default 0,
    STAN_JPK integer not null default 0,
    OPIS varchar(1000) collate POLISH,
    TYP_KOREKTY integer not null default 0,
    DATA_DODANIA varchar(23),
    ID_UZYTK_DODANIA integer,
    DATA_MODYFIKACJI varchar(23),
    ID_UZYTK_MODYFIKACJI integer,
    constraint FK_INFORMACJE_SCHEMAT_JPK_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_INFORMACJE_SCHEMAT_JPK_FIRMA on INFORMACJE_SCHEMAT_JPK (ID_FIRMY, DATA_OD);
create index IX_INFORMACJE_SCHEMAT_JPK_SCHEMAT on INFORMACJE_SCHEMAT_JPK (ID_FIRMY, KOD_SCHEMATU, DATA_OD);

-- The readiness records with the texts the list shows: the period, the schema, the state and the
-- correction kind, and the names of the users who added and last changed them.
create view KP_V_INFORMACJA_JPK as
select I.ID_INFORMACJE_SCHEMAT_JPK, I.PRG_KOD, I.ID_FIRMY, I.KOD_SCHEMATU, I.DATA_OD, I.DATA_DO, I.STAN, I.STAN_JPK,
    I.OPIS, I.TYP_KOREKTY, I.DATA_DODANIA, I.DATA_MODYFIKACJI,
    substr(I.DATA_OD, 9, 2) || '.' || substr(I.DATA_OD, 6, 2) || '.' || substr(I.DATA_OD, 1, 4) || ' - ' ||
        substr(I.DATA_DO, 9, 2) || '.' || substr(I.DATA_DO, 6, 2) || '.' || substr(I.DATA_DO, 1, 4) as INFORMACJA_OKRES2,
    case I.KOD_SCHEMATU when 0 then 'JPK_EWP' when 1 then 'JPK_FA' when 2 then 'JPK_KR' when 3 then 'JPK_MAG'
        when 4 then 'JPK_PKPIR' when 5 then 'JPK_VAT' when 6 then 'JPK_WB' when 7 then 'JPK_FARR'
        when 8 then 'JPK_V7' when 9 then 'JPK_ST' else '' end as INFORMACJA_SCHEMAT,
    case when I.STAN = 1 then 'Gotowy do wysłania' when I.STAN_JPK = 3 then 'Do ponownej weryfikacji'
        when I.STAN_JPK = 4 then 'Zweryfikowany' when I.STAN_JPK = 10 then 'Wysłany'
        when I.STAN_JPK = 11 then 'Odebrane UPO' else 'Niegotowy do wysłania' end as INFORMACJA_STAN,
    case I.TYP_KOREKTY when 1 then 'części deklaracyjnej i ewidencyjnej  pliku'
        when 2 then 'wyłącznie części deklaracyjnej pliku' when 3 then 'wyłącznie części ewidencyjnej  pliku'
        else '' end as TYP_KOREKTY_TXT,
    trim(coalesce(UD.IMIE, '') || ' ' || coalesce(UD.NAZWISKO, '')) as NAZWA_UZYTK_DODANIA,
    trim(coalesce(UM.IMIE, '') || ' ' || coalesce(UM.NAZWISKO, '')) as NAZWA_UZYTK_MODYFIKACJI
from INFORMACJE_SCHEMAT_JPK I
left join KP_UZYTKOWNIK UD on UD.ID = I.ID_UZYTK_DODANIA
left join KP_UZYTKOWNIK UM on UM.ID = I.ID_UZYTK_MODYFIKACJI;

-- One run of the JPK checks of the main window: the company, the structure ("VAT", "KP", "RC",
-- "ST"), the version that applied (null without a version row), the period and who ran it. Its
-- findings go with it.
create table KP_JPK_KONTROLA (
    ID integer primary key,
    ID_FIRMY integer not null,
    TYP_JPK varchar(10) not null,
    WERSJA varchar(20),
    DATA_OD varchar(10) not null,
    DATA_DO varchar(10) not null,
    ID_UZYTKOWNIKA integer not null,
    DATA_KONTROLI varchar(23),
    constraint FK_KP_JPK_KONTROLA_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_KP_JPK_KONTROLA_FIRMA on KP_JPK_KONTROLA (ID_FIRMY, ID);

-- The findings about a company's data: those the JPK program leaves for a readiness record, and
-- those of a run of the checks. RODZAJ: 0 a warning, any other value an error. TABELA and
-- ID_TABELI name the record the finding is about; TYP_OBIEKTU its object type where a check
-- knows it (8 ledger entry, 139 VAT register entry).
create table INFORMACJE_JPK_BLEDY_WALIDACJI (
    ID integer primary key,
    ID_INFORMACJE_SCHEMAT_JPK integer,
    ID_KONTROLI integer,
    PRG_KOD integer not null default 2,
    RODZAJ integer not null default 0,
    ZRODLO varchar(100) collate POLISH,
    POLE varchar(100),
    WARTOSC varchar(250),
    KOMUNIKAT varchar(1000) collate POLISH,
    TABELA varchar(100),
    ID_TABELI integer,
    TYP_OBIEKTU integer,
    constraint FK_INFORMACJE_JPK_BLEDY_INFORMACJA foreign key (ID_INFORMACJE_SCHEMAT_JPK)
        references INFORMACJE_SCHEMAT_JPK (ID_INFORMACJE_SCHEMAT_JPK) on delete cascade,
    constraint FK_INFORMACJE_JPK_BLEDY_KONTROLA foreign key (ID_KONTROLI) references KP_JPK_KONTROLA (ID)
        on delete cascade
);
create index IX_INFORMACJE_JPK_BLEDY_INFORMACJA on INFORMACJE_JPK_BLEDY_WALIDACJI (ID_INFORMACJE_SCHEMAT_JPK, ID);
create index IX_INFORMACJE_JPK_BLEDY_KONTROLA on INFORMACJE_JPK_BLEDY_WALIDACJI (ID_KONTROLI, ID);

-- The version of each JPK structure and the first day it applies to; a check takes the row with
-- the latest DataOd not after the first day of the working month. NrWersjiJPK is the structure's
-- variant as the Ministry of Finance numbers it ("JPK_V7M (3)" is variant 3).
create table KP_JPK_Versions (
    TYP_JPK varchar(10) not null,
    DataOd varchar(10) not null,
    NrWersjiJPK varchar(20) not null,
    primary key (TYP_JPK, DataOd)
);
insert into KP_JPK_Versions (TYP_JPK, DataOd, NrWersjiJPK) values
    -- JPK_VAT (3), Ministry of Finance's logical structure of 2017 (kodSystemowy "JPK_VAT (3)",
    -- wersjaSchemy 1-1), for periods from 1 January 2018.
    ('VAT', '2018-01-01', '3'),
    -- JPK_V7M (1) / JPK_V7K (1), Ministry of Finance's structures of 2020 (regulation of the
    -- Minister of Finance of 15 October 2019 on the detailed scope of data in VAT returns and records),
    -- for periods from 1 October 2020.
    ('VAT', '2020-10-01', '1'),
    -- JPK_V7M (2) / JPK_V7K (2), Ministry of Finance's structures of 2021, for periods from
    -- 1 January 2022.
    ('VAT', '2022-01-01', '2'),
    -- JPK_V7M (3) / JPK_V7K (3), Ministry of Finance's structures published in CRWDE on 19 December
    -- 2025 (2025/12/19/14090 and 2025/12/19/14089; regulation of 12 December 2025), for periods
    -- from 1 February 2026.
    ('VAT', '2026-02-01', '3');
