-- Every object type has a right code of its own, so a group can be given or denied each list
-- and each of its operations, and the rights editor shows them all. A type without a list of
-- its own is guarded by the code of the list or record it belongs to.
insert into KP_UPRAWNIENIE (KOD, OPIS, RODZAJ, KODTREE, POZIOMTREE, TEKST, RODO, RODO_Eksport) values
    ('KP.KartotOg.Banki', 'Banki', '', '004050', 2, 'Kartoteki ogólne / Banki', 0, 0),
    ('KP.KartotOg.Banki.Dod', 'Dodawanie', '', '004050001', 3, 'Kartoteki ogólne / Banki / Dodawanie', 0, 0),
    ('KP.KartotOg.Banki.Edy', 'Edycja', '', '004050002', 3, 'Kartoteki ogólne / Banki / Edycja', 0, 0),
    ('KP.KartotOg.Banki.Usu', 'Usuwanie', '', '004050003', 3, 'Kartoteki ogólne / Banki / Usuwanie', 0, 0),
    ('KP.KartotOg.Banki.Konf', 'Konfiguracja kolumn listy', '', '004050004', 3, 'Kartoteki ogólne / Banki / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.Banki.DrWid', 'Drukowanie i eksport listy', '', '004050005', 3, 'Kartoteki ogólne / Banki / Drukowanie i eksport listy', 0, 0),
    ('KP.KartotOg.Kraje', 'Kraje', '', '004051', 2, 'Kartoteki ogólne / Kraje', 0, 0),
    ('KP.KartotOg.Kraje.Dod', 'Dodawanie', '', '004051001', 3, 'Kartoteki ogólne / Kraje / Dodawanie', 0, 0),
    ('KP.KartotOg.Kraje.Edy', 'Edycja', '', '004051002', 3, 'Kartoteki ogólne / Kraje / Edycja', 0, 0),
    ('KP.KartotOg.Kraje.Usu', 'Usuwanie', '', '004051003', 3, 'Kartoteki ogólne / Kraje / Usuwanie', 0, 0),
    ('KP.KartotOg.Kraje.Konf', 'Konfiguracja kolumn listy', '', '004051004', 3, 'Kartoteki ogólne / Kraje / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.Kraje.DrWid', 'Drukowanie i eksport listy', '', '004051005', 3, 'Kartoteki ogólne / Kraje / Drukowanie i eksport listy', 0, 0),
    ('KP.KartotOg.Waluty', 'Lista walut', '', '004052', 2, 'Kartoteki ogólne / Lista walut', 0, 0),
    ('KP.KartotOg.Waluty.Dod', 'Dodawanie', '', '004052001', 3, 'Kartoteki ogólne / Lista walut / Dodawanie', 0, 0),
    ('KP.KartotOg.Waluty.Edy', 'Edycja', '', '004052002', 3, 'Kartoteki ogólne / Lista walut / Edycja', 0, 0),
    ('KP.KartotOg.Waluty.Usu', 'Usuwanie', '', '004052003', 3, 'Kartoteki ogólne / Lista walut / Usuwanie', 0, 0),
    ('KP.KartotOg.Waluty.Konf', 'Konfiguracja kolumn listy', '', '004052004', 3, 'Kartoteki ogólne / Lista walut / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.Waluty.DrWid', 'Drukowanie i eksport listy', '', '004052005', 3, 'Kartoteki ogólne / Lista walut / Drukowanie i eksport listy', 0, 0),
    ('KP.KartotOg.AdrTyp', 'Adresy typowe', '', '004053', 2, 'Kartoteki ogólne / Adresy typowe', 0, 0),
    ('KP.KartotOg.AdrTyp.Dod', 'Dodawanie', '', '004053001', 3, 'Kartoteki ogólne / Adresy typowe / Dodawanie', 0, 0),
    ('KP.KartotOg.AdrTyp.Edy', 'Edycja', '', '004053002', 3, 'Kartoteki ogólne / Adresy typowe / Edycja', 0, 0),
    ('KP.KartotOg.AdrTyp.Usu', 'Usuwanie', '', '004053003', 3, 'Kartoteki ogólne / Adresy typowe / Usuwanie', 0, 0),
    ('KP.KartotOg.AdrTyp.Konf', 'Konfiguracja kolumn listy', '', '004053004', 3, 'Kartoteki ogólne / Adresy typowe / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.AdrTyp.DrWid', 'Drukowanie i eksport listy', '', '004053005', 3, 'Kartoteki ogólne / Adresy typowe / Drukowanie i eksport listy', 0, 0),
    ('KP.KartotOg.Uwagi', 'Predefiniowane wpisy do pól uwag', '', '004054', 2, 'Kartoteki ogólne / Predefiniowane wpisy do pól uwag', 0, 0),
    ('KP.KartotOg.Uwagi.Dod', 'Dodawanie', '', '004054001', 3, 'Kartoteki ogólne / Predefiniowane wpisy do pól uwag / Dodawanie', 0, 0),
    ('KP.KartotOg.Uwagi.Edy', 'Edycja', '', '004054002', 3, 'Kartoteki ogólne / Predefiniowane wpisy do pól uwag / Edycja', 0, 0),
    ('KP.KartotOg.Uwagi.Usu', 'Usuwanie', '', '004054003', 3, 'Kartoteki ogólne / Predefiniowane wpisy do pól uwag / Usuwanie', 0, 0),
    ('KP.KartotOg.Uwagi.Konf', 'Konfiguracja kolumn listy', '', '004054004', 3, 'Kartoteki ogólne / Predefiniowane wpisy do pól uwag / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.Uwagi.DrWid', 'Drukowanie i eksport listy', '', '004054005', 3, 'Kartoteki ogólne / Predefiniowane wpisy do pól uwag / Drukowanie i eksport listy', 0, 0),
    ('KP.KartotOg.BiuroRach', 'Dane biura rachunkowego', '', '004055', 2, 'Kartoteki ogólne / Dane biura rachunkowego', 0, 0),
    ('KP.KartotOg.BiuroRach.Dod', 'Dodawanie', '', '004055001', 3, 'Kartoteki ogólne / Dane biura rachunkowego / Dodawanie', 0, 0),
    ('KP.KartotOg.BiuroRach.Edy', 'Edycja', '', '004055002', 3, 'Kartoteki ogólne / Dane biura rachunkowego / Edycja', 0, 0),
    ('KP.KartotOg.BiuroRach.Usu', 'Usuwanie', '', '004055003', 3, 'Kartoteki ogólne / Dane biura rachunkowego / Usuwanie', 0, 0),
    ('KP.KartotOg.BiuroRach.Konf', 'Konfiguracja kolumn listy', '', '004055004', 3, 'Kartoteki ogólne / Dane biura rachunkowego / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.BiuroRach.DrWid', 'Drukowanie i eksport listy', '', '004055005', 3, 'Kartoteki ogólne / Dane biura rachunkowego / Drukowanie i eksport listy', 0, 0),
    ('KP.KartotOg.ParAmST', 'Parametry amortyzacji środków trwałych', '', '004056', 2, 'Kartoteki ogólne / Parametry amortyzacji środków trwałych', 0, 0),
    ('KP.KartotOg.ParAmST.Dod', 'Dodawanie', '', '004056001', 3, 'Kartoteki ogólne / Parametry amortyzacji środków trwałych / Dodawanie', 0, 0),
    ('KP.KartotOg.ParAmST.Edy', 'Edycja', '', '004056002', 3, 'Kartoteki ogólne / Parametry amortyzacji środków trwałych / Edycja', 0, 0),
    ('KP.KartotOg.ParAmST.Usu', 'Usuwanie', '', '004056003', 3, 'Kartoteki ogólne / Parametry amortyzacji środków trwałych / Usuwanie', 0, 0),
    ('KP.KartotOg.ParAmST.Konf', 'Konfiguracja kolumn listy', '', '004056004', 3, 'Kartoteki ogólne / Parametry amortyzacji środków trwałych / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.ParAmST.DrWid', 'Drukowanie i eksport listy', '', '004056005', 3, 'Kartoteki ogólne / Parametry amortyzacji środków trwałych / Drukowanie i eksport listy', 0, 0),
    ('KP.KartotOg.JednMiar', 'Jednostki miar', '', '004057', 2, 'Kartoteki ogólne / Jednostki miar', 0, 0),
    ('KP.KartotOg.JednMiar.Dod', 'Dodawanie', '', '004057001', 3, 'Kartoteki ogólne / Jednostki miar / Dodawanie', 0, 0),
    ('KP.KartotOg.JednMiar.Edy', 'Edycja', '', '004057002', 3, 'Kartoteki ogólne / Jednostki miar / Edycja', 0, 0),
    ('KP.KartotOg.JednMiar.Usu', 'Usuwanie', '', '004057003', 3, 'Kartoteki ogólne / Jednostki miar / Usuwanie', 0, 0),
    ('KP.KartotOg.JednMiar.Konf', 'Konfiguracja kolumn listy', '', '004057004', 3, 'Kartoteki ogólne / Jednostki miar / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.JednMiar.DrWid', 'Drukowanie i eksport listy', '', '004057005', 3, 'Kartoteki ogólne / Jednostki miar / Drukowanie i eksport listy', 0, 0),
    ('KP.KartotOg.PKD', 'Kody PKD', '', '004058', 2, 'Kartoteki ogólne / Kody PKD', 0, 0),
    ('KP.KartotOg.PKD.Dod', 'Dodawanie', '', '004058001', 3, 'Kartoteki ogólne / Kody PKD / Dodawanie', 0, 0),
    ('KP.KartotOg.PKD.Edy', 'Edycja', '', '004058002', 3, 'Kartoteki ogólne / Kody PKD / Edycja', 0, 0),
    ('KP.KartotOg.PKD.Usu', 'Usuwanie', '', '004058003', 3, 'Kartoteki ogólne / Kody PKD / Usuwanie', 0, 0),
    ('KP.KartotOg.PKD.Konf', 'Konfiguracja kolumn listy', '', '004058004', 3, 'Kartoteki ogólne / Kody PKD / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.PKD.DrWid', 'Drukowanie i eksport listy', '', '004058005', 3, 'Kartoteki ogólne / Kody PKD / Drukowanie i eksport listy', 0, 0),
    ('KP.KartotOg.StVATUE', 'Stawki VAT krajów UE', '', '004059', 2, 'Kartoteki ogólne / Stawki VAT krajów UE', 0, 0),
    ('KP.KartotOg.StVATUE.Dod', 'Dodawanie', '', '004059001', 3, 'Kartoteki ogólne / Stawki VAT krajów UE / Dodawanie', 0, 0),
    ('KP.KartotOg.StVATUE.Edy', 'Edycja', '', '004059002', 3, 'Kartoteki ogólne / Stawki VAT krajów UE / Edycja', 0, 0),
    ('KP.KartotOg.StVATUE.Usu', 'Usuwanie', '', '004059003', 3, 'Kartoteki ogólne / Stawki VAT krajów UE / Usuwanie', 0, 0),
    ('KP.KartotOg.StVATUE.Konf', 'Konfiguracja kolumn listy', '', '004059004', 3, 'Kartoteki ogólne / Stawki VAT krajów UE / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.StVATUE.DrWid', 'Drukowanie i eksport listy', '', '004059005', 3, 'Kartoteki ogólne / Stawki VAT krajów UE / Drukowanie i eksport listy', 0, 0),
    ('KP.KartotOg.StatusVAT', 'Weryfikacja statusu podatnika w VAT', '', '004060', 2, 'Kartoteki ogólne / Weryfikacja statusu podatnika w VAT', 0, 0),
    ('KP.KartotOg.StatusVAT.Dod', 'Dodawanie', '', '004060001', 3, 'Kartoteki ogólne / Weryfikacja statusu podatnika w VAT / Dodawanie', 0, 0),
    ('KP.KartotOg.StatusVAT.Edy', 'Edycja', '', '004060002', 3, 'Kartoteki ogólne / Weryfikacja statusu podatnika w VAT / Edycja', 0, 0),
    ('KP.KartotOg.StatusVAT.Usu', 'Usuwanie', '', '004060003', 3, 'Kartoteki ogólne / Weryfikacja statusu podatnika w VAT / Usuwanie', 0, 0),
    ('KP.KartotOg.StatusVAT.Konf', 'Konfiguracja kolumn listy', '', '004060004', 3, 'Kartoteki ogólne / Weryfikacja statusu podatnika w VAT / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.StatusVAT.DrWid', 'Drukowanie i eksport listy', '', '004060005', 3, 'Kartoteki ogólne / Weryfikacja statusu podatnika w VAT / Drukowanie i eksport listy', 0, 0),
    ('KP.Admin.Uzytk', 'Użytkownicy i grupy', '', '001050', 2, 'Administracja / Użytkownicy i grupy', 0, 0),
    ('KP.Admin.Uzytk.Dod', 'Dodawanie', '', '001050001', 3, 'Administracja / Użytkownicy i grupy / Dodawanie', 0, 0),
    ('KP.Admin.Uzytk.Edy', 'Edycja', '', '001050002', 3, 'Administracja / Użytkownicy i grupy / Edycja', 0, 0),
    ('KP.Admin.Uzytk.Usu', 'Usuwanie', '', '001050003', 3, 'Administracja / Użytkownicy i grupy / Usuwanie', 0, 0),
    ('KP.Admin.Uzytk.Konf', 'Konfiguracja kolumn listy', '', '001050004', 3, 'Administracja / Użytkownicy i grupy / Konfiguracja kolumn listy', 0, 0),
    ('KP.Admin.Uzytk.DrWid', 'Drukowanie i eksport listy', '', '001050005', 3, 'Administracja / Użytkownicy i grupy / Drukowanie i eksport listy', 0, 0),
    ('KP.Konf.Filtry', 'Drzewa filtrów', '', '005050', 2, 'Konfiguracja / Drzewa filtrów', 0, 0),
    ('KP.Konf.Filtry.Dod', 'Dodawanie', '', '005050001', 3, 'Konfiguracja / Drzewa filtrów / Dodawanie', 0, 0),
    ('KP.Konf.Filtry.Edy', 'Edycja', '', '005050002', 3, 'Konfiguracja / Drzewa filtrów / Edycja', 0, 0),
    ('KP.Konf.Filtry.Usu', 'Usuwanie', '', '005050003', 3, 'Konfiguracja / Drzewa filtrów / Usuwanie', 0, 0),
    ('KP.Konf.Filtry.Konf', 'Konfiguracja kolumn listy', '', '005050004', 3, 'Konfiguracja / Drzewa filtrów / Konfiguracja kolumn listy', 0, 0),
    ('KP.Konf.Filtry.DrWid', 'Drukowanie i eksport listy', '', '005050005', 3, 'Konfiguracja / Drzewa filtrów / Drukowanie i eksport listy', 0, 0),
    ('KP.HarmonZadan.DniWolne', 'Dni wolne', '', '010050', 2, 'Harmonogram zadań / Dni wolne', 0, 0),
    ('KP.HarmonZadan.DniWolne.Dod', 'Dodawanie', '', '010050001', 3, 'Harmonogram zadań / Dni wolne / Dodawanie', 0, 0),
    ('KP.HarmonZadan.DniWolne.Edy', 'Edycja', '', '010050002', 3, 'Harmonogram zadań / Dni wolne / Edycja', 0, 0),
    ('KP.HarmonZadan.DniWolne.Usu', 'Usuwanie', '', '010050003', 3, 'Harmonogram zadań / Dni wolne / Usuwanie', 0, 0),
    ('KP.HarmonZadan.DniWolne.Konf', 'Konfiguracja kolumn listy', '', '010050004', 3, 'Harmonogram zadań / Dni wolne / Konfiguracja kolumn listy', 0, 0),
    ('KP.HarmonZadan.DniWolne.DrWid', 'Drukowanie i eksport listy', '', '010050005', 3, 'Harmonogram zadań / Dni wolne / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Edy.Udzialy', 'Udziały', 'FW', '002002050', 3, 'Firma / Edycja / Udziały', 0, 0),
    ('KP.Fm.Edy.Udzialy.Dod', 'Dodawanie', 'FW', '002002050001', 4, 'Firma / Edycja / Udziały / Dodawanie', 0, 0),
    ('KP.Fm.Edy.Udzialy.Edy', 'Edycja', 'FW', '002002050002', 4, 'Firma / Edycja / Udziały / Edycja', 0, 0),
    ('KP.Fm.Edy.Udzialy.Usu', 'Usuwanie', 'FW', '002002050003', 4, 'Firma / Edycja / Udziały / Usuwanie', 0, 0),
    ('KP.Fm.Edy.Udzialy.Konf', 'Konfiguracja kolumn listy', 'FW', '002002050004', 4, 'Firma / Edycja / Udziały / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Edy.Udzialy.DrWid', 'Drukowanie i eksport listy', 'FW', '002002050005', 4, 'Firma / Edycja / Udziały / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Edy.Adresy', 'Adresy', 'FW', '002002051', 3, 'Firma / Edycja / Adresy', 0, 0),
    ('KP.Fm.Edy.Adresy.Dod', 'Dodawanie', 'FW', '002002051001', 4, 'Firma / Edycja / Adresy / Dodawanie', 0, 0),
    ('KP.Fm.Edy.Adresy.Edy', 'Edycja', 'FW', '002002051002', 4, 'Firma / Edycja / Adresy / Edycja', 0, 0),
    ('KP.Fm.Edy.Adresy.Usu', 'Usuwanie', 'FW', '002002051003', 4, 'Firma / Edycja / Adresy / Usuwanie', 0, 0),
    ('KP.Fm.Edy.Adresy.Konf', 'Konfiguracja kolumn listy', 'FW', '002002051004', 4, 'Firma / Edycja / Adresy / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Edy.Adresy.DrWid', 'Drukowanie i eksport listy', 'FW', '002002051005', 4, 'Firma / Edycja / Adresy / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Edy.Historia', 'Historia danych firmy', 'FW', '002002052', 3, 'Firma / Edycja / Historia danych firmy', 0, 0),
    ('KP.Fm.Edy.Historia.Dod', 'Dodawanie', 'FW', '002002052001', 4, 'Firma / Edycja / Historia danych firmy / Dodawanie', 0, 0),
    ('KP.Fm.Edy.Historia.Edy', 'Edycja', 'FW', '002002052002', 4, 'Firma / Edycja / Historia danych firmy / Edycja', 0, 0),
    ('KP.Fm.Edy.Historia.Usu', 'Usuwanie', 'FW', '002002052003', 4, 'Firma / Edycja / Historia danych firmy / Usuwanie', 0, 0),
    ('KP.Fm.Edy.Historia.Konf', 'Konfiguracja kolumn listy', 'FW', '002002052004', 4, 'Firma / Edycja / Historia danych firmy / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Edy.Historia.DrWid', 'Drukowanie i eksport listy', 'FW', '002002052005', 4, 'Firma / Edycja / Historia danych firmy / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.KartotFirm.ZrodlaDW', 'Źródła dowodów wewnętrznych', 'FW', '002006050', 3, 'Firma / Kartoteki firmy / Źródła dowodów wewnętrznych', 0, 0),
    ('KP.Fm.KartotFirm.ZrodlaDW.Dod', 'Dodawanie', 'FW', '002006050001', 4, 'Firma / Kartoteki firmy / Źródła dowodów wewnętrznych / Dodawanie', 0, 0),
    ('KP.Fm.KartotFirm.ZrodlaDW.Edy', 'Edycja', 'FW', '002006050002', 4, 'Firma / Kartoteki firmy / Źródła dowodów wewnętrznych / Edycja', 0, 0),
    ('KP.Fm.KartotFirm.ZrodlaDW.Usu', 'Usuwanie', 'FW', '002006050003', 4, 'Firma / Kartoteki firmy / Źródła dowodów wewnętrznych / Usuwanie', 0, 0),
    ('KP.Fm.KartotFirm.ZrodlaDW.Konf', 'Konfiguracja kolumn listy', 'FW', '002006050004', 4, 'Firma / Kartoteki firmy / Źródła dowodów wewnętrznych / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.KartotFirm.ZrodlaDW.DrWid', 'Drukowanie i eksport listy', 'FW', '002006050005', 4, 'Firma / Kartoteki firmy / Źródła dowodów wewnętrznych / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.KartotFirm.StWyp', 'Stawki ubezpieczenia wypadkowego', 'FW', '002006051', 3, 'Firma / Kartoteki firmy / Stawki ubezpieczenia wypadkowego', 0, 0),
    ('KP.Fm.KartotFirm.StWyp.Dod', 'Dodawanie', 'FW', '002006051001', 4, 'Firma / Kartoteki firmy / Stawki ubezpieczenia wypadkowego / Dodawanie', 0, 0),
    ('KP.Fm.KartotFirm.StWyp.Edy', 'Edycja', 'FW', '002006051002', 4, 'Firma / Kartoteki firmy / Stawki ubezpieczenia wypadkowego / Edycja', 0, 0),
    ('KP.Fm.KartotFirm.StWyp.Usu', 'Usuwanie', 'FW', '002006051003', 4, 'Firma / Kartoteki firmy / Stawki ubezpieczenia wypadkowego / Usuwanie', 0, 0),
    ('KP.Fm.KartotFirm.StWyp.Konf', 'Konfiguracja kolumn listy', 'FW', '002006051004', 4, 'Firma / Kartoteki firmy / Stawki ubezpieczenia wypadkowego / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.KartotFirm.StWyp.DrWid', 'Drukowanie i eksport listy', 'FW', '002006051005', 4, 'Firma / Kartoteki firmy / Stawki ubezpieczenia wypadkowego / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.Reman', 'Remanenty', 'FW', '002007050', 3, 'Firma / Operacje / Remanenty', 0, 0),
    ('KP.Fm.Op.Reman.Dod', 'Dodawanie', 'FW', '002007050001', 4, 'Firma / Operacje / Remanenty / Dodawanie', 0, 0),
    ('KP.Fm.Op.Reman.Edy', 'Edycja', 'FW', '002007050002', 4, 'Firma / Operacje / Remanenty / Edycja', 0, 0),
    ('KP.Fm.Op.Reman.Usu', 'Usuwanie', 'FW', '002007050003', 4, 'Firma / Operacje / Remanenty / Usuwanie', 0, 0),
    ('KP.Fm.Op.Reman.Konf', 'Konfiguracja kolumn listy', 'FW', '002007050004', 4, 'Firma / Operacje / Remanenty / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.Reman.DrWid', 'Drukowanie i eksport listy', 'FW', '002007050005', 4, 'Firma / Operacje / Remanenty / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.Wypos', 'Wyposażenie', 'FW', '002007051', 3, 'Firma / Operacje / Wyposażenie', 0, 0),
    ('KP.Fm.Op.Wypos.Dod', 'Dodawanie', 'FW', '002007051001', 4, 'Firma / Operacje / Wyposażenie / Dodawanie', 0, 0),
    ('KP.Fm.Op.Wypos.Edy', 'Edycja', 'FW', '002007051002', 4, 'Firma / Operacje / Wyposażenie / Edycja', 0, 0),
    ('KP.Fm.Op.Wypos.Usu', 'Usuwanie', 'FW', '002007051003', 4, 'Firma / Operacje / Wyposażenie / Usuwanie', 0, 0),
    ('KP.Fm.Op.Wypos.Konf', 'Konfiguracja kolumn listy', 'FW', '002007051004', 4, 'Firma / Operacje / Wyposażenie / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.Wypos.DrWid', 'Drukowanie i eksport listy', 'FW', '002007051005', 4, 'Firma / Operacje / Wyposażenie / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.NotyKor', 'Noty korygujące', 'FW', '002007052', 3, 'Firma / Operacje / Noty korygujące', 0, 0),
    ('KP.Fm.Op.NotyKor.Dod', 'Dodawanie', 'FW', '002007052001', 4, 'Firma / Operacje / Noty korygujące / Dodawanie', 0, 0),
    ('KP.Fm.Op.NotyKor.Edy', 'Edycja', 'FW', '002007052002', 4, 'Firma / Operacje / Noty korygujące / Edycja', 0, 0),
    ('KP.Fm.Op.NotyKor.Usu', 'Usuwanie', 'FW', '002007052003', 4, 'Firma / Operacje / Noty korygujące / Usuwanie', 0, 0),
    ('KP.Fm.Op.NotyKor.Konf', 'Konfiguracja kolumn listy', 'FW', '002007052004', 4, 'Firma / Operacje / Noty korygujące / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.NotyKor.DrWid', 'Drukowanie i eksport listy', 'FW', '002007052005', 4, 'Firma / Operacje / Noty korygujące / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.JPK', 'Informacje JPK', 'FW', '002007053', 3, 'Firma / Operacje / Informacje JPK', 0, 0),
    ('KP.Fm.Op.JPK.Dod', 'Dodawanie', 'FW', '002007053001', 4, 'Firma / Operacje / Informacje JPK / Dodawanie', 0, 0),
    ('KP.Fm.Op.JPK.Edy', 'Edycja', 'FW', '002007053002', 4, 'Firma / Operacje / Informacje JPK / Edycja', 0, 0),
    ('KP.Fm.Op.JPK.Usu', 'Usuwanie', 'FW', '002007053003', 4, 'Firma / Operacje / Informacje JPK / Usuwanie', 0, 0),
    ('KP.Fm.Op.JPK.Konf', 'Konfiguracja kolumn listy', 'FW', '002007053004', 4, 'Firma / Operacje / Informacje JPK / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.JPK.DrWid', 'Drukowanie i eksport listy', 'FW', '002007053005', 4, 'Firma / Operacje / Informacje JPK / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.EwDekl', 'Ewidencje deklaracji', 'FW', '002007054', 3, 'Firma / Operacje / Ewidencje deklaracji', 0, 0),
    ('KP.Fm.Op.EwDekl.Dod', 'Dodawanie', 'FW', '002007054001', 4, 'Firma / Operacje / Ewidencje deklaracji / Dodawanie', 0, 0),
    ('KP.Fm.Op.EwDekl.Edy', 'Edycja', 'FW', '002007054002', 4, 'Firma / Operacje / Ewidencje deklaracji / Edycja', 0, 0),
    ('KP.Fm.Op.EwDekl.Usu', 'Usuwanie', 'FW', '002007054003', 4, 'Firma / Operacje / Ewidencje deklaracji / Usuwanie', 0, 0),
    ('KP.Fm.Op.EwDekl.Konf', 'Konfiguracja kolumn listy', 'FW', '002007054004', 4, 'Firma / Operacje / Ewidencje deklaracji / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.EwDekl.DrWid', 'Drukowanie i eksport listy', 'FW', '002007054005', 4, 'Firma / Operacje / Ewidencje deklaracji / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.PITKasowy', 'Kryteria PIT kasowego', 'FW', '002007055', 3, 'Firma / Operacje / Kryteria PIT kasowego', 0, 0),
    ('KP.Fm.Op.PITKasowy.Dod', 'Dodawanie', 'FW', '002007055001', 4, 'Firma / Operacje / Kryteria PIT kasowego / Dodawanie', 0, 0),
    ('KP.Fm.Op.PITKasowy.Edy', 'Edycja', 'FW', '002007055002', 4, 'Firma / Operacje / Kryteria PIT kasowego / Edycja', 0, 0),
    ('KP.Fm.Op.PITKasowy.Usu', 'Usuwanie', 'FW', '002007055003', 4, 'Firma / Operacje / Kryteria PIT kasowego / Usuwanie', 0, 0),
    ('KP.Fm.Op.PITKasowy.Konf', 'Konfiguracja kolumn listy', 'FW', '002007055004', 4, 'Firma / Operacje / Kryteria PIT kasowego / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.PITKasowy.DrWid', 'Drukowanie i eksport listy', 'FW', '002007055005', 4, 'Firma / Operacje / Kryteria PIT kasowego / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.RejVAT.WspOdl', 'Współczynniki odliczenia VAT', 'FW', '002007010050', 4, 'Firma / Operacje / Rejestry VAT / Współczynniki odliczenia VAT', 0, 0),
    ('KP.Fm.Op.RejVAT.WspOdl.Dod', 'Dodawanie', 'FW', '002007010050001', 5, 'Firma / Operacje / Rejestry VAT / Współczynniki odliczenia VAT / Dodawanie', 0, 0),
    ('KP.Fm.Op.RejVAT.WspOdl.Edy', 'Edycja', 'FW', '002007010050002', 5, 'Firma / Operacje / Rejestry VAT / Współczynniki odliczenia VAT / Edycja', 0, 0),
    ('KP.Fm.Op.RejVAT.WspOdl.Usu', 'Usuwanie', 'FW', '002007010050003', 5, 'Firma / Operacje / Rejestry VAT / Współczynniki odliczenia VAT / Usuwanie', 0, 0),
    ('KP.Fm.Op.RejVAT.WspOdl.Konf', 'Konfiguracja kolumn listy', 'FW', '002007010050004', 5, 'Firma / Operacje / Rejestry VAT / Współczynniki odliczenia VAT / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.RejVAT.WspOdl.DrWid', 'Drukowanie i eksport listy', 'FW', '002007010050005', 5, 'Firma / Operacje / Rejestry VAT / Współczynniki odliczenia VAT / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.Plac.ListyPlac', 'Listy płac', 'FW', '002007008050', 4, 'Firma / Operacje / Płace / Listy płac', 0, 0),
    ('KP.Fm.Op.Plac.ListyPlac.Dod', 'Dodawanie', 'FW', '002007008050001', 5, 'Firma / Operacje / Płace / Listy płac / Dodawanie', 0, 0),
    ('KP.Fm.Op.Plac.ListyPlac.Edy', 'Edycja', 'FW', '002007008050002', 5, 'Firma / Operacje / Płace / Listy płac / Edycja', 0, 0),
    ('KP.Fm.Op.Plac.ListyPlac.Usu', 'Usuwanie', 'FW', '002007008050003', 5, 'Firma / Operacje / Płace / Listy płac / Usuwanie', 0, 0),
    ('KP.Fm.Op.Plac.ListyPlac.Konf', 'Konfiguracja kolumn listy', 'FW', '002007008050004', 5, 'Firma / Operacje / Płace / Listy płac / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.Plac.ListyPlac.DrWid', 'Drukowanie i eksport listy', 'FW', '002007008050005', 5, 'Firma / Operacje / Płace / Listy płac / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.Plac.Prac.Edy.Adresy', 'Adresy', 'FW', '002007008002002050', 6, 'Firma / Operacje / Płace / Pracownicy / Edycja / Adresy', 0, 0),
    ('KP.Fm.Op.Plac.Prac.Edy.Adresy.Dod', 'Dodawanie', 'FW', '002007008002002050001', 7, 'Firma / Operacje / Płace / Pracownicy / Edycja / Adresy / Dodawanie', 0, 0),
    ('KP.Fm.Op.Plac.Prac.Edy.Adresy.Edy', 'Edycja', 'FW', '002007008002002050002', 7, 'Firma / Operacje / Płace / Pracownicy / Edycja / Adresy / Edycja', 0, 0),
    ('KP.Fm.Op.Plac.Prac.Edy.Adresy.Usu', 'Usuwanie', 'FW', '002007008002002050003', 7, 'Firma / Operacje / Płace / Pracownicy / Edycja / Adresy / Usuwanie', 0, 0),
    ('KP.Fm.Op.Plac.Prac.Edy.Adresy.Konf', 'Konfiguracja kolumn listy', 'FW', '002007008002002050004', 7, 'Firma / Operacje / Płace / Pracownicy / Edycja / Adresy / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.Plac.Prac.Edy.Adresy.DrWid', 'Drukowanie i eksport listy', 'FW', '002007008002002050005', 7, 'Firma / Operacje / Płace / Pracownicy / Edycja / Adresy / Drukowanie i eksport listy', 0, 0),
    ('KP.Ud.Edy.Adresy', 'Adresy', 'UW', '003002050', 3, 'Udziałowiec / Edycja / Adresy', 0, 0),
    ('KP.Ud.Edy.Adresy.Dod', 'Dodawanie', 'UW', '003002050001', 4, 'Udziałowiec / Edycja / Adresy / Dodawanie', 0, 0),
    ('KP.Ud.Edy.Adresy.Edy', 'Edycja', 'UW', '003002050002', 4, 'Udziałowiec / Edycja / Adresy / Edycja', 0, 0),
    ('KP.Ud.Edy.Adresy.Usu', 'Usuwanie', 'UW', '003002050003', 4, 'Udziałowiec / Edycja / Adresy / Usuwanie', 0, 0),
    ('KP.Ud.Edy.Adresy.Konf', 'Konfiguracja kolumn listy', 'UW', '003002050004', 4, 'Udziałowiec / Edycja / Adresy / Konfiguracja kolumn listy', 0, 0),
    ('KP.Ud.Edy.Adresy.DrWid', 'Drukowanie i eksport listy', 'UW', '003002050005', 4, 'Udziałowiec / Edycja / Adresy / Drukowanie i eksport listy', 0, 0),
    ('KP.Ud.Edy.Historia', 'Historia danych udziałowca', 'UW', '003002051', 3, 'Udziałowiec / Edycja / Historia danych udziałowca', 0, 0),
    ('KP.Ud.Edy.Historia.Dod', 'Dodawanie', 'UW', '003002051001', 4, 'Udziałowiec / Edycja / Historia danych udziałowca / Dodawanie', 0, 0),
    ('KP.Ud.Edy.Historia.Edy', 'Edycja', 'UW', '003002051002', 4, 'Udziałowiec / Edycja / Historia danych udziałowca / Edycja', 0, 0),
    ('KP.Ud.Edy.Historia.Usu', 'Usuwanie', 'UW', '003002051003', 4, 'Udziałowiec / Edycja / Historia danych udziałowca / Usuwanie', 0, 0),
    ('KP.Ud.Edy.Historia.Konf', 'Konfiguracja kolumn listy', 'UW', '003002051004', 4, 'Udziałowiec / Edycja / Historia danych udziałowca / Konfiguracja kolumn listy', 0, 0),
    ('KP.Ud.Edy.Historia.DrWid', 'Drukowanie i eksport listy', 'UW', '003002051005', 4, 'Udziałowiec / Edycja / Historia danych udziałowca / Drukowanie i eksport listy', 0, 0),
    ('KP.Ud.Op.Swiadcz', 'Świadczenia', 'UW', '003007050', 3, 'Udziałowiec / Operacje / Świadczenia', 0, 0),
    ('KP.Ud.Op.Swiadcz.Dod', 'Dodawanie', 'UW', '003007050001', 4, 'Udziałowiec / Operacje / Świadczenia / Dodawanie', 0, 0),
    ('KP.Ud.Op.Swiadcz.Edy', 'Edycja', 'UW', '003007050002', 4, 'Udziałowiec / Operacje / Świadczenia / Edycja', 0, 0),
    ('KP.Ud.Op.Swiadcz.Usu', 'Usuwanie', 'UW', '003007050003', 4, 'Udziałowiec / Operacje / Świadczenia / Usuwanie', 0, 0),
    ('KP.Ud.Op.Swiadcz.Konf', 'Konfiguracja kolumn listy', 'UW', '003007050004', 4, 'Udziałowiec / Operacje / Świadczenia / Konfiguracja kolumn listy', 0, 0),
    ('KP.Ud.Op.Swiadcz.DrWid', 'Drukowanie i eksport listy', 'UW', '003007050005', 4, 'Udziałowiec / Operacje / Świadczenia / Drukowanie i eksport listy', 0, 0),
    ('KP.Ud.Op.WakacjeZUS', 'Wakacje ZUS', 'UW', '003007051', 3, 'Udziałowiec / Operacje / Wakacje ZUS', 0, 0),
    ('KP.Ud.Op.WakacjeZUS.Dod', 'Dodawanie', 'UW', '003007051001', 4, 'Udziałowiec / Operacje / Wakacje ZUS / Dodawanie', 0, 0),
    ('KP.Ud.Op.WakacjeZUS.Edy', 'Edycja', 'UW', '003007051002', 4, 'Udziałowiec / Operacje / Wakacje ZUS / Edycja', 0, 0),
    ('KP.Ud.Op.WakacjeZUS.Usu', 'Usuwanie', 'UW', '003007051003', 4, 'Udziałowiec / Operacje / Wakacje ZUS / Usuwanie', 0, 0),
    ('KP.Ud.Op.WakacjeZUS.Konf', 'Konfiguracja kolumn listy', 'UW', '003007051004', 4, 'Udziałowiec / Operacje / Wakacje ZUS / Konfiguracja kolumn listy', 0, 0),
    ('KP.Ud.Op.WakacjeZUS.DrWid', 'Drukowanie i eksport listy', 'UW', '003007051005', 4, 'Udziałowiec / Operacje / Wakacje ZUS / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Edy.RachBank.Edy', 'Edycja', 'FW', '002002001050', 4, 'Firma / Edycja / Rachunki bankowe / Edycja', 0, 0),
    ('KP.Fm.Edy.RachBank.Usu', 'Usuwanie', 'FW', '002002001003', 4, 'Firma / Edycja / Rachunki bankowe / Usuwanie', 0, 0),
    ('KP.Fm.Edy.RachBank.Konf', 'Konfiguracja kolumn listy', 'FW', '002002001004', 4, 'Firma / Edycja / Rachunki bankowe / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Edy.RachBank.DrWid', 'Drukowanie i eksport listy', 'FW', '002002001005', 4, 'Firma / Edycja / Rachunki bankowe / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.KartotFirm.Kontr.Kontakt.Dod', 'Dodawanie', 'FW', '002006003007050', 5, 'Firma / Kartoteki firmy / Kontrahenci / Kontakty / Dodawanie', 0, 0),
    ('KP.Fm.KartotFirm.Kontr.Kontakt.Edy', 'Edycja', 'FW', '002006003007002', 5, 'Firma / Kartoteki firmy / Kontrahenci / Kontakty / Edycja', 0, 0),
    ('KP.Fm.KartotFirm.Kontr.Kontakt.Usu', 'Usuwanie', 'FW', '002006003007003', 5, 'Firma / Kartoteki firmy / Kontrahenci / Kontakty / Usuwanie', 0, 0),
    ('KP.Fm.KartotFirm.Kontr.Kontakt.Konf', 'Konfiguracja kolumn listy', 'FW', '002006003007004', 5, 'Firma / Kartoteki firmy / Kontrahenci / Kontakty / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.KartotFirm.Kontr.Kontakt.DrWid', 'Drukowanie i eksport listy', 'FW', '002006003007005', 5, 'Firma / Kartoteki firmy / Kontrahenci / Kontakty / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.KartotFirm.Kontr.RachBank.Edy', 'Edycja', 'FW', '002006003008050', 5, 'Firma / Kartoteki firmy / Kontrahenci / Rachunki bankowe / Edycja', 0, 0),
    ('KP.Fm.KartotFirm.Kontr.RachBank.Usu', 'Usuwanie', 'FW', '002006003008003', 5, 'Firma / Kartoteki firmy / Kontrahenci / Rachunki bankowe / Usuwanie', 0, 0),
    ('KP.Fm.KartotFirm.Kontr.RachBank.Konf', 'Konfiguracja kolumn listy', 'FW', '002006003008004', 5, 'Firma / Kartoteki firmy / Kontrahenci / Rachunki bankowe / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.KartotFirm.Kontr.RachBank.DrWid', 'Drukowanie i eksport listy', 'FW', '002006003008005', 5, 'Firma / Kartoteki firmy / Kontrahenci / Rachunki bankowe / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.EwST.Oper.Dod', 'Dodawanie', 'FW', '002007003007050', 5, 'Firma / Operacje / Ewidencja środków trwałych / Operacje / Dodawanie', 0, 0),
    ('KP.Fm.Op.EwST.Oper.Edy', 'Edycja', 'FW', '002007003007002', 5, 'Firma / Operacje / Ewidencja środków trwałych / Operacje / Edycja', 0, 0),
    ('KP.Fm.Op.EwST.Oper.Usu', 'Usuwanie', 'FW', '002007003007003', 5, 'Firma / Operacje / Ewidencja środków trwałych / Operacje / Usuwanie', 0, 0),
    ('KP.Fm.Op.EwST.Oper.Konf', 'Konfiguracja kolumn listy', 'FW', '002007003007004', 5, 'Firma / Operacje / Ewidencja środków trwałych / Operacje / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.EwST.Oper.DrWid', 'Drukowanie i eksport listy', 'FW', '002007003007005', 5, 'Firma / Operacje / Ewidencja środków trwałych / Operacje / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.EwST.ParAm.Dod', 'Dodawanie', 'FW', '002007003008050', 5, 'Firma / Operacje / Ewidencja środków trwałych / Parametry amortyzacji / Dodawanie', 0, 0),
    ('KP.Fm.Op.EwST.ParAm.Edy', 'Edycja', 'FW', '002007003008002', 5, 'Firma / Operacje / Ewidencja środków trwałych / Parametry amortyzacji / Edycja', 0, 0),
    ('KP.Fm.Op.EwST.ParAm.Usu', 'Usuwanie', 'FW', '002007003008003', 5, 'Firma / Operacje / Ewidencja środków trwałych / Parametry amortyzacji / Usuwanie', 0, 0),
    ('KP.Fm.Op.EwST.ParAm.Konf', 'Konfiguracja kolumn listy', 'FW', '002007003008004', 5, 'Firma / Operacje / Ewidencja środków trwałych / Parametry amortyzacji / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.EwST.ParAm.DrWid', 'Drukowanie i eksport listy', 'FW', '002007003008005', 5, 'Firma / Operacje / Ewidencja środków trwałych / Parametry amortyzacji / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.EwST.WydUlepsz.Dod', 'Dodawanie', 'FW', '002007003009050', 5, 'Firma / Operacje / Ewidencja środków trwałych / Wydatki na ulepszenie / Dodawanie', 0, 0),
    ('KP.Fm.Op.EwST.WydUlepsz.Edy', 'Edycja', 'FW', '002007003009002', 5, 'Firma / Operacje / Ewidencja środków trwałych / Wydatki na ulepszenie / Edycja', 0, 0),
    ('KP.Fm.Op.EwST.WydUlepsz.Usu', 'Usuwanie', 'FW', '002007003009003', 5, 'Firma / Operacje / Ewidencja środków trwałych / Wydatki na ulepszenie / Usuwanie', 0, 0),
    ('KP.Fm.Op.EwST.WydUlepsz.Konf', 'Konfiguracja kolumn listy', 'FW', '002007003009004', 5, 'Firma / Operacje / Ewidencja środków trwałych / Wydatki na ulepszenie / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.EwST.WydUlepsz.DrWid', 'Drukowanie i eksport listy', 'FW', '002007003009005', 5, 'Firma / Operacje / Ewidencja środków trwałych / Wydatki na ulepszenie / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.Jazd.Koszt.Dod', 'Dodawanie', 'FW', '002007005006050', 5, 'Firma / Operacje / Ewidencja przebiegu pojazdów / Koszty / Dodawanie', 0, 0),
    ('KP.Fm.Op.Jazd.Koszt.Edy', 'Edycja', 'FW', '002007005006002', 5, 'Firma / Operacje / Ewidencja przebiegu pojazdów / Koszty / Edycja', 0, 0),
    ('KP.Fm.Op.Jazd.Koszt.Usu', 'Usuwanie', 'FW', '002007005006003', 5, 'Firma / Operacje / Ewidencja przebiegu pojazdów / Koszty / Usuwanie', 0, 0),
    ('KP.Fm.Op.Jazd.Koszt.Konf', 'Konfiguracja kolumn listy', 'FW', '002007005006004', 5, 'Firma / Operacje / Ewidencja przebiegu pojazdów / Koszty / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.Jazd.Koszt.DrWid', 'Drukowanie i eksport listy', 'FW', '002007005006005', 5, 'Firma / Operacje / Ewidencja przebiegu pojazdów / Koszty / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.KPiR.ZestFVAT.Dod', 'Dodawanie', 'FW', '002007006011050', 5, 'Firma / Operacje / Księga przychodów i rozchodów / Zestawienie faktur VAT / Dodawanie', 0, 0),
    ('KP.Fm.Op.KPiR.ZestFVAT.Usu', 'Usuwanie', 'FW', '002007006011003', 5, 'Firma / Operacje / Księga przychodów i rozchodów / Zestawienie faktur VAT / Usuwanie', 0, 0),
    ('KP.Fm.Op.KPiR.ZestFVAT.Konf', 'Konfiguracja kolumn listy', 'FW', '002007006011004', 5, 'Firma / Operacje / Księga przychodów i rozchodów / Zestawienie faktur VAT / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.KPiR.ZestFVAT.DrWid', 'Drukowanie i eksport listy', 'FW', '002007006011005', 5, 'Firma / Operacje / Księga przychodów i rozchodów / Zestawienie faktur VAT / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.Plac.PIT.Dod', 'Dodawanie', 'FW', '002007008001050', 5, 'Firma / Operacje / Płace / Deklaracje PIT / Dodawanie', 0, 0),
    ('KP.Fm.Op.Plac.PIT.Edy', 'Edycja', 'FW', '002007008001051', 5, 'Firma / Operacje / Płace / Deklaracje PIT / Edycja', 0, 0),
    ('KP.Fm.Op.Plac.PIT.Usu', 'Usuwanie', 'FW', '002007008001052', 5, 'Firma / Operacje / Płace / Deklaracje PIT / Usuwanie', 0, 0),
    ('KP.Fm.Op.Plac.PIT.Konf', 'Konfiguracja kolumn listy', 'FW', '002007008001004', 5, 'Firma / Operacje / Płace / Deklaracje PIT / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.Plac.PIT.DrWid', 'Drukowanie i eksport listy', 'FW', '002007008001005', 5, 'Firma / Operacje / Płace / Deklaracje PIT / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.Plac.Prac.Edy.RachBank.Edy', 'Edycja', 'FW', '002007008002002001050', 7, 'Firma / Operacje / Płace / Pracownicy / Edycja / Rachunki bankowe / Edycja', 0, 0),
    ('KP.Fm.Op.Plac.Prac.Edy.RachBank.Usu', 'Usuwanie', 'FW', '002007008002002001003', 7, 'Firma / Operacje / Płace / Pracownicy / Edycja / Rachunki bankowe / Usuwanie', 0, 0),
    ('KP.Fm.Op.Plac.Prac.Edy.RachBank.Konf', 'Konfiguracja kolumn listy', 'FW', '002007008002002001004', 7, 'Firma / Operacje / Płace / Pracownicy / Edycja / Rachunki bankowe / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.Plac.Prac.Edy.RachBank.DrWid', 'Drukowanie i eksport listy', 'FW', '002007008002002001005', 7, 'Firma / Operacje / Płace / Pracownicy / Edycja / Rachunki bankowe / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.RejVAT.VAT7.Dod', 'Dodawanie', 'FW', '002007010009050', 5, 'Firma / Operacje / Rejestry VAT / VAT-7 / Dodawanie', 0, 0),
    ('KP.Fm.Op.RejVAT.VAT7.Edy', 'Edycja', 'FW', '002007010009051', 5, 'Firma / Operacje / Rejestry VAT / VAT-7 / Edycja', 0, 0),
    ('KP.Fm.Op.RejVAT.VAT7.Usu', 'Usuwanie', 'FW', '002007010009052', 5, 'Firma / Operacje / Rejestry VAT / VAT-7 / Usuwanie', 0, 0),
    ('KP.Fm.Op.RejVAT.VAT7.Konf', 'Konfiguracja kolumn listy', 'FW', '002007010009004', 5, 'Firma / Operacje / Rejestry VAT / VAT-7 / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.RejVAT.VAT7.DrWid', 'Drukowanie i eksport listy', 'FW', '002007010009005', 5, 'Firma / Operacje / Rejestry VAT / VAT-7 / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.RejVAT.VATUE.Dod', 'Dodawanie', 'FW', '002007010010050', 5, 'Firma / Operacje / Rejestry VAT / VAT-UE / Dodawanie', 0, 0),
    ('KP.Fm.Op.RejVAT.VATUE.Edy', 'Edycja', 'FW', '002007010010051', 5, 'Firma / Operacje / Rejestry VAT / VAT-UE / Edycja', 0, 0),
    ('KP.Fm.Op.RejVAT.VATUE.Usu', 'Usuwanie', 'FW', '002007010010052', 5, 'Firma / Operacje / Rejestry VAT / VAT-UE / Usuwanie', 0, 0),
    ('KP.Fm.Op.RejVAT.VATUE.Konf', 'Konfiguracja kolumn listy', 'FW', '002007010010004', 5, 'Firma / Operacje / Rejestry VAT / VAT-UE / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.RejVAT.VATUE.DrWid', 'Drukowanie i eksport listy', 'FW', '002007010010005', 5, 'Firma / Operacje / Rejestry VAT / VAT-UE / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Op.ZapRozl.Dod', 'Dodawanie', 'FW', '002007012050', 4, 'Firma / Operacje / Zapisy rozliczeń / Dodawanie', 0, 0),
    ('KP.Fm.Op.ZapRozl.Edy', 'Edycja', 'FW', '002007012002', 4, 'Firma / Operacje / Zapisy rozliczeń / Edycja', 0, 0),
    ('KP.Fm.Op.ZapRozl.Usu', 'Usuwanie', 'FW', '002007012003', 4, 'Firma / Operacje / Zapisy rozliczeń / Usuwanie', 0, 0),
    ('KP.Fm.Op.ZapRozl.Konf', 'Konfiguracja kolumn listy', 'FW', '002007012004', 4, 'Firma / Operacje / Zapisy rozliczeń / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Op.ZapRozl.DrWid', 'Drukowanie i eksport listy', 'FW', '002007012005', 4, 'Firma / Operacje / Zapisy rozliczeń / Drukowanie i eksport listy', 0, 0),
    ('KP.Fm.Przydz.Dod', 'Dodawanie', 'FW', '002008001', 3, 'Firma / Przydział / Dodawanie', 0, 0),
    ('KP.Fm.Przydz.Edy', 'Edycja', 'FW', '002008002', 3, 'Firma / Przydział / Edycja', 0, 0),
    ('KP.Fm.Przydz.Usu', 'Usuwanie', 'FW', '002008003', 3, 'Firma / Przydział / Usuwanie', 0, 0),
    ('KP.Fm.Przydz.Konf', 'Konfiguracja kolumn listy', 'FW', '002008004', 3, 'Firma / Przydział / Konfiguracja kolumn listy', 0, 0),
    ('KP.Fm.Przydz.DrWid', 'Drukowanie i eksport listy', 'FW', '002008005', 3, 'Firma / Przydział / Drukowanie i eksport listy', 0, 0),
    ('KP.HarmonZadan.Dod', 'Dodawanie', '', '010001', 2, 'Harmonogram zadań / Dodawanie', 0, 0),
    ('KP.HarmonZadan.Edy', 'Edycja', '', '010002', 2, 'Harmonogram zadań / Edycja', 0, 0),
    ('KP.HarmonZadan.Usu', 'Usuwanie', '', '010003', 2, 'Harmonogram zadań / Usuwanie', 0, 0),
    ('KP.HarmonZadan.Konf', 'Konfiguracja kolumn listy', '', '010004', 2, 'Harmonogram zadań / Konfiguracja kolumn listy', 0, 0),
    ('KP.HarmonZadan.DrWid', 'Drukowanie i eksport listy', '', '010005', 2, 'Harmonogram zadań / Drukowanie i eksport listy', 0, 0),
    ('KP.Inne.VelmoRODO.Dod', 'Dodawanie', '', '009005001', 3, 'Inne / Velmo RODO / Dodawanie', 0, 0),
    ('KP.Inne.VelmoRODO.Edy', 'Edycja', '', '009005002', 3, 'Inne / Velmo RODO / Edycja', 0, 0),
    ('KP.Inne.VelmoRODO.Usu', 'Usuwanie', '', '009005003', 3, 'Inne / Velmo RODO / Usuwanie', 0, 0),
    ('KP.Inne.VelmoRODO.Konf', 'Konfiguracja kolumn listy', '', '009005004', 3, 'Inne / Velmo RODO / Konfiguracja kolumn listy', 0, 0),
    ('KP.Inne.VelmoRODO.DrWid', 'Drukowanie i eksport listy', '', '009005005', 3, 'Inne / Velmo RODO / Drukowanie i eksport listy', 0, 0),
    ('KP.KartotOg.US.RachBank.Edy', 'Edycja', '', '004006007050', 4, 'Kartoteki ogólne / Urzędy skarbowe / Rachunki bankowe / Edycja', 0, 0),
    ('KP.KartotOg.US.RachBank.Usu', 'Usuwanie', '', '004006007003', 4, 'Kartoteki ogólne / Urzędy skarbowe / Rachunki bankowe / Usuwanie', 0, 0),
    ('KP.KartotOg.US.RachBank.Konf', 'Konfiguracja kolumn listy', '', '004006007004', 4, 'Kartoteki ogólne / Urzędy skarbowe / Rachunki bankowe / Konfiguracja kolumn listy', 0, 0),
    ('KP.KartotOg.US.RachBank.DrWid', 'Drukowanie i eksport listy', '', '004006007005', 4, 'Kartoteki ogólne / Urzędy skarbowe / Rachunki bankowe / Drukowanie i eksport listy', 0, 0),
    ('KP.Konf.KonfDekl.Dod', 'Dodawanie', '', '005002050', 3, 'Konfiguracja / Konfiguracja deklaracji / Dodawanie', 0, 0),
    ('KP.Konf.KonfDekl.Edy', 'Edycja', '', '005002051', 3, 'Konfiguracja / Konfiguracja deklaracji / Edycja', 0, 0),
    ('KP.Konf.KonfDekl.Usu', 'Usuwanie', '', '005002052', 3, 'Konfiguracja / Konfiguracja deklaracji / Usuwanie', 0, 0),
    ('KP.Konf.KonfDekl.Konf', 'Konfiguracja kolumn listy', '', '005002004', 3, 'Konfiguracja / Konfiguracja deklaracji / Konfiguracja kolumn listy', 0, 0),
    ('KP.Konf.KonfDekl.DrWid', 'Drukowanie i eksport listy', '', '005002005', 3, 'Konfiguracja / Konfiguracja deklaracji / Drukowanie i eksport listy', 0, 0),
    ('KP.Narz.KontrNapr.Dod', 'Dodawanie', '', '007004001', 3, 'Narzędzia / Kontrola i naprawa danych / Dodawanie', 0, 0),
    ('KP.Narz.KontrNapr.Edy', 'Edycja', '', '007004002', 3, 'Narzędzia / Kontrola i naprawa danych / Edycja', 0, 0),
    ('KP.Narz.KontrNapr.Usu', 'Usuwanie', '', '007004003', 3, 'Narzędzia / Kontrola i naprawa danych / Usuwanie', 0, 0),
    ('KP.Narz.KontrNapr.Konf', 'Konfiguracja kolumn listy', '', '007004004', 3, 'Narzędzia / Kontrola i naprawa danych / Konfiguracja kolumn listy', 0, 0),
    ('KP.Narz.KontrNapr.DrWid', 'Drukowanie i eksport listy', '', '007004005', 3, 'Narzędzia / Kontrola i naprawa danych / Drukowanie i eksport listy', 0, 0),
    ('KP.Narz.ZmianaStVATWZdarz.Dod', 'Dodawanie', '', '007006001', 3, 'Narzędzia / Zmiana stawek VAT w zdarzeniach / Dodawanie', 0, 0),
    ('KP.Narz.ZmianaStVATWZdarz.Edy', 'Edycja', '', '007006002', 3, 'Narzędzia / Zmiana stawek VAT w zdarzeniach / Edycja', 0, 0),
    ('KP.Narz.ZmianaStVATWZdarz.Usu', 'Usuwanie', '', '007006003', 3, 'Narzędzia / Zmiana stawek VAT w zdarzeniach / Usuwanie', 0, 0),
    ('KP.Narz.ZmianaStVATWZdarz.Konf', 'Konfiguracja kolumn listy', '', '007006004', 3, 'Narzędzia / Zmiana stawek VAT w zdarzeniach / Konfiguracja kolumn listy', 0, 0),
    ('KP.Narz.ZmianaStVATWZdarz.DrWid', 'Drukowanie i eksport listy', '', '007006005', 3, 'Narzędzia / Zmiana stawek VAT w zdarzeniach / Drukowanie i eksport listy', 0, 0),
    ('KP.Ud.Edy.RachBank.Edy', 'Edycja', 'UW', '003002002050', 4, 'Udziałowiec / Edycja / Rachunki bankowe / Edycja', 0, 0),
    ('KP.Ud.Edy.RachBank.Usu', 'Usuwanie', 'UW', '003002002003', 4, 'Udziałowiec / Edycja / Rachunki bankowe / Usuwanie', 0, 0),
    ('KP.Ud.Edy.RachBank.Konf', 'Konfiguracja kolumn listy', 'UW', '003002002004', 4, 'Udziałowiec / Edycja / Rachunki bankowe / Konfiguracja kolumn listy', 0, 0),
    ('KP.Ud.Edy.RachBank.DrWid', 'Drukowanie i eksport listy', 'UW', '003002002005', 4, 'Udziałowiec / Edycja / Rachunki bankowe / Drukowanie i eksport listy', 0, 0),
    ('KP.Ud.Op.ObliczPodZrycz.Dod', 'Dodawanie', 'UW', '003007001050', 4, 'Udziałowiec / Operacje / Obliczenie podatku zryczałtowanego / Dodawanie', 0, 0),
    ('KP.Ud.Op.ObliczPodZrycz.Edy', 'Edycja', 'UW', '003007001051', 4, 'Udziałowiec / Operacje / Obliczenie podatku zryczałtowanego / Edycja', 0, 0),
    ('KP.Ud.Op.ObliczPodZrycz.Usu', 'Usuwanie', 'UW', '003007001052', 4, 'Udziałowiec / Operacje / Obliczenie podatku zryczałtowanego / Usuwanie', 0, 0),
    ('KP.Ud.Op.ObliczPodZrycz.Konf', 'Konfiguracja kolumn listy', 'UW', '003007001004', 4, 'Udziałowiec / Operacje / Obliczenie podatku zryczałtowanego / Konfiguracja kolumn listy', 0, 0),
    ('KP.Ud.Op.ObliczPodZrycz.DrWid', 'Drukowanie i eksport listy', 'UW', '003007001005', 4, 'Udziałowiec / Operacje / Obliczenie podatku zryczałtowanego / Drukowanie i eksport listy', 0, 0),
    ('KP.Ud.Op.PIT5.Dod', 'Dodawanie', 'UW', '003007002050', 4, 'Udziałowiec / Operacje / PIT-5 / Dodawanie', 0, 0),
    ('KP.Ud.Op.PIT5.Edy', 'Edycja', 'UW', '003007002051', 4, 'Udziałowiec / Operacje / PIT-5 / Edycja', 0, 0),
    ('KP.Ud.Op.PIT5.Usu', 'Usuwanie', 'UW', '003007002003', 4, 'Udziałowiec / Operacje / PIT-5 / Usuwanie', 0, 0),
    ('KP.Ud.Op.PIT5Mc.Dod', 'Dodawanie', 'UW', '003007003050', 4, 'Udziałowiec / Operacje / PIT-5 miesięczny / Dodawanie', 0, 0),
    ('KP.Ud.Op.PIT5Mc.Edy', 'Edycja', 'UW', '003007003051', 4, 'Udziałowiec / Operacje / PIT-5 miesięczny / Edycja', 0, 0),
    ('KP.Ud.Op.PIT5Mc.Usu', 'Usuwanie', 'UW', '003007003052', 4, 'Udziałowiec / Operacje / PIT-5 miesięczny / Usuwanie', 0, 0),
    ('KP.Ud.Op.PIT5Mc.Konf', 'Konfiguracja kolumn listy', 'UW', '003007003053', 4, 'Udziałowiec / Operacje / PIT-5 miesięczny / Konfiguracja kolumn listy', 0, 0),
    ('KP.Ud.Op.PIT5Mc.DrWid', 'Drukowanie i eksport listy', 'UW', '003007003005', 4, 'Udziałowiec / Operacje / PIT-5 miesięczny / Drukowanie i eksport listy', 0, 0),
    ('KP.Ud.Op.RoczStrPrzych.Dod', 'Dodawanie', 'UW', '003007006001', 4, 'Udziałowiec / Operacje / Roczna struktura przychodów / Dodawanie', 0, 0),
    ('KP.Ud.Op.RoczStrPrzych.Edy', 'Edycja', 'UW', '003007006002', 4, 'Udziałowiec / Operacje / Roczna struktura przychodów / Edycja', 0, 0),
    ('KP.Ud.Op.RoczStrPrzych.Usu', 'Usuwanie', 'UW', '003007006003', 4, 'Udziałowiec / Operacje / Roczna struktura przychodów / Usuwanie', 0, 0),
    ('KP.Ud.Op.RoczStrPrzych.Konf', 'Konfiguracja kolumn listy', 'UW', '003007006004', 4, 'Udziałowiec / Operacje / Roczna struktura przychodów / Konfiguracja kolumn listy', 0, 0),
    ('KP.Ud.Op.RoczStrPrzych.DrWid', 'Drukowanie i eksport listy', 'UW', '003007006005', 4, 'Udziałowiec / Operacje / Roczna struktura przychodów / Drukowanie i eksport listy', 0, 0),
    ('KP.Ud.Op.RozlZUS.Dod', 'Dodawanie', 'UW', '003007007001', 4, 'Udziałowiec / Operacje / Rozliczenie ZUS / Dodawanie', 0, 0),
    ('KP.Ud.Op.RozlZUS.Edy', 'Edycja', 'UW', '003007007002', 4, 'Udziałowiec / Operacje / Rozliczenie ZUS / Edycja', 0, 0),
    ('KP.Ud.Op.RozlZUS.Usu', 'Usuwanie', 'UW', '003007007003', 4, 'Udziałowiec / Operacje / Rozliczenie ZUS / Usuwanie', 0, 0),
    ('KP.Ud.Op.RozlZUS.Konf', 'Konfiguracja kolumn listy', 'UW', '003007007004', 4, 'Udziałowiec / Operacje / Rozliczenie ZUS / Konfiguracja kolumn listy', 0, 0),
    ('KP.Ud.Op.RozlZUS.DrWid', 'Drukowanie i eksport listy', 'UW', '003007007005', 4, 'Udziałowiec / Operacje / Rozliczenie ZUS / Drukowanie i eksport listy', 0, 0);

