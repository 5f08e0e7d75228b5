-- Whether a company reports more than 20 insured persons to social insurance, kept as a history:
-- each row applies from 1 January of its year (DataOd) until the next row of the company starts.
-- Powyzej20Prac: 0 up to 20 persons, 1 more than 20.
create table KP_RCA_HISTORIA (
    ID integer primary key,
    IDFirmy integer not null,
    DataOd varchar(10) not null,
    Powyzej20Prac integer not null default 0,
    constraint FK_KP_RCA_HISTORIA_FIRMA foreign key (IDFirmy) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_KP_RCA_HISTORIA_FIRMA on KP_RCA_HISTORIA (IDFirmy, DataOd);

-- The list of common ZUS rates has right codes of its own for each operation.
insert into KP_UPRAWNIENIE (KOD, OPIS, RODZAJ, KODTREE, POZIOMTREE, TEKST, RODO, RODO_Eksport) values
    ('KP.KartotOg.StZusWsp', 'Stawki ZUS (wspólne)', '', '004061', 2, 'Kartoteki ogólne / Stawki ZUS (wspólne)', 0, 0),
    ('KP.KartotOg.StZusWsp.Dod', 'Dodawanie', '', '004061001', 3, 'Kartoteki ogólne / Stawki ZUS (wspólne) / Dodawanie', 0, 0),
    ('KP.KartotOg.StZusWsp.Edy', 'Edycja', '', '004061002', 3, 'Kartoteki ogólne / Stawki ZUS (wspólne) / Edycja', 0, 0),
    ('KP.KartotOg.StZusWsp.Usu', 'Usuwanie', '', '004061003', 3, 'Kartoteki ogólne / Stawki ZUS (wspólne) / Usuwanie', 0, 0),
    ('KP.KartotOg.StZusWsp.Konf', 'Konfiguracja kolumn listy', '', '004061004', 3, 'Kartoteki ogólne / Stawki ZUS (wspólne) / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.StZusWsp.DrWid', 'Drukowanie i eksport listy', '', '004061005', 3, 'Kartoteki ogólne / Stawki ZUS (wspólne) / Drukowanie i eksport listy', 0, 0);

-- Granted to every group that exists, so a database in use keeps what its groups could do.
insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, ID3, ID4, ID5, RODZAJ_DOSTEPU, FLAGA_STANU, STATUS)
    select U.KOD, G.ID, 1, 0, 0, 0, 0, 1, '', 0 from KP_UPRAWNIENIE U, KP_GRUPA G
    where U.KOD in ('KP.KartotOg.StZusWsp', 'KP.KartotOg.StZusWsp.Dod', 'KP.KartotOg.StZusWsp.Edy',
                    'KP.KartotOg.StZusWsp.Usu', 'KP.KartotOg.StZusWsp.Konf', 'KP.KartotOg.StZusWsp.DrWid');

-- The header of a payroll list of a company, dated DATA_LISTY. Only what the settlement kind's
-- check of later lists reads is here; the lists' further columns come with the lists themselves.
create table KP_LISTA_PLAC (
    ID integer primary key,
    ID_FIRMY integer not null,
    DATA_LISTY varchar(10) not null,
    constraint FK_KP_LISTA_PLAC_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_KP_LISTA_PLAC_FIRMA_DATA on KP_LISTA_PLAC (ID_FIRMY, DATA_LISTY);
