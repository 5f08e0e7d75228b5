#include "database/procedures/Contributions.h"

#include <array>

#include <QDate>
#include <QStringList>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// Column names by the numbers of CommonRate; only these ever reach the statement's text.
const std::array<const char*, 10> kRateColumns = {
    "EMERYTALNE", "RENTOWE_PLATNIK", "RENTOWE_UBEZP", "CHOROBOWE", "WYPADKOWE",
    "ZDROWOTNE_P", "ZDROWOTNE_O", "FP", "FGSP", "Wynagrodzenie_Minimalne",
};

double commonRateAtDate(TADOConnection& connection, const QString& column, TDateTime date)
{
    // Two rows of one date: the later one holds, on both engines.
    const QString sql = QStringLiteral("select %1 from kp_stawka_zus where DATA_OD <= :data "
                                       "order by DATA_OD desc, ID desc limit 1")
                            .arg(column);
    const QVariant value =
        connection.Scalar(sql, {{QStringLiteral("data"), QVariant::fromValue(date.DatePart())}});
    return value.isNull() ? 0.0 : value.toDouble();
}

db::RowSet contributionValueRow(const QString& column, double value)
{
    db::RowSet rows;
    rows.columns = {column};
    rows.AddRow({value});
    return rows;
}

} // namespace

double KP_ZUS_StawkiWspolne(TADOConnection& connection, TDateTime date, int column)
{
    if (column < 1 || column > int(kRateColumns.size()))
        throw EADOError(QStringLiteral("KP_ZUS_StawkiWspolne: no rate number %1").arg(column));
    return commonRateAtDate(connection, QString::fromLatin1(kRateColumns[size_t(column - 1)]), date);
}

double KP_ZUS_Wynagrodzenie_Za_IV_Kw(TADOConnection& connection, TDateTime date)
{
    return commonRateAtDate(connection, QStringLiteral("Wynagrodzenie_Za_IV_Kw"), date);
}

double KP_ZUS_Wynagrodzenie_Prognozowane(TADOConnection& connection, TDateTime date)
{
    return commonRateAtDate(connection, QStringLiteral("Wynagrodzenie_Prognozowane"), date);
}

double KP_ZUS_Wynagrodzenie_Minimalne(TADOConnection& connection, TDateTime date)
{
    return KP_ZUS_StawkiWspolne(connection, date, int(CommonRate::Wynagrodzenie_Minimalne));
}

QVariant KP_RCA(TADOConnection& connection, int companyId, TDateTime date)
{
    // Rows start on 1 January; the latest one started by the date holds, and of two rows of a
    // year the later written.
    return connection.Scalar(QStringLiteral("select Powyzej20Prac from KP_RCA_HISTORIA where IDFirmy = :firma and "
                                            "DataOd <= :data order by DataOd desc, ID desc limit 1"),
                             {{QStringLiteral("firma"), companyId},
                              {QStringLiteral("data"), QVariant::fromValue(date.DatePart())}});
}

void RegisterContributionProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_ZUS_StawkiWspolne"),
                           {QStringLiteral("@Data"), QStringLiteral("@Stawka")},
                           [](db::ProcedureCall& call) {
                               const TDateTime date = call.DateArg(QStringLiteral("@Data"));
                               const int column = int(call.IntArg(QStringLiteral("@Stawka")));
                               call.Results.push_back(contributionValueRow(QStringLiteral("WARTOSC"),
                                                               KP_ZUS_StawkiWspolne(call.Connection, date, column)));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_ZUS_Wynagrodzenie_Za_IV_Kw"),
                           {QStringLiteral("@Data")},
                           [](db::ProcedureCall& call) {
                               const TDateTime date = call.DateArg(QStringLiteral("@Data"));
                               call.Results.push_back(contributionValueRow(QStringLiteral("Wynagrodzenie_Za_IV_Kw"),
                                                               KP_ZUS_Wynagrodzenie_Za_IV_Kw(call.Connection, date)));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_ZUS_Wynagrodzenie_Minimalne"),
                           {QStringLiteral("@Data")},
                           [](db::ProcedureCall& call) {
                               const TDateTime date = call.DateArg(QStringLiteral("@Data"));
                               call.Results.push_back(contributionValueRow(QStringLiteral("WARTOSC"),
                                                               KP_ZUS_Wynagrodzenie_Minimalne(call.Connection, date)));
                           }});
}

} // namespace dormo::database
