-- The JPK gateway answers with status codes of its own, some of them numbered like the
-- e-declaration gateway's with another meaning (100, 101, 102, 300 ...). A declaration row names
-- the gateway it went to, and the labels and groups of the filing states are kept per gateway.

-- The gateway a declaration was sent to: NULL or 'ED' the e-declaration gateway, 'JPK' the JPK
-- gateway (the declaration part of a JPK_V7 file). Serwer_ED keeps naming the test or the
-- production environment of either.
alter table KP_DEKLARACJA add column BRAMKA varchar(3);
create index IX_KP_DEKLARACJA_BRAMKA on KP_DEKLARACJA (BRAMKA, STATUS_KOD);

-- The readers of the state table are made again over the table keyed by gateway and code.
drop view KP_V_ZESTAWIENIE_EDEKLARACJI;
drop view FX_SprawaProdukt_V;

-- One row per gateway and filing state: BRAMKA 'ED' (the e-declaration gateway; the program's
-- own states 0, 800-952 are kept under it and serve every gateway) or 'JPK'. A declaration
-- reads the JPK gateway's row for a gateway code (100-499) when it was sent to that gateway,
-- else the e-declaration gateway's row. GRUPA as before: 0 not an e-declaration, 1 e-declaration
-- in the program, 2 connection problem, 3 gateway: errors, 4 accepted, 5 in processing,
-- 6 rejected, 7 paper declaration.
create table KP_STATUS_DEKLARACJI_NOWA (
    BRAMKA varchar(3) not null default 'ED',
    KOD integer not null,
    GRUPA integer not null,
    NAZWA varchar(200) not null collate POLISH,
    constraint PK_KP_STATUS_DEKLARACJI primary key (BRAMKA, KOD)
);
insert into KP_STATUS_DEKLARACJI_NOWA (BRAMKA, KOD, GRUPA, NAZWA)
select 'ED', KOD, GRUPA, NAZWA from KP_STATUS_DEKLARACJI;
drop table KP_STATUS_DEKLARACJI;
alter table KP_STATUS_DEKLARACJI_NOWA rename to KP_STATUS_DEKLARACJI;
create index IX_KP_STATUS_DEKLARACJI_GRUPA on KP_STATUS_DEKLARACJI (GRUPA, BRAMKA, KOD);

