-- Cash-basis income tax (from 2025): the yearly criteria a company must meet to use it, and the
-- cash-basis ledger and flat-rate register derived from the entries for a range of dates.

-- One row per company and year: the facts the criteria were judged on and whether they are met.
-- Kryterium is the user's tick (offered as judged); KryteriumWymuszone a criterion confirmed
-- outside the form, read but never written by the program. Either lets the year's "PIT kasowy"
-- option take effect.
create table KP_PIT_KASOWY_KRYTERIA (
    ID integer primary key,
    ID_FIRMY integer not null references FIRMA (ID_FIRMY) on delete cascade,
    Rok integer not null,
    Przychody_Udzialowca_WPoprz_Roku_WPLN numeric(15,2),
    ID_UDZIALOWCA_W_BR integer,
    ID_UDZIALOWCA_W_PoprzRoku integer,
    Kryterium integer not null default 0,
    KryteriumWymuszone integer not null default 0
);
create unique index AK_KP_PIT_KASOWY_KRYTERIA on KP_PIT_KASOWY_KRYTERIA (ID_FIRMY, Rok);
-- One position of the cash-basis ledger (kept by the day the amount counts in the ledger): the part of entry ID that counts
-- on DATA_ZAPISU. Src says why: "Zapis" an entry not settled on a cash basis, on its own date; "Zapłata"
-- the part paid by the settlement of financial document ID_DF on the payment's day; "Brak zapłaty"
-- the part still unpaid two years after the invoice was issued, on that day. The column pairs
-- (KOLUMNA, wartosc_kolumny1 ... kolumna9, wartosc_kolumny9) are the entry's, its amounts in the
-- same share. NR_ZAPISU numbers the positions of a range by date. Rebuilt by KP_X_Update.
create table KP_X (
    ID_VX integer primary key,
    ID_FIRMY integer not null,
    ID integer not null,
    ID_DF integer,
    DATA_ZAPISU varchar(10) not null,
    NR_ZAPISU integer,
    Src varchar(20) collate POLISH,
    KOLUMNA integer,
    wartosc_kolumny1 numeric(15,2),
    kolumna2 integer,
    wartosc_kolumny2 numeric(15,2),
    kolumna3 integer,
    wartosc_kolumny3 numeric(15,2),
    kolumna4 integer,
    wartosc_kolumny4 numeric(15,2),
    kolumna5 integer,
    wartosc_kolumny5 numeric(15,2),
    kolumna6 integer,
    wartosc_kolumny6 numeric(15,2),
    kolumna7 integer,
    wartosc_kolumny7 numeric(15,2),
    kolumna8 integer,
    wartosc_kolumny8 numeric(15,2),
    kolumna9 integer,
    wartosc_kolumny9 numeric(15,2)
);
create index IX_KP_X_FIRMA_DATA on KP_X (ID_FIRMY, DATA_ZAPISU, NR_ZAPISU);
create index IX_KP_X_ZAPIS on KP_X (ID);

-- One position of the cash-basis flat-rate register (kept by the day the revenue counts): the part of entry ID that counts
-- on DATA_UZYSKANIA_PRZYCHODU. Src says why: "Zapis" an entry not settled on a cash basis, on its own date; "Zapłata"
-- the part paid by the settlement of financial document ID_DF on the payment's day; "Brak zapłaty"
-- the part still unpaid two years after the invoice was issued, on that day. The column pairs
-- (KOLUMNA, wartosc_kolumny1 ... kolumna9, wartosc_kolumny9) are the entry's, its amounts in the
-- same share. NR_ZAPISU numbers the positions of a range by date. Rebuilt by KP_RC_Update.
create table KP_RC (
    ID_RC integer primary key,
    ID_FIRMY integer not null,
    ID integer not null,
    ID_DF integer,
    DATA_UZYSKANIA_PRZYCHODU varchar(10) not null,
    NR_ZAPISU integer,
    Src varchar(20) collate POLISH,
    KOLUMNA integer,
    wartosc_kolumny1 numeric(15,2),
    kolumna2 integer,
    wartosc_kolumny2 numeric(15,2),
    kolumna3 integer,
    wartosc_kolumny3 numeric(15,2),
    kolumna4 integer,
    wartosc_kolumny4 numeric(15,2),
    kolumna5 integer,
    wartosc_kolumny5 numeric(15,2),
    kolumna6 integer,
    wartosc_kolumny6 numeric(15,2),
    kolumna7 integer,
    wartosc_kolumny7 numeric(15,2),
    kolumna8 integer,
    wartosc_kolumny8 numeric(15,2),
    kolumna9 integer,
    wartosc_kolumny9 numeric(15,2)
);
create index IX_KP_RC_FIRMA_DATA on KP_RC (ID_FIRMY, DATA_UZYSKANIA_PRZYCHODU, NR_ZAPISU);
create index IX_KP_RC_ZAPIS on KP_RC (ID);

