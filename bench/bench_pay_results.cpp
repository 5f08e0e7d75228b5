// The result tree of the 2025 position of 6 000.00 with a bonus and an equivalent among its
// components: built from its calculation, loaded into the result window and written as the
// HTML page, against the same rows made with plain Qt strings (the components read by one plain
// query, each amount formatted, the page concatenated). Goal: 1.5×, under 50 ms.
#include <vector>

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/payroll/HelpResultForm.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/ParametryRozliczenia.h"
#include "dormo/payroll/PayrollResults.h"
#include "platform/db/ADOConnection.h"

namespace bench_pay_results {
namespace {

constexpr int kCompany = 7;
constexpr int kEmployee = 11;
constexpr int kPosition = 21;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral(
            "insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral(
            "insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (11, 7, 'Nowak', "
            "'Jan')"));
        c.Exec(
            QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (3, 7, 'L3', "
                           "'2025-02-10')"));
        c.Exec(QStringLiteral(
            "insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, BRUTTO) "
            "values (21, 11, 3, 1, 6000)"));
        c.Exec(QStringLiteral(
            "insert into KP_SD_TYP (ID, ID_FIRMY, NAZWA, Rodzaj, Mnoznik, CzyPIT, CzyZUS_S, CzyZUS_Z) "
            "values (1, 7, 'Premia', 10000, 1, 1, 1, 1), (2, 7, 'Ekwiwalent', 50000, 1, 0, 0, 0)"));
        c.Exec(
            QStringLiteral("insert into KP_SD_PLP (ID, ID_PLP, ID_TYPU, RODZAJ, KWOTA_01, MNOZNIK_01) values "
                           "(1, 21, 1, 10000, 300, 1), (2, 21, 2, 50000, 120, 1)"));
        TAktualnaFirma::ID = kCompany;
    });
    return p;
}

// The position calculated once; the benchmarks explain it.
struct Calculated
{
    TParametryRozliczenia p;
    TObliczenieLP calculation;
};
Calculated& calculated()
{
    static Calculated c = [] {
        program();
        Calculated k;
        TParametryRozliczenia& p = k.p;
        p.TypWynagrodzenia = -1;
        p.IDPracownika = kEmployee;
        p.ID = p.ID_PLP = kPosition;
        p.Data = TDateTime::FromDate(2025, 2, 10);
        p.Emerytalne = p.Rentowe = p.Chorobowe = p.Wypadkowe = p.Zdrowotne = true;
        p.LiczKosztyUzyskania = true;
        p.ObnizeniePodstawy = -1;
        p.PlacaZasadnicza = 6000.00;
        p.KosztUzyskania = 250.00;
        p.OdliczenieOdPodatku = 300.00;
        p.StawkaPodatku = 12;
        k.calculation.Oblicz(p);
        return k;
    }();
    return c;
}

// The rows of the tree in tree order: depth, the two amounts as numbers, the texts.
struct PlainRow
{
    int depth;
    QString label, unit, remark;
    double value, lp;
    bool leaf;
};
void flatten(const TDrzewoWynikow& nodes, int depth, std::vector<PlainRow>& rows)
{
    for (const TWezelWyniku& n : nodes) {
        rows.push_back({depth, n.Komorki[0], n.Komorki[1], n.Komorki[4], WartoscKomorki(n.Komorki[2]),
                        WartoscKomorki(n.Komorki[3]), n.Dzieci.empty()});
        flatten(n.Dzieci, depth + 1, rows);
    }
}

void Tree_Plain(benchmark::State& state)
{
    std::vector<PlainRow> shape;
    flatten(BudujDrzewoRozliczenia(calculated().p, calculated().calculation), 0, shape);
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& kind =
        PlainStatement(db, QStringLiteral("select TYP_NAGLOWKA from KP_POZYCJA_LISTY_PLAC where ID = ?"));
    QSqlQuery& components = PlainStatement(
        db, QStringLiteral(
                "select Nazwa, coalesce(Kwota_01, 0) * coalesce(Mnoznik_01, 1) * coalesce(Mnoznik, 1), "
                "coalesce(TXT_01, ''), Rodzaj, coalesce(CzyOpcja, 0) from KP_V_SD_PLP where ID_PLP = ? "
                "order by ID"));
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const auto cell = [&polish](double v) {
        return v == 0.0 ? QStringLiteral(" ") : polish.toString(v, 'f', 2);
    };
    for (auto _ : state) {
        kind.bindValue(0, kPosition);
        kind.exec();
        benchmark::DoNotOptimize(kind.next());
        components.bindValue(0, kPosition);
        components.exec();
        double sum = 0.0;
        while (components.next())
            sum += components.value(1).toDouble();
        benchmark::DoNotOptimize(sum);
        // The rows as five texts each, then the page with the ancestors' classes.
        QString html;
        QStringList ancestors;
        int n = 0;
        for (const PlainRow& r : shape) {
            const QString cells[5] = {r.label, r.unit, cell(r.value), cell(r.lp), r.remark};
            ++n;
            ancestors.resize(r.depth);
            html += QStringLiteral("<tr");
            if (!ancestors.isEmpty()) html += QStringLiteral(" class=\"") + ancestors.join(u' ') + u'"';
            html += QStringLiteral("><td><span style=\"display:inline-block;width:") +
                    QString::number(r.depth * 18) + QStringLiteral("px\"></span>");
            html += r.leaf ? QStringLiteral("<span class=\"lf\">&#8226;</span> ")
                           : QStringLiteral("<span id=\"b") + QString::number(n) +
                                 QStringLiteral("\" class=\"btn\" data-open=\"1\">&#9660;</span> ");
            html += cells[0].toHtmlEscaped() + QStringLiteral("</td>");
            for (int k = 1; k < 5; ++k)
                html +=
                    QStringLiteral("<td class=\"amt\">") + cells[k].toHtmlEscaped() + QStringLiteral("</td>");
            html += QStringLiteral("</tr>\r\n");
            ancestors << QStringLiteral("c") + QString::number(n);
        }
        benchmark::DoNotOptimize(html.size());
    }
    state.counters["rows"] = double(shape.size());
}

void Tree_Program(benchmark::State& state)
{
    Calculated& c = calculated();
    TFHelpResultForm window;
    for (auto _ : state) {
        WczytajDrzewoWynikow(window.FTV, BudujDrzewoRozliczenia(c.p, c.calculation));
        window.ShowUnused(false);
        const QString html = window.HtmlDrzewa();
        benchmark::DoNotOptimize(html.size());
    }
}

} // namespace
} // namespace bench_pay_results

int RunPayResultsBenchmarks(int argc, char** argv)
{
    using namespace bench_pay_results;
    RegisterPair("Tree", Tree_Plain, Tree_Program, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
