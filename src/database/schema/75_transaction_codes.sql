-- The JPK codes a record may carry: GTU codes of goods and services ('g'), procedure codes ('t'),
-- document types ('d') and the KSeF markers ('e'), each for sales ('s') or purchases ('z') between
-- DATA_OD and DATA_DO (both inclusive, ISO dates). KONTRAHENT 1: a code a contractor may carry,
-- offered in every direction and on every date. The chooser reads the view (object type 158).
create table KP_RODZAJ_TRANSAKCJI_HANDLOWEJ (
    ID_RODZAJU_TRANSAKCJI integer primary key,
    KOD_JPK varchar(20) not null,
    OPIS_TRANSAKCJI varchar(400) not null,
    TYP_JPK varchar(1) not null,
    KIERUNEK_TRANSAKCJI varchar(1) not null,
    DATA_OD varchar(10) not null,
    DATA_DO varchar(10) not null default '9999-12-31',
    KONTRAHENT integer not null default 0,
    constraint AK_RODZAJ_TRANSAKCJI_KOD unique (KOD_JPK, KIERUNEK_TRANSAKCJI, DATA_OD)
);
create index IX_RODZAJ_TRANSAKCJI_KIERUNEK on KP_RODZAJ_TRANSAKCJI_HANDLOWEJ (KIERUNEK_TRANSAKCJI, DATA_OD);

create view KP_V_RODZAJ_TRANSAKCJI_HANDLOWEJ as
select ID_RODZAJU_TRANSAKCJI, KOD_JPK, OPIS_TRANSAKCJI, TYP_JPK, KIERUNEK_TRANSAKCJI, DATA_OD, DATA_DO, KONTRAHENT
from KP_RODZAJ_TRANSAKCJI_HANDLOWEJ;

