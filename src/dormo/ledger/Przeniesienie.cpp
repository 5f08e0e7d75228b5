#include "dormo/ledger/Przeniesienie.h"

#include <QDate>

#include "database/procedures/Identifiers.h"
#include "database/procedures/LedgerTemplates.h"
#include "dormo/ledger/EntryColumns.h"
#include "dormo/ledger/EntryRow.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

const char* const kPrzeniesienieArgs[] = {"IDFirmy", "Rok", "Miesiac"};

QDate przeniesienieMonth(int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        throw Exception(QStringLiteral("Nieprawidłowy miesiąc danych z przeniesienia: %1.%2").arg(month).arg(year));
    return first;
}

// The month's carried-forward rows of the company in the direction, oldest first.
QList<qint64> przeniesienieRows(TADOConnection& connection, int companyId, const QDate& first, int direction,
                                bool summaries)
{
    QList<qint64> ids;
    const auto rows = connection.Query(
        QStringLiteral("select ID from KP_ZAPIS where id_firmy_abs = :firma and NR_ZAPISU_KSIEGI = 0 and "
                       "NR_ZAPISU_REJESTRU = 0 and DATA_ZAPISU between :od and :do and KIERUNEK = :kierunek and "
                       "((STATUS & :bit) <> 0 or (RENUMERUJ = 0 and :podsumowania = 1)) order by ID"),
        {{QStringLiteral("firma"), companyId},
         {QStringLiteral("od"), first.toString(Qt::ISODate)},
         {QStringLiteral("do"), first.addMonths(1).addDays(-1).toString(Qt::ISODate)},
         {QStringLiteral("kierunek"), direction},
         {QStringLiteral("bit"), StatusBit(EntryStatus::CarriedForward)},
         {QStringLiteral("podsumowania"), summaries ? 1 : 0}});
    for (; rows && !rows->AtEnd(); rows->Next())
        ids << rows->Value(0).toLongLong();
    return ids;
}

QList<double> przeniesienieValues(const dormo::db::ProcedureCall& call, const QStringList& names)
{
    QList<double> values;
    for (const QString& name : names) {
        bool ok = false;
        const QVariant v = call.Arg(name);
        const double value = v.isNull() ? 0.0 : v.toDouble(&ok);
        if (!v.isNull() && !ok)
            throw Exception(QStringLiteral("Nieprawidłowa kwota danych z przeniesienia: ") + v.toString());
        values << value;
    }
    return values;
}

// 1 revenue or 2 expenses; anything else raises.
int przeniesienieGroup(const dormo::db::ProcedureCall& call)
{
    const int group = int(call.IntArg(QStringLiteral("Grupa")));
    if (group != 1 && group != 2)
        throw Exception(QStringLiteral("Nieprawidłowa grupa danych z przeniesienia: %1").arg(group));
    return group;
}

QStringList przeniesienieParams(const QStringList& values)
{
    QStringList names;
    for (const char* name : kPrzeniesienieArgs)
        names << QString::fromLatin1(name);
    return names + values + QStringList{QStringLiteral("Usun")};
}

} // namespace

