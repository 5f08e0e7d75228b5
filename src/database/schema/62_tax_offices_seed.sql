-- The tax offices of the official list, all of them, with their four-digit codes. Source: the
-- Ministry of Finance's code list of tax offices (KodyUrzedowSkarbowych, type TKodUS) that the
-- e-declaration and JPK schemas import, as it stands in the declaration schema PCC-3(6) of
-- 13 December 2023 (http://crd.gov.pl/wzor/2023/12/13/13064/); 400 codes. The names are the
-- list's, written in mixed case. The town is filled where the name states it (the offices of
-- Warszawa, Kraków, Łódź, Poznań and Wrocław); the others start with none (an empty town, so the
-- chooser lists them first on both engines) and users fill them in the list of offices.
--
-- The earlier seed gave the Wrocław offices codes 0271-0275 that are not theirs (0271 is the
-- Lower Silesian office, 0272-0275 are no codes): they carry their own codes 0224-0228 now.
update URZEDY set KOD_US = '0224' where KOD_US = '0271' and NAZWA = 'Urząd Skarbowy Wrocław-Fabryczna';
update URZEDY set KOD_US = '0225' where KOD_US = '0272' and NAZWA = 'Urząd Skarbowy Wrocław-Krzyki';
update URZEDY set KOD_US = '0226' where KOD_US = '0273' and NAZWA = 'Urząd Skarbowy Wrocław-Psie Pole';
update URZEDY set KOD_US = '0227' where KOD_US = '0274' and NAZWA = 'Urząd Skarbowy Wrocław-Stare Miasto';
update URZEDY set KOD_US = '0228' where KOD_US = '0275' and NAZWA = 'Urząd Skarbowy Wrocław-Śródmieście';
delete from KODY_US where ID in ('0271', '0272', '0273', '0274', '0275');
insert into KODY_US (ID, NazwaUS, Miasto) select X.ID, X.NazwaUS, X.Miasto from (
    select '0202' as ID, 'Urząd Skarbowy w Bolesławcu' as NazwaUS, '' as Miasto
    union all select '0203' as ID, 'Urząd Skarbowy w Bystrzycy Kłodzkiej' as NazwaUS, '' as Miasto
    union all select '0204' as ID, 'Urząd Skarbowy w Dzierżoniowie' as NazwaUS, '' as Miasto
    union all select '0205' as ID, 'Urząd Skarbowy w Głogowie' as NazwaUS, '' as Miasto
    union all select '0206' as ID, 'Urząd Skarbowy w Jaworze' as NazwaUS, '' as Miasto
    union all select '0207' as ID, 'Urząd Skarbowy w Jeleniej Górze' as NazwaUS, '' as Miasto
    union all select '0208' as ID, 'Urząd Skarbowy w Kamiennej Górze' as NazwaUS, '' as Miasto
    union all select '0209' as ID, 'Urząd Skarbowy w Kłodzku' as NazwaUS, '' as Miasto
    union all select '0210' as ID, 'Urząd Skarbowy w Legnicy' as NazwaUS, '' as Miasto
    union all select '0211' as ID, 'Urząd Skarbowy w Lubaniu' as NazwaUS, '' as Miasto
    union all select '0212' as ID, 'Urząd Skarbowy w Lubinie' as NazwaUS, '' as Miasto
    union all select '0213' as ID, 'Urząd Skarbowy w Lwówku Śląskim' as NazwaUS, '' as Miasto
    union all select '0214' as ID, 'Urząd Skarbowy w Miliczu' as NazwaUS, '' as Miasto
    union all select '0215' as ID, 'Urząd Skarbowy w Nowej Rudzie' as NazwaUS, '' as Miasto
    union all select '0216' as ID, 'Urząd Skarbowy w Oleśnicy' as NazwaUS, '' as Miasto
    union all select '0217' as ID, 'Urząd Skarbowy w Oławie' as NazwaUS, '' as Miasto
    union all select '0218' as ID, 'Urząd Skarbowy w Strzelinie' as NazwaUS, '' as Miasto
    union all select '0219' as ID, 'Urząd Skarbowy w Środzie Śląskiej' as NazwaUS, '' as Miasto
    union all select '0220' as ID, 'Urząd Skarbowy w Świdnicy' as NazwaUS, '' as Miasto
    union all select '0221' as ID, 'Urząd Skarbowy w Trzebnicy' as NazwaUS, '' as Miasto
    union all select '0222' as ID, 'Urząd Skarbowy w Wałbrzychu' as NazwaUS, '' as Miasto
    union all select '0223' as ID, 'Urząd Skarbowy w Wołowie' as NazwaUS, '' as Miasto
    union all select '0224' as ID, 'Urząd Skarbowy Wrocław-Fabryczna' as NazwaUS, 'Wrocław' as Miasto
    union all select '0225' as ID, 'Urząd Skarbowy Wrocław-Krzyki' as NazwaUS, 'Wrocław' as Miasto
    union all select '0226' as ID, 'Urząd Skarbowy Wrocław-Psie Pole' as NazwaUS, 'Wrocław' as Miasto
    union all select '0227' as ID, 'Urząd Skarbowy Wrocław-Stare Miasto' as NazwaUS, 'Wrocław' as Miasto
    union all select '0228' as ID, 'Urząd Skarbowy Wrocław-Śródmieście' as NazwaUS, 'Wrocław' as Miasto
    union all select '0229' as ID, 'Pierwszy Urząd Skarbowy we Wrocławiu' as NazwaUS, 'Wrocław' as Miasto
    union all select '0230' as ID, 'Urząd Skarbowy w Ząbkowicach Śląskich' as NazwaUS, '' as Miasto
    union all select '0231' as ID, 'Urząd Skarbowy w Zgorzelcu' as NazwaUS, '' as Miasto
    union all select '0232' as ID, 'Urząd Skarbowy w Złotoryi' as NazwaUS, '' as Miasto
    union all select '0233' as ID, 'Urząd Skarbowy w Górze' as NazwaUS, '' as Miasto
    union all select '0234' as ID, 'Urząd Skarbowy w Polkowicach' as NazwaUS, '' as Miasto
    union all select '0271' as ID, 'Dolnośląski Urząd Skarbowy we Wrocławiu' as NazwaUS, 'Wrocław' as Miasto
    union all select '0402' as ID, 'Urząd Skarbowy w Aleksandrowie Kujawskim' as NazwaUS, '' as Miasto
    union all select '0403' as ID, 'Urząd Skarbowy w Brodnicy' as NazwaUS, '' as Miasto
    union all select '0404' as ID, 'Pierwszy Urząd Skarbowy w Bydgoszczy' as NazwaUS, '' as Miasto
    union all select '0405' as ID, 'Drugi Urząd Skarbowy w Bydgoszczy' as NazwaUS, '' as Miasto
    union all select '0406' as ID, 'Trzeci Urząd Skarbowy w Bydgoszczy' as NazwaUS, '' as Miasto
    union all select '0407' as ID, 'Urząd Skarbowy w Chełmnie' as NazwaUS, '' as Miasto
    union all select '0408' as ID, 'Urząd Skarbowy w Grudziądzu' as NazwaUS, '' as Miasto
    union all select '0409' as ID, 'Urząd Skarbowy w Inowrocławiu' as NazwaUS, '' as Miasto
    union all select '0410' as ID, 'Urząd Skarbowy w Lipnie' as NazwaUS, '' as Miasto
    union all select '0411' as ID, 'Urząd Skarbowy w Mogilnie' as NazwaUS, '' as Miasto
    union all select '0412' as ID, 'Urząd Skarbowy w Nakle nad Notecią' as NazwaUS, '' as Miasto
    union all select '0413' as ID, 'Urząd Skarbowy w Radziejowie' as NazwaUS, '' as Miasto
    union all select '0414' as ID, 'Urząd Skarbowy w Rypinie' as NazwaUS, '' as Miasto
    union all select '0415' as ID, 'Urząd Skarbowy w Świeciu' as NazwaUS, '' as Miasto
    union all select '0416' as ID, 'Pierwszy Urząd Skarbowy w Toruniu' as NazwaUS, '' as Miasto
    union all select '0417' as ID, 'Drugi Urząd Skarbowy w Toruniu' as NazwaUS, '' as Miasto
    union all select '0418' as ID, 'Urząd Skarbowy w Tucholi' as NazwaUS, '' as Miasto
    union all select '0419' as ID, 'Urząd Skarbowy w Wąbrzeźnie' as NazwaUS, '' as Miasto
    union all select '0420' as ID, 'Urząd Skarbowy we Włocławku' as NazwaUS, '' as Miasto
    union all select '0421' as ID, 'Urząd Skarbowy w Żninie' as NazwaUS, '' as Miasto
    union all select '0422' as ID, 'Urząd Skarbowy w Golubiu-Dobrzyniu' as NazwaUS, '' as Miasto
    union all select '0423' as ID, 'Urząd Skarbowy w Sępólnie Krajeńskim' as NazwaUS, '' as Miasto
    union all select '0471' as ID, 'Kujawsko-Pomorski Urząd Skarbowy w Bydgoszczy' as NazwaUS, '' as Miasto
    union all select '0602' as ID, 'Urząd Skarbowy w Białej Podlaskiej' as NazwaUS, '' as Miasto
    union all select '0603' as ID, 'Urząd Skarbowy w Biłgoraju' as NazwaUS, '' as Miasto
    union all select '0604' as ID, 'Urząd Skarbowy w Chełmie' as NazwaUS, '' as Miasto
    union all select '0605' as ID, 'Urząd Skarbowy w Hrubieszowie' as NazwaUS, '' as Miasto
    union all select '0606' as ID, 'Urząd Skarbowy w Janowie Lubelskim' as NazwaUS, '' as Miasto
    union all select '0607' as ID, 'Urząd Skarbowy w Krasnymstawie' as NazwaUS, '' as Miasto
    union all select '0608' as ID, 'Urząd Skarbowy w Kraśniku' as NazwaUS, '' as Miasto
    union all select '0609' as ID, 'Urząd Skarbowy w Lubartowie' as NazwaUS, '' as Miasto
    union all select '0610' as ID, 'Pierwszy Urząd Skarbowy w Lublinie' as NazwaUS, '' as Miasto
    union all select '0611' as ID, 'Drugi Urząd Skarbowy w Lublinie' as NazwaUS, '' as Miasto
    union all select '0612' as ID, 'Trzeci Urząd Skarbowy w Lublinie' as NazwaUS, '' as Miasto
    union all select '0613' as ID, 'Urząd Skarbowy w Łukowie' as NazwaUS, '' as Miasto
    union all select '0614' as ID, 'Urząd Skarbowy w Opolu Lubelskim' as NazwaUS, '' as Miasto
    union all select '0615' as ID, 'Urząd Skarbowy w Parczewie' as NazwaUS, '' as Miasto
    union all select '0616' as ID, 'Urząd Skarbowy w Puławach' as NazwaUS, '' as Miasto
    union all select '0617' as ID, 'Urząd Skarbowy w Radzyniu Podlaskim' as NazwaUS, '' as Miasto
    union all select '0618' as ID, 'Urząd Skarbowy w Tomaszowie Lubelskim' as NazwaUS, '' as Miasto
    union all select '0619' as ID, 'Urząd Skarbowy we Włodawie' as NazwaUS, '' as Miasto
    union all select '0620' as ID, 'Urząd Skarbowy w Zamościu' as NazwaUS, '' as Miasto
    union all select '0621' as ID, 'Urząd Skarbowy w Łęcznej' as NazwaUS, '' as Miasto
    union all select '0622' as ID, 'Urząd Skarbowy w Rykach' as NazwaUS, '' as Miasto
    union all select '0671' as ID, 'Lubelski Urząd Skarbowy w Lublinie' as NazwaUS, '' as Miasto
    union all select '0802' as ID, 'Urząd Skarbowy w Gorzowie Wielkopolskim' as NazwaUS, '' as Miasto
    union all select '0803' as ID, 'Urząd Skarbowy w Krośnie Odrzańskim' as NazwaUS, '' as Miasto
    union all select '0804' as ID, 'Urząd Skarbowy w Międzyrzeczu' as NazwaUS, '' as Miasto
    union all select '0805' as ID, 'Urząd Skarbowy w Nowej Soli' as NazwaUS, '' as Miasto
    union all select '0806' as ID, 'Urząd Skarbowy w Słubicach' as NazwaUS, '' as Miasto
    union all select '0807' as ID, 'Urząd Skarbowy w Świebodzinie' as NazwaUS, '' as Miasto
    union all select '0808' as ID, 'Pierwszy Urząd Skarbowy w Zielonej Górze' as NazwaUS, '' as Miasto
    union all select '0809' as ID, 'Drugi Urząd Skarbowy w Zielonej Górze' as NazwaUS, '' as Miasto
    union all select '0810' as ID, 'Urząd Skarbowy w Żaganiu' as NazwaUS, '' as Miasto
    union all select '0811' as ID, 'Urząd Skarbowy w Żarach' as NazwaUS, '' as Miasto
    union all select '0812' as ID, 'Urząd Skarbowy w Drezdenku' as NazwaUS, '' as Miasto
    union all select '0813' as ID, 'Urząd Skarbowy w Sulęcinie' as NazwaUS, '' as Miasto
    union all select '0814' as ID, 'Urząd Skarbowy we Wschowie' as NazwaUS, '' as Miasto
    union all select '0871' as ID, 'Lubuski Urząd Skarbowy w Zielonej Górze' as NazwaUS, '' as Miasto
    union all select '1002' as ID, 'Urząd Skarbowy w Bełchatowie' as NazwaUS, '' as Miasto
    union all select '1003' as ID, 'Urząd Skarbowy w Brzezinach' as NazwaUS, '' as Miasto
    union all select '1004' as ID, 'Urząd Skarbowy w Głownie' as NazwaUS, '' as Miasto
    union all select '1005' as ID, 'Urząd Skarbowy w Kutnie' as NazwaUS, '' as Miasto
    union all select '1006' as ID, 'Urząd Skarbowy w Łasku' as NazwaUS, '' as Miasto
    union all select '1007' as ID, 'Urząd Skarbowy w Łowiczu' as NazwaUS, '' as Miasto
    union all select '1008' as ID, 'Pierwszy Urząd Skarbowy Łódź-Bałuty' as NazwaUS, 'Łódź' as Miasto
    union all select '1009' as ID, 'Drugi Urząd Skarbowy Łódź-Bałuty' as NazwaUS, 'Łódź' as Miasto
    union all select '1010' as ID, 'Pierwszy Urząd Skarbowy Łódź-Górna' as NazwaUS, 'Łódź' as Miasto
    union all select '1011' as ID, 'Drugi Urząd Skarbowy Łódź-Górna' as NazwaUS, 'Łódź' as Miasto
    union all select '1012' as ID, 'Urząd Skarbowy Łódź-Polesie' as NazwaUS, 'Łódź' as Miasto
    union all select '1013' as ID, 'Urząd Skarbowy Łódź-Śródmieście' as NazwaUS, 'Łódź' as Miasto
    union all select '1014' as ID, 'Urząd Skarbowy Łódź-Widzew' as NazwaUS, 'Łódź' as Miasto
    union all select '1015' as ID, 'Urząd Skarbowy w Opocznie' as NazwaUS, '' as Miasto
    union all select '1016' as ID, 'Urząd Skarbowy w Pabianicach' as NazwaUS, '' as Miasto
    union all select '1017' as ID, 'Urząd Skarbowy w Piotrkowie Trybunalskim' as NazwaUS, '' as Miasto
    union all select '1018' as ID, 'Urząd Skarbowy w Poddębicach' as NazwaUS, '' as Miasto
    union all select '1019' as ID, 'Urząd Skarbowy w Radomsku' as NazwaUS, '' as Miasto
    union all select '1020' as ID, 'Urząd Skarbowy w Rawie Mazowieckiej' as NazwaUS, '' as Miasto
    union all select '1021' as ID, 'Urząd Skarbowy w Sieradzu' as NazwaUS, '' as Miasto
    union all select '1022' as ID, 'Urząd Skarbowy w Skierniewicach' as NazwaUS, '' as Miasto
    union all select '1023' as ID, 'Urząd Skarbowy w Tomaszowie Mazowieckim' as NazwaUS, '' as Miasto
    union all select '1024' as ID, 'Urząd Skarbowy w Wieluniu' as NazwaUS, '' as Miasto
    union all select '1025' as ID, 'Urząd Skarbowy w Zduńskiej Woli' as NazwaUS, '' as Miasto
    union all select '1026' as ID, 'Urząd Skarbowy w Zgierzu' as NazwaUS, '' as Miasto
    union all select '1027' as ID, 'Urząd Skarbowy w Wieruszowie' as NazwaUS, '' as Miasto
    union all select '1028' as ID, 'Urząd Skarbowy w Łęczycy' as NazwaUS, '' as Miasto
    union all select '1029' as ID, 'Urząd Skarbowy w Pajęcznie' as NazwaUS, '' as Miasto
    union all select '1071' as ID, 'Łódzki Urząd Skarbowy w Łodzi' as NazwaUS, 'Łódź' as Miasto
    union all select '1202' as ID, 'Urząd Skarbowy w Bochni' as NazwaUS, '' as Miasto
    union all select '1203' as ID, 'Urząd Skarbowy w Brzesku' as NazwaUS, '' as Miasto
    union all select '1204' as ID, 'Urząd Skarbowy w Chrzanowie' as NazwaUS, '' as Miasto
    union all select '1205' as ID, 'Urząd Skarbowy w Dąbrowie Tarnowskiej' as NazwaUS, '' as Miasto
    union all select '1206' as ID, 'Urząd Skarbowy w Gorlicach' as NazwaUS, '' as Miasto
    union all select '1207' as ID, 'Pierwszy Urząd Skarbowy Kraków' as NazwaUS, 'Kraków' as Miasto
    union all select '1208' as ID, 'Urząd Skarbowy Kraków-Krowodrza' as NazwaUS, 'Kraków' as Miasto
    union all select '1209' as ID, 'Urząd Skarbowy Kraków-Nowa Huta' as NazwaUS, 'Kraków' as Miasto
    union all select '1210' as ID, 'Urząd Skarbowy Kraków-Podgórze' as NazwaUS, 'Kraków' as Miasto
    union all select '1211' as ID, 'Urząd Skarbowy Kraków-Prądnik' as NazwaUS, 'Kraków' as Miasto
    union all select '1212' as ID, 'Urząd Skarbowy Kraków-Stare Miasto' as NazwaUS, 'Kraków' as Miasto
    union all select '1213' as ID, 'Urząd Skarbowy Kraków-Śródmieście' as NazwaUS, 'Kraków' as Miasto
    union all select '1214' as ID, 'Urząd Skarbowy w Limanowej' as NazwaUS, '' as Miasto
    union all select '1215' as ID, 'Urząd Skarbowy w Miechowie' as NazwaUS, '' as Miasto
    union all select '1216' as ID, 'Urząd Skarbowy w Myślenicach' as NazwaUS, '' as Miasto
    union all select '1217' as ID, 'Urząd Skarbowy w Nowym Sączu' as NazwaUS, '' as Miasto
    union all select '1218' as ID, 'Urząd Skarbowy w Nowym Targu' as NazwaUS, '' as Miasto
    union all select '1219' as ID, 'Urząd Skarbowy w Olkuszu' as NazwaUS, '' as Miasto
    union all select '1220' as ID, 'Urząd Skarbowy w Oświęcimiu' as NazwaUS, '' as Miasto
    union all select '1221' as ID, 'Urząd Skarbowy w Proszowicach' as NazwaUS, '' as Miasto
    union all select '1222' as ID, 'Urząd Skarbowy w Suchej Beskidzkiej' as NazwaUS, '' as Miasto
    union all select '1223' as ID, 'Pierwszy Urząd Skarbowy w Tarnowie' as NazwaUS, '' as Miasto
    union all select '1224' as ID, 'Drugi Urząd Skarbowy w Tarnowie' as NazwaUS, '' as Miasto
    union all select '1225' as ID, 'Urząd Skarbowy w Wadowicach' as NazwaUS, '' as Miasto
    union all select '1226' as ID, 'Urząd Skarbowy w Wieliczce' as NazwaUS, '' as Miasto
    union all select '1227' as ID, 'Urząd Skarbowy w Zakopanem' as NazwaUS, '' as Miasto
    union all select '1228' as ID, 'Drugi Urząd Skarbowy Kraków' as NazwaUS, 'Kraków' as Miasto
    union all select '1271' as ID, 'Małopolski Urząd Skarbowy w Krakowie' as NazwaUS, 'Kraków' as Miasto
    union all select '1402' as ID, 'Urząd Skarbowy w Białobrzegach' as NazwaUS, '' as Miasto
    union all select '1403' as ID, 'Urząd Skarbowy w Ciechanowie' as NazwaUS, '' as Miasto
    union all select '1404' as ID, 'Urząd Skarbowy w Garwolinie' as NazwaUS, '' as Miasto
    union all select '1405' as ID, 'Urząd Skarbowy w Gostyninie' as NazwaUS, '' as Miasto
    union all select '1406' as ID, 'Urząd Skarbowy w Grodzisku Mazowieckim' as NazwaUS, '' as Miasto
    union all select '1407' as ID, 'Urząd Skarbowy w Grójcu' as NazwaUS, '' as Miasto
    union all select '1408' as ID, 'Urząd Skarbowy w Kozienicach' as NazwaUS, '' as Miasto
    union all select '1409' as ID, 'Urząd Skarbowy w Legionowie' as NazwaUS, '' as Miasto
    union all select '1410' as ID, 'Urząd Skarbowy w Łosicach' as NazwaUS, '' as Miasto
    union all select '1411' as ID, 'Urząd Skarbowy w Makowie Mazowieckim' as NazwaUS, '' as Miasto
    union all select '1412' as ID, 'Urząd Skarbowy w Mińsku Mazowieckim' as NazwaUS, '' as Miasto
    union all select '1413' as ID, 'Urząd Skarbowy w Mławie' as NazwaUS, '' as Miasto
    union all select '1414' as ID, 'Urząd Skarbowy w Nowym Dworze Mazowieckim' as NazwaUS, '' as Miasto
    union all select '1415' as ID, 'Urząd Skarbowy w Ostrołęce' as NazwaUS, '' as Miasto
    union all select '1416' as ID, 'Urząd Skarbowy w Ostrowi Mazowieckiej' as NazwaUS, '' as Miasto
    union all select '1417' as ID, 'Urząd Skarbowy w Otwocku' as NazwaUS, '' as Miasto
    union all select '1418' as ID, 'Urząd Skarbowy w Piasecznie' as NazwaUS, '' as Miasto
    union all select '1419' as ID, 'Urząd Skarbowy w Płocku' as NazwaUS, '' as Miasto
    union all select '1420' as ID, 'Urząd Skarbowy w Płońsku' as NazwaUS, '' as Miasto
    union all select '1421' as ID, 'Urząd Skarbowy w Pruszkowie' as NazwaUS, '' as Miasto
    union all select '1422' as ID, 'Urząd Skarbowy w Przasnyszu' as NazwaUS, '' as Miasto
    union all select '1423' as ID, 'Urząd Skarbowy w Pułtusku' as NazwaUS, '' as Miasto
    union all select '1424' as ID, 'Pierwszy Urząd Skarbowy w Radomiu' as NazwaUS, '' as Miasto
    union all select '1425' as ID, 'Drugi Urząd Skarbowy w Radomiu' as NazwaUS, '' as Miasto
    union all select '1426' as ID, 'Urząd Skarbowy w Siedlcach' as NazwaUS, '' as Miasto
    union all select '1427' as ID, 'Urząd Skarbowy w Sierpcu' as NazwaUS, '' as Miasto
    union all select '1428' as ID, 'Urząd Skarbowy w Sochaczewie' as NazwaUS, '' as Miasto
    union all select '1429' as ID, 'Urząd Skarbowy w Sokołowie Podlaskim' as NazwaUS, '' as Miasto
    union all select '1430' as ID, 'Urząd Skarbowy w Szydłowcu' as NazwaUS, '' as Miasto
    union all select '1431' as ID, 'Urząd Skarbowy Warszawa-Bemowo' as NazwaUS, 'Warszawa' as Miasto
    union all select '1432' as ID, 'Urząd Skarbowy Warszawa-Bielany' as NazwaUS, 'Warszawa' as Miasto
    union all select '1433' as ID, 'Urząd Skarbowy Warszawa-Mokotów' as NazwaUS, 'Warszawa' as Miasto
    union all select '1434' as ID, 'Urząd Skarbowy Warszawa-Praga' as NazwaUS, 'Warszawa' as Miasto
    union all select '1435' as ID, 'Pierwszy Urząd Skarbowy Warszawa-Śródmieście' as NazwaUS, 'Warszawa' as Miasto
    union all select '1436' as ID, 'Drugi Urząd Skarbowy Warszawa-Śródmieście' as NazwaUS, 'Warszawa' as Miasto
    union all select '1437' as ID, 'Urząd Skarbowy Warszawa-Targówek' as NazwaUS, 'Warszawa' as Miasto
    union all select '1438' as ID, 'Urząd Skarbowy Warszawa-Ursynów' as NazwaUS, 'Warszawa' as Miasto
    union all select '1439' as ID, 'Urząd Skarbowy Warszawa-Wawer' as NazwaUS, 'Warszawa' as Miasto
    union all select '1440' as ID, 'Urząd Skarbowy Warszawa-Wola' as NazwaUS, 'Warszawa' as Miasto
    union all select '1441' as ID, 'Urząd Skarbowy w Węgrowie' as NazwaUS, '' as Miasto
    union all select '1442' as ID, 'Urząd Skarbowy w Wołominie' as NazwaUS, '' as Miasto
    union all select '1443' as ID, 'Urząd Skarbowy w Wyszkowie' as NazwaUS, '' as Miasto
    union all select '1444' as ID, 'Urząd Skarbowy w Zwoleniu' as NazwaUS, '' as Miasto
    union all select '1445' as ID, 'Urząd Skarbowy w Żurominie' as NazwaUS, '' as Miasto
    union all select '1446' as ID, 'Urząd Skarbowy w Żyrardowie' as NazwaUS, '' as Miasto
    union all select '1447' as ID, 'Urząd Skarbowy w Lipsku' as NazwaUS, '' as Miasto
    union all select '1448' as ID, 'Urząd Skarbowy w Przysusze' as NazwaUS, '' as Miasto
    union all select '1449' as ID, 'Trzeci Urząd Skarbowy Warszawa-Śródmieście' as NazwaUS, 'Warszawa' as Miasto
    union all select '1471' as ID, 'Pierwszy Mazowiecki Urząd Skarbowy w Warszawie' as NazwaUS, 'Warszawa' as Miasto
    union all select '1472' as ID, 'Drugi Mazowiecki Urząd Skarbowy w Warszawie' as NazwaUS, 'Warszawa' as Miasto
    union all select '1473' as ID, 'Trzeci Mazowiecki Urząd Skarbowy w Radomiu' as NazwaUS, '' as Miasto
    union all select '1602' as ID, 'Urząd Skarbowy w Brzegu' as NazwaUS, '' as Miasto
    union all select '1603' as ID, 'Urząd Skarbowy w Głubczycach' as NazwaUS, '' as Miasto
    union all select '1604' as ID, 'Urząd Skarbowy w Kędzierzynie-Koźlu' as NazwaUS, '' as Miasto
    union all select '1605' as ID, 'Urząd Skarbowy w Kluczborku' as NazwaUS, '' as Miasto
    union all select '1606' as ID, 'Urząd Skarbowy w Namysłowie' as NazwaUS, '' as Miasto
    union all select '1607' as ID, 'Urząd Skarbowy w Nysie' as NazwaUS, '' as Miasto
    union all select '1608' as ID, 'Urząd Skarbowy w Oleśnie' as NazwaUS, '' as Miasto
    union all select '1609' as ID, 'Pierwszy Urząd Skarbowy w Opolu' as NazwaUS, '' as Miasto
    union all select '1610' as ID, 'Drugi Urząd Skarbowy w Opolu' as NazwaUS, '' as Miasto
    union all select '1611' as ID, 'Urząd Skarbowy w Prudniku' as NazwaUS, '' as Miasto
    union all select '1612' as ID, 'Urząd Skarbowy w Strzelcach Opolskich' as NazwaUS, '' as Miasto
    union all select '1613' as ID, 'Urząd Skarbowy w Krapkowicach' as NazwaUS, '' as Miasto
    union all select '1671' as ID, 'Opolski Urząd Skarbowy w Opolu' as NazwaUS, '' as Miasto
    union all select '1802' as ID, 'Urząd Skarbowy w Brzozowie' as NazwaUS, '' as Miasto
    union all select '1803' as ID, 'Urząd Skarbowy w Dębicy' as NazwaUS, '' as Miasto
    union all select '1804' as ID, 'Urząd Skarbowy w Jarosławiu' as NazwaUS, '' as Miasto
    union all select '1805' as ID, 'Urząd Skarbowy w Jaśle' as NazwaUS, '' as Miasto
    union all select '1806' as ID, 'Urząd Skarbowy w Kolbuszowej' as NazwaUS, '' as Miasto
    union all select '1807' as ID, 'Urząd Skarbowy w Krośnie' as NazwaUS, '' as Miasto
    union all select '1808' as ID, 'Urząd Skarbowy w Lesku' as NazwaUS, '' as Miasto
    union all select '1809' as ID, 'Urząd Skarbowy w Leżajsku' as NazwaUS, '' as Miasto
    union all select '1810' as ID, 'Urząd Skarbowy w Lubaczowie' as NazwaUS, '' as Miasto
    union all select '1811' as ID, 'Urząd Skarbowy w Łańcucie' as NazwaUS, '' as Miasto
    union all select '1812' as ID, 'Urząd Skarbowy w Mielcu' as NazwaUS, '' as Miasto
    union all select '1813' as ID, 'Urząd Skarbowy w Przemyślu' as NazwaUS, '' as Miasto
    union all select '1814' as ID, 'Urząd Skarbowy w Przeworsku' as NazwaUS, '' as Miasto
    union all select '1815' as ID, 'Urząd Skarbowy w Ropczycach' as NazwaUS, '' as Miasto
    union all select '1816' as ID, 'Pierwszy Urząd Skarbowy w Rzeszowie' as NazwaUS, '' as Miasto
    union all select '1817' as ID, 'Urząd Skarbowy w Sanoku' as NazwaUS, '' as Miasto
    union all select '1818' as ID, 'Urząd Skarbowy w Stalowej Woli' as NazwaUS, '' as Miasto
    union all select '1819' as ID, 'Urząd Skarbowy w Strzyżowie' as NazwaUS, '' as Miasto
    union all select '1820' as ID, 'Urząd Skarbowy w Tarnobrzegu' as NazwaUS, '' as Miasto
    union all select '1821' as ID, 'Urząd Skarbowy w Ustrzykach Dolnych' as NazwaUS, '' as Miasto
    union all select '1822' as ID, 'Drugi Urząd Skarbowy w Rzeszowie' as NazwaUS, '' as Miasto
    union all select '1823' as ID, 'Urząd Skarbowy w Nisku' as NazwaUS, '' as Miasto
    union all select '1871' as ID, 'Podkarpacki Urząd Skarbowy w Rzeszowie' as NazwaUS, '' as Miasto
    union all select '2002' as ID, 'Urząd Skarbowy w Augustowie' as NazwaUS, '' as Miasto
    union all select '2003' as ID, 'Pierwszy Urząd Skarbowy w Białymstoku' as NazwaUS, '' as Miasto
    union all select '2004' as ID, 'Drugi Urząd Skarbowy w Białymstoku' as NazwaUS, '' as Miasto
    union all select '2005' as ID, 'Urząd Skarbowy w Bielsku Podlaskim' as NazwaUS, '' as Miasto
    union all select '2006' as ID, 'Urząd Skarbowy w Grajewie' as NazwaUS, '' as Miasto
    union all select '2007' as ID, 'Urząd Skarbowy w Kolnie' as NazwaUS, '' as Miasto
    union all select '2008' as ID, 'Urząd Skarbowy w Łomży' as NazwaUS, '' as Miasto
    union all select '2009' as ID, 'Urząd Skarbowy w Mońkach' as NazwaUS, '' as Miasto
    union all select '2010' as ID, 'Urząd Skarbowy w Siemiatyczach' as NazwaUS, '' as Miasto
    union all select '2011' as ID, 'Urząd Skarbowy w Sokółce' as NazwaUS, '' as Miasto
    union all select '2012' as ID, 'Urząd Skarbowy w Suwałkach' as NazwaUS, '' as Miasto
    union all select '2013' as ID, 'Urząd Skarbowy w Wysokiem Mazowieckiem' as NazwaUS, '' as Miasto
    union all select '2014' as ID, 'Urząd Skarbowy w Zambrowie' as NazwaUS, '' as Miasto
    union all select '2015' as ID, 'Urząd Skarbowy w Hajnówce' as NazwaUS, '' as Miasto
    union all select '2071' as ID, 'Podlaski Urząd Skarbowy w Białymstoku' as NazwaUS, '' as Miasto
    union all select '2202' as ID, 'Urząd Skarbowy w Bytowie' as NazwaUS, '' as Miasto
    union all select '2203' as ID, 'Urząd Skarbowy w Chojnicach' as NazwaUS, '' as Miasto
    union all select '2204' as ID, 'Urząd Skarbowy w Człuchowie' as NazwaUS, '' as Miasto
    union all select '2205' as ID, 'Pierwszy Urząd Skarbowy w Gdańsku' as NazwaUS, '' as Miasto
    union all select '2206' as ID, 'Drugi Urząd Skarbowy w Gdańsku' as NazwaUS, '' as Miasto
    union all select '2207' as ID, 'Trzeci Urząd Skarbowy w Gdańsku' as NazwaUS, '' as Miasto
    union all select '2208' as ID, 'Pierwszy Urząd Skarbowy w Gdyni' as NazwaUS, '' as Miasto
    union all select '2209' as ID, 'Drugi Urząd Skarbowy w Gdyni' as NazwaUS, '' as Miasto
    union all select '2210' as ID, 'Urząd Skarbowy w Kartuzach' as NazwaUS, '' as Miasto
    union all select '2211' as ID, 'Urząd Skarbowy w Kościerzynie' as NazwaUS, '' as Miasto
    union all select '2212' as ID, 'Urząd Skarbowy w Kwidzynie' as NazwaUS, '' as Miasto
    union all select '2213' as ID, 'Urząd Skarbowy w Lęborku' as NazwaUS, '' as Miasto
    union all select '2214' as ID, 'Urząd Skarbowy w Malborku' as NazwaUS, '' as Miasto
    union all select '2215' as ID, 'Urząd Skarbowy w Pucku' as NazwaUS, '' as Miasto
    union all select '2216' as ID, 'Urząd Skarbowy w Słupsku' as NazwaUS, '' as Miasto
    union all select '2217' as ID, 'Urząd Skarbowy w Sopocie' as NazwaUS, '' as Miasto
    union all select '2218' as ID, 'Urząd Skarbowy w Starogardzie Gdańskim' as NazwaUS, '' as Miasto
    union all select '2219' as ID, 'Urząd Skarbowy w Tczewie' as NazwaUS, '' as Miasto
    union all select '2220' as ID, 'Urząd Skarbowy w Wejherowie' as NazwaUS, '' as Miasto
    union all select '2221' as ID, 'Urząd Skarbowy w Pruszczu Gdańskim' as NazwaUS, '' as Miasto
    union all select '2271' as ID, 'Pomorski Urząd Skarbowy w Gdańsku' as NazwaUS, '' as Miasto
    union all select '2402' as ID, 'Urząd Skarbowy w Będzinie' as NazwaUS, '' as Miasto
    union all select '2403' as ID, 'Pierwszy Urząd Skarbowy w Bielsku-Białej' as NazwaUS, '' as Miasto
    union all select '2404' as ID, 'Drugi Urząd Skarbowy w Bielsku-Białej' as NazwaUS, '' as Miasto
    union all select '2405' as ID, 'Urząd Skarbowy w Bytomiu' as NazwaUS, '' as Miasto
    union all select '2406' as ID, 'Urząd Skarbowy w Chorzowie' as NazwaUS, '' as Miasto
    union all select '2407' as ID, 'Urząd Skarbowy w Cieszynie' as NazwaUS, '' as Miasto
    union all select '2408' as ID, 'Urząd Skarbowy w Czechowicach-Dziedzicach' as NazwaUS, '' as Miasto
    union all select '2409' as ID, 'Pierwszy Urząd Skarbowy w Częstochowie' as NazwaUS, '' as Miasto
    union all select '2410' as ID, 'Drugi Urząd Skarbowy w Częstochowie' as NazwaUS, '' as Miasto
    union all select '2411' as ID, 'Urząd Skarbowy w Dąbrowie Górniczej' as NazwaUS, '' as Miasto
    union all select '2412' as ID, 'Pierwszy Urząd Skarbowy w Gliwicach' as NazwaUS, '' as Miasto
    union all select '2413' as ID, 'Drugi Urząd Skarbowy w Gliwicach' as NazwaUS, '' as Miasto
    union all select '2414' as ID, 'Urząd Skarbowy w Jastrzębiu-Zdroju' as NazwaUS, '' as Miasto
    union all select '2415' as ID, 'Urząd Skarbowy w Jaworznie' as NazwaUS, '' as Miasto
    union all select '2416' as ID, 'Pierwszy Urząd Skarbowy w Katowicach' as NazwaUS, '' as Miasto
    union all select '2417' as ID, 'Drugi Urząd Skarbowy w Katowicach' as NazwaUS, '' as Miasto
    union all select '2418' as ID, 'Urząd Skarbowy w Kłobucku' as NazwaUS, '' as Miasto
    union all select '2419' as ID, 'Urząd Skarbowy w Lublińcu' as NazwaUS, '' as Miasto
    union all select '2420' as ID, 'Urząd Skarbowy w Mikołowie' as NazwaUS, '' as Miasto
    union all select '2421' as ID, 'Urząd Skarbowy w Mysłowicach' as NazwaUS, '' as Miasto
    union all select '2422' as ID, 'Urząd Skarbowy w Myszkowie' as NazwaUS, '' as Miasto
    union all select '2423' as ID, 'Urząd Skarbowy w Piekarach Śląskich' as NazwaUS, '' as Miasto
    union all select '2424' as ID, 'Urząd Skarbowy w Pszczynie' as NazwaUS, '' as Miasto
    union all select '2425' as ID, 'Urząd Skarbowy w Raciborzu' as NazwaUS, '' as Miasto
    union all select '2426' as ID, 'Urząd Skarbowy w Rudzie Śląskiej' as NazwaUS, '' as Miasto
    union all select '2427' as ID, 'Urząd Skarbowy w Rybniku' as NazwaUS, '' as Miasto
    union all select '2428' as ID, 'Urząd Skarbowy w Siemianowicach Śląskich' as NazwaUS, '' as Miasto
    union all select '2429' as ID, 'Urząd Skarbowy w Sosnowcu' as NazwaUS, '' as Miasto
    union all select '2430' as ID, 'Urząd Skarbowy w Tarnowskich Górach' as NazwaUS, '' as Miasto
    union all select '2431' as ID, 'Urząd Skarbowy w Tychach' as NazwaUS, '' as Miasto
    union all select '2432' as ID, 'Urząd Skarbowy w Wodzisławiu Śląskim' as NazwaUS, '' as Miasto
    union all select '2433' as ID, 'Urząd Skarbowy w Zabrzu' as NazwaUS, '' as Miasto
    union all select '2434' as ID, 'Urząd Skarbowy w Zawierciu' as NazwaUS, '' as Miasto
    union all select '2435' as ID, 'Urząd Skarbowy w Żorach' as NazwaUS, '' as Miasto
    union all select '2436' as ID, 'Urząd Skarbowy w Żywcu' as NazwaUS, '' as Miasto
    union all select '2471' as ID, 'Pierwszy Śląski Urząd Skarbowy w Sosnowcu' as NazwaUS, '' as Miasto
    union all select '2472' as ID, 'Drugi Śląski Urząd Skarbowy w Bielsku-Białej' as NazwaUS, '' as Miasto
    union all select '2602' as ID, 'Urząd Skarbowy w Busku-Zdroju' as NazwaUS, '' as Miasto
    union all select '2603' as ID, 'Urząd Skarbowy w Jędrzejowie' as NazwaUS, '' as Miasto
    union all select '2604' as ID, 'Pierwszy Urząd Skarbowy w Kielcach' as NazwaUS, '' as Miasto
    union all select '2605' as ID, 'Drugi Urząd Skarbowy w Kielcach' as NazwaUS, '' as Miasto
    union all select '2606' as ID, 'Urząd Skarbowy w Końskich' as NazwaUS, '' as Miasto
    union all select '2607' as ID, 'Urząd Skarbowy w Opatowie' as NazwaUS, '' as Miasto
    union all select '2608' as ID, 'Urząd Skarbowy w Ostrowcu Świętokrzyskim' as NazwaUS, '' as Miasto
    union all select '2609' as ID, 'Urząd Skarbowy w Pińczowie' as NazwaUS, '' as Miasto
    union all select '2610' as ID, 'Urząd Skarbowy w Sandomierzu' as NazwaUS, '' as Miasto
    union all select '2611' as ID, 'Urząd Skarbowy w Skarżysku-Kamiennej' as NazwaUS, '' as Miasto
    union all select '2612' as ID, 'Urząd Skarbowy w Starachowicach' as NazwaUS, '' as Miasto
    union all select '2613' as ID, 'Urząd Skarbowy w Staszowie' as NazwaUS, '' as Miasto
    union all select '2614' as ID, 'Urząd Skarbowy w Kazimierzy Wielkiej' as NazwaUS, '' as Miasto
    union all select '2615' as ID, 'Urząd Skarbowy we Włoszczowie' as NazwaUS, '' as Miasto
    union all select '2671' as ID, 'Świętokrzyski Urząd Skarbowy w Kielcach' as NazwaUS, '' as Miasto
    union all select '2802' as ID, 'Urząd Skarbowy w Bartoszycach' as NazwaUS, '' as Miasto
    union all select '2803' as ID, 'Urząd Skarbowy w Braniewie' as NazwaUS, '' as Miasto
    union all select '2804' as ID, 'Urząd Skarbowy w Działdowie' as NazwaUS, '' as Miasto
    union all select '2805' as ID, 'Urząd Skarbowy w Elblągu' as NazwaUS, '' as Miasto
    union all select '2806' as ID, 'Urząd Skarbowy w Ełku' as NazwaUS, '' as Miasto
    union all select '2807' as ID, 'Urząd Skarbowy w Giżycku' as NazwaUS, '' as Miasto
    union all select '2808' as ID, 'Urząd Skarbowy w Iławie' as NazwaUS, '' as Miasto
    union all select '2809' as ID, 'Urząd Skarbowy w Kętrzynie' as NazwaUS, '' as Miasto
    union all select '2810' as ID, 'Urząd Skarbowy w Nidzicy' as NazwaUS, '' as Miasto
    union all select '2811' as ID, 'Urząd Skarbowy w Nowym Mieście Lubawskim' as NazwaUS, '' as Miasto
    union all select '2812' as ID, 'Urząd Skarbowy w Olecku' as NazwaUS, '' as Miasto
    union all select '2813' as ID, 'Urząd Skarbowy w Olsztynie' as NazwaUS, '' as Miasto
    union all select '2814' as ID, 'Urząd Skarbowy w Ostródzie' as NazwaUS, '' as Miasto
    union all select '2815' as ID, 'Urząd Skarbowy w Piszu' as NazwaUS, '' as Miasto
    union all select '2816' as ID, 'Urząd Skarbowy w Szczytnie' as NazwaUS, '' as Miasto
    union all select '2871' as ID, 'Warmińsko-Mazurski Urząd Skarbowy w Olsztynie' as NazwaUS, '' as Miasto
    union all select '3002' as ID, 'Urząd Skarbowy w Czarnkowie' as NazwaUS, '' as Miasto
    union all select '3003' as ID, 'Urząd Skarbowy w Gnieźnie' as NazwaUS, '' as Miasto
    union all select '3004' as ID, 'Urząd Skarbowy w Gostyniu' as NazwaUS, '' as Miasto
    union all select '3005' as ID, 'Urząd Skarbowy w Grodzisku Wielkopolskim' as NazwaUS, '' as Miasto
    union all select '3006' as ID, 'Urząd Skarbowy w Jarocinie' as NazwaUS, '' as Miasto
    union all select '3007' as ID, 'Pierwszy Urząd Skarbowy w Kaliszu' as NazwaUS, '' as Miasto
    union all select '3008' as ID, 'Drugi Urząd Skarbowy w Kaliszu' as NazwaUS, '' as Miasto
    union all select '3009' as ID, 'Urząd Skarbowy w Kępnie' as NazwaUS, '' as Miasto
    union all select '3010' as ID, 'Urząd Skarbowy w Kole' as NazwaUS, '' as Miasto
    union all select '3011' as ID, 'Urząd Skarbowy w Koninie' as NazwaUS, '' as Miasto
    union all select '3012' as ID, 'Urząd Skarbowy w Kościanie' as NazwaUS, '' as Miasto
    union all select '3013' as ID, 'Urząd Skarbowy w Krotoszynie' as NazwaUS, '' as Miasto
    union all select '3014' as ID, 'Urząd Skarbowy w Lesznie' as NazwaUS, '' as Miasto
    union all select '3015' as ID, 'Urząd Skarbowy w Międzychodzie' as NazwaUS, '' as Miasto
    union all select '3016' as ID, 'Urząd Skarbowy w Nowym Tomyślu' as NazwaUS, '' as Miasto
    union all select '3017' as ID, 'Urząd Skarbowy w Ostrowie Wielkopolskim' as NazwaUS, '' as Miasto
    union all select '3018' as ID, 'Urząd Skarbowy w Ostrzeszowie' as NazwaUS, '' as Miasto
    union all select '3019' as ID, 'Urząd Skarbowy w Pile' as NazwaUS, '' as Miasto
    union all select '3020' as ID, 'Urząd Skarbowy Poznań-Grunwald' as NazwaUS, 'Poznań' as Miasto
    union all select '3021' as ID, 'Urząd Skarbowy Poznań-Jeżyce' as NazwaUS, 'Poznań' as Miasto
    union all select '3022' as ID, 'Urząd Skarbowy Poznań-Nowe Miasto' as NazwaUS, 'Poznań' as Miasto
    union all select '3023' as ID, 'Pierwszy Urząd Skarbowy w Poznaniu' as NazwaUS, 'Poznań' as Miasto
    union all select '3025' as ID, 'Urząd Skarbowy Poznań-Winogrady' as NazwaUS, 'Poznań' as Miasto
    union all select '3026' as ID, 'Urząd Skarbowy Poznań-Wilda' as NazwaUS, 'Poznań' as Miasto
    union all select '3027' as ID, 'Urząd Skarbowy w Rawiczu' as NazwaUS, '' as Miasto
    union all select '3028' as ID, 'Urząd Skarbowy w Słupcy' as NazwaUS, '' as Miasto
    union all select '3029' as ID, 'Urząd Skarbowy w Szamotułach' as NazwaUS, '' as Miasto
    union all select '3030' as ID, 'Urząd Skarbowy w Śremie' as NazwaUS, '' as Miasto
    union all select '3031' as ID, 'Urząd Skarbowy w Środzie Wielkopolskiej' as NazwaUS, '' as Miasto
    union all select '3032' as ID, 'Urząd Skarbowy w Turku' as NazwaUS, '' as Miasto
    union all select '3033' as ID, 'Urząd Skarbowy w Wągrowcu' as NazwaUS, '' as Miasto
    union all select '3034' as ID, 'Urząd Skarbowy w Wolsztynie' as NazwaUS, '' as Miasto
    union all select '3035' as ID, 'Urząd Skarbowy we Wrześni' as NazwaUS, '' as Miasto
    union all select '3036' as ID, 'Urząd Skarbowy w Złotowie' as NazwaUS, '' as Miasto
    union all select '3037' as ID, 'Urząd Skarbowy w Chodzieży' as NazwaUS, '' as Miasto
    union all select '3038' as ID, 'Urząd Skarbowy w Obornikach' as NazwaUS, '' as Miasto
    union all select '3039' as ID, 'Urząd Skarbowy w Pleszewie' as NazwaUS, '' as Miasto
    union all select '3071' as ID, 'Pierwszy Wielkopolski Urząd Skarbowy w Poznaniu' as NazwaUS, 'Poznań' as Miasto
    union all select '3072' as ID, 'Drugi Wielkopolski Urząd Skarbowy w Kaliszu' as NazwaUS, '' as Miasto
    union all select '3202' as ID, 'Urząd Skarbowy w Białogardzie' as NazwaUS, '' as Miasto
    union all select '3203' as ID, 'Urząd Skarbowy w Choszcznie' as NazwaUS, '' as Miasto
    union all select '3204' as ID, 'Urząd Skarbowy w Drawsku Pomorskim' as NazwaUS, '' as Miasto
    union all select '3205' as ID, 'Urząd Skarbowy w Goleniowie' as NazwaUS, '' as Miasto
    union all select '3206' as ID, 'Urząd Skarbowy w Gryficach' as NazwaUS, '' as Miasto
    union all select '3207' as ID, 'Urząd Skarbowy w Gryfinie' as NazwaUS, '' as Miasto
    union all select '3208' as ID, 'Urząd Skarbowy w Kamieniu Pomorskim' as NazwaUS, '' as Miasto
    union all select '3209' as ID, 'Urząd Skarbowy w Kołobrzegu' as NazwaUS, '' as Miasto
    union all select '3210' as ID, 'Pierwszy Urząd Skarbowy w Koszalinie' as NazwaUS, '' as Miasto
    union all select '3211' as ID, 'Drugi Urząd Skarbowy w Koszalinie' as NazwaUS, '' as Miasto
    union all select '3212' as ID, 'Urząd Skarbowy w Myśliborzu' as NazwaUS, '' as Miasto
    union all select '3213' as ID, 'Urząd Skarbowy w Pyrzycach' as NazwaUS, '' as Miasto
    union all select '3214' as ID, 'Urząd Skarbowy w Stargardzie' as NazwaUS, '' as Miasto
    union all select '3215' as ID, 'Pierwszy Urząd Skarbowy w Szczecinie' as NazwaUS, '' as Miasto
    union all select '3216' as ID, 'Drugi Urząd Skarbowy w Szczecinie' as NazwaUS, '' as Miasto
    union all select '3217' as ID, 'Trzeci Urząd Skarbowy w Szczecinie' as NazwaUS, '' as Miasto
    union all select '3218' as ID, 'Urząd Skarbowy w Szczecinku' as NazwaUS, '' as Miasto
    union all select '3219' as ID, 'Urząd Skarbowy w Świnoujściu' as NazwaUS, '' as Miasto
    union all select '3220' as ID, 'Urząd Skarbowy w Wałczu' as NazwaUS, '' as Miasto
    union all select '3271' as ID, 'Zachodniopomorski Urząd Skarbowy w Szczecinie' as NazwaUS, '' as Miasto
) X where not exists (select 1 from KODY_US K where K.ID = X.ID);
-- Each office of the list is an office of the program's list too, unless one with its code or its
-- name is there already.
insert into URZEDY (ID_URZEDU, NAZWA, MIEJSCOWOSC, KOD_US, TYP_URZEDU)
    select 10000 + cast(K.ID as integer), K.NazwaUS, nullif(K.Miasto, ''), K.ID, 'US' from KODY_US K
    where not exists (select 1 from URZEDY U where U.KOD_US = K.ID or U.NAZWA = K.NazwaUS)
      and not exists (select 1 from URZEDY U where U.ID_URZEDU = 10000 + cast(K.ID as integer));
