// The monthly summing's sums (KP_KsiegaSumowanie) of a ledger company with 100,000 entries a year
// (2023 to 2025, among 600,000 entry rows of three companies; every tenth entry books a second
// column pair, every fiftieth waits in the buffer): March 2024 (its year to date from January) and
// the whole of 2024, against one plain grouped sum of the same nine pairs over the same days,
// split at the range's start, prepared once. Also the summing by categories and classifications
// (KP_SumowanieKsiegiKK2016; 20 categories of 25 classifications on three levels, 30 % of the
// entries in two classifications) for the same month and year, against one plain grouped sum of
// the same pairs by the linked classification. The window's two layouts filled from the year's
// rows on the 2016 skeleton, against a plain QTreeWidget fill of the same rows. Each pair prints
// its ratio and goal, 1.5x.
#include <QDate>
#include <QDateEdit>
#include <QHash>
#include <QTreeWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "LedgerPairsPlain.h"
#include "VatBenchData.h"
#include "dormo/core/Data.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "platform/db/ADOConnection.h"

namespace bench_ledger_sums {
namespace {

constexpr int kPerYear = 100000;
constexpr int kCompanies = 2; // the measured company 7 and company 8 beside it
constexpr int kCompany = 7;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        for (int company : {7, 8}) {
            c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (:f, :n, :n, 1)"),
                   {{QStringLiteral("f"), company}, {QStringLiteral("n"), QStringLiteral("Firma %1").arg(company)}});
            c.Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:f, 2020, 1)"),
                   {{QStringLiteral("f"), company}});
        }
        // Three years of each company's entries spread over the days of the year.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, "
                   "KIERUNEK, KOLUMNA, wartosc_kolumny1, kolumna2, wartosc_kolumny2, SYM_WALUTY, NR_DOKUMENTU, "
                   "KWOTA_ZAPISU, STATUS) select x, case when x % 50 = 0 then -(7 + x % :f) else 7 + x % :f end, "
                   "7 + x % :f, 100, (2023 + x % 3) || '-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
                   "substr('0' || (1 + x / 3 % 28), -2), x, 1 + x % 2, "
                   "case x % 7 when 0 then 7 when 1 then 8 when 2 then 10 when 3 then 11 when 4 then 13 when 5 then 14 "
                   "else 16 end, x % 1000 + 0.25, case when x % 10 = 0 then 10 end, case when x % 10 = 0 then 12.5 end, "
                   "'PLN', 'FV/' || x, x % 1000, 0 from n"),
               {{QStringLiteral("n"), kPerYear * 3 * kCompanies}, {QStringLiteral("f"), kCompanies}});
        // The categories and classifications of company 7: 20 categories of 25 classifications
        // each on three levels; 30 % of the entries are in two classifications.
        vat_bench_data::FillCategories(c, kCompany);
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

// The plain side: the company's main entries of the year to date grouped by the side of the
// range's start they fall on and by the columns of the nine pairs.
QString plainSql()
{
    return LedgerPairsSql(QStringLiteral("KP_ZAPIS"),
                          QStringLiteral("IDDokumentuNadrzednego = 0 and coalesce(RodzajDzial, 100) < 300"));
}

// firstAmount: the place of the first pair's sum in the plain statement's row.
void plain(benchmark::State& state, const QString& sql, int firstAmount, const QDate& from, const QDate& before)
{
    RunLedgerPairsPlain(state, program(), sql, firstAmount, kCompany, from, before);
}

void summed(benchmark::State& state, const QDate& from, const QDate& before)
{
    program();
    for (auto _ : state) {
        double sum = 0;
        for (auto rows = DataM->EditConnection->ExecProc(QStringLiteral("KP_KsiegaSumowanie"),
                                                         {kCompany, from.toString(Qt::ISODate),
                                                          before.toString(Qt::ISODate), 1});
             rows && !rows->AtEnd(); rows->Next())
            sum += rows->Value(2).toDouble();
        if (sum <= 0)
            state.SkipWithError("the summing read nothing");
    }
}

// The plain side of the summing by categories: the same pairs grouped by the classification an
// entry is linked to (unclassified entries under none), split at the range's start.
QString plainCategorySql()
{
    QString select = QStringLiteral("select KZ.ID_KLASYFIKACJI, case when Z.DATA_ZAPISU < ? then 0 else 1 end, count(*), "
                                    "Z.KOLUMNA, sum(Z.wartosc_kolumny1)");
    QString grouping = QStringLiteral("1, 2, Z.KOLUMNA");
    AddLedgerPairs(select, grouping, QStringLiteral("Z."));
    return select + QStringLiteral(" from KP_ZAPIS Z left join KP_Klasyfikacja_Zapisu KZ on KZ.ID = Z.ID where "
                                   "Z.ID_FIRMY = ? and Z.IDDokumentuNadrzednego = 0 and Z.DATA_ZAPISU >= ? and "
                                   "Z.DATA_ZAPISU < ? and coalesce(Z.RodzajDzial, 100) < 300 group by ") +
           grouping;
}

void summedCategories(benchmark::State& state, const QDate& from, const QDate& last)
{
    program();
    for (auto _ : state) {
        double sum = 0;
        for (auto rows = DataM->EditConnection->ExecProc(QStringLiteral("KP_SumowanieKsiegiKK2016"),
                                                         {kCompany, from.toString(Qt::ISODate),
                                                          last.toString(Qt::ISODate), 0});
             rows && !rows->AtEnd(); rows->Next())
            for (int i = 0; i < 11; ++i) // the range's amounts K7 … K17
                sum += rows->Value(5 + 2 * i).toDouble();
        if (sum <= 0)
            state.SkipWithError("the summing read nothing");
    }
}

