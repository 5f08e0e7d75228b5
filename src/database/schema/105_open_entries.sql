-- The open entries a financial document may pay: the chooser of entries to settle lists one
-- party's entries of one company that still have something to settle. Paid entries (most of a
-- ledger after a year) stay out of the index.
create index IX_KP_ZAPIS_OTWARTE on KP_ZAPIS (ID_KONTRAHENTA, ID_FIRMY, DATA_WYSTAWIENIA_FAKTURY, ID)
    where nie_rozliczaj = 0 and Pozostalo > 0;
