-- The cases of the maker's tax-order service: what the service hands an accounting office for a
-- client company or partner (a piece of work over a period, with a due date), the products that
-- answer a case, its notes and the amounts its products carry, with the dictionaries behind them
-- and the views the cases list and the case form read. The service's side fills the cases and
-- their dictionaries; this program changes a case's status, adds and removes products, keeps the
-- notes and links products to documents. PrgKod is the code of the program a case is meant for
-- (2 for this program). Dates are ISO text.

-- Statuses of a case. KolorCzcionki and KolorTla are Windows colour values (blue, green, red
-- bytes from the highest, BGR), null when the status has no colour. Only active rows can be
-- chosen; an inactive one may still be a case's status. Ids stay below 128 (the case form keeps a
-- status in one signed byte).
create table FX_SprawaStatusSlownik (
    Id integer primary key,
    Kod varchar(50) not null collate POLISH,
    Nazwa varchar(200) collate POLISH,
    CzyAktywny integer not null default 1,
    KolorCzcionki integer,
    KolorTla integer,
    constraint CK_FX_SprawaStatusSlownik_Id check (Id between 0 and 127)
);

-- Kinds of case ("Rodzaj").
create table FX_SprawaSlownik (
    Id integer primary key,
    Kod varchar(50) not null collate POLISH,
    Opis varchar(500) collate POLISH
);

-- Types of case ("Typ").
create table FX_SprawaTypSlownik (
    Id integer primary key,
    Kod varchar(50) not null collate POLISH,
    Nazwa varchar(200) collate POLISH
);

-- Classes of the days left until a case's due date; FX_Sprawa_V gives each case its class.
create table FX_PozostaloDniStatusSlownik (
    Id integer primary key,
    Nazwa varchar(100) not null collate POLISH
);

-- Names of a case's sending state (StatusSynchronizacji), as lists and the case form show them.
create table FX_StatusSynchronizacjiSlownik (
    Id integer primary key,
    Nazwa varchar(100) not null collate POLISH
);

-- Kinds of product. Typ: 1 a file, 2 an e-declaration (its Nazwa is the name of its declaration
-- type, KP_TYP_DEKLARACJI.nazwa, compared without case), 3 a report of the records, 4 a JPK file.
-- FormatDeklaracji: the form in which an e-declaration is delivered, 1 its XML, 2 its printout as
-- PDF; null or 0 not given. WymaganeUPO: the official receipt is required. Dormo: the kind is
-- offered in this program.
create table FX_ProduktSlownik (
    Id integer primary key,
    Nazwa varchar(200) not null collate POLISH,
    Opis varchar(500) collate POLISH,
    CzyAktywny integer not null default 1,
    Dormo integer not null default 1,
    Typ integer not null,
    FormatDeklaracji varchar(100) collate POLISH,
    WymaganeUPO integer not null default 0,
    constraint CK_FX_ProduktSlownik_Typ check (Typ between 1 and 4)
);
create index IX_FX_ProduktSlownik_Nazwa on FX_ProduktSlownik (Nazwa, Id);

-- The cases. Id_Firma is null for a partner's case, Id_Udzialowiec for a company's.
-- StatusSynchronizacji: 0 not sent, 1 sent, 2 being sent, 3 sending failed; with DataWyslania
-- written by the service's side only.
create table FX_Sprawa (
    Id integer primary key,
    PrgKod integer not null,
    Id_Firma integer,
    Id_Udzialowiec integer,
    Rok integer,
    Miesiac integer,
    Id_FX_SprawaSlownik integer not null,
    Id_FX_SprawaTypSlownik integer not null,
    Id_FX_SprawaStatusSlownik integer not null,
    Numer varchar(50) collate POLISH,
    Wersja numeric(9,0) not null default 1,
    Nazwa varchar(200) collate POLISH,
    Opis varchar(1000) collate POLISH,
    OkresOd varchar(10),
    OkresDo varchar(10),
    TerminZakonczenia varchar(10),
    DataUtworzenia varchar(23) not null default current_timestamp,
    DataWyslania varchar(23),
    StatusSynchronizacji integer not null default 0,
    CzekaNaWykonanie integer not null default 0,
    GuidKorelacji varchar(36),
    GuidKorelacjiKorekty varchar(36),
    constraint FK_FX_Sprawa_Slownik foreign key (Id_FX_SprawaSlownik) references FX_SprawaSlownik (Id),
    constraint FK_FX_Sprawa_Typ foreign key (Id_FX_SprawaTypSlownik) references FX_SprawaTypSlownik (Id),
    constraint FK_FX_Sprawa_Status foreign key (Id_FX_SprawaStatusSlownik) references FX_SprawaStatusSlownik (Id),
    constraint CK_FX_Sprawa_StatusSynchronizacji check (StatusSynchronizacji between 0 and 3)
);
-- The cases list reads one company's or one partner's cases by due date.
create index IX_FX_Sprawa_Firma on FX_Sprawa (PrgKod, Id_Firma, TerminZakonczenia, Id);
create index IX_FX_Sprawa_Udzialowiec on FX_Sprawa (PrgKod, Id_Udzialowiec, TerminZakonczenia, Id);

