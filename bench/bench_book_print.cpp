// The printed ledger over 1,000,000 entry rows of five companies and five years (200,000 of the
// measured company, one in a hundred in its buffer): the yearly settlement's sums of twelve
// months (KP_XW_RozliczenieRoczne, which the yearly chart reads too) against one plain GROUP BY
// month, and one month of "Ksiega" against the same ordered select of its rows and one plain
// GROUP BY of every column pair over the months before it (what the month carries in from 1
// January), both prepared once. Each pair prints its ratio and goal, 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/ledger/KsiegaDruk.h"
#include "dormo/ledger/RozliczenieRoczne.h"
#include "platform/db/ADOConnection.h"

namespace bench_book_print {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7; // companies 3 to 7
constexpr int kYear = 2024;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        Dormos::RegisterYearlySummaryProcedures();
        // Entries over 2022 to 2026 in the revenue, purchase, wage and other-cost columns; every
        // 101st row waits in its company's buffer.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, "
                   "KIERUNEK, KOLUMNA, wartosc_kolumny1, SYM_WALUTY, NR_DOKUMENTU, KONTRAHENT_NAZWA, OPIS_ZDARZENIA, "
                   "KWOTA_ZAPISU, STATUS) select x, case when x % 101 = 0 then -(3 + x % :f) else 3 + x % :f end, "
                   "3 + x % :f, 100, (2022 + x / 5 % 5) || '-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
                   "substr('0' || (1 + x / 3 % 28), -2), 1 + x / 25, 1 + x % 2, "
                   "case x / 11 % 4 when 0 then 7 when 1 then 10 when 2 then 13 else 14 end, x % 1000, 'PLN', "
                   "'FV/' || x, 'Kontrahent ' || (x % 97), 'Zdarzenie ' || x, x % 1000, 0 from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("f"), kCompanies}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void RozliczenieRoczne_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("select substr(DATA_ZAPISU, 6, 2), KOLUMNA, sum(wartosc_kolumny1) from KP_ZAPIS "
                                  "where ID_FIRMY = ? and DATA_ZAPISU >= ? and DATA_ZAPISU < ? "
                                  "and IDDokumentuNadrzednego = 0 group by 1, 2")))
        state.SkipWithError("plain statement not prepared");
    for (auto _ : state) {
        q.bindValue(0, kCompany);
        q.bindValue(1, QStringLiteral("2024-01-01"));
        q.bindValue(2, QStringLiteral("2025-01-01"));
        if (!q.exec())
            state.SkipWithError("plain query failed");
        int groups = 0;
        while (q.next())
            ++groups;
        if (groups != 48)
            state.SkipWithError("plain query read other groups");
    }
}

void RozliczenieRoczne_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        int months = 0;
        for (auto rows = DataM->EditConnection->ExecProc(QStringLiteral("KP_XW_RozliczenieRoczne"),
                                                         {kCompany, kYear, 4095});
             rows && !rows->AtEnd(); rows->Next())
            ++months;
        if (months != 12)
            state.SkipWithError("the months were not read");
    }
}

void MiesiacKsiegi_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    QSqlQuery before(db);
    QString columns = QStringLiteral("ID, NR_ZAPISU_KSIEGI, DATA_ZAPISU, NR_DOKUMENTU, KSeF_ID, KONTRAHENT_NIP, "
                                     "KONTRAHENT_NAZWA, KONTRAHENT_ADRES, OPIS_ZDARZENIA, UWAGI, KOLUMNA, wartosc_kolumny1");
    QString sums = QStringLiteral("KOLUMNA, sum(wartosc_kolumny1)");
    QString pairs = QStringLiteral("KOLUMNA");
    for (int i = 2; i <= 9; ++i) {
        columns += QStringLiteral(", kolumna%1, wartosc_kolumny%1").arg(i);
        sums += QStringLiteral(", kolumna%1, sum(wartosc_kolumny%1)").arg(i);
        pairs += QStringLiteral(", kolumna%1").arg(i);
    }
    if (!q.prepare(QStringLiteral("select ") + columns +
                   QStringLiteral(" from KP_ZAPIS where ID_FIRMY = ? and IDDokumentuNadrzednego = 0 and "
                                  "DATA_ZAPISU >= ? and DATA_ZAPISU < ? order by DATA_ZAPISU, NR_ZAPISU_KSIEGI, ID")) ||
        !before.prepare(QStringLiteral("select ") + sums +
                        QStringLiteral(" from KP_ZAPIS where ID_FIRMY = ? and IDDokumentuNadrzednego = 0 and "
                                       "DATA_ZAPISU >= ? and DATA_ZAPISU < ? group by ") +
                        pairs))
        state.SkipWithError("plain statement not prepared");
    // Runs a prepared statement over the company's days from `from` up to `to` and reads every
    // value of every row; the number of rows.
    const auto read = [&state](QSqlQuery& statement, const char* from, const char* to) {
        statement.bindValue(0, kCompany);
        statement.bindValue(1, QString::fromLatin1(from));
        statement.bindValue(2, QString::fromLatin1(to));
        if (!statement.exec())
            state.SkipWithError("plain statement failed");
        const int values = statement.record().count();
        int rows = 0;
        while (statement.next()) {
            for (int i = 0; i < values; ++i)
                benchmark::DoNotOptimize(statement.value(i));
            ++rows;
        }
        return rows;
    };
    for (auto _ : state) {
        if (read(before, "2024-01-01", "2024-03-01") != 4)
            state.SkipWithError("plain sums read other groups");
        if (read(q, "2024-03-01", "2024-04-01") < 1000)
            state.SkipWithError("plain query read too few rows");
    }
}

void MiesiacKsiegi_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        const Dormos::TKsiegaDoDruku book = Dormos::WczytajKsiegeDoDruku(*DataM->EditConnection, kCompany,
                                                                        QDate(kYear, 3, 1), QDate(kYear, 3, 31), 7);
        if (book.Miesiace.size() != 1 || book.Miesiace[0].Wiersze.size() < 1000)
            state.SkipWithError("the month was not read");
    }
}

} // namespace
} // namespace bench_book_print

int RunBookPrintBenchmarks(int argc, char** argv)
{
    RegisterPair("RozliczenieRoczne", bench_book_print::RozliczenieRoczne_Plain,
                 bench_book_print::RozliczenieRoczne_Program, 1.5, benchmark::kMillisecond, 1.0, 10);
    RegisterPair("MiesiacKsiegi", bench_book_print::MiesiacKsiegi_Plain, bench_book_print::MiesiacKsiegi_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 10);
    return RunBenchmarks(argc, argv);
}
