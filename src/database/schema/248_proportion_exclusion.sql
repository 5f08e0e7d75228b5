-- A sales register whose turnover the VAT deduction proportion leaves out (art. 90 ust. 5, 5a and 6
-- of the VAT act, Dz.U. 2004 nr 54 poz. 535 as amended): sales of the fixed assets and intangibles
-- the business used, of its land, and auxiliary real-estate and financial transactions. Such sales
-- are booked into a register of their own; 1 marks it, 0 (every existing register) counts.
alter table KP_REJESTR_VAT add column POZA_PROPORCJA integer not null default 0;
