-- The remarks list may also be sorted by its text: that order is read along an index too, a page
-- at a time, instead of sorting the whole table for each page.
create index IX_KP_UWAGI_TEKST on KP_UWAGI (Tekst, ID);
