-- The systems that issue the receipts (UPO) of invoices sent to KSeF, and where a receipt lies:
--   KOD: the system's code (1 the public KSeF);
--   ADRES: the address of a receipt, "{ref}" standing for its reference number; empty while the
--     office has not given the system's address;
--   POBIERANY: 1 when the program fetches the receipt from the system and shows it itself (the
--     service answers a GET with JSON holding the receipt in Base64), 0 when the address is opened
--     in the browser.
create table KSEF_SYSTEM_UPO (
    KOD integer primary key,
    NAZWA varchar(100) collate POLISH not null,
    ADRES varchar(500) not null default '',
    POBIERANY integer not null default 0
);
insert into KSEF_SYSTEM_UPO (KOD, NAZWA, ADRES, POBIERANY) values
    (1, 'KSeF', 'https://ksef.mf.gov.pl/upo/{ref}', 0),
    (4, 'Usługa UPO Pontivo', '', 1),
    (5, 'Usługa UPO Pontivo (testowa)', '', 1);

-- The KSeF working mode of an entry is kept as the mode's code as imported documents carry it
-- ("ONLINE", "OFFLINE24", "CRITICAL FAILURE" ...), not as a number. The server engine changes a
-- column's type only when no view reads it, so the views that take every column of the entries
-- are made again around the change (SQLite keeps any text in the column as it is).
drop view kp_v_zapis_ryczalt;
drop view kp_v_rejestr_vat;
drop view KP_V_REJESTR_VAT_UE;
alter table KP_ZAPIS alter column KSeF_Tryb type varchar(20);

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

-- The entries as a VAT register lists them: the entry row and what the list derives from it.
--   ID_ZAPISU_KSIEGI: the ledger entry the VAT entry stands in (its parent, or itself when it is
--     booked in a ledger column), 0 for none;
--   NIP_VAT: the contractor's tax number;
--   NRY_ZAPISU_REJESTRU: the numbers in the output-VAT and the input-VAT register, "12 / 7"
--     (registers that carry both);
--   MC_ODLICZENIA_VAT: the month of deduction, "yyyy-mm";
--   KSeF_StatusKod: the KSeF status and the key status, "2;0";
--   RodzajOdliczenia: the name of the entry's deduction kind.
create view kp_v_rejestr_vat as
select Z.*,
    case when coalesce(Z.IDDokumentuNadrzednego, 0) <> 0 then Z.IDDokumentuNadrzednego
         when coalesce(Z.KOLUMNA, 0) <> 0 then Z.ID else 0 end as ID_ZAPISU_KSIEGI,
    Z.KONTRAHENT_NIP as NIP_VAT,
    cast(Z.NR_ZAPISU_REJESTRU as varchar(12)) || ' / ' || cast(Z.NR_ZAPISU_REJESTRU_TP as varchar(12)) as NRY_ZAPISU_REJESTRU,
    substr(Z.MIESIAC_ODLICZENIA_VAT, 1, 7) as MC_ODLICZENIA_VAT,
    cast(coalesce(Z.KSeF_Status, 0) as varchar(12)) || ';' || coalesce(Z.KSeF_Status_Blad, '0') as KSeF_StatusKod,
    T.NazwaOdliczenia as RodzajOdliczenia
from KP_ZAPIS Z
left join KP_TYPY_ODLICZEN T on T.KodOdlVAT = Z.KodOdliczeniaVAT;


-- The entries as an OSS or IOSS register lists them: the entry row with the EU rate it was taxed
-- at (STAWKA), the country of consumption that rate belongs to (KRAJ_KONSUMPCJI), the OSS type in
-- words (TYP_OSS_TXT: 2a, 2b, 2c, 2d or Brak) and the KSeF status with its key status ("2;0").
create view KP_V_REJESTR_VAT_UE as
select Z.*,
    S.STAWKA as STAWKA,
    S.SYM_KRAJU as KRAJ_KONSUMPCJI,
    case coalesce(Z.TYP_OSS, 0) when 1 then '2a' when 2 then '2b' when 3 then '2c' when 4 then '2d' else 'Brak' end
        as TYP_OSS_TXT,
    cast(coalesce(Z.KSeF_Status, 0) as varchar(12)) || ';' || coalesce(Z.KSeF_Status_Blad, '0') as KSeF_StatusKod
from KP_ZAPIS Z
left join STAWKA_VAT_UE S on S.ID_VATUE = Z.ID_STAWKI_VAT_UE;
