-- The entries as an OSS or IOSS register lists them: the entry row with the EU rate it was taxed
-- at (STAWKA), the country of consumption that rate belongs to (KRAJ_KONSUMPCJI), the OSS type in
-- words (TYP_OSS_TXT: 2a, 2b, 2c, 2d or Brak) and the KSeF status with its key status ("2;0").
create view KP_V_REJESTR_VAT_UE as
select Z.*,
    S.STAWKA as STAWKA,
    S.SYM_KRAJU as KRAJ_KONSUMPCJI,
    case coalesce(Z.TYP_OSS, 0) when 1 then '2a' when 2 then '2b' when 3 then '2c' when 4 then '2d' else 'Brak' end
        as TYP_OSS_TXT,
    cast(coalesce(Z.KSeF_Status, 0) as varchar(12)) || ';' || coalesce(Z.KSeF_Status_Blad, '0') as KSeF_StatusKod
from KP_ZAPIS Z
left join STAWKA_VAT_UE S on S.ID_VATUE = Z.ID_STAWKI_VAT_UE;
