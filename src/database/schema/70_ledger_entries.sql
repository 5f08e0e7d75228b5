-- The entries of the revenue and expense ledger, the rental and the flat-rate registers with their
-- VAT part (one row each), the child VAT positions of an entry (IDDokumentuNadrzednego = the
-- parent's ID) and the tables that hang on an entry.
--
-- ID_FIRMY is the company, or minus the company for an entry still in the company's buffer (not
-- posted); id_firmy_abs, RodzajDzial (record kind x 100 of the company's year of DATA_ZAPISU),
-- DataDodaniaZapisu and RENUMERUJ are written by the program's entry writer on every write, never
-- typed. RENUMERUJ 0 marks the summary entry that carries the amounts of the period before the
-- company came into the program: numbering and renumbering leave such rows alone.
-- KOLUMNA, kolumna2..9 hold ledger columns in the base numbering (the one the ledger template up
-- to 2006 used; 17 research and development); the flat-rate and rental registers keep the 1-based
-- position of the rate or kind there. STATUS holds bits (see EntryStatus in the ledger unit).
-- Per-rate amounts: n<code>/v<code> and their _WAL twins, written only for rates with an amount.
create table KP_ZAPIS (
    ID integer primary key,
    ID_FIRMY integer not null,
    id_firmy_abs integer,
    RodzajDzial integer,
    DataDodaniaZapisu varchar(23),
    RENUMERUJ integer not null default 1,
    IDDokumentuNadrzednego integer not null default 0,
    KwotaDoNadrzednego numeric(15,2),
    KwotaDoNadrzednego_Wal numeric(15,2),
    RodzajKwotyDoNadrzednego integer,
    Typ_Obiektu_Powiazanego integer not null default 0,
    ID_Obiektu_Powiazanego integer not null default 0,
    STATUS integer not null default 0,
    ID_KONTRAHENTA integer,
    Typ_Kontrahenta varchar(1),
    KONTRAHENT_NIP varchar(30),
    KONTRAHENT_KOD_KRAJU varchar(3),
    KONTRAHENT_NAZWA varchar(250) collate POLISH,
    KONTRAHENT_ADRES varchar(250),
    NR_DOKUMENTU varchar(60) collate POLISH,
    KOREKTA integer not null default 0,
    NR_DOKUMENTU_PIERWOTNEGO varchar(40),
    ID_PIERWOTNEGO integer not null default 0,
    OPIS_ZDARZENIA varchar(60) collate POLISH,
    PrzedmiotOpodatkowania varchar(100),
    UWAGI varchar(100),
    NieDrukujUwag integer not null default 0,
    UWAGIVAT varchar(100),
    NieDrukujUwagVAT integer not null default 0,
    OpisUslugi varchar(100),
    CzyNota integer not null default 0,
    DATA_ZAPISU varchar(10) not null,
    Data_Uzyskania_Przychodu varchar(10),
    DATA_WYSTAWIENIA_FAKTURY varchar(10),
    DATA_ODBIORU_FAKTURY varchar(10),
    DATA_NALICZENIA_VAT varchar(10),
    MIESIAC_ODLICZENIA_VAT varchar(10),
    Data_Platnosci varchar(10),
    NR_ZAPISU_KSIEGI integer not null default 0,
    NR_ZAPISU_REJESTRU integer not null default 0,
    NR_ZAPISU_REJESTRU_TP integer not null default 0,
    KIERUNEK integer,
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
    wartosc_kolumny9 numeric(15,2),
    KWOTA_ZAPISU numeric(15,2),
    KWOTA_ZAPISU_WAL numeric(15,2),
    NETTOBRUTTO integer,
    OpisBadRozw varchar(100),
    RodzajBadRozw integer,
    ID_REJESTRU_VAT integer not null default 0,
    typ_vat integer,
    Bez_VAT integer,
    trojstronna integer,
    Art28Art100 integer,
    Uslugi integer,
    WARIANT_WSTO integer,
    TYP_OSS integer,
    KOD_STAWKI varchar(5),
    WARTOSC_NETTO numeric(15,2),
    WARTOSC_VAT numeric(15,2),
    WARTOSC_NETTO_WAL numeric(15,2),
    WARTOSC_VAT_WAL numeric(15,2),
    Przeliczaj integer,
    ID_STAWKI_VAT_UE integer,
    KRAJ_ROZP_WYS varchar(3),
    Tax_Free integer,
    NDK_TowUsl integer,
    MP integer,
    KodOdliczeniaVAT integer,
    ODLICZENIE_VAT integer,
    bez_odliczenia_typ integer,
    RodzajWspolczynnika integer,
    MPP_Rodzaj integer,
    MPP_KwotaVAT numeric(15,2),
    MPP_KwotaDobrowolna numeric(15,2),
    RODZAJ_TRANSAKCJI_HANDLOWEJ varchar(500),
    ZWERYF_RODZ_TRANS_HAND integer,
    IDVAT150 integer not null default 0,
    NieDotyczyVAT150 integer,
    FISKALNY integer,
    NIEFISKALNY integer,
    CZY_FV_DO_PAR integer,
    ID_FV_DO_PAR integer,
    Art17bVAT integer,
    n23 numeric(15,2), v23 numeric(15,2), N23_WAL numeric(15,2), V23_WAL numeric(15,2),
    n22 numeric(15,2), v22 numeric(15,2), N22_WAL numeric(15,2), V22_WAL numeric(15,2),
    n12 numeric(15,2), v12 numeric(15,2), N12_WAL numeric(15,2), V12_WAL numeric(15,2),
    n8 numeric(15,2), v8 numeric(15,2), N8_WAL numeric(15,2), V8_WAL numeric(15,2),
    n7 numeric(15,2), v7 numeric(15,2), N7_WAL numeric(15,2), V7_WAL numeric(15,2),
    n65 numeric(15,2), v65 numeric(15,2), N65_WAL numeric(15,2), V65_WAL numeric(15,2),
    n5 numeric(15,2), v5 numeric(15,2), N5_WAL numeric(15,2), V5_WAL numeric(15,2),
    n5n numeric(15,2), v5n numeric(15,2), N5N_WAL numeric(15,2), V5N_WAL numeric(15,2),
    n4 numeric(15,2), v4 numeric(15,2), N4_WAL numeric(15,2), V4_WAL numeric(15,2),
    n3 numeric(15,2), v3 numeric(15,2), N3_WAL numeric(15,2), V3_WAL numeric(15,2),
    n0 numeric(15,2), N0_WAL numeric(15,2),
    n0e numeric(15,2), N0E_WAL numeric(15,2),
    nzw numeric(15,2), NZW_WAL numeric(15,2),
    nnp numeric(15,2), NNP_WAL numeric(15,2),
    ndk numeric(15,2), NDK_WAL numeric(15,2),
    SYM_WALUTY varchar(3),
    KURS_ROZLICZENIA numeric(15,6),
    PRZELICZNIK_KURSU_ROZLICZENIA integer,
    KURS_PD numeric(15,6),
    PRZELICZNIK_KURSU_PD integer,
    DATA_KURSU_PD varchar(10),
    STATUS_KURSU_PD integer,
    KURS_VAT numeric(15,6),
    PRZELICZNIK_KURSU_VAT integer,
    DATA_KURSU_VAT varchar(10),
    STATUS_KURSU_VAT integer,
    Wartosc numeric(15,2),
    WARTOSC_WAL numeric(15,2),
    RodzajKwotyRozrach integer,
    nie_rozliczaj integer not null default 0,
    Pozostalo numeric(15,2),
    Pozostalo_WAL numeric(15,2),
    IDDWRozliczajacego integer not null default 0,
    ZALICZKA numeric(15,2),
    ZALICZKA_WAL numeric(15,2),
    Status_zaliczki integer not null default 0,
    IDFryKoncowej integer not null default 0,
    Marza integer,
    MarzaSprzedaz numeric(15,2),
    MarzaSprzedaz_WAL numeric(15,2),
    MarzaZakup numeric(15,2),
    MarzaZakup_WAL numeric(15,2),
    SPOSOB_KSIEGOWANIA_MARZY integer,
    ID_Samochodu integer not null default 0,
    Zakup_Paliwa integer,
    NiePodlega24d integer,
    NiePodlegaZUS integer,
    PITKasowy integer,
    ZEST_SPRZED integer not null default 0,
    KSeF_ID varchar(100),
    KSeF_Data_Potwierdzenia varchar(23),
    KSeF_Data_Wyslania varchar(23),
    KSeF_UPO_URL varchar(500),
    KSeF_UPO_Reference varchar(100),
    KSeF_Zrodlo_Danych integer,
    KSeF_Modyfikowany integer,
    KSeF_Status integer,
    KSeF_Status_Czynnosc integer,
    KSeF_Status_Blad varchar(500),
    KSeF_Tryb integer
);

create index IX_KP_ZAPIS_FIRMA_DATA on KP_ZAPIS (id_firmy_abs, DATA_ZAPISU, ID);
create index IX_KP_ZAPIS_FIRMA_PRZYCHOD on KP_ZAPIS (id_firmy_abs, Data_Uzyskania_Przychodu, ID);
-- The numbering: the highest ledger number of a company's main entries in a range of dates (the
-- booking date; the revenue date in the flat-rate register), and of a register's rows by the VAT
-- date or the deduction month, per car.
create index IX_KP_ZAPIS_NR_KSIEGI on KP_ZAPIS (ID_FIRMY, IDDokumentuNadrzednego, DATA_ZAPISU, NR_ZAPISU_KSIEGI);
create index IX_KP_ZAPIS_NR_KSIEGI_RC on KP_ZAPIS (ID_FIRMY, IDDokumentuNadrzednego, Data_Uzyskania_Przychodu, NR_ZAPISU_KSIEGI);
create index IX_KP_ZAPIS_NR_REJESTRU on KP_ZAPIS (ID_REJESTRU_VAT, ID_Samochodu, DATA_NALICZENIA_VAT, NR_ZAPISU_REJESTRU);
create index IX_KP_ZAPIS_NR_REJESTRU_ODL on KP_ZAPIS (ID_REJESTRU_VAT, ID_Samochodu, MIESIAC_ODLICZENIA_VAT, NR_ZAPISU_REJESTRU);
create index IX_KP_ZAPIS_NR_REJESTRU_TP on KP_ZAPIS (ID_REJESTRU_VAT, ID_Samochodu, MIESIAC_ODLICZENIA_VAT, NR_ZAPISU_REJESTRU_TP);
-- The links between entries a delete or a change asks about.
create index IX_KP_ZAPIS_NADRZEDNY on KP_ZAPIS (IDDokumentuNadrzednego);
create index IX_KP_ZAPIS_FRY_KONCOWEJ on KP_ZAPIS (IDFryKoncowej);
create index IX_KP_ZAPIS_PIERWOTNY on KP_ZAPIS (ID_PIERWOTNEGO);
create index IX_KP_ZAPIS_VAT150 on KP_ZAPIS (IDVAT150);
create index IX_KP_ZAPIS_FV_DO_PAR on KP_ZAPIS (ID_FV_DO_PAR);
create index IX_KP_ZAPIS_KONTRAHENT on KP_ZAPIS (ID_KONTRAHENTA);
create index IX_KP_ZAPIS_SAMOCHOD on KP_ZAPIS (ID_Samochodu);
create index IX_KP_ZAPIS_DOKUMENT on KP_ZAPIS (ID_FIRMY, NR_DOKUMENTU);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (8, 'KP_ZAPIS', 'ID');

