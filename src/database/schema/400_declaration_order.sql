-- The order in which a declaration's field values and messages were saved: the form reads them
-- back in that order (its modules, each followed by its fields; the messages as the form listed
-- them). LP counts from 1 within the declaration; rows written without it read first.
alter table KP_ZAPIS_DEKLARACJI add column LP integer;
alter table KP_D_KOMUNIKATY add column LP integer;
create index IX_KP_ZAPIS_DEKLARACJI_LP on KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, POLE_ODNOSNIKA, LP);
create index IX_KP_D_KOMUNIKATY_LP on KP_D_KOMUNIKATY (IDDeklaracji, LP);
