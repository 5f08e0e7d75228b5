#include "database/procedures/ExchangeRates.h"

#include <cmath>

#include <QDateTime>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/DataCzas.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// A day off recurring every year is stored in this year.
constexpr int kEveryYear = 1980;
// How far back the previous working day is looked for when the caller gives no limit.
constexpr int kDefaultDaysBack = 7;

QString dayText(const QDate& day)
{
    return day.toString(Qt::ISODate);
}

void previousWorkingDay(db::ProcedureCall& call)
{
    const QDate day = call.DateArg(QStringLiteral("@Data")).Date();
    const QVariant limit = call.Arg(QStringLiteral("@Dni"));
    const int daysBack = limit.isNull() ? kDefaultDaysBack : int(call.IntArg(QStringLiteral("@Dni")));
    db::RowSet rows;
    rows.columns = {QStringLiteral("Data")};
    const QDate found = PreviousWorkingDay(call.Connection, day, daysBack);
    if (found.isValid()) rows.AddRow({dayText(found)});
    call.Results.push_back(std::move(rows));
}

bool sameRate(double a, double b)
{
    return std::llround(a * 10000.0) == std::llround(b * 10000.0);
}

// Adds a mid rate of PLN for the currency to the bank's table of the day, making the table (at
// 00:00 of the day) when the bank has none that day. A pair already in the table with the same
// rate and multiplier is left as it is; with another one the call is refused.
void addRate(db::ProcedureCall& call)
{
    TADOConnection& connection = call.Connection;
    const int bank = int(call.IntArg(QStringLiteral("@IdBanku")));
    const QDate day = call.DateArg(QStringLiteral("@Data")).Date();
    const QString symbol = call.Arg(QStringLiteral("@Symbol")).toString().trimmed();
    const double mid = call.Arg(QStringLiteral("@KursSredni")).toDouble();
    const int multiplier = int(call.IntArg(QStringLiteral("@Przelicznik")));
    if (!day.isValid() || symbol.isEmpty() || multiplier < 1 || mid <= 0)
        throw EADOError(QStringLiteral("KP_DodajKursWaluty: niepełne dane kursu (bank %1, dzień %2, waluta %3)")
                            .arg(bank)
                            .arg(dayText(day), symbol));
    const int newTable = bank > 0 ? 1 : 0;
    const QVariantMap dayParams{{QStringLiteral("bank"), bank},
                                {QStringLiteral("od"), dayText(day)},
                                {QStringLiteral("do"), dayText(day.addDays(1))},
                                {QStringLiteral("nowa"), newTable}};
    QVariant table = connection.Scalar(QStringLiteral("select ID from V_DATA_KURSU where ID_BANKU = :bank and "
                                                      "DATA_KURSU >= :od and DATA_KURSU < :do and NOWA_TABELA = :nowa "
                                                      "order by DATA_KURSU desc limit 1"),
                                       dayParams);
    if (table.isNull()) {
        const TDateTime midnight(day);
        table = connection.Scalar(
            QStringLiteral("insert into V_DATA_KURSU (DATA_KURSU, DATA_KURSU_CL, GODZ_KURSU_CL, ID_BANKU, NOWA_TABELA) "
                           "values (:chwila, :dzien, :godzina, :bank, :nowa) returning ID"),
            {{QStringLiteral("chwila"), dayText(day) + QStringLiteral(" 00:00:00")},
             {QStringLiteral("dzien"), TDataCzas::SQLToClarionDate(midnight)},
             {QStringLiteral("godzina"), TDataCzas::SQLToClarionTime(midnight)},
             {QStringLiteral("bank"), bank},
             {QStringLiteral("nowa"), newTable}});
        if (table.isNull()) throw EADOError(QStringLiteral("KP_DodajKursWaluty: nie utworzono tabeli kursów"));
    }
    const QVariantMap pair{{QStringLiteral("tabela"), table},
                           {QStringLiteral("zrodlo"), QStringLiteral("PLN")},
                           {QStringLiteral("cel"), symbol}};
    const auto present = connection.Query(QStringLiteral("select KURS_SREDNI, PRZELICZNIK from V_KURS_WALUTY where "
                                                         "ID_DATY_KURSU = :tabela and SYMBOL_ZRODLOWEJ = :zrodlo and "
                                                         "SYMBOL_DOCELOWEJ = :cel"),
                                          pair);
    if (present && !present->AtEnd()) {
        const double stored = present->Value(0).toDouble();
        const int storedMultiplier = present->Value(1).toInt();
        if (sameRate(stored, mid) && storedMultiplier == multiplier) return;
        throw EADOError(QStringLiteral("W tabeli kursów z dnia %1 jest już kurs %2 PLN za %3 %4.")
                            .arg(dayText(day))
                            .arg(stored, 0, 'f', 4)
                            .arg(storedMultiplier)
                            .arg(symbol));
    }
    QVariantMap values = pair;
    values.insert(QStringLiteral("zakup"), call.Arg(QStringLiteral("@KursZakupu")));
    values.insert(QStringLiteral("sprzedaz"), call.Arg(QStringLiteral("@KursSprzedazy")));
    values.insert(QStringLiteral("sredni"), mid);
    values.insert(QStringLiteral("przelicznik"), multiplier);
    connection.Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, "
                                   "KURS_ZAKUPU, KURS_SPRZEDAZY, KURS_SREDNI, PRZELICZNIK) values (:tabela, :zrodlo, "
                                   ":cel, :zakup, :sprzedaz, :sredni, :przelicznik)"),
                    values);
}

} // namespace

