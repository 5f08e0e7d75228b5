-- Starting contents of the dictionaries of offices, countries and official code lists. Every
-- list below names its source and the date of the state it reproduces. Users add further rows
-- through the lists of the program (offices, countries); the code lists are read only.

-- Countries: Poland and the member states of the European Union. Source: the list of member
-- states of the European Union (state after 1 February 2020) with the country codes of the EU
-- VAT system (ISO 3166-1 alpha-2, Greece as EL).
insert into KRAJE (SYM_KRAJU, NAZWA, KRAJUE) values
    ('PL', 'Polska', 1), ('AT', 'Austria', 1), ('BE', 'Belgia', 1), ('BG', 'Bułgaria', 1),
    ('HR', 'Chorwacja', 1), ('CY', 'Cypr', 1), ('CZ', 'Czechy', 1), ('DK', 'Dania', 1),
    ('EE', 'Estonia', 1), ('FI', 'Finlandia', 1), ('FR', 'Francja', 1), ('EL', 'Grecja', 1),
    ('ES', 'Hiszpania', 1), ('NL', 'Niderlandy', 1), ('IE', 'Irlandia', 1), ('LT', 'Litwa', 1),
    ('LU', 'Luksemburg', 1), ('LV', 'Łotwa', 1), ('MT', 'Malta', 1), ('DE', 'Niemcy', 1),
    ('PT', 'Portugalia', 1), ('RO', 'Rumunia', 1), ('SK', 'Słowacja', 1), ('SI', 'Słowenia', 1),
    ('SE', 'Szwecja', 1), ('HU', 'Węgry', 1), ('IT', 'Włochy', 1);

-- The official list of countries offered when a country is added. Source: ISO 3166-1 alpha-2
-- codes with Polish names (state of 2020; Greece as EL and Northern Ireland as XI, as the EU VAT
-- system writes them); the member states as above and the neighbours and main trading partners
-- of Poland outside the Union.
insert into KP_KRAJE (SYM_KRAJU, NAZWA, KRAJUE) values
    ('PL', 'Polska', 1), ('AT', 'Austria', 1), ('BE', 'Belgia', 1), ('BG', 'Bułgaria', 1),
    ('HR', 'Chorwacja', 1), ('CY', 'Cypr', 1), ('CZ', 'Czechy', 1), ('DK', 'Dania', 1),
    ('EE', 'Estonia', 1), ('FI', 'Finlandia', 1), ('FR', 'Francja', 1), ('EL', 'Grecja', 1),
    ('ES', 'Hiszpania', 1), ('NL', 'Niderlandy', 1), ('IE', 'Irlandia', 1), ('LT', 'Litwa', 1),
    ('LU', 'Luksemburg', 1), ('LV', 'Łotwa', 1), ('MT', 'Malta', 1), ('DE', 'Niemcy', 1),
    ('PT', 'Portugalia', 1), ('RO', 'Rumunia', 1), ('SK', 'Słowacja', 1), ('SI', 'Słowenia', 1),
    ('SE', 'Szwecja', 1), ('HU', 'Węgry', 1), ('IT', 'Włochy', 1),
    ('XI', 'Irlandia Północna', 0), ('GB', 'Zjednoczone Królestwo', 0), ('CH', 'Szwajcaria', 0),
    ('NO', 'Norwegia', 0), ('IS', 'Islandia', 0), ('LI', 'Liechtenstein', 0), ('UA', 'Ukraina', 0),
    ('BY', 'Białoruś', 0), ('RU', 'Rosja', 0), ('MD', 'Mołdawia', 0), ('TR', 'Turcja', 0),
    ('US', 'Stany Zjednoczone Ameryki', 0), ('CA', 'Kanada', 0), ('CN', 'Chiny', 0),
    ('JP', 'Japonia', 0), ('KR', 'Korea Południowa', 0), ('IN', 'Indie', 0), ('VN', 'Wietnam', 0),
    ('AU', 'Australia', 0), ('BR', 'Brazylia', 0), ('MX', 'Meksyk', 0), ('IL', 'Izrael', 0),
    ('AE', 'Zjednoczone Emiraty Arabskie', 0), ('SG', 'Singapur', 0), ('TW', 'Tajwan', 0);

