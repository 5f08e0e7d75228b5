-- The list of e-declarations gives the reference number of the sending too: its filter tells a
-- problem in sending (no number yet) from one in fetching the official receipt.
drop view KP_V_ZESTAWIENIE_EDEKLARACJI;
create view KP_V_ZESTAWIENIE_EDEKLARACJI as
select
    D.ID as id,
    D.Podatnik,
    D.MIESIAC_ROK as Miesiac_rok,
    D.Data_Do as Data_do,
    D.Wzorzec,
    D.Nazwa as Opis,
    D.Data as DataModyfikacji,
    D.WLASCIWA,
    coalesce(nullif(D.Status, ''), S.NAZWA, '') collate POLISH as StatusEDeklaracji,
    D.Informacje,
    D.Ostrzezenia,
    D.Bledy,
    D.Bledy_ED,
    D.Serwer_ED,
    D.DataPlanowegoWyslania,
    D.DataWyslania as dataWyslania,
    UW.NAZWA as LoginPodpisujacego,
    case when coalesce(UP.NAZWISKO, '') = '' then UP.NAZWA
         else UP.NAZWISKO || coalesce(' ' || UP.IMIE, '') end collate POLISH as Podpisujacy,
    coalesce(D.RodzajPodpisu, '-') as RodzajPodpisu,
    case when D.UdzialowiecFirma = -1 then coalesce(nullif(UD.NAZWA, ''), UD.NAZWISKO || ' ' || UD.IMIE_1)
         else F.NAZWA end collate POLISH as NazwaSkrocona,
    D.Status_KOD as Status_kod,
    D.ID_WZORCA as id_wzorca,
    W.TYP as typ,
    D.UdzialowiecFirma,
    D.ID_UDZIALOWCA as ID_Udzialowca,
    D.ID_Podpisujacego,
    D.IDSporzadzajacego as IDUzytkownika,
    D.UID
from KP_DEKLARACJA D
join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA
left join KP_STATUS_DEKLARACJI S on S.KOD = D.Status_KOD
left join KP_UZYTKOWNIK UW on UW.ID = D.ID_Wysylajacego
left join KP_UZYTKOWNIK UP on UP.ID = D.ID_Podpisujacego
left join FIRMA F on F.ID_FIRMY = D.ID_UDZIALOWCA and D.UdzialowiecFirma <> -1
left join KP_UDZIALOWIEC UD on UD.ID = D.ID_UDZIALOWCA and D.UdzialowiecFirma = -1
where W.CzyEDeklaracja = 1 or D.Status_KOD not in (0, 800, 801, 803, 899);