QSet<QDate> DaysOff(TADOConnection& connection, const QDate& from, const QDate& to)
{
    QSet<QDate> days;
    const auto rows = connection.Query(
        QStringLiteral("select DataWolna from KP_DNI_WOLNE where (DataWolna >= :od and DataWolna <= :do) or "
                       "(DataWolna >= :rokOd and DataWolna <= :rokDo)"),
        {{QStringLiteral("od"), dayText(from)},
         {QStringLiteral("do"), dayText(to)},
         {QStringLiteral("rokOd"), dayText(QDate(kEveryYear, 1, 1))},
         {QStringLiteral("rokDo"), dayText(QDate(kEveryYear, 12, 31))}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QDate stored = QDate::fromString(rows->Value(0).toString().left(10), Qt::ISODate);
        if (!stored.isValid()) continue;
        if (stored.year() != kEveryYear) {
            days.insert(stored);
            continue;
        }
        for (int year = from.year(); year <= to.year(); ++year) {
            // A 29 February stands only in leap years.
            const QDate inYear(year, stored.month(), stored.day());
            if (inYear.isValid() && inYear >= from && inYear <= to) days.insert(inYear);
        }
    }
    return days;
}

QDate PreviousWorkingDay(TADOConnection& connection, const QDate& day, int maxDaysBack)
{
    if (!day.isValid() || maxDaysBack < 0) return {};
    const QDate earliest = day.addDays(-maxDaysBack);
    const QSet<QDate> off = DaysOff(connection, earliest, day);
    for (QDate candidate = day; candidate >= earliest; candidate = candidate.addDays(-1))
        if (candidate.dayOfWeek() <= 5 && !off.contains(candidate)) return candidate;
    return {};
}

void RegisterExchangeRateProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_PoprzedniPracujacy"), {QStringLiteral("@Data"), QStringLiteral("@Dni")},
                           previousWorkingDay});
    db::RegisterProcedure({QStringLiteral("KP_DodajKursWaluty"),
                           {QStringLiteral("@IdBanku"), QStringLiteral("@Data"), QStringLiteral("@Symbol"),
                            QStringLiteral("@KursZakupu"), QStringLiteral("@KursSprzedazy"),
                            QStringLiteral("@KursSredni"), QStringLiteral("@Przelicznik")},
                           addRate});
}

} // namespace dormo::database
