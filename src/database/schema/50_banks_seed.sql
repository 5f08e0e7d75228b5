-- Banks seeded for a new database: the central bank's head office and its Warsaw regional
-- branch, which keeps the tax micro-accounts (bank number 10100071), with their numbers from
-- the central bank's register of bank settlement numbers (EWIB), as it stood in 2026. The other
-- banks of that register are added in the banks list; an account whose bank number is not
-- listed has no bank.
insert into BANKI (ID_BANKU, SYMBOL, NAZWA, NUMER_BANKU, MIEJSCOWOSC, SWIFT) values
    (1, 'NBP', 'Narodowy Bank Polski Centrala', '10100000', 'Warszawa', 'NBPLPLPW'),
    (2, 'NBP O/O Warszawa', 'Narodowy Bank Polski Oddział Okręgowy w Warszawie', '10100071', 'Warszawa', 'NBPLPLPW');
