#include "dormo/ledger/RozliczenieRoczne.h"

#include "database/procedures/LedgerSums.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

const int kLedgerColumns[] = {7, 8, 10, 11, 12, 13, 14, 16, 17};

// The amounts of each group of the owner's entries (see dormo::database::SumyKolumnWGrupach).
QMap<int, TKwotyKolumn> sumsBy(TADOConnection& connection, int owner, const QDate& from, const QDate& before,
                               bool flatRate, const QString& key, const QVariantMap& values, bool cash = false)
{
    QMap<int, TKwotyKolumn> groups;
    const auto sums = dormo::database::SumyKolumnWGrupach(connection, owner, from, before, flatRate, key, values, cash);
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        groups.insert(it.key(), it.value().Kwoty);
    return groups;
}

} // namespace

QMap<int, TKwotyKolumn> SumyKolumnWMiesiacach(TADOConnection& connection, int owner, const QDate& from,
                                              const QDate& before, bool flatRate, bool cash)
{
    // Dates are stored as ISO text on every engine: the month is its sixth and seventh letter.
    return sumsBy(connection, owner, from, before, flatRate, QStringLiteral("substr(%1, 6, 2)"), {}, cash);
}

TKwotyKolumn SumyKolumn(TADOConnection& connection, int owner, const QDate& from, const QDate& before, bool flatRate)
{
    return SumyKolumnPrzedIPo(connection, owner, from, before, before, flatRate).first;
}

std::pair<TKwotyKolumn, TKwotyKolumn> SumyKolumnPrzedIPo(TADOConnection& connection, int owner, const QDate& from,
                                                         const QDate& split, const QDate& before, bool flatRate,
                                                         bool cash)
{
    const QMap<int, TKwotyKolumn> parts =
        sumsBy(connection, owner, from, before, flatRate, QStringLiteral("case when %1 < :granica then 0 else 1 end"),
               {{QStringLiteral("granica"), split.toString(Qt::ISODate)}}, cash);
    return {parts.value(0), parts.value(1)};
}

void DodajKwoty(TKwotyKolumn& to, const TKwotyKolumn& amounts)
{
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
        to[it.key()] += it.value();
}

qint64 PrzychodKsiegi(const TKwotyKolumn& amounts)
{
    return amounts.value(7) + amounts.value(8);
}

qint64 KosztyKsiegi(const TKwotyKolumn& amounts)
{
    return amounts.value(10) + amounts.value(11) + amounts.value(12) + amounts.value(13) + amounts.value(14);
}

namespace {

void yearlySummary(dormo::db::ProcedureCall& call, bool flatRate)
{
    const int owner = int(call.IntArg(QStringLiteral("@IDFirmy")));
    const int year = int(call.IntArg(QStringLiteral("@Rok")));
    const qint64 chosen = call.IntArg(QStringLiteral("@Miesiace"));
    if (year < 1900 || year > 9999)
        throw Exception(QStringLiteral("Nieprawidłowy rok zestawienia: %1").arg(year));
    const QMap<int, TKwotyKolumn> months =
        SumyKolumnWMiesiacach(call.Connection, owner, QDate(year, 1, 1), QDate(year + 1, 1, 1), flatRate);
    const auto zloty = [](qint64 grosze) { return double(grosze) / 100.0; };
    dormo::db::RowSet rows;
    rows.columns = {QStringLiteral("MIESIAC")};
    if (flatRate) {
        rows.columns << QStringLiteral("RAZEM");
        for (int rate = 1; rate <= 9; ++rate)
            rows.columns << QStringLiteral("ST%1").arg(rate);
    } else {
        rows.columns << QStringLiteral("PRZYCHOD") << QStringLiteral("KOSZTY") << QStringLiteral("DOCHOD");
        for (int column : kLedgerColumns)
            rows.columns << QStringLiteral("K%1").arg(column);
    }
    for (int month = 1; month <= 12; ++month) {
        if ((chosen & (qint64(1) << (month - 1))) == 0)
            continue;
        const TKwotyKolumn sums = months.value(month);
        QVariantList row{month};
        if (flatRate) {
            qint64 total = 0;
            for (int rate = 1; rate <= 9; ++rate)
                total += sums.value(rate);
            row << zloty(total);
            for (int rate = 1; rate <= 9; ++rate)
                row << zloty(sums.value(rate));
        } else {
            row << zloty(PrzychodKsiegi(sums)) << zloty(KosztyKsiegi(sums))
                << zloty(PrzychodKsiegi(sums) - KosztyKsiegi(sums));
            for (int column : kLedgerColumns)
                row << zloty(sums.value(column));
        }
        rows.AddRow(row);
    }
    call.Results.push_back(rows);
}

} // namespace

void RegisterYearlySummaryProcedures()
{
    const QStringList arguments{QStringLiteral("@IDFirmy"), QStringLiteral("@Rok"), QStringLiteral("@Miesiace")};
    dormo::db::RegisterProcedure({QStringLiteral("KP_XW_RozliczenieRoczne"), arguments,
                                  [](dormo::db::ProcedureCall& call) { yearlySummary(call, false); }});
    dormo::db::RegisterProcedure({QStringLiteral("KP_RW_RyczaltRok"), arguments,
                                  [](dormo::db::ProcedureCall& call) { yearlySummary(call, true); }});
}

} // namespace Dormos
