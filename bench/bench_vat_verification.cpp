// The contractors of a VAT register for a quarter, as the status verification asks the database
// for them: a company of 200,000 entries (among 1,000,000) and 50,000 contractors, half with
// stored statuses, against plain SQL selecting the same contractors with their newest status in
// one run. Goal 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"

namespace bench_vat_verification {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7;
constexpr int kContractors = 50000;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        InsertLedgerBenchCompany(c, kEntries, kCompanies);
        c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) values "
                              "(1, :f, 'Zakupy', 1, 3)"),
               {{QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL, PLATNIK_VAT, "
                              "ODBIORCA) select x, :f, 'K' || x, 'K' || x, '' || (1000000000 + x), '' || (1000000000 + x), "
                              "1, 1 from n"),
               {{QStringLiteral("n"), kContractors}, {QStringLiteral("f"), kCompany}});
        // Half of them verified twice, the newer check counting.
        c.Exec(QStringLiteral("insert into KONTRAHENT_WERYFIKACJA (ID_KONTRAHENTA, RODZAJ, CZYNNY_STATUS, CZYNNY_DATA) "
                              "select ID_KONTRAHENTA, 2, ID_KONTRAHENTA % 3, 80000 + ID_KONTRAHENTA % 100 from KONTRAHENT "
                              "where ID_KONTRAHENTA % 2 = 0"));
        c.Exec(QStringLiteral("insert into KONTRAHENT_WERYFIKACJA (ID_KONTRAHENTA, RODZAJ, CZYNNY_STATUS, CZYNNY_DATA) "
                              "select ID_KONTRAHENTA, 2, 1, 81000 from KONTRAHENT where ID_KONTRAHENTA % 4 = 0"));
        c.Exec(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = 1, ID_KONTRAHENTA = 1 + ID % :k, "
                              "DATA_NALICZENIA_VAT = DATA_WYSTAWIENIA_FAKTURY where ID_FIRMY = :f"),
               {{QStringLiteral("k"), kContractors}, {QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

const QString kPlain = QStringLiteral(
    "select k.NIPL, k.ID_KONTRAHENTA, w.CZYNNY_STATUS, w.CZYNNY_DATA from KONTRAHENT k join (select distinct "
    "ID_KONTRAHENTA from KP_ZAPIS where ID_FIRMY = ? and ID_REJESTRU_VAT = ? and IDDokumentuNadrzednego = 0 and "
    "coalesce(MIESIAC_ODLICZENIA_VAT, DATA_NALICZENIA_VAT) between ? and ?) c on c.ID_KONTRAHENTA = k.ID_KONTRAHENTA "
    "left join (select ID_KONTRAHENTA, CZYNNY_STATUS, CZYNNY_DATA, row_number() over (partition by ID_KONTRAHENTA "
    "order by CZYNNY_DATA desc, ID desc) as rn from KONTRAHENT_WERYFIKACJA where RODZAJ = 2) w on w.ID_KONTRAHENTA = "
    "k.ID_KONTRAHENTA and w.rn = 1 order by k.NIPL");

void Quarter_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(db, kPlain, {kCompany, 1, QStringLiteral("2025-01-01"), QStringLiteral("2025-03-31")}));
}

void Quarter_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        const auto rows = DataM->EditConnection->ExecProc(
            QStringLiteral("KP_VAT_StatusyDoWyznaczenia"),
            {kCompany, 1, 0, 0, QDate(2025, 1, 1), QDate(2025, 3, 31), 1, 0, 0, 0, 0});
        int count = 0;
        for (; rows && !rows->AtEnd(); rows->Next())
            ++count;
        benchmark::DoNotOptimize(count);
    }
}

} // namespace
} // namespace bench_vat_verification

int RunVatVerificationBenchmarks(int argc, char** argv)
{
    using namespace bench_vat_verification;
    RegisterPair("QuarterContractors", Quarter_Plain, Quarter_Program, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
