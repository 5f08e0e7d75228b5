// The ledger list's record operations in a company of 200,000 entries (1,000,000 in five
// companies): moving 1,000 marked buffer sales into the records (lock and duplicate-number checks,
// then the move) and deleting 1,000 marked entries (the refusals, the look-ups of what goes with
// them, then the removal in one transaction), against plain SQL making the same checks and writes
// in one transaction. Goal: 1.5x.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/ledger/OperacjeZapisow.h"
#include "platform/db/ADOConnection.h"

namespace bench_book_operations {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7;
constexpr int kMarked = 1000;
constexpr int kBufferFirst = 2000001;
constexpr int kDeleteFirst = 3000001;

// The marked rows: sales of March 2026 subject to VAT, numbered apart from the posted ones.
void insertMarked(TADOConnection& c, int first, int company)
{
    c.Exec(QStringLiteral("with recursive n(x) as (select 0 union all select x + 1 from n where x < :last) "
                          "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, "
                          "DATA_NALICZENIA_VAT, KIERUNEK, KOLUMNA, wartosc_kolumny1, SYM_WALUTY, NR_DOKUMENTU, "
                          "KWOTA_ZAPISU, Bez_VAT, STATUS, RENUMERUJ) select :first + x, :firma, 7, 100, "
                          "'2026-03-' || substr('0' || (1 + x % 28), -2), '2026-03-' || substr('0' || (1 + x % 28), -2), "
                          "1, 7, 10, 'PLN', 'FB/' || (:first + x), 10, 0, 0, 1 from n"),
           {{QStringLiteral("last"), kMarked - 1}, {QStringLiteral("first"), first}, {QStringLiteral("firma"), company}});
}

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        InsertLedgerBenchCompany(c, kEntries, kCompanies);
        insertMarked(c, kBufferFirst, -kCompany);
        // A locked month the marked rows are not in: the lock checks read them all.
        c.Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (7, 1, '2022-01-01')"));
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        MiesiacAktualny = {3, 2026};
    });
    return p;
}

QList<int> range(int first)
{
    QList<int> ids;
    for (int i = 0; i < kMarked; ++i)
        ids << first + i;
    return ids;
}

QString placeholders()
{
    QStringList marks;
    for (int i = 0; i < kMarked; ++i)
        marks << QStringLiteral("?");
    return u'(' + marks.join(u',') + u')';
}

void exec(QSqlQuery& q, const QString& sql, const QVariantList& head, const QList<int>& ids)
{
    q.prepare(sql);
    for (const QVariant& v : head)
        q.addBindValue(v);
    for (int id : ids)
        q.addBindValue(id);
    if (!q.exec()) qFatal("plain statement failed");
    while (q.next())
        benchmark::DoNotOptimize(q.value(0));
}

// Back into the buffer, outside the measured time.
void resetBuffer()
{
    DataM->EditConnection->Exec(QStringLiteral("update KP_ZAPIS set ID_FIRMY = -7 where ID >= :a and ID < :b"),
                                {{QStringLiteral("a"), kBufferFirst}, {QStringLiteral("b"), kBufferFirst + kMarked}});
}

void MoveIntoRecords_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QList<int> ids = range(kBufferFirst);
    const QString in = placeholders();
    for (auto _ : state) {
        PauseMeasuring(state);
        resetBuffer();
        ResumeMeasuring(state);
        db.transaction();
        QSqlQuery q(db);
        exec(q, QStringLiteral("select Data from KP_BLOKOWANIE_OKRESOW where IDFirmy = 7 and CzyFirma = 1"), {}, {});
        exec(q, QStringLiteral("select ID, NR_DOKUMENTU, DATA_ZAPISU, KIERUNEK, DATA_NALICZENIA_VAT, Bez_VAT from "
                               "KP_ZAPIS where id_firmy_abs = 7 and ID in ") + in,
             {}, ids);
        // The posted sales and the invoices of sales statements of the same numbers and years.
        const QString year = QStringLiteral(" >= substr(z.DATA_ZAPISU, 1, 4) || '-01-01' and %1 < "
                                            "(substr(z.DATA_ZAPISU, 1, 4) + 1) || '-01-01'");
        exec(q, QStringLiteral("select z.ID from KP_ZAPIS z join KP_ZAPIS o on o.ID_FIRMY = 7 and o.NR_DOKUMENTU = "
                               "z.NR_DOKUMENTU and o.KIERUNEK = 1 and o.ID <> z.ID where z.KIERUNEK = 1 and z.ID in ") +
                    in + QStringLiteral(" and o.DATA_ZAPISU") + year.arg(QStringLiteral("o.DATA_ZAPISU")),
             {}, ids);
        exec(q, QStringLiteral("select z.ID from KP_ZAPIS z join KP_FAKTURY f on f.NR_DOKUMENTU = z.NR_DOKUMENTU join "
                               "KP_ZAPIS s on s.ID = f.ID_ZAPISU and s.ID_FIRMY = 7 where z.KIERUNEK = 1 and z.ID in ") +
                    in + QStringLiteral(" and s.DATA_ZAPISU") + year.arg(QStringLiteral("s.DATA_ZAPISU")),
             {}, ids);
        exec(q, QStringLiteral("update KP_ZAPIS set ID_FIRMY = 7, id_firmy_abs = 7 where id_firmy_abs = 7 and ID in ") + in,
             {}, ids);
        db.commit();
    }
}