// The window summing the year 2024 in company 7: its rows are read once; the fills then run again.
TFZapisyKonfiguracjaSumKK& yearWindow()
{
    static TFZapisyKonfiguracjaSumKK* window = [] {
        program();
        TAktualnaFirma::ID = kCompany;
        MiesiacAktualny = {12, 2024};
        auto* w = new TFZapisyKonfiguracjaSumKK;
        w->EDataOd->setDate(QDate(2024, 1, 1));
        w->EDataDo->setDate(QDate(2024, 12, 31));
        w->CzytajKsiegeKK(QDate(2024, 12, 31), QDate(2024, 1, 1));
        return w;
    }();
    return *window;
}

// The plain fill: under each of the eleven columns a node per category holding its two amounts
// with its classifications below it where they hold one, and one row per category and
// classification with the eleven range amounts.
void KKDrzewa_Plain(benchmark::State& state)
{
    const QList<TDaneWezla>& rows = yearWindow().ListaWezlow;
    const QString format = QStringLiteral("# ### ### ##0.00 ");
    constexpr int kColumns = 11;
    QTreeWidget columns;
    QTreeWidget table;
    for (auto _ : state) {
        columns.clear();
        table.clear();
        columns.setColumnCount(3);
        table.setColumnCount(kColumns + 1);
        for (int c = 0; c < kColumns; ++c) {
            auto* column = new QTreeWidgetItem(&columns);
            QHash<int, QTreeWidgetItem*> placed;
            for (const TDaneWezla& row : rows) {
                const double range = row.Kwoty[size_t(2 * c)];
                const double year = row.Kwoty[size_t(2 * c + 1)];
                if (row.Id == 0 || (range == 0 && year == 0))
                    continue;
                QTreeWidgetItem* parent =
                    row.Id < 0 ? column : placed.value(row.IdKorzenia != 0 ? row.IdKorzenia : -row.IdGrupy);
                if (!parent)
                    continue;
                auto* node = new QTreeWidgetItem(parent);
                node->setText(0, row.Nazwa);
                node->setText(1, FormatFloat(format, range));
                node->setText(2, FormatFloat(format, year));
                placed.insert(row.Id, node);
            }
        }
        auto* whole = new QTreeWidgetItem(&table);
        QHash<int, QTreeWidgetItem*> placed;
        for (const TDaneWezla& row : rows) {
            QTreeWidgetItem* node = whole;
            if (row.Id != 0) {
                QTreeWidgetItem* parent =
                    row.Id < 0 ? whole : placed.value(row.IdKorzenia != 0 ? row.IdKorzenia : -row.IdGrupy);
                if (!parent)
                    continue;
                node = new QTreeWidgetItem(parent);
                node->setText(0, row.Nazwa);
                placed.insert(row.Id, node);
            }
            for (int c = 0; c < kColumns; ++c)
                node->setText(1 + c, FormatFloat(format, row.Kwoty[size_t(2 * c)]));
        }
        columns.expandAll();
        table.expandAll();
        if (whole->childCount() == 0)
            state.SkipWithError("the plain tree is empty");
    }
}

// The window's skeleton and both layouts filled from the same rows.
void KKDrzewa_Program(benchmark::State& state)
{
    TFZapisyKonfiguracjaSumKK& window = yearWindow();
    for (auto _ : state) {
        window.BudujSzkieletKsiegi(QDate(2024, 12, 31), QDate(2024, 1, 1));
        window.WypelnijKsiegeKK();
        if (window.FT1->topLevelItemCount() == 0 || window.FT1->topLevelItem(0)->childCount() == 0)
            state.SkipWithError("the window's trees are empty");
    }
}

void KKMiesiac_Plain(benchmark::State& state) { plain(state, plainCategorySql(), 4, QDate(2024, 3, 1), QDate(2024, 4, 1)); }
void KKMiesiac_Program(benchmark::State& state) { summedCategories(state, QDate(2024, 3, 1), QDate(2024, 3, 31)); }
void KKRok_Plain(benchmark::State& state) { plain(state, plainCategorySql(), 4, QDate(2024, 1, 1), QDate(2025, 1, 1)); }
void KKRok_Program(benchmark::State& state) { summedCategories(state, QDate(2024, 1, 1), QDate(2024, 12, 31)); }

void Miesiac_Plain(benchmark::State& state) { plain(state, plainSql(), 3, QDate(2024, 3, 1), QDate(2024, 4, 1)); }
void Miesiac_Program(benchmark::State& state) { summed(state, QDate(2024, 3, 1), QDate(2024, 4, 1)); }
void Rok_Plain(benchmark::State& state) { plain(state, plainSql(), 3, QDate(2024, 1, 1), QDate(2025, 1, 1)); }
void Rok_Program(benchmark::State& state) { summed(state, QDate(2024, 1, 1), QDate(2025, 1, 1)); }

} // namespace
} // namespace bench_ledger_sums

int RunLedgerSumsBenchmarks(int argc, char** argv)
{
    RegisterPair("SumowanieMiesiac", bench_ledger_sums::Miesiac_Plain, bench_ledger_sums::Miesiac_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    RegisterPair("SumowanieRok", bench_ledger_sums::Rok_Plain, bench_ledger_sums::Rok_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    RegisterPair("SumowanieKKMiesiac", bench_ledger_sums::KKMiesiac_Plain, bench_ledger_sums::KKMiesiac_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    RegisterPair("SumowanieKKRok", bench_ledger_sums::KKRok_Plain, bench_ledger_sums::KKRok_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    RegisterPair("SumowanieKKDrzewa", bench_ledger_sums::KKDrzewa_Plain, bench_ledger_sums::KKDrzewa_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    return RunBenchmarks(argc, argv);
}
