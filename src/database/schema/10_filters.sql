-- Saved filter trees of the tree browsers. A tree (TYP 0 a named tree, 1 the automatic tree
-- "Auto" written when a list closes) belongs to a user (0: every user), a browser's tree number
-- and a company (0: every company). POZYCJA: the remembered node of the automatic tree.
create table KP_drzewo_filtrow (
    ID integer primary key,
    ID_UZYTKOWNIKA integer not null default 0,
    ID_BROWSERA integer not null,
    NAZWA varchar(30) collate POLISH not null,
    TYP integer not null default 0,
    ID_FIRMY integer not null default 0,
    POZYCJA integer not null default 0
);
create index IX_KP_DRZEWO_FILTROW_BROWSER on KP_drzewo_filtrow (ID_BROWSERA, ID_UZYTKOWNIKA, TYP);

-- The nodes of a tree in tree order: a component's filter (ID_KOMPONENTU, WARTOSC the value its
-- component regenerates the value nodes from) or a custom filter (ID_KOMPONENTU 0). ID_KORZENIA:
-- the row of the filter the node hangs in (0: directly under "Wszystko"); WARTOSC_AUTOKORZENIA:
-- the value of the generated node it hangs under. The rows go with their tree.
create table KP_filtr (
    ID integer primary key,
    ID_DRZEWA_FILTROW integer not null,
    ID_KOMPONENTU integer not null default 0,
    NAZWA varchar(100) collate POLISH not null default '',
    TYP integer not null default 0,
    WARTOSC integer not null default 0,
    ID_KORZENIA integer not null default 0,
    WARTOSC_AUTOKORZENIA integer not null default 0,
    constraint FK_KP_FILTR_KP_DRZEWO_FILTROW foreign key (ID_DRZEWA_FILTROW)
        references KP_drzewo_filtrow (ID) on delete cascade
);
create index IX_KP_FILTR_DRZEWO on KP_filtr (ID_DRZEWA_FILTROW);

-- The lines of a custom filter, in line order; they go with their filter.
create table KP_pozycja_filtra (
    ID integer primary key,
    ID_FILTRA integer not null,
    ID_KOMPONENTU integer not null default 0,
    LOG integer not null default 0,
    OPERATOR integer not null default 0,
    WARTOSC varchar(255) not null default '',
    ID_REKORDU integer not null default 0,
    constraint FK_KP_POZYCJA_FILTRA_KP_FILTR foreign key (ID_FILTRA)
        references KP_filtr (ID) on delete cascade
);
create index IX_KP_POZYCJA_FILTRA_FILTR on KP_pozycja_filtra (ID_FILTRA);
