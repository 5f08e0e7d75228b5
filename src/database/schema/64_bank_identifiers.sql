-- Banks by their identifier: the first four digits of the eight-digit sort number of an account.
-- The bank look-up of an account number falls back to it when the banks list (BANKI) has no row
-- of the whole sort number, so the bank of a real account is named without the bank chooser.
create table KP_BANKI (
    ID varchar(4) not null primary key,
    NAZWA varchar(100) not null collate POLISH
);

-- Source: the central bank's register of bank identifiers (EWIB, "dane do pobrania"), as copies
-- of it published in public repositories in 2024-2025 agree on them: only the identifiers that
-- several independent copies give the same bank are seeded, under the bank's own name (state of
-- December 2026). The other identifiers of the register (cooperative banks, branches of foreign
-- banks) come with the import of the register's sort numbers.
insert into KP_BANKI (ID, NAZWA) values
    ('1010', 'Narodowy Bank Polski'),
    ('1020', 'PKO Bank Polski'),
    ('1030', 'Bank Handlowy w Warszawie'),
    ('1050', 'ING Bank Śląski'),
    ('1090', 'Santander Bank Polska'),
    ('1130', 'Bank Gospodarstwa Krajowego'),
    ('1140', 'mBank'),
    ('1160', 'Bank Millennium'),
    ('1240', 'Bank Pekao'),
    ('1320', 'Bank Pocztowy'),
    ('1540', 'Bank Ochrony Środowiska'),
    ('1580', 'Mercedes-Benz Bank Polska'),
    ('1610', 'SGB-Bank'),
    ('1680', 'Plus Bank'),
    ('1870', 'Nest Bank'),
    ('1930', 'Bank Polskiej Spółdzielczości'),
    ('1940', 'Credit Agricole Bank Polska'),
    ('2030', 'BNP Paribas Bank Polska'),
    ('2120', 'Santander Consumer Bank'),
    ('2490', 'Alior Bank');
