-- The flat-rate income-tax rates (ryczałt od przychodów ewidencjonowanych) in force from each year.
-- Source: ustawa z dnia 20 listopada 1998 r. o zryczałtowanym podatku dochodowym od niektórych
-- przychodów osiąganych przez osoby fizyczne, art. 12 ust. 1, as in force on 1 January of the year:
--   from 2003: 20 % (wolne zawody), 17 % (usługi z załącznika nr 2), 10 %, 8,5 % (usługi),
--              5,5 % (działalność wytwórcza), 3 % (handel);
--   from 2018: 2 % added (sprzedaż przetworzonych produktów roślinnych i zwierzęcych) and 12,5 %
--              for rental revenue above 100 000 zł (ustawa z 27 października 2017 r., Dz.U. 2017
--              poz. 2175);
--   from 2021: wolne zawody at 17 % instead of 20 %, 15 % added (ustawa z 28 listopada 2020 r.,
--              Dz.U. 2020 poz. 2123);
--   from 2022: 14 % and 12 % added, 2 % repealed (ustawa z 29 października 2021 r., Dz.U. 2021
--              poz. 2105).
-- Positions keep their meaning from year to year where the rate goes on: 1 services 8,5 %,
-- 2 production 5,5 %, 3 trade 3 %, 4 17 %, 5 20 % (14 % from 2022), 6 10 %, 7 2 % (12 % from 2022),
-- 8 rental above 100 000 zł 12,5 %, 9 15 %. The rates form of the program edits them.
insert into KP_Stawka_Ryczaltu (ID, Rok, Stawka1, Stawka2, Stawka3, Stawka4, Stawka5, Stawka6, Stawka7, Stawka8,
                                Stawka9, ST1_TXT, ST2_TXT, ST3_TXT, ST4_TXT, ST5_TXT, ST6_TXT, ST7_TXT, ST8_TXT,
                                ST9_TXT)
values (1, 2003, 8.5, 5.5, 3, 17, 20, 10, null, null, null, 'Usługi', 'Działalność wytwórcza', 'Handel',
        'Usługi z załącznika nr 2', 'Wolne zawody', 'Przychody opodatkowane stawką 10%', null, null, null);
insert into KP_Stawka_Ryczaltu (ID, Rok, Stawka1, Stawka2, Stawka3, Stawka4, Stawka5, Stawka6, Stawka7, Stawka8,
                                Stawka9, ST1_TXT, ST2_TXT, ST3_TXT, ST4_TXT, ST5_TXT, ST6_TXT, ST7_TXT, ST8_TXT,
                                ST9_TXT)
values (2, 2018, 8.5, 5.5, 3, 17, 20, 10, 2, 12.5, null, 'Usługi, najem do 100 000 zł', 'Działalność wytwórcza',
        'Handel', 'Usługi z załącznika nr 2', 'Wolne zawody', 'Przychody opodatkowane stawką 10%',
        'Przetworzone produkty rolne', 'Najem ponad 100 000 zł', null);
insert into KP_Stawka_Ryczaltu (ID, Rok, Stawka1, Stawka2, Stawka3, Stawka4, Stawka5, Stawka6, Stawka7, Stawka8,
                                Stawka9, ST1_TXT, ST2_TXT, ST3_TXT, ST4_TXT, ST5_TXT, ST6_TXT, ST7_TXT, ST8_TXT,
                                ST9_TXT)
values (3, 2021, 8.5, 5.5, 3, 17, null, 10, 2, 12.5, 15, 'Usługi, najem do 100 000 zł', 'Działalność wytwórcza',
        'Handel', 'Wolne zawody i usługi z załącznika nr 2', null, 'Przychody opodatkowane stawką 10%',
        'Przetworzone produkty rolne', 'Najem ponad 100 000 zł', 'Przychody opodatkowane stawką 15%');
insert into KP_Stawka_Ryczaltu (ID, Rok, Stawka1, Stawka2, Stawka3, Stawka4, Stawka5, Stawka6, Stawka7, Stawka8,
                                Stawka9, ST1_TXT, ST2_TXT, ST3_TXT, ST4_TXT, ST5_TXT, ST6_TXT, ST7_TXT, ST8_TXT,
                                ST9_TXT)
values (4, 2022, 8.5, 5.5, 3, 17, 14, 10, 12, 12.5, 15, 'Usługi, najem do 100 000 zł', 'Działalność wytwórcza',
        'Handel', 'Wolne zawody i usługi z załącznika nr 2', 
        'Usługi w zakresie opieki zdrowotnej, architektoniczne i inżynierskie', 'Przychody opodatkowane stawką 10%',
        'Usługi informatyczne', 'Najem ponad 100 000 zł',
        'Przychody opodatkowane stawką 15%');
