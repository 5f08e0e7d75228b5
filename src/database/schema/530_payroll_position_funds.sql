-- The employer's Labour Fund (FP, with the Solidarity Fund) and Guaranteed Employee Benefits
-- Fund (FGŚP) contributions of a payroll position, stored with its other results so the lists and
-- settlements read them without calculating again. 0 when the position's box "Brak" is ticked.
alter table KP_POZYCJA_LISTY_PLAC add column FP numeric(15,2) not null default 0;
alter table KP_POZYCJA_LISTY_PLAC add column FGSP numeric(15,2) not null default 0;