-- Source: rozporządzenie Ministra Finansów, Inwestycji i Rozwoju z dnia 15 października 2019 r.
-- w sprawie szczegółowego zakresu danych zawartych w deklaracjach podatkowych i w ewidencji
-- w zakresie podatku od towarów i usług (Dz.U. 2019 poz. 1988), in each wording in force:
-- - from 1 October 2020 (the first wording): § 10 ust. 3 (GTU_01-GTU_13), § 10 ust. 4 (procedures
--   SW, EE, TP, TT_WNT, TT_D, MR_T, MR_UZ, I_42, I_63, B_SPV, B_SPV_DOSTAWA, B_MPV_PROWIZJA, MPP),
--   § 10 ust. 5 and § 11 ust. 8 (document types RO, WEW, FP of sales; MK, VAT_RR, WEW of purchases);
-- - the amendment in force from 1 July 2021 (the EU e-commerce package): SW and EE end on
--   30 June 2021, WSTO_EE and IED start on 1 July 2021;
-- - the amendment in force from 1 January 2022: MPP leaves both registers (last day 31 December
--   2021), IMP marks the input tax on imports of goods (purchases);
-- - rozporządzenie Ministra Finansów i Gospodarki of December 2025 (Dz.U. 2025 poz. 1800),
--   amending the amending regulation of 29 December 2023 (Dz.U. 2024 poz. 13): the KSeF markers
--   BFK, DI and OFF of sales and purchases from 1 February 2026.
-- TP, a relationship between the parties, is the code kept on contractors.
insert into KP_RODZAJ_TRANSAKCJI_HANDLOWEJ
    (ID_RODZAJU_TRANSAKCJI, KOD_JPK, OPIS_TRANSAKCJI, TYP_JPK, KIERUNEK_TRANSAKCJI, DATA_OD, DATA_DO, KONTRAHENT) values
    (1, 'GTU_01', 'Dostawa napojów alkoholowych - alkoholu etylowego, piwa, wina, napojów fermentowanych i wyrobów pośrednich, w rozumieniu przepisów o podatku akcyzowym', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (2, 'GTU_02', 'Dostawa towarów, o których mowa w art. 103 ust. 5aa ustawy', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (3, 'GTU_03', 'Dostawa oleju opałowego w rozumieniu przepisów o podatku akcyzowym oraz olejów smarowych, pozostałych olejów, preparatów smarowych i smarów', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (4, 'GTU_04', 'Dostawa wyrobów tytoniowych, suszu tytoniowego, płynu do papierosów elektronicznych i wyrobów nowatorskich, w rozumieniu przepisów o podatku akcyzowym', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (5, 'GTU_05', 'Dostawa odpadów - wyłącznie określonych w poz. 79-91 załącznika nr 15 do ustawy', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (6, 'GTU_06', 'Dostawa urządzeń elektronicznych oraz części i materiałów do nich, wyłącznie określonych w poz. 7-9, 59-63, 65, 66, 69 i 94-96 załącznika nr 15 do ustawy', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (7, 'GTU_07', 'Dostawa pojazdów oraz części samochodowych o kodach wyłącznie CN 8701-8708 oraz CN 8708 10', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (8, 'GTU_08', 'Dostawa metali szlachetnych oraz nieszlachetnych - wyłącznie określonych w poz. 1-3 załącznika nr 12 do ustawy oraz w poz. 12-25, 33-40, 45, 46, 56 i 78 załącznika nr 15 do ustawy', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (9, 'GTU_09', 'Dostawa produktów leczniczych, środków spożywczych specjalnego przeznaczenia żywieniowego oraz wyrobów medycznych objętych obowiązkiem zgłoszenia, o którym mowa w art. 37av ust. 1 ustawy - Prawo farmaceutyczne', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (10, 'GTU_10', 'Dostawa budynków, budowli i gruntów', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (11, 'GTU_11', 'Świadczenie usług w zakresie przenoszenia uprawnień do emisji gazów cieplarnianych, o których mowa w ustawie o systemie handlu uprawnieniami do emisji gazów cieplarnianych', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (12, 'GTU_12', 'Świadczenie usług o charakterze niematerialnym - wyłącznie: doradczych, księgowych, prawnych, zarządczych, szkoleniowych, marketingowych, firm centralnych (head offices), reklamowych, badania rynku i opinii publicznej, w zakresie badań naukowych i prac rozwojowych', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (13, 'GTU_13', 'Świadczenie usług transportowych i gospodarki magazynowej - Sekcja H PKWiU 2015 symbol ex 49.4, ex 52.1', 'g', 's', '2020-10-01', '9999-12-31', 0),
    (14, 'SW', 'Dostawa w ramach sprzedaży wysyłkowej z terytorium kraju, o której mowa w art. 23 ustawy', 't', 's', '2020-10-01', '2021-06-30', 0),
    (15, 'EE', 'Świadczenie usług telekomunikacyjnych, nadawczych i elektronicznych, o których mowa w art. 28k ustawy', 't', 's', '2020-10-01', '2021-06-30', 0),
    (16, 'WSTO_EE', 'Wewnątrzwspólnotowa sprzedaż na odległość towarów oraz świadczenie usług telekomunikacyjnych, nadawczych i elektronicznych na rzecz podmiotów niebędących podatnikami, o których mowa w art. 22a i art. 28k ustawy', 't', 's', '2021-07-01', '9999-12-31', 0),
    (17, 'IED', 'Dostawa towarów, o której mowa w art. 7a ust. 1 i 2 ustawy, dokonana przez podatnika ułatwiającego tę dostawę', 't', 's', '2021-07-01', '9999-12-31', 0),
    (18, 'TP', 'Istniejące powiązania między nabywcą a dokonującym dostawy towarów lub usługodawcą, o których mowa w art. 32 ust. 2 pkt 1 ustawy', 't', 's', '2020-10-01', '9999-12-31', 1),
    (19, 'TT_WNT', 'Wewnątrzwspólnotowe nabycie towarów dokonane przez drugiego w kolejności podatnika VAT w ramach transakcji trójstronnej w procedurze uproszczonej, o której mowa w dziale XII rozdziale 8 ustawy', 't', 's', '2020-10-01', '9999-12-31', 0),
    (20, 'TT_D', 'Dostawa towarów poza terytorium kraju dokonana przez drugiego w kolejności podatnika VAT w ramach transakcji trójstronnej w procedurze uproszczonej, o której mowa w dziale XII rozdziale 8 ustawy', 't', 's', '2020-10-01', '9999-12-31', 0),
    (21, 'MR_T', 'Świadczenie usług turystyki opodatkowane na zasadach marży zgodnie z art. 119 ustawy', 't', 's', '2020-10-01', '9999-12-31', 0),
    (22, 'MR_UZ', 'Dostawa towarów używanych, dzieł sztuki, przedmiotów kolekcjonerskich i antyków, opodatkowana na zasadach marży zgodnie z art. 120 ustawy', 't', 's', '2020-10-01', '9999-12-31', 0),
    (23, 'I_42', 'Wewnątrzwspólnotowa dostawa towarów następująca po imporcie tych towarów w ramach procedury celnej 42 (import)', 't', 's', '2020-10-01', '9999-12-31', 0),
    (24, 'I_63', 'Wewnątrzwspólnotowa dostawa towarów następująca po imporcie tych towarów w ramach procedury celnej 63 (import)', 't', 's', '2020-10-01', '9999-12-31', 0),
    (25, 'B_SPV', 'Transfer bonu jednego przeznaczenia dokonany przez podatnika działającego we własnym imieniu, opodatkowany zgodnie z art. 8a ust. 1 ustawy', 't', 's', '2020-10-01', '9999-12-31', 0),
    (26, 'B_SPV_DOSTAWA', 'Dostawa towarów oraz świadczenie usług, których dotyczy bon jednego przeznaczenia na rzecz podatnika, który wyemitował bon zgodnie z art. 8a ust. 4 ustawy', 't', 's', '2020-10-01', '9999-12-31', 0),
    (27, 'B_MPV_PROWIZJA', 'Świadczenie usług pośrednictwa oraz innych usług dotyczących transferu bonu różnego przeznaczenia, opodatkowane zgodnie z art. 8b ust. 2 ustawy', 't', 's', '2020-10-01', '9999-12-31', 0),
    (28, 'MPP', 'Transakcja objęta obowiązkiem stosowania mechanizmu podzielonej płatności', 't', 's', '2020-10-01', '2021-12-31', 0),
    (29, 'MPP', 'Transakcja objęta obowiązkiem stosowania mechanizmu podzielonej płatności', 't', 'z', '2020-10-01', '2021-12-31', 0),
    (30, 'IMP', 'Podatek naliczony z tytułu importu towarów, w tym importu towarów rozliczanego zgodnie z art. 33a ustawy', 't', 'z', '2022-01-01', '9999-12-31', 0),
    (31, 'RO', 'Dokument zbiorczy wewnętrzny zawierający informacje o sprzedaży z kas rejestrujących', 'd', 's', '2020-10-01', '9999-12-31', 0),
    (32, 'WEW', 'Dokument wewnętrzny', 'd', 's', '2020-10-01', '9999-12-31', 0),
    (33, 'WEW', 'Dokument wewnętrzny', 'd', 'z', '2020-10-01', '9999-12-31', 0),
    (34, 'FP', 'Faktura, o której mowa w art. 109 ust. 3d ustawy', 'd', 's', '2020-10-01', '9999-12-31', 0),
    (35, 'MK', 'Faktura wystawiona przez podatnika będącego dostawcą lub usługodawcą, który wybrał metodę kasową rozliczeń określoną w art. 21 ustawy', 'd', 'z', '2020-10-01', '9999-12-31', 0),
    (36, 'VAT_RR', 'Faktura VAT RR, o której mowa w art. 116 ustawy', 'd', 'z', '2020-10-01', '9999-12-31', 0),
    (37, 'BFK', 'Faktura w postaci elektronicznej lub papierowej, o której mowa w art. 2 pkt 31 i 32 ustawy, wystawiona poza Krajowym Systemem e-Faktur', 'e', 's', '2026-02-01', '9999-12-31', 0),
    (38, 'BFK', 'Faktura w postaci elektronicznej lub papierowej, o której mowa w art. 2 pkt 31 i 32 ustawy, wystawiona poza Krajowym Systemem e-Faktur', 'e', 'z', '2026-02-01', '9999-12-31', 0),
    (39, 'DI', 'Dokument inny niż faktura', 'e', 's', '2026-02-01', '9999-12-31', 0),
    (40, 'DI', 'Dokument inny niż faktura', 'e', 'z', '2026-02-01', '9999-12-31', 0),
    (41, 'OFF', 'Faktura wystawiona w trybie awarii Krajowego Systemu e-Faktur, o której mowa w art. 106nf ust. 1 ustawy, bez numeru identyfikującego ją w tym systemie na dzień złożenia ewidencji', 'e', 's', '2026-02-01', '9999-12-31', 0),
    (42, 'OFF', 'Faktura wystawiona w trybie awarii Krajowego Systemu e-Faktur, o której mowa w art. 106nf ust. 1 ustawy, bez numeru identyfikującego ją w tym systemie na dzień złożenia ewidencji', 'e', 'z', '2026-02-01', '9999-12-31', 0);
