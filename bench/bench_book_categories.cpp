// The input VAT of a purchase register (KP_SumowanieVATNaliczonyKK) and the flat-rate register
// (KP_SumowanieRyczaltuKK) summed by categories and classifications for the year 2025 over
// 50,000 entries of company 7 each (beside as many of company 8), 30 % of them in two
// classifications of 20 categories of 25 classifications on three levels, against one plain
// statement of the same sums (by section and deduction kind, or by range part and rate slot, and
// by the classification an entry is linked to), prepared once. Each pair prints its ratio and its
// goal, 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "VatBenchData.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureSets.h"

namespace bench_book_categories {
namespace {

constexpr int kEntries = 50000;
constexpr int kCompany = 7;
constexpr int kRegister = 1;
// The flat-rate entries' ids start above the purchases'.
constexpr int kFlatRateIds = 1000000;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        vat_bench_data::FillPurchases(c, kEntries);
        // The flat-rate register of both companies: revenue in one of the nine slots, one in
        // fifty entries with a second slot.
        const QString day =
            QStringLiteral("'2025-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || substr('0' || (1 + x / 3 % 28), -2)");
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, "
                              "Data_Uzyskania_Przychodu, NR_ZAPISU_KSIEGI, KIERUNEK, KOLUMNA, wartosc_kolumny1, kolumna2, "
                              "wartosc_kolumny2, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, STATUS) "
                              "select :base + x, 7 + x % 2, 7 + x % 2, 300, ") +
                   day + QStringLiteral(", ") + day +
                   QStringLiteral(", x, 1, 1 + x / 2 % 9, x % 1000 + 0.33, case when x % 50 = 0 then 1 + x % 9 end, "
                                  "case when x % 50 = 0 then 10.5 end, 'PLN', 'R/' || x, x % 1000, 0 from n"),
               {{QStringLiteral("n"), kEntries * 2}, {QStringLiteral("base"), kFlatRateIds}});
        vat_bench_data::FillCategories(c, kCompany);
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

// The plain input VAT: the register's own entries deducted in the range, by deduction kind and
// correction, and by those and the classification an entry is linked to, the ten rates summed.
QString plainInputSql()
{
    const QStringList sums = vat_bench_data::RateSums();
    const QString from = QStringLiteral(" from KP_ZAPIS z left join KP_TYPY_ODLICZEN t on t.KodOdlVAT = z.KodOdliczeniaVAT");
    const QString where = QStringLiteral(" where z.ID_FIRMY = ? and z.ID_REJESTRU_VAT = ? and z.MIESIAC_ODLICZENIA_VAT "
                                         "between ? and ? and z.IDDokumentuNadrzednego = 0");
    return QStringLiteral("select t.Odliczenie_VAT, z.KOREKTA, 0, ") + sums.join(QStringLiteral(", ")) + from + where +
           QStringLiteral(" group by 1, 2 union all select t.Odliczenie_VAT, z.KOREKTA, KZ.ID_KLASYFIKACJI, ") +
           sums.join(QStringLiteral(", ")) + from +
           QStringLiteral(" join KP_Klasyfikacja_Zapisu KZ on KZ.ID = z.ID") + where + QStringLiteral(" group by 1, 2, 3");
}

// The plain flat-rate sums: the year to the range's end by range part and rate slot, and by
// those and the classification an entry is linked to.
QString plainFlatRateSql()
{
    const QString sums = QStringLiteral("case when Z.Data_Uzyskania_Przychodu < ? then 0 else 1 end, Z.KOLUMNA, "
                                        "sum(Z.wartosc_kolumny1), sum(Z.wartosc_kolumny2)");
    const QString where = QStringLiteral(" where Z.ID_FIRMY = ? and Z.Data_Uzyskania_Przychodu between ? and ? and "
                                         "Z.IDDokumentuNadrzednego = 0 and Z.RodzajDzial between 300 and 399");
    return QStringLiteral("select 0, ") + sums + QStringLiteral(" from KP_ZAPIS Z") + where +
           QStringLiteral(" group by 1, 2, 3 union all select KZ.ID_KLASYFIKACJI, ") + sums +
           QStringLiteral(" from KP_ZAPIS Z join KP_Klasyfikacja_Zapisu KZ on KZ.ID = Z.ID") + where +
           QStringLiteral(" group by 1, 2, 3");
}

