// The statement of invoices unpaid too long: KP_VAT_UZD_POZYCJE for April 2025 of a company whose
// 200,000 sales (among 1,000,000 entries) leave 100,000 unpaid, read as the window reads it, against
// one plain select of the same rows and columns (the corrections' sums included) with the same
// condition. Goal 1.5x.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"

namespace bench_bad_debts {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7;
constexpr int kCorrections = 1000;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        InsertLedgerBenchCompany(c, kEntries, kCompanies);
        c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) "
                              "values (1, :f, 'Sprzedaż', 1, 3)"),
               {{QStringLiteral("f"), kCompany}});
        // Every sale of the company is due 14 days after its issue; every other one is unpaid.
        c.Exec(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = 1, NR_ZAPISU_REJESTRU = ID, "
                              "Data_Platnosci = date(DATA_WYSTAWIENIA_FAKTURY, '+14 days'), "
                              "Pozostalo = case when ID % 2 = 0 then WARTOSC else 0 end where ID_FIRMY = :f"),
               {{QStringLiteral("f"), kCompany}});
        // Some of the unpaid ones have had a part taken by an earlier correction.
        c.Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, "
                              "KIERUNEK, KOLUMNA, SYM_WALUTY, NR_DOKUMENTU, WARTOSC, WARTOSC_NETTO, WARTOSC_VAT, "
                              "ID_REJESTRU_VAT, IDVAT150, STATUS, RENUMERUJ) "
                              "select :base + ID, ID_FIRMY, ID_FIRMY, 100, '2024-12-31', 2, 10, 'PLN', 'K/' || ID, "
                              "-WARTOSC / 2, -WARTOSC_NETTO / 2, -WARTOSC_VAT / 2, 1, ID, 1, 1 from KP_ZAPIS "
                              "where ID_FIRMY = :f and Pozostalo > 0 and Data_Platnosci between '2025-01-01' and "
                              "'2025-01-30' order by ID limit :n"),
               {{QStringLiteral("base"), kEntries},
                {QStringLiteral("f"), kCompany},
                {QStringLiteral("n"), kCorrections}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

// April 2025 looks back 90 days: payment dates from 1 to 30 January.
const QString kPlain = QStringLiteral(
    "select z.ID, z.NR_DOKUMENTU, z.KONTRAHENT_NAZWA, r.NAZWA, z.NR_ZAPISU_REJESTRU, z.DATA_ZAPISU, z.Data_Platnosci, "
    "z.DATA_WYSTAWIENIA_FAKTURY, z.Wartosc, z.Pozostalo, z.WARTOSC_NETTO, z.WARTOSC_VAT, "
    "(select sum(k.WARTOSC_NETTO) from KP_ZAPIS k where k.IDVAT150 = z.ID), "
    "(select sum(k.WARTOSC_VAT) from KP_ZAPIS k where k.IDVAT150 = z.ID) "
    "from KP_ZAPIS z join KP_REJESTR_VAT r on r.ID = z.ID_REJESTRU_VAT "
    "where z.ID_FIRMY = ? and z.Pozostalo > 0 and z.Data_Platnosci between ? and ? and z.IDDokumentuNadrzednego = 0 "
    "and z.IDVAT150 = 0 and z.KOREKTA = 0 and coalesce(z.NieDotyczyVAT150, 0) = 0 and z.nie_rozliczaj = 0 "
    "and r.WARIANT_VAT7 = 1 and r.WARIANT_WSTO = 0 order by z.Data_Platnosci, z.ID");

void Unpaid_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    int n = 0;
    for (auto _ : state)
        n = PlainRows(db, kPlain, {kCompany, QStringLiteral("2025-01-01"), QStringLiteral("2025-01-30")});
    state.counters["rows"] = n;
}

void Unpaid_Program(benchmark::State& state)
{
    program();
    int n = 0;
    for (auto _ : state) {
        TADOCommand command;
        command.SetConnection(DataM->BrowseConnection);
        command.CommandType = cmdStoredProc;
        command.SetCommandText(QStringLiteral("KP_VAT_UZD_POZYCJE;1"));
        TParameters& p = *command.Parameters();
        p.CreateParameter(QStringLiteral("@pIDFirmy"), ftLargeint, pdInput, 0, kCompany);
        TDataM::SetDateParameter(p.CreateParameter(QStringLiteral("@pDataOkresu"), ftDateTime, pdInput, 0, QVariant()),
                                 TDateTime(QDate(2025, 4, 1)));
        p.CreateParameter(QStringLiteral("@pNaleznyNaliczony"), ftInteger, pdInput, 0, 1);
        p.CreateParameter(QStringLiteral("@pOkresVAT150"), ftInteger, pdInput, 0, 0);
        n = 0;
        auto rows = command.Execute();
        const int columns = rows ? rows->ColumnCount() : 0;
        for (; rows && !rows->AtEnd(); rows->Next()) {
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(rows->Value(i));
            ++n;
        }
    }
    state.counters["rows"] = n;
    if (n == 0) state.SkipWithError("no unpaid invoices listed");
}

} // namespace
} // namespace bench_bad_debts

int RunBadDebtsBenchmarks(int argc, char** argv)
{
    using namespace bench_bad_debts;
    RegisterPair("UnpaidApril", Unpaid_Plain, Unpaid_Program, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
