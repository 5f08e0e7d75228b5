-- The cash-method entries of a company by booking date: entering a company brings their VAT
-- dates up to date, and reading them out of a table of wide rows costs seconds in a large
-- company. Few entries are in the cash method, so the index holds only those; statements repeat
-- the condition (MP = 1) so the planner may use it on every engine.
create index IX_KP_ZAPIS_FIRMA_KASOWE on KP_ZAPIS (ID_FIRMY, IDDokumentuNadrzednego, DATA_ZAPISU) where MP = 1;