-- The exemption of an entry from art. 26i of the income-tax act (only entries that have a row).
create table KP_26i_ZAPIS (
    ID integer primary key,
    NiePodlega26i integer not null default 0,
    constraint FK_KP_26i_ZAPIS_ZAPIS foreign key (ID) references KP_ZAPIS (ID) on delete cascade
);

-- The classifications of an entry: ID the entry, ID_KLASYFIKACJI a classification (negative ids
-- are the program's own).
create table KP_Klasyfikacja_Zapisu (
    ID integer not null,
    ID_KLASYFIKACJI integer not null,
    primary key (ID, ID_KLASYFIKACJI),
    constraint FK_KP_Klasyfikacja_Zapisu_ZAPIS foreign key (ID) references KP_ZAPIS (ID) on delete cascade
);

-- Corrective notes of an entry and the invoices issued to an entry: what the ledger reads of them
-- (whether an entry has a note, the numbers a new document must not repeat). The rest of their
-- columns come with their own windows.
create table KP_NOTY_KORYGUJACE (
    ID integer primary key,
    ID_ZAPISU integer not null,
    NUMER varchar(60) collate POLISH,
    DATA_WYSTAWIENIA varchar(10),
    constraint FK_KP_NOTY_KORYGUJACE_ZAPIS foreign key (ID_ZAPISU) references KP_ZAPIS (ID) on delete cascade
);
create index IX_KP_NOTY_KORYGUJACE_ZAPIS on KP_NOTY_KORYGUJACE (ID_ZAPISU);
create table KP_FAKTURY (
    ID integer primary key,
    ID_ZAPISU integer not null,
    NR_DOKUMENTU varchar(60) collate POLISH,
    constraint FK_KP_FAKTURY_ZAPIS foreign key (ID_ZAPISU) references KP_ZAPIS (ID) on delete cascade
);
create index IX_KP_FAKTURY_ZAPIS on KP_FAKTURY (ID_ZAPISU);

-- One row per company and year whose numbering is being given out: the numbering takes its row
-- for update before it reads the highest number, so two workstations saving entries of one
-- company and year at once take their numbers one after the other.
create table KP_NUMERACJA_ZAPISOW_BLOKADA (
    ID_FIRMY integer not null,
    ROK integer not null,
    LICZNIK integer not null default 0,
    primary key (ID_FIRMY, ROK)
);
