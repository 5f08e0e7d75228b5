#pragma once
// Two company-level guards: which legal template of the revenue and expense ledger the current
// company uses in a year, and whether a company settles VAT on its own declarations.

#include <QString>

// The template version of the year: 0 not a ledger company (by its current record kind), 1 up to
// 2006, 4 the old template kept in 2007, 5 from 15 March 2007, 7 from 2016/2017, 9 from 2026.
int WersjaWzoruKPiR(int year);
// The template a year's ledger columns are numbered by: the company's, or the year's usual one
// for a company that is not keeping the ledger now.
int WersjaWzoruKPiRWydruku(int year);
bool CzyNowyWzorKPiR(int year);
bool CzyWzorKPiR2017(int year);
// The template's name for captions: kind 0 bare, 1 " KPiR", 2 " KPiR (obowiązuje od 15 marca 2007)".
QString OpisWzoruKPiR(int kind, int year);

// True when the company puts its VAT data on its own declarations; otherwise warns where they go
// and answers false.
bool CzyFirmaRozliczaVATSamodzielnie(int companyId);

// Registers the guard as the service the VAT-grouping command asks ("CzyFirmaRozliczaVATSamodzielnie").
void RegisterLedgerTemplateServices();
