-- The expenditures on fixed assets with the company that keeps each asset: the period locks are
-- checked against it when expenditures are deleted from an asset's card.
create view KP_V_ST_WYDATEK_IDSRODKA as
select W.ID, W.ID_SRODKA, W.DATA_WYDATKU, W.KWOTA, S.ID_FIRMY
from KP_ST_WYDATEK W join KP_SRODEK_TRWALY S on S.ID = W.ID_SRODKA;
