-- The accounting office that keeps the client companies of this database: one row, ID 1, which
-- the office form only updates.
create table KP_BIURO (
    ID integer primary key,
    NIP varchar(20),
    Nazwa varchar(200) collate POLISH,
    ImieWlasciciela varchar(200),
    NazwiskoWlasciciela varchar(200)
);
insert into KP_BIURO (ID, NIP, Nazwa, ImieWlasciciela, NazwiskoWlasciciela) values (1, '', '', '', '');

-- The office's addresses over time are KP_ADRES_BIURA (made by the addresses' script). Copies in
-- client companies are ADRESY_FIRMY rows of kind 'R' whose ID_URZEDU_SKARBOWEGO holds the ID of
-- the office address they follow.
