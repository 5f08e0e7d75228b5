-- Memberships in VAT groups: one row per period of one member (TYP_POWIAZANIA 'f' a company of
-- FIRMA, 'k' a contractor) in one group (ID_KONTRAHENTA, a contractor marked GRUPA_VAT).
-- DATA_OD and DATA_DO are whole days (ISO dates), both inclusive; DATA_DO 2200-01-01 while the
-- group still exists. All members of one group in one period carry the same two dates; ROLA 1
-- marks the group's representative.
create table KONTRAHENT_GRUPAVAT (
    ID integer primary key,
    TYP_POWIAZANIA varchar(1) not null,
    ID_POWIAZANIA integer not null,
    ID_KONTRAHENTA integer not null,
    DATA_OD varchar(10) not null,
    DATA_DO varchar(10),
    ROLA integer not null default 0,
    constraint CK_KONTRAHENT_GRUPAVAT_TYP check (TYP_POWIAZANIA in ('f', 'k'))
);
create index IX_KONTRAHENT_GRUPAVAT_CZLONEK on KONTRAHENT_GRUPAVAT (TYP_POWIAZANIA, ID_POWIAZANIA, DATA_OD);
create index IX_KONTRAHENT_GRUPAVAT_GRUPA on KONTRAHENT_GRUPAVAT (ID_KONTRAHENTA, DATA_OD, DATA_DO);

-- The memberships as the lists show them: the period, the group and the member with their NIPs.
create view KONTRAHENT_GRUPAVAT_V as
    select M.ID,
        M.DATA_OD || ' - ' || case when coalesce(M.DATA_DO, '2200-01-01') = '2200-01-01' then '...' else M.DATA_DO end
            as OKRES_OPIS,
        G.NAZWA as NAZWA_GV, G.NIP as NIP_GV,
        case when M.TYP_POWIAZANIA = 'f' then F.NAZWA else K.NAZWA end as NAZWA,
        case when M.TYP_POWIAZANIA = 'f' then F.NIP else K.NIP end as NIP,
        case when M.ROLA = 1 then 'Przedstawiciel grupy VAT' else '' end as ROLA_NAZWA,
        M.DATA_OD, M.DATA_DO, M.ROLA, M.TYP_POWIAZANIA, M.ID_POWIAZANIA, M.ID_KONTRAHENTA as ID_KONTRAHENTA_GV
    from KONTRAHENT_GRUPAVAT M
    left join KONTRAHENT G on G.ID_KONTRAHENTA = M.ID_KONTRAHENTA
    left join FIRMA F on M.TYP_POWIAZANIA = 'f' and F.ID_FIRMY = M.ID_POWIAZANIA
    left join KONTRAHENT K on M.TYP_POWIAZANIA = 'k' and K.ID_KONTRAHENTA = M.ID_POWIAZANIA;
