-- GDPR: the consents of persons (contractors, their contact persons, employees), the dictionaries
-- the consents pick from and the register of exports of personal data. The tables are shared with
-- the maker's GDPR program, which edits the dictionaries; this program only reads them. Dates are
-- Clarion day numbers and times Clarion times (hundredths of a second since midnight plus 1).

-- The kinds of persons a consent belongs to: RODZAJ is the table of the person's object type,
-- OPIS the kind text the register view gives.
create table RODO_RODZAJE_PODMIOTOW (
    ID integer primary key,
    RODZAJ varchar(100) not null,
    OPIS varchar(100) not null
);
create unique index AK_RODO_RODZAJE_PODMIOTOW on RODO_RODZAJE_PODMIOTOW (RODZAJ);

create table RODO_ZRODLA_POZYSKANIA (
    ID integer primary key,
    ZRODLO varchar(100) not null collate POLISH,
    OPIS varchar(255)
);

create table RODO_TRESCI_ZGOD (
    ID integer primary key,
    NAZWA varchar(100) not null collate POLISH,
    TRESC varchar(2000),
    CEL varchar(255),
    OPIS_CELU varchar(1000),
    OKRES_OBOWIAZYWANIA varchar(255),
    NIEAKTYWNA integer not null default 0
);

-- One consent of one person (GUID_PODMIOTU: the GUID column of the person's row).
create table RODO_REJESTR_ZGOD (
    ID integer primary key,
    ID_TRESCI_ZGODY integer,
    ID_ZRODLA_POZYSKANIA integer,
    RODZAJ_PODMIOTU integer,
    GUID_PODMIOTU varchar(36),
    KTO_UDZIELIL varchar(255),
    DATA_ZGODY integer,
    UWAGI varchar(2000),
    DATA_WYCOFANIA integer,
    PRZYCZYNA_WYCOFANIA varchar(1000),
    ID_ZRODLA_WYCOFANIA integer,
    KTO_WPROWADZIL integer,
    DATA_WPROWADZENIA integer,
    GODZINA_WPROWADZENIA integer,
    KTO_ZMIENIL integer,
    DATA_ZMIANY integer,
    GODZINA_ZMIANY integer,
    constraint FK_RODO_REJESTR_ZGOD_TRESC foreign key (ID_TRESCI_ZGODY) references RODO_TRESCI_ZGOD (ID),
    constraint FK_RODO_REJESTR_ZGOD_ZRODLO foreign key (ID_ZRODLA_POZYSKANIA) references RODO_ZRODLA_POZYSKANIA (ID),
    constraint FK_RODO_REJESTR_ZGOD_WYCOFANIE foreign key (ID_ZRODLA_WYCOFANIA) references RODO_ZRODLA_POZYSKANIA (ID),
    constraint FK_RODO_REJESTR_ZGOD_RODZAJ foreign key (RODZAJ_PODMIOTU) references RODO_RODZAJE_PODMIOTOW (ID)
);
-- A person's consents are listed by the person's GUID.
create index IX_RODO_REJESTR_ZGOD_PODMIOT on RODO_REJESTR_ZGOD (GUID_PODMIOTU, RODZAJ_PODMIOTU);

-- One row per use of a right that lets personal data leave the program (PRG_KOD 2: this program).
create table RODO_HISTORIA_EKSPORTOW (
    ID integer primary key,
    PRG_KOD integer not null,
    ID_FIRMY integer,
    NAZWA_EKSPORTU varchar(255),
    OPIS_EKSPORTU varchar(1000),
    ID_UZYTKOWNIKA integer,
    UZYTKOWNIK varchar(100)
);

create view RODO_RODZAJE_PODMIOTOW_V as
    select ID, RODZAJ as Rodzaj, OPIS from RODO_RODZAJE_PODMIOTOW;

create view RODO_ZRODLA_POZYSKANIA_V as
    select ID, ZRODLO, OPIS from RODO_ZRODLA_POZYSKANIA;

create view RODO_TRESCI_ZGOD_V as
    select ID, NAZWA, TRESC, CEL, OPIS_CELU, OKRES_OBOWIAZYWANIA, NIEAKTYWNA from RODO_TRESCI_ZGOD;

-- The register with the names of what its ids point at and its day numbers as dates.
create view RODO_REJESTR_ZGOD_V_ as
    select R.ID, R.ID_TRESCI_ZGODY, T.NAZWA as NAZWA_ZGODY, T.TRESC, T.OKRES_OBOWIAZYWANIA, T.CEL, T.OPIS_CELU,
           R.ID_ZRODLA_POZYSKANIA, Z.ZRODLO as ZRODLO_POZYSKANIA, R.RODZAJ_PODMIOTU,
           P.OPIS as RODZAJ_PODMIOTU_OPIS, R.GUID_PODMIOTU as GUID_Podmiotu, R.KTO_UDZIELIL,
           KP_ClarionDateTimeToSQL(R.DATA_ZGODY, null) as DATA_ZGODY, R.UWAGI,
           KP_ClarionDateTimeToSQL(R.DATA_WYCOFANIA, null) as DATA_WYCOFANIA, R.PRZYCZYNA_WYCOFANIA,
           R.ID_ZRODLA_WYCOFANIA, W.ZRODLO as ZRODLO_WYCOFANIA, R.KTO_WPROWADZIL,
           KP_ClarionDateTimeToSQL(R.DATA_WPROWADZENIA, R.GODZINA_WPROWADZENIA) as DATA_WPROWADZENIA,
           R.GODZINA_WPROWADZENIA, R.KTO_ZMIENIL,
           KP_ClarionDateTimeToSQL(R.DATA_ZMIANY, R.GODZINA_ZMIANY) as DATA_ZMIANY, R.GODZINA_ZMIANY
    from RODO_REJESTR_ZGOD R
    left join RODO_TRESCI_ZGOD T on T.ID = R.ID_TRESCI_ZGODY
    left join RODO_ZRODLA_POZYSKANIA Z on Z.ID = R.ID_ZRODLA_POZYSKANIA
    left join RODO_ZRODLA_POZYSKANIA W on W.ID = R.ID_ZRODLA_WYCOFANIA
    left join RODO_RODZAJE_PODMIOTOW P on P.ID = R.RODZAJ_PODMIOTU;

-- The persons' GDPR GUIDs: "GUID_RODO_" and the table of the person's object type. Rows that exist
-- already get one each.
alter table KONTRAHENT add column GUID_RODO_KONTRAHENT varchar(36);
alter table KONTAKT add column GUID_RODO_Kontakt varchar(36);
alter table PRACOWNIK add column GUID_RODO_pracownik varchar(36);
alter table KP_UZYTKOWNIK add column GUID_RODO_KP_UZYTKOWNIK varchar(36);
update KONTRAHENT set GUID_RODO_KONTRAHENT = RODO_NowyGUID() where GUID_RODO_KONTRAHENT is null;
update KONTAKT set GUID_RODO_Kontakt = RODO_NowyGUID() where GUID_RODO_Kontakt is null;
update PRACOWNIK set GUID_RODO_pracownik = RODO_NowyGUID() where GUID_RODO_pracownik is null;
update KP_UZYTKOWNIK set GUID_RODO_KP_UZYTKOWNIK = RODO_NowyGUID() where GUID_RODO_KP_UZYTKOWNIK is null;
create index IX_KONTRAHENT_GUID_RODO on KONTRAHENT (GUID_RODO_KONTRAHENT);
create index IX_KONTAKT_GUID_RODO on KONTAKT (GUID_RODO_Kontakt);
create index IX_PRACOWNIK_GUID_RODO on PRACOWNIK (GUID_RODO_pracownik);

-- The employee card keeps the day until which the data are processed and the anonymisation mark
-- as the contractor and contact rows do.
alter table PRACOWNIK add column RODO_DATA integer;
alter table PRACOWNIK add column RODO_ZANONIMIZOWANY integer not null default 0;

-- Seed rows: the GDPR program edits them where it is installed.
insert into RODO_RODZAJE_PODMIOTOW (ID, RODZAJ, OPIS) values
    (1, 'KONTRAHENT', 'KONTRAHENT'),
    (2, 'Kontakt', 'KONTAKT'),
    (3, 'pracownik', 'PRACOWNIK');

insert into RODO_ZRODLA_POZYSKANIA (ID, ZRODLO, OPIS) values
    (1, 'Osobiście', 'Zgoda wyrażona osobiście, na piśmie'),
    (2, 'Telefonicznie', 'Zgoda wyrażona w rozmowie telefonicznej'),
    (3, 'Poczta elektroniczna', 'Zgoda przesłana pocztą elektroniczną'),
    (4, 'Formularz internetowy', 'Zgoda wyrażona w formularzu na stronie internetowej');

insert into RODO_TRESCI_ZGOD (ID, NAZWA, TRESC, CEL, OPIS_CELU, OKRES_OBOWIAZYWANIA, NIEAKTYWNA) values
    (1, 'Przetwarzanie danych w celu realizacji umowy',
     'Wyrażam zgodę na przetwarzanie moich danych osobowych w celu zawarcia i wykonania umowy.',
     'Realizacja umowy', 'Przetwarzanie danych niezbędnych do zawarcia i wykonania umowy oraz rozliczeń z nią związanych',
     'Do końca okresu przedawnienia roszczeń z umowy', 0),
    (2, 'Przetwarzanie danych w celach marketingowych',
     'Wyrażam zgodę na przetwarzanie moich danych osobowych w celu przesyłania informacji handlowych i marketingowych.',
     'Marketing', 'Przesyłanie informacji o ofercie, nowościach i promocjach',
     'Do odwołania zgody', 0),
    (3, 'Przesyłanie faktur w formie elektronicznej',
     'Wyrażam zgodę na przesyłanie faktur i korekt faktur w formie elektronicznej na wskazany adres poczty elektronicznej.',
     'Faktury elektroniczne', 'Doręczanie faktur, duplikatów i korekt faktur drogą elektroniczną',
     'Do odwołania zgody', 0);

-- The consents' kinds are guarded by a right of their own; the lists of texts and sources are
-- the consent's pickers.
update KP_FORMS_BROWS set Opis = 'Treść zgody RODO', KOD = 'KP.KartotOg.ZgodyRODO' where ID = 152;
update KP_FORMS_BROWS set Opis = 'Źródło pozyskania zgody RODO', KOD = 'KP.KartotOg.ZgodyRODO' where ID = 153;
update KP_FORMS_BROWS set Opis = 'Zgoda RODO', KOD = 'KP.KartotOg.ZgodyRODO' where ID = 154;

insert into KP_UPRAWNIENIE (KOD, OPIS, RODZAJ, KODTREE, POZIOMTREE, TEKST, RODO, RODO_Eksport) values
    ('KP.KartotOg.ZgodyRODO', 'Zgody RODO', '', '004093', 2, 'Kartoteki ogólne / Zgody RODO', 1, 0),
    ('KP.KartotOg.ZgodyRODO.Dod', 'Dodawanie', '', '004093001', 3, 'Kartoteki ogólne / Zgody RODO / Dodawanie', 1, 0),
    ('KP.KartotOg.ZgodyRODO.Edy', 'Edycja', '', '004093002', 3, 'Kartoteki ogólne / Zgody RODO / Edycja', 1, 0),
    ('KP.KartotOg.ZgodyRODO.Usu', 'Usuwanie', '', '004093003', 3, 'Kartoteki ogólne / Zgody RODO / Usuwanie', 1, 0),
    ('KP.KartotOg.ZgodyRODO.Konf', 'Konfiguracja kolumn listy', '', '004093004', 3, 'Kartoteki ogólne / Zgody RODO / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.ZgodyRODO.DrWid', 'Drukowanie i eksport listy', '', '004093005', 3, 'Kartoteki ogólne / Zgody RODO / Drukowanie i eksport listy', 1, 1);

insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, ID3, ID4, ID5, RODZAJ_DOSTEPU, FLAGA_STANU, STATUS)
    select U.KOD, G.ID, 1, 0, 0, 0, 0, 1, '', 0 from KP_UPRAWNIENIE U, KP_GRUPA G
    where U.KOD in ('KP.KartotOg.ZgodyRODO', 'KP.KartotOg.ZgodyRODO.Dod', 'KP.KartotOg.ZgodyRODO.Edy',
                    'KP.KartotOg.ZgodyRODO.Usu', 'KP.KartotOg.ZgodyRODO.Konf', 'KP.KartotOg.ZgodyRODO.DrWid')
      and G.ID = 1;

-- Printing and exporting the lists of persons lets personal data leave the program: each use is
-- registered in RODO_HISTORIA_EKSPORTOW. The contractors list prints through its report's right.
update KP_UPRAWNIENIE set RODO = 1, RODO_Eksport = 1
where KOD in ('KP.Fm.KartotFirm.Kontr.DrWid', 'KP.Fm.KartotFirm.Kontr.Kontakt.DrWid', 'KP.Fm.Op.Plac.Prac.DrWid',
              'KP.Ud.DrWid', 'KP.Admin.Uzytk.DrWid', 'KP.Rap.Inne.ListaKontr');
