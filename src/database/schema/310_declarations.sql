-- The declarations: their types, the templates (versions of a type), the stored declarations
-- with their field values, messages and amounts, the two views over them, the authors and tax
-- offices configured per type for a company or a partner, and the PIT-RC declarations waiting
-- for their verification.

-- Declaration types. dotyczy: 1 a partner's, 2 a company's, 3 an employee's declaration.
-- glowna 1: a main type (the shortcuts, the type list and the tax office of a type consider only
-- these); obslugiwana 1: the program makes declarations of the type. ID_SKROTU: the keyboard
-- shortcut bound to creating one in the register (16384 + the keypad key), 0 or NULL none.
create table KP_TYP_DEKLARACJI (
    typ integer primary key,
    nazwa varchar(100) not null collate POLISH,
    obslugiwana integer not null default 0,
    glowna integer not null default 0,
    dotyczy integer not null default 2,
    ID_SKROTU integer
);
create index IX_KP_TYP_DEKLARACJI_NAZWA on KP_TYP_DEKLARACJI (nazwa, typ);

-- Every type the program knows, named as its form is. Whose declaration each is follows the
-- forms (company 2, partner 1, employee 3); ZAP-3 (41) is filed for the company and for its
-- employees alike and stands with the employees (3), so the employees' register can bind it to
-- a shortcut. Not main (glowna 0): the corrections, which go with the declaration they correct,
-- and the calculation and auxiliary forms (summing, PIT-RC, the VAT-7 form for JPK), which are
-- filed with no office. obslugiwana 1 only for the types whose templates the program ships; a
-- type gets it with its first template.
insert into KP_TYP_DEKLARACJI (typ, nazwa, obslugiwana, glowna, dotyczy) values
    (1, 'ZPIT-5', 1, 1, 1),
    (3, 'VAT-7', 1, 1, 2),
    (4, 'ZPIT-4', 1, 1, 2),
    (5, 'PIT-8A', 0, 1, 2),
    (6, 'PIT-8B', 0, 1, 2),
    (7, 'PIT-11', 1, 1, 3),
    (8, 'PIT-40', 0, 1, 3),
    (9, 'ZPIT-5L', 1, 1, 1),
    (10, 'VAT-UE', 1, 1, 2),
    (13, 'VAT-UEK', 1, 0, 2),
    (15, 'VAT-R', 0, 1, 2),
    (16, 'NIP-1', 0, 1, 2),
    (17, 'NIP-2', 0, 1, 2),
    (18, 'NIP-3 (Firmy)', 0, 1, 2),
    (19, 'NIP-3 (Udziałowca)', 0, 1, 1),
    (20, 'NIP-3 (Pracownika)', 0, 1, 3),
    (21, 'PIT-4R', 1, 1, 2),
    (22, 'PIT-28', 1, 1, 1),
    (23, 'PIT-36', 1, 1, 1),
    (24, 'PIT-36L', 1, 1, 1),
    (25, 'PIT-8AR', 1, 1, 2),
    (36, 'VAT-Z', 0, 1, 2),
    (37, 'ZPIT-8A', 1, 1, 2),
    (38, 'UPL-1', 0, 1, 1),
    (39, 'UPL-1', 0, 1, 2),
    (40, 'EDG-1', 0, 1, 2),
    (41, 'ZAP-3', 0, 1, 3),
    (42, 'OPL-1', 0, 1, 1),
    (43, 'OPL-1', 0, 1, 2),
    (44, 'IFT-1', 1, 1, 3),
    (45, 'VAT-27', 0, 1, 2),
    (46, 'VAT-27 korekta', 0, 0, 2),
    (48, 'VAT-9M', 0, 1, 2),
    (50, 'VAT-8', 0, 1, 2),
    (51, 'IFT-1R', 1, 1, 3),
    (52, 'VAT-29', 0, 1, 2),
    (53, 'VII-DO', 0, 1, 2),
    (54, 'VIU-R', 0, 1, 2),
    (55, 'VII-R', 0, 1, 2),
    (56, 'VIU-DO', 0, 1, 2),
    (57, 'VAT-26', 1, 1, 2),
    (58, 'NIP-8', 0, 1, 2),
    (59, 'DSF-1', 0, 1, 1),
    (501, 'SUM-XR', 1, 0, 2),
    (503, 'VAT-7 JPK', 1, 0, 2),
    (504, 'SUM-RC', 1, 0, 2),
    (505, 'PIT-RC', 1, 0, 1),
    (506, 'SUM-XR (metoda kasowa)', 1, 0, 2),
    (507, 'SUM-RC (metoda kasowa)', 1, 0, 2),
    (508, 'PIT-RCN', 1, 0, 1);

