-- What the last art. 24d recomputation left for an entry under the rule: the cost its term takes
-- out of the costs when unpaid by then (negative; 0 once paid in time) and that term (the last
-- day of its month). Null for an entry out of the rule or never recomputed.
alter table KP_ZAPIS add column KwotaDoWyksiegowan numeric(15,2);
alter table KP_ZAPIS add column DataWyksiegowan varchar(10);
