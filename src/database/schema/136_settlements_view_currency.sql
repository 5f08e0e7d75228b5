-- The settlements view tells a złoty entry from a foreign one the way the settlement engine does,
-- with the exact "PLN" tested first: the list's filters read POZOSTALO_WAL for every open entry of
-- a company, and trimming and upper-casing each symbol was most of what they cost. The columns and
-- their values are those of the view it replaces.
drop view KP_V_ROZRACHUNKI;
create view KP_V_ROZRACHUNKI as
select Z.ID, Z.ID_FIRMY, Z.ID_REJESTRU_VAT, Z.DATA_ZAPISU, Z.NR_DOKUMENTU, Z.DATA_WYSTAWIENIA_FAKTURY,
    Z.KONTRAHENT_NAZWA, Z.KONTRAHENT_NIP, Z.KONTRAHENT_KOD_KRAJU, Z.TYP_KONTRAHENTA, Z.ID_KONTRAHENTA,
    Z.SYM_WALUTY, Z.Wartosc, Z.WARTOSC_WAL, Z.Pozostalo,
    case when Z.SYM_WALUTY = 'PLN' or coalesce(upper(trim(Z.SYM_WALUTY)), '') in ('', 'PLN') then null
        else Z.Pozostalo_WAL end as POZOSTALO_WAL,
    Z.KIERUNEK, Z.ID_Samochodu, Z.Bez_VAT, Z.MP, Z.nie_rozliczaj, Z.Data_Platnosci, Z.KWOTA_ZAPISU,
    Z.KWOTA_ZAPISU_WAL, Z.WARTOSC_NETTO, Z.WARTOSC_NETTO_WAL, KP_DniDoTerminu(Z.Data_Platnosci) as TERMIN,
    Z.trojstronna, Z.typ_vat, Z.Art28Art100
from KP_ZAPIS Z
where Z.IDDokumentuNadrzednego = 0;
