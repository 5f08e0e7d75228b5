-- The settlement state of the main entries, as the settlements list reads it: what each entry is
-- worth, what it has left to pay in its own currency (POZOSTALO_WAL for a foreign entry, null for
-- a złoty one) and TERMIN, the days left to its payment date (negative once it has passed; null
-- without a date). Child positions are settled through their main entry and are not listed.
create view KP_V_ROZRACHUNKI as
select Z.ID, Z.ID_FIRMY, Z.ID_REJESTRU_VAT, Z.DATA_ZAPISU, Z.NR_DOKUMENTU, Z.DATA_WYSTAWIENIA_FAKTURY,
    Z.KONTRAHENT_NAZWA, Z.KONTRAHENT_NIP, Z.KONTRAHENT_KOD_KRAJU, Z.TYP_KONTRAHENTA, Z.ID_KONTRAHENTA,
    Z.SYM_WALUTY, Z.Wartosc, Z.WARTOSC_WAL, Z.Pozostalo,
    case when coalesce(nullif(upper(trim(Z.SYM_WALUTY)), ''), 'PLN') = 'PLN' then null else Z.Pozostalo_WAL end
        as POZOSTALO_WAL,
    Z.KIERUNEK, Z.ID_Samochodu, Z.Bez_VAT, Z.MP, Z.nie_rozliczaj, Z.Data_Platnosci, Z.KWOTA_ZAPISU,
    Z.KWOTA_ZAPISU_WAL, Z.WARTOSC_NETTO, Z.WARTOSC_NETTO_WAL, KP_DniDoTerminu(Z.Data_Platnosci) as TERMIN,
    Z.trojstronna, Z.typ_vat, Z.Art28Art100
from KP_ZAPIS Z
where Z.IDDokumentuNadrzednego = 0;

-- The list of one company's entries in the order of their issue dates; the open ones apart, as
-- a clerk mostly asks for what is not yet paid.
create index IX_KP_ZAPIS_FIRMA_WYSTAWIENIE on KP_ZAPIS (ID_FIRMY, DATA_WYSTAWIENIA_FAKTURY, ID);
