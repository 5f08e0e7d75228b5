#include "database/procedures/ActivityYears.h"

#include <algorithm>

#include <QDate>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

QList<int> ActivityYears(TADOConnection& connection, int companyId, int recordKind, int lastYear)
{
    struct Row
    {
        int year;
        int kind;
        bool ledgerAgain;
    };
    QList<Row> history;
    auto rows = connection.Query(
        QStringLiteral("select Rok, KP_ID_Rodzaju, coalesce(RC_XS, 0) from KP_HISTORIA_DZIALALNOSCI where IDFirmy = "
                       ":firma order by Rok"),
        {{QStringLiteral("firma"), companyId}});
    for (; rows && !rows->AtEnd(); rows->Next())
        history.append({rows->Value(0).toInt(), rows->Value(1).toInt(), rows->Value(2).toInt() == 1});
    QList<int> years;
    for (qsizetype i = 0; i < history.size(); ++i) {
        const Row& row = history[i];
        const int next = i + 1 < history.size() ? history[i + 1].year : std::max(lastYear, row.year) + 1;
        for (int year = row.year; year < next; ++year) {
            // The return of a flat-rate register to the ledger is the choice of its own year only.
            const bool ledgerYear = row.kind == 3 && row.ledgerAgain && year == row.year;
            if (row.kind == recordKind || (recordKind == 1 && ledgerYear))
                years.append(year);
        }
    }
    return years;
}

void RegisterActivityYearProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_LataDanejDzialalnosci"),
                           {QStringLiteral("@IDFirmy"), QStringLiteral("@KP_ID_Rodzaju")},
                           [](db::ProcedureCall& call) {
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("Rok")};
                               for (const int year : ActivityYears(call.Connection,
                                                                   int(call.IntArg(QStringLiteral("@IDFirmy"))),
                                                                   int(call.IntArg(QStringLiteral("@KP_ID_Rodzaju"))),
                                                                   QDate::currentDate().year()))
                                   rows.AddRow({year});
                               call.Results.push_back(std::move(rows));
                           }});
}

} // namespace dormo::database
