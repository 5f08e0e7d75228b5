-- The flat-rate register's entries with their revenue per rate: KOLUMNA and kolumna2..9 keep the
-- 1-based position of a rate, wartosc_kolumny1..9 its amount. st1..st8 are the amounts of positions
-- 1 to 8, but the fifth rate's amount stands in st5 up to 2020 and in st9 from 2021 on; st09 is the
-- ninth rate's. KOLUMNY_2 lists the positions of an entry.
create view kp_v_zapis_ryczalt as
select z.*,
    nullif(case when KOLUMNA = 1 then coalesce(wartosc_kolumny1, 0) else 0 end
        + case when kolumna2 = 1 then coalesce(wartosc_kolumny2, 0) else 0 end
        + case when kolumna3 = 1 then coalesce(wartosc_kolumny3, 0) else 0 end
        + case when kolumna4 = 1 then coalesce(wartosc_kolumny4, 0) else 0 end
        + case when kolumna5 = 1 then coalesce(wartosc_kolumny5, 0) else 0 end
        + case when kolumna6 = 1 then coalesce(wartosc_kolumny6, 0) else 0 end
        + case when kolumna7 = 1 then coalesce(wartosc_kolumny7, 0) else 0 end
        + case when kolumna8 = 1 then coalesce(wartosc_kolumny8, 0) else 0 end
        + case when kolumna9 = 1 then coalesce(wartosc_kolumny9, 0) else 0 end, 0) as st1,
    nullif(case when KOLUMNA = 2 then coalesce(wartosc_kolumny1, 0) else 0 end
        + case when kolumna2 = 2 then coalesce(wartosc_kolumny2, 0) else 0 end
        + case when kolumna3 = 2 then coalesce(wartosc_kolumny3, 0) else 0 end
        + case when kolumna4 = 2 then coalesce(wartosc_kolumny4, 0) else 0 end
        + case when kolumna5 = 2 then coalesce(wartosc_kolumny5, 0) else 0 end
        + case when kolumna6 = 2 then coalesce(wartosc_kolumny6, 0) else 0 end
        + case when kolumna7 = 2 then coalesce(wartosc_kolumny7, 0) else 0 end
        + case when kolumna8 = 2 then coalesce(wartosc_kolumny8, 0) else 0 end
        + case when kolumna9 = 2 then coalesce(wartosc_kolumny9, 0) else 0 end, 0) as st2,
    nullif(case when KOLUMNA = 3 then coalesce(wartosc_kolumny1, 0) else 0 end
        + case when kolumna2 = 3 then coalesce(wartosc_kolumny2, 0) else 0 end
        + case when kolumna3 = 3 then coalesce(wartosc_kolumny3, 0) else 0 end
        + case when kolumna4 = 3 then coalesce(wartosc_kolumny4, 0) else 0 end
        + case when kolumna5 = 3 then coalesce(wartosc_kolumny5, 0) else 0 end
        + case when kolumna6 = 3 then coalesce(wartosc_kolumny6, 0) else 0 end
        + case when kolumna7 = 3 then coalesce(wartosc_kolumny7, 0) else 0 end
        + case when kolumna8 = 3 then coalesce(wartosc_kolumny8, 0) else 0 end
        + case when kolumna9 = 3 then coalesce(wartosc_kolumny9, 0) else 0 end, 0) as st3,
    nullif(case when KOLUMNA = 4 then coalesce(wartosc_kolumny1, 0) else 0 end
        + case when kolumna2 = 4 then coalesce(wartosc_kolumny2, 0) else 0 end
        + case when kolumna3 = 4 then coalesce(wartosc_kolumny3, 0) else 0 end
        + case when kolumna4 = 4 then coalesce(wartosc_kolumny4, 0) else 0 end
        + case when kolumna5 = 4 then coalesce(wartosc_kolumny5, 0) else 0 end
        + case when kolumna6 = 4 then coalesce(wartosc_kolumny6, 0) else 0 end
        + case when kolumna7 = 4 then coalesce(wartosc_kolumny7, 0) else 0 end
        + case when kolumna8 = 4 then coalesce(wartosc_kolumny8, 0) else 0 end
        + case when kolumna9 = 4 then coalesce(wartosc_kolumny9, 0) else 0 end, 0) as st4,
    case when Data_Uzyskania_Przychodu < '2021-01-01' then nullif(case when KOLUMNA = 5 then coalesce(wartosc_kolumny1, 0) else 0 end
        + case when kolumna2 = 5 then coalesce(wartosc_kolumny2, 0) else 0 end
        + case when kolumna3 = 5 then coalesce(wartosc_kolumny3, 0) else 0 end
        + case when kolumna4 = 5 then coalesce(wartosc_kolumny4, 0) else 0 end
        + case when kolumna5 = 5 then coalesce(wartosc_kolumny5, 0) else 0 end
        + case when kolumna6 = 5 then coalesce(wartosc_kolumny6, 0) else 0 end
        + case when kolumna7 = 5 then coalesce(wartosc_kolumny7, 0) else 0 end
        + case when kolumna8 = 5 then coalesce(wartosc_kolumny8, 0) else 0 end
        + case when kolumna9 = 5 then coalesce(wartosc_kolumny9, 0) else 0 end, 0) end as st5,
    nullif(case when KOLUMNA = 6 then coalesce(wartosc_kolumny1, 0) else 0 end
        + case when kolumna2 = 6 then coalesce(wartosc_kolumny2, 0) else 0 end
        + case when kolumna3 = 6 then coalesce(wartosc_kolumny3, 0) else 0 end
        + case when kolumna4 = 6 then coalesce(wartosc_kolumny4, 0) else 0 end
        + case when kolumna5 = 6 then coalesce(wartosc_kolumny5, 0) else 0 end
        + case when kolumna6 = 6 then coalesce(wartosc_kolumny6, 0) else 0 end
        + case when kolumna7 = 6 then coalesce(wartosc_kolumny7, 0) else 0 end
        + case when kolumna8 = 6 then coalesce(wartosc_kolumny8, 0) else 0 end
        + case when kolumna9 = 6 then coalesce(wartosc_kolumny9, 0) else 0 end, 0) as st6,
    nullif(case when KOLUMNA = 7 then coalesce(wartosc_kolumny1, 0) else 0 end
        + case when kolumna2 = 7 then coalesce(wartosc_kolumny2, 0) else 0 end
        + case when kolumna3 = 7 then coalesce(wartosc_kolumny3, 0) else 0 end
        + case when kolumna4 = 7 then coalesce(wartosc_kolumny4, 0) else 0 end
        + case when kolumna5 = 7 then coalesce(wartosc_kolumny5, 0) else 0 end
        + case when kolumna6 = 7 then coalesce(wartosc_kolumny6, 0) else 0 end
        + case when kolumna7 = 7 then coalesce(wartosc_kolumny7, 0) else 0 end
        + case when kolumna8 = 7 then coalesce(wartosc_kolumny8, 0) else 0 end
        + case when kolumna9 = 7 then coalesce(wartosc_kolumny9, 0) else 0 end, 0) as st7,
    nullif(case when KOLUMNA = 8 then coalesce(wartosc_kolumny1, 0) else 0 end
        + case when kolumna2 = 8 then coalesce(wartosc_kolumny2, 0) else 0 end
        + case when kolumna3 = 8 then coalesce(wartosc_kolumny3, 0) else 0 end
        + case when kolumna4 = 8 then coalesce(wartosc_kolumny4, 0) else 0 end
        + case when kolumna5 = 8 then coalesce(wartosc_kolumny5, 0) else 0 end
        + case when kolumna6 = 8 then coalesce(wartosc_kolumny6, 0) else 0 end
        + case when kolumna7 = 8 then coalesce(wartosc_kolumny7, 0) else 0 end
        + case when kolumna8 = 8 then coalesce(wartosc_kolumny8, 0) else 0 end
        + case when kolumna9 = 8 then coalesce(wartosc_kolumny9, 0) else 0 end, 0) as st8,
    case when Data_Uzyskania_Przychodu >= '2021-01-01' then nullif(case when KOLUMNA = 5 then coalesce(wartosc_kolumny1, 0) else 0 end
        + case when kolumna2 = 5 then coalesce(wartosc_kolumny2, 0) else 0 end
        + case when kolumna3 = 5 then coalesce(wartosc_kolumny3, 0) else 0 end
        + case when kolumna4 = 5 then coalesce(wartosc_kolumny4, 0) else 0 end
        + case when kolumna5 = 5 then coalesce(wartosc_kolumny5, 0) else 0 end
        + case when kolumna6 = 5 then coalesce(wartosc_kolumny6, 0) else 0 end
        + case when kolumna7 = 5 then coalesce(wartosc_kolumny7, 0) else 0 end
        + case when kolumna8 = 5 then coalesce(wartosc_kolumny8, 0) else 0 end
        + case when kolumna9 = 5 then coalesce(wartosc_kolumny9, 0) else 0 end, 0) end as st9,
    nullif(case when KOLUMNA = 9 then coalesce(wartosc_kolumny1, 0) else 0 end
        + case when kolumna2 = 9 then coalesce(wartosc_kolumny2, 0) else 0 end
        + case when kolumna3 = 9 then coalesce(wartosc_kolumny3, 0) else 0 end
        + case when kolumna4 = 9 then coalesce(wartosc_kolumny4, 0) else 0 end
        + case when kolumna5 = 9 then coalesce(wartosc_kolumny5, 0) else 0 end
        + case when kolumna6 = 9 then coalesce(wartosc_kolumny6, 0) else 0 end
        + case when kolumna7 = 9 then coalesce(wartosc_kolumny7, 0) else 0 end
        + case when kolumna8 = 9 then coalesce(wartosc_kolumny8, 0) else 0 end
        + case when kolumna9 = 9 then coalesce(wartosc_kolumny9, 0) else 0 end, 0) as st09,
    substr(case when coalesce(KOLUMNA, 0) <> 0 then ', ' || cast(KOLUMNA as varchar(3)) else '' end
        || case when coalesce(kolumna2, 0) <> 0 then ', ' || cast(kolumna2 as varchar(3)) else '' end
        || case when coalesce(kolumna3, 0) <> 0 then ', ' || cast(kolumna3 as varchar(3)) else '' end
        || case when coalesce(kolumna4, 0) <> 0 then ', ' || cast(kolumna4 as varchar(3)) else '' end
        || case when coalesce(kolumna5, 0) <> 0 then ', ' || cast(kolumna5 as varchar(3)) else '' end
        || case when coalesce(kolumna6, 0) <> 0 then ', ' || cast(kolumna6 as varchar(3)) else '' end
        || case when coalesce(kolumna7, 0) <> 0 then ', ' || cast(kolumna7 as varchar(3)) else '' end
        || case when coalesce(kolumna8, 0) <> 0 then ', ' || cast(kolumna8 as varchar(3)) else '' end
        || case when coalesce(kolumna9, 0) <> 0 then ', ' || cast(kolumna9 as varchar(3)) else '' end, 3) as KOLUMNY_2
from KP_ZAPIS z;
