#include "database/procedures/ExchangeRates.h"

#include <algorithm>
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
        table = AddRateTable(connection, newTable != 0, bank, QDateTime(day, QTime(0, 0)));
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

// DodajDateKursu(@NowaTabela, @IdBanku, @Data): one row with the new table's ID.
void addRateTable(db::ProcedureCall& call)
{
    const bool newTable = call.IntArg(QStringLiteral("@NowaTabela")) != 0;
    const int bank = int(call.IntArg(QStringLiteral("@IdBanku")));
    const QDateTime moment = call.DateArg(QStringLiteral("@Data")).ToQDateTime();
    db::RowSet rows;
    rows.columns = {QStringLiteral("ID")};
    rows.AddRow({AddRateTable(call.Connection, newTable, bank, moment)});
    call.ReturnValue = rows.rows.front().front();
    call.Results.push_back(std::move(rows));
}

// UsunDateKursu(@ID): the table and, by the foreign key, its rates.
void deleteRateTable(db::ProcedureCall& call)
{
    call.Connection.Exec(QStringLiteral("delete from V_DATA_KURSU where ID = :id"),
                         {{QStringLiteral("id"), call.IntArg(QStringLiteral("@ID"))}});
}

// KP_NastepnyPracujacy_EBC(@Data, @Dni): the ECB working day after the day, in the column
// "Dzien"; no row when there is none within the limit.
void nextTargetWorkingDay(db::ProcedureCall& call)
{
    const QDate day = call.DateArg(QStringLiteral("@Data")).Date();
    const QVariant limit = call.Arg(QStringLiteral("@Dni"));
    // Easter and Christmas close at most four days in a row, with a weekend seven.
    const int daysAhead = limit.isNull() ? 10 : int(call.IntArg(QStringLiteral("@Dni")));
    db::RowSet rows;
    rows.columns = {QStringLiteral("Dzien")};
    const QDate found = NextTargetWorkingDay(call.Connection, day, daysAhead);
    if (found.isValid()) rows.AddRow({dayText(found)});
    call.Results.push_back(std::move(rows));
}

