-- Internal documents keep linked documents: their number and date go with them.
update KP_FORMS_BROWS set Tabela = 'KP_DOWOD_WEWNETRZNY', KolumnaID = 'ID', KolumnaDokumentu = 'Numer',
    KolumnaDaty = 'Data' where ID = 23;
update KP_FORMS_BROWS set Opis = 'Pozycja dowodu wewnętrznego' where ID = 186 and Opis is null;
