-- Further classes of the classification of fixed assets (KŚT 2016) of the regulation of the
-- Council of Ministers of 3 October 2016 on the Classification of Fixed Assets (Dz.U. 2016
-- poz. 1864), as far as a copy of the annex could be read:
--
-- * the subgroups of groups 0 to 3 and subgroups 41 to 46 of group 4, from the annex's
--   classification scheme as quoted on the page "KŚT - 2016. Klasyfikacja środków trwałych 2016:
--   objaśnienia, schematy klasyfikacji, powiązania i stawki"
--   (http://www.polbi.pl/pl/kst-2016-klasyfikacja-srodkow-trwalych-objasnienia-schemat-powiazania-stawki-amortyzacja-kalkulator);
--   subgroups 41 to 46 read the same in a list of group 4 of the earlier classification of 2010
--   (http://kst.oiler.pl/index.php?grupa=4); subgroups 47 to 49 and those of groups 5, 8 and 9
--   were not readable in a copy of the 2016 text and are not entered;
-- * the kinds 103 to 109 of subgroup 10, from the annex's "Objaśnienia szczegółowe" as quoted on the
--   page "KŚT 2016. Grupa 1 - budynki i lokale, podgrupa 10 - budynki niemieszkalne"
--   (http://www.polbi.pl/pl/klasyfikacja-srodkow-trwalych-2016-kst-grupa-1-budynki-lokale-podgrupa-10-budynki-niemieszkalne).
--
-- Names are written in capitals, as the annex prints every group, subgroup and kind in its
-- "Objaśnienia szczegółowe". The kinds of subgroup 10 carry 2,5 %, the rate that the list of
-- annex 1 to the personal income-tax act ("Wykaz rocznych stawek amortyzacyjnych") gives to
-- symbol 10, "Budynki niemieszkalne", as 101 and 102 already do; land (group 0) is not
-- depreciated, and a subgroup has no rate of its own (0). A class a user entered before under
-- the same code stays as it is.
insert into kp_krst (kod, nazwa_krst, stawka)
select s.kod, s.nazwa_krst, s.stawka
from (
    select '02' as kod, 'GRUNTY LEŚNE' as nazwa_krst, 0 as stawka
    union all select '03', 'GRUNTY ZABUDOWANE I ZURBANIZOWANE', 0
    union all select '04', 'TERENY KOMUNIKACYJNE', 0
    union all select '05', 'UŻYTKI EKOLOGICZNE', 0
    union all select '06', 'GRUNTY POD WODAMI', 0
    union all select '07', 'TERENY RÓŻNE', 0
    union all select '10', 'BUDYNKI NIEMIESZKALNE', 0
    union all select '103', 'BUDYNKI HANDLOWO-USŁUGOWE', 2.5
    union all select '104', 'ZBIORNIKI, SILOSY I BUDYNKI MAGAZYNOWE', 2.5
    union all select '105', 'BUDYNKI BIUROWE', 2.5
    union all select '106', 'BUDYNKI SZPITALI I INNE BUDYNKI OPIEKI ZDROWOTNEJ', 2.5
    union all select '107', 'BUDYNKI OŚWIATY, NAUKI I KULTURY ORAZ BUDYNKI SPORTOWE', 2.5
    union all select '108', 'BUDYNKI PRODUKCYJNE, USŁUGOWE I GOSPODARCZE DLA ROLNICTWA', 2.5
    union all select '109', 'POZOSTAŁE BUDYNKI NIEMIESZKALNE', 2.5
    union all select '11', 'BUDYNKI MIESZKALNE', 0
    union all select '12', 'LOKALE, SPÓŁDZIELCZE PRAWO DO LOKALU UŻYTKOWEGO ORAZ SPÓŁDZIELCZE WŁASNOŚCIOWE PRAWO DO LOKALU MIESZKALNEGO', 0
    union all select '20', 'KOMPLEKSOWE BUDOWLE NA TERENACH PRZEMYSŁOWYCH', 0
    union all select '21', 'RUROCIĄGI, LINIE TELEKOMUNIKACYJNE I ELEKTROENERGETYCZNE', 0
    union all select '22', 'INFRASTRUKTURA TRANSPORTU', 0
    union all select '29', 'POZOSTAŁE OBIEKTY INŻYNIERII LĄDOWEJ I WODNEJ', 0
    union all select '31', 'KOTŁY GRZEWCZE I PAROWE', 0
    union all select '32', 'TURBINY I INNE MASZYNY NAPĘDOWE', 0
    union all select '33', 'MASZYNY ELEKTRYCZNE WIRUJĄCE', 0
    union all select '34', 'TURBOZESPOŁY I ZESPOŁY PRĄDOTWÓRCZE ORAZ REAKTORY JĄDROWE', 0
    union all select '41', 'OBRABIARKI DO METALI', 0
    union all select '42', 'MASZYNY DO OBRÓBKI PLASTYCZNEJ METALI I TWORZYW SZTUCZNYCH', 0
    union all select '43', 'MASZYNY, URZĄDZENIA I APARATY OGÓLNEGO ZASTOSOWANIA W PRZETWÓRSTWIE ROLNO-SPOŻYWCZYM', 0
    union all select '44', 'MASZYNY I URZĄDZENIA DO PRZETŁACZANIA I SPRĘŻANIA CIECZY I GAZÓW', 0
    union all select '45', 'PIECE PRZEMYSŁOWE', 0
    union all select '46', 'URZĄDZENIA DO WYMIANY CIEPŁA', 0
) s
where not exists (select 1 from kp_krst k where trim(k.kod) = s.kod);