-- Templates: the versions of a type with their validity. ID below 49: a template of the
-- per-period libraries; from 49 the forms engine's (its form file Formularze/<NazwaWzorca>.wpform)
-- or, with ID_EDEK_DEKLARACJA_DEF, the e-forms engine's. The program's own templates take ids
-- from 1000. NAZWA_TYPU is what each declaration keeps as its Wzorzec; UdzialowiecProgramFirma
-- says whose declarations the template makes (-1 partner, 1 company, 2 employee); UprOblicz and
-- UprDrukuj the rights to compute and to print them; PolePrzelewu the field with the amount to pay.
create table KP_WZORZEC_DEKLARACJI (
    ID integer primary key,
    TYP integer not null,
    NAZWA_TYPU varchar(100) collate POLISH,
    Nazwa varchar(200) collate POLISH,
    NazwaWzorca varchar(100),
    NazwaProcedury varchar(100),
    DataOd varchar(10),
    DataDo varchar(10),
    NumerWersji integer not null default 0,
    Uwagi varchar(1000),
    ID_EDEK_DEKLARACJA_DEF integer,
    CzyEDeklaracja integer not null default 0,
    UdzialowiecProgramFirma integer not null default 1,
    UprOblicz varchar(100),
    UprDrukuj varchar(100),
    PolePrzelewu varchar(100),
    KOMUNIKAT_DODATKOWY varchar(2000)
);
create unique index AK_KP_WZORZEC_DEKLARACJI_NAZWA on KP_WZORZEC_DEKLARACJI (NazwaWzorca);
create index IX_KP_WZORZEC_DEKLARACJI_TYP on KP_WZORZEC_DEKLARACJI (TYP, DataOd);
create index IX_KP_WZORZEC_DEKLARACJI_NAZWA_TYPU on KP_WZORZEC_DEKLARACJI (NAZWA_TYPU, TYP);

-- Stored declarations (object types 30, 98 and 99; keys from counter 30). ID_UDZIALOWCA the owner:
-- the company or the partner as UdzialowiecFirma says (1, -1); ID_PRACOWNIKA the employee of an
-- employee's declaration (0 none). MIESIAC_ROK and Data_Do the period (Data_Do NULL: the month of
-- MIESIAC_ROK), Data the last save. WLASCIWA 1: the proper declaration of its period. Flagi bit 0
-- rental only, bit 1 and 2 how it was validated. Informacje to Bledy_ED the numbers of messages
-- of each kind at the save. Status_KOD and Status the filing state (0 "Nie dotyczy", 800-899
-- paper, 900 on electronic); the columns after them belong to electronic filing and the receipt.
create table KP_DEKLARACJA (
    ID integer primary key,
    ID_WZORCA integer not null,
    ID_UDZIALOWCA integer not null default 0,
    ID_PRACOWNIKA integer not null default 0,
    UdzialowiecFirma integer not null default 1,
    MIESIAC_ROK varchar(10),
    Data_Do varchar(10),
    Nazwa varchar(200) collate POLISH,
    Komentarz varchar(1000),
    Data varchar(23),
    WLASCIWA integer not null default 0,
    Extra varchar(4000),
    Flagi integer not null default 0,
    Informacje integer not null default 0,
    Ostrzezenia integer not null default 0,
    Bledy integer not null default 0,
    Bledy_ED integer not null default 0,
    Podatnik varchar(200) collate POLISH,
    Wzorzec varchar(100) collate POLISH,
    Liczona integer not null default 1,
    E_Deklaracja text,
    E_DEKLARACJA_SGN text,
    Status_KOD integer not null default 0,
    Status varchar(200),
    Serwer_ED varchar(1),
    ID_Podpisujacego integer,
    UPO text,
    UID varchar(100),
    DataWyslania varchar(23),
    NazwaPodmiotu varchar(500),
    SkrotDokumentu varchar(200),
    SkrotStruktury varchar(200),
    NIP varchar(20),
    StempelCzasowy varchar(100),
    DataPrzyjecia varchar(30),
    NazwaStrukturyLogicznej varchar(200),
    GodzinaPrzyjecia varchar(30),
    Przyjeto varchar(10),
    ID_EDEK_DEKLARACJA integer,
    ID_Wysylajacego integer,
    RodzajPodpisu varchar(1),
    DataPlanowegoWyslania varchar(10),
    ZAblokowana integer not null default 0,
    DisableSilentCalc integer not null default 0,
    ID_Dokumentu_Finansowego integer,
    ID_Dokumentu_Finansowego4KW integer
);
create index IX_KP_DEKLARACJA_WLASCICIEL on KP_DEKLARACJA (ID_UDZIALOWCA, MIESIAC_ROK);
create index IX_KP_DEKLARACJA_WZORZEC on KP_DEKLARACJA (ID_WZORCA);
create index IX_KP_DEKLARACJA_STATUS on KP_DEKLARACJA (STATUS_KOD);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (30, 'KP_DEKLARACJA', 'ID');

