-- The declaration registers: amounts kept by hand for fields of declarations, one row an amount
-- of a register type at a date for a company (UdzialowiecProgramFirma 1 of its type) or a
-- partner (-1). A type feeds the declaration types linked to it.
create table KP_D_EWIDENCJA_TYPY (
    ID integer primary key,
    Opis varchar(250) collate POLISH not null default '',
    Skrot varchar(60) collate POLISH not null default '',
    Akronim varchar(20) not null default '',
    UdzialowiecProgramFirma integer not null default 1,
    DataOd datetime,
    DataDo datetime
);

create table KP_D_EWIDENCJA_POWIAZANIA (
    IDTypuEwidencji integer not null references KP_D_EWIDENCJA_TYPY (ID) on delete cascade,
    IDTypuDeklaracji integer not null,
    primary key (IDTypuEwidencji, IDTypuDeklaracji)
);

create table KP_D_EWIDENCJA_KWOTY (
    ID integer primary key,
    IDTypuEwidencji integer not null default 0,
    Data datetime,
    Kwota numeric(15,2) not null default 0,
    Uwagi varchar(60) not null default '',
    IDWlasciciela integer not null default 0,
    ID_Kontrahenta integer not null default 0,
    Kontrahent_NIP varchar(50) not null default '',
    Kontrahent_Nazwa varchar(250) collate POLISH not null default '',
    Kontrahent_Adres varchar(250) not null default '',
    KONTRAHENT_KOD_KRAJU varchar(10) not null default '',
    NR_DOKUMENTU varchar(60) collate POLISH not null default '',
    DataWystawienia datetime,
    DataSprzedazyZakupu datetime,
    RODZAJ_TRANSAKCJI_HANDLOWEJ varchar(250) not null default '',
    ZWERYF_RODZ_TRANS_HAND integer not null default 0
);
create index IX_KP_D_EWIDENCJA_KWOTY_WLASCICIEL on KP_D_EWIDENCJA_KWOTY (IDWlasciciela, Data, ID);

-- The list: each amount with its type's description and side and the declaration it concerns.
create view KP_V_EWIDENCJA_KWOTY as
select
    K.ID,
    K.IDTypuEwidencji,
    K.Data as DATA,
    K.Kwota,
    coalesce((select min(TD.nazwa) from KP_D_EWIDENCJA_POWIAZANIA P join KP_TYP_DEKLARACJI TD on TD.typ =
        P.IDTypuDeklaracji where P.IDTypuEwidencji = K.IDTypuEwidencji), '') as Dotyczy_DEKLARACJI,
    K.Uwagi as UWAGI,
    coalesce(T.Opis, '') as Opis,
    K.IDWlasciciela as IDWLasciciela,
    coalesce(T.UdzialowiecProgramFirma, 0) as UdzialowiecProgramFirma,
    K.Kontrahent_NIP,
    K.Kontrahent_Nazwa as KOntrahent_Nazwa,
    K.NR_DOKUMENTU
from KP_D_EWIDENCJA_KWOTY K
left join KP_D_EWIDENCJA_TYPY T on T.ID = K.IDTypuEwidencji;

-- The register types of the program:
--   7 and 8: the corrections of input VAT of art. 89b ust. 1 and 4 of the VAT act (ustawa z dnia
--     11 marca 2004 r. o podatku od towarów i usług, in force in this form from 1.01.2013), fed
--     into VAT-7; from January 2017 the VAT registers carry them and the editor refuses them;
--   2022010101: the health contributions paid from 2022 (the PIT/O register item of that id),
--     fed into the returns and advances that deduct them: PIT-28, PIT-36L and ZPIT-5L.
insert into KP_D_EWIDENCJA_TYPY (ID, Opis, Skrot, Akronim, UdzialowiecProgramFirma, DataOd, DataDo) values
    (7, 'Korekta podatku naliczonego - art. 89b ust. 1 (niezapłacone faktury)', 'Art. 89b ust. 1', '89B1', 1,
     '2013-01-01', null),
    (8, 'Zwiększenie podatku naliczonego - art. 89b ust. 4 (zapłata po korekcie)', 'Art. 89b ust. 4', '89B4', 1,
     '2013-01-01', null),
    (2022010101, 'Składki na ubezpieczenie zdrowotne (od 2022 roku)', 'Składki zdrowotne', 'ZDR', -1, '2022-01-01',
     null);
insert into KP_D_EWIDENCJA_POWIAZANIA (IDTypuEwidencji, IDTypuDeklaracji) values
    (7, 3),
    (8, 3),
    (2022010101, 22),
    (2022010101, 24),
    (2022010101, 9);