-- Products of a case. ZSzablonu: the product comes from the case's template (it cannot be
-- removed); Wymagany: required, not added as an additional one. ID_DOKUMENTU_PODSTAWOWEGO links
-- the e-document that is the product's file, DeklaracjaId the declaration (KP_DEKLARACJA) that is
-- the product; null when none.
create table FX_SprawaProdukt (
    Id integer primary key,
    Id_FX_Sprawa integer not null,
    Id_FX_ProduktSlownik integer not null,
    ID_DOKUMENTU_PODSTAWOWEGO integer,
    DeklaracjaId integer,
    ZSzablonu integer not null default 0,
    Wymagany integer not null default 0,
    constraint FK_FX_SprawaProdukt_Sprawa foreign key (Id_FX_Sprawa) references FX_Sprawa (Id) on delete cascade,
    constraint FK_FX_SprawaProdukt_Produkt foreign key (Id_FX_ProduktSlownik) references FX_ProduktSlownik (Id)
);
create index IX_FX_SprawaProdukt_Sprawa on FX_SprawaProdukt (Id_FX_Sprawa, Id);

-- Notes of a case.
create table FX_SprawaNotatka (
    Id integer primary key,
    Id_FX_Sprawa integer not null,
    Tytul varchar(500) not null collate POLISH,
    Tresc text,
    constraint FK_FX_SprawaNotatka_Sprawa foreign key (Id_FX_Sprawa) references FX_Sprawa (Id) on delete cascade
);
create index IX_FX_SprawaNotatka_Sprawa on FX_SprawaNotatka (Id_FX_Sprawa, Tytul, Id);

-- Amounts a product of a case carries (named by the service); KwotaWartosc null until filled.
create table FX_SprawaProduktKwota (
    Id integer primary key,
    Id_FX_SprawaProdukt integer not null,
    KwotaNazwa varchar(200) not null collate POLISH,
    KwotaWartosc numeric(15,2),
    constraint FK_FX_SprawaProduktKwota_Produkt foreign key (Id_FX_SprawaProdukt) references FX_SprawaProdukt (Id)
        on delete cascade
);
create index IX_FX_SprawaProduktKwota_Produkt on FX_SprawaProduktKwota (Id_FX_SprawaProdukt, Id);

-- Products as the case form shows them. Status: 2 the file is linked (ready to send); 1 an
-- e-declaration is linked whose kind needs the official receipt and whose filing has not been
-- accepted yet (it waits for sending and the receipt); 0 nothing linked yet.
create view FX_SprawaProdukt_V as
select P.Id, P.Id_FX_Sprawa, P.Id_FX_ProduktSlownik, PS.Nazwa, PS.Opis,
    P.ID_DOKUMENTU_PODSTAWOWEGO as Id_DokumentuPodstawowego,
    case when P.ID_DOKUMENTU_PODSTAWOWEGO is not null then 1 else 0 end as JestZalacznik,
    P.ZSzablonu, P.Wymagany, PS.Typ,
    case
        when P.ID_DOKUMENTU_PODSTAWOWEGO is not null then 2
        when P.DeklaracjaId is not null and PS.WymaganeUPO = 1 and not exists (
            select 1 from KP_DEKLARACJA D join KP_STATUS_DEKLARACJI SD on SD.KOD = D.Status_KOD
            where D.ID = P.DeklaracjaId and SD.GRUPA = 4) then 1
        else 0
    end as Status
