-- Civil-law contracts of a company: contracts of mandate (RODZAJ_UMOWY 1) and for specific work
-- (2) with a contractor kept as an employee of the company. The keys come from counter 47.
-- OKRES_DO NULL: no end date. RODZAJ_DOCHODU 1 mandate or specific work, 2 artistic activity,
-- 3 copyright. KOSZTY_UZYSKANIA is a percentage of revenue, KOSZTY_UZYSKANIA_KWOTA an amount;
-- one of them is 0. SPOSOB_PLATNOSCI 1 equal monthly instalments, 2 any. Do_Umowy: KWOTA is the
-- whole contract's amount (1) or one instalment's (0). Data_Startowa is the date of the first bill
-- of the schedule. KOD_IFT is the contract's position in the IFT-1 information (0 none). The eight
-- exemption columns are kept per bill; the contract leaves them NULL.
create table KP_UMOWA (
    ID integer primary key,
    ID_FIRMY integer not null,
    ID_PRACOWNIKA integer not null default 0,
    NUMER varchar(20) collate POLISH,
    DATA_UMOWY varchar(10),
    OKRES_OD varchar(10),
    OKRES_DO varchar(10),
    RODZAJ_UMOWY integer not null default 1,
    KOSZTY_UZYSKANIA numeric(15,6) not null default 0,
    KOSZTY_UZYSKANIA_KWOTA numeric(15,2) not null default 0,
    STAWKA_PODATKOWA numeric(15,6) not null default 0,
    RODZAJ_DOCHODU integer not null default 1,
    TRESC varchar(2000),
    INNE_POSTANOWIENIA varchar(4000),
    KOD_TYTULU_UBEZPIECZENIA varchar(6),
    EMERYTALNE integer not null default 0,
    CHOROBOWE integer not null default 0,
    RENTOWE integer not null default 0,
    WYPADKOWE integer not null default 0,
    ZDROWOTNE integer not null default 0,
    SPOSOB_PLATNOSCI integer not null default 1,
    KWOTA numeric(15,2) not null default 0,
    Do_Umowy integer not null default 1,
    Podatek_Zryczaltowany integer not null default 0,
    Ilosc_Rat numeric(15,2) not null default 1 check (Ilosc_Rat between 1 and 1000),
    Data_Startowa varchar(10),
    Na_Konto integer not null default 0,
    Brak_FP integer not null default 0,
    Brak_FGSP integer not null default 0,
    REPREZENTANT varchar(100),
    KOD_IFT integer not null default 0,
    Oblicz_0PITDM integer,
    Oblicz_PIT0OP integer,
    Oblicz_PIT0PE integer,
    Oblicz_PIT04D integer,
    Wartosc_0PITDM numeric(15,2),
    Stosuj_WNNZNP integer,
    Stosuj_WNNKU integer,
    Stosuj_WNNUKS integer,
    NieUwzgledniaj0701 integer not null default 0,
    ChoroboweZLimitem integer not null default 0,
    constraint FK_KP_UMOWA_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (47, 'KP_UMOWA', 'ID');
-- The list pages through a company's contracts by each column it sorts by, the key last; the
-- number check of a year reads (company, number, date).
create index IX_KP_UMOWA_NUMER on KP_UMOWA (ID_FIRMY, NUMER, DATA_UMOWY, ID);
create index IX_KP_UMOWA_DATA on KP_UMOWA (ID_FIRMY, DATA_UMOWY, ID);
create index IX_KP_UMOWA_KWOTA on KP_UMOWA (ID_FIRMY, KWOTA, ID);
create index IX_KP_UMOWA_OKRES_OD on KP_UMOWA (ID_FIRMY, OKRES_OD, ID);
create index IX_KP_UMOWA_OKRES_DO on KP_UMOWA (ID_FIRMY, OKRES_DO, ID);
create index IX_KP_UMOWA_PRACOWNIK on KP_UMOWA (ID_PRACOWNIKA);

-- The contracts as their list and printout read them: the contractor's name and the sums of the
-- contract's bills (tax advance, amount due, health and the social contributions of the payer
-- and of the contractor). "Zastosuj 0 PIT" shows when any bill applies the relief.
create view KP_V_UMOWA as
    select U.ID, U.NUMER, U.DATA_UMOWY, P.NAZWISKO, P.IMIE_1, U.ID_FIRMY, U.KWOTA,
        coalesce(B.ZALICZKA, 0) as ZALICZKA, coalesce(B.NALEZNOSC, 0) as NALEZNOSC, U.OKRES_OD, U.OKRES_DO,
        U.RODZAJ_UMOWY, U.KOD_TYTULU_UBEZPIECZENIA,
        coalesce(B.ZDROWOTNE_POBRANE, 0) as UBEZPIECZENIE_ZDROWOTNE_POBRANE,
        coalesce(B.ZDROWOTNE_ODLICZONE, 0) as UBEZPIECZENIE_ZDROWOTNE_ODLICZONE,
        coalesce(B.SEP, 0) as EMERYTALNE_ZLECENIODAWCY, coalesce(B.SEU, 0) as EMERYTALNE_ZLECENIOBIORCY,
        coalesce(B.SRP, 0) as RENTOWE_ZLECENIODAWCY, coalesce(B.SRU, 0) as RENTOWE_ZLECENIOBIORCY,
        coalesce(B.SCU, 0) as CHOROBOWE_ZLECENIOBIORCY, coalesce(B.SWP, 0) as WYPADKOWE_PRACODAWCY,
        coalesce(B.Oblicz_0PITDM, 0) as Oblicz_0PITDM, coalesce(B.Wartosc_0PITDM, 0) as Wartosc_0PITDM,
        U.ID_PRACOWNIKA, P.NAZWISKO || ' ' || P.IMIE_1 as PRACOWNIK
    from KP_UMOWA U
    left join PRACOWNIK P on P.ID_PRACOWNIKA = U.ID_PRACOWNIKA
    left join (select ID_NAGLOWKA, sum(ZALICZKA_NA_PODATEK) as ZALICZKA, sum(NALEZNOSC) as NALEZNOSC,
            sum(UBEZPIECZENIE_ZDROWOTNE_POBRANE) as ZDROWOTNE_POBRANE,
            sum(UBEZPIECZENIE_ZDROWOTNE_ODLICZONE) as ZDROWOTNE_ODLICZONE, sum(SEP) as SEP, sum(SEU) as SEU,
            sum(SRP) as SRP, sum(SRU) as SRU, sum(SCU) as SCU, sum(SWP) as SWP,
            max(coalesce(Oblicz_0PITDM, 0)) as Oblicz_0PITDM, sum(Wartosc_0PITDM) as Wartosc_0PITDM
        from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 2 group by ID_NAGLOWKA) B on B.ID_NAGLOWKA = U.ID;
