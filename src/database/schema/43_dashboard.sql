-- The usage log: one row per use of a right by a user who consented to the log
-- (KP_UZYTKOWNIK.TELEMETRIA_ZGODA), written by the procedure KP_PR_TELEMETRIA_LOG.
create table KP_TELEMETRIA_LOG (
    ID integer primary key,
    ID_UZYTKOWNIKA integer not null,
    -- the right code checked, with its operation suffix
    KOD varchar(100) not null,
    -- when it was used (ISO text)
    DATA varchar(23) not null
);
create index KP_TELEMETRIA_LOG_UZYTKOWNIK on KP_TELEMETRIA_LOG (ID_UZYTKOWNIKA, DATA);
