// The summary of a VAT sales register by rate and category over 50,000 entries of 2025 in ten
// rates (every twentieth a correction, every thirtieth an invoice to a receipt), each linked to
// one of twenty classifications under five categories and every third also to its whole category,
// beside 50,000 entries of another company.
//
// KP_VAT_RejestrRaport with all seven row sets for May and for the year, against plain SQL that
// builds the same sets: the rate sums by correction and invoice-to-receipt flag, and the category
// sums with each entry counted once in its category and every classification up its tree
// (a recursive statement), prepared once.
//
// The vertical tree with its categories (the window's building of the rows it was given) against a
// plain QTreeWidget fill of the same rows. Each pair prints its ratio and goal, 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Data.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/summaries/SumowanieZapisow.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureSets.h"

namespace bench_vat_summary {
namespace {

constexpr int kEntries = 50000;
constexpr int kCompany = 7;
constexpr int kRegister = 1;
const char* const kRates[] = {"23", "22", "8", "7", "5", "5n", "3", "0", "ZW", "NP"};

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        for (int company : {7, 8}) {
            c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (:f, :n, :n, 1)"),
                   {{QStringLiteral("f"), company}, {QStringLiteral("n"), QStringLiteral("Firma %1").arg(company)}});
            c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) "
                                  "values (:r, :f, 'Sprzedaż', 1, 1)"),
                   {{QStringLiteral("r"), company - 6}, {QStringLiteral("f"), company}});
            // Five categories (company * 100 + 1 … 5), four classifications each; the second and the
            // fourth under the first.
            for (int g = 1; g <= 5; ++g) {
                const int category = company * 100 + g;
                c.Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (:g, :n, :f, 1)"),
                       {{QStringLiteral("g"), category}, {QStringLiteral("n"), QStringLiteral("Kategoria %1").arg(g)},
                        {QStringLiteral("f"), company}});
                for (int k = 1; k <= 4; ++k) {
                    const int id = category * 10 + k;
                    c.Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
                                          "values (:id, :k, :g, :n, 1)"),
                           {{QStringLiteral("id"), id}, {QStringLiteral("k"), k % 2 == 0 ? category * 10 + 1 : 0},
                            {QStringLiteral("g"), category}, {QStringLiteral("n"), QStringLiteral("Klasyfikacja %1").arg(id)}});
                }
            }
        }
        QStringList columns;
        QStringList values;
        for (int i = 0; i < 10; ++i) {
            const QString r = QString::fromLatin1(kRates[i]);
            columns << QStringLiteral("n") + r;
            values << QStringLiteral("case when x / 2 % 10 = %1 then x % 1000 + 0.25 end").arg(i);
            if (i < 7) {
                columns << QStringLiteral("v") + r;
                values << QStringLiteral("case when x / 2 % 10 = %1 then x % 100 + 0.5 end").arg(i);
            }
        }
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, KIERUNEK, "
                   "KOLUMNA, wartosc_kolumny1, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, STATUS, ID_REJESTRU_VAT, "
                   "DATA_NALICZENIA_VAT, KOREKTA, CZY_FV_DO_PAR, typ_vat, ") +
                   columns.join(QStringLiteral(", ")) +
                   QStringLiteral(") select x, 7 + x % 2, 7 + x % 2, 100, "
                                  "'2025-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || substr('0' || (1 + x / 3 % 28), -2), "
                                  "x, 1, 7, x % 1000, 'PLN', 'FV/' || x, x % 1000, 0, 1 + x % 2, "
                                  "'2025-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || substr('0' || (1 + x / 3 % 28), -2), "
                                  "case when x % 20 = 0 then 1 else 0 end, case when x % 30 = 1 then 1 else 0 end, 1, ") +
                   values.join(QStringLiteral(", ")) + QStringLiteral(" from n"),
               {{QStringLiteral("n"), kEntries * 2}});
        // Each entry in one classification of its company, every third also in the whole category.
        c.Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) select ID, "
                              "(7 + ID % 2) * 1000 + (1 + ID / 3 % 5) * 10 + 1 + ID / 5 % 4 from KP_ZAPIS"));
        c.Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) select ID, "
                              "-((7 + ID % 2) * 100 + 1 + ID / 3 % 5) from KP_ZAPIS where ID % 3 = 0"));
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

