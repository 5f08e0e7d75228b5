// A financial document paying entries: the automatic settlement of one document over 1,000 and
// over 10,000 entries, ordinary and compensation, in a transaction rolled back after each run,
// against plain SQL inserting the same rows in batches and one set-based recompute of the
// touched entries and the document; and the chooser of open entries for a contractor with 20,000
// open costs among 1,000,000 entries, first page against the plain select of the same rows. The goal
// is 1.5x each.
#include <algorithm>
#include <cmath>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/Settlements.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/RozliczAutomatycznie.h"
#include "dormo/finance/ZapisRozrachunekB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_fin_settlement {
namespace {

constexpr int kCompany = 7;
// 1,000,000 entries, or DORMO_BENCH_ENTRIES for counting instructions (see BenchEntries): 100,000 still
// give contractor 1 enough entries for the cases over 1,000, 500,000 for those over 10,000 (counted
// with DORMO_COUNT_LOOP_ONLY, the filling left uninstrumented).
const int kEntries = BenchEntries(1000000);
constexpr int kContractors = 25; // contractor 1: 40,000 entries, half of them costs, all open
constexpr int kDocument = 900001;
constexpr int kPage = TWFGridModel::DefaultPageSize;

BenchProgram& program_ready(BenchProgram& p);

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        // Every tenth entry of the other contractors is open; contractor 1's all are.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, DATA_WYSTAWIENIA_FAKTURY, "
                   "KIERUNEK, KOLUMNA, SYM_WALUTY, Wartosc, WARTOSC_WAL, Pozostalo, Pozostalo_WAL, NR_DOKUMENTU, STATUS, "
                   "ID_KONTRAHENTA, Typ_Kontrahenta, nie_rozliczaj) select x, 7, 7, 100, d, d, k, case when k = 2 then 10 "
                   "else 7 end, 'PLN', v, v, case when x % :c = 0 or x % 10 = 0 then v else 0 end, case when x % :c = 0 "
                   "or x % 10 = 0 then v else 0 end, 'FV/' || x, 0, 1 + x % :c, 'K', 0 from (select x, "
                   "'2024-' || substr('0' || (1 + x % 12), -2) || '-' || substr('0' || (1 + x % 28), -2) as d, "
                   "1 + (x / :c) % 2 as k, 100 + x % 997 as v from n) t"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("c"), kContractors}});
        c.Exec(QStringLiteral("analyze"));
    });
    return program_ready(p);
}

BenchProgram& program_ready(BenchProgram& p)
{
    TAktualnaFirma::ID = kCompany;
    TAktualnaFirma::IdRodzaju = 1;
    return p;
}

// Contractor 1's first n entries of a direction, in date order.
QList<int> entries(int n, int direction)
{
    QList<int> ids;
    const auto rows = DataM->EditConnection->Query(
        QStringLiteral("select ID from KP_ZAPIS where ID_KONTRAHENTA = 1 and KIERUNEK = :k order by DATA_ZAPISU, ID "
                       "limit :n"),
        {{QStringLiteral("k"), direction}, {QStringLiteral("n"), n}});
    for (; rows && !rows->AtEnd(); rows->Next())
        ids << rows->Value(0).toInt();
    return ids;
}

QString idList(const QList<int>& ids)
{
    QStringList texts;
    for (const int id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

double sumOf(const QList<int>& ids, int direction)
{
    return DataM->EditConnection
        ->Scalar(QStringLiteral("select coalesce(sum(Pozostalo), 0) from KP_ZAPIS where ID in (%1) and KIERUNEK = :k")
                     .arg(idList(ids)),
                 {{QStringLiteral("k"), direction}})
        .toDouble();
}

void exec(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& value : values)
        q.addBindValue(value);
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
}

void insertDocument(TADOConnection& c, double amount, int type)
{
    c.Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, SYM_WALUTY, "
                          "ID_TYPU, Ukryty) values (:id, 7, '2024-12-31', :kwota, 'PLN', :typ, 1)"),
           {{QStringLiteral("id"), kDocument}, {QStringLiteral("kwota"), amount}, {QStringLiteral("typ"), type}});
}

