-- The document store of e-documents: files (scans, invoices, imported JPK files) kept whole in the
-- database and the records they are attached to. A document belongs to a company; it may be
-- attached to any number of records or, when imported for the company as a whole, to none.

-- One stored file: its name as the user's file had it, the document kind it was filed under,
-- its size in bytes, the SHA-256 of its bytes (hex, to tell a damaged copy), the user who added
-- it and when (ISO date and time).
create table KP_EDOKUMENT (
    ID integer primary key,
    ID_FIRMY integer not null,
    NAZWA varchar(260) not null collate POLISH,
    RODZAJ integer not null default 0,
    ROZMIAR bigint not null,
    SHA256 varchar(64) not null,
    DANE blob not null,
    DODAL integer not null,
    DODANO varchar(23) not null
);
create index IX_KP_EDOKUMENT_FIRMA on KP_EDOKUMENT (ID_FIRMY, DODANO, ID);

-- One attachment of a document to a record: the record's table and key column as the object-type
-- registry names them, the record's id, the kind the caller filed it under and the company.
create table KP_EDOKUMENT_OBIEKT (
    ID integer primary key,
    ID_DOKUMENTU integer not null,
    TABELA varchar(128) not null,
    KLUCZ varchar(128) not null,
    ID_REKORDU integer not null,
    RODZAJ integer not null default 0,
    ID_FIRMY integer not null,
    OPIS varchar(500),
    constraint FK_KP_EDOKUMENT_OBIEKT_DOKUMENT foreign key (ID_DOKUMENTU) references KP_EDOKUMENT (ID) on delete cascade
);
create index IX_KP_EDOKUMENT_OBIEKT_REKORD on KP_EDOKUMENT_OBIEKT (TABELA, ID_REKORDU, ID_DOKUMENTU);
create index IX_KP_EDOKUMENT_OBIEKT_DOKUMENT on KP_EDOKUMENT_OBIEKT (ID_DOKUMENTU);
