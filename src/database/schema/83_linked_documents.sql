-- Where each kind that carries linked documents keeps its records: the table, its key, the
-- column of the document number and, where the record has one, its date. A later kind fills
-- its own row when its table lands.
update KP_FORMS_BROWS set Tabela = 'KP_UDZIALOWIEC', KolumnaID = 'ID', KolumnaDokumentu = 'NAZWISKO', KolumnaDaty = null where ID = 1;
update KP_FORMS_BROWS set Tabela = 'FIRMA', KolumnaID = 'ID_FIRMY', KolumnaDokumentu = 'NAZWA', KolumnaDaty = null where ID = 3;
update KP_FORMS_BROWS set Tabela = 'KONTRAHENT', KolumnaID = 'ID_KONTRAHENTA', KolumnaDokumentu = 'NAZWA', KolumnaDaty = null where ID = 4;
update KP_FORMS_BROWS set Tabela = 'KP_ZAPIS', KolumnaID = 'ID', KolumnaDokumentu = 'NR_DOKUMENTU', KolumnaDaty = 'DATA_ZAPISU' where ID = 8;
update KP_FORMS_BROWS set Tabela = 'KP_REMANENT', KolumnaID = 'ID', KolumnaDokumentu = 'Numer', KolumnaDaty = 'DATA' where ID = 9;
update KP_FORMS_BROWS set Tabela = 'KP_ZAPIS', KolumnaID = 'ID', KolumnaDokumentu = 'NR_DOKUMENTU', KolumnaDaty = 'DATA_ZAPISU' where ID = 102;

-- The documents of one owner (the company-wide list), by kind.
create index IX_KP_DOKUMENT_POWIAZANY_WLASCICIEL on KP_DOKUMENT_POWIAZANY (IDFirmyUdzialowca, CzyFirma, IDTabeli, ID);
