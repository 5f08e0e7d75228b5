#pragma once
// The plain side of the ledger summings: one grouped sum of the nine column pairs of an owner's
// rows from 1 January to the day before `before`, split at the range's start, prepared once.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include "BenchProgram.h"

// Pairs 2 to 9 (their column and sum, the columns of the prefixed table) added to a statement.
inline void AddLedgerPairs(QString& select, QString& grouping, const QString& prefix = {})
{
    for (int i = 2; i <= 9; ++i) {
        select += QStringLiteral(", %2kolumna%1, sum(%2wartosc_kolumny%1)").arg(i).arg(prefix);
        grouping += QStringLiteral(", %2kolumna%1").arg(i).arg(prefix);
    }
}

// The statement over the table's rows that meet the condition; parameters: the range's start,
// the owner, 1 January and the day after the range.
inline QString LedgerPairsSql(const QString& table, const QString& condition)
{
    QString select = QStringLiteral("select case when DATA_ZAPISU < ? then 0 else 1 end, count(*), KOLUMNA, "
                                    "sum(wartosc_kolumny1)");
    QString grouping = QStringLiteral("1, KOLUMNA");
    AddLedgerPairs(select, grouping);
    return select + QStringLiteral(" from ") + table + QStringLiteral(" where ID_FIRMY = ? and ") + condition +
           QStringLiteral(" and DATA_ZAPISU >= ? and DATA_ZAPISU < ? group by ") + grouping;
}

// Runs the statement for the owner and range; firstAmount: the place of the first pair's sum in
// its row.
inline void RunLedgerPairsPlain(benchmark::State& state, BenchProgram& program, const QString& sql, int firstAmount,
                                int owner, const QDate& from, const QDate& before)
{
    QSqlDatabase db = PlainDatabase(program);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        state.SkipWithError("plain statement not prepared");
    for (auto _ : state) {
        q.bindValue(0, from.toString(Qt::ISODate));
        q.bindValue(1, owner);
        q.bindValue(2, QDate(from.year(), 1, 1).toString(Qt::ISODate));
        q.bindValue(3, before.toString(Qt::ISODate));
        if (!q.exec())
            state.SkipWithError("plain query failed");
        double sum = 0;
        while (q.next())
            for (int i = 0; i < 9; ++i)
                sum += q.value(firstAmount + 2 * i).toDouble();
        if (sum <= 0)
            state.SkipWithError("plain query read nothing");
    }
}
