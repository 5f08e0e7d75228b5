-- The minimum monthly health-contribution base of an owner taxed under the general rules or the
-- linear tax, as a factor of the minimum pay, from the day each rule took effect. The rates are
-- the act's, kept as rows so that a change of the act is a new row, not a new program.
create table KP_ZUS_Z_PODSTAWA_MINIMALNA (
    DATA_OD datetime not null primary key,
    CZYNNIK numeric(6,4) not null,
    ZRODLO varchar(250) not null default ''
);
insert into KP_ZUS_Z_PODSTAWA_MINIMALNA (DATA_OD, CZYNNIK, ZRODLO) values
    ('2022-01-01', 1.0, 'Ustawa o świadczeniach opieki zdrowotnej finansowanych ze środków publicznych, art. 81 ust. 2 (od 2022 r.): minimalne wynagrodzenie'),
    ('2025-01-01', 0.75, 'Zmiana art. 81 ustawy o świadczeniach opieki zdrowotnej na 2025 r.: 75% minimalnego wynagrodzenia'),
    ('2026-01-01', 1.0, 'Obniżenie do 75% obowiązywało tylko w 2025 r.; od 2026 r. ponownie minimalne wynagrodzenie');
