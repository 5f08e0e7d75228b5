-- The registers every company of this program starts with. ZESTAW 1 is the set with one register
-- per VAT-7 link for primary and corrective documents together, ZESTAW 2 the set with separate
-- registers of corrections (what a new company gets unless the wizard is told otherwise). What a
-- register's entries become in the records depends on the company's kind of records (1 ledger,
-- 2 rental, 3 flat rate): PRZENIESIENIE_n and its text for kind n. The rest of a register takes
-- the defaults of KP_REJESTR_VAT, which are those of a new register of the form.
create table KP_REJESTR_VAT_WZOR (
    LP integer primary key,
    ZESTAW integer not null,
    NAZWA varchar(30) not null,
    SkrotNazwy varchar(8),
    WARIANT_VAT7 integer not null,
    WARIANT_VAT7_TEKST varchar(60) not null,
    RODZAJ_DOKUMENTU integer not null,
    RODZAJ_DOKUMENTU_TEKST varchar(60) not null,
    PRZENIESIENIE_1 integer not null,
    PRZENIESIENIE_TEKST_1 varchar(60) not null,
    PRZENIESIENIE_2 integer not null,
    PRZENIESIENIE_TEKST_2 varchar(60) not null,
    PRZENIESIENIE_3 integer not null,
    PRZENIESIENIE_TEKST_3 varchar(60) not null,
    TRYB_ODLICZENIA integer not null
);
insert into KP_REJESTR_VAT_WZOR values
    (1, 1, 'Sprzedaż', 'SPR', 1, 'Dostawa towarów/usług', 3, 'pierwotne i korygujące', 1, 'sprzedaż', 1, 'sprzedaż', 1, 'sprzedaż', 0),
    (2, 1, 'Zakupy', 'ZAK', 2, 'Nabycie - pozostałe', 3, 'pierwotne i korygujące', 6, 'towary i koszty', 4, 'koszty', 0, '', 7),
    (3, 1, 'Zakup środków trwałych', 'ZST', 3, 'Nabycie ŚT - krajowy', 3, 'pierwotne i korygujące', 0, '', 0, '', 0, '', 7),
    (4, 1, 'WNT środków trwałych', 'WNTST', 4, 'Nabycie ŚT - WNT', 3, 'pierwotne i korygujące', 0, '', 0, '', 0, '', 7),
    (5, 1, 'Odwrotne obciążenie', 'OO', 5, 'Nabycie - odwrotne obciążenie', 3, 'pierwotne i korygujące', 6, 'towary i koszty', 4, 'koszty', 0, '', 7),
    (11, 2, 'Sprzedaż', 'SPR', 1, 'Dostawa towarów/usług', 1, 'pierwotne', 1, 'sprzedaż', 1, 'sprzedaż', 1, 'sprzedaż', 0),
    (12, 2, 'Sprzedaż - korekty', 'SPRK', 1, 'Dostawa towarów/usług', 2, 'korygujące', 1, 'sprzedaż', 1, 'sprzedaż', 1, 'sprzedaż', 0),
    (13, 2, 'Zakupy', 'ZAK', 2, 'Nabycie - pozostałe', 1, 'pierwotne', 6, 'towary i koszty', 4, 'koszty', 0, '', 7),
    (14, 2, 'Zakupy - korekty', 'ZAKK', 2, 'Nabycie - pozostałe', 2, 'korygujące', 6, 'towary i koszty', 4, 'koszty', 0, '', 7),
    (15, 2, 'Zakup środków trwałych', 'ZST', 3, 'Nabycie ŚT - krajowy', 1, 'pierwotne', 0, '', 0, '', 0, '', 7),
    (16, 2, 'Zakup ŚT - korekty', 'ZSTK', 3, 'Nabycie ŚT - krajowy', 2, 'korygujące', 0, '', 0, '', 0, '', 7),
    (17, 2, 'WNT środków trwałych', 'WNTST', 4, 'Nabycie ŚT - WNT', 1, 'pierwotne', 0, '', 0, '', 0, '', 7),
    (18, 2, 'WNT ŚT - korekty', 'WNTSTK', 4, 'Nabycie ŚT - WNT', 2, 'korygujące', 0, '', 0, '', 0, '', 7),
    (19, 2, 'Odwrotne obciążenie', 'OO', 5, 'Nabycie - odwrotne obciążenie', 1, 'pierwotne', 6, 'towary i koszty', 4, 'koszty', 0, '', 7),
    (20, 2, 'Odwrotne obciążenie - korekty', 'OOK', 5, 'Nabycie - odwrotne obciążenie', 2, 'korygujące', 6, 'towary i koszty', 4, 'koszty', 0, '', 7);

-- Whether the register is in use; shown by the list of registers as stored.
alter table KP_REJESTR_VAT add column Aktualny integer not null default 1;

-- Companies this program kept before the template existed get its separate-corrections set, as
-- a new company does; a company that has registers keeps them.
insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, SkrotNazwy, WARIANT_VAT7, WARIANT_VAT7_TEKST, RODZAJ_DOKUMENTU,
    RODZAJ_DOKUMENTU_TEKST, PRZENIESIENIE_ZAPISU, PRZENIESIENIE_ZAPISU_TEKST, TRYB_ODLICZENIA)
select F.ID_FIRMY, W.NAZWA, W.SkrotNazwy, W.WARIANT_VAT7, W.WARIANT_VAT7_TEKST, W.RODZAJ_DOKUMENTU,
    W.RODZAJ_DOKUMENTU_TEKST,
    case coalesce((select H.KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI H where H.IDFirmy = F.ID_FIRMY
                   order by H.Rok desc limit 1), 1)
        when 2 then W.PRZENIESIENIE_2 when 3 then W.PRZENIESIENIE_3 else W.PRZENIESIENIE_1 end,
    case coalesce((select H.KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI H where H.IDFirmy = F.ID_FIRMY
                   order by H.Rok desc limit 1), 1)
        when 2 then W.PRZENIESIENIE_TEKST_2 when 3 then W.PRZENIESIENIE_TEKST_3 else W.PRZENIESIENIE_TEKST_1 end,
    W.TRYB_ODLICZENIA
from FIRMA F join KP_REJESTR_VAT_WZOR W on W.ZESTAW = 2
where F.DORMO = 1 and not exists (select 1 from KP_REJESTR_VAT R where R.ID_FIRMY = F.ID_FIRMY)
order by F.ID_FIRMY, W.LP;
