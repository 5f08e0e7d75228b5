-- The bills of civil-law contracts as the contracts and bills lists filter them: one row per bill
-- (a payroll position of TYP_NAGLOWKA 2) with its contract's number, company and kind as a letter
-- (Z a contract of mandate, D one for specific work) and the bill's date.
create view KP_V_RACHUNKI_UMOWY_Z as
    select B.ID, U.ID_FIRMY, U.ID as ID_UMOWY, U.NUMER, B.ID_PRACOWNIKA, B.RACHUNEK_NUMER, B.RACHUNEK_DATA,
        case U.RODZAJ_UMOWY when 2 then 'D' else 'Z' end as RODZAJ_UMOWY
    from KP_POZYCJA_LISTY_PLAC B
    join KP_UMOWA U on U.ID = B.ID_NAGLOWKA
    where B.TYP_NAGLOWKA = 2;
