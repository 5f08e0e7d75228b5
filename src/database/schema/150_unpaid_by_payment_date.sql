-- Invoices still unpaid by their company and payment date: the statement of invoices unpaid too
-- long reads a month or quarter of payment dates among the company's entries. Only rows with an
-- amount left are held, so the index stays small and paid entries cost nothing to it; queries
-- repeat the condition (Pozostalo > 0) so the planner may use it on every engine.
create index IX_KP_ZAPIS_NIEZAPLACONE_TERMIN on KP_ZAPIS (ID_FIRMY, Data_Platnosci) where Pozostalo > 0;
