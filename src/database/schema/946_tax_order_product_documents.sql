-- The documents of the e-document store attached to one record, whatever the spelling of its
-- table's name: the products of tax-order cases ask for a declaration's documents this way.
create index IX_KP_EDOKUMENT_OBIEKT_ID_REKORDU on KP_EDOKUMENT_OBIEKT (ID_REKORDU, ID_DOKUMENTU);
