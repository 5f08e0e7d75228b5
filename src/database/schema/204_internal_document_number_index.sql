-- Whether a typed number of an internal document is free is asked at every save: the company's
-- documents with that number dated within the year. With only the company and the number in the
-- index, a planner without statistics (they are gathered only when the database is compressed)
-- took the index by company and date and read the company's whole year from the table. The
-- number index carries the date after the number, so the look-up is an equality on its two
-- leading columns and a range on the third, answered from the index alone whatever the
-- statistics say; every other use of its leading columns stays as it was.
drop index if exists IX_KP_DOWOD_WEWNETRZNY_NUMER;
create index IX_KP_DOWOD_WEWNETRZNY_NUMER on KP_DOWOD_WEWNETRZNY (ID_Firmy, Numer, Data);
