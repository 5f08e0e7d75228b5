-- The OSS and IOSS registers every company keeps beside its VAT-7 registers: a distance sale or
-- an import under a union procedure is declared in euro in its own return, so its entries go to
-- registers not linked to the VAT-7 (WARIANT_VAT7 0) and linked to their procedure instead.
--   WARIANT_WSTO: 0 a VAT-7 register, 1 the import procedure (IOSS), 2 the union procedure (OSS).
alter table KP_REJESTR_VAT_WZOR add column WARIANT_WSTO integer not null default 0;

-- Both sets get the same two: a return of either procedure corrects earlier periods in the
-- return itself, so the corrections have no registers of their own.
insert into KP_REJESTR_VAT_WZOR (LP, ZESTAW, NAZWA, SkrotNazwy, WARIANT_VAT7, WARIANT_VAT7_TEKST, RODZAJ_DOKUMENTU,
    RODZAJ_DOKUMENTU_TEKST, PRZENIESIENIE_1, PRZENIESIENIE_TEKST_1, PRZENIESIENIE_2, PRZENIESIENIE_TEKST_2,
    PRZENIESIENIE_3, PRZENIESIENIE_TEKST_3, TRYB_ODLICZENIA, WARIANT_WSTO) values
    (6, 1, 'Sprzedaż OSS', 'OSS', 0, 'Brak', 3, 'pierwotne i korygujące', 0, '', 0, '', 0, '', 0, 2),
    (7, 1, 'Sprzedaż IOSS', 'IOSS', 0, 'Brak', 3, 'pierwotne i korygujące', 0, '', 0, '', 0, '', 0, 1),
    (21, 2, 'Sprzedaż OSS', 'OSS', 0, 'Brak', 3, 'pierwotne i korygujące', 0, '', 0, '', 0, '', 0, 2),
    (22, 2, 'Sprzedaż IOSS', 'IOSS', 0, 'Brak', 3, 'pierwotne i korygujące', 0, '', 0, '', 0, '', 0, 1);

-- Companies kept before these registers existed get each one they lack; a company that already
-- keeps a register of a procedure keeps its own.
insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, SkrotNazwy, WARIANT_VAT7, WARIANT_VAT7_TEKST, RODZAJ_DOKUMENTU,
    RODZAJ_DOKUMENTU_TEKST, PRZENIESIENIE_ZAPISU, PRZENIESIENIE_ZAPISU_TEKST, TRYB_ODLICZENIA, WARIANT_WSTO)
select F.ID_FIRMY, W.NAZWA, W.SkrotNazwy, W.WARIANT_VAT7, W.WARIANT_VAT7_TEKST, W.RODZAJ_DOKUMENTU,
    W.RODZAJ_DOKUMENTU_TEKST, W.PRZENIESIENIE_1, W.PRZENIESIENIE_TEKST_1, W.TRYB_ODLICZENIA, W.WARIANT_WSTO
from FIRMA F join KP_REJESTR_VAT_WZOR W on W.ZESTAW = 1 and W.WARIANT_WSTO > 0
where F.DORMO = 1
  and exists (select 1 from KP_REJESTR_VAT R where R.ID_FIRMY = F.ID_FIRMY)
  and not exists (select 1 from KP_REJESTR_VAT R where R.ID_FIRMY = F.ID_FIRMY and R.WARIANT_WSTO = W.WARIANT_WSTO)
order by F.ID_FIRMY, W.LP;
