-- The list of financial documents: every column of the document and WartoscStatusuRach, the
-- newest stored white-list check of the recipient's account on the list of the recipient's NIP
-- (the list's status codes: 0 not on the list, 1 on it, 3 not determined, 4 the NIP not in the
-- register), 2 for a recipient that is not a contractor (no check applies), null while the
-- account of a contractor has never been checked.
create view KP_V_DOKUMENT_FINANSOWY as
    select D.*,
        case when upper(coalesce(D.Typ_Platnika, '')) <> 'K' then 2
        else (select case W.STATUS when 1 then 1 when 0 then 0 when 254 then 4 else 3 end
              from WPVAT_WERYFIKACJA W
              where W.RODZAJ = 1
                  and W.NIP = (select KP_RemoveNonNumericsFromString(K.NIPL) from KONTRAHENT K
                               where K.ID_KONTRAHENTA = D.ID_Platnika)
                  and W.NUMER = KP_RemoveNonNumericsFromString(D.Nr_Rachunku_Platnika)
              order by W.NA_DZIEN desc, W.ID desc limit 1) end as WartoscStatusuRach
    from KP_DOKUMENT_FINANSOWY D;

-- The list reads a company's documents by date and filters them by currency.
create index IX_KP_DOKUMENT_FINANSOWY_FIRMA_WALUTA on KP_DOKUMENT_FINANSOWY (ID_Firmy, SYM_WALUTY, Data, ID_Dokumentu_Finansowego);
