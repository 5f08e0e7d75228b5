// A VAT sales register summed by rate, category and classification
// (KP_SumowanieRejestruSprzedazyKK_TaxFree) over 50,000 entries of the register in 2025 in ten rates
// (every twentieth a correction, every fiftieth waiting in the buffer), 30 % of them in two
// classifications of 20 categories of 25 classifications on three levels, beside 50,000 entries
// of another company: the first quarter and the whole year, against one plain statement of the
// same sums (the rate columns by correction, and by correction and linked classification),
// prepared once.
//
// The summing window's two layouts filled from the year's rows against a plain QTreeWidget fill of
// the same rows. Each pair prints its ratio and goal, 1.5x.
#include <QDate>
#include <QDateEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "VatBenchData.h"
#include "dormo/core/Data.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureSets.h"

namespace bench_sales_categories {
namespace {

constexpr int kEntries = 50000;
constexpr int kCompany = 7;
constexpr int kRegister = 1;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        vat_bench_data::FillVatRegisters(c, kEntries, QStringLiteral("Sprzedaż"), 1, 1, 7);
        vat_bench_data::FillCategories(c, kCompany);
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

// The plain side: the register's entries of the range by correction, and by correction and the
// classification an entry is linked to, the rate columns summed, in one statement.
QString plainSql()
{
    const QStringList sums = vat_bench_data::RateSums();
    const QString where = QStringLiteral(" where z.ID_FIRMY = ? and z.ID_REJESTRU_VAT = ? and z.DATA_NALICZENIA_VAT "
                                         "between ? and ? and z.IDDokumentuNadrzednego = 0");
    return QStringLiteral("select z.KOREKTA, 0, ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" from KP_ZAPIS z") +
           where + QStringLiteral(" group by z.KOREKTA union all select z.KOREKTA, KZ.ID_KLASYFIKACJI, ") +
           sums.join(QStringLiteral(", ")) +
           QStringLiteral(" from KP_ZAPIS z join KP_Klasyfikacja_Zapisu KZ on KZ.ID = z.ID") + where +
           QStringLiteral(" group by z.KOREKTA, KZ.ID_KLASYFIKACJI");
}

void plain(benchmark::State& state, const QDate& from, const QDate& to)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(plainSql()))
        state.SkipWithError("plain statement not prepared");
    for (auto _ : state) {
        for (int half = 0; half < 2; ++half) {
            q.bindValue(half * 4 + 0, kCompany);
            q.bindValue(half * 4 + 1, kRegister);
            q.bindValue(half * 4 + 2, from.toString(Qt::ISODate));
            q.bindValue(half * 4 + 3, to.toString(Qt::ISODate));
        }
        if (!q.exec())
            state.SkipWithError("plain query failed");
        double sum = 0;
        while (q.next())
            for (int i = 2; i < 19; ++i)
                sum += q.value(i).toDouble();
        if (sum <= 0)
            state.SkipWithError("plain query read nothing");
    }
}

std::vector<dormo::db::RowSet> summed(const QDate& from, const QDate& to)
{
    return dormo::db::ExecProcSets(*DataM->BrowseConnection, QStringLiteral("KP_SumowanieRejestruSprzedazyKK_TaxFree"),
                                   {kCompany, kRegister, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

void summing(benchmark::State& state, const QDate& from, const QDate& to)
{
    program();
    for (auto _ : state) {
        const std::vector<dormo::db::RowSet> sets = summed(from, to);
        double sum = 0;
        for (const QVariantList& row : sets.front().rows)
            for (int i = 5; i < row.size(); ++i)
                sum += row.value(i).toDouble();
        if (sum <= 0 || sets.front().rows.size() < 100)
            state.SkipWithError("the summing read nothing");
    }
}

void Kwartal_Plain(benchmark::State& state) { plain(state, QDate(2025, 1, 1), QDate(2025, 3, 31)); }
void Kwartal_Program(benchmark::State& state) { summing(state, QDate(2025, 1, 1), QDate(2025, 3, 31)); }
void Rok_Plain(benchmark::State& state) { plain(state, QDate(2025, 1, 1), QDate(2025, 12, 31)); }
void Rok_Program(benchmark::State& state) { summing(state, QDate(2025, 1, 1), QDate(2025, 12, 31)); }

const std::vector<dormo::db::RowSet>& yearSets()
{
    static const std::vector<dormo::db::RowSet> sets = summed(QDate(2025, 1, 1), QDate(2025, 12, 31));
    return sets;
}

// The plain fill: under each rate a node per category row holding its amount, and one row per
// category and classification with every amount in its column.
void Uklady_Plain(benchmark::State& state)
{
    program();
    const dormo::db::RowSet& rows = yearSets().front();
    const QString format = QStringLiteral("# ### ### ##0.00 ");
    const int amounts = int(rows.columns.size()) - 5;
    QTreeWidget rates;
    QTreeWidget table;
    for (auto _ : state) {
        rates.clear();
        table.clear();
        rates.setColumnCount(3);
        table.setColumnCount(amounts + 1);
        for (int section = 0; section < 2; ++section) {
            auto* top = new QTreeWidgetItem(&rates);
            auto* tableTop = new QTreeWidgetItem(&table);
            for (int a = 0; a < amounts; ++a) {
                auto* rate = new QTreeWidgetItem(top);
                for (const QVariantList& row : rows.rows) {
                    if (row.value(1).toInt() != section || row.value(5 + a).toDouble() == 0)
                        continue;
                    auto* node = new QTreeWidgetItem(rate);
                    node->setText(0, row.value(4).toString());
                    node->setText(1, FormatFloat(format, row.value(5 + a).toDouble()));
                }
            }
            for (const QVariantList& row : rows.rows) {
                if (row.value(1).toInt() != section)
                    continue;
                auto* node = new QTreeWidgetItem(tableTop);
                node->setText(0, row.value(4).toString());
                for (int a = 0; a < amounts; ++a)
                    node->setText(1 + a, FormatFloat(format, row.value(5 + a).toDouble()));
            }
        }
        if (rates.topLevelItemCount() == 0)
            state.SkipWithError("the plain tree is empty");
    }
}

// The window's skeleton and both layouts filled from the same rows.
void Uklady_Program(benchmark::State& state)
{
    program();
    const auto& sets = yearSets();
    TFZapisyKonfiguracjaSumKK window;
    window.EDataOd->setDate(QDate(2025, 1, 1));
    window.EDataDo->setDate(QDate(2025, 12, 31));
    for (auto _ : state) {
        window.ListaWezlow.clear();
        window.BudujSzkieletSprzedazyTaxFree(window.FT, window.FT1);
        window.WypelnijSprzedaz(sets);
        if (window.FT->topLevelItemCount() == 0 || window.FT1->topLevelItem(0)->childCount() == 0)
            state.SkipWithError("the window's trees are empty");
    }
}

} // namespace
} // namespace bench_sales_categories

int RunSalesCategoriesBenchmarks(int argc, char** argv)
{
    RegisterPair("SprzedazKKKwartal", bench_sales_categories::Kwartal_Plain, bench_sales_categories::Kwartal_Program,
                 1.5, benchmark::kMillisecond, 1.0, 1);
    RegisterPair("SprzedazKKRok", bench_sales_categories::Rok_Plain, bench_sales_categories::Rok_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    RegisterPair("SprzedazKKUklady", bench_sales_categories::Uklady_Plain, bench_sales_categories::Uklady_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    return RunBenchmarks(argc, argv);
}
