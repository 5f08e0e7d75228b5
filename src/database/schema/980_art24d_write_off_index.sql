-- The art. 24d write-off entries (STATUS bit 4) of a company by date: the check of their
-- discrepancies reads only these among the company's entries.
create index IX_KP_ZAPIS_WYKSIEGOWUJACE on KP_ZAPIS (id_firmy_abs, DATA_ZAPISU) where (STATUS & 16) <> 0;