QString rateSums()
{
    QStringList sums;
    for (int i = 0; i < 10; ++i) {
        const QString r = QString::fromLatin1(kRates[i]);
        sums << QStringLiteral("sum(coalesce(z.n%1, 0))").arg(r);
        if (i < 7) sums << QStringLiteral("sum(coalesce(z.v%1, 0))").arg(r);
    }
    return sums.join(QStringLiteral(", "));
}

// The rate sums of the register's range by correction and invoice-to-receipt flag.
QString plainRatesSql()
{
    return QStringLiteral("select z.KOREKTA, z.CZY_FV_DO_PAR, ") + rateSums() +
           QStringLiteral(" from KP_ZAPIS z where z.ID_FIRMY = ? and z.ID_REJESTRU_VAT = ? and "
                          "z.DATA_NALICZENIA_VAT between ? and ? and z.IDDokumentuNadrzednego = 0 group by 1, 2");
}

// The category sums: every link's targets (its category, itself and the classifications above
// it), each entry once per target.
QString plainCategoriesSql()
{
    return QStringLiteral(
               "with recursive up(link, target, depth) as ("
               " select K.ID, K.ID, 0 from KP_klasyfikacja K join KP_GRUPA_KLASYFIKACJI G on G.ID = K.ID_GRUPY_KLASYFIKACJI "
               "where G.ID_FIRMY = ?"
               " union all select u.link, K.ID_KORZENIA, u.depth + 1 from up u join KP_klasyfikacja K on K.ID = u.target "
               "where K.ID_KORZENIA <> 0 and u.depth < 64), "
               "targets(link, target) as (select link, target from up"
               " union select K.ID, -K.ID_GRUPY_KLASYFIKACJI from KP_klasyfikacja K join KP_GRUPA_KLASYFIKACJI G on "
               "G.ID = K.ID_GRUPY_KLASYFIKACJI where G.ID_FIRMY = ?"
               " union select -G.ID, -G.ID from KP_GRUPA_KLASYFIKACJI G where G.ID_FIRMY = ?) "
               "select d.target, z.KOREKTA, z.CZY_FV_DO_PAR, ") +
           rateSums() +
           QStringLiteral(" from (select distinct KZ.ID, t.target from KP_Klasyfikacja_Zapisu KZ join targets t on "
                          "t.link = KZ.ID_KLASYFIKACJI join KP_ZAPIS e on e.ID = KZ.ID where e.ID_FIRMY = ? and "
                          "e.ID_REJESTRU_VAT = ? and e.DATA_NALICZENIA_VAT between ? and ?) d "
                          "join KP_ZAPIS z on z.ID = d.ID group by 1, 2, 3");
}

void plain(benchmark::State& state, const QDate& from, const QDate& to)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery rates(db), categories(db);
    rates.setForwardOnly(true);
    categories.setForwardOnly(true);
    if (!rates.prepare(plainRatesSql()) || !categories.prepare(plainCategoriesSql()))
        state.SkipWithError("plain statements not prepared");
    for (auto _ : state) {
        double sum = 0;
        int rows = 0;
        for (QSqlQuery* q : {&rates, &categories}) {
            const QVariantList args = q == &rates ? QVariantList{kCompany, kRegister, from.toString(Qt::ISODate),
                                                                 to.toString(Qt::ISODate)}
                                                  : QVariantList{kCompany, kCompany, kCompany, kCompany, kRegister,
                                                                 from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
            for (int i = 0; i < args.size(); ++i)
                q->bindValue(i, args[i]);
            if (!q->exec())
                state.SkipWithError("plain query failed");
            const int first = q == &rates ? 2 : 3;
            while (q->next()) {
                ++rows;
                for (int i = first; i < first + 17; ++i)
                    sum += q->value(i).toDouble();
            }
        }
        if (sum <= 0 || rows < 20)
            state.SkipWithError("plain queries read nothing");
    }
}

std::vector<dormo::db::RowSet> summed(const QDate& from, const QDate& to)
{
    return dormo::db::ExecProcSets(*DataM->EditConnection, QStringLiteral("KP_VAT_RejestrRaport"),
                                   {kRegister, QVariant(), from.toString(Qt::ISODate), to.toString(Qt::ISODate), 2, 1,
                                    QVariant()});
}

void program(benchmark::State& state, const QDate& from, const QDate& to)
{
    program();
    for (auto _ : state) {
        const std::vector<dormo::db::RowSet> sets = summed(from, to);
        if (sets.size() < 7 || sets[3].rows.size() < 10 || sets[5].rows.size() < 20)
            state.SkipWithError("the summing read nothing");
    }
}

