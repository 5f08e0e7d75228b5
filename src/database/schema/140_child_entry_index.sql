-- The child rows of an entry (its VAT positions) by their parent. Almost every row holds 0 in
-- IDDokumentuNadrzednego, so once the statistics are gathered the planner takes the whole-column
-- index for useless and reads the table for each look-up by parent. This index holds only the
-- child rows; look-ups by parent repeat the condition (IDDokumentuNadrzednego <> 0) so the planner
-- may use it on every engine.
create index IX_KP_ZAPIS_NADRZEDNY_DZIECI on KP_ZAPIS (IDDokumentuNadrzednego) where IDDokumentuNadrzednego <> 0;
