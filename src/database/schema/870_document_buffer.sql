-- The document buffer shared with the maker's other products: documents waiting to become records
-- of a program (PRG_KOD 2 is this program), the records they became (ID_DOKUMENTU_FK: the id of
-- the entry in KP_ZAPIS) and their attachments (the image of the invoice first, then by the
-- format of the data). This program only reads them: the companion library fills them.
create table BUF_DOKUMENT (
    ID_BUF_DOKUMENT integer primary key,
    PRG_KOD integer not null
);

create table BUF_FK_DOKUMENT (
    ID_BUF_DOKUMENT integer not null,
    ID_DOKUMENTU_FK integer not null,
    constraint FK_BUF_FK_DOKUMENT_DOKUMENT foreign key (ID_BUF_DOKUMENT) references BUF_DOKUMENT (ID_BUF_DOKUMENT)
        on delete cascade
);
-- The preview looks the buffered document up by the entry it became.
create index IX_BUF_FK_DOKUMENT_FK on BUF_FK_DOKUMENT (ID_DOKUMENTU_FK, ID_BUF_DOKUMENT);

create table BUF_ZALACZNIK (
    ID_BUF_ZALACZNIK integer,
    ID_BUF_DOKUMENT integer not null,
    OBRAZ_GRAFICZNY integer not null default 0,
    FORMAT_DANYCH varchar(20),
    constraint FK_BUF_ZALACZNIK_DOKUMENT foreign key (ID_BUF_DOKUMENT) references BUF_DOKUMENT (ID_BUF_DOKUMENT)
        on delete cascade
);
create index IX_BUF_ZALACZNIK_DOKUMENT on BUF_ZALACZNIK (ID_BUF_DOKUMENT);
