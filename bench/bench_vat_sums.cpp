// The sums of a VAT purchase register by rate and deduction kind (KP_VAT_RejestrRaport, mode 2, as
// the register's monthly summing runs it) over 50,000 entries of the register in 2025 in ten rates
// (the deduction kinds full, proportional and none in turn, every twentieth a correction, every
// fiftieth waiting in the buffer), beside 50,000 entries of another company: the first quarter and
// the whole year, against one plain grouped sum of the same ten rate columns by deduction kind and
// correction over the same deduction months, prepared once. Each pair prints its ratio and goal, 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureSets.h"

namespace bench_vat_sums {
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
                                  "values (:r, :f, 'Zakupy', 2, 3)"),
                   {{QStringLiteral("r"), company - 6}, {QStringLiteral("f"), company}});
        }
        // One rate column a row, by x / 2 % 10 (x % 2 is the company); the day of 2025 and its
        // deduction month from x.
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
                   "DATA_NALICZENIA_VAT, MIESIAC_ODLICZENIA_VAT, KodOdliczeniaVAT, KOREKTA, typ_vat, ") +
                   columns.join(QStringLiteral(", ")) +
                   QStringLiteral(
                       ") select x, case when x % 50 = 0 then -(7 + x % 2) else 7 + x % 2 end, 7 + x % 2, 100, "
                       "'2025-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || substr('0' || (1 + x / 3 % 28), -2), "
                       "x, 2, 10, x % 1000, 'PLN', 'FV/' || x, x % 1000, 0, 1 + x % 2, "
                       "'2025-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || substr('0' || (1 + x / 3 % 28), -2), "
                       "'2025-' || substr('0' || (1 + x / 7 % 12), -2) || '-01', "
                       "case x % 3 when 0 then 1 when 1 then 2 else 400 end, case when x % 20 = 0 then 1 else 0 end, 1, ") +
                   values.join(QStringLiteral(", ")) + QStringLiteral(" from n"),
               {{QStringLiteral("n"), kEntries * 2}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

// The plain side: the register's own entries deducted in the range, by deduction kind and
// correction, the ten rates' columns summed.
QString plainSql()
{
    QStringList sums;
    for (int i = 0; i < 10; ++i) {
        const QString r = QString::fromLatin1(kRates[i]);
        sums << QStringLiteral("sum(n%1)").arg(r);
        if (i < 7) sums << QStringLiteral("sum(v%1)").arg(r);
    }
    return QStringLiteral("select t.Odliczenie_VAT, z.KOREKTA, ") + sums.join(QStringLiteral(", ")) +
           QStringLiteral(" from KP_ZAPIS z left join KP_TYPY_ODLICZEN t on t.KodOdlVAT = z.KodOdliczeniaVAT where "
                          "z.ID_FIRMY = ? and z.ID_REJESTRU_VAT = ? and z.MIESIAC_ODLICZENIA_VAT between ? and ? "
                          "and z.IDDokumentuNadrzednego = 0 group by 1, 2");
}

void plain(benchmark::State& state, const QDate& from, const QDate& to)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(plainSql()))
        state.SkipWithError("plain statement not prepared");
    for (auto _ : state) {
        q.bindValue(0, kCompany);
        q.bindValue(1, kRegister);
        q.bindValue(2, from.toString(Qt::ISODate));
        q.bindValue(3, to.toString(Qt::ISODate));
        if (!q.exec())
            state.SkipWithError("plain query failed");
        double sum = 0;
        while (q.next())
            for (int i = 2; i < 19; ++i)
                sum += q.value(i).toDouble();
        if (sum <= 0)
            state.SkipWithError("plain query read nothing");
    }
}

void summed(benchmark::State& state, const QDate& from, const QDate& to)
{
    program();
    for (auto _ : state) {
        const std::vector<dormo::db::RowSet> sets =
            dormo::db::ExecProcSets(*DataM->EditConnection, QStringLiteral("KP_VAT_RejestrRaport"),
                                    {kRegister, QVariant(), from.toString(Qt::ISODate), to.toString(Qt::ISODate), 2, 1,
                                     QVariant()});
        if (sets.size() < 4 || sets[3].rows.size() < 10)
            state.SkipWithError("the summing read nothing");
    }
}

void Kwartal_Plain(benchmark::State& state) { plain(state, QDate(2025, 1, 1), QDate(2025, 3, 31)); }
void Kwartal_Program(benchmark::State& state) { summed(state, QDate(2025, 1, 1), QDate(2025, 3, 31)); }
void Rok_Plain(benchmark::State& state) { plain(state, QDate(2025, 1, 1), QDate(2025, 12, 31)); }
void Rok_Program(benchmark::State& state) { summed(state, QDate(2025, 1, 1), QDate(2025, 12, 31)); }

} // namespace
} // namespace bench_vat_sums

int RunVatSumsBenchmarks(int argc, char** argv)
{
    RegisterPair("SumowanieRejestruKwartal", bench_vat_sums::Kwartal_Plain, bench_vat_sums::Kwartal_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    RegisterPair("SumowanieRejestruRok", bench_vat_sums::Rok_Plain, bench_vat_sums::Rok_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    return RunBenchmarks(argc, argv);
}
