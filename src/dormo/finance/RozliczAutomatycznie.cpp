#include "dormo/finance/RozliczAutomatycznie.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include <QStringList>
#include <QVariantMap>

#include "database/procedures/Settlements.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace findocs {

namespace {

constexpr int kIdsPerStatement = 500;

using Filter = std::function<bool(const OpenEntry&)>;

class Planner
{
public:
    Planner(QList<OpenEntry> entries) : m_entries(std::move(entries)) {}

    QList<PlannedRow> rows;

    qint64 sum(const Filter& filter) const
    {
        qint64 total = 0;
        for (const OpenEntry& e : m_entries)
            if (filter(e)) total += e.remainingCents;
        return total;
    }

    // Rows with a remaining amount that may be negative: each takes at most what is left of the
    // limit, with its own sign.
    void cappedWalk(const Filter& filter, qint64 limit, bool flag)
    {
        qint64 left = limit;
        for (const auto& [index, value] : snapshot(filter)) {
            qint64 amount = value;
            if (std::llabs(value) > left) {
                amount = value < 0 ? -left : left;
                left = 0;
            } else {
                left -= std::llabs(value);
            }
            if (amount != 0) {
                write(index, amount, flag);
                if (left == 0) return;
            }
        }
    }

    // Rows settled up to what is left of the limit; a negative one is settled whole and gives
    // the limit back. The amounts written are multiplied by sign.
    void plainWalk(const Filter& filter, qint64 limit, bool flag, int sign = 1)
    {
        qint64 left = limit;
        for (const auto& [index, value] : snapshot(filter)) {
            qint64 amount = value;
            if (left >= value) {
                left -= value;
            } else {
                amount = left;
                left = 0;
            }
            if (amount != 0) {
                write(index, amount * sign, flag);
                if (left == 0) return;
            }
        }
    }

    void write(qsizetype index, qint64 amount, bool flag)
    {
        OpenEntry& entry = m_entries[index];
        rows << PlannedRow{entry.id, amount, flag};
        if (!entry.fixed) entry.remainingCents -= amount;
    }

    // The rows a statement would read: the filter and the amounts as they stand when it starts.
    QList<std::pair<qsizetype, qint64>> snapshot(const Filter& filter) const
    {
        QList<std::pair<qsizetype, qint64>> found;
        for (qsizetype i = 0; i < m_entries.size(); ++i)
            if (filter(m_entries[i])) found << std::pair{i, m_entries[i].remainingCents};
        return found;
    }

    const QList<OpenEntry>& entries() const { return m_entries; }

private:
    QList<OpenEntry> m_entries;
};

void ordinary(Planner& plan, qint64 amountCents)
{
    qint64 left = plan.sum([](const OpenEntry&) { return true; }) >= 0 ? amountCents : -amountCents;
    for (const auto& [index, value] : plan.snapshot([](const OpenEntry&) { return true; })) {
        qint64 amount = value;
        if (std::llabs(value) <= std::llabs(left)) {
            left -= value;
        } else {
            amount = left;
            left = 0;
        }
        // Every visited entry gets its row, one of 0.00 too.
        plan.write(index, amount, false);
        if (left == 0) return;
    }
}

void compensation(Planner& plan, qint64 amountCents)
{
    QList<int> directions;
    for (const OpenEntry& e : plan.entries())
        if (!directions.contains(e.direction)) directions << e.direction;
    const bool oneDirection = directions.size() == 1;
    const bool flag = !oneDirection;

    // 1 and 2: corrections against corrections, costs then revenues.
    for (const int direction : {2, 1}) {
        const auto positive = [direction](const OpenEntry& e) {
            return e.direction == direction && e.correction && e.remainingCents > 0;
        };
        const auto negative = [direction](const OpenEntry& e) {
            return e.direction == direction && e.correction && e.remainingCents < 0;
        };
        const qint64 limit = std::min(plan.sum(positive), std::llabs(plan.sum(negative)));
        if (limit <= 0) continue;
        plan.cappedWalk(negative, limit, true);
        plan.plainWalk(positive, limit, true);
    }
    // 3 and 4: corrections against invoices.
    for (const int direction : {2, 1}) {
        const auto invoices = [direction](const OpenEntry& e) {
            return e.direction == direction && !e.correction && e.remainingCents > 0;
        };
        const auto corrections = [direction](const OpenEntry& e) { return e.direction == direction && e.correction; };
        const qint64 corrected = plan.sum(corrections);
        const int sign = corrected >= 0 ? -1 : 1;
        qint64 limit = std::min(plan.sum(invoices), std::llabs(corrected));
        if (oneDirection) limit = std::min(limit, amountCents);
        if (limit <= 0) continue;
        plan.cappedWalk(corrections, limit, flag);
        plan.plainWalk(invoices, limit, flag, sign);
    }
    // 5: costs against revenues.
    const auto costs = [](const OpenEntry& e) { return e.direction == 2; };
    const auto revenues = [](const OpenEntry& e) { return e.direction == 1; };
    const qint64 limit = std::min({amountCents, plan.sum(costs), plan.sum(revenues)});
    if (limit <= 0) return;
    plan.plainWalk(costs, limit, false);
    plan.plainWalk(revenues, limit, false);
}

qint64 toCents(double amount)
{
    return std::llround(TAlgoTools::Round(amount, 0.01) * 100.0);
}

} // namespace