insert into KP_FORMS_BROWS (ID, Opis, KOD) values (104, 'Przydział firm', 'KP.Fm.Przydz');
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.Banki' where ID = 2;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Edy.Udzialy' where ID = 7;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Reman' where ID = 9;
update KP_FORMS_BROWS set KOD = 'KP.Fm.KartotFirm.Klas' where ID = 10;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Edy.Adresy' where ID = 14;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Edy.Adresy' where ID = 15;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Reman' where ID = 16;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.JednMiar' where ID = 17;
update KP_FORMS_BROWS set KOD = 'KP.Admin.Uzytk' where ID = 18;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Jazd' where ID = 21;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Jazd' where ID = 22;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.DowWewn' where ID = 24;
update KP_FORMS_BROWS set KOD = 'KP.Konf.Filtry' where ID = 25;
update KP_FORMS_BROWS set KOD = 'KP.Konf.Filtry' where ID = 26;
update KP_FORMS_BROWS set KOD = 'KP.Konf.Filtry' where ID = 27;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Op.PIT5' where ID = 28;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Op.PIT5' where ID = 29;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.EwST.Oper' where ID = 32;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.EwST' where ID = 33;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.EwST' where ID = 34;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.EwST' where ID = 35;
update KP_FORMS_BROWS set KOD = 'KP.Admin.Uzytk' where ID = 38;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.Kraje' where ID = 39;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.Waluty' where ID = 40;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Edy.RachBank' where ID = 41;
update KP_FORMS_BROWS set KOD = 'KP.Fm.KartotFirm.Kontr.RachBank' where ID = 42;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Edy.RachBank' where ID = 43;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.US.RachBank' where ID = 44;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.Prac.Edy.RachBank' where ID = 46;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.ListyPlac' where ID = 47;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.ListyPlac' where ID = 48;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.Prac.Edy.Adresy' where ID = 50;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.Prac' where ID = 51;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.Prac' where ID = 52;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.StPodDoch' where ID = 54;
update KP_FORMS_BROWS set KOD = 'KP.Fm.KartotFirm.ZrodlaDW' where ID = 55;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.Prac' where ID = 56;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.Prac' where ID = 57;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Wypos' where ID = 59;
update KP_FORMS_BROWS set KOD = 'KP.Konf.ParKs' where ID = 62;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR' where ID = 63;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Edy.Historia' where ID = 64;
update KP_FORMS_BROWS set KOD = 'KP.Fm.KartotFirm.StWyp' where ID = 65;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Op.Swiadcz' where ID = 67;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Op.RozlZUS' where ID = 68;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.EwST.WydUlepsz' where ID = 69;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.ParAmST' where ID = 70;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.EwST.ParAm' where ID = 71;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.EwST' where ID = 72;
update KP_FORMS_BROWS set KOD = 'KP.Konf.ParKs' where ID = 73;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Op.ObliczPodZrycz' where ID = 74;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.RejVAT.WspOdl' where ID = 75;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR.ZestFVAT' where ID = 76;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR.ZestFVAT' where ID = 77;
update KP_FORMS_BROWS set KOD = 'KP.Fm.KartotFirm.Kontr.Kontakt' where ID = 78;
update KP_FORMS_BROWS set KOD = 'KP.HarmonZadan.DniWolne' where ID = 79;
update KP_FORMS_BROWS set KOD = 'KP.HarmonZadan' where ID = 80;
update KP_FORMS_BROWS set KOD = 'KP.HarmonZadan' where ID = 81;
update KP_FORMS_BROWS set KOD = 'KP.Admin.Edekl' where ID = 82;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.BiuroRach' where ID = 85;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.BiuroRach' where ID = 86;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.NotyKor' where ID = 88;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Op.PIT5Mc' where ID = 89;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.PIT' where ID = 90;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Op.PIT5Mc' where ID = 91;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.RejVAT.VAT7' where ID = 92;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.EwST' where ID = 94;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR.ZestFVAT' where ID = 95;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.NotyKor' where ID = 96;
update KP_FORMS_BROWS set KOD = 'KP.Admin.Edekl' where ID = 98;
update KP_FORMS_BROWS set KOD = 'KP.Admin.Edekl' where ID = 99;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Jazd.Koszt' where ID = 103;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.ListyPlac' where ID = 106;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR' where ID = 111;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.ZapRozl' where ID = 112;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.ZapRozl' where ID = 113;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.RejVAT.VATUE' where ID = 114;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.Uwagi' where ID = 115;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.JPK' where ID = 116;
update KP_FORMS_BROWS set KOD = 'KP.Fm' where ID = 117;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Op.RozlZUS' where ID = 118;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Op.RozlZUS' where ID = 119;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.UmZlec' where ID = 121;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR' where ID = 122;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.ListyPlac' where ID = 123;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.AdrTyp' where ID = 130;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Edy.Historia' where ID = 131;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Edy.Historia' where ID = 132;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.Prac' where ID = 133;
update KP_FORMS_BROWS set KOD = 'KP.Narz.ZmianaStVATWZdarz' where ID = 134;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.PKD' where ID = 135;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR' where ID = 136;
update KP_FORMS_BROWS set KOD = 'KP.Fm.KartotFirm.Kontr' where ID = 137;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.RejVAT' where ID = 139;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR' where ID = 140;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR' where ID = 143;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Op.RoczStrPrzych' where ID = 145;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.JPK' where ID = 146;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.EwDekl' where ID = 147;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.StatusVAT' where ID = 150;
update KP_FORMS_BROWS set KOD = 'KP.Konf.KonfDekl' where ID = 151;
update KP_FORMS_BROWS set KOD = 'KP.Inne.VelmoRODO' where ID = 152;
update KP_FORMS_BROWS set KOD = 'KP.Inne.VelmoRODO' where ID = 153;
update KP_FORMS_BROWS set KOD = 'KP.Inne.VelmoRODO' where ID = 154;
update KP_FORMS_BROWS set KOD = 'KP.Fm.KartotFirm.Sam' where ID = 155;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.Prac' where ID = 157;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.RejVAT' where ID = 158;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Edy.Historia' where ID = 159;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR' where ID = 160;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.StVATUE' where ID = 161;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.Dzieci' where ID = 163;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.Dzieci' where ID = 164;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.Dzieci' where ID = 165;
update KP_FORMS_BROWS set KOD = 'KP.KartotOg.Dzieci' where ID = 166;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Edy.Historia' where ID = 167;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Op.ObliczPodZrycz' where ID = 168;
update KP_FORMS_BROWS set KOD = 'KP.Fm.KartotFirm.Kontr' where ID = 169;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.ListyPlac' where ID = 171;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.ListyPlac' where ID = 172;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.ListyPlac' where ID = 173;
update KP_FORMS_BROWS set KOD = 'KP.Ud.Op.WakacjeZUS' where ID = 174;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.PITKasowy' where ID = 175;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.PITKasowy' where ID = 176;
update KP_FORMS_BROWS set KOD = 'KP.Fm.KartotFirm.Sam' where ID = 177;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR' where ID = 178;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR' where ID = 179;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.PrzeglDekl' where ID = 180;
update KP_FORMS_BROWS set KOD = 'KP.Inne.VelmoFiscalo' where ID = 181;
update KP_FORMS_BROWS set KOD = 'KP.Inne.VelmoFiscalo' where ID = 183;
update KP_FORMS_BROWS set KOD = 'KP.Inne.VelmoFiscalo' where ID = 184;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.PrzeglDekl' where ID = 185;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.DowWewn' where ID = 186;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR' where ID = 187;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR' where ID = 188;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.KPiR' where ID = 189;
update KP_FORMS_BROWS set KOD = 'KP.Narz.KontrNapr' where ID = 190;
update KP_FORMS_BROWS set KOD = 'KP.Narz.KontrNapr' where ID = 191;
update KP_FORMS_BROWS set KOD = 'KP.Narz.KontrNapr' where ID = 192;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Edy.Historia' where ID = 193;
update KP_FORMS_BROWS set KOD = 'KP.Fm.Op.Plac.Prac' where ID = 194;

