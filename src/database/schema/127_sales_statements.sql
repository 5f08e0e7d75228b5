-- The invoices of a sales statement carry their own amounts per VAT rate, their buyer's NIP, the
-- rate the VAT was valued at, the fiscal-receipt flag, the split over flat-rate tax rates and
-- their totals (WARTOSC_*, filled by the program on every write). POCZATEK_KONIEC marks the first
-- (-1) and the last (1) invoice of the statement.
alter table KP_FAKTURY add column ID_FIRMY integer not null default 0;
alter table KP_FAKTURY add column KONTRAHENT_NIP varchar(20) collate POLISH;
alter table KP_FAKTURY add column POCZATEK_KONIEC integer not null default 0;
alter table KP_FAKTURY add column SYM_WALUTY varchar(3);
alter table KP_FAKTURY add column KURS_VAT numeric(15,6);
alter table KP_FAKTURY add column PRZELICZNIK_KURSU_VAT integer;
alter table KP_FAKTURY add column DATA_KURSU_VAT date;
alter table KP_FAKTURY add column STATUS_KURSU_VAT integer;
alter table KP_FAKTURY add column N23 numeric(15,2);
alter table KP_FAKTURY add column V23 numeric(15,2);
alter table KP_FAKTURY add column N23_WAL numeric(15,2);
alter table KP_FAKTURY add column V23_WAL numeric(15,2);
alter table KP_FAKTURY add column N22 numeric(15,2);
alter table KP_FAKTURY add column V22 numeric(15,2);
alter table KP_FAKTURY add column N22_WAL numeric(15,2);
alter table KP_FAKTURY add column V22_WAL numeric(15,2);
alter table KP_FAKTURY add column N12 numeric(15,2);
alter table KP_FAKTURY add column V12 numeric(15,2);
alter table KP_FAKTURY add column N12_WAL numeric(15,2);
alter table KP_FAKTURY add column V12_WAL numeric(15,2);
alter table KP_FAKTURY add column N8 numeric(15,2);
alter table KP_FAKTURY add column V8 numeric(15,2);
alter table KP_FAKTURY add column N8_WAL numeric(15,2);
alter table KP_FAKTURY add column V8_WAL numeric(15,2);
alter table KP_FAKTURY add column N7 numeric(15,2);
alter table KP_FAKTURY add column V7 numeric(15,2);
alter table KP_FAKTURY add column N7_WAL numeric(15,2);
alter table KP_FAKTURY add column V7_WAL numeric(15,2);
alter table KP_FAKTURY add column N65 numeric(15,2);
alter table KP_FAKTURY add column V65 numeric(15,2);
alter table KP_FAKTURY add column N65_WAL numeric(15,2);
alter table KP_FAKTURY add column V65_WAL numeric(15,2);
alter table KP_FAKTURY add column N5 numeric(15,2);
alter table KP_FAKTURY add column V5 numeric(15,2);
alter table KP_FAKTURY add column N5_WAL numeric(15,2);
alter table KP_FAKTURY add column V5_WAL numeric(15,2);
alter table KP_FAKTURY add column N5n numeric(15,2);
alter table KP_FAKTURY add column V5n numeric(15,2);
alter table KP_FAKTURY add column N5n_WAL numeric(15,2);
alter table KP_FAKTURY add column V5n_WAL numeric(15,2);
alter table KP_FAKTURY add column N4 numeric(15,2);
alter table KP_FAKTURY add column V4 numeric(15,2);
alter table KP_FAKTURY add column N4_WAL numeric(15,2);
alter table KP_FAKTURY add column V4_WAL numeric(15,2);
alter table KP_FAKTURY add column N3 numeric(15,2);
alter table KP_FAKTURY add column V3 numeric(15,2);
alter table KP_FAKTURY add column N3_WAL numeric(15,2);
alter table KP_FAKTURY add column V3_WAL numeric(15,2);
alter table KP_FAKTURY add column N0 numeric(15,2);
alter table KP_FAKTURY add column N0_WAL numeric(15,2);
alter table KP_FAKTURY add column N0E numeric(15,2);
alter table KP_FAKTURY add column N0E_WAL numeric(15,2);
alter table KP_FAKTURY add column NZW numeric(15,2);
alter table KP_FAKTURY add column NZW_WAL numeric(15,2);
alter table KP_FAKTURY add column NNP numeric(15,2);
alter table KP_FAKTURY add column NNP_WAL numeric(15,2);
alter table KP_FAKTURY add column NDK numeric(15,2);
alter table KP_FAKTURY add column NDK_WAL numeric(15,2);
alter table KP_FAKTURY add column FISKALNY integer not null default 0;
alter table KP_FAKTURY add column Uslugi numeric(15,2) not null default 0;
alter table KP_FAKTURY add column Produkcja numeric(15,2) not null default 0;
alter table KP_FAKTURY add column Handel numeric(15,2) not null default 0;
alter table KP_FAKTURY add column Zalacznik_2 numeric(15,2) not null default 0;
alter table KP_FAKTURY add column WolnyZawod numeric(15,2) not null default 0;
alter table KP_FAKTURY add column DziesiecProcent numeric(15,2) not null default 0;
alter table KP_FAKTURY add column Przetwory numeric(15,2) not null default 0;
alter table KP_FAKTURY add column Najem100 numeric(15,2) not null default 0;
alter table KP_FAKTURY add column WARTOSC_KOLUMNY9 numeric(15,2) not null default 0;
alter table KP_FAKTURY add column WARTOSC_NETTO numeric(15,2) not null default 0;
alter table KP_FAKTURY add column WARTOSC_VAT numeric(15,2) not null default 0;
alter table KP_FAKTURY add column WARTOSC_BRUTTO numeric(15,2) not null default 0;

-- One row per invoice of a statement, with its statement's date, number and ledger number; the
-- company is negative while the statement waits in the buffer.
create view KP_V_POZYCJE_ZESTAWIENIA as
    select F.ID,
        Z.DATA_ZAPISU,
        Z.DATA_WYSTAWIENIA_FAKTURY as DATA_WYSTAWIENIA,
        Z.NR_DOKUMENTU,
        Z.NR_ZAPISU_KSIEGI,
        F.ID_ZAPISU,
        F.NR_DOKUMENTU as NR_POZYCJI_ZESTAWIENIA,
        F.KONTRAHENT_NIP,
        F.N23,
        F.V23,
        F.N22,
        F.V22,
        F.N12,
        F.V12,
        F.N8,
        F.V8,
        F.N7,
        F.V7,
        F.N65,
        F.V65,
        F.N5,
        F.V5,
        F.N5n,
        F.V5n,
        F.N4,
        F.V4,
        F.N3,
        F.V3,
        F.N0,
        F.N0E,
        F.NZW,
        F.NNP,
        F.NDK,
        F.WARTOSC_NETTO,
        F.WARTOSC_BRUTTO,
        F.WARTOSC_VAT,
        F.POCZATEK_KONIEC,
        Z.ID_FIRMY,
        F.FISKALNY
    from KP_FAKTURY F join KP_ZAPIS Z on Z.ID = F.ID_ZAPISU;

