-- EU member states' VAT rates brought to 16 December 2026. Checked rate by rate against the
-- European Commission's VAT rates page (which refers to its Taxes in Europe Database, TEDB) and
-- the national changes published since the Commission's table of 1 January 2025:
--   CY 3 % super-reduced rate, in force since 21 July 2023;
--   MT 12 % reduced rate, in force since 1 January 2024;
--   LT 9 % replaced by 12 % on 1 January 2026 (books and medicines moved to the 5 % rate);
--   AT 4,9 % rate for basic foodstuffs, in force since 1 July 2026.
-- The replaced Lithuanian rate stays, inactive, with its id, for entries of past periods.
insert into STAWKA_VAT_UE (ID_VATUE, SYM_KRAJU, KOD_VAT, NAZWA, STAWKA, AKTYWNY) values
    (96, 'CY', 'REDUCED', 'superobniżona', 3, 1),
    (97, 'MT', 'REDUCED', 'obniżona', 12, 1),
    (98, 'LT', 'REDUCED', 'obniżona', 12, 1),
    (99, 'AT', 'REDUCED', 'superobniżona', 4.9, 1);

update STAWKA_VAT_UE set AKTYWNY = 0, NAZWA = 'obniżona (do 31.12.2025)' where ID_VATUE = 57 and SYM_KRAJU = 'LT';

-- The copies of the table held by running programs read it again.
update KP_ZMIANA_TABELI set ZMIANA = 46372 where TABELA = 'STAWKA_VAT_UE' and ZMIANA < 46372;
