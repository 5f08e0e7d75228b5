-- The JPK databases of a company gain the server they live on. A company names a database once
-- per program and server, and names are kept in capitals as the JPK program writes them. The
-- server and database name are never null, so the unique index also compares entries without a
-- server (null would make every such entry distinct). The table is made anew, since a check
-- cannot be added to an existing table on every engine.
create table FIRMA_BAZY_JPK_NOWA (
    ID_FIRMA_BAZY_JPK integer primary key,
    ID_FIRMY integer not null,
    PRGKOD integer not null default 2,
    NAZWA_SERWERA varchar(128) not null default '',
    NAZWA_BAZY varchar(128) not null default '',
    DOMYSLNA integer not null default 0,
    constraint FK_FIRMA_BAZY_JPK_FIRMA_NOWA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade,
    constraint CK_FIRMA_BAZY_JPK_NAZWA_BAZY_UPPER check (NAZWA_BAZY = upper(NAZWA_BAZY)),
    constraint CK_FIRMA_BAZY_JPK_NAZWA_SERWERA_UPPER check (NAZWA_SERWERA = upper(NAZWA_SERWERA))
);
insert into FIRMA_BAZY_JPK_NOWA (ID_FIRMA_BAZY_JPK, ID_FIRMY, PRGKOD, NAZWA_SERWERA, NAZWA_BAZY, DOMYSLNA)
select ID_FIRMA_BAZY_JPK, ID_FIRMY, PRGKOD, '', upper(coalesce(NAZWA_BAZY, '')), DOMYSLNA from FIRMA_BAZY_JPK;
drop table FIRMA_BAZY_JPK;
alter table FIRMA_BAZY_JPK_NOWA rename to FIRMA_BAZY_JPK;
create unique index IX_FIRMA_BAZY_JPK_FIRMA_PRGKOD_NAZWA_SERWERA_NAZWA_BAZY_UNIQUE
    on FIRMA_BAZY_JPK (ID_FIRMY, PRGKOD, NAZWA_SERWERA, NAZWA_BAZY);
create index IX_FIRMA_BAZY_JPK_FIRMA on FIRMA_BAZY_JPK (ID_FIRMY, PRGKOD, DOMYSLNA);

-- The header of a JPK VAT file stored in the document store, read when the file is imported:
-- the form's code ("JPK_V7M", "JPK_VAT"), the period it covers (ISO dates), and the taxpayer's
-- name and NIP as the file gives them. OPIS says what the file is in one line.
create table KP_EDOKUMENT_JPK (
    ID_DOKUMENTU integer primary key,
    ID_FIRMY integer not null,
    KOD_FORMULARZA varchar(20) not null,
    DATA_OD varchar(10) not null,
    DATA_DO varchar(10) not null,
    NAZWA varchar(500) collate POLISH,
    NIP varchar(20),
    OPIS varchar(500),
    constraint FK_KP_EDOKUMENT_JPK_DOKUMENT foreign key (ID_DOKUMENTU) references KP_EDOKUMENT (ID) on delete cascade
);
create index IX_KP_EDOKUMENT_JPK_FIRMA on KP_EDOKUMENT_JPK (ID_FIRMY, DATA_OD, DATA_DO);

-- The company's imported JPK VAT files with their header period, for the VAT-7 question: the
-- caller binds the company and keeps the files whose period lies within the declaration's.
create view KP_FN_ZD_SprPlikiJpk as
select J.ID_DOKUMENTU, J.ID_FIRMY, J.DATA_OD, J.DATA_DO, J.NAZWA, J.NIP, D.NAZWA as NAZWA_PLIKU, J.OPIS
from KP_EDOKUMENT_JPK J
join KP_EDOKUMENT D on D.ID = J.ID_DOKUMENTU;