-- The cash-basis ledger with its entries' texts: k7 ... k16 are the amounts of the ledger's columns
-- as numbered up to 2025 (entries keep the base numbering: 13 wages, 14 other costs, 16 and 17 the
-- last two); k9 and k14 the revenue and the wages with other costs. KOLUMNY_2 lists the columns
-- used, as two-digit numbers of that numbering separated by ", ".
create view KP_V_X as
select X.ID_VX, X.ID, X.ID_DF, X.ID_FIRMY, X.DATA_ZAPISU, X.NR_ZAPISU, X.Src,
    cast(substr(X.DATA_ZAPISU, 6, 2) as integer) as MIESIAC, cast(substr(X.DATA_ZAPISU, 1, 4) as integer) as ROK,
    Z.NR_DOKUMENTU, Z.KONTRAHENT_NAZWA, Z.KONTRAHENT_ADRES, Z.OPIS_ZDARZENIA, Z.DataDodaniaZapisu as Utworzono,
    Z.UWAGI as uwagi, Z.KIERUNEK, coalesce(Z.PITKasowy, 0) as PITKasowy, Z.KSeF_ID as KSEF_ID,
    Z.NR_ZAPISU_KSIEGI as nr_zapisu_ksiegi, coalesce(Z.KOREKTA, 0) as Korekta,
    coalesce(Z.NiePodlegaZUS, 0) as NiePodlegaZUS, Z.SYM_WALUTY,
    nullif(case when X.KOLUMNA = 7 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 7 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 7 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 7 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 7 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 7 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 7 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 7 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 7 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as k7,
    nullif(case when X.KOLUMNA = 8 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 8 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 8 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 8 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 8 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 8 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 8 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 8 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 8 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as k8,
    nullif(case when X.KOLUMNA in (7, 8) then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 in (7, 8) then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 in (7, 8) then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 in (7, 8) then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 in (7, 8) then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 in (7, 8) then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 in (7, 8) then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 in (7, 8) then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 in (7, 8) then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as k9,
    nullif(case when X.KOLUMNA = 10 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 10 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 10 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 10 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 10 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 10 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 10 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 10 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 10 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as k10,
    nullif(case when X.KOLUMNA = 11 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 11 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 11 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 11 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 11 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 11 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 11 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 11 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 11 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as k11,
    nullif(case when X.KOLUMNA = 13 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 13 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 13 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 13 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 13 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 13 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 13 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 13 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 13 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as k12,
    nullif(case when X.KOLUMNA = 14 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 14 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 14 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 14 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 14 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 14 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 14 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 14 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 14 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as k13,
    nullif(case when X.KOLUMNA in (13, 14) then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 in (13, 14) then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 in (13, 14) then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 in (13, 14) then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 in (13, 14) then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 in (13, 14) then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 in (13, 14) then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 in (13, 14) then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 in (13, 14) then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as k14,
    nullif(case when X.KOLUMNA = 16 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 16 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 16 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 16 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 16 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 16 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 16 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 16 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 16 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as k15,
    nullif(case when X.KOLUMNA = 17 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 17 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 17 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 17 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 17 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 17 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 17 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 17 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 17 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as k16,
    substr(case X.KOLUMNA when 7 then ', 07' when 8 then ', 08' when 10 then ', 10' when 11 then ', 11' when 13 then ', 12' when 14 then ', 13' when 16 then ', 15' when 17 then ', 16' else '' end ||
        case X.kolumna2 when 7 then ', 07' when 8 then ', 08' when 10 then ', 10' when 11 then ', 11' when 13 then ', 12' when 14 then ', 13' when 16 then ', 15' when 17 then ', 16' else '' end ||
        case X.kolumna3 when 7 then ', 07' when 8 then ', 08' when 10 then ', 10' when 11 then ', 11' when 13 then ', 12' when 14 then ', 13' when 16 then ', 15' when 17 then ', 16' else '' end ||
        case X.kolumna4 when 7 then ', 07' when 8 then ', 08' when 10 then ', 10' when 11 then ', 11' when 13 then ', 12' when 14 then ', 13' when 16 then ', 15' when 17 then ', 16' else '' end ||
        case X.kolumna5 when 7 then ', 07' when 8 then ', 08' when 10 then ', 10' when 11 then ', 11' when 13 then ', 12' when 14 then ', 13' when 16 then ', 15' when 17 then ', 16' else '' end ||
        case X.kolumna6 when 7 then ', 07' when 8 then ', 08' when 10 then ', 10' when 11 then ', 11' when 13 then ', 12' when 14 then ', 13' when 16 then ', 15' when 17 then ', 16' else '' end ||
        case X.kolumna7 when 7 then ', 07' when 8 then ', 08' when 10 then ', 10' when 11 then ', 11' when 13 then ', 12' when 14 then ', 13' when 16 then ', 15' when 17 then ', 16' else '' end ||
        case X.kolumna8 when 7 then ', 07' when 8 then ', 08' when 10 then ', 10' when 11 then ', 11' when 13 then ', 12' when 14 then ', 13' when 16 then ', 15' when 17 then ', 16' else '' end ||
        case X.kolumna9 when 7 then ', 07' when 8 then ', 08' when 10 then ', 10' when 11 then ', 11' when 13 then ', 12' when 14 then ', 13' when 16 then ', 15' when 17 then ', 16' else '' end, 3) as KOLUMNY_2
from KP_X X join KP_ZAPIS Z on Z.ID = X.ID;

-- The cash-basis flat-rate register with its entries' texts: ST1 ... ST8 the revenue at the
-- rates' positions 1 to 8 (the fifth rate's in ST9, as in the entries from 2021), ST09 the ninth.
create view KP_V_RC as
select X.ID_RC, X.ID, X.ID_DF, X.ID_FIRMY, X.DATA_UZYSKANIA_PRZYCHODU, Z.DATA_ZAPISU, X.NR_ZAPISU, X.Src,
    cast(substr(X.DATA_UZYSKANIA_PRZYCHODU, 6, 2) as integer) as MIESIAC,
    cast(substr(X.DATA_UZYSKANIA_PRZYCHODU, 1, 4) as integer) as ROK,
    Z.NR_DOKUMENTU, Z.KONTRAHENT_NAZWA, Z.KONTRAHENT_ADRES, Z.OPIS_ZDARZENIA, Z.DataDodaniaZapisu as Utworzono,
    Z.UWAGI as uwagi, Z.KIERUNEK, coalesce(Z.PITKasowy, 0) as PITKasowy, Z.KSeF_ID as KSEF_ID,
    Z.NR_ZAPISU_KSIEGI as nr_zapisu_ksiegi, coalesce(Z.KOREKTA, 0) as Korekta,
    coalesce(Z.NiePodlegaZUS, 0) as NiePodlegaZUS, Z.SYM_WALUTY,
    nullif(case when X.KOLUMNA = 1 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 1 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 1 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 1 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 1 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 1 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 1 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 1 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 1 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as ST1,
    nullif(case when X.KOLUMNA = 2 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 2 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 2 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 2 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 2 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 2 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 2 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 2 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 2 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as ST2,
    nullif(case when X.KOLUMNA = 3 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 3 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 3 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 3 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 3 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 3 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 3 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 3 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 3 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as ST3,
    nullif(case when X.KOLUMNA = 4 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 4 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 4 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 4 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 4 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 4 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 4 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 4 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 4 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as ST4,
    nullif(case when X.KOLUMNA = 5 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 5 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 5 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 5 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 5 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 5 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 5 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 5 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 5 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as ST9,
    nullif(case when X.KOLUMNA = 6 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 6 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 6 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 6 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 6 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 6 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 6 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 6 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 6 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as ST6,
    nullif(case when X.KOLUMNA = 7 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 7 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 7 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 7 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 7 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 7 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 7 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 7 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 7 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as ST7,
    nullif(case when X.KOLUMNA = 8 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 8 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 8 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 8 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 8 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 8 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 8 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 8 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 8 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as ST8,
    nullif(case when X.KOLUMNA = 9 then coalesce(X.wartosc_kolumny1, 0) else 0 end
        + case when X.kolumna2 = 9 then coalesce(X.wartosc_kolumny2, 0) else 0 end
        + case when X.kolumna3 = 9 then coalesce(X.wartosc_kolumny3, 0) else 0 end
        + case when X.kolumna4 = 9 then coalesce(X.wartosc_kolumny4, 0) else 0 end
        + case when X.kolumna5 = 9 then coalesce(X.wartosc_kolumny5, 0) else 0 end
        + case when X.kolumna6 = 9 then coalesce(X.wartosc_kolumny6, 0) else 0 end
        + case when X.kolumna7 = 9 then coalesce(X.wartosc_kolumny7, 0) else 0 end
        + case when X.kolumna8 = 9 then coalesce(X.wartosc_kolumny8, 0) else 0 end
        + case when X.kolumna9 = 9 then coalesce(X.wartosc_kolumny9, 0) else 0 end, 0) as ST09
from KP_RC X join KP_ZAPIS Z on Z.ID = X.ID;
