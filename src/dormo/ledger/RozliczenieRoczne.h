#pragma once
// Month by month sums of the booking columns: what the yearly settlement of the ledger, the
// flat-rate register's year and their charts show, and what the printed ledger carries in from
// the months before it. Procedures KP_XW_RozliczenieRoczne (ledger) and KP_RW_RyczaltRok
// (flat-rate register) give them per chosen month.

#include <QDate>
#include <QMap>

#include <utility>

class TADOConnection;

namespace Dormos {

// Amounts of the booking columns in grosze, by column (the ledger's base numbering 7 sales …
// 17 research; the flat-rate register's rate positions 1 … 9).
using TKwotyKolumn = QMap<int, qint64>;

// Sums of the owner's (a company, or minus it for its buffer) main entries of the ledger, or of
// the flat-rate register by the revenue date, dated from `from` up to the day before `before`,
// per month (1 … 12); every column pair of a multi-column entry counted. Failures raise.
QMap<int, TKwotyKolumn> SumyKolumnWMiesiacach(TADOConnection& connection, int owner, const QDate& from,
                                              const QDate& before, bool flatRate, bool cash = false);
// The same summed over the months.
TKwotyKolumn SumyKolumn(TADOConnection& connection, int owner, const QDate& from, const QDate& before,
                        bool flatRate);
// The same in two parts: the sums of the days before `split` and those of the days from it.
// cash: the positions of the cash-basis ledger (KP_X) or flat-rate register (KP_RC) in place of
// the entries.
std::pair<TKwotyKolumn, TKwotyKolumn> SumyKolumnPrzedIPo(TADOConnection& connection, int owner, const QDate& from,
                                                         const QDate& split, const QDate& before, bool flatRate,
                                                         bool cash = false);
void DodajKwoty(TKwotyKolumn& to, const TKwotyKolumn& amounts);

// The ledger's revenue (sales and other revenue) and costs (purchases, side costs,
// representation, wages and other expenses) of a month's sums.
qint64 PrzychodKsiegi(const TKwotyKolumn& amounts);
qint64 KosztyKsiegi(const TKwotyKolumn& amounts);

// Registers KP_XW_RozliczenieRoczne and KP_RW_RyczaltRok (@IDFirmy, @Rok, @Miesiace: January bit 0
// … December bit 11). Each gives one row per chosen month: MIESIAC, then for the ledger PRZYCHOD,
// KOSZTY, DOCHOD and K7 … K17, for the flat-rate register RAZEM and ST1 … ST9; amounts in zloty.
void RegisterYearlySummaryProcedures();

} // namespace Dormos
