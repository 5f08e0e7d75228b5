-- The option store: every option value has a description column, and values are found by
-- name, scope, owner and user (the value kind is not part of the key).
alter table KP_USTAWIENIA_SYSTEMOWE add column OpisOpcji varchar(255);
create index if not exists IX_KP_USTAWIENIA_SYSTEMOWE_KLUCZ
    on KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, UdzialowiecProgramFirma, IDFirmyUdzialowca, IDUzytkownika);
