-- The e-declaration kinds of tax-order products deliver their declaration as its XML: a database
-- made before FormatDeklaracji held the delivery form still has the declaration type's name there,
-- which the product builder reads as a kind without a format. Only those seed values change; a
-- format set since is kept.
update FX_ProduktSlownik set FormatDeklaracji = '1'
 where Id between 11 and 17 and Typ = 2 and FormatDeklaracji = Nazwa;
