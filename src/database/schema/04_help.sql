-- Help pages: the address of the page of every help context. An address may carry
-- "{wersja_velmo}", which becomes the program version without dots when the page opens.
create table KP_POMOC (
    ID integer primary key,
    URL varchar(1000)
);
