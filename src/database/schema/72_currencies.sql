-- The currency file: one row per currency that documents, entries, bank accounts and rate tables
-- may refer to. SYM_WALUTY is the key; MNOZNIK_WALUTY the number of units a rate of the currency
-- is usually quoted for (100 for a currency quoted per 100 units; NULL reads as 1); NUMER is
-- written as 0 and not read.
create table WALUTY (
    SYM_WALUTY varchar(3) not null primary key,
    NAZWA varchar(30) collate POLISH,
    SYM_KRAJU varchar(3) not null,
    MNOZNIK_WALUTY integer,
    NUMER integer default 0
);

-- The countries of the currencies below that the starting list of countries lacks, and two
-- stand-ins for issuers that are not countries: the euro area (EU, the code reserved for the
-- European Union in ISO 3166-1) and the International Monetary Fund for the SDR (XD, a code
-- of the range ISO 3166-1 leaves to users). A country the user already added is kept as it is.
insert into KRAJE (SYM_KRAJU, NAZWA, KRAJUE) values
    ('EU', 'Unia Europejska', 0), ('XD', 'Międzynarodowy Fundusz Walutowy', 0),
    ('TH', 'Tajlandia', 0), ('US', 'Stany Zjednoczone Ameryki', 0), ('AU', 'Australia', 0),
    ('HK', 'Hongkong', 0), ('CA', 'Kanada', 0), ('NZ', 'Nowa Zelandia', 0), ('SG', 'Singapur', 0),
    ('CH', 'Szwajcaria', 0), ('GB', 'Zjednoczone Królestwo', 0), ('UA', 'Ukraina', 0),
    ('JP', 'Japonia', 0), ('IS', 'Islandia', 0), ('NO', 'Norwegia', 0), ('TR', 'Turcja', 0),
    ('IL', 'Izrael', 0), ('CL', 'Chile', 0), ('PH', 'Filipiny', 0), ('MX', 'Meksyk', 0),
    ('ZA', 'Republika Południowej Afryki', 0), ('BR', 'Brazylia', 0), ('MY', 'Malezja', 0),
    ('ID', 'Indonezja', 0), ('IN', 'Indie', 0), ('KR', 'Korea Południowa', 0), ('CN', 'Chiny', 0)
on conflict do nothing;

-- The złoty and the currencies of the National Bank of Poland's table A of average rates
-- (table no. 096/A/NBP/2025 of 20 May 2025), with the multipliers the printed table quotes:
-- 100 units for HUF, JPY, ISK, CLP, INR and KRW, 10 000 for IDR, 1 for the others.
insert into WALUTY (SYM_WALUTY, NAZWA, SYM_KRAJU, MNOZNIK_WALUTY, NUMER) values
    ('PLN', 'złoty', 'PL', 1, 0),
    ('THB', 'bat (Tajlandia)', 'TH', 1, 0),
    ('USD', 'dolar amerykański', 'US', 1, 0),
    ('AUD', 'dolar australijski', 'AU', 1, 0),
    ('HKD', 'dolar Hongkongu', 'HK', 1, 0),
    ('CAD', 'dolar kanadyjski', 'CA', 1, 0),
    ('NZD', 'dolar nowozelandzki', 'NZ', 1, 0),
    ('SGD', 'dolar singapurski', 'SG', 1, 0),
    ('EUR', 'euro', 'EU', 1, 0),
    ('HUF', 'forint (Węgry)', 'HU', 100, 0),
    ('CHF', 'frank szwajcarski', 'CH', 1, 0),
    ('GBP', 'funt szterling', 'GB', 1, 0),
    ('UAH', 'hrywna (Ukraina)', 'UA', 1, 0),
    ('JPY', 'jen (Japonia)', 'JP', 100, 0),
    ('CZK', 'korona czeska', 'CZ', 1, 0),
    ('DKK', 'korona duńska', 'DK', 1, 0),
    ('ISK', 'korona islandzka', 'IS', 100, 0),
    ('NOK', 'korona norweska', 'NO', 1, 0),
    ('SEK', 'korona szwedzka', 'SE', 1, 0),
    ('RON', 'lej rumuński', 'RO', 1, 0),
    ('BGN', 'lew (Bułgaria)', 'BG', 1, 0),
    ('TRY', 'lira turecka', 'TR', 1, 0),
    ('ILS', 'nowy izraelski szekel', 'IL', 1, 0),
    ('CLP', 'peso chilijskie', 'CL', 100, 0),
    ('PHP', 'peso filipińskie', 'PH', 1, 0),
    ('MXN', 'peso meksykańskie', 'MX', 1, 0),
    ('ZAR', 'rand (RPA)', 'ZA', 1, 0),
    ('BRL', 'real (Brazylia)', 'BR', 1, 0),
    ('MYR', 'ringgit (Malezja)', 'MY', 1, 0),
    ('IDR', 'rupia indonezyjska', 'ID', 10000, 0),
    ('INR', 'rupia indyjska', 'IN', 100, 0),
    ('KRW', 'won południowokoreański', 'KR', 100, 0),
    ('CNY', 'yuan renminbi (Chiny)', 'CN', 1, 0),
    ('XDR', 'SDR (MFW)', 'XD', 1, 0);