-- Tax offices with their codes. Source: the list of codes of tax offices of the Ministry of
-- Finance's electronic declarations (state of 2023; the first two digits are the voivodeship's
-- TERYT code): the offices of Wrocław and the first Mazovian office. Only this selection is
-- seeded; further offices are added in the list of offices.
insert into KODY_US (ID, NazwaUS, Miasto) values
    ('0271', 'Urząd Skarbowy Wrocław-Fabryczna', 'Wrocław'),
    ('0272', 'Urząd Skarbowy Wrocław-Krzyki', 'Wrocław'),
    ('0273', 'Urząd Skarbowy Wrocław-Psie Pole', 'Wrocław'),
    ('0274', 'Urząd Skarbowy Wrocław-Stare Miasto', 'Wrocław'),
    ('0275', 'Urząd Skarbowy Wrocław-Śródmieście', 'Wrocław'),
    ('1471', 'Pierwszy Mazowiecki Urząd Skarbowy w Warszawie', 'Warszawa');
insert into URZEDY (ID_URZEDU, NAZWA, MIEJSCOWOSC, KOD_US, TYP_URZEDU)
    select row_number() over (order by ID), NazwaUS, Miasto, ID, 'US' from KODY_US;

-- Social-insurance branches. Source: the list of branches of the social-insurance institution
-- (state of 2023), branches of the largest cities; their official codes are not seeded (the
-- code list of branches starts empty).
insert into URZEDY (ID_URZEDU, NAZWA, MIEJSCOWOSC, TYP_URZEDU) values
    (101, 'ZUS I Oddział w Warszawie', 'Warszawa', 'ZUS'),
    (102, 'ZUS II Oddział w Warszawie', 'Warszawa', 'ZUS'),
    (103, 'ZUS III Oddział w Warszawie', 'Warszawa', 'ZUS'),
    (104, 'ZUS Oddział w Krakowie', 'Kraków', 'ZUS'),
    (105, 'ZUS Oddział we Wrocławiu', 'Wrocław', 'ZUS'),
    (106, 'ZUS I Oddział w Poznaniu', 'Poznań', 'ZUS'),
    (107, 'ZUS Oddział w Gdańsku', 'Gdańsk', 'ZUS'),
    (108, 'ZUS I Oddział w Łodzi', 'Łódź', 'ZUS');

-- Statistical offices. Source: the list of regional statistical offices of Statistics Poland,
-- one in each voivodeship capital (state of 2023).
insert into URZEDY (ID_URZEDU, NAZWA, MIEJSCOWOSC, TYP_URZEDU) values
    (201, 'Urząd Statystyczny w Białymstoku', 'Białystok', 'GUS'),
    (202, 'Urząd Statystyczny w Bydgoszczy', 'Bydgoszcz', 'GUS'),
    (203, 'Urząd Statystyczny w Gdańsku', 'Gdańsk', 'GUS'),
    (204, 'Urząd Statystyczny w Katowicach', 'Katowice', 'GUS'),
    (205, 'Urząd Statystyczny w Kielcach', 'Kielce', 'GUS'),
    (206, 'Urząd Statystyczny w Krakowie', 'Kraków', 'GUS'),
    (207, 'Urząd Statystyczny w Lublinie', 'Lublin', 'GUS'),
    (208, 'Urząd Statystyczny w Łodzi', 'Łódź', 'GUS'),
    (209, 'Urząd Statystyczny w Olsztynie', 'Olsztyn', 'GUS'),
    (210, 'Urząd Statystyczny w Opolu', 'Opole', 'GUS'),
    (211, 'Urząd Statystyczny w Poznaniu', 'Poznań', 'GUS'),
    (212, 'Urząd Statystyczny w Rzeszowie', 'Rzeszów', 'GUS'),
    (213, 'Urząd Statystyczny w Szczecinie', 'Szczecin', 'GUS'),
    (214, 'Urząd Statystyczny w Warszawie', 'Warszawa', 'GUS'),
    (215, 'Urząd Statystyczny we Wrocławiu', 'Wrocław', 'GUS'),
    (216, 'Urząd Statystyczny w Zielonej Górze', 'Zielona Góra', 'GUS');

