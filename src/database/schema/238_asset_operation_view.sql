-- The operations of fixed assets with the company that keeps each asset: the period locks are
-- checked against it when operations are deleted from an asset's card.
create view KP_V_ST_OPERACJA_IDSRODKA as
select O.ID, O.ID_SRODKA, O.DATA_OPERACJI, O.RODZAJ, O.WARTOSC_OPERACJI, S.ID_FIRMY
from KP_ST_OPERACJA O join KP_SRODEK_TRWALY S on S.ID = O.ID_SRODKA;
