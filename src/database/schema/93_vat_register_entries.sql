-- The entries as a VAT register lists them: the entry row and what the list derives from it.
--   ID_ZAPISU_KSIEGI: the ledger entry the VAT entry stands in (its parent, or itself when it is
--     booked in a ledger column), 0 for none;
--   NIP_VAT: the contractor's tax number;
--   NRY_ZAPISU_REJESTRU: the numbers in the output-VAT and the input-VAT register, "12 / 7"
--     (registers that carry both);
--   MC_ODLICZENIA_VAT: the month of deduction, "yyyy-mm";
--   KSeF_StatusKod: the KSeF status and the key status, "2;0";
--   RodzajOdliczenia: the name of the entry's deduction kind.
create view kp_v_rejestr_vat as
select Z.*,
    case when coalesce(Z.IDDokumentuNadrzednego, 0) <> 0 then Z.IDDokumentuNadrzednego
         when coalesce(Z.KOLUMNA, 0) <> 0 then Z.ID else 0 end as ID_ZAPISU_KSIEGI,
    Z.KONTRAHENT_NIP as NIP_VAT,
    cast(Z.NR_ZAPISU_REJESTRU as varchar(12)) || ' / ' || cast(Z.NR_ZAPISU_REJESTRU_TP as varchar(12)) as NRY_ZAPISU_REJESTRU,
    substr(Z.MIESIAC_ODLICZENIA_VAT, 1, 7) as MC_ODLICZENIA_VAT,
    cast(coalesce(Z.KSeF_Status, 0) as varchar(12)) || ';' || coalesce(Z.KSeF_Status_Blad, '0') as KSeF_StatusKod,
    T.NazwaOdliczenia as RodzajOdliczenia
from KP_ZAPIS Z
left join KP_TYPY_ODLICZEN T on T.KodOdlVAT = Z.KodOdliczeniaVAT;

-- A register's list pages by document number; its current-year view reads the tax point (sales,
-- both-sided registers) or the month of deduction (purchases, unlinked), with the document date
-- for an entry without a tax point.
create index IX_KP_ZAPIS_REJESTR_DOKUMENT on KP_ZAPIS (ID_REJESTRU_VAT, id_firmy_abs, NR_DOKUMENTU, ID);
create index IX_KP_ZAPIS_REJESTR_NALICZENIE on KP_ZAPIS (ID_REJESTRU_VAT, id_firmy_abs, DATA_NALICZENIA_VAT, DATA_WYSTAWIENIA_FAKTURY);
create index IX_KP_ZAPIS_REJESTR_ODLICZENIE on KP_ZAPIS (ID_REJESTRU_VAT, id_firmy_abs, MIESIAC_ODLICZENIA_VAT, DATA_WYSTAWIENIA_FAKTURY);
