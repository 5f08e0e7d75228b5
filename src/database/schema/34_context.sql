-- Banks and the bank accounts of companies: the context of a company shows the bank and the
-- number of the account the company row names (FIRMA.ID_Rachunku).
create table BANKI (
    ID_BANKU integer primary key,
    NAZWA varchar(100) not null collate POLISH,
    NUMER_ROZLICZENIOWY varchar(20)
);

create table RACHUNEK_FIRMY (
    ID_RACHUNKU integer primary key,
    ID_FIRMY integer not null,
    ID_BANKU integer not null default 0,
    NUMER_RACHUNKU varchar(40),
    constraint FK_RACHUNEK_FIRMY_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_RACHUNEK_FIRMY_FIRMA on RACHUNEK_FIRMY (ID_FIRMY);
