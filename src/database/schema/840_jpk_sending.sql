-- The sends of a company's JPK files to the JPK gateway: the file as sent, the gateway (SERWER T
-- the test environment, P production), the reference number the gateway gave, its last status
-- code and description, every answer it gave (one per line, the newest last) and the receipt
-- (UPO) once collected. Linked to the readiness record of the period and to the proper
-- declaration whose part the file carried.
create table KP_JPK_WYSYLKA (
    ID integer primary key,
    ID_FIRMY integer not null,
    ID_INFORMACJE_SCHEMAT_JPK integer not null,
    ID_DEKLARACJI integer,
    KOD_SYSTEMOWY varchar(30) not null,
    NAZWA_PLIKU varchar(200) not null,
    PLIK text not null,
    SERWER varchar(1) not null,
    REFERENCJA varchar(100),
    KOD integer not null default 0,
    OPIS varchar(1000),
    ODPOWIEDZI text,
    UPO text,
    DATA_WYSLANIA varchar(23),
    ID_UZYTKOWNIKA integer,
    constraint FK_KP_JPK_WYSYLKA_INFORMACJA foreign key (ID_INFORMACJE_SCHEMAT_JPK)
        references INFORMACJE_SCHEMAT_JPK (ID_INFORMACJE_SCHEMAT_JPK) on delete cascade,
    constraint FK_KP_JPK_WYSYLKA_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_KP_JPK_WYSYLKA_INFORMACJA on KP_JPK_WYSYLKA (ID_INFORMACJE_SCHEMAT_JPK, ID);
