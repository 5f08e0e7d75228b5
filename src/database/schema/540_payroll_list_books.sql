-- A payroll list in the books: whether it is posted to the ledger and the entry that posted it
-- (the latest, when it was posted again). A list posted is marked only when its entry is saved.
alter table KP_LISTA_PLAC add column ZAKSIEGOWANA integer not null default 0;
alter table KP_LISTA_PLAC add column ID_ZAPISU integer;

-- Posting a payroll list has a right of its own, beside the posting of contract bills; it goes
-- to the administrators' group, other groups get it through the rights editor.
insert into KP_UPRAWNIENIE (KOD, OPIS, RODZAJ, KODTREE, POZIOMTREE, TEKST, RODO, RODO_Eksport) values
    ('KP.Fm.Op.Plac.ListyPlac.Ksieg', 'Księgowanie', 'FW', '002007008050006', 5, 'Firma / Operacje / Płace / Listy płac / Księgowanie', 0, 0);
insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, ID3, ID4, ID5, RODZAJ_DOSTEPU, FLAGA_STANU, STATUS)
    select U.KOD, G.ID, 1, 0, 0, 0, 0, 1, '', 0 from KP_UPRAWNIENIE U, KP_GRUPA G
    where U.KOD = 'KP.Fm.Op.Plac.ListyPlac.Ksieg' and G.ID = 1;

-- The positions of the payroll lists (not the bills of contracts) with their employee, their
-- list's number and date and the company, as the positions browser lists them.
create view KP_V_POZYCJE_LISTY_PLAC as
    select PLP.ID, PLP.ID_NAGLOWKA as ID_LISTY, P.NAZWISKO || ' ' || P.IMIE_1 as PRACOWNIK, LP.NUMER,
        LP.DATA_LISTY, PLP.PLACA_ZASADNICZA, PLP.ZUSU, PLP.ZUSP, PLP.NALEZNOSC, PLP.ZALICZKA_NA_PODATEK,
        PLP.UBEZPIECZENIE_ZDROWOTNE_POBRANE, PLP.EKWIWALENT, PLP.POTRACENIA, LP.ID_FIRMY, PLP.BRUTTO,
        PLP.KOSZT_UZYSKANIA, PLP.NA_KONTO_OSOBISTE, PLP.NA_KONTO_WSZYSTKO, PLP.PRZELEW,
        PLP.ID_DOKUMENTU_FINANSOWEGO, PLP.ID_PRACOWNIKA, PLP.DATA_PPK, PLP.PPK_PracStPodWart,
        PLP.PPK_PracStDodWart, PLP.PPK_UczeStPodWart, PLP.PPK_UczeStDodWart, PLP.Oblicz_0PITDM,
        PLP.Wartosc_0PITDM
    from KP_POZYCJA_LISTY_PLAC PLP
    join KP_LISTA_PLAC LP on LP.ID = PLP.ID_NAGLOWKA
    join PRACOWNIK P on P.ID_PRACOWNIKA = PLP.ID_PRACOWNIKA
    where PLP.TYP_NAGLOWKA = 1;
-- The browser sorts the company's positions by the list number or date.
create index IX_KP_LISTA_PLAC_FIRMA_NUMER on KP_LISTA_PLAC (ID_FIRMY, NUMER);
