-- The people whose contributions a company settles with ZUS besides its employees: its partners
-- (zrodlo 'U'), the co-workers of its partners ('W', settled as their partner is) and the partners
-- whose health insurance the company pays as a further payer ('Z').
create view kp_v_rozliczenie_zus as
    select U.ID as id_udzialowca, U.ID_FIRMY_POWIAZANEJ as id_firmy_powiazanej, U.ROZLICZAJ_ZUS as rozliczaj_zus,
        U.SPOSOB_ROZLICZANIA_ZUS as sposob_rozliczania_zus, cast('U' as varchar(1)) as zrodlo
    from KP_UDZIALOWIEC U
    where U.ID_SZEFA = 0 and U.ID_FIRMY_POWIAZANEJ <> 0
    union all
    select W.ID, S.ID_FIRMY_POWIAZANEJ, S.ROZLICZAJ_ZUS, S.SPOSOB_ROZLICZANIA_ZUS, cast('W' as varchar(1))
    from KP_UDZIALOWIEC W
    join KP_UDZIALOWIEC S on S.ID = W.ID_SZEFA
    where W.ID_SZEFA <> 0 and S.ID_FIRMY_POWIAZANEJ <> 0
    union all
    select PZ.ID_UDZIALOWCA, PZ.ID_FIRMY, 1, 0, cast('Z' as varchar(1))
    from KP_PLATNIK_ZDROWOTNEGO PZ
    where PZ.ID_FIRMY <> 0;
