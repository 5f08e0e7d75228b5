// The printed VAT sales register over 1,000,000 entry rows of five companies (200,000 in the
// measured company's sales register, spread over ten months of 2025): the register's rows and
// totals for March (20,000 entries) as the printout reads them, against the same rows read by
// one plain select prepared once. The pair prints its ratio and goal, 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/vatregisters/RejestrVATDruk.h"
#include "platform/db/ADOConnection.h"

namespace bench_vat_print {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7; // companies 3 to 7
constexpr int kRegister = 900;
constexpr int kMarch = 20000;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO, Platnik_VAT) values (:f, 'Firma', "
                              "'Firma', 1, 1)"),
               {{QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                              "PRZENIESIENIE_ZAPISU, WYDRUK_SUMY_NETTO, WYDRUK_SUMY_VAT) values (:id, :f, 'Sprzedaż B', 1, "
                              "3, 1, 1, 1)"),
               {{QStringLiteral("id"), kRegister}, {QStringLiteral("f"), kCompany}});
        // Sales at 23 %, 8 % and exempt; the measured company's rows are in its register, dated
        // over January to October 2025.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, DATA_WYSTAWIENIA_FAKTURY, "
                   "DATA_NALICZENIA_VAT, ID_REJESTRU_VAT, NR_ZAPISU_REJESTRU, KIERUNEK, KOLUMNA, SYM_WALUTY, "
                   "NR_DOKUMENTU, KONTRAHENT_NAZWA, KONTRAHENT_NIP, WARTOSC_NETTO, WARTOSC_VAT, N23, V23, N8, V8, NZW, "
                   "KWOTA_ZAPISU, STATUS) select x, 3 + x % :f, 3 + x % :f, 100, d, d, d, "
                   "case when 3 + x % :f = :firma then :rejestr else 0 end, x / :f / 10, 1, 0, 'PLN', 'FV/' || x, "
                   "'Odbiorca ' || (x % 97), '5260001246', x % 1000, case x % 3 when 0 then x % 1000 * 0.23 "
                   "when 1 then x % 1000 * 0.08 else 0 end, case x % 3 when 0 then x % 1000 end, "
                   "case x % 3 when 0 then x % 1000 * 0.23 end, case x % 3 when 1 then x % 1000 end, "
                   "case x % 3 when 1 then x % 1000 * 0.08 end, case x % 3 when 2 then x % 1000 end, x % 1000, 0 "
                   "from (select x, '2025-' || substr('0' || (1 + x / :f % 10), -2) || '-' || "
                   "substr('0' || (1 + x / 3 % 28), -2) as d from n) s"),
               {{QStringLiteral("n"), kEntries},
                {QStringLiteral("f"), kCompanies},
                {QStringLiteral("firma"), kCompany},
                {QStringLiteral("rejestr"), kRegister}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

Dormos::TParametryRejestruDoDruku march()
{
    Dormos::TParametryRejestruDoDruku p;
    p.Firma = kCompany;
    p.Rejestr = kRegister;
    p.Od = QDate(2025, 3, 1);
    p.Do = QDate(2025, 3, 31);
    p.NazwaRejestru = QStringLiteral("Sprzedaż B");
    return p;
}

void RejestrSprzedazy_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QString columns = QStringLiteral("ID, NR_ZAPISU_REJESTRU, DATA_WYSTAWIENIA_FAKTURY, DATA_NALICZENIA_VAT, "
                                     "DATA_ODBIORU_FAKTURY, NR_DOKUMENTU, KONTRAHENT_NAZWA, KONTRAHENT_ADRES, "
                                     "KONTRAHENT_NIP, UWAGI, NieDrukujUwagVAT, NR_ZAPISU_KSIEGI, WARTOSC_NETTO, WARTOSC_VAT, "
                                     "MarzaZakup, MarzaSprzedaz");
    for (const Dormos::TStawkaRejestru& r : Dormos::StawkiRejestruVAT())
        columns += QStringLiteral(", ") + QString::fromLatin1(r.Netto) + QStringLiteral(", ") +
                   (r.Vat ? QString::fromLatin1(r.Vat) : QStringLiteral("0"));
    const int count = 16 + 2 * int(Dormos::StawkiRejestruVAT().size());
    if (!q.prepare(QStringLiteral("select ") + columns +
                   QStringLiteral(" from KP_ZAPIS where ID_REJESTRU_VAT = ? and id_firmy_abs = ? and ID_FIRMY = ? and "
                                  "DATA_NALICZENIA_VAT >= ? and DATA_NALICZENIA_VAT < ? order by NR_ZAPISU_REJESTRU, ID")))
        state.SkipWithError("plain statement not prepared");
    for (auto _ : state) {
        q.bindValue(0, kRegister);
        q.bindValue(1, kCompany);
        q.bindValue(2, kCompany);
        q.bindValue(3, QStringLiteral("2025-03-01"));
        q.bindValue(4, QStringLiteral("2025-04-01"));
        if (!q.exec())
            state.SkipWithError("plain query failed");
        int rows = 0;
        double net = 0;
        while (q.next()) {
            for (int i = 0; i < count; ++i)
                benchmark::DoNotOptimize(q.value(i));
            net += q.value(12).toDouble();
            ++rows;
        }
        benchmark::DoNotOptimize(net);
        if (rows != kMarch)
            state.SkipWithError("plain query read other rows");
    }
}

void RejestrSprzedazy_Program(benchmark::State& state)
{
    program();
    const Dormos::TParametryRejestruDoDruku params = march();
    for (auto _ : state) {
        const Dormos::TKsiegaDoDruku book = Dormos::WczytajRejestrVATDoDruku(*DataM->EditConnection, params);
        // The period's totals per column, as the printout closes the register with them.
        const Dormos::TKwotyKolumn totals = book.Miesiace.value(0).Razem();
        benchmark::DoNotOptimize(totals);
        if (book.Miesiace.size() != 1 || book.Miesiace[0].Wiersze.size() != kMarch)
            state.SkipWithError("the month was not read");
    }
}

} // namespace
} // namespace bench_vat_print

int RunVatPrintBenchmarks(int argc, char** argv)
{
    RegisterPair("RejestrSprzedazyVAT", bench_vat_print::RejestrSprzedazy_Plain, bench_vat_print::RejestrSprzedazy_Program,
                 1.5, benchmark::kMillisecond, 1.0, 10);
    return RunBenchmarks(argc, argv);
}
