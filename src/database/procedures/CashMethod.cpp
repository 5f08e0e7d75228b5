#include "database/procedures/CashMethod.h"

#include "database/procedures/Settlements.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

namespace {

// The company's posted main entries of the booking range (alias-free, KP_ZAPIS).
const char* const kRangeFilter = "ID_FIRMY = :firma and IDDokumentuNadrzednego = 0 and DATA_ZAPISU >= :od and "
                                 "DATA_ZAPISU <= :do";

QVariantMap rangeValues(int companyId, const QDate& from, const QDate& to)
{
    return {{QStringLiteral("firma"), companyId},
            {QStringLiteral("od"), from.toString(Qt::ISODate)},
            {QStringLiteral("do"), to.toString(Qt::ISODate)}};
}

// The payment dates of an entry: its settlement rows that pay it (MP90 0).
QString paymentDate(const QString& aggregate)
{
    return QStringLiteral("(select %1(r.DATA) from KP_ROZRACHUNEK r where r.ID_ZAPISU = KP_ZAPIS.ID and "
                          "coalesce(r.MP90, 0) = 0)")
        .arg(aggregate);
}

// Sets the column to the value where it differs, so that a run with nothing changed writes nothing.
int setWhereDifferent(TADOConnection& connection, const QString& column, const QString& value, const QString& which,
                      const QVariantMap& values)
{
    return connection.Exec(QStringLiteral("update KP_ZAPIS set %1 = %2 where %3 and %4 and "
                                          "coalesce(%1, '') <> coalesce(%2, '')")
                               .arg(column, value, QString::fromLatin1(kRangeFilter), which),
                           values);
}

void recalculateCashMethodProc(db::ProcedureCall& call)
{
    RecalculateCashMethod(call.Connection, int(call.IntArg(QStringLiteral("@ID_FIRMY"))),
                          call.DateArg(QStringLiteral("@OD")).Date(), call.DateArg(QStringLiteral("@DO")).Date());
}

void updateMultipleSettlementsProc(db::ProcedureCall& call)
{
    UpdateMultipleSettlements(call.Connection, int(call.IntArg(QStringLiteral("@ID_FIRMY"))),
                              call.DateArg(QStringLiteral("@OD")).Date(), call.DateArg(QStringLiteral("@DO")).Date());
}

} // namespace

int RecalculateCashMethod(TADOConnection& connection, int companyId, const QDate& from, const QDate& to)
{
    int changed = 0;
    const QVariantMap values = rangeValues(companyId, from, to);
    connection.RunInTransaction([&](TADOConnection& c) {
        const QString subject = QStringLiteral("MP = 1 and coalesce(nie_rozliczaj, 0) = 0");
        // A sale: the tax is due on the day the first payment, whole or part, came in.
        changed += setWhereDifferent(c, QStringLiteral("DATA_NALICZENIA_VAT"), paymentDate(QStringLiteral("min")),
                                     subject + QStringLiteral(" and coalesce(KIERUNEK, 0) <> 2"), values);
        // A purchase: deducted in the month of the payment that settled it in full (the remaining
        // amount the settlement engine keeps with every payment says whether it is).
        changed += setWhereDifferent(
            c, QStringLiteral("MIESIAC_ODLICZENIA_VAT"),
            QStringLiteral("case when round(coalesce(Pozostalo_WAL, 0) * 100) = 0 then substr(%1, 1, 8) || '01' end")
                .arg(paymentDate(QStringLiteral("max"))),
            subject + QStringLiteral(" and KIERUNEK = 2"), values);
        return true;
    });
    return changed;
}

int UpdateMultipleSettlements(TADOConnection& connection, int companyId, const QDate& from, const QDate& to)
{
    QList<int> entries;
    connection.RunInTransaction([&](TADOConnection& c) {
        const db::Recordset rows =
            // The rows are grouped first: the entries' wide rows are read only for those paid twice.
            c.Query(QStringLiteral("select ID from KP_ZAPIS where ID in (select ID_ZAPISU from KP_ROZRACHUNEK where "
                                   "coalesce(MP90, 0) = 0 group by ID_ZAPISU having min(ID_DOKUMENTU_FINANSOWEGO) <> "
                                   "max(ID_DOKUMENTU_FINANSOWEGO)) and %1")
                        .arg(QString::fromLatin1(kRangeFilter)),
                    rangeValues(companyId, from, to));
        for (; rows && !rows->AtEnd(); rows->Next())
            entries << rows->Value(0).toInt();
        RecomputeEntries(c, entries);
        return true;
    });
    return int(entries.size());
}

void RegisterCashMethodProcedures()
{
    const QStringList arguments{QStringLiteral("@ID_FIRMY"), QStringLiteral("@OD"), QStringLiteral("@DO"),
                                QStringLiteral("@FLAGA")};
    db::RegisterProcedure({QStringLiteral("KP_PrzeliczTrybKasowy"), arguments, recalculateCashMethodProc});
    db::RegisterProcedure({QStringLiteral("KP_AktualizujRozrachunkiWielokrotne"), arguments, updateMultipleSettlementsProc});
}

} // namespace dormo::database