// The dated rows of a calendar table between two days and its rows of kEveryYear in every year
// of the range.
QSet<QDate> calendarDays(TADOConnection& connection, const QString& table, const QString& column, const QDate& from,
                         const QDate& to)
{
    QSet<QDate> days;
    const auto rows = connection.Query(QStringLiteral("select ") + column + QStringLiteral(" from ") + table +
                                           QStringLiteral(" where (") + column + QStringLiteral(" >= :od and ") +
                                           column + QStringLiteral(" <= :do) or (") + column +
                                           QStringLiteral(" >= :rokOd and ") + column + QStringLiteral(" <= :rokDo)"),
                                       {{QStringLiteral("od"), dayText(from)},
                                        {QStringLiteral("do"), dayText(to)},
                                        {QStringLiteral("rokOd"), dayText(QDate(kEveryYear, 1, 1))},
                                        {QStringLiteral("rokDo"), dayText(QDate(kEveryYear, 12, 31))}});
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const QDate stored = QDate::fromString(rows->Value(0).toString().left(10), Qt::ISODate);
        if (!stored.isValid()) continue;
        if (stored.year() != kEveryYear) {
            if (stored >= from && stored <= to) days.insert(stored);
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

} // namespace

RateTableMoment RateMoment(const QDateTime& moment)
{
    const QDateTime whole(moment.date(), QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    const TDateTime value(whole);
    return {whole.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), TDataCzas::SQLToClarionDate(value),
            TDataCzas::SQLToClarionTime(value)};
}

int AddRateTable(TADOConnection& connection, bool newTable, int bank, const QDateTime& moment)
{
    if (bank < -1 || !moment.isValid())
        throw EADOError(QStringLiteral("DodajDateKursu: niepoprawny bank (%1) lub data").arg(bank));
    const RateTableMoment stored = RateMoment(moment);
    QVariantMap values{{QStringLiteral("chwila"), stored.text},
                       {QStringLiteral("dzien"), stored.clarionDate},
                       {QStringLiteral("godzina"), stored.clarionTime},
                       {QStringLiteral("bank"), bank},
                       {QStringLiteral("nowa"), newTable ? 1 : 0}};
    QVariant id;
    if (bank == -1 && !newTable) {
        // Below every id there is: positive ids come from the table's own counter.
        const int lowest = connection.Scalar(QStringLiteral("select coalesce(min(ID), 0) from V_DATA_KURSU")).toInt();
        values.insert(QStringLiteral("id"), std::min(lowest, 0) - 1);
        id = connection.Scalar(
            QStringLiteral("insert into V_DATA_KURSU (ID, DATA_KURSU, DATA_KURSU_CL, GODZ_KURSU_CL, ID_BANKU, "
                           "NOWA_TABELA) values (:id, :chwila, :dzien, :godzina, :bank, :nowa) returning ID"),
            values);
    } else {
        id = connection.Scalar(
            QStringLiteral("insert into V_DATA_KURSU (DATA_KURSU, DATA_KURSU_CL, GODZ_KURSU_CL, ID_BANKU, NOWA_TABELA) "
                           "values (:chwila, :dzien, :godzina, :bank, :nowa) returning ID"),
            values);
    }
    if (id.isNull()) throw EADOError(QStringLiteral("DodajDateKursu: nie utworzono tabeli kursów"));
    return id.toInt();
}

int StoreImportedRates(TADOConnection& connection, int bank, bool newTable, const QList<ImportedDay>& days)
{
    int typedReplaced = 0;
    connection.BeginTrans();
    try {
        for (const ImportedDay& day : days) {
            const QVariantMap range{{QStringLiteral("bank"), bank},
                                    {QStringLiteral("nowa"), newTable ? 1 : 0},
                                    {QStringLiteral("od"), dayText(day.day)},
                                    {QStringLiteral("do"), dayText(day.day.addDays(1))},
                                    {QStringLiteral("polnoc"), dayText(day.day) + QStringLiteral(" 00:00:00")}};
            typedReplaced += connection
                                 .Scalar(QStringLiteral("select count(*) from V_DATA_KURSU where ID_BANKU = :bank and "
                                                        "NOWA_TABELA = :nowa and DATA_KURSU >= :od and DATA_KURSU < :do "
                                                        "and DATA_KURSU <> :polnoc"),
                                         range)
                                 .toInt();
            QVariantMap bounds = range;
            bounds.remove(QStringLiteral("polnoc"));
            connection.Exec(QStringLiteral("delete from V_DATA_KURSU where ID_BANKU = :bank and NOWA_TABELA = :nowa and "
                                           "DATA_KURSU >= :od and DATA_KURSU < :do"),
                            bounds);
            if (day.rates.isEmpty()) continue;
            const int table = AddRateTable(connection, newTable, bank, QDateTime(day.day, QTime(0, 0)));
            for (const ImportedRate& rate : day.rates)
                connection.Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, "
                                               "SYMBOL_DOCELOWEJ, KURS_ZAKUPU, KURS_SPRZEDAZY, KURS_SREDNI, PRZELICZNIK, "
                                               "PRZEZ_ODWROTNOSC) values (:tabela, :zrodlo, :cel, :zakup, :sprzedaz, "
                                               ":sredni, :przelicznik, 0)"),
                                {{QStringLiteral("tabela"), table},
                                 {QStringLiteral("zrodlo"), rate.source},
                                 {QStringLiteral("cel"), rate.target},
                                 {QStringLiteral("zakup"), rate.buying},
                                 {QStringLiteral("sprzedaz"), rate.selling},
                                 {QStringLiteral("sredni"), rate.mid},
                                 {QStringLiteral("przelicznik"), rate.multiplier}});
        }
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
    connection.CommitTrans();
    return typedReplaced;
}

QSet<QDate> TargetClosingDays(TADOConnection& connection, const QDate& from, const QDate& to)
{
    return calendarDays(connection, QStringLiteral("KP_DNI_ZAMKNIECIA_TARGET"), QStringLiteral("DataZamkniecia"), from,
                        to);
}

QDate NextTargetWorkingDay(TADOConnection& connection, const QDate& day, int maxDaysAhead)
{
    if (!day.isValid() || maxDaysAhead < 1) return {};
    const QDate latest = day.addDays(maxDaysAhead);
    const QSet<QDate> closed = TargetClosingDays(connection, day.addDays(1), latest);
    for (QDate candidate = day.addDays(1); candidate <= latest; candidate = candidate.addDays(1))
        if (candidate.dayOfWeek() <= 5 && !closed.contains(candidate)) return candidate;
    return {};
}

QSet<QDate> DaysOff(TADOConnection& connection, const QDate& from, const QDate& to)
{
    return calendarDays(connection, QStringLiteral("KP_DNI_WOLNE"), QStringLiteral("DataWolna"), from, to);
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
    db::RegisterProcedure({QStringLiteral("DodajDateKursu"),
                           {QStringLiteral("@NowaTabela"), QStringLiteral("@IdBanku"), QStringLiteral("@Data")},
                           addRateTable});
    db::RegisterProcedure({QStringLiteral("UsunDateKursu"), {QStringLiteral("@ID")}, deleteRateTable});
    db::RegisterProcedure({QStringLiteral("KP_NastepnyPracujacy_EBC"), {QStringLiteral("@Data"), QStringLiteral("@Dni")},
                           nextTargetWorkingDay});
}

} // namespace dormo::database