-- Registration bodies and registers of activity. Source: the registration data of the
-- statistical-office and tax forms (the register of entrepreneurs of the National Court
-- Register, the central register of business activity, the court registers of associations and
-- foundations; state of 2023).
insert into KP_ORGANY_REJESTROWE (ID, NazwaOrganuRejestrowego) values
    ('1', 'Minister właściwy do spraw gospodarki (CEIDG)'),
    ('2', 'Sąd Rejonowy dla m.st. Warszawy w Warszawie, XII Wydział Gospodarczy KRS'),
    ('3', 'Sąd Rejonowy dla m.st. Warszawy w Warszawie, XIII Wydział Gospodarczy KRS'),
    ('4', 'Sąd Rejonowy dla Krakowa-Śródmieścia w Krakowie, XI Wydział Gospodarczy KRS'),
    ('5', 'Sąd Rejonowy dla Krakowa-Śródmieścia w Krakowie, XII Wydział Gospodarczy KRS'),
    ('6', 'Sąd Rejonowy dla Wrocławia-Fabrycznej we Wrocławiu, VI Wydział Gospodarczy KRS'),
    ('7', 'Sąd Rejonowy dla Wrocławia-Fabrycznej we Wrocławiu, IX Wydział Gospodarczy KRS'),
    ('8', 'Sąd Rejonowy Poznań-Nowe Miasto i Wilda w Poznaniu, VIII Wydział Gospodarczy KRS'),
    ('9', 'Sąd Rejonowy Poznań-Nowe Miasto i Wilda w Poznaniu, IX Wydział Gospodarczy KRS'),
    ('10', 'Sąd Rejonowy Gdańsk-Północ w Gdańsku, VII Wydział Gospodarczy KRS'),
    ('11', 'Sąd Rejonowy Gdańsk-Północ w Gdańsku, VIII Wydział Gospodarczy KRS'),
    ('12', 'Sąd Rejonowy dla Łodzi-Śródmieścia w Łodzi, XX Wydział Gospodarczy KRS'),
    ('13', 'Sąd Rejonowy Katowice-Wschód w Katowicach, VIII Wydział Gospodarczy KRS');
insert into KP_REJESTRY_DZIALALNOSCI (ID, NazwaRejestru) values
    ('1', 'Centralna Ewidencja i Informacja o Działalności Gospodarczej'),
    ('2', 'Krajowy Rejestr Sądowy - rejestr przedsiębiorców'),
    ('3', 'Krajowy Rejestr Sądowy - rejestr stowarzyszeń, innych organizacji społecznych i zawodowych, fundacji oraz samodzielnych publicznych zakładów opieki zdrowotnej'),
    ('4', 'Rejestr działalności regulowanej'),
    ('5', 'Rejestr podmiotów wykonujących działalność leczniczą');

