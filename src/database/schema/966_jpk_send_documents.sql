-- The documents of a JPK send live in the e-document store, attached to the period's readiness
-- record: the send names the stored file and, once collected, the stored receipt. PLIK is no
-- longer written (empty): the file is the document ID_DOKUMENTU.
alter table KP_JPK_WYSYLKA add column ID_DOKUMENTU integer;
alter table KP_JPK_WYSYLKA add column ID_DOKUMENTU_UPO integer;
