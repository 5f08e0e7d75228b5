// The ledger's numbering and link questions over 1,000,000 entries of five companies (200,000 of
// the measured one, 2020 to 2024): KP_NrKsiegowaniaPobierz as a save runs it (in its
// transaction, taking the numbering lock) against a plain indexed MAX over the same range, and
// the list forms of CzyDokumentMa for 500 ids against the plain queries through the same indexes.
// Each pair prints its ratio.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/ledger/Links.h"
#include "platform/db/ADOConnection.h"

namespace bench_ledger {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7; // companies 3 to 7
constexpr int kListSize = 500;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, TRYB_NUMERACJI, NUMER_STARTOWY, "
                              "IDRejestruVAT) values (7, 2020, 2, 1, 0)"));
        // Every tenth row a child of the row before it; currencies mostly PLN.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, "
                   "KOLUMNA, IDDokumentuNadrzednego, SYM_WALUTY, NR_DOKUMENTU, STATUS) select x, 3 + x % :f, 3 + x % :f, "
                   "100, (2020 + x / 5 % 5) || '-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
                   "substr('0' || (1 + x / 3 % 28), -2), 1 + x / 25, 7, case when x % 10 = 0 then x - 1 else 0 end, "
                   "case when x % 3 = 0 then 'EUR' else 'PLN' end, 'FV/' || x, 0 from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("f"), kCompanies}});
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
    });
    return p;
}

QDate bookingDate(int i)
{
    return QDate(2020 + i % 5, 1 + i % 12, 1 + i % 28);
}

void NrKsiegowania_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    int i = 0;
    for (auto _ : state) {
        const QDate date = bookingDate(i++);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select max(NR_ZAPISU_KSIEGI) from KP_ZAPIS where ID_FIRMY = ? and "
                                 "IDDokumentuNadrzednego = 0 and DATA_ZAPISU >= ? and DATA_ZAPISU <= ?"));
        q.addBindValue(kCompany);
        q.addBindValue(QDate(date.year(), 1, 1).toString(Qt::ISODate));
        q.addBindValue(QDate(date.year(), 12, 31).toString(Qt::ISODate));
        q.exec();
        benchmark::DoNotOptimize(q.next());
    }
}

void NrKsiegowania_Program(benchmark::State& state)
{
    program();
    TADOConnection& db = *DataM->EditConnection;
    db.BeginTrans();
    int i = 0;
    for (auto _ : state) {
        auto rows = db.ExecProc(QStringLiteral("KP_NrKsiegowaniaPobierz"),
                                {kCompany, 0, 0, bookingDate(i++), QVariant(), QVariant(), QVariant()});
        if (!rows || rows->AtEnd() || rows->Value(0).toInt() <= 1)
            state.SkipWithError("no ledger number");
    }
    db.RollbackTrans();
}

QList<int> listOf(int round)
{
    QList<int> ids;
    for (int k = 0; k < kListSize; ++k)
        ids << 1 + (round * 7919 + k * 1997) % kEntries;
    return ids;
}

// The plain statement of a list kind with its ids bound.
int plainListAnswer(QSqlDatabase& db, const QString& head, const QString& tail, const QList<int>& ids)
{
    QStringList marks;
    for (qsizetype k = 0; k < ids.size(); ++k)
        marks << QStringLiteral("?");
    QSqlQuery q(db);
    q.prepare(head + u'(' + marks.join(u',') + u')' + tail);
    for (const int id : ids)
        q.addBindValue(id);
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

void CzyDokumentMaList_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    int round = 0;
    for (auto _ : state) {
        const QList<int> ids = listOf(round++);
        benchmark::DoNotOptimize(plainListAnswer(db, QStringLiteral("select ID from KP_ZAPIS where NR_ZAPISU_KSIEGI > 0 "
                                                                    "and ID in "),
                                                 QStringLiteral(" limit 1"), ids));
        benchmark::DoNotOptimize(plainListAnswer(db, QStringLiteral("select ID from KP_ZAPIS where IDDokumentuNadrzednego "
                                                                    "<> 0 and IDDokumentuNadrzednego in "),
                                                 QStringLiteral(" limit 1"), ids));
        benchmark::DoNotOptimize(plainListAnswer(db, QStringLiteral("select 1 where not exists (select 1 from KP_ZAPIS "
                                                                    "where SYM_WALUTY = 'PLN' and ID in "),
                                                 QStringLiteral(")"), ids));
    }
}

void CzyDokumentMaList_Program(benchmark::State& state)
{
    program();
    int round = 0;
    for (auto _ : state) {
        const QList<int> ids = listOf(round++);
        benchmark::DoNotOptimize(Dormos::CzyDokumentMa(10, ids));
        benchmark::DoNotOptimize(Dormos::CzyDokumentMa(19, ids));
        benchmark::DoNotOptimize(Dormos::CzyDokumentMa(34, ids));
    }
}

} // namespace
} // namespace bench_ledger

int RunLedgerBenchmarks(int argc, char** argv)
{
    benchmark::RegisterBenchmark("NrKsiegowania_Plain", bench_ledger::NrKsiegowania_Plain)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("NrKsiegowania_Program", bench_ledger::NrKsiegowania_Program)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("CzyDokumentMaList_Plain", bench_ledger::CzyDokumentMaList_Plain)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("CzyDokumentMaList_Program", bench_ledger::CzyDokumentMaList_Program)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    return RunBenchmarks(argc, argv);
}
