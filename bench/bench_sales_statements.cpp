// A sales statement of 2,000 invoices (23 %, 8 % and "ZW" in turn): the per-rate sums the
// statement books and the writing of its invoices with their totals, as the statement's save runs
// them, against plain SQL of the same inserts and the same grouped sums read back. Each run is
// rolled back. Goal: 1.5x.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Data.h"
#include "dormo/finance/ZestawienieSprzedazy.h"
#include "platform/db/ADOConnection.h"

namespace bench_sales_statements {
namespace {

constexpr int kInvoices = 2000;
constexpr int kCompany = 7;
constexpr int kEntry = 1;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, DATA_ZAPISU, KIERUNEK, KOLUMNA, "
                              "ZEST_SPRZED) values (:id, 7, 7, '2025-03-31', 1, 7, 1)"),
               {{QStringLiteral("id"), kEntry}});
    });
    return p;
}

// The invoices as the statement window holds them.
const QList<Dormos::TFakturaZestawienia>& invoices()
{
    static const QList<Dormos::TFakturaZestawienia> list = [] {
        QList<Dormos::TFakturaZestawienia> made;
        for (int i = 0; i < kInvoices; ++i) {
            Dormos::TFakturaZestawienia invoice;
            invoice.Numer = QStringLiteral("PF %1/2025").arg(i + 1);
            const qint64 net = 10000 + i;
            switch (i % 3) {
            case 0:
                invoice.Grosze.insert(QStringLiteral("N23"), net);
                invoice.Grosze.insert(QStringLiteral("V23"), (net * 23 + 50) / 100);
                break;
            case 1:
                invoice.Grosze.insert(QStringLiteral("N8"), net);
                invoice.Grosze.insert(QStringLiteral("V8"), (net * 8 + 50) / 100);
                break;
            default:
                invoice.Grosze.insert(QStringLiteral("NZW"), net);
                break;
            }
            // PLN invoices: the amounts in their currency are the same.
            invoice.GroszeWal = invoice.Grosze;
            made << invoice;
        }
        return made;
    }();
    return list;
}

void Zapisz_Program(benchmark::State& state)
{
    program();
    TADOConnection& connection = *DataM->EditConnection;
    for (auto _ : state) {
        connection.BeginTrans();
        const Dormos::TSumyZestawienia sums = Dormos::SumujFaktury(invoices());
        benchmark::DoNotOptimize(sums.Netto);
        Dormos::ZapiszFakturyZestawienia(connection, kEntry, kCompany, invoices(), {});
        connection.RollbackTrans();
    }
}

void Zapisz_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral(
            "insert into KP_FAKTURY (ID_ZAPISU, ID_FIRMY, NR_DOKUMENTU, KONTRAHENT_NIP, SYM_WALUTY, KURS_VAT, "
            "PRZELICZNIK_KURSU_VAT, DATA_KURSU_VAT, STATUS_KURSU_VAT, POCZATEK_KONIEC, FISKALNY, WARTOSC_NETTO, "
            "WARTOSC_VAT, WARTOSC_BRUTTO, Uslugi, Produkcja, Handel, Zalacznik_2, WolnyZawod, DziesiecProcent, "
            "Przetwory, Najem100, WARTOSC_KOLUMNY9, N23, V23, N23_WAL, V23_WAL, N8, V8, N8_WAL, V8_WAL, NZW, NZW_WAL) "
            "values (?, ?, ?, '', 'PLN', 1, 1, null, 0, 0, 0, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)"));
        for (const Dormos::TFakturaZestawienia& invoice : invoices()) {
            const auto amount = [&invoice](const char* column) {
                const auto found = invoice.Grosze.constFind(QLatin1String(column));
                return found == invoice.Grosze.cend() ? QVariant() : QVariant(found.value() / 100.0);
            };
            const QVariantList values{kEntry,         kCompany,       invoice.Numer, invoice.Netto() / 100.0,
                                      invoice.Vat() / 100.0, invoice.Brutto() / 100.0, amount("N23"), amount("V23"),
                                      amount("N23"),  amount("V23"),  amount("N8"),  amount("V8"), amount("N8"),
                                      amount("V8"),   amount("NZW"),  amount("NZW")};
            for (const QVariant& v : values)
                insert.addBindValue(v);
            insert.exec();
        }
        PlainRows(db, QStringLiteral("select sum(N23), sum(V23), sum(N8), sum(V8), sum(NZW), sum(WARTOSC_NETTO), "
                                     "sum(WARTOSC_VAT) from KP_FAKTURY where ID_ZAPISU = ?"),
                  {kEntry});
        db.rollback();
    }
}

} // namespace
} // namespace bench_sales_statements

int RunSalesStatementsBenchmarks(int argc, char** argv)
{
    using namespace bench_sales_statements;
    RegisterPair("Zestawienie2000", Zapisz_Plain, Zapisz_Program, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