// The plain side: the rows the program writes with their document's number and date, inserted
// 100 a statement, then the entries and the document recomputed by one statement each. Each
// direction's entries take what they have left, in date order, up to the document's amount (for
// an ordinary document that is all of it; a compensation uses up one side and part of the other).
// Like the program, the recompute writes an entry's two remaining amounts and the document's
// remaining amount and its percentage; a compensation's settled amount is the larger of its
// positive and negated negative rows over the two directions, as the program's rule has it.
void plain(benchmark::State& state, int n, bool compensation)
{
    program();
    const QList<int> ids = compensation ? entries(n / 2, 2) + entries(n / 2, 1) : entries(n, 2);
    const double amount = compensation ? std::min(sumOf(ids, 1), sumOf(ids, 2)) : sumOf(ids, 2);
    const qint64 amountCents = std::llround(amount * 100);
    const QString settled =
        compensation ? QStringLiteral("(select coalesce(max(max(p, m)), 0) from (select sum(case when r.KWOTA > 0 then "
                                      "r.KWOTA else 0 end) as p, -sum(case when r.KWOTA < 0 then r.KWOTA else 0 end) as m "
                                      "from KP_ROZRACHUNEK r join KP_ZAPIS z on z.ID = r.ID_ZAPISU where "
                                      "r.ID_DOKUMENTU_FINANSOWEGO = ? group by z.KIERUNEK))")
                     : QStringLiteral("(select coalesce(sum(KWOTA), 0) from KP_ROZRACHUNEK where "
                                      "ID_DOKUMENTU_FINANSOWEGO = ?)");
    QSqlDatabase db = PlainDatabase(program());
    const CountedLoop counted;
    for (auto _ : state) {
        db.transaction();
        exec(db, QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, "
                                "SYM_WALUTY, ID_TYPU, Ukryty) values (?, 7, '2024-12-31', ?, 'PLN', ?, 1)"),
             {kDocument, amount, compensation ? 5 : 2});
        QSqlQuery read(db);
        read.exec(QStringLiteral("select ID, Pozostalo, KIERUNEK from KP_ZAPIS where ID in (%1) order by DATA_ZAPISU, ID")
                      .arg(idList(ids)));
        QVariantList values;
        QStringList tuples;
        const auto flush = [&] {
            if (tuples.isEmpty()) return;
            exec(db,
                 QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, AUTO, MP90, USED, "
                                "NUMER, DATA) values ") +
                     tuples.join(u','),
                 values);
            tuples.clear();
            values.clear();
        };
        qint64 left[3] = {0, amountCents, amountCents};
        while (read.next()) {
            qint64& directionLeft = left[read.value(2).toInt() == 1 ? 1 : 2];
            const qint64 cents = std::min(std::llround(read.value(1).toDouble() * 100), directionLeft);
            if (cents == 0) continue;
            directionLeft -= cents;
            // Each row carries its document's number (none) and date, as the program's rows do.
            tuples << QStringLiteral("(?, ?, ?, 0, 0, 0, null, '2024-12-31')");
            values << read.value(0) << kDocument << double(cents) / 100;
            if (tuples.size() == 100) flush();
        }
        flush();
        exec(db, QStringLiteral("update KP_ZAPIS set (Pozostalo, Pozostalo_WAL) = (select Wartosc - coalesce(sum(KWOTA), 0), "
                                "Wartosc - coalesce(sum(KWOTA), 0) from KP_ROZRACHUNEK r where r.ID_ZAPISU = KP_ZAPIS.ID "
                                "and MP90 = 0) where ID in (select ID_ZAPISU from KP_ROZRACHUNEK where "
                                "ID_DOKUMENTU_FINANSOWEGO = ?)"),
             {kDocument});
        exec(db,
             QStringLiteral("update KP_DOKUMENT_FINANSOWY set (Pozostalo, PozostaloPr) = (select Kwota - s, round((Kwota - s) "
                            "* 100 / Kwota, 2) from (select %1 as s)) where ID_Dokumentu_Finansowego = ?")
                 .arg(settled),
             {kDocument, kDocument});
        db.rollback();
    }
}

