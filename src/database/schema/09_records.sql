-- Records open in an editor, on engines that cannot hold a row lock for the time a form is
-- open (see EditLocks.h): one row per locked record, naming the session that holds it (token,
-- host, process id and the process's start time) and when that holder last said it is alive.
create table KP_BLOKADA_REKORDU (
    TABELA varchar(128) not null,
    ID_REKORDU varchar(100) not null,
    WLASCICIEL varchar(64) not null,
    HOST varchar(255) not null,
    PROCES bigint not null,
    START_PROCESU varchar(40) not null default '',
    ZYWY varchar(32) not null,
    primary key (TABELA, ID_REKORDU)
);
create index IX_KP_BLOKADA_REKORDU_WLASCICIEL on KP_BLOKADA_REKORDU (WLASCICIEL);

-- Master rows made before their edit form opened (InsertPlaceholderRecord), until the form has
-- saved them: a row here whose record lock is no longer held by a live editor was left by a
-- program that stopped, and its placeholder is removed.
create table KP_NOWY_REKORD (
    ID_TYPU integer not null,
    ID_REKORDU integer not null,
    NAZWA varchar(100) not null,
    primary key (ID_TYPU, ID_REKORDU)
);

-- Documents linked to records: IDTabeli the object type of the record, IDZapisu its id (0 while
-- the record is being added: the editor keeps the document until the record's save gives it the id).
create table if not exists KP_DOKUMENT_POWIAZANY (
    ID integer primary key,
    IDTabeli integer not null default 0,
    IDZapisu integer not null default 0,
    IDFirmyUdzialowca integer not null default 0,
    CzyFirma integer not null default 0,
    Sciezka varchar(500),
    Opis varchar(499),
    DataWprowadzenia varchar(23),
    CechaDokumentu varchar(100)
);
create index if not exists IX_KP_DOKUMENT_POWIAZANY_ZAPIS on KP_DOKUMENT_POWIAZANY (IDTabeli, IDZapisu);
