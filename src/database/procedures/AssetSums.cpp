#include "database/procedures/AssetSums.h"

#include <QMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/AlgoTools.h"

namespace dormo::database {

namespace {

// The write-offs of the company's assets dated from od up to (not including) end, by month.
QMap<QString, double> monthSums(TADOConnection& connection, int company, const QDate& od, const QDate& end)
{
    QMap<QString, double> sums;
    if (!od.isValid() || !end.isValid() || end <= od)
        return sums;
    // Write-offs are stored as negative amounts.
    const QString sql = QStringLiteral("select substr(O.DATA_OPERACJI, 1, 7), -sum(O.WARTOSC_OPERACJI) from KP_ST_OPERACJA O "
                                       "join KP_SRODEK_TRWALY S on S.ID = O.ID_SRODKA where S.ID_FIRMY = :firma and "
                                       "O.RODZAJ in (") +
                        QLatin1String(BookedWriteOffKinds) +
                        QStringLiteral(") and O.DATA_OPERACJI >= :od and O.DATA_OPERACJI < :do "
                                       "group by substr(O.DATA_OPERACJI, 1, 7)");
    for (db::Recordset rows = connection.Query(sql, {{QStringLiteral("firma"), company},
                                                     {QStringLiteral("od"), od.toString(Qt::ISODate)},
                                                     {QStringLiteral("do"), end.toString(Qt::ISODate)}});
         rows && !rows->AtEnd(); rows->Next())
        sums.insert(rows->Value(0).toString(), TAlgoTools::Round(rows->Value(1).toDouble(), 0.01));
    return sums;
}

QDate monthOf(const QString& yearMonth)
{
    return QDate::fromString(yearMonth + QStringLiteral("-01"), Qt::ISODate);
}

} // namespace

QList<TSumaMiesiaca> KP_STSumaUmorzenFirmy(TADOConnection& connection, const QDate& od, const QDate& to, int company)
{
    QList<TSumaMiesiaca> result;
    if (!to.isValid())
        return result;
    const QMap<QString, double> sums = monthSums(connection, company, od, to.addDays(1));
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        if (it.value() != 0.0)
            result.append({monthOf(it.key()), it.value()});
    return result;
}

QList<TSumaMiesiaca> KP_STW_Amortyzacja(TADOConnection& connection, int company, int year, int months)
{
    QList<TSumaMiesiaca> result;
    const QMap<QString, double> sums = monthSums(connection, company, QDate(year, 1, 1), QDate(year + 1, 1, 1));
    for (int month = 1; month <= 12; ++month) {
        if (!(months & (1 << (month - 1))))
            continue;
        const QDate first(year, month, 1);
        result.append({first, sums.value(first.toString(QStringLiteral("yyyy-MM")), 0.0)});
    }
    return result;
}

void RegisterAssetSumProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_STSumaUmorzenFirmy"),
                           {QStringLiteral("@OD"), QStringLiteral("@DO"), QStringLiteral("@ID_FIRMY")},
                           [](db::ProcedureCall& call) {
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("ROK"), QStringLiteral("Kwota")};
                               for (const TSumaMiesiaca& m : KP_STSumaUmorzenFirmy(
                                        call.Connection, call.DateArg(QStringLiteral("@OD")).Date(),
                                        call.DateArg(QStringLiteral("@DO")).Date(),
                                        int(call.IntArg(QStringLiteral("@ID_FIRMY")))))
                                   rows.AddRow({m.Miesiac.toString(Qt::ISODate), m.Kwota});
                               call.Results.push_back(std::move(rows));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_STW_Amortyzacja"),
                           {QStringLiteral("@ID_FIRMY"), QStringLiteral("@ROK"), QStringLiteral("@MIESIACE")},
                           [](db::ProcedureCall& call) {
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("MIESIAC"), QStringLiteral("KWOTA")};
                               for (const TSumaMiesiaca& m :
                                    KP_STW_Amortyzacja(call.Connection, int(call.IntArg(QStringLiteral("@ID_FIRMY"))),
                                                       int(call.IntArg(QStringLiteral("@ROK"))),
                                                       int(call.IntArg(QStringLiteral("@MIESIACE")))))
                                   rows.AddRow({m.Miesiac.month(), m.Kwota});
                               call.Results.push_back(std::move(rows));
                           }});
}

} // namespace dormo::database