-- The classification of activities of 2007. Source: the regulation of the Council of Ministers
-- of 24 December 2007 on the Polish Classification of Activities (PKD 2007): its sections and the
-- subclasses small businesses most often declare.
insert into KP_PKD_KODY (WERSJA, ID, OpisPKD) values
    (2007, 'A', 'Sekcja A - Rolnictwo, leśnictwo, łowiectwo i rybactwo'),
    (2007, 'B', 'Sekcja B - Górnictwo i wydobywanie'),
    (2007, 'C', 'Sekcja C - Przetwórstwo przemysłowe'),
    (2007, 'D', 'Sekcja D - Wytwarzanie i zaopatrywanie w energię elektryczną, gaz, parę wodną, gorącą wodę i powietrze do układów klimatyzacyjnych'),
    (2007, 'E', 'Sekcja E - Dostawa wody; gospodarowanie ściekami i odpadami oraz działalność związana z rekultywacją'),
    (2007, 'F', 'Sekcja F - Budownictwo'),
    (2007, 'G', 'Sekcja G - Handel hurtowy i detaliczny; naprawa pojazdów samochodowych, włączając motocykle'),
    (2007, 'H', 'Sekcja H - Transport i gospodarka magazynowa'),
    (2007, 'I', 'Sekcja I - Działalność związana z zakwaterowaniem i usługami gastronomicznymi'),
    (2007, 'J', 'Sekcja J - Informacja i komunikacja'),
    (2007, 'K', 'Sekcja K - Działalność finansowa i ubezpieczeniowa'),
    (2007, 'L', 'Sekcja L - Działalność związana z obsługą rynku nieruchomości'),
    (2007, 'M', 'Sekcja M - Działalność profesjonalna, naukowa i techniczna'),
    (2007, 'N', 'Sekcja N - Działalność w zakresie usług administrowania i działalność wspierająca'),
    (2007, 'O', 'Sekcja O - Administracja publiczna i obrona narodowa; obowiązkowe zabezpieczenia społeczne'),
    (2007, 'P', 'Sekcja P - Edukacja'),
    (2007, 'Q', 'Sekcja Q - Opieka zdrowotna i pomoc społeczna'),
    (2007, 'R', 'Sekcja R - Działalność związana z kulturą, rozrywką i rekreacją'),
    (2007, 'S', 'Sekcja S - Pozostała działalność usługowa'),
    (2007, 'T', 'Sekcja T - Gospodarstwa domowe zatrudniające pracowników; gospodarstwa domowe produkujące wyroby i świadczące usługi na własne potrzeby'),
    (2007, 'U', 'Sekcja U - Organizacje i zespoły eksterytorialne'),
    (2007, '01.11.Z', 'Uprawa zbóż, roślin strączkowych i roślin oleistych na nasiona, z wyłączeniem ryżu'),
    (2007, '10.71.Z', 'Produkcja pieczywa; produkcja świeżych wyrobów ciastkarskich i ciastek'),
    (2007, '41.20.Z', 'Roboty budowlane związane ze wznoszeniem budynków mieszkalnych i niemieszkalnych'),
    (2007, '43.21.Z', 'Wykonywanie instalacji elektrycznych'),
    (2007, '43.22.Z', 'Wykonywanie instalacji wodno-kanalizacyjnych, cieplnych, gazowych i klimatyzacyjnych'),
    (2007, '43.33.Z', 'Posadzkarstwo; tapetowanie i oblicowywanie ścian'),
    (2007, '43.34.Z', 'Malowanie i szklenie'),
    (2007, '45.20.Z', 'Konserwacja i naprawa pojazdów samochodowych, z wyłączeniem motocykli'),
    (2007, '46.90.Z', 'Sprzedaż hurtowa niewyspecjalizowana'),
    (2007, '47.11.Z', 'Sprzedaż detaliczna prowadzona w niewyspecjalizowanych sklepach z przewagą żywności, napojów i wyrobów tytoniowych'),
    (2007, '47.91.Z', 'Sprzedaż detaliczna prowadzona przez domy sprzedaży wysyłkowej lub Internet'),
    (2007, '49.41.Z', 'Transport drogowy towarów'),
    (2007, '56.10.A', 'Restauracje i inne stałe placówki gastronomiczne'),
    (2007, '62.01.Z', 'Działalność związana z oprogramowaniem'),
    (2007, '62.02.Z', 'Działalność związana z doradztwem w zakresie informatyki'),
    (2007, '62.09.Z', 'Pozostała działalność usługowa w zakresie technologii informatycznych i komputerowych'),
    (2007, '63.11.Z', 'Przetwarzanie danych; zarządzanie stronami internetowymi (hosting) i podobna działalność'),
    (2007, '68.20.Z', 'Wynajem i zarządzanie nieruchomościami własnymi lub dzierżawionymi'),
    (2007, '69.10.Z', 'Działalność prawnicza'),
    (2007, '69.20.Z', 'Działalność rachunkowo-księgowa; doradztwo podatkowe'),
    (2007, '70.22.Z', 'Pozostałe doradztwo w zakresie prowadzenia działalności gospodarczej i zarządzania'),
    (2007, '71.11.Z', 'Działalność w zakresie architektury'),
    (2007, '73.11.Z', 'Działalność agencji reklamowych'),
    (2007, '74.10.Z', 'Działalność w zakresie specjalistycznego projektowania'),
    (2007, '85.59.B', 'Pozostałe pozaszkolne formy edukacji, gdzie indziej niesklasyfikowane'),
    (2007, '86.21.Z', 'Praktyka lekarska ogólna'),
    (2007, '86.23.Z', 'Praktyka lekarska dentystyczna'),
    (2007, '96.02.Z', 'Fryzjerstwo i pozostałe zabiegi kosmetyczne');

