-- The internal-document items that name a linked object: a settlement row whose exchange
-- difference was posted (type 144) is found by its id, so the month's differences leave it out
-- without reading every item.
create index IX_KP_POZYCJA_DW_OBIEKT on KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID_OBIEKTU_POWIAZANEGO, TYP_OBIEKTU_POWIAZANEGO);
