-- A settlement row's exchange difference is posted by at most one internal-document item (linked
-- object type 144): the month's differences find the posted rows by this index, and a second
-- posting of the same row, by another user at the same time, fails instead of booking it twice.
create unique index UX_KP_POZYCJA_DW_ROZNICA on KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID_OBIEKTU_POWIAZANEGO)
    where TYP_OBIEKTU_POWIAZANEGO = 144;
