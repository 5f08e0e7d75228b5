-- VAT-payer status verification statements: one header per run for a company, a period and the
-- object it was made for (6 a VAT register, 3 a VAT-7 declaration, 49 its VAT-ZD attachment),
-- one row per NIP with the status found (0 "Nieczynny", 1 "Czynny", 2 "Zwolniony",
-- 3 "Nieweryfikowany", 4 "Przeterminowany"), the user who verified it and the day.
-- CzyNiekompletne is 1 when the run was interrupted before every NIP was asked.
create table KP_VAT_WERYFIKACJE (
    ID integer primary key,
    ID_Firmy integer not null,
    IDUzytkownika integer not null default 0,
    DataSprawdzenia varchar(10) not null,
    Numer varchar(70) collate POLISH,
    OkresOd varchar(10) not null,
    OkresDo varchar(10) not null,
    TypObiektuPowiazanego integer not null default 0,
    IDObiektuPowiazanego integer not null default 0,
    CzyNiekompletne integer not null default 0
);
create index IX_KP_VAT_WERYFIKACJE_OKRES on KP_VAT_WERYFIKACJE (ID_Firmy, OkresOd, OkresDo, TypObiektuPowiazanego, IDObiektuPowiazanego);
create index IX_KP_VAT_WERYFIKACJE_NUMER on KP_VAT_WERYFIKACJE (ID_Firmy, Numer, DataSprawdzenia);

create table KP_VAT_STATUS_VAT (
    ID integer primary key,
    IDSprawdzenia integer not null references KP_VAT_WERYFIKACJE (ID) on delete cascade,
    NIPL varchar(30) not null,
    STATUS_VAT integer not null,
    IDUzytkownika integer not null default 0,
    DataSprawdzenia varchar(10)
);
create index IX_KP_VAT_STATUS_VAT on KP_VAT_STATUS_VAT (IDSprawdzenia, NIPL);

-- The user who stored a contractor's status (0 when not known).
alter table KONTRAHENT_WERYFIKACJA add column ID_UZYTKOWNIKA integer not null default 0;

-- The statements with the texts their list and printout show.
create view KP_V_VAT_WERYFIKACJE as
select W.ID,
    coalesce(W.Numer, '') as NAZWA,
    W.ID_Firmy, W.DataSprawdzenia, W.OkresOd, W.OkresDo,
    'Weryfikacja statusu VAT' as RodzajSprawdzenia,
    W.Numer, W.TypObiektuPowiazanego, W.IDObiektuPowiazanego,
    case W.TypObiektuPowiazanego
        when 6 then 'Rejestr VAT: ' || coalesce(R.NAZWA, '')
        when 3 then 'Deklaracja VAT-7'
        when 49 then 'Załącznik VAT-ZD deklaracji VAT-7'
        else '' end as TypObiektuPowiazanegoTxt,
    coalesce(nullif(trim(coalesce(U.NAZWISKO, '') || ' ' || coalesce(U.IMIE, '')), ''), U.NAZWA) as PERSONALIA,
    W.CzyNiekompletne,
    case when W.CzyNiekompletne <> 0 then 'Niekompletne' else 'Kompletne' end as CzyNiekompletneTxt,
    'Zestawienie numerów NIP i statusów podatników za okres od ' || W.OkresOd || ' do ' || W.OkresDo ||
        case W.TypObiektuPowiazanego
            when 6 then ' dla rejestru "' || coalesce(R.NAZWA, '') || '"'
            when 3 then ' dla deklaracji VAT-7'
            when 49 then ' dla załącznika VAT-ZD deklaracji VAT-7'
            else '' end ||
        case when W.CzyNiekompletne <> 0 then ' (NIEKOMPLETNE)' else '' end as TYTUL_RAPORTU
from KP_VAT_WERYFIKACJE W
left join KP_REJESTR_VAT R on W.TypObiektuPowiazanego = 6 and R.ID = W.IDObiektuPowiazanego
left join KP_UZYTKOWNIK U on U.ID = W.IDUzytkownika;

create view KP_V_VAT_STATUS as
select S.ID, S.NIPL, S.STATUS_VAT,
    coalesce(nullif(trim(coalesce(U.NAZWISKO, '') || ' ' || coalesce(U.IMIE, '')), ''), U.NAZWA) as PERSONALIA,
    S.DataSprawdzenia, S.IDSprawdzenia,
    case S.STATUS_VAT when 0 then 'Nieczynny' when 1 then 'Czynny' when 2 then 'Zwolniony'
        when 3 then 'Nieweryfikowany' when 4 then 'Przeterminowany' else '' end as STATUS_VAT_TEXT
from KP_VAT_STATUS_VAT S
left join KP_UZYTKOWNIK U on U.ID = S.IDUzytkownika;