from FX_SprawaProdukt P
join FX_ProduktSlownik PS on PS.Id = P.Id_FX_ProduktSlownik;

create view FX_SprawaNotatka_V as
select Id, Id_FX_Sprawa, Tytul, Tresc from FX_SprawaNotatka;

create view FX_SprawaProduktKwota_V as
select K.Id, P.Id_FX_Sprawa, K.Id_FX_SprawaProdukt, PS.Nazwa as ProduktNazwa, K.KwotaNazwa, K.KwotaWartosc
from FX_SprawaProduktKwota K
join FX_SprawaProdukt P on P.Id = K.Id_FX_SprawaProdukt
join FX_ProduktSlownik PS on PS.Id = P.Id_FX_ProduktSlownik;

-- The counters of a case; a case without products, notes or amounts has no row in the view.
-- A product is prepared once its file is linked.
create view FX_SprawaProduktLiczniki_V as
select Id_FX_Sprawa, count(*) as Wszystkie, count(ID_DOKUMENTU_PODSTAWOWEGO) as Wykonane,
    sum(case when ZSzablonu = 1 then 1 else 0 end) as ZSzablonu
from FX_SprawaProdukt
group by Id_FX_Sprawa;

create view FX_SprawaNotatkaLiczniki_V as
select Id_FX_Sprawa, count(*) as Wszystkie from FX_SprawaNotatka group by Id_FX_Sprawa;

create view FX_SprawaProduktKwotaLiczniki_V as
select P.Id_FX_Sprawa, count(*) as Wszystkie, count(K.KwotaWartosc) as Wypelnione
from FX_SprawaProduktKwota K
join FX_SprawaProdukt P on P.Id = K.Id_FX_SprawaProdukt
group by P.Id_FX_Sprawa;

-- One row per case as the cases list shows it. PozostaloDni: the due date less today, negative
-- when overdue, null without a due date; its class StatusPozostaloDniId: 1 overdue, 2 due within
-- 3 days, 3 later, 4 no due date. ProduktyIlosciOpis: the products with a file of all products
-- ("1 / 3"). CzyWszystkiePoduktyWykonane: the case has products and all are prepared.
create view FX_Sprawa_V as
select S.Id, S.Rok, S.Miesiac, S.PrgKod, S.Id_Firma, S.Id_Udzialowiec,
    SS.Id as SprawaSlownikId, SS.Kod as SprawaKod, SS.Opis as SprawaOpis,
    ST.Id as StatusSlownikId, ST.Kod as StatusKod, ST.Nazwa as StatusNazwa,
    ST.KolorCzcionki as StatusKolorCzcionki, ST.KolorTla as StatusKolorTla,
    TS.Id as TypSlownikId, TS.Kod as TypKod, TS.Nazwa as TypNazwa,
    S.Numer, S.Wersja, S.Nazwa, S.Opis, S.OkresOd, S.OkresDo, S.TerminZakonczenia,
    KP_DniDoTerminu(S.TerminZakonczenia) as PozostaloDni,
    case
        when S.TerminZakonczenia is null then 4
        when KP_DniDoTerminu(S.TerminZakonczenia) < 0 then 1
        when KP_DniDoTerminu(S.TerminZakonczenia) <= 3 then 2
        else 3
    end as StatusPozostaloDniId,
    S.DataUtworzenia, S.DataWyslania,
    cast(coalesce(PL.Wykonane, 0) as varchar(10)) || ' / ' || cast(coalesce(PL.Wszystkie, 0) as varchar(10))
        as ProduktyIlosciOpis,
    case when coalesce(PL.Wszystkie, 0) > 0 and PL.Wykonane = PL.Wszystkie then 1 else 0 end
        as CzyWszystkiePoduktyWykonane,
    coalesce(PL.Wykonane, 0) as ProduktyWykonaneIlosc, coalesce(PL.ZSzablonu, 0) as ProduktyZSzablonuIlosc,
    coalesce(PL.Wszystkie, 0) as ProduktyWszystkieIlosc,
    coalesce(NL.Wszystkie, 0) as NotatkiIlosc,
    S.StatusSynchronizacji, SY.Nazwa as StatusSynchronizacjiOpis,
    S.CzekaNaWykonanie, S.GuidKorelacji, S.GuidKorelacjiKorekty
