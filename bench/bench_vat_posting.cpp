// "Do księgi" of a sales VAT register: the month's manual sales summed as the command sums them
// (margins, the two exchange rates, the entries left out) over a month of 20,000 manual entries in
// a register of 200,000 among 1,000,000, against the plain aggregate of the same rows' net amounts.
// Goal 1.5x, on the index of the register and the invoice date.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/vatregisters/RejestrDoKsiegi.h"
#include "platform/db/ADOConnection.h"

namespace bench_vat_posting {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7;
constexpr int kRegister = 1;
constexpr int kMonthEntries = 20000;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        InsertLedgerBenchCompany(c, kEntries, kCompanies);
        c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) "
                              "values (:r, :f, 'Sprzedaż', 1, 3)"),
               {{QStringLiteral("r"), kRegister}, {QStringLiteral("f"), kCompany}});
        // The company's 200,000 entries are the register's sales posted to the ledger; 20,000 of
        // them are manual sales of March 2025.
        c.Exec(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = :r, DATA_NALICZENIA_VAT = DATA_WYSTAWIENIA_FAKTURY "
                              "where ID_FIRMY = :f"),
               {{QStringLiteral("r"), kRegister}, {QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("update KP_ZAPIS set KOLUMNA = 0, DATA_WYSTAWIENIA_FAKTURY = '2025-03-' || "
                              "substr('0' || (1 + ID % 28), -2) where ID in (select ID from KP_ZAPIS where ID_FIRMY = :f "
                              "order by ID limit :n)"),
               {{QStringLiteral("f"), kCompany}, {QStringLiteral("n"), kMonthEntries}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void DoKsiegi_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select sum(WARTOSC_NETTO) from KP_ZAPIS where ID_REJESTRU_VAT = ? and "
                                 "DATA_WYSTAWIENIA_FAKTURY between ? and ? and ID_FIRMY > 0 and KOLUMNA = 0"));
        for (const QVariant& v : QVariantList{kRegister, QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")})
            q.addBindValue(v);
        q.exec();
        q.next();
        benchmark::DoNotOptimize(q.value(0).toDouble());
    }
}

void DoKsiegi_Program(benchmark::State& state)
{
    program();
    for (auto _ : state)
        benchmark::DoNotOptimize(Dormos::SumaRecznychWpisowRejestru(*DataM->EditConnection, kCompany, kRegister,
                                                                    QDate(2025, 3, 1), QDate(2025, 3, 31), false));
}

} // namespace
} // namespace bench_vat_posting

int RunVatPostingBenchmarks(int argc, char** argv)
{
    using namespace bench_vat_posting;
    RegisterPair("DoKsiegi20000", DoKsiegi_Plain, DoKsiegi_Program, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
