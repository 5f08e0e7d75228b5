#include "database/procedures/LedgerSums.h"

#include <QtMath>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

namespace {

constexpr int kColumnPairs = 9;

} // namespace

QMap<int, TSumyKolumn> SumyKolumnWGrupach(TADOConnection& connection, int owner, const QDate& from,
                                          const QDate& before, bool flatRate, const QString& key, QVariantMap values,
                                          bool cash)
{
    QMap<int, TSumyKolumn> groups;
    if (!from.isValid() || !before.isValid() || from >= before)
        return groups;
    const QString date = flatRate ? QStringLiteral("Data_Uzyskania_Przychodu") : QStringLiteral("DATA_ZAPISU");
    // The cash-basis positions are the owner's main entries' paid shares already.
    const QString table = cash ? (flatRate ? QStringLiteral("KP_RC") : QStringLiteral("KP_X")) : QStringLiteral("KP_ZAPIS");
    const QString kind = cash       ? QStringLiteral("1 = 1")
                         : flatRate ? QStringLiteral("IDDokumentuNadrzednego = 0 and RodzajDzial between 300 and 399")
                                    : QStringLiteral("IDDokumentuNadrzednego = 0 and coalesce(RodzajDzial, 100) < 300");
    QString select = QStringLiteral("select %1, count(*), KOLUMNA, sum(wartosc_kolumny1)").arg(key.arg(date));
    // The key by its place in the select: a key with a bound value is one expression only there.
    QString grouping = QStringLiteral("1, KOLUMNA");
    for (int i = 2; i <= kColumnPairs; ++i) {
        select += QStringLiteral(", kolumna%1, sum(wartosc_kolumny%1)").arg(i);
        grouping += QStringLiteral(", kolumna%1").arg(i);
    }
    values.insert(QStringLiteral("firma"), owner);
    values.insert(QStringLiteral("od"), from.toString(Qt::ISODate));
    values.insert(QStringLiteral("przed"), before.toString(Qt::ISODate));
    auto rows = connection.Query(select + QStringLiteral(" from %3 where ID_FIRMY = :firma and %1 >= :od and %1 < :przed "
                                                         "and %2 group by ")
                                              .arg(date, kind, table) +
                                     grouping,
                                 values);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        TSumyKolumn& group = groups[rows->Value(0).toInt()];
        group.Zapisy += rows->Value(1).toLongLong();
        for (int i = 0; i < kColumnPairs; ++i) {
            const QVariant column = rows->Value(2 + 2 * i);
            const QVariant value = rows->Value(3 + 2 * i);
            if (!column.isNull() && column.toInt() != 0 && !value.isNull())
                group.Kwoty[column.toInt()] += qRound64(value.toDouble() * 100.0);
        }
    }
    return groups;
}

TSumyZakresu SumyZakresuIRoku(TADOConnection& connection, int owner, const QDate& from, const QDate& before,
                              bool flatRate, bool cash)
{
    // The range and the days of its first year before it, from one pass: the year to date is
    // both parts together.
    const QMap<int, TSumyKolumn> parts =
        SumyKolumnWGrupach(connection, owner, QDate(from.year(), 1, 1), before, flatRate,
                           QStringLiteral("case when %1 < :granica then 0 else 1 end"),
                           {{QStringLiteral("granica"), from.toString(Qt::ISODate)}}, cash);
    TSumyZakresu sums;
    sums.Zakres = parts.value(1);
    sums.Rok = sums.Zakres;
    const TSumyKolumn earlier = parts.value(0);
    for (auto it = earlier.Kwoty.begin(); it != earlier.Kwoty.end(); ++it)
        sums.Rok.Kwoty[it.key()] += it.value();
    sums.Rok.Zapisy += earlier.Zapisy;
    return sums;
}

namespace {

// The columns KP_KsiegaSumowanie gives a row each, in its order, by record kind; 17 (the ledger's
// count of entries) is added after them.
QList<int> summedColumns(int kind)
{
    switch (kind) {
    case 1: return {7, 8, 10, 11, 12, 13, 14, 16};
    case 2: return {1, 2};
    case 3: return {5, 4, 1, 2, 3, 6};
    default: return {};
    }
}

void ksiegaSumowanie(db::ProcedureCall& call)
{
    const int owner = int(call.IntArg(QStringLiteral("@IDFirmy")));
    const QDate from = call.DateArg(QStringLiteral("@DataOd")).Date();
    const QDate before = call.DateArg(QStringLiteral("@DataDo")).Date();
    const int kind = int(call.IntArg(QStringLiteral("@Rodzaj")));
    db::RowSet rows;
    rows.columns = {QStringLiteral("KOLUMNA"), QStringLiteral("KWOTA"), QStringLiteral("KWOTA_ROK")};
    const QList<int> columns = summedColumns(kind);
    if (!columns.isEmpty()) {
        const TSumyZakresu sums = SumyZakresuIRoku(call.Connection, owner, from, before, kind == 3);
        const auto zloty = [](qint64 grosze) { return double(grosze) / 100.0; };
        for (int column : columns)
            rows.AddRow({column, zloty(sums.Zakres.Kwoty.value(column)), zloty(sums.Rok.Kwoty.value(column))});
        // The text report's row 17 is the count of entries, not the research column.
        if (kind == 1)
            rows.AddRow({17, double(sums.Zakres.Zapisy), double(sums.Rok.Zapisy)});
    }
    call.Results.push_back(std::move(rows));
}

} // namespace

void RegisterLedgerSumProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_KsiegaSumowanie"),
                           {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
                            QStringLiteral("@Rodzaj")},
                           ksiegaSumowanie});
}

} // namespace dormo::database
