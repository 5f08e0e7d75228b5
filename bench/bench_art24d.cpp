// One entry's art. 24d operations in a company of 1,000,000 purchases of 2015
// (DORMO_BENCH_ENTRIES for fewer): the pane asked for the entry, loaded and drawn as a tree (the
// checks, the operations computed from the entry's settlements and internal-document items, the
// remarks and colours) against plain SQL reading the same rows of the entry, its payments and its
// items. Goal: 1.5×.
//
// The check of the art. 24d write-offs over the same purchases ("Kontrola zapisów z uwagi na
// art.24d PDOF"): the window's check run for the company of the purchases (1co) and for the 100
// companies given to the user (100co), each with a write-off entry without its document, an
// unposted document and a document whose amount differs from its entry's, against plain set SQL
// finding the same rows. Goal: 1.5×.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTreeWidgetItemIterator>
#include <QTreeWidget>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/flattax/FrWyksiegowania.h"
#include "dormo/ledger/Bledy24PDOF.h"
#include "platform/db/ADOConnection.h"

namespace bench_art24d {
namespace {

constexpr int kCompany = 31;
constexpr int kEntry = 1;
// The purchase the discrepancies' documents name: another than the entry of the pane, whose
// items they would otherwise join.
constexpr int kNamedPurchase = 2;
constexpr int kUser = 1000001;
constexpr int kOtherCompanies = 99; // 1001 … 1099, besides kCompany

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
        // The office's other companies; every company given to the user, each with three
        // discrepancies: a write-off entry without its document (3), an unposted document naming
        // a purchase (6) and a posted document whose entry books another amount (9).
        c.Exec(QStringLiteral("with recursive n(x) as (select 1001 union all select x + 1 from n where x < :last) "
                              "insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO, KP_ID_RODZAJU) select x, 'Firma ' || "
                              "x, 'Firma ' || x, 1, 1 from n"),
               {{QStringLiteral("last"), 1000 + kOtherCompanies}});
        c.Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) select :u, ID_FIRMY, 3 from "
                              "FIRMA where ID_FIRMY = :f or ID_FIRMY > 1000"),
               {{QStringLiteral("u"), kUser}, {QStringLiteral("f"), kCompany}});
        const int costs = c.Scalar(QStringLiteral("select ID from KP_ZRODLO_DW where TYP = 10 and ID_FIRMY = 0")).toInt();
        for (int i = 0; i <= kOtherCompanies; ++i) {
            const int company = i == 0 ? kCompany : 1000 + i;
            const int base = entries + 1000 + 10 * i;
            const QVariantMap v{{QStringLiteral("f"), company}, {QStringLiteral("b"), base}, {QStringLiteral("z"), costs},
                                {QStringLiteral("e"), kNamedPurchase}};
            c.Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, DATA_ZAPISU, NR_DOKUMENTU, KIERUNEK, "
                                  "KWOTA_ZAPISU, IDDokumentuNadrzednego, STATUS, IDDWRozliczajacego) values (:b, :f, :f, "
                                  "'2015-04-30', 'W ' || :b, 2, -100, 0, 16, 0), (:b + 1, :f, :f, '2015-04-30', 'W ' || (:b "
                                  "+ 1), 2, -90, 0, 16, :b + 2)"),
                   v);
            c.Exec(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data, Kwota, ID_Zrodla, "
                                  "Zaksiegowany) values (:b + 2, :f, 'DW ' || (:b + 2), '2015-04-30', -100, :z, 1), (:b + 3, "
                                  ":f, 'DW ' || (:b + 3), '2015-04-30', -50, :z, 0)"),
                   v);
            c.Exec(QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID, ID_Dowodu_Wewnetrznego, Tekst, Kwota, "
                                  "ID_ZAPISU) values (:b + 2, :b + 2, 'dok', -100, :e), (:b + 3, :b + 3, 'dok', -50, :e)"),
                   v);
        }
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
    const CountedLoop counted;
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
    const CountedLoop counted;
    for (auto _ : state) {
        pane.ShowOperations(QString::number(kEntry), false, false, true);
        pane.tmWyksiegowaniaTimer();
        if (pane.FTV->topLevelItemCount() < 5)
            state.SkipWithError("operations missing");
        benchmark::DoNotOptimize(pane.FTV->topLevelItemCount());
    }
}