-- The field values of a declaration, written again as a whole at each save. id_pola the field
-- ("Formularz" marks the start of a form module, whose name is then the value); POLE_ODNOSNIKA
-- the three-digit group of the module the field belongs to.
create table KP_ZAPIS_DEKLARACJI (
    ID_DEKLARACJI integer not null,
    ID_POLA varchar(200) not null,
    WARTOSC varchar(4999),
    POLE_ODNOSNIKA varchar(3)
);
create index IX_KP_ZAPIS_DEKLARACJI on KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA);

-- The messages of a declaration at its last save: Typ I information, W warning, E error,
-- V error of the electronic declaration.
create table KP_D_KOMUNIKATY (
    IDDeklaracji integer not null,
    Typ varchar(1) not null,
    Zrodlo varchar(200),
    Nazwa varchar(200),
    Tekst varchar(4000),
    Opis varchar(4000),
    Pole varchar(200),
    Przycisk varchar(200),
    Procedura varchar(200)
);
create index IX_KP_D_KOMUNIKATY on KP_D_KOMUNIKATY (IDDeklaracji, Typ);

-- The amounts of a declaration that the details views compare, one row per declaration, filled
-- from its fields when it is saved; a column the declaration's family has not is NULL.
create table KP_D_KWOTY (
    ID_DEKLARACJI integer primary key,
    Przychod numeric(15,2),
    Koszty numeric(15,2),
    Dochod numeric(15,2),
    Strata numeric(15,2),
    ZusSpoleczne numeric(15,2),
    ZUSZdrowotne numeric(15,2),
    PodstawaOpodatkowania numeric(15,2),
    PodatekNalezny numeric(15,2),
    SumaZaliczekNaleznych numeric(15,2),
    SumaZaliczekWplaconych numeric(15,2),
    Nadplata numeric(15,2),
    DoZaplaty numeric(15,2),
    Zaplacono numeric(15,2),
    PrzychodM numeric(15,2),
    KosztyM numeric(15,2),
    DochodM numeric(15,2),
    ZusSpoleczneM numeric(15,2),
    ZusZdrowotneM numeric(15,2),
    SumaZaliczekNaleznychM numeric(15,2),
    POP_26I numeric(15,2),
    POP_26I_LEFT numeric(15,2),
    NadwyzkaZPoprzedniej numeric(15,2),
    VATNabyciaST numeric(15,2),
    VATNabyciaPozostale numeric(15,2),
    VATDoOdliczenia numeric(15,2),
    VATDoPrzeniesienia numeric(15,2),
    NadwyzkaNaliczonegoNadNaleznym numeric(15,2),
    Przychod30 numeric(15,2),
    Przychod55 numeric(15,2),
    Przychod85 numeric(15,2),
    Przychod10 numeric(15,2),
    Przychod17 numeric(15,2),
    Przychod20 numeric(15,2),
    Przychod85N numeric(15,2),
    Przychod12 numeric(15,2),
    Przychod125N numeric(15,2),
    Przychod125 numeric(15,2),
    Przychod14 numeric(15,2),
    Przychod15 numeric(15,2),
    PodatekStosunekPracy numeric(15,2),
    PodatekUmowyZlecenia numeric(15,2),
    PodatekUmowyZrycz numeric(15,2),
    PodatekArt32 numeric(15,2),
    PodatekArt32Pobranie numeric(15,2),
    PodatekRozliczenieRoku numeric(15,2),
    PodatekZaliczenieNadplaty numeric(15,2),
    PodatekZwrotNadplaty numeric(15,2),
    PodatekPFRON numeric(15,2),
    PodatekDoUS numeric(15,2),
    PodatekTerminoweWplacanie numeric(15,2)
);

-- The PIT-RC declarations and whether each has been verified against the books.
create table KP_D_PITRCV (
    ID_DEKLARACJI integer primary key,
    ZWERYFIKOWANA integer not null default 0
);

