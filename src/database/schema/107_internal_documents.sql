-- Internal documents: a document the company issues to itself for a cost or revenue that no
-- outside paper backs. The row is made (and held) by KP_DowodWewnetrznyDodaj when its form
-- opens; the form's save fills it. RODZAJ 1: quantity x price items, 2: described amounts.
-- STATUS bit 1: an art. 24d source, bit 2: depreciation. Flaga/ID_Uzytkownika reserve a row
-- for the user whose form holds it.
create table KP_DOWOD_WEWNETRZNY (
    ID integer primary key,
    ID_Firmy integer not null,
    Numer varchar(20) collate POLISH,
    Nazwa varchar(20) collate POLISH,
    Data varchar(10),
    Kwota numeric(15,2) not null default 0,
    ID_Kontrahenta integer,
    Typ_Kontrahenta varchar(1) not null default 'K',
    Kontrahent_Nip varchar(30),
    Kontrahent_Nazwa varchar(250) collate POLISH,
    Kontrahent_Adres varchar(60),
    Kontrahent_KOD_KRAJU varchar(2),
    Rodzaj integer not null default 1,
    Kwota_Slownie integer not null default 1,
    Opis1 varchar(120),
    Opis2 varchar(180),
    ID_Zdarzenia integer not null default 0,
    ID_Zrodla integer not null default 1,
    Status integer not null default 0,
    Zaksiegowany integer not null default 0,
    Flaga integer not null default 0,
    ID_Uzytkownika integer not null default 0
);
create index IX_KP_DOWOD_WEWNETRZNY_FIRMA on KP_DOWOD_WEWNETRZNY (ID_Firmy, Data, ID);
create index IX_KP_DOWOD_WEWNETRZNY_NUMER on KP_DOWOD_WEWNETRZNY (ID_Firmy, Numer);
create index IX_KP_DOWOD_WEWNETRZNY_ZRODLO on KP_DOWOD_WEWNETRZNY (ID_Zrodla);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (23, 'KP_DOWOD_WEWNETRZNY', 'ID');

-- The items of a document. Ilosc and Kwota: quantity and unit price (kind 1) or the amount
-- (kind 2, Ilosc 0). ID_ZAPISU: the ledger entry an item accounts for (art. 24d), 0 none.
-- Dodatkowe: 0 none, 1 the owner's social-insurance contributions counted as costs.
create table KP_POZYCJA_DOWODU_WEWNETRZNEGO (
    ID integer primary key,
    ID_Dowodu_Wewnetrznego integer not null,
    Nr_Pozycji integer not null default 0,
    Tekst varchar(100) collate POLISH,
    Jednostka_miary varchar(10),
    Ilosc numeric(15,4) not null default 0,
    Kwota numeric(15,2) not null default 0,
    Wartosc numeric(15,2) not null default 0,
    ID_ZAPISU integer not null default 0,
    TYP_OBIEKTU_POWIAZANEGO integer not null default 0,
    ID_OBIEKTU_POWIAZANEGO integer not null default 0,
    Dodatkowe integer not null default 0,
    constraint FK_KP_POZYCJA_DW_DOWOD foreign key (ID_Dowodu_Wewnetrznego) references KP_DOWOD_WEWNETRZNY (ID)
        on delete cascade
);
create index IX_KP_POZYCJA_DW_DOWOD on KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID_Dowodu_Wewnetrznego, ID);
create index IX_KP_POZYCJA_DW_ZAPIS on KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID_ZAPISU);

-- The entries posted from or settled by a document are found by these links.
create index IX_KP_ZAPIS_DW_ROZLICZAJACY on KP_ZAPIS (IDDWRozliczajacego);
create index IX_KP_ZAPIS_OBIEKT_POWIAZANY on KP_ZAPIS (ID_Obiektu_Powiazanego, Typ_Obiektu_Powiazanego);

-- Every item with its document: the items list, and the document form's grid. ZAPIS_ISTNIEJE
-- is 1 when the item refers to a ledger entry that no longer exists (the grid's "Brak zapisu").
-- Wartosc: the item's value to the grosz (quantity x price rounded by the program, the amount
-- itself for described amounts).
create view KP_V_PDW as
select P.ID, P.ID_Dowodu_Wewnetrznego ID_DW, P.Nr_Pozycji, P.Tekst, P.Jednostka_miary, P.Ilosc, P.Kwota,
       P.Wartosc, P.ID_ZAPISU, P.TYP_OBIEKTU_POWIAZANEGO, P.ID_OBIEKTU_POWIAZANEGO, P.Dodatkowe,
       case when P.ID_ZAPISU <> 0 and not exists (select 1 from KP_ZAPIS Z where Z.ID = P.ID_ZAPISU) then 1 else 0 end
           ZAPIS_ISTNIEJE,
       case P.Dodatkowe when 1 then 'Składki ZUS podatnika lub współpracownika zaliczone do KUP' else 'brak' end
           DodatkoweTxt,
       D.ID_Firmy ID_FIRMY, D.Numer, D.Data, D.Kontrahent_Nazwa, D.Kontrahent_Nip, D.Rodzaj RODZAJ,
       D.ID_Zrodla
from KP_POZYCJA_DOWODU_WEWNETRZNEGO P
join KP_DOWOD_WEWNETRZNY D on D.ID = P.ID_Dowodu_Wewnetrznego;
