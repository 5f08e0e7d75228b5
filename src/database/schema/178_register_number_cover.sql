-- The next number of a VAT register is the highest number among the register's rows of the
-- numbering period that belong to a company (a buffered row has a negative company id). The
-- indexes of a register's rows by the VAT date or the deduction month carry the company id after
-- the number, so that look-up is answered from the index alone instead of reading every row of
-- the period from the table; the leading columns, and so every other use of these indexes, stay
-- as they were.
drop index if exists IX_KP_ZAPIS_NR_REJESTRU;
drop index if exists IX_KP_ZAPIS_NR_REJESTRU_ODL;
drop index if exists IX_KP_ZAPIS_NR_REJESTRU_TP;
create index IX_KP_ZAPIS_NR_REJESTRU on KP_ZAPIS (ID_REJESTRU_VAT, ID_Samochodu, DATA_NALICZENIA_VAT, NR_ZAPISU_REJESTRU, ID_FIRMY);
create index IX_KP_ZAPIS_NR_REJESTRU_ODL on KP_ZAPIS (ID_REJESTRU_VAT, ID_Samochodu, MIESIAC_ODLICZENIA_VAT, NR_ZAPISU_REJESTRU, ID_FIRMY);
create index IX_KP_ZAPIS_NR_REJESTRU_TP on KP_ZAPIS (ID_REJESTRU_VAT, ID_Samochodu, MIESIAC_ODLICZENIA_VAT, NR_ZAPISU_REJESTRU_TP, ID_FIRMY);
