-- A corrective note states what the corrected invoice said (BYLO) and what it should have said
-- (MA_BYC), with remarks; once the other party confirms it, POTWIERDZONA is 1 and
-- DATAPOTWIERDZENIA holds the day (NULL while unconfirmed).
alter table KP_NOTY_KORYGUJACE add column BYLO varchar(500) collate POLISH;
alter table KP_NOTY_KORYGUJACE add column MA_BYC varchar(500) collate POLISH;
alter table KP_NOTY_KORYGUJACE add column UWAGI varchar(500) collate POLISH;
alter table KP_NOTY_KORYGUJACE add column POTWIERDZONA integer not null default 0;
alter table KP_NOTY_KORYGUJACE add column DATAPOTWIERDZENIA varchar(10);

-- The notes with the data of the entries they correct: the browser of all notes of a company
-- lists and filters them by the entry's company, number and date.
create view KP_V_NotyKorygujace as
select N.ID, N.ID_ZAPISU, N.NUMER, N.DATA_WYSTAWIENIA, N.BYLO, N.MA_BYC, N.UWAGI,
    Z.NR_DOKUMENTU, Z.DATA_ZAPISU, Z.KONTRAHENT_NAZWA, Z.KONTRAHENT_NIP, Z.ID_FIRMY, Z.KONTRAHENT_ADRES,
    N.POTWIERDZONA as Potwierdzona, N.DATAPOTWIERDZENIA as DataPotwierdzenia, Z.KONTRAHENT_KOD_KRAJU
from KP_NOTY_KORYGUJACE N
join KP_ZAPIS Z on Z.ID = N.ID_ZAPISU;