-- The new codes are granted to every group that exists: a database in use keeps what its groups
-- could do before, a new one grants them to the administrators only.
insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, ID3, ID4, ID5, RODZAJ_DOSTEPU, FLAGA_STANU, STATUS)
    select U.KOD, G.ID, 1, 0, 0, 0, 0, 1, '', 0 from KP_UPRAWNIENIE U, KP_GRUPA G
    where U.KOD in (
        'KP.KartotOg.Banki',
        'KP.KartotOg.Banki.Dod',
        'KP.KartotOg.Banki.Edy',
        'KP.KartotOg.Banki.Usu',
        'KP.KartotOg.Banki.Konf',
        'KP.KartotOg.Banki.DrWid',
        'KP.KartotOg.Kraje',
        'KP.KartotOg.Kraje.Dod',
        'KP.KartotOg.Kraje.Edy',
        'KP.KartotOg.Kraje.Usu',
        'KP.KartotOg.Kraje.Konf',
        'KP.KartotOg.Kraje.DrWid',
        'KP.KartotOg.Waluty',
        'KP.KartotOg.Waluty.Dod',
        'KP.KartotOg.Waluty.Edy',
        'KP.KartotOg.Waluty.Usu',
        'KP.KartotOg.Waluty.Konf',
        'KP.KartotOg.Waluty.DrWid',
        'KP.KartotOg.AdrTyp',
        'KP.KartotOg.AdrTyp.Dod',
        'KP.KartotOg.AdrTyp.Edy',
        'KP.KartotOg.AdrTyp.Usu',
        'KP.KartotOg.AdrTyp.Konf',
        'KP.KartotOg.AdrTyp.DrWid',
        'KP.KartotOg.Uwagi',
        'KP.KartotOg.Uwagi.Dod',
        'KP.KartotOg.Uwagi.Edy',
        'KP.KartotOg.Uwagi.Usu',
        'KP.KartotOg.Uwagi.Konf',
        'KP.KartotOg.Uwagi.DrWid',
        'KP.KartotOg.BiuroRach',
        'KP.KartotOg.BiuroRach.Dod',
        'KP.KartotOg.BiuroRach.Edy',
        'KP.KartotOg.BiuroRach.Usu',
        'KP.KartotOg.BiuroRach.Konf',
        'KP.KartotOg.BiuroRach.DrWid',
        'KP.KartotOg.ParAmST',
        'KP.KartotOg.ParAmST.Dod',
        'KP.KartotOg.ParAmST.Edy',
        'KP.KartotOg.ParAmST.Usu',
        'KP.KartotOg.ParAmST.Konf',
        'KP.KartotOg.ParAmST.DrWid',
        'KP.KartotOg.JednMiar',
        'KP.KartotOg.JednMiar.Dod',
        'KP.KartotOg.JednMiar.Edy',
        'KP.KartotOg.JednMiar.Usu',
        'KP.KartotOg.JednMiar.Konf',
        'KP.KartotOg.JednMiar.DrWid',
        'KP.KartotOg.PKD',
        'KP.KartotOg.PKD.Dod',
        'KP.KartotOg.PKD.Edy',
        'KP.KartotOg.PKD.Usu',
        'KP.KartotOg.PKD.Konf',
        'KP.KartotOg.PKD.DrWid',
        'KP.KartotOg.StVATUE',
        'KP.KartotOg.StVATUE.Dod',
        'KP.KartotOg.StVATUE.Edy',
        'KP.KartotOg.StVATUE.Usu',
        'KP.KartotOg.StVATUE.Konf',
        'KP.KartotOg.StVATUE.DrWid',
        'KP.KartotOg.StatusVAT',
        'KP.KartotOg.StatusVAT.Dod',
        'KP.KartotOg.StatusVAT.Edy',
        'KP.KartotOg.StatusVAT.Usu',
        'KP.KartotOg.StatusVAT.Konf',
        'KP.KartotOg.StatusVAT.DrWid',
        'KP.Admin.Uzytk',
        'KP.Admin.Uzytk.Dod',
        'KP.Admin.Uzytk.Edy',
        'KP.Admin.Uzytk.Usu',
        'KP.Admin.Uzytk.Konf',
        'KP.Admin.Uzytk.DrWid',
        'KP.Konf.Filtry',
        'KP.Konf.Filtry.Dod',
        'KP.Konf.Filtry.Edy',
        'KP.Konf.Filtry.Usu',
        'KP.Konf.Filtry.Konf',
        'KP.Konf.Filtry.DrWid',
        'KP.HarmonZadan.DniWolne',
        'KP.HarmonZadan.DniWolne.Dod',
        'KP.HarmonZadan.DniWolne.Edy',
        'KP.HarmonZadan.DniWolne.Usu',
        'KP.HarmonZadan.DniWolne.Konf',
        'KP.HarmonZadan.DniWolne.DrWid',
        'KP.Fm.Edy.Udzialy',
        'KP.Fm.Edy.Udzialy.Dod',
        'KP.Fm.Edy.Udzialy.Edy',
        'KP.Fm.Edy.Udzialy.Usu',
        'KP.Fm.Edy.Udzialy.Konf',
        'KP.Fm.Edy.Udzialy.DrWid',
        'KP.Fm.Edy.Adresy',
        'KP.Fm.Edy.Adresy.Dod',
        'KP.Fm.Edy.Adresy.Edy',
        'KP.Fm.Edy.Adresy.Usu',
        'KP.Fm.Edy.Adresy.Konf',
        'KP.Fm.Edy.Adresy.DrWid',
        'KP.Fm.Edy.Historia',
        'KP.Fm.Edy.Historia.Dod',
        'KP.Fm.Edy.Historia.Edy',
        'KP.Fm.Edy.Historia.Usu',
        'KP.Fm.Edy.Historia.Konf',
        'KP.Fm.Edy.Historia.DrWid',
        'KP.Fm.KartotFirm.ZrodlaDW',
        'KP.Fm.KartotFirm.ZrodlaDW.Dod',
        'KP.Fm.KartotFirm.ZrodlaDW.Edy',
        'KP.Fm.KartotFirm.ZrodlaDW.Usu',
        'KP.Fm.KartotFirm.ZrodlaDW.Konf',
        'KP.Fm.KartotFirm.ZrodlaDW.DrWid',
        'KP.Fm.KartotFirm.StWyp',
        'KP.Fm.KartotFirm.StWyp.Dod',
        'KP.Fm.KartotFirm.StWyp.Edy',
        'KP.Fm.KartotFirm.StWyp.Usu',
        'KP.Fm.KartotFirm.StWyp.Konf',
        'KP.Fm.KartotFirm.StWyp.DrWid',
        'KP.Fm.Op.Reman',
        'KP.Fm.Op.Reman.Dod',
        'KP.Fm.Op.Reman.Edy',
        'KP.Fm.Op.Reman.Usu',
        'KP.Fm.Op.Reman.Konf',
        'KP.Fm.Op.Reman.DrWid',
        'KP.Fm.Op.Wypos',
        'KP.Fm.Op.Wypos.Dod',
        'KP.Fm.Op.Wypos.Edy',
        'KP.Fm.Op.Wypos.Usu',
        'KP.Fm.Op.Wypos.Konf',
        'KP.Fm.Op.Wypos.DrWid',
        'KP.Fm.Op.NotyKor',
        'KP.Fm.Op.NotyKor.Dod',
        'KP.Fm.Op.NotyKor.Edy',
        'KP.Fm.Op.NotyKor.Usu',
        'KP.Fm.Op.NotyKor.Konf',
        'KP.Fm.Op.NotyKor.DrWid',
        'KP.Fm.Op.JPK',
        'KP.Fm.Op.JPK.Dod',
        'KP.Fm.Op.JPK.Edy',
        'KP.Fm.Op.JPK.Usu',
        'KP.Fm.Op.JPK.Konf',
        'KP.Fm.Op.JPK.DrWid',
        'KP.Fm.Op.EwDekl',
        'KP.Fm.Op.EwDekl.Dod',
        'KP.Fm.Op.EwDekl.Edy',
        'KP.Fm.Op.EwDekl.Usu',
        'KP.Fm.Op.EwDekl.Konf',
        'KP.Fm.Op.EwDekl.DrWid',
        'KP.Fm.Op.PITKasowy',
        'KP.Fm.Op.PITKasowy.Dod',
        'KP.Fm.Op.PITKasowy.Edy',
        'KP.Fm.Op.PITKasowy.Usu',
        'KP.Fm.Op.PITKasowy.Konf',
        'KP.Fm.Op.PITKasowy.DrWid',
        'KP.Fm.Op.RejVAT.WspOdl',
        'KP.Fm.Op.RejVAT.WspOdl.Dod',
        'KP.Fm.Op.RejVAT.WspOdl.Edy',
        'KP.Fm.Op.RejVAT.WspOdl.Usu',
        'KP.Fm.Op.RejVAT.WspOdl.Konf',
        'KP.Fm.Op.RejVAT.WspOdl.DrWid',
        'KP.Fm.Op.Plac.ListyPlac',
        'KP.Fm.Op.Plac.ListyPlac.Dod',
        'KP.Fm.Op.Plac.ListyPlac.Edy',
        'KP.Fm.Op.Plac.ListyPlac.Usu',
        'KP.Fm.Op.Plac.ListyPlac.Konf',
        'KP.Fm.Op.Plac.ListyPlac.DrWid',
        'KP.Fm.Op.Plac.Prac.Edy.Adresy',
        'KP.Fm.Op.Plac.Prac.Edy.Adresy.Dod',
        'KP.Fm.Op.Plac.Prac.Edy.Adresy.Edy',
        'KP.Fm.Op.Plac.Prac.Edy.Adresy.Usu',
        'KP.Fm.Op.Plac.Prac.Edy.Adresy.Konf',
        'KP.Fm.Op.Plac.Prac.Edy.Adresy.DrWid',
        'KP.Ud.Edy.Adresy',
        'KP.Ud.Edy.Adresy.Dod',
        'KP.Ud.Edy.Adresy.Edy',
        'KP.Ud.Edy.Adresy.Usu',
        'KP.Ud.Edy.Adresy.Konf',
        'KP.Ud.Edy.Adresy.DrWid',
        'KP.Ud.Edy.Historia',
        'KP.Ud.Edy.Historia.Dod',
        'KP.Ud.Edy.Historia.Edy',
        'KP.Ud.Edy.Historia.Usu',
        'KP.Ud.Edy.Historia.Konf',
        'KP.Ud.Edy.Historia.DrWid',
        'KP.Ud.Op.Swiadcz',
        'KP.Ud.Op.Swiadcz.Dod',
        'KP.Ud.Op.Swiadcz.Edy',
        'KP.Ud.Op.Swiadcz.Usu',
        'KP.Ud.Op.Swiadcz.Konf',
        'KP.Ud.Op.Swiadcz.DrWid',
        'KP.Ud.Op.WakacjeZUS',
        'KP.Ud.Op.WakacjeZUS.Dod',
        'KP.Ud.Op.WakacjeZUS.Edy',
        'KP.Ud.Op.WakacjeZUS.Usu',
        'KP.Ud.Op.WakacjeZUS.Konf',
        'KP.Ud.Op.WakacjeZUS.DrWid',
        'KP.Fm.Edy.RachBank.Edy',
        'KP.Fm.Edy.RachBank.Usu',
        'KP.Fm.Edy.RachBank.Konf',
        'KP.Fm.Edy.RachBank.DrWid',
        'KP.Fm.KartotFirm.Kontr.Kontakt.Dod',
        'KP.Fm.KartotFirm.Kontr.Kontakt.Edy',
        'KP.Fm.KartotFirm.Kontr.Kontakt.Usu',
        'KP.Fm.KartotFirm.Kontr.Kontakt.Konf',
        'KP.Fm.KartotFirm.Kontr.Kontakt.DrWid',
        'KP.Fm.KartotFirm.Kontr.RachBank.Edy',
        'KP.Fm.KartotFirm.Kontr.RachBank.Usu',
        'KP.Fm.KartotFirm.Kontr.RachBank.Konf',
        'KP.Fm.KartotFirm.Kontr.RachBank.DrWid',
        'KP.Fm.Op.EwST.Oper.Dod',
        'KP.Fm.Op.EwST.Oper.Edy',
        'KP.Fm.Op.EwST.Oper.Usu',
        'KP.Fm.Op.EwST.Oper.Konf',
        'KP.Fm.Op.EwST.Oper.DrWid',
        'KP.Fm.Op.EwST.ParAm.Dod',
        'KP.Fm.Op.EwST.ParAm.Edy',
        'KP.Fm.Op.EwST.ParAm.Usu',
        'KP.Fm.Op.EwST.ParAm.Konf',
        'KP.Fm.Op.EwST.ParAm.DrWid',
        'KP.Fm.Op.EwST.WydUlepsz.Dod',
        'KP.Fm.Op.EwST.WydUlepsz.Edy',
        'KP.Fm.Op.EwST.WydUlepsz.Usu',
        'KP.Fm.Op.EwST.WydUlepsz.Konf',
        'KP.Fm.Op.EwST.WydUlepsz.DrWid',
        'KP.Fm.Op.Jazd.Koszt.Dod',
        'KP.Fm.Op.Jazd.Koszt.Edy',
        'KP.Fm.Op.Jazd.Koszt.Usu',
        'KP.Fm.Op.Jazd.Koszt.Konf',
        'KP.Fm.Op.Jazd.Koszt.DrWid',
        'KP.Fm.Op.KPiR.ZestFVAT.Dod',
        'KP.Fm.Op.KPiR.ZestFVAT.Usu',
        'KP.Fm.Op.KPiR.ZestFVAT.Konf',
        'KP.Fm.Op.KPiR.ZestFVAT.DrWid',
        'KP.Fm.Op.Plac.PIT.Dod',
        'KP.Fm.Op.Plac.PIT.Edy',
        'KP.Fm.Op.Plac.PIT.Usu',
        'KP.Fm.Op.Plac.PIT.Konf',
        'KP.Fm.Op.Plac.PIT.DrWid',
        'KP.Fm.Op.Plac.Prac.Edy.RachBank.Edy',
        'KP.Fm.Op.Plac.Prac.Edy.RachBank.Usu',
        'KP.Fm.Op.Plac.Prac.Edy.RachBank.Konf',
        'KP.Fm.Op.Plac.Prac.Edy.RachBank.DrWid',
        'KP.Fm.Op.RejVAT.VAT7.Dod',
        'KP.Fm.Op.RejVAT.VAT7.Edy',
        'KP.Fm.Op.RejVAT.VAT7.Usu',
        'KP.Fm.Op.RejVAT.VAT7.Konf',
        'KP.Fm.Op.RejVAT.VAT7.DrWid',
        'KP.Fm.Op.RejVAT.VATUE.Dod',
        'KP.Fm.Op.RejVAT.VATUE.Edy',
        'KP.Fm.Op.RejVAT.VATUE.Usu',
        'KP.Fm.Op.RejVAT.VATUE.Konf',
        'KP.Fm.Op.RejVAT.VATUE.DrWid',
        'KP.Fm.Op.ZapRozl.Dod',
        'KP.Fm.Op.ZapRozl.Edy',
        'KP.Fm.Op.ZapRozl.Usu',
        'KP.Fm.Op.ZapRozl.Konf',
        'KP.Fm.Op.ZapRozl.DrWid',
        'KP.Fm.Przydz.Dod',
        'KP.Fm.Przydz.Edy',
        'KP.Fm.Przydz.Usu',
        'KP.Fm.Przydz.Konf',
        'KP.Fm.Przydz.DrWid',
        'KP.HarmonZadan.Dod',
        'KP.HarmonZadan.Edy',
        'KP.HarmonZadan.Usu',
        'KP.HarmonZadan.Konf',
        'KP.HarmonZadan.DrWid',
        'KP.Inne.VelmoRODO.Dod',
        'KP.Inne.VelmoRODO.Edy',
        'KP.Inne.VelmoRODO.Usu',
        'KP.Inne.VelmoRODO.Konf',
        'KP.Inne.VelmoRODO.DrWid',
        'KP.KartotOg.US.RachBank.Edy',
        'KP.KartotOg.US.RachBank.Usu',
        'KP.KartotOg.US.RachBank.Konf',
        'KP.KartotOg.US.RachBank.DrWid',
        'KP.Konf.KonfDekl.Dod',
        'KP.Konf.KonfDekl.Edy',
        'KP.Konf.KonfDekl.Usu',
        'KP.Konf.KonfDekl.Konf',
        'KP.Konf.KonfDekl.DrWid',
        'KP.Narz.KontrNapr.Dod',
        'KP.Narz.KontrNapr.Edy',
        'KP.Narz.KontrNapr.Usu',
        'KP.Narz.KontrNapr.Konf',
        'KP.Narz.KontrNapr.DrWid',
        'KP.Narz.ZmianaStVATWZdarz.Dod',
        'KP.Narz.ZmianaStVATWZdarz.Edy',
        'KP.Narz.ZmianaStVATWZdarz.Usu',
        'KP.Narz.ZmianaStVATWZdarz.Konf',
        'KP.Narz.ZmianaStVATWZdarz.DrWid',
        'KP.Ud.Edy.RachBank.Edy',
        'KP.Ud.Edy.RachBank.Usu',
        'KP.Ud.Edy.RachBank.Konf',
        'KP.Ud.Edy.RachBank.DrWid',
        'KP.Ud.Op.ObliczPodZrycz.Dod',
        'KP.Ud.Op.ObliczPodZrycz.Edy',
        'KP.Ud.Op.ObliczPodZrycz.Usu',
        'KP.Ud.Op.ObliczPodZrycz.Konf',
        'KP.Ud.Op.ObliczPodZrycz.DrWid',
        'KP.Ud.Op.PIT5.Dod',
        'KP.Ud.Op.PIT5.Edy',
        'KP.Ud.Op.PIT5.Usu',
        'KP.Ud.Op.PIT5Mc.Dod',
        'KP.Ud.Op.PIT5Mc.Edy',
        'KP.Ud.Op.PIT5Mc.Usu',
        'KP.Ud.Op.PIT5Mc.Konf',
        'KP.Ud.Op.PIT5Mc.DrWid',
        'KP.Ud.Op.RoczStrPrzych.Dod',
        'KP.Ud.Op.RoczStrPrzych.Edy',
        'KP.Ud.Op.RoczStrPrzych.Usu',
        'KP.Ud.Op.RoczStrPrzych.Konf',
        'KP.Ud.Op.RoczStrPrzych.DrWid',
        'KP.Ud.Op.RozlZUS.Dod',
        'KP.Ud.Op.RozlZUS.Edy',
        'KP.Ud.Op.RozlZUS.Usu',
        'KP.Ud.Op.RozlZUS.Konf',
        'KP.Ud.Op.RozlZUS.DrWid');

-- The right of the configuration window is named as the command that opens it.
update KP_UPRAWNIENIE set OPIS = 'Interfejs', TEKST = 'Konfiguracja / Interfejs' where KOD = 'KP.Konf.Inter';
