#pragma once
// Look-ups of the partners of a company and of the yearly parameter histories at a date. Every
// value is bound; a failing read is logged and reads as no row.

#include <QDate>

namespace Dormos {

// The number of partners of the share division in force at the end of the date's month.
int LiczbaUdzialowcow(int companyId, const QDate& date);
// The first partner of the share division in force at the date; 0 without one.
int UdzialowiecFirmy(int companyId, const QDate& date);
// The partner's income-tax method of the date's year (a 2022 flat rate switched to general rules
// reads as 1 from 1 July to 31 December 2022); 0 without a row.
int SposobRozliczaniaPodatkuUdzialowca(int partnerId, const QDate& date);
// Whether a yearly row exists up to the year.
bool CzyJestHistoriaDzialalnosci(int companyId, int year);
bool CzyJestHistoriaNumeracjiKsiegi(int companyId, int year, int vatRegisterId);
bool CzyJestHistoriaUdzialowca(int partnerId, int year);

} // namespace Dormos
