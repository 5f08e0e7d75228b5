-- The low-value equipment of a company (kind 59): items charged to costs at once that the ledger
-- regulation still asks to be listed. DATA_LIKWIDACJI is null while the item is in use;
-- Pozycja_W_Ksiedze is the purchase entry of the ledger it was bought with (null when none), and
-- an item whose entry is deleted keeps its own document number.
create table KP_WYPOSAZENIE (
    ID integer primary key,
    ID_FIRMY integer not null,
    DATA_NABYCIA varchar(10) not null,
    NAZWA varchar(60) not null default '' collate POLISH,
    CENA numeric(15,2) not null default 0,
    DATA_LIKWIDACJI varchar(10),
    PRZYCZYNA_LIKWIDACJI varchar(60) collate POLISH,
    Pozycja_W_Ksiedze integer references KP_ZAPIS (ID) on delete set null,
    NUMER_RACHUNKU varchar(40) collate POLISH,
    UZYTKOWNIK varchar(60) collate POLISH
);
-- The list sorts by acquisition date within the company; the year view also reads the
-- liquidation date.
create index IX_KP_WYPOSAZENIE_FIRMA on KP_WYPOSAZENIE (ID_FIRMY, DATA_NABYCIA, ID);
create index IX_KP_WYPOSAZENIE_ZAPIS on KP_WYPOSAZENIE (Pozycja_W_Ksiedze);
