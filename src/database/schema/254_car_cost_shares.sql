-- How much of a vehicle's expenses the acts let a business deduct, by the vehicle's use: the
-- share of the VAT on them that is deducted (PROCENT_ODLICZENIA_VAT, the default of the advanced
-- booking, which the user may change) and the share of the expense, with the VAT not deducted,
-- that is a tax-deductible cost when the entry falls under the limit of the income-tax act
-- (PROCENT_KUP). A use not known is treated as mixed use (ID 1), the rule the acts give first.
alter table KP_POJAZD_PRZEZNACZENIE add column PROCENT_ODLICZENIA_VAT numeric(15,6) not null default 100;
alter table KP_POJAZD_PRZEZNACZENIE add column PROCENT_KUP numeric(15,6) not null default 100;
-- Ustawa z dnia 11 marca 2004 r. o podatku od towarów i usług, art. 86a ust. 1 (in force since
-- 1 April 2014): 50 % of the VAT on the expenses of a vehicle used also outside the business.
-- Ustawa z dnia 26 lipca 1991 r. o podatku dochodowym od osób fizycznych, art. 23 ust. 1 pkt 46a
-- (since 1 January 2019): 25 % of the expenses of using a passenger car that is not used only in
-- the business, with the VAT not deducted, is no cost; 75 % is.
update KP_POJAZD_PRZEZNACZENIE set PROCENT_ODLICZENIA_VAT = 50, PROCENT_KUP = 75 where ID = 1;
-- The VAT act, art. 86a ust. 3: the whole VAT for a vehicle used only in the business (2, 3) or
-- built for business only (4); its whole expense is a cost (the defaults of 100).
