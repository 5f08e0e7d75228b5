-- The central bank's reference rate, each row in force from DATA_OD until the next row. A VAT
-- payment made early from the split-payment VAT account is reduced by this rate (art. 108d of the
-- VAT act), read on the day of the payment.
-- Source: Narodowy Bank Polski, "Podstawowe stopy procentowe NBP" (the reference rate's history
-- since 1998, nbp.pl, and the Monetary Policy Council's resolutions in Dziennik Urzędowy NBP),
-- as published up to 15 December 2026: the rows from 5 March 2015, when split payment had not yet
-- started (1 July 2018), to the change of 5 March 2026. A later change is added as a row.
create table KP_STOPA_REFERENCYJNA_NBP (
    DATA_OD datetime not null primary key,
    STOPA numeric(5,2) not null
);
insert into KP_STOPA_REFERENCYJNA_NBP (DATA_OD, STOPA) values
    ('2015-03-05', 1.50),
    ('2020-03-18', 1.00),
    ('2020-04-09', 0.50),
    ('2020-05-29', 0.10),
    ('2021-10-07', 0.50),
    ('2021-11-04', 1.25),
    ('2021-12-09', 1.75),
    ('2022-01-05', 2.25),
    ('2022-02-09', 2.75),
    ('2022-03-09', 3.50),
    ('2022-04-07', 4.50),
    ('2022-05-06', 5.25),
    ('2022-06-09', 6.00),
    ('2022-07-08', 6.50),
    ('2022-09-08', 6.75),
    ('2023-09-07', 6.00),
    ('2023-10-05', 5.75),
    ('2025-05-08', 5.25),
    ('2025-07-03', 5.00),
    ('2025-09-04', 4.75),
    ('2025-10-09', 4.50),
    ('2025-11-06', 4.25),
    ('2025-12-04', 4.00),
    ('2026-03-05', 3.75);