// The plain side: each kind of discrepancy in one statement over the companies given to the
// user (and the one asked for), ordered by company and date.
QStringList discrepancyStatements(bool oneCompany)
{
    const QString companies =
        QStringLiteral(" join FIRMA c on c.ID_FIRMY = %1 where c.ID_FIRMY <> 0 and c.DORMO = 1 and c.ID_FIRMY in (select "
                       "IDObiektu from KP_TB_DOSTEPU where TypObiektu = 3 and IDUzytkownika = ?)") +
        (oneCompany ? QStringLiteral(" and c.ID_FIRMY = ?") : QString());
    const QString entries = QStringLiteral("select c.ID_FIRMY, c.NAZWA, z.ID, z.DATA_ZAPISU, z.NR_DOKUMENTU from KP_ZAPIS "
                                           "z") +
                            companies.arg(QStringLiteral("z.id_firmy_abs")) +
                            QStringLiteral(" and z.IDDokumentuNadrzednego = 0 and (z.STATUS & 16) <> 0 and z.DATA_ZAPISU "
                                           "<= ?");
    const QString documents = QStringLiteral(" from KP_DOWOD_WEWNETRZNY d join KP_ZRODLO_DW s on s.ID = d.ID_Zrodla");
    const QString documentsWhere =
        companies.arg(QStringLiteral("d.ID_Firmy")) + QStringLiteral(" and s.TYP in (10, 11) and d.Data <= ?");
    const QString order = QStringLiteral(" order by 2, 1, 4, 5, 3");
    return {
        entries + QStringLiteral(" and z.ID_FIRMY > 0 and z.IDDWRozliczajacego <> 0 and not exists (select 1 from "
                                 "KP_DOWOD_WEWNETRZNY d where d.ID = z.IDDWRozliczajacego)") + order,
        entries + QStringLiteral(" and z.ID_FIRMY > 0 and exists (select 1 from KP_DOWOD_WEWNETRZNY d where d.ID = "
                                 "z.IDDWRozliczajacego and d.Zaksiegowany = 0)") + order,
        entries + QStringLiteral(" and z.ID_FIRMY > 0 and z.IDDWRozliczajacego = 0") + order,
        entries + QStringLiteral(" and z.ID_FIRMY > 0 and exists (select 1 from KP_POZYCJA_DOWODU_WEWNETRZNEGO p where "
                                 "p.ID_Dowodu_Wewnetrznego = z.IDDWRozliczajacego and p.ID_ZAPISU <> 0 and not exists "
                                 "(select 1 from KP_ZAPIS x where x.ID = p.ID_ZAPISU))") + order,
        entries + QStringLiteral(" and z.ID_FIRMY < 0") + order,
        QStringLiteral("select c.ID_FIRMY, c.NAZWA, d.ID, d.Data, d.Numer") + documents + documentsWhere +
            QStringLiteral(" and d.Zaksiegowany = 0 and exists (select 1 from KP_POZYCJA_DOWODU_WEWNETRZNEGO p join "
                           "KP_ZAPIS x on x.ID = p.ID_ZAPISU where p.ID_Dowodu_Wewnetrznego = d.ID)") + order,
        QStringLiteral("select c.ID_FIRMY, c.NAZWA, p.ID, d.Data, d.Numer") + documents +
            QStringLiteral(" join KP_POZYCJA_DOWODU_WEWNETRZNEGO p on p.ID_Dowodu_Wewnetrznego = d.ID") + documentsWhere +
            QStringLiteral(" and d.Zaksiegowany = 1 and p.ID_ZAPISU <> 0 and not exists (select 1 from KP_ZAPIS x where "
                           "x.ID = p.ID_ZAPISU)") + order,
        QStringLiteral("select c.ID_FIRMY, c.NAZWA, w.ID, w.DATA_ZAPISU, w.NR_DOKUMENTU") + documents +
            QStringLiteral(" join KP_ZAPIS w on w.IDDWRozliczajacego = d.ID") + documentsWhere +
            QStringLiteral(" and w.id_firmy_abs = d.ID_Firmy and w.ID_FIRMY > 0 and (w.STATUS & 16) <> 0 and "
                           "coalesce(w.KWOTA_ZAPISU, 0) <> d.Kwota") + order,
    };
}

// Rows found: 3 per company (and company 31's write-offs of its purchase are in order).
void discrepanciesPlain(benchmark::State& state, bool oneCompany)
{
    QSqlDatabase db = PlainDatabase(program());
    const QStringList statements = discrepancyStatements(oneCompany);
    QVariantList values{kUser};
    if (oneCompany)
        values << kCompany;
    values << QStringLiteral("2015-12-31");
    for (const QString& sql : statements)
        PlainStatement(db, sql);
    const int expected = 3 * (oneCompany ? 1 : kOtherCompanies + 1);
    const CountedLoop counted;
    for (auto _ : state) {
        int rows = 0;
        for (const QString& sql : statements)
            rows += PlainRows(db, sql, values);
        if (rows != expected)
            state.SkipWithError("rows missing");
    }
}

void discrepanciesProgram(benchmark::State& state, bool oneCompany)
{
    program();
    TAktualnyUzytkownik::ID = kUser;
    TFBledy24PDOF window;
    window.CompanyId = oneCompany ? kCompany : 0;
    window.Date = QDate(2015, 12, 31);
    // Company, kind and document rows of the tree.
    const int expected = (oneCompany ? 1 : kOtherCompanies + 1) * 7;
    const CountedLoop counted;
    for (auto _ : state) {
        window.RunCheck();
        int rows = 0;
        for (QTreeWidgetItemIterator it(window.FT2); *it; ++it)
            ++rows;
        if (rows != expected)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(rows);
    }
}

void Discrepancies1co_Plain(benchmark::State& state)
{
    discrepanciesPlain(state, true);
}
void Discrepancies1co_Program(benchmark::State& state)
{
    discrepanciesProgram(state, true);
}
void Discrepancies100co_Plain(benchmark::State& state)
{
    discrepanciesPlain(state, false);
}
void Discrepancies100co_Program(benchmark::State& state)
{
    discrepanciesProgram(state, false);
}

} // namespace
} // namespace bench_art24d

int RunArt24dBenchmarks(int argc, char** argv)
{
    RegisterPair("Art24dEntry", bench_art24d::Entry_Plain, bench_art24d::Entry_Program, 1.5, benchmark::kMillisecond,
                 1.0, 1);
    RegisterPair("Art24dDiscrepancies/1co", bench_art24d::Discrepancies1co_Plain, bench_art24d::Discrepancies1co_Program,
                 1.5, benchmark::kMillisecond, 1.0, 1);
    RegisterPair("Art24dDiscrepancies/100co", bench_art24d::Discrepancies100co_Plain,
                 bench_art24d::Discrepancies100co_Program, 1.5, benchmark::kMillisecond, 1.0, 1);
    return RunBenchmarks(argc, argv);
}
