-- Messages a user chose not to see again ("Nie pokazuj więcej tego komunikatu"): one row per
-- user and message option. Repeated confirmations may add repeated rows; readers only ask
-- whether a row exists.
create table KP_DSA_STATUS (
    IDUzytkownika integer not null,
    IDOpcji integer not null,
    constraint FK_KP_DSA_STATUS_KP_UZYTKOWNIK foreign key (IDUzytkownika)
        references KP_UZYTKOWNIK (ID) on delete cascade
);
create index IX_KP_DSA_STATUS on KP_DSA_STATUS (IDUzytkownika, IDOpcji);
