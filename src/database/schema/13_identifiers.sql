-- The tables whose keys each identifier counter hands out (kp_max, counter = object type). The
-- counter never gives an identifier that one of its tables already holds, whoever wrote that
-- row (a seed, an import, another program): a table that takes its keys from a counter adds
-- its row here in the script that creates it.
create table KP_LICZNIK_TABELA (
    ID_TYPU_OBIEKTU integer not null,
    TABELA varchar(128) not null,
    KOLUMNA varchar(128) not null,
    primary key (ID_TYPU_OBIEKTU, TABELA)
);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values
    (25, 'KP_drzewo_filtrow', 'ID'),
    (26, 'KP_filtr', 'ID'),
    (27, 'KP_pozycja_filtra', 'ID');