void MoveIntoRecords_Program(benchmark::State& state)
{
    program();
    const QList<int> ids = range(kBufferFirst);
    for (auto _ : state) {
        PauseMeasuring(state);
        resetBuffer();
        ResumeMeasuring(state);
        const Dormos::TWynikPrzeniesienia moved =
            Dormos::PrzeniesZapisy(*DataM->EditConnection, ids, kCompany, true, false);
        if (moved.Przeniesione.size() != kMarked) state.SkipWithError("not all moved");
    }
}

void refill()
{
    insertMarked(*DataM->EditConnection, kDeleteFirst, kCompany);
}

void DeleteMarked_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QList<int> ids = range(kDeleteFirst);
    const QString in = placeholders();
    for (auto _ : state) {
        PauseMeasuring(state);
        refill();
        ResumeMeasuring(state);
        db.transaction();
        QSqlQuery q(db);
        exec(q, QStringLiteral("select ID from KP_ROZRACHUNEK where ID_ZAPISU <> 0 and coalesce(MP90, 0) = 0 and "
                               "ID_ZAPISU in ") + in + QStringLiteral(" limit 1"),
             {}, ids);
        exec(q, QStringLiteral("select Data from KP_BLOKOWANIE_OKRESOW where IDFirmy = 7 and CzyFirma = 1"), {}, {});
        exec(q, QStringLiteral("select ID, DATA_ZAPISU, Bez_VAT, KIERUNEK, DATA_NALICZENIA_VAT, MIESIAC_ODLICZENIA_VAT, "
                               "DATA_ODBIORU_FAKTURY from KP_ZAPIS where ID in ") + in,
             {}, ids);
        exec(q, QStringLiteral("select ID from KP_ZAPIS where Status_zaliczki = 3 and ID in ") + in + QStringLiteral(" limit 1"),
             {}, ids);
        exec(q, QStringLiteral("select ID from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_ZAPISU in ") + in, {}, ids);
        exec(q, QStringLiteral("select IDDWRozliczajacego, ID_Obiektu_Powiazanego from KP_ZAPIS where ID in ") + in +
                    QStringLiteral(" and (coalesce(IDDWRozliczajacego, 0) <> 0 or Typ_Obiektu_Powiazanego = 23)"),
             {}, ids);
        exec(q, QStringLiteral("select ID from KP_ZAPIS where IDDokumentuNadrzednego in ") + in, {}, ids);
        exec(q, QStringLiteral("delete from KP_ROZRACHUNEK where ID_ZAPISU in ") + in, {}, ids);
        exec(q, QStringLiteral("delete from KP_ZAPIS where ID in ") + in, {}, ids);
        db.commit();
    }
}

void DeleteMarked_Program(benchmark::State& state)
{
    program();
    const QList<int> ids = range(kDeleteFirst);
    TADOConnection& c = *DataM->EditConnection;
    for (auto _ : state) {
        PauseMeasuring(state);
        refill();
        ResumeMeasuring(state);
        Dormos::SprawdzUsuwanieZapisow(c, ids, kCompany, false, true);
        Dormos::PotwierdzKorekte24dPDOF(c, ids);
        Dormos::PotwierdzUsuniecieDowodowWewnetrznych(c, ids);
        Dormos::PotwierdzUsuniecieObiektowPowiazanych(c, ids);
        c.RunInTransaction([&ids](TADOConnection& t) {
            Dormos::UsunZapisyZPowiazaniami(t, ids, kCompany);
            return true;
        });
        if (!c.Scalar(QStringLiteral("select ID from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), kDeleteFirst}})
                 .isNull())
            state.SkipWithError("not deleted");
    }
}

} // namespace
} // namespace bench_book_operations

int RunBookOperationsBenchmarks(int argc, char** argv)
{
    using namespace bench_book_operations;
    RegisterPair("MoveIntoRecords", MoveIntoRecords_Plain, MoveIntoRecords_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("DeleteMarked", DeleteMarked_Plain, DeleteMarked_Program, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
