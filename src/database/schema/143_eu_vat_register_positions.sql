-- The positions of the OSS (quarterly) and IOSS (monthly) registers for a period: one row per
-- distance sale whose VAT falls in the period, with its amounts in the transaction's currency and
-- in euro at the ECB rate of the period's last day (or of the next day the ECB published when it
-- published none). The database rebuilds them from KP_ZAPIS (KP_AktualizujRejestry_UE,
-- KP_VAT_RejestrRaport_UE); the lists only read them. ID_FIRMY is negative for an entry still in
-- the company's buffer; ID_FIRMY_ABS is the company either way. KURS_EUR units of the
-- transaction's currency buy przelicznik_kursu_EUR euro; an entry kept in euro has the rate 1.
create table KP_VAT_UE_REJESTR_POZYCJE (
    ID integer primary key,
    ID_REJESTRU_VAT_UE integer not null,
    ID_FIRMY integer not null,
    ID_FIRMY_ABS integer not null,
    IDUzytkownika integer not null default 0,
    WARIANT_WSTO integer not null,
    data_naliczenia_vat varchar(10) not null,
    data_zapisu varchar(10),
    nr_zapisu_rejestru integer not null,
    nr_dokumentu varchar(60) collate POLISH,
    NR_DOKUMENTU_PIERWOTNEGO varchar(40),
    data_wystawienia_faktury varchar(10),
    data_platnosci varchar(10),
    kontrahent_nazwa varchar(250) collate POLISH,
    kontrahent_kod_kraju varchar(3),
    kontrahent_adres varchar(250),
    sym_waluty varchar(3) not null,
    wartosc_netto_wal numeric(15,2) not null default 0,
    wartosc_vat_wal numeric(15,2) not null default 0,
    wartosc_netto_EUR numeric(15,2) not null default 0,
    wartosc_VAT_EUR numeric(15,2) not null default 0,
    data_kursu_EUR varchar(10),
    KURS_EUR numeric(15,6) not null default 1,
    przelicznik_kursu_EUR integer not null default 1,
    UwagiVAT varchar(100),
    IDZapisu integer not null,
    KOREKTA integer not null default 0,
    KRAJ_ROZP_WYS varchar(3),
    ID_STAWKI_VAT_UE integer,
    TYP_OSS integer
);
create index IX_KP_VAT_UE_REJESTR_POZYCJE_FIRMA on KP_VAT_UE_REJESTR_POZYCJE (ID_FIRMY_ABS, WARIANT_WSTO, data_naliczenia_vat);
create index IX_KP_VAT_UE_REJESTR_POZYCJE_REJESTR on KP_VAT_UE_REJESTR_POZYCJE (ID_REJESTRU_VAT_UE, WARIANT_WSTO, data_naliczenia_vat);
create index IX_KP_VAT_UE_REJESTR_POZYCJE_ZAPIS on KP_VAT_UE_REJESTR_POZYCJE (IDZapisu);
-- The distance sales of a company's period, found by their kind and VAT date.
create index IX_KP_ZAPIS_FIRMA_WSTO on KP_ZAPIS (ID_FIRMY, WARIANT_WSTO, DATA_NALICZENIA_VAT);

-- One row per company and kind (1 IOSS, 2 OSS): a rebuild updates its row first, so two
-- workstations rebuilding the same registers take turns instead of deleting each other's rows.
create table KP_VAT_UE_REJESTR_GENEROWANIE (
    ID_FIRMY integer not null,
    WARIANT_WSTO integer not null,
    Wygenerowano varchar(23),
    primary key (ID_FIRMY, WARIANT_WSTO)
);
