-- Business events: per-company templates of an entry (column, rate, VAT type and options,
-- deduction, payment term, default counterparty, currency, codes, EU rate). New ids come from
-- identifier counter 12. ID_SKROTU holds the keypad shortcut (16481-16489; 0 or null none).
create table KP_ZDARZENIE_GOSPODARCZE (
    ID integer primary key,
    ID_FIRMY integer not null,
    OPIS varchar(60),
    UWAGI varchar(60),
    KOLUMNA integer not null default 0,
    STAWKA_VAT varchar(10),
    KOREKTA integer not null default 0,
    ODLICZENIE_VAT integer not null default -1,
    NETTOBRUTTO integer not null default 0,
    typ_VAT integer not null default -1,
    Nie_Rozliczaj integer not null default 0,
    Termin numeric(15,2) not null default 0,
    id_kontrahenta integer,
    typ_kontrahenta varchar(1) not null default 'K',
    TROJSTRONNA integer not null default 0,
    SYM_WALUTY varchar(3) not null default 'PLN',
    KodOdliczeniaVAT integer not null default 0,
    PrzedmiotOpodatkowania varchar(100),
    PrzedmiotZTresci integer not null default 0,
    RODZAJ_TRANSAKCJI_HANDLOWEJ varchar(1000) not null default '',
    WARIANT_WSTO integer not null default 0,
    TYP_OSS integer not null default 0,
    ID_STAWKI_VAT_UE integer not null default -1,
    KRAJ_ROZP_WYS varchar(2) not null default '',
    ID_SKROTU integer not null default 0,
    constraint FK_KP_ZDARZENIE_GOSPODARCZE_FIRMA foreign key (ID_FIRMY) references FIRMA (ID_FIRMY) on delete cascade
);
create index IX_KP_ZDARZENIE_GOSPODARCZE_FIRMA on KP_ZDARZENIE_GOSPODARCZE (ID_FIRMY, OPIS);
create index IX_KP_ZDARZENIE_GOSPODARCZE_OPIS on KP_ZDARZENIE_GOSPODARCZE (OPIS);
insert into KP_LICZNIK_TABELA (ID_TYPU_OBIEKTU, TABELA, KOLUMNA) values (12, 'KP_ZDARZENIE_GOSPODARCZE', 'ID');

-- The event list: the stored columns with the deduction kind's name; the list turns the VAT
-- type and net/gross numbers into their names when it draws them.
create view kp_V_zdarzenie_gospodarcze as
select z.ID, z.OPIS as Opis, z.KOLUMNA as Kolumna, z.UWAGI as Uwagi, z.typ_VAT as TYP_VAT,
       coalesce(o.NazwaOdliczenia, '') as ODLICZENIE, z.NETTOBRUTTO as NETTO_BRUTTO, z.STAWKA_VAT,
       z.ID_FIRMY, z.typ_VAT as TYP_VAT_INT, z.KOLUMNA as KOLUMNA_INT, z.ID_SKROTU, z.SYM_WALUTY,
       z.PrzedmiotOpodatkowania
from KP_ZDARZENIE_GOSPODARCZE z
left outer join KP_TYPY_ODLICZEN o on o.KodOdlVAT = z.KodOdliczeniaVAT and z.KodOdliczeniaVAT > 0;

-- The events the import parameters name (integration with the sales program; 0 none).
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_PR integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_RZ integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_FV integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_FW integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_FVk integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_PRk integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_DRS integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_N integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_INNYS integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_FZ integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_FR integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_FZk integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_FUE integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_FZUE integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ID_ZDARZENIA_INNYZ integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_SPRZEDAZ_NIE_DO_KSIEGI integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_SPRZEDAZ_DO_REJESTROW integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ZAKUPY_DO_REJESTROW integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_REJESTR_SPRZEDAZY_PIERWOTNE integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_REJESTR_SPRZEDAZY_KORYGUJACE integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_REJESTR_ZAKUPU_PIERWOTNE integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_REJESTR_ZAKUPU_KORYGUJACE integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_KLASYFIKACJA integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_FORMATKA_POJEDYNCZY integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_FORMATKA_WIELE integer not null default 0;
alter table KP_DANE_FIRMY add column BROL_ROZLICZENIE_PODLEGAJA integer not null default 0;
