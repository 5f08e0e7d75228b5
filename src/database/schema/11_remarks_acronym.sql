-- One standard remark per acronym. Acronyms that a database already holds twice keep their
-- rows: the later ones get their id appended, so nothing is lost and the index can be built.
update KP_UWAGI set Akronim = substr(Akronim, 1, 12) || '~' || ID
    where exists (select 1 from KP_UWAGI O where O.Akronim = KP_UWAGI.Akronim and O.ID < KP_UWAGI.ID);
create unique index AK_KP_UWAGI_AKRONIM on KP_UWAGI (Akronim);