void Maj_Plain(benchmark::State& state) { plain(state, QDate(2025, 5, 1), QDate(2025, 5, 31)); }
void Maj_Program(benchmark::State& state) { program(state, QDate(2025, 5, 1), QDate(2025, 5, 31)); }
void Rok_Plain(benchmark::State& state) { plain(state, QDate(2025, 1, 1), QDate(2025, 12, 31)); }
void Rok_Program(benchmark::State& state) { program(state, QDate(2025, 1, 1), QDate(2025, 12, 31)); }

// The year's sets, once.
const std::vector<dormo::db::RowSet>& yearSets()
{
    static const std::vector<dormo::db::RowSet> sets = summed(QDate(2025, 1, 1), QDate(2025, 12, 31));
    return sets;
}

// The plain fill: the rate rows, and under each the category rows holding its two amounts.
void Drzewo_Plain(benchmark::State& state)
{
    program();
    const auto& sets = yearSets();
    const QString format = QStringLiteral("# ### ##0.00");
    QTreeWidget tree;
    for (auto _ : state) {
        tree.clear();
        tree.setColumnCount(3);
        tree.setHeaderLabels({QStringLiteral("Opis"), QStringLiteral("Netto"), QStringLiteral("VAT")});
        const dormo::db::RowSet& rates = sets[3];
        const int netto = int(rates.columns.indexOf(QStringLiteral("Netto")));
        const int vat = int(rates.columns.indexOf(QStringLiteral("VAT")));
        for (const QVariantList& rate : rates.rows) {
            auto* node = new QTreeWidgetItem(&tree);
            node->setText(0, rate.value(2).toString());
            node->setText(1, FormatFloat(format, rate.value(netto).toDouble()));
            node->setText(2, FormatFloat(format, rate.value(vat).toDouble()));
            // A rate row (branch * 100 + index): the categories of its branch's set and flag.
            const int id = rate.value(0).toInt(), branch = id / 100, index = id % 100;
            if (branch != 11 && branch != 13 && branch != 21 && branch != 23)
                continue;
            static const char* const kByIndex[] = {"",  "23", "22", "12", "8", "7", "65", "5",  "5n", "4",
                                                   "3", "0",  "",   "0E", "",  "",  "ZW", "NP"};
            const QString r = QString::fromLatin1(index < 18 ? kByIndex[index] : "");
            const dormo::db::RowSet& categories = branch / 10 == 1 ? sets[5] : sets[6];
            const int fv = int(categories.columns.indexOf(QStringLiteral("CZY_FV_DO_PAR")));
            const int n = int(categories.columns.indexOf(QStringLiteral("N") + r));
            const int v = int(categories.columns.indexOf(QStringLiteral("V") + r));
            for (const QVariantList& row : categories.rows) {
                if (row.value(fv).toInt() != (branch % 10 == 3 ? 1 : 0))
                    continue;
                auto* child = new QTreeWidgetItem(node);
                child->setText(0, row.value(2).toString());
                child->setText(1, FormatFloat(format, row.value(n).toDouble()));
                if (v >= 0)
                    child->setText(2, FormatFloat(format, row.value(v).toDouble()));
            }
        }
        if (tree.topLevelItemCount() == 0)
            state.SkipWithError("the plain tree is empty");
    }
}

// The window's vertical tree of the same sets: columns, legend, rate tree and category passes.
void Drzewo_Program(benchmark::State& state)
{
    program();
    const auto& sets = yearSets();
    TFSumowanieZapisow window;
    window.Rodzaj = RodzajZestawienia::Sprzedaz;
    for (auto _ : state) {
        window.dsDrzewoPionowe = sets[3];
        window.dsDrzewoPoziome = sets[4];
        window.dsKategorie1 = sets[5];
        window.dsKategorie2 = sets[6];
        window.KategorieSprzedaz();
        if (window.FT->topLevelItemCount() == 0)
            state.SkipWithError("the window's tree is empty");
    }
}

} // namespace
} // namespace bench_vat_summary

int RunVatSummaryBenchmarks(int argc, char** argv)
{
    RegisterPair("PodsumowanieRejestruMaj", bench_vat_summary::Maj_Plain, bench_vat_summary::Maj_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    RegisterPair("PodsumowanieRejestruRok", bench_vat_summary::Rok_Plain, bench_vat_summary::Rok_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    RegisterPair("PodsumowanieDrzewo", bench_vat_summary::Drzewo_Plain, bench_vat_summary::Drzewo_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    return RunBenchmarks(argc, argv);
}