void programSide(benchmark::State& state, int n, bool compensation)
{
    program();
    const QList<int> ids = compensation ? entries(n / 2, 2) + entries(n / 2, 1) : entries(n, 2);
    const double amount = compensation ? std::min(sumOf(ids, 1), sumOf(ids, 2)) : sumOf(ids, 2);
    TADOConnection& c = *DataM->EditConnection;
    const CountedLoop counted;
    for (auto _ : state) {
        c.BeginTrans();
        insertDocument(c, amount, compensation ? 5 : 2);
        const int rows = findocs::RozliczAutomatycznie(
            c, {.documentId = kDocument, .amount = amount, .compensation = compensation, .entryIds = ids});
        // A compensation uses up one side and part of the other.
        if (compensation ? rows == 0 : rows < n) state.SkipWithError("not every entry settled");
        c.RollbackTrans();
    }
}

void Ordinary1000_Plain(benchmark::State& state) { plain(state, 1000, false); }
void Ordinary1000_Program(benchmark::State& state) { programSide(state, 1000, false); }
void Ordinary10000_Plain(benchmark::State& state) { plain(state, 10000, false); }
void Ordinary10000_Program(benchmark::State& state) { programSide(state, 10000, false); }
void Compensation1000_Plain(benchmark::State& state) { plain(state, 1000, true); }
void Compensation1000_Program(benchmark::State& state) { programSide(state, 1000, true); }
void Compensation10000_Plain(benchmark::State& state) { plain(state, 10000, true); }
void Compensation10000_Program(benchmark::State& state) { programSide(state, 10000, true); }

void ChooserFirstPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = QStringLiteral(
        "select id, nr_dokumentu, data_wystawienia_faktury, kwota_zapisu, wartosc_netto, wartosc_vat, wartosc, pozostalo, "
        "data_platnosci from kp_zapis where nie_rozliczaj = 0 and pozostalo > 0 and ID_FIRMY = 7 and id_kontrahenta = 1 "
        "and Typ_Kontrahenta = 'K' and SYM_WALUTY = 'PLN' and kolumna >= 10 order by data_wystawienia_faktury, id limit %1")
                            .arg(kPage);
    const CountedLoop counted;
    for (auto _ : state)
        if (PlainRows(db, sql) != kPage) state.SkipWithError("no first page");
}

void ChooserFirstPage_Program(benchmark::State& state)
{
    program();
    static TFZapisRozrachunekB* chooser = [] {
        TFZapisRozrachunekB::AmountToSettle = 1000;
        TFZapisRozrachunekB::Direction = 2;
        TFZapisRozrachunekB::PartyType = QStringLiteral("K");
        TFZapisRozrachunekB::PartyId = 1;
        TFZapisRozrachunekB::Currency = QStringLiteral("PLN");
        auto* w = new TFZapisRozrachunekB();
        w->PrepareBrowse(nullptr);
        w->DBGrid->Init();
        return w;
    }();
    const CountedLoop counted;
    for (auto _ : state) {
        chooser->DBGrid->RefreshIt();
        if (chooser->DBGrid->Model()->rowCount() != kPage) state.SkipWithError("no first page");
    }
}

} // namespace
} // namespace bench_fin_settlement

int RunFinSettlementBenchmarks(int argc, char** argv)
{
    using namespace bench_fin_settlement;
    // One run each: a run writes thousands of rows.
    RegisterPair("Ordinary1000", Ordinary1000_Plain, Ordinary1000_Program, 1.5, benchmark::kMillisecond, 0, 1);
    RegisterPair("Ordinary10000", Ordinary10000_Plain, Ordinary10000_Program, 1.5, benchmark::kMillisecond, 0, 1);
    RegisterPair("Compensation1000", Compensation1000_Plain, Compensation1000_Program, 1.5, benchmark::kMillisecond, 0, 1);
    RegisterPair("Compensation10000", Compensation10000_Plain, Compensation10000_Program, 1.5, benchmark::kMillisecond, 0,
                 1);
    RegisterPair("ChooserFirstPage", ChooserFirstPage_Plain, ChooserFirstPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
