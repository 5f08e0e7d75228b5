-- The bills of civil-law contracts as the checks before a declaration opens read them: one row
-- per bill (a payroll position of TYP_NAGLOWKA 2) with its contract's kind as a letter (Z a
-- contract of mandate, D one for specific work), its date and the reliefs it is computed with.
create view KP_V_RACHUNKI_UMOWY_ZT as
    select B.ID as id, B.ID_PRACOWNIKA, U.ID_FIRMY, U.ID as ID_UMOWY, B.RACHUNEK_NUMER, B.RACHUNEK_DATA,
        case U.RODZAJ_UMOWY when 2 then 'D' else 'Z' end as RODZAJ_UMOWY,
        B.Oblicz_0PITDM, B.Oblicz_PIT04D, B.Oblicz_PIT0OP, B.Oblicz_PIT0PE
    from KP_POZYCJA_LISTY_PLAC B
    join KP_UMOWA U on U.ID = B.ID_NAGLOWKA
    where B.TYP_NAGLOWKA = 2;