const QDate kYearStart{2025, 1, 1};
const QDate kYearEnd{2025, 12, 31};

void Naliczony_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(plainInputSql()))
        state.SkipWithError("plain statement not prepared");
    for (auto _ : state) {
        for (int half = 0; half < 2; ++half) {
            q.bindValue(half * 4 + 0, kCompany);
            q.bindValue(half * 4 + 1, kRegister);
            q.bindValue(half * 4 + 2, kYearStart.toString(Qt::ISODate));
            q.bindValue(half * 4 + 3, kYearEnd.toString(Qt::ISODate));
        }
        if (!q.exec())
            state.SkipWithError("plain query failed");
        double sum = 0;
        while (q.next())
            for (int i = 3; i < 20; ++i)
                sum += q.value(i).toDouble();
        if (sum <= 0)
            state.SkipWithError("plain query read nothing");
    }
}

void Naliczony_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        const std::vector<dormo::db::RowSet> sets = dormo::db::ExecProcSets(
            *DataM->BrowseConnection, QStringLiteral("KP_SumowanieVATNaliczonyKK"),
            {kCompany, kYearStart.toString(Qt::ISODate), kYearEnd.toString(Qt::ISODate), kRegister, 2});
        double sum = 0;
        for (const QVariantList& row : sets.front().rows)
            for (int i = 7; i < row.size(); ++i)
                sum += row.value(i).toDouble();
        if (sum <= 0 || sets.front().rows.size() < 100)
            state.SkipWithError("the summing read nothing");
    }
}

void Ryczalt_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(plainFlatRateSql()))
        state.SkipWithError("plain statement not prepared");
    // The year to the end of June, its second quarter the range.
    const QDate from(2025, 4, 1), to(2025, 6, 30);
    for (auto _ : state) {
        for (int half = 0; half < 2; ++half) {
            q.bindValue(half * 4 + 0, from.toString(Qt::ISODate));
            q.bindValue(half * 4 + 1, kCompany);
            q.bindValue(half * 4 + 2, kYearStart.toString(Qt::ISODate));
            q.bindValue(half * 4 + 3, to.toString(Qt::ISODate));
        }
        if (!q.exec())
            state.SkipWithError("plain query failed");
        double sum = 0;
        while (q.next())
            sum += q.value(3).toDouble();
        if (sum <= 0)
            state.SkipWithError("plain query read nothing");
    }
}

void Ryczalt_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        const std::vector<dormo::db::RowSet> sets =
            dormo::db::ExecProcSets(*DataM->BrowseConnection, QStringLiteral("KP_SumowanieRyczaltuKK"),
                                    {kCompany, QStringLiteral("2025-04-01"), QStringLiteral("2025-06-30")});
        double sum = 0;
        for (const QVariantList& row : sets.front().rows)
            for (int i = 5; i < row.size(); ++i)
                sum += row.value(i).toDouble();
        if (sum <= 0 || sets.front().rows.size() < 100)
            state.SkipWithError("the summing read nothing");
    }
}

} // namespace
} // namespace bench_book_categories

int RunBookCategoriesBenchmarks(int argc, char** argv)
{
    RegisterPair("NaliczonyKKRok", bench_book_categories::Naliczony_Plain, bench_book_categories::Naliczony_Program,
                 1.5, benchmark::kMillisecond, 1.0, 1);
    RegisterPair("RyczaltKKRok", bench_book_categories::Ryczalt_Plain, bench_book_categories::Ryczalt_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    return RunBenchmarks(argc, argv);
}
