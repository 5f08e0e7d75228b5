-- The classification of fixed assets (KŚT) of the regulation of the Council of Ministers of
-- 3 October 2016 on the Classification of Fixed Assets (Dz.U. 2016 poz. 1864), as far as it is
-- entered here: its ten groups, the subgroups of groups 6 and 7, and the kinds that the list of
-- annex 1 to the personal income-tax act ("Wykaz rocznych stawek amortyzacyjnych") rates by
-- their symbol: 101 and 102, non-residential buildings, 2,5 %; 740, 741 and 742, motorcycles,
-- passenger cars and lorries, 20 %. A group or subgroup has no rate of its own (0). Further
-- subgroups and kinds are added by users in "Klasyfikacje środków trwałych".
insert into kp_krst (kod, nazwa_krst, stawka) values
    ('0', 'GRUNTY', 0),
    ('1', 'BUDYNKI I LOKALE ORAZ SPÓŁDZIELCZE PRAWO DO LOKALU UŻYTKOWEGO I SPÓŁDZIELCZE WŁASNOŚCIOWE PRAWO DO LOKALU MIESZKALNEGO', 0),
    ('101', 'BUDYNKI PRZEMYSŁOWE', 2.5),
    ('102', 'BUDYNKI TRANSPORTU I ŁĄCZNOŚCI', 2.5),
    ('2', 'OBIEKTY INŻYNIERII LĄDOWEJ I WODNEJ', 0),
    ('3', 'KOTŁY I MASZYNY ENERGETYCZNE', 0),
    ('4', 'MASZYNY, URZĄDZENIA I APARATY OGÓLNEGO ZASTOSOWANIA', 0),
    ('5', 'MASZYNY, URZĄDZENIA I APARATY SPECJALISTYCZNE', 0),
    ('6', 'URZĄDZENIA TECHNICZNE', 0),
    ('60', 'ZBIORNIKI', 0),
    ('61', 'URZĄDZENIA I APARATURA ENERGII ELEKTRYCZNEJ', 0),
    ('62', 'URZĄDZENIA DLA RADIOFONII I TELEWIZJI, URZĄDZENIA TELEKOMUNIKACYJNE, URZĄDZENIA ALARMOWE I SYGNALIZACYJNE', 0),
    ('63', 'URZĄDZENIA ELEKTROENERGETYCZNE PRZETWÓRCZE I ZASILAJĄCE', 0),
    ('64', 'DŹWIGI I PRZENOŚNIKI', 0),
    ('65', 'URZĄDZENIA PRZEMYSŁOWE', 0),
    ('66', 'URZĄDZENIA NIEPRZEMYSŁOWE', 0),
    ('68', 'POZOSTAŁE URZĄDZENIA TECHNICZNE', 0),
    ('7', 'ŚRODKI TRANSPORTU', 0),
    ('70', 'TABOR KOLEJOWY NAZIEMNY', 0),
    ('71', 'TABOR KOLEJOWY PODZIEMNY', 0),
    ('72', 'TABOR TRAMWAJOWY', 0),
    ('73', 'POZOSTAŁY TABOR SZYNOWY NAZIEMNY', 0),
    ('74', 'POJAZDY MECHANICZNE', 0),
    ('740', 'MOTOCYKLE, PRZYCZEPY I WÓZKI MOTOCYKLOWE', 20),
    ('741', 'SAMOCHODY OSOBOWE', 20),
    ('742', 'SAMOCHODY CIĘŻAROWE', 20),
    ('75', 'TABOR KONNY', 0),
    ('76', 'POZOSTAŁY TABOR BEZSZYNOWY', 0),
    ('77', 'TABOR PŁYWAJĄCY', 0),
    ('78', 'TABOR LOTNICZY', 0),
    ('79', 'POZOSTAŁE ŚRODKI TRANSPORTU', 0),
    ('8', 'NARZĘDZIA, PRZYRZĄDY, RUCHOMOŚCI I WYPOSAŻENIE, GDZIE INDZIEJ NIESKLASYFIKOWANE', 0),
    ('9', 'INWENTARZ ŻYWY', 0);
