// The import of the central bank's list of settlement numbers: a list of 5,000 banks, every one
// already in the banks dictionary, read from its file and written by the program's import in one
// transaction, against a plain prepared upsert of the same rows in one transaction. The pair
// prints its ratio and goal, 1.5x.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/bankaccounts/WykazBankow.h"
#include "platform/db/ADOConnection.h"

namespace bench_banks {
namespace {

constexpr int kBanks = 5000;

QString numberOf(int i)
{
    return QString::number(20000000 + i * 7);
}

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.BeginTrans();
        for (int i = 0; i < kBanks; ++i)
            c.Exec(QStringLiteral("insert into BANKI (ID_BANKU, SYMBOL, NAZWA, NUMER_BANKU) values (:id, :s, :n, :nr)"),
                   {{QStringLiteral("id"), 1000 + i},
                    {QStringLiteral("s"), QStringLiteral("B%1").arg(i)},
                    {QStringLiteral("n"), QStringLiteral("Bank %1").arg(i)},
                    {QStringLiteral("nr"), numberOf(i)}});
        c.CommitTrans();
    });
    return p;
}

// The list as the central bank publishes it, a different town in each round so every row changes.
QByteArray listFile(int round)
{
    QString text = QStringLiteral("Numer rozliczeniowy\tNazwa banku\tNazwa jednostki\tKod pocztowy\tMiejscowość\tUlica\tBIC\r\n");
    for (int i = 0; i < kBanks; ++i)
        text += numberOf(i) + QStringLiteral("\tBank Spółdzielczy %1\tOddział %2\t00-%3\tMiasto %4\tul. Długa %1\tBANKPLPW\r\n")
                                  .arg(i)
                                  .arg(round)
                                  .arg(100 + i % 900)
                                  .arg(round);
    QStringEncoder encoder("windows-1250");
    return encoder(text);
}

void ImportBankow_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral(
            "insert into BANKI (ID_BANKU, SYMBOL, NAZWA, NUMER_BANKU, MIEJSCOWOSC, ULICA_LOKAL, KOD_POCZTOWY, SWIFT) "
            "values (?, ?, ?, ?, ?, ?, ?, ?) on conflict (NUMER_BANKU) do update set NAZWA = excluded.NAZWA, "
            "MIEJSCOWOSC = excluded.MIEJSCOWOSC, ULICA_LOKAL = excluded.ULICA_LOKAL, KOD_POCZTOWY = "
            "excluded.KOD_POCZTOWY, SWIFT = excluded.SWIFT")))
        state.SkipWithError("plain statement not prepared");
    int round = 0;
    for (auto _ : state) {
        PauseMeasuring(state);
        const QList<TBankWykazu> rows = TWykazBankow::Parsuj(listFile(++round));
        ResumeMeasuring(state);
        db.transaction();
        int id = 100000;
        for (const TBankWykazu& row : rows) {
            q.bindValue(0, ++id);
            q.bindValue(1, row.Nazwa);
            q.bindValue(2, row.Nazwa + QStringLiteral(", ") + row.Jednostka);
            q.bindValue(3, row.Numer);
            q.bindValue(4, row.Miejscowosc);
            q.bindValue(5, row.Ulica);
            q.bindValue(6, row.KodPocztowy);
            q.bindValue(7, row.Swift);
            if (!q.exec())
                state.SkipWithError("plain upsert failed");
        }
        db.commit();
    }
}

void ImportBankow_Program(benchmark::State& state)
{
    program();
    int round = 0;
    for (auto _ : state) {
        PauseMeasuring(state);
        const QByteArray file = listFile(++round);
        ResumeMeasuring(state);
        const TWynikImportuBankow result = TWykazBankow::Zapisz(*DataM->EditConnection, TWykazBankow::Parsuj(file));
        if (result.Zaktualizowane != kBanks || result.Dodane != 0)
            state.SkipWithError("the import did not update every bank");
    }
}

} // namespace
} // namespace bench_banks

int RunBanksBenchmarks(int argc, char** argv)
{
    RegisterPair("ImportBankow", bench_banks::ImportBankow_Plain, bench_banks::ImportBankow_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 10);
    return RunBenchmarks(argc, argv);
}
