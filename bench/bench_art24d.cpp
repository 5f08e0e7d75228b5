// One entry's art. 24d operations in a company of 1,000,000 purchases of 2015
// (DORMO_BENCH_ENTRIES for fewer): the pane asked for the entry, loaded and drawn as a tree (the
// checks, the operations computed from the entry's settlements and internal-document items, the
// remarks and colours) against plain SQL reading the same rows of the entry, its payments and its
// items. Goal: 1.5×.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/flattax/FrWyksiegowania.h"
#include "platform/db/ADOConnection.h"

namespace bench_art24d {
namespace {

constexpr int kCompany = 31;
constexpr int kEntry = 1;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        const int entries = BenchEntries(1000000);
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO, KP_ID_RODZAJU) values (:f, 'Firma', "
                              "'Firma', 1, 1)"),
               {{QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, DATA_ZAPISU, Data_Platnosci, NR_DOKUMENTU, KIERUNEK, "
                   "KOLUMNA, wartosc_kolumny1, KWOTA_ZAPISU, Wartosc, IDDokumentuNadrzednego, STATUS) select x, :f, :f, d, "
                   "d, 'FZ ' || x, 2, 10, 1000, 1000, 1230, 0, 0 from (select x, '2015-' || substr('0' || (1 + x / 7 % "
                   "12), -2) || '-' || substr('0' || (1 + x / 3 % 28), -2) as d from n) D"),
               {{QStringLiteral("n"), entries}, {QStringLiteral("f"), kCompany}});
        // The entry: due in 14 days, half paid in two payments, reversed and half booked back.
        c.Exec(QStringLiteral("update KP_ZAPIS set DATA_ZAPISU = '2015-03-10', Data_Platnosci = '2015-03-24', "
                              "wartosc_kolumny1 = 10000, KWOTA_ZAPISU = 10000, Wartosc = 12300 where ID = :z"),
               {{QStringLiteral("z"), kEntry}});
        for (int i = 0; i < 2; ++i)
            c.Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, "
                                  "Numer, ID_TYPU, Ukryty) values (:id, :f, :d, 3075, 'WB ' || :id, 2, 0)"),
                   {{QStringLiteral("id"), 501 + i},
                    {QStringLiteral("f"), kCompany},
                    {QStringLiteral("d"), i == 0 ? QStringLiteral("2015-06-10") : QStringLiteral("2015-06-20")}});
        c.Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID, ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values "
                              "(1, :z, 501, 3075, 0), (2, :z, 502, 3075, 0)"),
               {{QStringLiteral("z"), kEntry}});
        const auto writeOff = [&](int id, const QString& day, double amount) {
            const QVariantMap v{{QStringLiteral("id"), id},
                                {QStringLiteral("f"), kCompany},
                                {QStringLiteral("d"), day},
                                {QStringLiteral("k"), amount},
                                {QStringLiteral("z"), kEntry},
                                {QStringLiteral("w"), entries + id}};
            c.Exec(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data, Kwota, ID_Zrodla, "
                                  "Zaksiegowany) values (:id, :f, '24D ' || :id, :d, :k, 7, 1)"),
                   v);
            c.Exec(QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID, ID_Dowodu_Wewnetrznego, Tekst, Kwota, "
                                  "ID_ZAPISU) values (:id, :id, 'dok: FZ 1', :k, :z)"),
                   v);
            c.Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, DATA_ZAPISU, KIERUNEK, KWOTA_ZAPISU, "
                                  "IDDokumentuNadrzednego, STATUS, IDDWRozliczajacego) values (:w, :f, :f, :d, 2, :k, 0, 16, "
                                  ":id)"),
                   v);
        };
        writeOff(901, QStringLiteral("2015-04-30"), -10000);
        writeOff(902, QStringLiteral("2015-06-30"), 5000);
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void Entry_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery entry(db), paid(db), items(db);
    entry.prepare(QStringLiteral("select ID, NR_DOKUMENTU, DATA_ZAPISU, Data_Platnosci, Wartosc, wartosc_kolumny1 from "
                                 "KP_ZAPIS where ID = ?"));
    paid.prepare(QStringLiteral("select f.Data, r.KWOTA, f.Numer from KP_ROZRACHUNEK r join KP_DOKUMENT_FINANSOWY f on "
                                "f.ID_Dokumentu_Finansowego = r.ID_DOKUMENTU_FINANSOWEGO where r.ID_ZAPISU = ? order by "
                                "f.Data"));
    items.prepare(QStringLiteral("select d.Data, p.Kwota, d.Numer from KP_POZYCJA_DOWODU_WEWNETRZNEGO p join "
                                 "KP_DOWOD_WEWNETRZNY d on d.ID = p.ID_Dowodu_Wewnetrznego where p.ID_ZAPISU = ? and exists "
                                 "(select 1 from KP_ZAPIS w where w.IDDWRozliczajacego = d.ID) order by d.Data"));
    for (auto _ : state) {
        int rows = 0;
        for (QSqlQuery* q : {&entry, &paid, &items}) {
            q->bindValue(0, kEntry);
            q->exec();
            while (q->next())
                ++rows;
        }
        if (rows != 5)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(rows);
    }
}

void Entry_Program(benchmark::State& state)
{
    program();
    TAktualnaFirma::ID = kCompany;
    TAktualnaFirma::Auto24D = 1;
    TFrWyksiegowania pane;
    for (auto _ : state) {
        pane.ShowOperations(QString::number(kEntry), false, false, true);
        pane.tmWyksiegowaniaTimer();
        if (pane.FTV->topLevelItemCount() < 5)
            state.SkipWithError("operations missing");
        benchmark::DoNotOptimize(pane.FTV->topLevelItemCount());
    }
}

} // namespace
} // namespace bench_art24d

int RunArt24dBenchmarks(int argc, char** argv)
{
    RegisterPair("Art24dEntry", bench_art24d::Entry_Plain, bench_art24d::Entry_Program, 1.5, benchmark::kMillisecond,
                 1.0, 1);
    return RunBenchmarks(argc, argv);
}
