-- The duplicate-number check of a sale looks up the invoices of sales statements by number: with
-- this index it starts from the few invoices of that number instead of a year of the company's
-- entries, so moving a thousand buffer sales into the records checks each number at once.
create index IX_KP_FAKTURY_NUMER on KP_FAKTURY (NR_DOKUMENTU, ID_ZAPISU);