-- One row per stored declaration with its template and its amounts (the details views, object
-- types 89-92, 180 and 185). It takes the place of the empty view the partners' forms read
-- until the declarations were kept.
drop view KP_D_PRZEGLADARKA;
create view KP_D_PRZEGLADARKA as
select
    D.ID,
    D.ID_WZORCA as IDWzorca,
    W.NazwaWzorca,
    W.TYP as Typ,
    D.WLASCIWA as Wlasciwa,
    D.ID_UDZIALOWCA as IDWlasciciela,
    D.MIESIAC_ROK as Miesiac_Rok,
    D.Data_Do as DataDo,
    K.Przychod,
    K.Koszty,
    K.Dochod,
    K.Strata,
    K.ZusSpoleczne,
    K.ZUSZdrowotne,
    K.PodstawaOpodatkowania,
    K.PodatekNalezny,
    K.SumaZaliczekNaleznych,
    K.SumaZaliczekWplaconych,
    K.Nadplata,
    K.DoZaplaty,
    K.Zaplacono,
    K.PrzychodM,
    K.KosztyM,
    K.DochodM,
    K.ZusSpoleczneM,
    K.ZusZdrowotneM,
    K.SumaZaliczekNaleznychM,
    K.POP_26I,
    K.POP_26I_LEFT,
    K.NadwyzkaZPoprzedniej,
    K.VATNabyciaST,
    K.VATNabyciaPozostale,
    K.VATDoOdliczenia,
    K.VATDoPrzeniesienia,
    K.NadwyzkaNaliczonegoNadNaleznym,
    K.Przychod30,
    K.Przychod55,
    K.Przychod85,
    K.Przychod10,
    K.Przychod17,
    K.Przychod20,
    K.Przychod85N,
    K.Przychod12,
    K.Przychod125N,
    K.Przychod125,
    K.Przychod14,
    K.Przychod15,
    K.PodatekStosunekPracy,
    K.PodatekUmowyZlecenia,
    K.PodatekUmowyZrycz,
    K.PodatekArt32,
    K.PodatekArt32Pobranie,
    K.PodatekRozliczenieRoku,
    K.PodatekZaliczenieNadplaty,
    K.PodatekZwrotNadplaty,
    K.PodatekPFRON,
    K.PodatekDoUS,
    K.PodatekTerminoweWplacanie
from KP_DEKLARACJA D
join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA
left join KP_D_KWOTY K on K.ID_DEKLARACJI = D.ID;

-- The declaration register's rows. The register reads some columns by their position, so the
-- order is kept: 0 ID, 1 MIESIAC_ROK, 2 NAZWA_D (the template), 3 TYP, 4 ID_WZORCA, 5 Data_Do,
-- 6 NAZWA_P (the declaration's name), 7 Komentarz, 8 US (1 when filed with the office: sent on
-- paper or accepted electronically), 9 ID_UDZIALOWCA, 10 DATA (created or changed), 11 WLASCIWA,
-- 12 UdzialowiecFirma, 13-16 the numbers of messages (information, warnings, errors, e-declaration
-- errors), 17 STATUS_KOD, 18 STATUS, 19 ID_PRACOWNIKA, 20 Podatnik, 21 SERWER_ED, 22
-- DataPlanowegoWyslania, 23 DataWyslania, 24 UID, 25 PRACOWNIK, 26 ID_PODPISUJACEGO, 27
-- PODPISUJACY, 28 LICZONA, 29 STATUS_EX (E or T for an electronic or a paper declaration, then
-- its status), 30 CZYEDEKLARACJA, 31 ID_EDEK_DEKLARACJA, 32 ZABLOKOWANA, 33 ID_WYSYLAJACEGO,
-- 34 PRZYJETO, 35 FLAGI, 36 DISABLESILENTCALC (the lock of automatic calculation), 37
-- RODZAJPODPISU (K qualified, P by income, - none), 38 INFORMACJE_DODATKOWE.
create view KP_V_DEKLARACJE as
select
    D.ID,
    D.MIESIAC_ROK,
    coalesce(D.Wzorzec, W.NAZWA_TYPU) as NAZWA_D,
    W.TYP,
    D.ID_WZORCA,
    D.Data_Do,
    D.Nazwa as NAZWA_P,
    D.Komentarz,
    case when D.Status_KOD in (200, 899) then 1 else 0 end as US,
    D.ID_UDZIALOWCA,
    D.Data as DATA,
    D.WLASCIWA,
    D.UdzialowiecFirma,
    D.Informacje,
    D.Ostrzezenia,
    D.Bledy,
    D.Bledy_ED,
    D.Status_KOD,
    D.Status,
    D.ID_PRACOWNIKA,
    D.Podatnik,
    D.Serwer_ED,
    D.DataPlanowegoWyslania,
    D.DataWyslania,
    D.UID,
    case when P.ID_PRACOWNIKA is null then '' else P.NAZWISKO || ' ' || P.IMIE_1 end as PRACOWNIK,
    D.ID_Podpisujacego,
    U.NAZWA as PODPISUJACY,
    D.Liczona,
    case when W.CzyEDeklaracja = 1 then 'E' else 'T' end || ': ' || coalesce(D.Status, '') as STATUS_EX,
    W.CzyEDeklaracja,
    D.ID_EDEK_DEKLARACJA,
    D.ZAblokowana,
    D.ID_Wysylajacego,
    D.Przyjeto,
    D.Flagi,
    D.DisableSilentCalc,
    coalesce(D.RodzajPodpisu, '-') as RodzajPodpisu,
    D.Extra as INFORMACJE_DODATKOWE
