// The dated rate frame's look-ups over twenty years of NBP and ECB rate tables (about half a
// million rates), against plain Qt: a QSqlQuery on a connection of its own, prepared once, reading
// the same rows with the same indexed statement. Each iteration does 10 000 look-ups, each the
// rate of a day and the test whether a rate stands in the tables, as a state change of an active
// frame runs them. And the rate-days list over the same tables with its three rate kinds on (65
// relations, 195 rate columns): the relations read and the first and the last page (Ctrl+End),
// against plain SQL reading the relations and pivoting the same pages with one grouped query
// each. Prints the ratios and their goals:
//   Lookups       10 000 × (rate of a day + rate-in-table test); goal 1.5x.
//   RateDaysList  relations + first page + last page of the list; goal 1.5x.
//   StoreYear     a downloaded year (250 days of NBP and of ECB's two tables, about 24 500 rates)
//                 stored into days without tables, against plain prepared INSERTs of the same
//                 rows in one transaction; goal 1.5x.
#include <QSqlQuery>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/ExchangeRates.h"
#include "dormo/currencies/DatyKursowB.h"
#include "dormo/currencies/RateLookup.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_rates {
namespace {

constexpr int kLookups = 10000;
const char* const kSymbols[] = {"EUR", "USD", "CHF", "GBP", "JPY", "HUF", "CZK", "NOK"};

BenchProgram& ratesProgram()
{
    static BenchProgram p([](TADOConnection& c) {
        // Working days of 2006-2025; one NBP table (12:15) and one ECB table (16:00) each.
        for (const auto& [bank, time] : {std::pair{0, "12:15:00"}, std::pair{-1, "16:00:00"}})
            c.Exec(QStringLiteral("with recursive n(d) as (select date('2006-01-01') union all "
                                  "select date(d, '+1 day') from n where d < '2025-12-31') "
                                  "insert into V_DATA_KURSU (DATA_KURSU, ID_BANKU, NOWA_TABELA) "
                                  "select d || ' ' || :time, :bank, 0 from n where strftime('%w', d) not in ('0', '6')"),
                   {{QStringLiteral("time"), QString::fromLatin1(time)}, {QStringLiteral("bank"), bank}});
        // Every currency of the file against PLN in both banks' tables, and against EUR in the ECB's.
        c.Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, "
                              "KURS_SREDNI, PRZELICZNIK) select D.ID, 'PLN', W.SYM_WALUTY, "
                              "1 + (D.ID % 997) / 1000.0, coalesce(W.MNOZNIK_WALUTY, 1) from V_DATA_KURSU D "
                              "cross join WALUTY W where W.SYM_WALUTY <> 'PLN'"));
        c.Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, "
                              "KURS_SREDNI, PRZELICZNIK) select D.ID, W.SYM_WALUTY, 'EUR', "
                              "1 + (D.ID % 991) / 1000.0, 1 from V_DATA_KURSU D "
                              "cross join WALUTY W where D.ID_BANKU = -1 and W.SYM_WALUTY not in ('PLN', 'EUR')"));
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

// The i-th look-up: a day of the twenty years (weekends and holidays among them) and a currency.
QDate lookupDay(int i)
{
    return QDate(2006, 1, 1).addDays((i * 7919) % 7300);
}
QString lookupSymbol(int i)
{
    return QString::fromLatin1(kSymbols[i % std::size(kSymbols)]);
}

const QString kPlainRatesOfDay = QStringLiteral(
    "select D.DATA_KURSU, K.KURS_SREDNI, K.PRZELICZNIK from V_DATA_KURSU D "
    "inner join V_KURS_WALUTY K on K.ID_DATY_KURSU = D.ID "
    "where D.ID_BANKU = ? and D.DATA_KURSU >= ? and D.DATA_KURSU < ? "
    "and K.SYMBOL_ZRODLOWEJ = 'PLN' and K.SYMBOL_DOCELOWEJ = ? order by D.DATA_KURSU desc");

void Lookups_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(ratesProgram());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(kPlainRatesOfDay)) state.SkipWithError("plain statement not prepared");
    const auto read = [&q, &state](const QDate& day, const QString& symbol) {
        q.bindValue(0, 0);
        q.bindValue(1, day.toString(Qt::ISODate));
        q.bindValue(2, day.addDays(1).toString(Qt::ISODate));
        q.bindValue(3, symbol);
        if (!q.exec()) state.SkipWithError("plain query failed");
        double rate = 0;
        while (q.next())
            rate += q.value(1).toDouble() + q.value(2).toInt() + q.value(0).toString().size();
        return rate;
    };
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kLookups; ++i) {
            sum += read(lookupDay(i), lookupSymbol(i));
            sum += read(lookupDay(i), lookupSymbol(i));
        }
        benchmark::DoNotOptimize(sum);
    }
}

