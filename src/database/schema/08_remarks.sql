-- Standard remarks: short texts kept under an acronym and offered wherever a remark is filled.
create table KP_UWAGI (
    ID integer primary key,
    Akronim varchar(20) collate POLISH not null default '',
    Tekst varchar(100) collate POLISH not null default ''
);
-- The list reads the remarks in acronym order, a page at a time.
create index IX_KP_UWAGI_AKRONIM on KP_UWAGI (Akronim, ID);
