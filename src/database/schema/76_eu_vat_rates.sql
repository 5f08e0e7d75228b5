-- The VAT rates of the EU member states, for sales to consumers taxed in the country of
-- consumption (OSS, IOSS). SYM_KRAJU as KRAJE holds it (Greece EL); KOD_VAT the kind of rate as
-- the OSS return names it (STANDARD, REDUCED); NAZWA the kind of rate in words, the standard one
-- containing "podstawowa"; AKTYWNY 0 for a rate no longer in force, kept (with its id, which
-- entries and events store) so past periods can still be entered. The program caches the table:
-- its writes move its change stamp.
create table STAWKA_VAT_UE (
    ID_VATUE integer primary key,
    SYM_KRAJU varchar(3) references KRAJE (SYM_KRAJU),
    KOD_VAT varchar(20),
    NAZWA varchar(100),
    STAWKA numeric(15,6) not null,
    AKTYWNY integer not null default 1
);
create index IX_STAWKA_VAT_UE_KRAJ on STAWKA_VAT_UE (SYM_KRAJU, STAWKA);

-- Every standard, reduced and super-reduced rate in force at any time since 1 July 2021 (the
-- start of OSS and IOSS). Source: European Commission, DG TAXUD, "VAT rates applied in the Member
-- States of the European Union - Situation at 1st January 2025", brought to 15 December 2026
-- through the Commission's Taxes in Europe Database (TEDB): EE 22 % -> 24 % (1 July 2025), RO 19 %
-- -> 21 % and 5 %/9 % -> 11 % (1 August 2025), FI 14 % -> 13,5 % (1 January 2026). Rates no
-- longer in force (AKTYWNY 0), with their period in the name: AT 5 % (to 31 December 2021),
-- CZ 10 % and 15 % (replaced by 12 % on 1 January 2024), EE 20 % (to 31 December 2023), 22 %
-- (1 January 2024 to 30 June 2025) and 5 % (1 January 2022 to 31 December 2024), ES 5 % (1 July
-- 2022 to 31 December 2024), FI 24 % (replaced by 25,5 % on 1 September 2024) and 14 %, LU 16 %,
-- 13 % and 7 % (2023 only), RO 19 %, 9 % and 5 % (to 31 July 2025), SK 20 % and 10 % (replaced by
-- 23 % and 19 % on 1 January 2025).
insert into STAWKA_VAT_UE (ID_VATUE, SYM_KRAJU, KOD_VAT, NAZWA, STAWKA, AKTYWNY) values
    (1, 'AT', 'STANDARD', 'podstawowa', 20, 1),
    (2, 'AT', 'REDUCED', 'obniżona', 13, 1),
    (3, 'AT', 'REDUCED', 'obniżona', 10, 1),
    (4, 'AT', 'REDUCED', 'obniżona (do 31.12.2021)', 5, 0),
    (5, 'BE', 'STANDARD', 'podstawowa', 21, 1),
    (6, 'BE', 'REDUCED', 'obniżona', 12, 1),
    (7, 'BE', 'REDUCED', 'obniżona', 6, 1),
    (8, 'BG', 'STANDARD', 'podstawowa', 20, 1),
    (9, 'BG', 'REDUCED', 'obniżona', 9, 1),
    (10, 'CY', 'STANDARD', 'podstawowa', 19, 1),
    (11, 'CY', 'REDUCED', 'obniżona', 9, 1),
    (12, 'CY', 'REDUCED', 'obniżona', 5, 1),
    (13, 'CZ', 'STANDARD', 'podstawowa', 21, 1),
    (14, 'CZ', 'REDUCED', 'obniżona', 12, 1),
    (15, 'CZ', 'REDUCED', 'obniżona (do 31.12.2023)', 15, 0),
    (16, 'CZ', 'REDUCED', 'obniżona (do 31.12.2023)', 10, 0),
    (17, 'DE', 'STANDARD', 'podstawowa', 19, 1),
    (18, 'DE', 'REDUCED', 'obniżona', 7, 1),
    (19, 'DK', 'STANDARD', 'podstawowa', 25, 1),
    (20, 'EE', 'STANDARD', 'podstawowa', 24, 1),
    (21, 'EE', 'STANDARD', 'podstawowa (01.01.2024-30.06.2025)', 22, 0),
    (22, 'EE', 'STANDARD', 'podstawowa (do 31.12.2023)', 20, 0),
    (23, 'EE', 'REDUCED', 'obniżona', 13, 1),
    (24, 'EE', 'REDUCED', 'obniżona', 9, 1),
    (25, 'EE', 'REDUCED', 'obniżona (01.01.2022-31.12.2024)', 5, 0),
    (26, 'EL', 'STANDARD', 'podstawowa', 24, 1),
    (27, 'EL', 'REDUCED', 'obniżona', 13, 1),
    (28, 'EL', 'REDUCED', 'obniżona', 6, 1),
    (29, 'ES', 'STANDARD', 'podstawowa', 21, 1),
    (30, 'ES', 'REDUCED', 'obniżona', 10, 1),
    (31, 'ES', 'REDUCED', 'obniżona (01.07.2022-31.12.2024)', 5, 0),
    (32, 'ES', 'REDUCED', 'superobniżona', 4, 1),
    (33, 'FI', 'STANDARD', 'podstawowa', 25.5, 1),
    (34, 'FI', 'STANDARD', 'podstawowa (do 31.08.2024)', 24, 0),
    (35, 'FI', 'REDUCED', 'obniżona (do 31.12.2025)', 14, 0),
    (36, 'FI', 'REDUCED', 'obniżona', 13.5, 1),
    (37, 'FI', 'REDUCED', 'obniżona', 10, 1),
    (38, 'FR', 'STANDARD', 'podstawowa', 20, 1),
    (39, 'FR', 'REDUCED', 'obniżona', 10, 1),
    (40, 'FR', 'REDUCED', 'obniżona', 5.5, 1),
    (41, 'FR', 'REDUCED', 'superobniżona', 2.1, 1),
    (42, 'HR', 'STANDARD', 'podstawowa', 25, 1),
    (43, 'HR', 'REDUCED', 'obniżona', 13, 1),
    (44, 'HR', 'REDUCED', 'obniżona', 5, 1),
    (45, 'HU', 'STANDARD', 'podstawowa', 27, 1),
    (46, 'HU', 'REDUCED', 'obniżona', 18, 1),
    (47, 'HU', 'REDUCED', 'obniżona', 5, 1),
    (48, 'IE', 'STANDARD', 'podstawowa', 23, 1),
    (49, 'IE', 'REDUCED', 'obniżona', 13.5, 1),
    (50, 'IE', 'REDUCED', 'obniżona', 9, 1),
    (51, 'IE', 'REDUCED', 'superobniżona', 4.8, 1),
    (52, 'IT', 'STANDARD', 'podstawowa', 22, 1),
    (53, 'IT', 'REDUCED', 'obniżona', 10, 1),
    (54, 'IT', 'REDUCED', 'obniżona', 5, 1),
    (55, 'IT', 'REDUCED', 'superobniżona', 4, 1),
    (56, 'LT', 'STANDARD', 'podstawowa', 21, 1),
    (57, 'LT', 'REDUCED', 'obniżona', 9, 1),
    (58, 'LT', 'REDUCED', 'obniżona', 5, 1),
    (59, 'LU', 'STANDARD', 'podstawowa', 17, 1),
    (60, 'LU', 'STANDARD', 'podstawowa (01.01.2023-31.12.2023)', 16, 0),
    (61, 'LU', 'REDUCED', 'obniżona', 14, 1),
    (62, 'LU', 'REDUCED', 'obniżona (01.01.2023-31.12.2023)', 13, 0),
    (63, 'LU', 'REDUCED', 'obniżona', 8, 1),
    (64, 'LU', 'REDUCED', 'obniżona (01.01.2023-31.12.2023)', 7, 0),
    (65, 'LU', 'REDUCED', 'superobniżona', 3, 1),
    (66, 'LV', 'STANDARD', 'podstawowa', 21, 1),
    (67, 'LV', 'REDUCED', 'obniżona', 12, 1),
    (68, 'LV', 'REDUCED', 'obniżona', 5, 1),
    (69, 'MT', 'STANDARD', 'podstawowa', 18, 1),
    (70, 'MT', 'REDUCED', 'obniżona', 7, 1),
    (71, 'MT', 'REDUCED', 'obniżona', 5, 1),
    (72, 'NL', 'STANDARD', 'podstawowa', 21, 1),
    (73, 'NL', 'REDUCED', 'obniżona', 9, 1),
    (74, 'PL', 'STANDARD', 'podstawowa', 23, 1),
    (75, 'PL', 'REDUCED', 'obniżona', 8, 1),
    (76, 'PL', 'REDUCED', 'obniżona', 5, 1),
    (77, 'PT', 'STANDARD', 'podstawowa', 23, 1),
    (78, 'PT', 'REDUCED', 'obniżona', 13, 1),
    (79, 'PT', 'REDUCED', 'obniżona', 6, 1),
    (80, 'RO', 'STANDARD', 'podstawowa', 21, 1),
    (81, 'RO', 'STANDARD', 'podstawowa (do 31.07.2025)', 19, 0),
    (82, 'RO', 'REDUCED', 'obniżona', 11, 1),
    (83, 'RO', 'REDUCED', 'obniżona (do 31.07.2025)', 9, 0),
    (84, 'RO', 'REDUCED', 'obniżona (do 31.07.2025)', 5, 0),
    (85, 'SE', 'STANDARD', 'podstawowa', 25, 1),
    (86, 'SE', 'REDUCED', 'obniżona', 12, 1),
    (87, 'SE', 'REDUCED', 'obniżona', 6, 1),
    (88, 'SI', 'STANDARD', 'podstawowa', 22, 1),
    (89, 'SI', 'REDUCED', 'obniżona', 9.5, 1),
    (90, 'SI', 'REDUCED', 'obniżona', 5, 1),
    (91, 'SK', 'STANDARD', 'podstawowa', 23, 1),
    (92, 'SK', 'STANDARD', 'podstawowa (do 31.12.2024)', 20, 0),
    (93, 'SK', 'REDUCED', 'obniżona', 19, 1),
    (94, 'SK', 'REDUCED', 'obniżona (do 31.12.2024)', 10, 0),
    (95, 'SK', 'REDUCED', 'obniżona', 5, 1);

-- The rates carry a change stamp from the start (the day of this seed), so the copy is not read
-- again until somebody changes them.
insert into KP_ZMIANA_TABELI (TABELA, ZMIANA)
select 'STAWKA_VAT_UE', 46371 where not exists (select 1 from KP_ZMIANA_TABELI where TABELA = 'STAWKA_VAT_UE');
