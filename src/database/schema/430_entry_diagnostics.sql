-- The list of entries with a suspect flat-rate rate (kind 143) shows and changes entries: it is
-- guarded by the entries' own rights.
update KP_FORMS_BROWS set Opis = 'Błędne zapisy', KOD = 'KP.Fm.Op.KPiR' where ID = 143;
