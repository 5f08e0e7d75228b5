-- The e-forms engine's definitions: one row per form version the engine holds (ID_WERSJI, unique
-- across forms), defined by a form file of the forms engine (Formularze/<FORMULARZ>.wpform). A
-- template whose declarations the e-forms engine makes names its definition in
-- KP_WZORZEC_DEKLARACJI.ID_EDEK_DEKLARACJA_DEF.
create table EDEK_DEKLARACJA_DEF (
    ID integer primary key,
    ID_WERSJI integer not null,
    KOD varchar(50) not null,
    FORMULARZ varchar(100) not null,
    OPIS varchar(200)
);
create unique index AK_EDEK_DEKLARACJA_DEF_WERSJA on EDEK_DEKLARACJA_DEF (ID_WERSJI);

-- The e-forms declarations: the owner and the additional parameters it was created with, who
-- created it, whether the engine has saved it and whether that save found validation errors.
-- The declaration row that holds it points at it (KP_DEKLARACJA.ID_EDEK_DEKLARACJA); its values
-- and messages are that row's. Keys from counter 900.
create table EDEK_DEKLARACJA (
    ID integer primary key,
    ID_DEF integer not null,
    UdzialowiecFirmaPracownik integer not null,
    IdKryterialne integer not null,
    IdPracownika integer not null default 0,
    IdUzytkownika integer not null,
    ParametryDodatkowe text,
    Zapisana integer not null default 0,
    WystapilBladWalidacji integer not null default 0,
    DataUtworzenia varchar(23),
    constraint FK_EDEK_DEKLARACJA_DEF foreign key (ID_DEF) references EDEK_DEKLARACJA_DEF (ID)
);
create index IX_KP_DEKLARACJA_EDEK on KP_DEKLARACJA (ID_EDEK_DEKLARACJA);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (900, 'EDEK_DEKLARACJA', 'ID');

-- The vehicles' notice is made by the e-forms engine: version 10838 is the form of the VAT-26 (3).
insert into EDEK_DEKLARACJA_DEF (ID, ID_WERSJI, KOD, FORMULARZ, OPIS) values
    (1, 10838, 'VAT-26 (3)', 'VAT26_3', 'VAT-26 (3) Informacja o pojazdach, schemat 1-0E');
update KP_WZORZEC_DEKLARACJI set ID_EDEK_DEKLARACJA_DEF = 1 where ID = 1082;
