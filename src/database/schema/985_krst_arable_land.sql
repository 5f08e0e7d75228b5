-- Further classes of the classification of fixed assets (KŚT) of the regulation of the Council of
-- Ministers of 3 October 2016 (Dz.U. 2016 poz. 1864), from the "Objaśnienia szczegółowe" of its
-- annex (Dziennik Ustaw, p. 27): in group 0, subgroup 01 and its kinds 010 to 013. Land is not
-- depreciated, so they carry no rate. A class a user entered before under the same code stays as
-- it is.
insert into kp_krst (kod, nazwa_krst, stawka)
select s.kod, s.nazwa_krst, 0
from (
    select '01' as kod, 'GRUNTY ROLNE' as nazwa_krst
    union all select '010', 'GRUNTY ORNE'
    union all select '011', 'SADY'
    union all select '012', 'ŁĄKI TRWAŁE'
    union all select '013', 'PASTWISKA TRWAŁE'
) s
where not exists (select 1 from kp_krst k where trim(k.kod) = s.kod);
