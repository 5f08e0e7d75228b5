#pragma once
// A partner's revenue of a span of days as his yearly returns need it: the days of each of his
// companies cut where his share changes, the company's revenue and costs of each such period and
// his part of them, his benefits, and the part of his revenue exempt under his PIT-0 relief
// periods up to the yearly limit. The ledger of every company is read in one grouped pass.

#include <array>
#include <vector>

#include <QDate>
#include <QMap>
#include <QString>

#include "dormo/ledger/RozliczenieRoczne.h"

class TADOConnection;

namespace Dormos {

// The revenue and expense ledger or the flat-rate register of the companies.
enum class TRodzajEwidencji
{
    Ksiega,
    Ryczalt,
};

// One grouped pass over main entries: the select list and the grouping by company, the day of the
// date column and every column pair of the entry (each column with its summed amount).
struct TSumyKolumnDnia
{
    QString Select;
    QString Grupowanie;
};
TSumyKolumnDnia SumyKolumnDnia(const QString& dateColumn);

// Days of one company in which the partner's share stays the same; both ends included.
struct TOkresStalegoUdzialu
{
    int Firma = 0;
    QDate Od, Do;
    double Udzial = 0; // percent, at the share precision
};

// The partner's share of a company in the periods between its stock-takings, within od … doDnia:
// the share of a day is that of the latest stock-taking dated on or before it, so a period ends
// where a stock-taking changes it. Days without a share (also those before a company's first
// stock-taking) are left out. precision: the decimals of a share.
std::vector<TOkresStalegoUdzialu> OkresyUdzialow(TADOConnection& connection, int partner, const QDate& od, const QDate& doDnia,
                                          int precision);

// Revenue buckets of one period. The ledger's revenue is bucket 0; the flat-rate register's
// rates are buckets 1 … 9.
constexpr int kKoszykiRyczaltu = 9;
using TKoszyki = std::array<qint64, kKoszykiRyczaltu + 1>;

// One share period of a company with its figures in grosze.
struct TPrzychodOkresu
{
    TOkresStalegoUdzialu Okres;
    TKoszyki PrzychodF{};      // the company's revenue
    qint64 KosztyF = 0;        // the company's costs (ledger only)
    TKoszyki PrzychodU{};      // the partner's part: the company's at his share, to the grosz
    TKoszyki Zwolnione{};      // of it exempt
    qint64 KosztyU = 0;        // the partner's part of the costs
    qint64 KosztyUOp = 0;      // of it set against his taxed revenue (in proportion)

    qint64 Przychod() const;   // the company's revenue of every bucket
    qint64 PrzychodUdzialowca() const;
    qint64 ZwolnioneRazem() const;
};

// A benefit the partner received; maternity allowances apart from the others.
struct TSwiadczenieUdzialowca
{
    QDate Od, Do;
    bool Macierzynski = false;
    qint64 Kwota = 0;
    qint64 Zwolnione = 0;
};

struct TPrzychodyUdzialowca
{
    std::vector<TPrzychodOkresu> Okresy; // by company, then by date
    std::vector<TSwiadczenieUdzialowca> Swiadczenia; // by date
    // The exempt business revenue by the name of the relief.
    QMap<QString, qint64> ZwolnioneWgUlgi;
};

// The yearly limit of the PIT-0 reliefs of returning, working pensioner and large-family
// taxpayers, together, in grosze.
constexpr qint64 kLimitZwolnieniaPIT0 = 8552800;

// Everything above for the partner from od to doDnia (both included). Failures raise.
TPrzychodyUdzialowca PrzychodyUdzialowca(TADOConnection& connection, int partner, const QDate& od, const QDate& doDnia,
                                         TRodzajEwidencji ewidencja, int precision);

} // namespace Dormos