void Lookups_Program(benchmark::State& state)
{
    ratesProgram();
    TADOConnection& connection = *DataM->EditConnection;
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < kLookups; ++i) {
            const auto rate = dormo::currencies::LookupRateOfDay(connection, 0, lookupSymbol(i), lookupDay(i));
            found += rate.Found;
            found += dormo::currencies::IsRateInTables(connection, 0, lookupSymbol(i), lookupDay(i), rate.Rate,
                                                       rate.Multiplier);
        }
        benchmark::DoNotOptimize(found);
    }
}

// The pivot a plain program would write: the page's tables by their index, their rates joined and
// grouped into one column per relation and kind.
QString plainPivot(const QList<TFDatyKursowB::Relation>& relations, bool last)
{
    QString sql = QStringLiteral("select D.ID, D.DATA_KURSU, substr(D.DATA_KURSU, 12, 8), B.NAZWA, D.DATA_KURSU_CL, "
                                 "D.GODZ_KURSU_CL, D.ID_BANKU, D.NOWA_TABELA");
    for (int i = 0; i < relations.size(); ++i) {
        const QString when = QStringLiteral("K.SYMBOL_ZRODLOWEJ = '%1' and K.SYMBOL_DOCELOWEJ = '%2' and K.PRZELICZNIK = %3")
                                 .arg(relations[i].source, relations[i].target)
                                 .arg(relations[i].multiplier);
        for (const char* column : {"KURS_ZAKUPU", "KURS_SREDNI", "KURS_SPRZEDAZY"})
            sql += QStringLiteral(", max(case when ") + when + QStringLiteral(" then K.") + QLatin1String(column) +
                   QStringLiteral(" end)");
    }
    const QString direction = last ? QStringLiteral(" desc") : QString();
    return sql + QStringLiteral(" from (select * from V_DATA_KURSU order by DATA_KURSU") + direction +
           QStringLiteral(", ID") + direction + QStringLiteral(" limit ") + QString::number(TWFGridModel::DefaultPageSize) +
           QStringLiteral(") D left join V_BANK B on B.ID_BANKU = D.ID_BANKU left join V_KURS_WALUTY K on "
                          "K.ID_DATY_KURSU = D.ID group by D.ID, D.DATA_KURSU, B.NAZWA, D.DATA_KURSU_CL, "
                          "D.GODZ_KURSU_CL, D.ID_BANKU, D.NOWA_TABELA order by D.DATA_KURSU") +
           direction + QStringLiteral(", D.ID") + direction;
}