-- The status codes of the Ministry of Finance's JPK gateway with its texts, as its
-- "Specyfikacja interfejsów usług Jednolitego Pliku Kontrolnego" (version 3.4 of 21.05.2021,
-- the status codes of /api/Storage/Status) lists them. 110 (the session expired) and 300 (a
-- wrong reference number) end the sending without a result: errors of the gateway; the session
-- states 100-102 and 120 and the verification states 301-303 are in processing.
insert into KP_STATUS_DEKLARACJI (BRAMKA, KOD, GRUPA, NAZWA) values
    ('JPK', 100, 5, 'Rozpoczęto sesję przesyłania plików.'),
    ('JPK', 101, 5, 'Odebrano X z Y zadeklarowanych plików.'),
    ('JPK', 102, 5, 'Proszę o ponowne przesłanie żądania UPO.'),
    ('JPK', 110, 3, 'Sesja wygasła, nie przesłano zadeklarowanej liczby plików.'),
    ('JPK', 120, 5, 'Sesja została poprawnie zakończona. Dane zostały poprawnie zapisane. Trwa weryfikacja dokumentu.'),
    ('JPK', 200, 4, 'Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO.'),
    ('JPK', 300, 3, 'Nieprawidłowy numer referencyjny.'),
    ('JPK', 301, 5, 'Dokument w trakcie przetwarzania, sprawdź wynik następnej weryfikacji dokumentu.'),
    ('JPK', 302, 5, 'Dokument wstępnie przetworzony, sprawdź wynik następnej weryfikacji dokumentu.'),
    ('JPK', 303, 5, 'Dokument w trakcie weryfikacji podpisu, sprawdź wynik następnej weryfikacji dokumentu.'),
    ('JPK', 401, 6, 'Weryfikacja negatywna – dokument niezgodny ze schematem XSD.'),
    ('JPK', 405, 6, 'Dokument z odwołanym certyfikatem.'),
    ('JPK', 406, 6, 'Dokument z certyfikatem z nieobsługiwanym dostawcą.'),
    ('JPK', 407, 6, 'Przesłałeś duplikat dokumentu. Numer referencyjny oryginału to XXXXXXXX.'),
    ('JPK', 408, 6, 'Dokument zawiera błędy uniemożliwiające jego przetworzenie.'),
    ('JPK', 410, 6, 'Przesłane pliki nie są prawidłowym archiwum ZIP.'),
    ('JPK', 411, 6, 'W systemie jest już złożona identyczna deklaracja VAT.'),
    ('JPK', 412, 6, 'Dokument nieprawidłowo zaszyfrowany.'),
    ('JPK', 413, 6, 'Suma kontrolna dokumentu niezgodna z deklarowana wartością.'),
    ('JPK', 415, 6, 'Przesłany rodzaj dokumentu nie jest obsługiwany w systemie.'),
    ('JPK', 417, 6, 'Dokument nieprawidłowo zaszyfrowany. Błąd odszyfrowania danych autoryzujących.'),
    ('JPK', 418, 6, 'Weryfikacja negatywna - dane autoryzujące niezgodne ze schematem XSD.'),
    ('JPK', 419, 6, 'Weryfikacja negatywna – błąd w danych autoryzujących.'),
    ('JPK', 420, 6, 'Brak aktualnego pełnomocnictwa/upoważnienia do podpisywania dokumentu.'),
    ('JPK', 422, 6, 'Weryfikacja negatywna – dokument złożony z użyciem danych autoryzujących może złożyć wyłącznie podatnik, będący osobą fizyczną.'),
    ('JPK', 423, 6, 'Dokument z certyfikatem bez wymaganych atrybutów.'),
    ('JPK', 424, 6, 'Weryfikacja negatywna – dokument nie może być podpisany z użyciem danych autoryzujących.');

-- The list of e-declarations: the label of the state by the declaration's gateway, and the
-- gateway itself.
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
    D.UID,
    D.BRAMKA
from KP_DEKLARACJA D
join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA
left join KP_STATUS_DEKLARACJI S on S.KOD = D.Status_KOD
    and S.BRAMKA = case when D.BRAMKA = 'JPK' and D.Status_KOD between 100 and 499 then 'JPK' else 'ED' end
left join KP_UZYTKOWNIK UW on UW.ID = D.ID_Wysylajacego
left join KP_UZYTKOWNIK UP on UP.ID = D.ID_Podpisujacego
left join FIRMA F on F.ID_FIRMY = D.ID_UDZIALOWCA and D.UdzialowiecFirma <> -1
left join KP_UDZIALOWIEC UD on UD.ID = D.ID_UDZIALOWCA and D.UdzialowiecFirma = -1
where W.CzyEDeklaracja = 1 or D.Status_KOD not in (0, 800, 801, 803, 899);

-- Products of a case: an e-declaration counts as accepted by the group of its state at its own
-- gateway.
create view FX_SprawaProdukt_V as
select P.Id, P.Id_FX_Sprawa, P.Id_FX_ProduktSlownik, PS.Nazwa, PS.Opis,
    P.ID_DOKUMENTU_PODSTAWOWEGO as Id_DokumentuPodstawowego,
    case when P.ID_DOKUMENTU_PODSTAWOWEGO is not null then 1 else 0 end as JestZalacznik,
    P.ZSzablonu, P.Wymagany, PS.Typ,
    case
        when P.ID_DOKUMENTU_PODSTAWOWEGO is not null then 2
        when P.DeklaracjaId is not null and PS.WymaganeUPO = 1 and not exists (
            select 1 from KP_DEKLARACJA D join KP_STATUS_DEKLARACJI SD on SD.KOD = D.Status_KOD
                and SD.BRAMKA = case when D.BRAMKA = 'JPK' and D.Status_KOD between 100 and 499 then 'JPK' else 'ED' end
            where D.ID = P.DeklaracjaId and SD.GRUPA = 4) then 1
        else 0
    end as Status
from FX_SprawaProdukt P
join FX_ProduktSlownik PS on PS.Id = P.Id_FX_ProduktSlownik;
