-- Company settings kept beside the company row.

-- The booking parameters of a company (KP_DANE_FIRMY, one row per company): the default business
-- event of each kind of automatic posting (0 = none): payroll lists, bills of civil-law
-- contracts, ZUS contributions, depreciation, car costs, retail sales, collective sales from the
-- VAT register, art. 24d postings into costs and into revenue, positive and negative exchange
-- differences (the PPK event is in the table already); NIP_IOSS the company's IOSS number and
-- KiedyPPK when PPK contributions are paid (0 in the month of the payroll, 1 in the next one).
alter table KP_DANE_FIRMY add column ID_ZDARZENIA_LISTA integer not null default 0;
alter table KP_DANE_FIRMY add column ID_ZDARZENIA_RACHUNKI integer not null default 0;
alter table KP_DANE_FIRMY add column ID_ZDARZENIA_ZUS integer not null default 0;
alter table KP_DANE_FIRMY add column ID_ZDARZENIA_AMORTYZACJA integer not null default 0;
alter table KP_DANE_FIRMY add column ID_ZDARZENIA_SAMOCHOD integer not null default 0;
alter table KP_DANE_FIRMY add column ID_ZDARZENIA_DETAL integer not null default 0;
alter table KP_DANE_FIRMY add column ID_ZDARZENIA_REJESTR integer not null default 0;
alter table KP_DANE_FIRMY add column ID_ZDARZENIA_WKOSZTY integer not null default 0;
alter table KP_DANE_FIRMY add column ID_ZDARZENIA_WPRZYCHODY integer not null default 0;
alter table KP_DANE_FIRMY add column ID_ZDARZENIA_ROZNICE_DODATNIE integer not null default 0;
alter table KP_DANE_FIRMY add column ID_ZDARZENIA_ROZNICE_UJEMNE integer not null default 0;
alter table KP_DANE_FIRMY add column NIP_IOSS varchar(12);
alter table KP_DANE_FIRMY add column KiedyPPK integer;

-- Which Polish VAT rates a company uses: IDStawki is the rate's number in the program's rate
-- table, Pierwotne 1 when the rate may be used on primary documents, Korygujace 1 when on
-- corrections. One row per company and rate.
create table KP_STAWKI_VAT_AKTYWNOSC (
    ID integer primary key,
    IDFirmy integer not null,
    IDStawki integer not null,
    Pierwotne integer not null default 0,
    Korygujace integer not null default 0,
    constraint FK_KP_STAWKI_VAT_AKTYWNOSC_FIRMA foreign key (IDFirmy) references FIRMA (ID_FIRMY) on delete cascade
);
create unique index AK_KP_STAWKI_VAT_AKTYWNOSC on KP_STAWKI_VAT_AKTYWNOSC (IDFirmy, IDStawki);
