-- Electronic filing of declarations: the receipt fields a declaration row still lacked, and the
-- labels and groups of the filing states, which lists, filters and reports read.

-- The official receipt's fields besides those of the declaration table: the second NIP and the
-- PESEL numbers of the receipt, the decoded time stamp (any bytes, hence a blob), the issue date
-- and time, the tax office's and the form's codes, and the VAT identification number of VAP-1.
alter table KP_DEKLARACJA add column NIP2 varchar(20);
alter table KP_DEKLARACJA add column PESEL1 varchar(20);
alter table KP_DEKLARACJA add column PESEL2 varchar(20);
alter table KP_DEKLARACJA add column StempelCzasowyZdekodowany blob;
alter table KP_DEKLARACJA add column DataWystawienia varchar(30);
alter table KP_DEKLARACJA add column GodzinaWystawienia varchar(30);
alter table KP_DEKLARACJA add column KodUrzedu varchar(10);
alter table KP_DEKLARACJA add column KodFormularza varchar(100);
alter table KP_DEKLARACJA add column NrIdentyfikacyjnyVAP varchar(50);

-- One row per filing state of Status_KOD with the label the lists show and its group:
-- 0 not an e-declaration, 1 e-declaration in the program, 2 connection problem, 3 gateway:
-- server errors, 4 accepted, 5 in processing, 6 rejected, 7 paper declaration. A gateway code
-- without a row here is still stored as the gateway gives it.
create table KP_STATUS_DEKLARACJI (
    KOD integer primary key,
    GRUPA integer not null,
    NAZWA varchar(200) not null collate POLISH
);
create index IX_KP_STATUS_DEKLARACJI_GRUPA on KP_STATUS_DEKLARACJI (GRUPA, KOD);

-- The program's own states (0, 800-952).
insert into KP_STATUS_DEKLARACJI (KOD, GRUPA, NAZWA) values
    (0, 0, 'Nie dotyczy'),
    (900, 1, 'Robocze'),
    (901, 1, 'Gotowa do podpisania'),
    (902, 1, 'Nie utworzono'),
    (903, 1, 'Podpisana,gotowa do wysyłania'),
    (904, 1, 'W trakcie wysyłania'),
    (911, 1, 'Gotowa do podpisania danymi autoryzującymi'),
    (950, 2, 'Problemy z połączeniem'),
    (951, 2, 'Problemy przy wysyłaniu deklaracji'),
    (952, 2, 'Problemy przy pobieraniu UPO'),
    (800, 7, 'Robocza'),
    (801, 7, 'Gotowa do zatwierdzenia'),
    (803, 7, 'Zatwierdzona'),
    (899, 7, 'Wysłana');

-- The codes of the Ministry of Finance's e-declaration gateway (the status codes of its replies,
-- as the gateway's published documentation of sending documents and fetching the UPO lists them;
-- 198 is the program's own time-out of fetching the UPO).
insert into KP_STATUS_DEKLARACJI (KOD, GRUPA, NAZWA) values
    (100, 3, 'Niepoprawny komunikat SOAP'),
    (101, 3, 'Wyślij powtórnie dokument'),
    (102, 3, 'Pobierz powtórnie UPO'),
    (198, 3, 'Upłynął limit czasu pobierania UPO'),
    (200, 4, 'Przetwarzanie zakończone'),
    (300, 5, 'Brak dokumentu'),
    (301, 5, 'Przetwarzane'),
    (302, 5, 'Wstępnie przetworzone'),
    (303, 5, 'Weryfikacja podpisu'),
    (400, 6, 'Przetwarzanie zakończone błędem'),
    (401, 6, 'Niezgodne ze schematem'),
    (402, 6, 'Dokument wystawiony przez nieupoważniony podmiot'),
    (403, 6, 'Niepoprawny podpis'),
    (404, 6, 'Niepoprawny certyfikat'),
    (405, 6, 'Odwołany certyfikat'),
    (406, 6, 'Dokument z certyfikatem z nieobsługiwanym dostawcą'),
    (407, 6, 'Dokument z certyfikatem z nieprawidłową ścieżką'),
    (408, 6, 'Niemożliwe do przetworzenia'),
    (409, 6, 'Błędna ilość elementów'),
    (410, 6, 'Korekta bez podpisu'),
    (411, 6, 'Dokument z takim NIP już złożony'),
    (412, 6, 'Niezgodność danych informacyjnych'),
    (413, 6, 'Brak atrybutów certyfikatu'),
    (414, 6, 'Błąd danych indentyfikacyjnych'),
    (415, 6, 'Zawartość załącznika niezgodna z deklarowaną listą plików'),
    (416, 6, 'Załącznik binarny nie jest dozwolony'),
    (417, 6, 'Wniosek VAT-REF niekompletny'),
    (418, 6, 'Wymagany podpis kwalifikowany'),
    (419, 6, 'Brak zaznaczenia lub uzasadnienia korekty'),
    (420, 6, 'Podpis DaneAutoryzująceVAP dozwolony tylko dla VAP-1'),
    (421, 6, 'VAP-1 można złożyć tylko z podpisem DaneAutoryzująceVAP'),
    (422, 6, 'Dokument z użyciem danych autoryzujących może złożyć tylko osoba fizyczna'),
    (423, 6, 'Dokument może złożyć wyłącznie osoba fizyczna, niebędąca pełnomocnikiem'),
    (424, 6, 'Nie podano numeru VAT dostawcy lub numeru faktury, a nie jest to faktura uproszczona'),
    (425, 6, 'Kod państwa członkowskiego identyfikacji dostawcy jest niezgodny z kodem państwa, do którego kierowany jest wniosek'),
    (440, 6, 'Paczka/Dokument zbiorczy zawiera deklarację, która została już przesłana.'),
    (441, 6, 'Przesłany plik przekroczył dopuszczalny rozmiar.'),
    (442, 6, 'Przesłana paczka znajduje się już w systemie.'),
    (443, 6, 'Dokument znajduje się już w systemie.'),
    (444, 6, 'Nie znaleziono płatnika lub podatnika, którego dotyczy zeznanie.'),
    (445, 6, 'Przesłany plik przekroczył dopuszczalny rozmiar danych po rozpakowaniu.'),
    (448, 6, 'Błędny plik lub niepoprawna struktura pliku ZIP).'),
    (452, 6, 'Weryfikacja negatywna – nieobsługiwany typ deklaracji.'),
    (453, 6, 'Weryfikacja negatywna – nieobsługiwany typ deklaracji dla tego kanału.'),
    (460, 6, 'Nieprawidłowa struktura NIP'),
    (461, 6, 'Nieprawidłowa struktura Numeru identyfikacyjnego VAT lub go brak'),
    (462, 6, 'Nieprawidłowa struktura Numeru IBAN'),
    (463, 6, 'Nieprawidłowa struktura Numeru BIC'),
    (464, 6, 'W przypadku wyrejestrowania należy wybrać Cel złożenia równy 2'),
    (465, 6, 'W przypadku zmiany państwa członkowskiego identyfikacji konieczne jest podanie jej szczegółów'),
    (466, 6, 'Nieprawidłowe podsumowanie kwot'),
    (467, 6, 'Kod państwa członkowskiego konsumpcji nie może być taki jak kod państwa stałego miejsca prowadzenia działalności gospodarczej');