QList<PlannedRow> PlanSettlement(const QList<OpenEntry>& entries, qint64 amountCents, bool isCompensation)
{
    Planner plan(entries);
    if (isCompensation) {
        compensation(plan, amountCents);
    } else {
        if (entries.isEmpty()) throw Exception(QStringLiteral("Lista dokumentów do rozliczenia jest pusta"));
        ordinary(plan, amountCents);
    }
    return plan.rows;
}

int RozliczAutomatycznie(TADOConnection& connection, const AutoSettlement& settlement)
{
    const bool base = dormo::database::IsBaseCurrency(settlement.currency);
    const QString remaining = base ? QStringLiteral("Pozostalo") : QStringLiteral("Pozostalo_WAL");
    const QString currency = base ? dormo::database::BaseCurrencySql(QStringLiteral("SYM_WALUTY"))
                                  : QStringLiteral("SYM_WALUTY = :waluta");
    struct Read
    {
        QString date;
        OpenEntry entry;
    };
    QList<Read> read;
    for (qsizetype start = 0; start < settlement.entryIds.size(); start += kIdsPerStatement) {
        QStringList names;
        QVariantMap values;
        if (!base) values.insert(QStringLiteral("waluta"), settlement.currency.trimmed());
        const qsizetype end = std::min<qsizetype>(settlement.entryIds.size(), start + kIdsPerStatement);
        for (qsizetype i = start; i < end; ++i) {
            names << QStringLiteral(":i%1").arg(i - start);
            values.insert(QStringLiteral("i%1").arg(i - start), settlement.entryIds[i]);
        }
        const auto rows = connection.Query(
            QStringLiteral("select ID, coalesce(%1, 0), coalesce(KIERUNEK, 0), coalesce(KOREKTA, 0), "
                           "coalesce(nie_rozliczaj, 0), DATA_ZAPISU from KP_ZAPIS where ID in (%2) and %3")
                .arg(remaining, names.join(QStringLiteral(", ")), currency),
            values);
        for (; rows && !rows->AtEnd(); rows->Next())
            read << Read{rows->Value(5).toString(),
                         OpenEntry{rows->Value(0).toInt(), rows->Value(2).toInt(), rows->Value(3).toInt() == 1,
                                   rows->Value(4).toInt() == 1, toCents(rows->Value(1).toDouble())}};
    }
    // In the order of the entries' dates, and of their ids on one date, on every engine.
    std::sort(read.begin(), read.end(), [](const Read& a, const Read& b) {
        return a.date != b.date ? a.date < b.date : a.entry.id < b.entry.id;
    });
    QList<OpenEntry> entries;
    entries.reserve(read.size());
    for (const Read& r : read)
        entries << r.entry;

    const QList<PlannedRow> planned = PlanSettlement(entries, toCents(settlement.amount), settlement.compensation);
    QList<dormo::database::SettlementRow> rows;
    rows.reserve(planned.size());
    for (const PlannedRow& p : planned) {
        dormo::database::SettlementRow row{.entryId = p.entryId, .documentId = settlement.documentId};
        const double amount = double(p.cents) / 100.0;
        if (base)
            row.amount = amount;
        else
            row.amountInCurrency = amount;
        row.leavesDocumentRemaining = p.leavesDocumentRemaining;
        rows << row;
    }
    if (!rows.isEmpty()) dormo::database::AddSettlements(connection, rows);
    return int(rows.size());
}

} // namespace findocs
