-- Whether a company reports more than 20 insured persons to social insurance, kept as a history:
-- each row applies from 1 January of its year (DataOd) until the next row of the company starts.
-- Powyzej20Prac: 0 up to 20 persons, 1 more than 20.
create table KP_RCA_HISTORIA (
    ID integer primary key,
    IDFirmy integer not null,
    DataOd varchar(10) not null,
    Powyzej20Prac integer not null default 0,
    constraint FK_KP_RCA_HISTORIA_FIRMA foreign key (IDFirmy) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_KP_RCA_HISTORIA_FIRMA on KP_RCA_HISTORIA (IDFirmy, DataOd);

-- The header of a payroll list of a company, numbered NUMER and dated DATA_LISTY. Only what the
-- settlement kind's check of later lists and the document numbering read is here; the lists'
-- further columns come with the lists themselves.
create table KP_LISTA_PLAC (
    ID integer primary key,
    ID_FIRMY integer not null,
    NUMER varchar(30),
    DATA_LISTY varchar(10)
);
create index IX_KP_LISTA_PLAC_FIRMA_DATA on KP_LISTA_PLAC (ID_FIRMY, DATA_LISTY);
