// Settling marked entries: the checks of "Rozlicz" and the amount dialog's sums over 2,000 marked
// entries among 1,000,000, against plain SQL over the same ids pasted into its statements. The
// goal is 1.5x.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/RozliczZaznaczone.h"
#include "platform/db/ADOConnection.h"

namespace bench_settle_marked {
namespace {

constexpr int kEntries = 1000000;
constexpr int kMarked = 2000;
constexpr int kContractors = 25;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        // Every tenth entry has its VAT position as a child entry.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, DATA_WYSTAWIENIA_FAKTURY, "
                   "KIERUNEK, KOLUMNA, SYM_WALUTY, Wartosc, WARTOSC_WAL, Pozostalo, Pozostalo_WAL, NR_DOKUMENTU, STATUS, "
                   "ID_KONTRAHENTA, Typ_Kontrahenta, nie_rozliczaj, IDDokumentuNadrzednego) select x, 7, 7, 100, d, d, 2, 10, "
                   "'PLN', v, v, v, v, 'FV/' || x, 0, 1 + x % :c, 'K', 0, case when x % 10 = 0 then x - 1 else 0 end "
                   "from (select x, '2024-' || substr('0' || (1 + x % 12), -2) || '-' || substr('0' || (1 + x % 28), "
                   "-2) as d, 100 + x % 997 as v from n) t"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("c"), kContractors}});
        c.Exec(QStringLiteral("analyze"));
    });
    TAktualnaFirma::ID = 7;
    return p;
}

// One contractor's entries spread over the whole table.
QList<int> marked()
{
    QList<int> ids;
    for (int i = 0; ids.size() < kMarked; ++i)
        ids << 1 + i * kContractors * 19;
    return ids;
}

void Checks_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QStringList texts;
    for (const int id : marked())
        texts << QString::number(id);
    const QString list = texts.join(u',');
    for (auto _ : state) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("select ID from KP_ZAPIS where ID_FV_DO_PAR <> 0 and ID_FV_DO_PAR in (%1) limit 1").arg(list));
        if (q.next()) state.SkipWithError("a receipt");
        q.exec(QStringLiteral("select ID from KP_ZAPIS where (ID in (%1) and IDDokumentuNadrzednego = 0) or ID in (select "
                              "IDDokumentuNadrzednego from KP_ZAPIS where ID in (%1))")
                   .arg(list));
        QStringList main;
        while (q.next())
            main << q.value(0).toString();
        const QString ids = main.join(u',');
        q.exec(QStringLiteral("select SYM_WALUTY from KP_ZAPIS where ID in (%1) group by SYM_WALUTY").arg(ids));
        int currencies = 0;
        while (q.next())
            ++currencies;
        if (currencies != 1) state.SkipWithError("currencies");
        const QString condition = QStringLiteral("ID in (%1) and coalesce(Pozostalo, 0) <> 0").arg(ids);
        q.exec(QStringLiteral("select count(distinct id_kontrahenta), count(id_kontrahenta), count(distinct kierunek), "
                              "min(abs(Pozostalo)), min(Pozostalo), max(Pozostalo), max(nie_rozliczaj), "
                              "count(distinct typ_kontrahenta), sum(korekta) from KP_ZAPIS where ") +
               condition);
        q.next();
        q.exec(QStringLiteral("select count(id), sum(Pozostalo) from KP_ZAPIS where ") + condition);
        if (!q.next() || q.value(0).toInt() == 0) state.SkipWithError("no entries");
    }
}

void Checks_Program(benchmark::State& state)
{
    program();
    TADOConnection& c = *DataM->EditConnection;
    const QList<int> ids = marked();
    for (auto _ : state) {
        Dormos::PrzygotujZaznaczone(c, ids);
        const Dormos::TPodsumowanieZaznaczonych s = Dormos::PodsumujZaznaczone(c);
        if (s.Kontrahenci != 1) state.SkipWithError("contractors");
        if (Dormos::LiczbaISumaZaznaczonych(c, {}).first == 0) state.SkipWithError("no entries");
    }
}

} // namespace
} // namespace bench_settle_marked

int RunSettleMarkedBenchmarks(int argc, char** argv)
{
    using namespace bench_settle_marked;
    RegisterPair("Checks2000", Checks_Plain, Checks_Program, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
