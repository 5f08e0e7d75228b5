-- The companies list reads the record kind of a company's current year once per company.
-- A company normally has a row for that very year, found by one look-up on the unique key
-- (IDFirmy, Rok); only a company without one looks back for its latest earlier year, and one with
-- no yearly row at all falls back to the kind of its company row. The kind was read by a
-- correlated query wherever the list used it (its filter and its name), once for each use.
-- The columns are those of the view before.
drop view KP_V_FIRMA;

create view KP_V_FIRMA as
select K.*,
    RD.NAZWA_DZIALALNOSCI as nazwa_dzialalnosci,
    RD.SYMBOL as SymDzial,
    K.KP_ID_RODZAJU_D as KP_ID_RODZAJU,
    case when K.KP_ID_RODZAJU_D = 3 and K.NAJEM_RYCZALT = 1 then 4 else K.KP_ID_RODZAJU_D end as KP_ID_RODZAJU_DF,
    (select U.NAZWA from KP_ODPOWIEDZIALNOSC O join KP_UZYTKOWNIK U on U.ID = O.IDPracownika
        where O.IDFirmy = K.id_firmy and O.Zakres = 5 order by O.ID limit 1) as NazwaUzytkownika,
    (select count(*) from KP_UDZIALY UD where UD.ID_REMANENTU =
        (select R.ID from KP_REMANENT R where R.ID_FIRMY = K.id_firmy order by R.DATA desc, R.ID desc limit 1))
        as ILU_U
from (
    select C.*, C.RODZAJ as KP_RODZAJ_KOD, C.RODZAJ / 2 as KP_ID_RODZAJU_D, C.RODZAJ % 2 as NAJEM_RYCZALT
    from (
        -- RODZAJ: the record kind in force in the current month's year, twice, plus 1 for rental
        -- taxed at the flat rate
        select F.ID_FIRMY as id_firmy, F.NAZWA as nazwa, F.NAZWA_PELNA as nazwa_pelna, F.NIP as nip,
            F.REGON as regon, F.Platnik_VAT as platnik_vat, F.KP_MIESIAC_AKTUALNY as kp_miesiac_aktualny,
            F.DORMO as dormo, F.zunda as zunda, F.brol as brol, F.kestu as kestu, F.Fsc as Fsc, F.ER as ER,
            F.SynchronizacjaER as SynchronizacjaER, F.KP_HISTORIA as KP_HISTORIA, F.KP_Aktywna as KP_Aktywna,
            F.KP_VATUE as KP_VATUE, F.KP_Osoba_Fizyczna as KP_Osoba_Fizyczna,
            coalesce(HY.KP_ID_Rodzaju * 2 + HY.KP_RYCZALT_JAKO_NAJEM,
                (select H.KP_ID_Rodzaju * 2 + H.KP_RYCZALT_JAKO_NAJEM from KP_HISTORIA_DZIALALNOSCI H
                    where H.IDFirmy = F.ID_FIRMY
                    and H.Rok < cast(substr(coalesce(F.KP_MIESIAC_AKTUALNY, '9999'), 1, 4) as integer)
                    order by H.Rok desc limit 1),
                F.KP_ID_RODZAJU * 2 + F.KP_RYCZALT_JAKO_NAJEM) as RODZAJ
        from FIRMA F
        left join KP_HISTORIA_DZIALALNOSCI HY on HY.IDFirmy = F.ID_FIRMY
            and HY.Rok = cast(substr(coalesce(F.KP_MIESIAC_AKTUALNY, '9999'), 1, 4) as integer)
    ) C
) K
left join KP_RODZAJ_DZIALALNOSCI RD on RD.ID = K.KP_ID_RODZAJU_D;