from FX_Sprawa S
join FX_SprawaSlownik SS on SS.Id = S.Id_FX_SprawaSlownik
join FX_SprawaStatusSlownik ST on ST.Id = S.Id_FX_SprawaStatusSlownik
join FX_SprawaTypSlownik TS on TS.Id = S.Id_FX_SprawaTypSlownik
left join FX_StatusSynchronizacjiSlownik SY on SY.Id = S.StatusSynchronizacji
left join FX_SprawaProduktLiczniki_V PL on PL.Id_FX_Sprawa = S.Id
left join FX_SprawaNotatkaLiczniki_V NL on NL.Id_FX_Sprawa = S.Id;

-- Seed rows. Statuses with rules in the program: 2 (selected after a product change), 3 (done),
-- 4 and 10 (need a note of explanation). Colours: text black, background yellow (BGR 65535),
-- green (BGR 13434828) and light red (BGR 13421823).
insert into FX_SprawaStatusSlownik (Id, Kod, Nazwa, CzyAktywny, KolorCzcionki, KolorTla) values
    (2, 'W toku', 'W toku', 1, 0, 65535),
    (3, 'Zakończona', 'Zakończona', 1, 0, 13434828),
    (4, 'Wstrzymana', 'Wstrzymana', 1, 0, 13421823),
    (10, 'Odrzucona', 'Odrzucona', 1, 0, 13421823);

insert into FX_PozostaloDniStatusSlownik (Id, Nazwa) values
    (1, 'Po terminie'),
    (2, 'Do 3 dni'),
    (3, 'Powyżej 3 dni'),
    (4, 'Bez terminu');

insert into FX_StatusSynchronizacjiSlownik (Id, Nazwa) values
    (0, 'Niewysłana'),
    (1, 'Wysłana'),
    (2, 'W trakcie'),
    (3, 'Błąd');

-- Product kinds: a file, the records' reports, the JPK files, and e-declarations named as their
-- declaration types, each delivered as its XML and needing the official receipt.
insert into FX_ProduktSlownik (Id, Nazwa, Opis, CzyAktywny, Dormo, Typ, FormatDeklaracji, WymaganeUPO) values
    (1, 'PLIK', 'Plik dokumentu', 1, 1, 1, null, 0),
    (2, 'KPIR', 'Księga przychodów i rozchodów', 1, 1, 3, null, 0),
    (3, 'EWID-PRZYCH', 'Ewidencja przychodów', 1, 1, 3, null, 0),
    (4, 'RAP-DOK', 'Raport dokumentów', 1, 1, 3, null, 0),
    (5, 'JPK-V7M', 'JPK_V7M (miesięczny)', 1, 1, 4, null, 0),
    (6, 'JPK-V7M-BK', 'JPK_V7M (miesięczny), wariant BK', 1, 1, 4, null, 0),
    (7, 'JPK-V7K', 'JPK_V7K (kwartalny)', 1, 1, 4, null, 0),
    (8, 'JPK-V7K-BK', 'JPK_V7K (kwartalny), wariant BK', 1, 1, 4, null, 0),
    (11, 'PIT-4R', 'e-Deklaracja PIT-4R', 1, 1, 2, '1', 1),
    (12, 'PIT-8AR', 'e-Deklaracja PIT-8AR', 1, 1, 2, '1', 1),
    (13, 'PIT-11', 'e-Deklaracja PIT-11', 1, 1, 2, '1', 1),
    (14, 'PIT-28', 'e-Deklaracja PIT-28', 1, 1, 2, '1', 1),
    (15, 'PIT-36', 'e-Deklaracja PIT-36', 1, 1, 2, '1', 1),
    (16, 'PIT-36L', 'e-Deklaracja PIT-36L', 1, 1, 2, '1', 1),
    (17, 'VAT-UE', 'e-Deklaracja VAT-UE', 1, 1, 2, '1', 1);
