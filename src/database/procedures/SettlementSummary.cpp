#include "database/procedures/SettlementSummary.h"

#include <cmath>

#include <QDate>
#include <QDateTime>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlFunctions.h"

namespace dormo::database {

namespace {

const QStringList kSummaryParameters = {QStringLiteral("@ID")};

QString documentKind(int type)
{
    switch (type) {
    case 1: return QStringLiteral("Przelew wychodzący");
    case 2: return QStringLiteral("Zapłata wychodząca");
    case 3: return QStringLiteral("KW");
    case 4: return QStringLiteral("Płatność wychodząca");
    case 5: return QStringLiteral("Kompensata");
    case 101: return QStringLiteral("Przelew przychodzący");
    case 102: return QStringLiteral("Zapłata przychodząca");
    case 103: return QStringLiteral("KP");
    case 104: return QStringLiteral("Płatność przychodząca");
    case 105: return QStringLiteral("Kompensata");
    default: return QStringLiteral("Dokument finansowy");
    }
}

// Sums in whole grosze, so that no binary sum decides a cent.
struct Total
{
    qint64 grosze = 0;
    bool any = false;
    void Add(const QVariant& value)
    {
        if (value.isNull() || !value.isValid()) return;
        grosze += std::llround(value.toDouble() * 100.0);
        any = true;
    }
    QVariant Value() const { return any ? QVariant(double(grosze) / 100.0) : QVariant(); }
};

void settlementSummary(db::ProcedureCall& call)
{
    const qint64 id = std::llabs(call.IntArg(kSummaryParameters[0]));
    auto rows = call.Connection.Query(
        QStringLiteral(
            "select R.ID, D.ID_TYPU, coalesce(D.Numer, R.NUMER), coalesce(D.Data, R.DATA), R.KWOTA_WAL, D.SYM_WALUTY, "
            "D.KURS, case when R.KWOTA is not null then R.KWOTA when R.KWOTA_WAL is not null and D.KURS is not null "
            "then round(R.KWOTA_WAL * D.KURS / case when coalesce(D.PRZELICZNIK_KURSU, 0) = 0 then 1 "
            "else D.PRZELICZNIK_KURSU end, 2) end, R.ROZNICA_KURSOWA_BRUTTO, R.ROZNICA_KURSOWA_NETTO "
            "from KP_ROZRACHUNEK R join KP_DOKUMENT_FINANSOWY D on D.ID_Dokumentu_Finansowego = R.ID_DOKUMENTU_FINANSOWEGO "
            "where R.ID_ZAPISU = (select case when Z.IDDokumentuNadrzednego <> 0 then Z.IDDokumentuNadrzednego "
            "else Z.ID end from KP_ZAPIS Z where Z.ID = :id) and coalesce(R.MP90, 0) = 0 "
            "order by coalesce(D.Data, R.DATA), R.ID"),
        {{QStringLiteral("id"), id}});
    const QStringList columns = {QStringLiteral("Rodzaj dokumentu"),      QStringLiteral("Numer"),
                                 QStringLiteral("Data dok. fin."),        QStringLiteral("Kwota w walucie"),
                                 QStringLiteral("Symbol waluty"),         QStringLiteral("Kurs"),
                                 QStringLiteral("Kwota w PLN"),           QStringLiteral("Różnica kursowa brutto"),
                                 QStringLiteral("Różnica kursowa netto"), QStringLiteral("ID"),
                                 QStringLiteral("SortOrder")};
    db::RowSet details;
    details.columns = columns;
    Total foreign, base, gross, net;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        foreign.Add(rows->Value(4));
        base.Add(rows->Value(7));
        gross.Add(rows->Value(8));
        net.Add(rows->Value(9));
        details.AddRow({documentKind(rows->Value(1).toInt()), rows->Value(2), rows->Value(3), rows->Value(4),
                        rows->Value(5), rows->Value(6), rows->Value(7), rows->Value(8), rows->Value(9), rows->Value(0),
                        0});
    }
    const QVariantList totals = {QStringLiteral("Razem"), QVariant(), QVariant(), foreign.Value(), QVariant(),
                                 QVariant(), base.Value(), gross.Value(), net.Value(), QVariant(), 1};
    details.AddRow(totals);
    db::RowSet totalsOnly;
    totalsOnly.columns = columns;
    totalsOnly.AddRow(totals);
    call.Results.push_back(std::move(details));
    call.Results.push_back(std::move(totalsOnly));
}

// Today's local date. A list asks for it on every row it reads, and each reading of the local
// date consults the time zone's files; the clock itself is cheap, so the date is kept until the
// clock leaves the day it was read for (at midnight, or when the clock is set back).
QDate today()
{
    thread_local QDate date;
    thread_local qint64 dayStarts = 0;
    thread_local qint64 dayEnds = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!date.isValid() || now < dayStarts || now >= dayEnds) {
        date = QDate::currentDate();
        dayStarts = date.startOfDay().toMSecsSinceEpoch();
        dayEnds = date.addDays(1).startOfDay().toMSecsSinceEpoch();
    }
    return date;
}

QVariant daysToDate(const QVariantList& args)
{
    if (args.isEmpty() || args.front().isNull()) return {};
    const QDate date = QDate::fromString(args.front().toString().left(10), Qt::ISODate);
    if (!date.isValid()) return {};
    return today().daysTo(date);
}

} // namespace

void RegisterSettlementSummary()
{
    db::RegisterSqlFunction({.name = QStringLiteral("KP_DniDoTerminu"),
                             .argumentCount = 1,
                             .body = daysToDate,
                             .deterministic = false,
                             .serverDefinition = QStringLiteral(
                                 "create or replace function KP_DniDoTerminu(d text) returns integer language sql "
                                 "stable as $$ select case when d ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' "
                                 "then cast(left(d, 10) as date) - current_date end $$")});
    db::RegisterProcedure({QStringLiteral("KP_W_ZestawienieRozliczen"), kSummaryParameters, settlementSummary});
}

} // namespace dormo::database
