-- Who prepared a stored declaration (a KP_UZYTKOWNIK id): the chooser of stored declarations
-- names that user beside each one. Empty for declarations stored before it was kept.
alter table KP_DEKLARACJA add column IDSporzadzajacego integer;
