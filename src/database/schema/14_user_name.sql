-- A user's identifier takes up to 100 characters. SQLite keeps any length its column declares,
-- so the schema runner applies this change on the server engine only.
alter table KP_UZYTKOWNIK alter column NAZWA type varchar(100) collate POLISH;
