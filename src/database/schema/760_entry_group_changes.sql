-- TRG counts the changes of an entry's booking date made over many entries at once (the group
-- changes raise it by one on every entry they were given), so what depends on the booking date
-- can tell the entries to look at again.
alter table KP_ZAPIS add column TRG integer not null default 0;
