-- The business events a company made by the wizard starts with, by its kind of records
-- (KP_ID_RODZAJU: 1 ledger, 2 rental, 3 flat rate). Only the ledger books through events: the
-- collective sale from a VAT register ("Do księgi") and the postings of depreciation, payroll,
-- bills and ZUS need one each; the rental and flat-rate registers take their amounts by rate and
-- need none. PARAMETR names the column of KP_DANE_FIRMY whose default the event becomes (null:
-- an event offered in the list only). KOLUMNA is in the program's base numbering of the ledger
-- (7 sales, 10 goods and materials, 13 wages, 14 other expenses), shown in each year's layout.
-- The events carry no VAT: what they book is in the VAT registers already or has no VAT.
create table KP_ZDARZENIE_WZOR (
    LP integer primary key,
    KP_ID_RODZAJU integer not null,
    OPIS varchar(60) not null,
    KOLUMNA integer not null,
    PARAMETR varchar(40)
);
insert into KP_ZDARZENIE_WZOR (LP, KP_ID_RODZAJU, OPIS, KOLUMNA, PARAMETR) values
    (1, 1, 'Sprzedaż zbiorcza z rejestru VAT', 7, 'ID_ZDARZENIA_REJESTR'),
    (2, 1, 'Zakupy zbiorcze z rejestru VAT', 10, null),
    (3, 1, 'Amortyzacja środków trwałych', 14, 'ID_ZDARZENIA_AMORTYZACJA'),
    (4, 1, 'Wynagrodzenia z listy płac', 13, 'ID_ZDARZENIA_LISTA'),
    (5, 1, 'Rachunki do umów cywilnoprawnych', 13, 'ID_ZDARZENIA_RACHUNKI'),
    (6, 1, 'Składki ZUS pracodawcy', 14, 'ID_ZDARZENIA_ZUS');
