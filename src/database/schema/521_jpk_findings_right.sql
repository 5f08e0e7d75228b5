-- The JPK findings list is reached only from the readiness list and shows what that list's right
-- already lets the user see: it goes under the same right.
insert into KP_FORMS_BROWS (ID, Opis, KOD) values (149, 'Błędy weryfikacji JPK', 'KP.Fm.Op.JPK');
