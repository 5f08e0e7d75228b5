-- The bills of civil-law contracts as their browser, printouts, filters and checks read them: one
-- row per bill (a payroll position of TYP_NAGLOWKA 2) with its contract and contractor, the
-- contract's kind as a letter (Z a contract of mandate, D one for specific work) and the amounts
-- derived from the bill's stored results:
--   PODATEK, DO_WYPLATY   the tax advance withheld and the amount due;
--   PODSTAWA_FP_FGSP      the pension base, when the bill carries pension or disability insurance;
--   FP, FGSP              the employer's Labour Fund (with the Solidarity Fund) and FGŚP on that
--                         base at the rates valid at the bill's date: the Labour Fund only when the
--                         base reaches the minimum pay of that date, neither when the bill's box
--                         "Brak" is ticked (as the payroll positions count them);
--   KWOTA_FP, KWOTA_FGSP  the same amounts as the bill lists show them;
--   RAZEM_ZB, RAZEM_ZD    the insured's and the payer's social contributions, RAZEM_ZD_FPFGSP the
--                         payer's with both funds;
--   DATA_POOP_PPK         the first day of the month in which the employer's PPK contributions
--                         paid with the bill raise the contractor's tax base (the month they are
--                         paid in, DATA_PPK).
drop view if exists KP_V_RACHUNKI_UMOWY_ZT;
drop view if exists KP_V_RACHUNKI_UMOWY_Z;

