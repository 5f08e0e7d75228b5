-- The list of a partner's revenue of previous years: each year's amount with the name of the
-- declaration it was taken from (empty when typed).
create view KP_V_PrzychodyZaPoprzednieLata as
select
    P.ID,
    P.ID_Udzialowca,
    P.Rok as ROK,
    P.Kwota,
    coalesce(D.NAZWA_D, '') as Nazwa_D,
    P.IDDeklaracji
from KP_D_PrzychodyZaPoprzednieLata P
left join KP_V_DEKLARACJE D on D.ID = P.IDDeklaracji;
