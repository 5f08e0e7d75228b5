-- Free key and value pairs that describe an entry (object type 187). A pair lives and dies with
-- its entry: deleting the entry deletes its pairs.
create table KP_ZAPIS_KLUCZ_WARTOSC (
    ID_KP_ZAPIS_KLUCZ_WARTOSC integer primary key,
    ID_KP_ZAPIS integer not null,
    KLUCZ varchar(50) not null,
    WARTOSC varchar(256) not null,
    constraint FK_KP_ZAPIS_KLUCZ_WARTOSC_ZAPIS foreign key (ID_KP_ZAPIS) references KP_ZAPIS (ID) on delete cascade
);
create index IX_KP_ZAPIS_KLUCZ_WARTOSC_ZAPIS on KP_ZAPIS_KLUCZ_WARTOSC (ID_KP_ZAPIS);

-- The buffer counter of the entry lists counts a company's buffer rows (negative ID_FIRMY) of a
-- register, or of the ledger, dated in a period: these reach them without reading the company's
-- posted rows.
create index IX_KP_ZAPIS_BUFOR_REJESTR on KP_ZAPIS (ID_FIRMY, ID_REJESTRU_VAT, DATA_ZAPISU);
create index IX_KP_ZAPIS_BUFOR_DATA on KP_ZAPIS (ID_FIRMY, DATA_ZAPISU);
create index IX_KP_ZAPIS_BUFOR_PRZYCHOD on KP_ZAPIS (ID_FIRMY, Data_Uzyskania_Przychodu);
