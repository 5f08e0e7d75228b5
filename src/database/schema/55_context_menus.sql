-- The VAT registers of a company: one row per register. The main window lists them in its VAT
-- menu and the ribbon's register drop-down (domestic registers first, then the OSS/IOSS ones).
--   WARIANT_VAT7: the link with the VAT-7 return: 0 none, 1 sales, 2 other purchases, 3 fixed
--     assets bought at home, 4 fixed assets bought in the EU, 5 reverse charge (4 and 5 carry
--     both output and input VAT);
--   WARIANT_WSTO: the distance-selling procedure: 0 none, 1 import (IOSS), 2 union (OSS);
--   RODZAJ_DOKUMENTU: bits of the documents taken: 1 primary, 2 corrective;
--   PRZENIESIENIE_ZAPISU: bits of what the entries become in the ledger: 1 sales, 2 goods,
--     4 costs;
--   TRYB_NUMERACJI: 1 monthly or quarterly, 2 yearly, -1 not set; NR_STARTOWY the first number
--     of a yearly numbering;
--   TRYB_ODLICZENIA: bits of the deduction modes: 1 full, 2 proportional, 4 none;
--   WYDRUK_*: the print options (1 on); Struktura 1 a manual register for the purchase
--     structure (never offered for entries); MARZA 1 a margin-scheme register;
--   DataAktualizacji, IDUzytkownikaAktualizujacego: when and by whom its positions were last
--     brought up to date.
create table KP_REJESTR_VAT (
    ID integer primary key,
    ID_FIRMY integer not null,
    NAZWA varchar(30) not null collate POLISH,
    SkrotNazwy varchar(8),
    WARIANT_VAT7 integer not null default 1,
    WARIANT_VAT7_TEKST varchar(60),
    RODZAJ_DOKUMENTU integer not null default 3,
    RODZAJ_DOKUMENTU_TEKST varchar(60),
    PRZENIESIENIE_ZAPISU integer not null default 0,
    PRZENIESIENIE_ZAPISU_TEKST varchar(60),
    TRYB_NUMERACJI integer not null default 2,
    NR_STARTOWY integer not null default 1,
    NR_KONCOWY integer,
    TRYB_ODLICZENIA integer not null default 0,
    WYDRUK_KONTRAHENTA integer not null default 1,
    WYDRUK_PUSTYCH_STAWEK_VAT integer not null default 0,
    WYDRUK_NUMERU_ZAPISU integer not null default 0,
    WYDRUK_SUMY_BRUTTO integer not null default 1,
    WYDRUK_SUMY_NETTO integer not null default 0,
    WYDRUK_SUMY_VAT integer not null default 0,
    Struktura integer not null default 0,
    MARZA integer not null default 0,
    Autorenumeracja integer not null default 0,
    WARIANT_WSTO integer not null default 0,
    DataAktualizacji varchar(23),
    IDUzytkownikaAktualizujacego integer,
    constraint FK_KP_REJESTR_VAT_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_KP_REJESTR_VAT_FIRMA on KP_REJESTR_VAT (ID_FIRMY, WARIANT_WSTO, NAZWA);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (6, 'KP_REJESTR_VAT', 'ID');
