-- The positions of the VAT registers for a period, in the shape the registers are printed in: one
-- row per entry of a register whose VAT falls in the period, per side (1 output VAT, 2 input VAT).
-- The database rebuilds them from KP_ZAPIS (KP_AktualizujRejestry, KP_VAT_RejestrRaport); the lists
-- only read them. IDUzytkownika is 0 for every position this program builds. Wartosc_* are the
-- document's values, RWartosc* the part the register counts (input VAT by the deduction kind).
create table KP_VAT_REJESTR_POZYCJE (
    ID integer primary key,
    ID_Firmy integer not null,
    ID_Rejestru integer not null,
    IDUzytkownika integer not null default 0,
    TrybRejestru integer not null,
    DataObowiazkuVAT varchar(10) not null,
    Nr_Zapisu_rejestru integer not null,
    Nr_Zapisu_rejestru_TP integer,
    DataNaWydruk varchar(10),
    data_odbioru_faktury varchar(10),
    Kontrahent_nazwa varchar(250) collate POLISH,
    Kontrahent_kod_kraju varchar(3),
    NIP_VAT varchar(30),
    NR_DOKUMENTU varchar(60) collate POLISH,
    DATA_WYSTAWIENIA_FAKTURY varchar(10),
    Wartosc_netto numeric(15,2) not null default 0,
    Wartosc_vat numeric(15,2) not null default 0,
    RWartoscNetto numeric(15,2) not null default 0,
    RWartoscVAT numeric(15,2) not null default 0,
    MP90 integer not null default 0,
    TROJSTRONNA integer not null default 0,
    MPP_Rodzaj integer not null default 0,
    IDZapisu integer not null,
    CZY_FV_DO_PAR integer not null default 0,
    ID_FV_DO_PAR integer,
    TypObiektu integer not null default 8,
    IDOryginalu integer not null,
    RODZAJ_TRANSAKCJI_HANDLOWEJ varchar(500),
    KSEF_ID varchar(100),
    KodOdliczeniaVAT integer,
    Korekta integer not null default 0,
    IDVAT150 integer not null default 0
);
create index IX_KP_VAT_REJESTR_POZYCJE_OKRES on KP_VAT_REJESTR_POZYCJE (ID_Firmy, TrybRejestru, DataObowiazkuVAT);
create index IX_KP_VAT_REJESTR_POZYCJE_REJESTR on KP_VAT_REJESTR_POZYCJE (ID_Rejestru, TrybRejestru, DataObowiazkuVAT);
create index IX_KP_VAT_REJESTR_POZYCJE_ZAPIS on KP_VAT_REJESTR_POZYCJE (IDZapisu);
-- The entries of a company's register in a period, and the rebuild's two kinds of rows apart: the
-- entries of their own (no parent) by the VAT date or the deduction month, and the VAT positions
-- of entries (a parent above 0).
create index IX_KP_ZAPIS_FIRMA_REJESTR_VAT on KP_ZAPIS (ID_FIRMY, ID_REJESTRU_VAT, DATA_NALICZENIA_VAT);
create index IX_KP_ZAPIS_FIRMA_REJESTR_NADRZ_VAT on KP_ZAPIS (ID_FIRMY, ID_REJESTRU_VAT, IDDokumentuNadrzednego,
    DATA_NALICZENIA_VAT);
create index IX_KP_ZAPIS_FIRMA_REJESTR_NADRZ_ODL on KP_ZAPIS (ID_FIRMY, ID_REJESTRU_VAT, IDDokumentuNadrzednego,
    MIESIAC_ODLICZENIA_VAT);

-- One row per company: a rebuild updates its company's row first, so two workstations rebuilding
-- overlapping periods of one company take turns instead of deleting each other's positions.
create table KP_VAT_REJESTR_GENEROWANIE (
    ID_Firmy integer primary key,
    Wygenerowano varchar(23)
);
