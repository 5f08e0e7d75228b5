-- The snapshot of a position's additional components (KP_SD_PLP) taken by the position form when
-- it loads them, one set per position and user: a cancel of the form puts these rows back in
-- place of the components, an OK drops them. ID holds the id of the copied row.
create table KP_SD_PLP_TMP (
    ID integer not null,
    ID_PLP integer not null,
    ID_SD_LP integer,
    ID_TYPU integer not null,
    RODZAJ integer not null,
    KWOTA_01 numeric(15,2),
    TXT_01 varchar(200),
    ID_01 integer,
    MNOZNIK_01 numeric(15,6),
    KWOTA_02 numeric(15,2),
    TXT_02 varchar(200),
    ID_02 integer,
    MNOZNIK_02 numeric(15,6),
    ID_UZYTKOWNIKA integer not null
);
create index IX_KP_SD_PLP_TMP_POZYCJA on KP_SD_PLP_TMP (ID_PLP, ID_UZYTKOWNIKA);

-- Whether a type is used anywhere (the checks of its form and of its delete).
create index IX_KP_SD_PLP_TYP on KP_SD_PLP (ID_TYPU, ID_PLP);
create index IX_KP_SD_PLP_LISTA on KP_SD_PLP (ID_SD_LP);
-- The type list sorts by name within a company; its flags filter it.
create index IX_KP_SD_TYP_NAZWA on KP_SD_TYP (NAZWA, ID);

-- The component types of every company, offered for import into another: the three-letter
-- kind text beside the flags. The importing list keeps to the companies its user may open.
create view KP_V_SD_PLP_2 as
    select T.ID, T.ID_FIRMY, T.NAZWA, T.CzyPIT, T.CzyZUS_S, T.CzyZUS_Z, T.CzyPPK, T.CzyU26, T.Czy3U, T.CzyKUP50,
        T.CzySwiadczNieodpl, T.Mnoznik,
        case T.Rodzaj when 10000 then 'WYN' when 50000 then 'EKW' when 60000 then 'POT' when 70000 then 'KUP' end
            as RodzajTxt,
        T.CzyRyczaltSanitarny
    from KP_SD_TYP T;
