-- The change history as its windows read it, and the days off.

-- The status a document had when the history row was written: its object type times 1000 plus
-- the status (121000 an unposted bill, 121005 a posted one); for declarations the e-filing
-- status, and in StatusDokumentu whether autocalculation was on (30000).
alter table KP_HISTORIA add column StatusDokumentu integer;
alter table KP_HISTORIA add column StatusEDeklaracji varchar(50);

-- The list of operations reads the newest rows first, a page at a time.
create index IX_KP_HISTORIA_DATA_ID on KP_HISTORIA (DataModyfikacji, ID);

-- One history row with the names of its user and its kind: NAZWA the user's sign-in name,
-- Dotyczy the kind's name, TypOpis the operation in words, CzasModyfikacji the time of day.
create view KP_V_HISTORIA as
select H.ID, U.NAZWA, H.IDOryginalu, H.IDTypu,
    case when H.IDTypu = 18 then 'Logowanie' else coalesce(B.Opis, '') end as Dotyczy,
    H.TypOperacji,
    trim(coalesce(U.NAZWISKO, '') || ' ' || coalesce(U.IMIE, '')) as NazwiskoImie,
    H.IDUzytkownika, H.NrDokumentu, H.DataModyfikacji,
    substr(H.DataModyfikacji, 12, 8) as CzasModyfikacji,
    H.IDWlasciciela,
    case when H.IDTypu = 18 then 'Logowanie do systemu'
         when H.TypOperacji = 1 then 'Dodanie'
         when H.TypOperacji = 0 then 'Modyfikacja'
         when H.TypOperacji = -1 then 'Usunięcie'
         else '' end as TypOpis,
    H.NazwaWlasciciela, H.TypWlasciciela, H.ZapisDoBufora, H.IDPrivFirmy,
    H.StatusEDeklaracji, H.StatusDokumentu
from KP_HISTORIA H
left join KP_UZYTKOWNIK U on U.ID = H.IDUzytkownika
left join KP_FORMS_BROWS B on B.ID = H.IDTypu;

-- Days off: a date in 1980 stands for that day and month in every year.
create table KP_DNI_WOLNE (
    ID integer primary key,
    DataWolna varchar(10) not null
);
create unique index IX_KP_DNI_WOLNE on KP_DNI_WOLNE (DataWolna);
