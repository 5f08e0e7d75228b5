-- How entries of one day follow each other when a company's records are renumbered: in the book
-- 1 by document number, 2 in order of entry, 3 sales by document number, then purchases in order
-- of entry; in the purchase and sales VAT registers 1 or 2. A stored 0 reads as 1.
alter table KP_DANE_FIRMY add column TYP_NUMERACJI_KSIEGA integer not null default 1;
alter table KP_DANE_FIRMY add column TYP_NUMERACJI_ZAKUPY integer not null default 1;
alter table KP_DANE_FIRMY add column TYP_NUMERACJI_SPRZEDAZ integer not null default 1;

-- The duplicate check after a register's renumbering groups a register's numbers.
create index IX_KP_ZAPIS_FIRMA_REJESTR_NR on KP_ZAPIS (ID_FIRMY, ID_REJESTRU_VAT, NR_ZAPISU_REJESTRU);