-- The classification of activities of 2025. Source: the regulation of the Council of Ministers
-- of 18 December 2024 on the Polish Classification of Activities (PKD 2025), in force from
-- 1 January 2025, following NACE Rev. 2.1: its sections and the classes of the activities
-- above in the new classification.
insert into KP_PKD_KODY (WERSJA, ID, OpisPKD) values
    (2025, 'A', 'Sekcja A - Rolnictwo, leśnictwo, łowiectwo i rybactwo'),
    (2025, 'B', 'Sekcja B - Górnictwo i wydobywanie'),
    (2025, 'C', 'Sekcja C - Przetwórstwo przemysłowe'),
    (2025, 'D', 'Sekcja D - Wytwarzanie i zaopatrywanie w energię elektryczną, gaz, parę wodną i powietrze do układów klimatyzacyjnych'),
    (2025, 'E', 'Sekcja E - Dostawa wody; gospodarowanie ściekami i odpadami oraz działalność związana z rekultywacją'),
    (2025, 'F', 'Sekcja F - Budownictwo'),
    (2025, 'G', 'Sekcja G - Handel hurtowy i detaliczny'),
    (2025, 'H', 'Sekcja H - Transport i gospodarka magazynowa'),
    (2025, 'I', 'Sekcja I - Działalność związana z zakwaterowaniem i usługami gastronomicznymi'),
    (2025, 'J', 'Sekcja J - Działalność wydawnicza, nadawcza oraz produkcja i dystrybucja treści'),
    (2025, 'K', 'Sekcja K - Telekomunikacja, programowanie komputerowe, doradztwo, infrastruktura obliczeniowa i pozostała działalność usługowa w zakresie informacji'),
    (2025, 'L', 'Sekcja L - Działalność finansowa i ubezpieczeniowa'),
    (2025, 'M', 'Sekcja M - Działalność związana z obsługą rynku nieruchomości'),
    (2025, 'N', 'Sekcja N - Działalność profesjonalna, naukowa i techniczna'),
    (2025, 'O', 'Sekcja O - Działalność w zakresie usług administrowania i działalność wspierająca'),
    (2025, 'P', 'Sekcja P - Administracja publiczna i obrona narodowa; obowiązkowe zabezpieczenia społeczne'),
    (2025, 'Q', 'Sekcja Q - Edukacja'),
    (2025, 'R', 'Sekcja R - Opieka zdrowotna i pomoc społeczna'),
    (2025, 'S', 'Sekcja S - Działalność związana z kulturą, sportem i rekreacją'),
    (2025, 'T', 'Sekcja T - Pozostała działalność usługowa'),
    (2025, 'U', 'Sekcja U - Gospodarstwa domowe zatrudniające pracowników; gospodarstwa domowe produkujące wyroby i świadczące usługi na własne potrzeby'),
    (2025, 'V', 'Sekcja V - Organizacje i zespoły eksterytorialne'),
    (2025, '62.10', 'Działalność związana z programowaniem komputerowym'),
    (2025, '62.20', 'Działalność związana z doradztwem w zakresie informatyki i zarządzaniem urządzeniami informatycznymi'),
    (2025, '62.90', 'Pozostała działalność usługowa w zakresie technologii informatycznych i komputerowych'),
    (2025, '68.20', 'Wynajem i zarządzanie nieruchomościami własnymi lub dzierżawionymi'),
    (2025, '69.20', 'Działalność rachunkowo-księgowa; doradztwo podatkowe'),
    (2025, '96.21', 'Fryzjerstwo i pozostałe zabiegi kosmetyczne');

-- The countries carry a change stamp from the start (the day of this seed), so the country cache
-- is not read again until somebody changes them.
-- (The rows above may have stamped the table already, when the program that builds the database
-- keeps stamps of its writes: that stamp stays.)
insert into KP_ZMIANA_TABELI (TABELA, ZMIANA)
select 'KRAJE', 45000 where not exists (select 1 from KP_ZMIANA_TABELI where TABELA = 'KRAJE');
