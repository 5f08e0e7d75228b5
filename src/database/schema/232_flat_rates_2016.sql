-- The 2 % flat rate on revenue from the sale of plant and animal products of one's own farm
-- processed other than industrially (art. 12 ust. 1 of the flat-rate act as amended by the ustawa
-- z dnia 9 kwietnia 2015 r. o zmianie ustawy o podatku dochodowym od osób fizycznych oraz
-- niektórych innych ustaw, Dz.U. 2015 poz. 699, in force from 1 January 2016) applies in
-- 2016 and 2017 too: the set in force from 2016 is the one of 2003 with that rate at position 7.
-- From 2018 the set of 2018 follows, as before.
insert into KP_Stawka_Ryczaltu (ID, Rok, Stawka1, Stawka2, Stawka3, Stawka4, Stawka5, Stawka6, Stawka7, Stawka8,
                                Stawka9, ST1_TXT, ST2_TXT, ST3_TXT, ST4_TXT, ST5_TXT, ST6_TXT, ST7_TXT, ST8_TXT,
                                ST9_TXT)
select coalesce(max(ID), 0) + 1, 2016, 8.5, 5.5, 3, 17, 20, 10, 2, null, null, 'Usługi', 'Działalność wytwórcza',
       'Handel', 'Usługi z załącznika nr 2', 'Wolne zawody', 'Przychody opodatkowane stawką 10%',
       'Przetworzone produkty rolne', null, null
from KP_Stawka_Ryczaltu;