void ZapiszPrzeniesienie(TADOConnection& connection, int companyId, int year, int month, int direction,
                         const QList<double>& values, const QList<int>& columns, bool remove, bool summaries)
{
    const QDate first = przeniesienieMonth(year, month);
    const QList<qint64> existing = przeniesienieRows(connection, companyId, first, direction, summaries);
    for (const qint64 id : existing)
        connection.Exec(QStringLiteral("delete from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), id}});
    if (remove)
        return;
    // The row keeps its id from save to save.
    const qint64 id = existing.isEmpty()
                          ? dormo::database::TakeIdentifier(connection, 8, {{QStringLiteral("KP_ZAPIS"), QStringLiteral("ID")}}) + 1
                          : existing.first();
    const QDate booked = first.addMonths(1).addDays(-1);
    TWierszZapisu row;
    row.Ustaw(QStringLiteral("ID"), id)
        .Ustaw(QStringLiteral("ID_FIRMY"), companyId)
        .Ustaw(QStringLiteral("DATA_ZAPISU"), booked)
        .Ustaw(QStringLiteral("OPIS_ZDARZENIA"), QStringLiteral("Dane z przeniesienia"))
        .Ustaw(QStringLiteral("NR_ZAPISU_KSIEGI"), 0)
        .Ustaw(QStringLiteral("NR_ZAPISU_REJESTRU"), 0)
        .Ustaw(QStringLiteral("KIERUNEK"), direction)
        .Ustaw(QStringLiteral("SYM_WALUTY"), QStringLiteral("PLN"))
        .Ustaw(QStringLiteral("STATUS"), StatusBit(EntryStatus::CarriedForward));
    double total = 0;
    for (int i = 0; i < values.size() && i < 9; ++i) {
        const QString n = QString::number(i + 1);
        row.Ustaw(i == 0 ? QStringLiteral("KOLUMNA") : QStringLiteral("kolumna") + n, columns.value(i));
        row.Ustaw(QStringLiteral("wartosc") + n, values[i]);
        total += values[i];
    }
    row.Ustaw(QStringLiteral("KWOTA_ZAPISU"), total);
    row.Wstaw(connection);
}

void RegisterCarriedForward()
{
    using dormo::db::ProcedureCall;
    const auto common = [](ProcedureCall& call, int& company, int& year, int& month) {
        company = int(call.IntArg(QStringLiteral("IDFirmy")));
        year = int(call.IntArg(QStringLiteral("Rok")));
        month = int(call.IntArg(QStringLiteral("Miesiac")));
        return call.Arg(QStringLiteral("Usun")).toInt() != 0;
    };
    // Ledger: revenue in columns 7 and 8, expenses in 10 to 13 (the year's columns, stored in
    // the base numbering).
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_X_PRZENIESIENIE"),
         przeniesienieParams({QStringLiteral("Grupa"), QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3"),
                              QStringLiteral("K4")}),
         [common](ProcedureCall& call) {
             int company = 0, year = 0, month = 0;
             const bool remove = common(call, company, year, month);
             const int group = przeniesienieGroup(call);
             const QList<double> all = przeniesienieValues(
                 call, {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3"), QStringLiteral("K4")});
             const QList<int> inYear = group == 1 ? QList<int>{7, 8} : QList<int>{10, 11, 12, 13};
             const int version = dormo::database::DefaultLedgerTemplateVersion(year);
             QList<int> columns;
             for (const int column : inYear)
                 columns << dormo::database::BaseColumn(column, version);
             // The ledger's revenue may stand in an older summary row without the mark: it is
             // replaced, not doubled.
             ZapiszPrzeniesienie(call.Connection, company, year, month, group, all.mid(0, inYear.size()), columns,
                                 remove, group == 1);
         }});
    // Rental register: the revenue, and the costs in the second amount column.
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_N_PRZENIESIENIE"), przeniesienieParams({QStringLiteral("Grupa"), QStringLiteral("Kwota")}),
         [common](ProcedureCall& call) {
             int company = 0, year = 0, month = 0;
             const bool remove = common(call, company, year, month);
             const int group = przeniesienieGroup(call);
             const double amount = przeniesienieValues(call, {QStringLiteral("Kwota")}).first();
             if (group == 1)
                 ZapiszPrzeniesienie(call.Connection, company, year, month, 1, {amount}, {1}, remove);
             else
                 ZapiszPrzeniesienie(call.Connection, company, year, month, 2, {0.0, amount}, {0, 1}, remove);
         }});
    // Flat-rate register: the revenue at each of the nine rates of the year, by position.
    QStringList rates;
    for (int i = 1; i <= 9; ++i)
        rates << QStringLiteral("S%1").arg(i);
    dormo::db::RegisterProcedure({QStringLiteral("KP_R_PRZENIESIENIE"), przeniesienieParams(rates),
                                  [common, rates](ProcedureCall& call) {
                                      int company = 0, year = 0, month = 0;
                                      const bool remove = common(call, company, year, month);
                                      ZapiszPrzeniesienie(call.Connection, company, year, month, 1,
                                                          przeniesienieValues(call, rates),
                                                          {1, 2, 3, 4, 5, 6, 7, 8, 9}, remove);
                                  }});
}

} // namespace Dormos