void RateDaysList_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(ratesProgram());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    for (auto _ : state) {
        QList<TFDatyKursowB::Relation> relations;
        if (!q.exec(QStringLiteral("select distinct SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, PRZELICZNIK from V_KURS_WALUTY")))
            state.SkipWithError("relations not read");
        while (q.next()) relations.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()});
        double sum = 0;
        for (const bool last : {false, true}) {
            if (!q.exec(plainPivot(relations, last))) state.SkipWithError("plain pivot failed");
            while (q.next())
                for (int c = 0; c < 8 + 3 * relations.size(); ++c) sum += q.value(c).toDouble();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void RateDaysList_Program(benchmark::State& state)
{
    ratesProgram();
    TADOConnection& connection = *DataM->BrowseConnection;
    for (auto _ : state) {
        const QList<TFDatyKursowB::Relation> relations = TFDatyKursowB::ReadRelations(connection);
        QVariantMap params;
        TWFADODataSet list;
        list.SetConnection(&connection);
        list.SqlSource = TFDatyKursowB::ListSql(relations, true, true, true, params);
        for (auto it = params.cbegin(); it != params.cend(); ++it) list.SetParam(it.key(), it.value());
        list.SqlMainID = QStringLiteral("ID");
        list.SqlOrder = QStringLiteral("DATA_KURSU");
        double sum = 0;
        for (const bool last : {false, true}) {
            const dormo::grid::GridPage page = list.FetchPage(nullptr, false, TWFGridModel::DefaultPageSize, last);
            for (int row = 0; row < page.RowCount(); ++row)
                for (int column = 0; column < page.ColumnCount(); ++column) sum += page.Value(row, column).toDouble();
        }
        benchmark::DoNotOptimize(sum);
    }
}

// A downloaded year of 2030: per working day NBP's table and ECB's two tables, one rate per
// currency of the file.
struct StoredTable
{
    int bank;
    bool newTable;
    dormo::database::ImportedDay day;
};
const QList<StoredTable>& downloadedYear()
{
    static const QList<StoredTable> year = [] {
        QStringList symbols;
        const auto rows = DataM->EditConnection->Query(
            QStringLiteral("select SYM_WALUTY from WALUTY where SYM_WALUTY not in ('PLN', 'EUR') order by 1"));
        for (; !rows->AtEnd(); rows->Next()) symbols << rows->Value(0).toString();
        QList<StoredTable> tables;
        int days = 0;
        for (QDate d(2030, 1, 1); days < 250; d = d.addDays(1)) {
            if (d.dayOfWeek() > 5) continue;
            ++days;
            StoredTable nbp{0, false, {d, {}}}, ecbPln{-1, false, {d, {}}}, ecbOther{-1, true, {d, {}}};
            for (const QString& symbol : symbols + QStringList{QStringLiteral("EUR")}) {
                const double rate = 1 + (days % 97) / 100.0;
                nbp.day.rates.append({QStringLiteral("PLN"), symbol, rate, rate + 0.01, rate + 0.005, 1});
                ecbPln.day.rates.append({QStringLiteral("PLN"), symbol, {}, {}, rate, 1});
                if (symbol != QLatin1String("EUR"))
                    ecbOther.day.rates.append({symbol, QStringLiteral("EUR"), {}, {}, rate, 1});
            }
            tables << nbp << ecbPln << ecbOther;
        }
        return tables;
    }();
    return year;
}

void clearYear(TADOConnection& connection)
{
    connection.Exec(QStringLiteral("delete from V_DATA_KURSU where DATA_KURSU >= '2030-01-01'"));
}

void StoreYear_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(ratesProgram());
    const QList<StoredTable>& year = downloadedYear();
    for (auto _ : state) {
        state.PauseTiming();
        clearYear(*DataM->EditConnection);
        state.ResumeTiming();
        db.transaction();
        QSqlQuery table(db), rate(db);
        table.prepare(QStringLiteral("insert into V_DATA_KURSU (ID, DATA_KURSU, DATA_KURSU_CL, GODZ_KURSU_CL, ID_BANKU, "
                                     "NOWA_TABELA) values (?, ?, ?, 0, ?, ?) returning ID"));
        rate.prepare(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, "
                                    "KURS_ZAKUPU, KURS_SPRZEDAZY, KURS_SREDNI, PRZELICZNIK, PRZEZ_ODWROTNOSC) values "
                                    "(?, ?, ?, ?, ?, ?, ?, 0)"));
        int negative = -1000000;
        for (const StoredTable& t : year) {
            table.bindValue(0, t.bank == -1 && !t.newTable ? QVariant(--negative) : QVariant());
            table.bindValue(1, t.day.day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
            table.bindValue(2, int(QDate(1800, 12, 28).daysTo(t.day.day)));
            table.bindValue(3, t.bank);
            table.bindValue(4, t.newTable ? 1 : 0);
            if (!table.exec() || !table.next()) state.SkipWithError("plain table not stored");
            const QVariant id = table.value(0);
            table.finish();
            for (const auto& r : t.day.rates) {
                rate.bindValue(0, id);
                rate.bindValue(1, r.source);
                rate.bindValue(2, r.target);
                rate.bindValue(3, r.buying);
                rate.bindValue(4, r.selling);
                rate.bindValue(5, r.mid);
                rate.bindValue(6, r.multiplier);
                if (!rate.exec()) state.SkipWithError("plain rate not stored");
            }
        }
        db.commit();
    }
}

void StoreYear_Program(benchmark::State& state)
{
    ratesProgram();
    TADOConnection& connection = *DataM->EditConnection;
    const QList<StoredTable>& year = downloadedYear();
    for (auto _ : state) {
        state.PauseTiming();
        clearYear(connection);
        QList<dormo::database::ImportedDay> nbp, ecbPln, ecbOther;
        for (const StoredTable& t : year)
            (t.bank == 0 ? nbp : t.newTable ? ecbOther : ecbPln).append(t.day);
        state.ResumeTiming();
        dormo::database::StoreImportedRates(connection, 0, false, nbp);
        connection.BeginTrans();
        dormo::database::StoreImportedRates(connection, -1, false, ecbPln);
        dormo::database::StoreImportedRates(connection, -1, true, ecbOther);
        connection.CommitTrans();
    }
}

} // namespace
} // namespace bench_rates

int RunRatesBenchmarks(int argc, char** argv)
{
    RegisterPair("Lookups", bench_rates::Lookups_Plain, bench_rates::Lookups_Program, 1.5, benchmark::kMillisecond,
                 0, 3);
    RegisterPair("RateDaysList", bench_rates::RateDaysList_Plain, bench_rates::RateDaysList_Program, 1.5,
                 benchmark::kMillisecond, 0, 5);
    RegisterPair("StoreYear", bench_rates::StoreYear_Plain, bench_rates::StoreYear_Program, 1.5, benchmark::kMillisecond,
                 0, 3);
    return RunBenchmarks(argc, argv);
}
