// The carried-forward amounts of the company form over 1,000,000 entry rows of five companies and
// five years (200,000 of the measured company, one in a hundred of them unnumbered in the buffer):
// the twelve months of a ledger year read for the form's page, against one plain query of the
// year's carried-forward rows prepared once. The pair prints its ratio and goal, 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/companies/MiesiaceKsiega.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"

namespace bench_carried {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7; // companies 3 to 7
constexpr int kYear = 2024;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (7, 2022, 1)"));
        // Numbered entries over 2022 to 2026; every 101st row waits unnumbered in its buffer.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, "
                   "KIERUNEK, KOLUMNA, wartosc_kolumny1, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, STATUS) select x, "
                   "case when x % 101 = 0 then -(3 + x % :f) else 3 + x % :f end, 3 + x % :f, 100, "
                   "(2022 + x / 5 % 5) || '-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
                   "substr('0' || (1 + x / 3 % 28), -2), case when x % 101 = 0 then 0 else 1 + x / 25 end, "
                   "1 + x % 2, 7, x % 1000, 'PLN', 'FV/' || x, x % 1000, 0 from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("f"), kCompanies}});
        // The months January to April carried forward, both directions.
        for (int month = 1; month <= 4; ++month)
            for (int direction = 1; direction <= 2; ++direction)
                c.Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RENUMERUJ, DATA_ZAPISU, "
                                      "NR_ZAPISU_KSIEGI, NR_ZAPISU_REJESTRU, KIERUNEK, wartosc_kolumny1, "
                                      "wartosc_kolumny2, wartosc_kolumny3, wartosc_kolumny4, STATUS) values (:id, 7, 7, "
                                      "0, :d, 0, 0, :k, 100, 50, 10, 5, 32)"),
                       {{QStringLiteral("id"), kEntries + month * 10 + direction},
                        {QStringLiteral("d"), QDate(kYear, month, 1).addMonths(1).addDays(-1).toString(Qt::ISODate)},
                        {QStringLiteral("k"), direction}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void Przeniesienie_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("select DATA_ZAPISU, KIERUNEK, wartosc_kolumny1, wartosc_kolumny2, wartosc_kolumny3, "
                                  "wartosc_kolumny4 from KP_ZAPIS where id_firmy_abs = ? and DATA_ZAPISU between ? and ? "
                                  "and NR_ZAPISU_KSIEGI = 0 and NR_ZAPISU_REJESTRU = 0 and (STATUS & 32) <> 0")))
        state.SkipWithError("plain statement not prepared");
    for (auto _ : state) {
        q.bindValue(0, kCompany);
        q.bindValue(1, QStringLiteral("2024-01-01"));
        q.bindValue(2, QStringLiteral("2024-12-31"));
        if (!q.exec())
            state.SkipWithError("plain query failed");
        double sum = 0;
        while (q.next())
            sum += q.value(2).toDouble() + q.value(3).toDouble() + q.value(4).toDouble() + q.value(5).toDouble();
        if (sum != 8 * 165)
            state.SkipWithError("plain query read other rows");
    }
}

void Przeniesienie_Program(benchmark::State& state)
{
    program();
    std::vector<std::unique_ptr<TfrMiesiaceKsiega>> frames;
    QList<TfrMiesiaceKsiega*> months;
    for (int month = 1; month <= 12; ++month) {
        frames.push_back(std::make_unique<TfrMiesiaceKsiega>(month));
        months << frames.back().get();
    }
    for (auto _ : state) {
        TfrMiesiaceKsiega::WczytajRok(*DataM->EditConnection, kYear, 1, kCompany, months);
        if (months[3]->neKol9->Value() != 150 || months[3]->neKol14->Value() != 15 || months[4]->neKol7->Value() != 0)
            state.SkipWithError("the months were not read");
    }
}

} // namespace
} // namespace bench_carried

int RunCarriedBenchmarks(int argc, char** argv)
{
    RegisterPair("Przeniesienie", bench_carried::Przeniesienie_Plain, bench_carried::Przeniesienie_Program, 1.5,
                 benchmark::kMicrosecond, 1.0, 10);
    return RunBenchmarks(argc, argv);
}