create view KP_V_RACHUNKI_UMOWY_ZT as
    select Q.*,
        Q.FP as KWOTA_FP, Q.FGSP as KWOTA_FGSP, Q.RAZEM_ZD + Q.FP + Q.FGSP as RAZEM_ZD_FPFGSP
    from (
        select B.ID as id, P.NAZWISKO || ' ' || P.IMIE_1 as PRACOWNIK, U.NUMER, U.DATA_UMOWY, U.Data_Startowa as DATA_STARTOWA,
            case U.RODZAJ_UMOWY when 2 then 'D' else 'Z' end as RODZAJ_UMOWY,
            B.RACHUNEK_NUMER, B.RACHUNEK_DATA, B.PLACA_ZASADNICZA, B.ZUSU, B.ZUSP, B.NALEZNOSC, B.ZALICZKA_NA_PODATEK,
            B.UBEZPIECZENIE_ZDROWOTNE_POBRANE, B.RACHUNEK_ZAKSIEGOWANY, B.EKWIWALENT, B.BRAK_FP, B.POTRACENIA,
            B.ID_PRACOWNIKA, U.ID as ID_UMOWY, U.ID_FIRMY, B.BRUTTO, B.KOSZT_UZYSKANIA, B.NA_KONTO_OSOBISTE,
            B.SEP, B.SEU, B.SRP, B.SRU, B.SCU, B.SWP, B.PUCW, B.PUER, B.POOP, B.PUZD, B.PRZELEW,
            U.STAWKA_PODATKOWA as STAWKA_PODATKU, B.UBEZPIECZENIE_ZDROWOTNE_ODLICZONE, B.ODLICZENIE_OD_PODATKU,
            U.STAWKA_PODATKOWA, B.ZALICZKA_NA_PODATEK as PODATEK, B.NALEZNOSC as DO_WYPLATY,
            case when B.SEP + B.SRP > 0 then B.PUER else 0 end as PODSTAWA_FP_FGSP,
            case when B.SEP + B.SRP > 0 and B.BRAK_FP = 0 and B.PUER >= coalesce((select S.Wynagrodzenie_Minimalne
                    from kp_stawka_zus S where substr(S.DATA_OD, 1, 10) <= B.RACHUNEK_DATA order by S.DATA_OD desc limit 1), 0)
                then round(B.PUER * coalesce((select S.FP from kp_stawka_zus S where substr(S.DATA_OD, 1, 10) <=
                    B.RACHUNEK_DATA order by S.DATA_OD desc limit 1), 0) / 100, 2)
                else 0 end as FP,
            case when B.SEP + B.SRP > 0 and B.BRAK_FGSP = 0
                then round(B.PUER * coalesce((select S.FGSP from kp_stawka_zus S where substr(S.DATA_OD, 1, 10) <=
                    B.RACHUNEK_DATA order by S.DATA_OD desc limit 1), 0) / 100, 2)
                else 0 end as FGSP,
            B.BRAK_FGSP as Brak_FGSP,
            B.SEU + B.SRU + B.SCU as RAZEM_ZB, B.SEP + B.SRP + B.SWP as RAZEM_ZD,
            case B.RACHUNEK_ZAKSIEGOWANY when 1 then 'Tak' else 'Nie' end as ZAKSIEGOWANY_TXT,
            B.Oblicz_0PITDM, B.Wartosc_0PITDM, case B.Oblicz_0PITDM when 1 then 'Tak' else 'Nie' end as Oblicz_0PITDM_TXT,
            case when B.DATA_PPK is null or B.DATA_PPK = '' then null else substr(B.DATA_PPK, 1, 8) || '01' end
                as DATA_POOP_PPK,
            B.PPK_PracStDodProc, B.PPK_PracStDodWart, B.PPK_PracStPodProc, B.PPK_PracStPodWart, B.PPK_UczeStDodProc,
            B.PPK_UczeStDodWart, B.PPK_UczeStPodObni, B.PPK_UczeStPodProc, B.PPK_UczeStPodWart,
            case B.PPK_UczeStPodObni when 1 then 'Tak' else 'Nie' end as PPK_UczeStPodObni_TXT,
            B.NieUwzgledniaj0701, B.PPK_POOP_P, B.PPK_POOP_D, B.Oblicz_PIT04D, B.Oblicz_PIT0OP, B.Oblicz_PIT0PE,
            -- the rest of the bill's row, which its form shows when previewed from the list
            B.ID_NAGLOWKA, B.TYP_NAGLOWKA, B.DATA_PPK, B.RACHUNEK_E, B.RACHUNEK_RP, B.RACHUNEK_RU, B.RACHUNEK_C,
            B.RACHUNEK_W, B.RACHUNEK_Z, B.OEmerytalne, B.ORentowe, B.OChorobowe, B.OWypadkowe, B.OZdrowotne,
            B.PRACA_GODZINOWA_ILOSC, B.DIETA_MOBILNA, B.DZNP22ZNP21, B.ZNP21ZNP22, B.NA_KONTO_WSZYSTKO, B.WspOdliczZUS_S,
            B.Stosuj_WNNZNP, B.Stosuj_WNNKU, B.Stosuj_WNNUKS, B.ID_DOKUMENTU_FINANSOWEGO
        from KP_POZYCJA_LISTY_PLAC B
        join KP_UMOWA U on U.ID = B.ID_NAGLOWKA
        left join PRACOWNIK P on P.ID_PRACOWNIKA = B.ID_PRACOWNIKA
        where B.TYP_NAGLOWKA = 2
    ) Q;

-- The narrow form the contracts list's filters read (a bill's contract, company, kind and date).
create view KP_V_RACHUNKI_UMOWY_Z as
    select B.ID, U.ID_FIRMY, U.ID as ID_UMOWY, U.NUMER, B.ID_PRACOWNIKA, B.RACHUNEK_NUMER, B.RACHUNEK_DATA,
        case U.RODZAJ_UMOWY when 2 then 'D' else 'Z' end as RODZAJ_UMOWY,
        P.NAZWISKO || ' ' || P.IMIE_1 as PRACOWNIK, B.BRUTTO, B.ZALICZKA_NA_PODATEK as PODATEK,
        B.NALEZNOSC as DO_WYPLATY, B.RACHUNEK_ZAKSIEGOWANY, B.PRZELEW
    from KP_POZYCJA_LISTY_PLAC B
    join KP_UMOWA U on U.ID = B.ID_NAGLOWKA
    left join PRACOWNIK P on P.ID_PRACOWNIKA = B.ID_PRACOWNIKA
    where B.TYP_NAGLOWKA = 2;