from KP_DEKLARACJA D
join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA
left join PRACOWNIK P on P.ID_PRACOWNIKA = D.ID_PRACOWNIKA and D.ID_PRACOWNIKA > 0
left join KP_UZYTKOWNIK U on U.ID = D.ID_Podpisujacego;

-- Who signs the declarations of a type that will be made for an owner (a company for the types
-- of companies and employees, a partner for the partners'): no row, the user signed in when the
-- declaration is made.
create table kp_autor_deklaracji (
    id_naglowka integer not null,
    id_typu_deklaracji integer not null,
    Nazwisko varchar(50) collate POLISH,
    Imie varchar(30) collate POLISH,
    Telefon varchar(30),
    Stanowisko varchar(30),
    constraint PK_kp_autor_deklaracji primary key (id_naglowka, id_typu_deklaracji),
    constraint FK_kp_autor_deklaracji_typ foreign key (id_typu_deklaracji) references KP_TYP_DEKLARACJI (typ)
        on delete cascade
);
create index IX_kp_autor_deklaracji_typ on kp_autor_deklaracji (id_typu_deklaracji);

-- The tax office the declarations of a type made for an owner go to: no row, the office of the
-- owner's address. An office removed from the list takes its rows with it, so the type falls
-- back to the address.
create table kp_urzad_deklaracji (
    id_naglowka integer not null,
    id_typu_deklaracji integer not null,
    id_urzedu integer not null,
    constraint PK_kp_urzad_deklaracji primary key (id_naglowka, id_typu_deklaracji),
    constraint FK_kp_urzad_deklaracji_typ foreign key (id_typu_deklaracji) references KP_TYP_DEKLARACJI (typ)
        on delete cascade,
    constraint FK_kp_urzad_deklaracji_urzad foreign key (id_urzedu) references URZEDY (ID_URZEDU) on delete cascade
);
create index IX_kp_urzad_deklaracji_urzad on kp_urzad_deklaracji (id_urzedu, id_typu_deklaracji);

-- The tax offices by their official code (object type 97): guarded as the list of offices.
insert into KP_FORMS_BROWS (ID, Opis, KOD) values (97, 'Urząd skarbowy', 'KP.KartotOg.US');
create index IX_KODY_US_NAZWA on KODY_US (NazwaUS, ID);

-- The head of each office of the official list, whom a declaration addresses: "Naczelnik" and
-- the office's name in the genitive ("Naczelnik Pierwszego Mazowieckiego Urzędu Skarbowego w
-- Warszawie"). Source: the Ministry of Finance's code list of tax offices (KodyUrzedowSkarbowych,
-- type TKodUS) of the e-declaration schemas, as in the declaration schema PCC-3(6) of 13 December
-- 2023 (http://crd.gov.pl/wzor/2023/12/13/13064/), whose names 62_tax_offices_seed.sql holds;
-- the ordinal and the voivodeship before "Urząd Skarbowy" are the only words that change.
alter table KODY_US add column Naczelnik varchar(150) collate POLISH;
update KODY_US set Naczelnik = 'Naczelnik ' ||
    replace(replace(replace(replace(replace(replace(
        replace(NazwaUS, 'Urząd Skarbowy', 'Urzędu Skarbowego'),
        'Pierwszy ', 'Pierwszego '), 'Drugi ', 'Drugiego '), 'Trzeci ', 'Trzeciego '),
        'ski Urzędu', 'skiego Urzędu'), 'cki Urzędu', 'ckiego Urzędu'), 'zki Urzędu', 'zkiego Urzędu');
