-- The monthly depreciation run: its checks read these.

-- The planned instalments (kinds 4 and 6) of the assets in use or struck off: each is still
-- waiting to be booked. The run refuses a month while an earlier month has one.
create view KP_V_ST_ZALEGLE_RATY_AMORTYZACYJNE as
select O.ID, O.ID_SRODKA, S.NAZWA, S.ID_FIRMY, O.DATA_OPERACJI, O.WARTOSC_OPERACJI
from KP_ST_OPERACJA O join KP_SRODEK_TRWALY S on S.ID = O.ID_SRODKA
where O.RODZAJ in (4, 6) and S.STATUS in (1, 3);

-- The messages attached to objects by their status markers (a positive status is a message of
-- KP_SRC_KOMUNIKATOW): IDDeklaracji the object, ID_KOMUNIKATU the message. Message 1 of a fixed
-- asset asks for its depreciation plan to be made again.
create view KP_V_KOMUNIKATY as
select M.ID_TYPU_OBIEKTU, M.ID_OBIEKTU as IDDeklaracji, M.STATUS as ID_KOMUNIKATU, K.Typ, K.Tekst
from KP_STATUS_OBIEKTU M join KP_SRC_KOMUNIKATOW K on K.ID_TYPU_OBIEKTU = M.ID_TYPU_OBIEKTU and K.IDKomunikatu = M.STATUS;

-- The month's instalments of an asset are found by date range and kind.
create index IX_KP_ST_OPERACJA_SRODEK_DATA on KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ);
