-- Numbering of internal documents: their sources, and the company settings of the kinds that
-- follow a shared source.

-- The sources of internal documents. ID_FIRMY 0: a source every company shares (TYP names what
-- the program books through it); otherwise a company's own source, without a type. A shared
-- source is numbered from its type's pair of KP_DANE_FIRMY, a company's own from SZABLON and
-- AUTO here. EKSTRAOPIS is the default title of a new document of the source.
create table KP_ZRODLO_DW (
    ID integer primary key,
    ID_FIRMY integer not null default 0,
    NAZWA varchar(30),
    TYP integer,
    SZABLON varchar(50),
    AUTO integer not null default 0,
    EKSTRAOPIS varchar(20)
);
create index IX_KP_ZRODLO_DW_FIRMA on KP_ZRODLO_DW (ID_FIRMY);

insert into KP_ZRODLO_DW (ID, ID_FIRMY, NAZWA, TYP, SZABLON, AUTO, EKSTRAOPIS) values
    (1, 0, 'Dowody wewnętrzne', 1, '#/$$$$', 0, 'Dowód wewnętrzny'),
    (2, 0, 'Rachunki do umów cywilnych', 2, '#/$$$$', 0, 'Rachunek do umowy'),
    (3, 0, 'Amortyzacja', 3, '#/$$$$', 0, 'Amortyzacja'),
    (4, 0, 'Składki ZUS firmy', 4, '#/$$$$', 0, 'Składki ZUS'),
    (5, 0, 'Rejestr VAT do księgi', 5, '#/$$$$', 0, 'Przeniesienie z VAT'),
    (6, 0, 'Likwidacja środka trwałego', 6, '#/$$$$', 0, 'Likwidacja ST'),
    (7, 0, 'Art. 24d - koszty', 10, '#/$$$$', 0, 'Korekta kosztów'),
    (8, 0, 'Art. 24d - przychody', 11, '#/$$$$', 0, 'Korekta przychodów'),
    (9, 0, 'Różnice kursowe dodatnie', 12, '#/$$$$', 0, 'Różnice kursowe'),
    (10, 0, 'Różnice kursowe ujemne', 13, '#/$$$$', 0, 'Różnice kursowe'),
    (11, 0, 'Składki PPK pracodawcy', 14, '#/$$$$', 0, 'Składki PPK');

-- The pairs of the shared sources' types (1 RE, 2 ZE, 3 AM, 4 SK, 5 SP, 6 WK, 10 KK, 11 KR,
-- 12 RD, 13 RU, 14 PP), beside those of the fixed kinds.
alter table KP_DANE_FIRMY add column RE_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column RE_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column ZE_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column ZE_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column AM_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column AM_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column SK_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column SK_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column SP_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column SP_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column WK_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column WK_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column KK_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column KK_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column KR_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column KR_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column RD_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column RD_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column RU_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column RU_SZABLON varchar(50);
alter table KP_DANE_FIRMY add column PP_AUTO integer not null default 0;
alter table KP_DANE_FIRMY add column PP_SZABLON varchar(50);
