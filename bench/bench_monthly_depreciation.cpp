// The month's depreciation of a company's assets as the wizard reads and books it (100, 2,000 and
// 20,000 assets in use, each with its acceptance and a year of planned instalments): the month's
// instalments with what their amounts depend on, the amount of each, the instalments stamped
// with it and with the document's number, and the month booked; against one plain set query of
// the instalments and prepared updates doing the same writes. Each iteration's writes are rolled
// back. Goal: 1.5x.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/assets/AmortyzacjaST.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"

namespace bench_monthly_depreciation {
namespace {

// Companies 7, 8 and 9 keep 100, 2,000 and 20,000 assets.
struct Company
{
    int id;
    int assets;
};
const Company kCompanies[] = {{7, 100}, {8, 2000}, {9, 20000}};
const QDate kMonth(2024, 4, 1);

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        int first = 1;
        for (const Company& company : kCompanies) {
            const QVariantMap v{{QStringLiteral("f"), company.id},
                                {QStringLiteral("od"), first},
                                {QStringLiteral("do"), first + company.assets - 1}};
            c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (:f, 'Firma ' || :f, 'Firma', 1)"),
                   {{QStringLiteral("f"), company.id}});
            c.Exec(QStringLiteral("with recursive n(x) as (select :od union all select x + 1 from n where x < :do) "
                                  "insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, LICZBA_PORZADKOWA, STATUS, "
                                  "DATA_PRZYJECIA, WARTOSC_PRZYJECIA) select x, :f, 'Środek ' || x, x, 1, '2023-12-15', "
                                  "12000 from n"),
                   v);
            first += company.assets;
        }
        const QVariantMap all{{QStringLiteral("do"), first - 1}};
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :do) "
                              "insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                              "WARTOSC_POCZATKOWA, SALDO, ID_ZAPISU) select x, '2023-12-15', 1, 12000, 12000, 12000, x "
                              "from n"),
               all);
        for (int month = 1; month <= 12; ++month) {
            const QDate day = QDate(2024, month, 1).addMonths(1).addDays(-1);
            QVariantMap v = all;
            v.insert(QStringLiteral("d"), day.toString(Qt::ISODate));
            v.insert(QStringLiteral("s"), 12000 - 1000 * month);
            c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :do) "
                                  "insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                                  "WARTOSC_POCZATKOWA, SALDO) select x, :d, 4, -1000, 12000, :s from n"),
                   v);
        }
    });
    return p;
}

void MonthlyDepreciation_Plain(benchmark::State& state, int company)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& read = PlainStatement(
        db, QStringLiteral("select O.ID, abs(O.WARTOSC_OPERACJI), (select A.ID_ZAPISU from KP_ST_OPERACJA A where "
                           "A.ID_SRODKA = S.ID and A.RODZAJ = 1 limit 1) from KP_SRODEK_TRWALY S join KP_ST_OPERACJA O "
                           "on O.ID_SRODKA = S.ID and O.DATA_OPERACJI >= ? and O.DATA_OPERACJI < ? and O.RODZAJ in (4, "
                           "6) where S.ID_FIRMY = ? and S.STATUS = 1 order by S.LICZBA_PORZADKOWA"));
    QSqlQuery& stamp =
        PlainStatement(db, QStringLiteral("update KP_ST_OPERACJA set KWOTA_DW = ?, ID_ZAPISU = ? where ID = ?"));
    QSqlQuery& number = PlainStatement(
        db, QStringLiteral("update KP_ST_OPERACJA set NR_DOWODU = ? where ID in (select value from json_each(?))"));
    QSqlQuery& book = PlainStatement(
        db, QStringLiteral("update KP_ST_OPERACJA set RODZAJ = 3 where RODZAJ in (4, 6) and DATA_OPERACJI >= ? and "
                           "DATA_OPERACJI < ? and ID_SRODKA in (select ID from KP_SRODEK_TRWALY where ID_FIRMY = ? and "
                           "STATUS = 1)"));
    const QString from = kMonth.toString(Qt::ISODate);
    const QString to = kMonth.addMonths(1).toString(Qt::ISODate);
    for (auto _ : state) {
        db.transaction();
        read.bindValue(0, from);
        read.bindValue(1, to);
        read.bindValue(2, company);
        if (!read.exec()) state.SkipWithError("read failed");
        QStringList ids;
        while (read.next()) {
            const int id = read.value(0).toInt();
            stamp.bindValue(0, TAlgoTools::Round(read.value(1).toDouble(), 0.01));
            stamp.bindValue(1, read.value(2).toInt());
            stamp.bindValue(2, id);
            if (!stamp.exec()) state.SkipWithError("update failed");
            ids << QString::number(id);
        }
        number.bindValue(0, QStringLiteral("DW 1/04/2024"));
        number.bindValue(1, u'[' + ids.join(u',') + u']');
        book.bindValue(0, from);
        book.bindValue(1, to);
        book.bindValue(2, company);
        if (!number.exec() || !book.exec()) state.SkipWithError("booking failed");
        db.rollback();
    }
}

void MonthlyDepreciation_Program(benchmark::State& state, int company)
{
    program();
    TADOConnection& c = *DataM->EditConnection;
    for (auto _ : state)
        c.RunInTransaction([company](TADOConnection& t) {
            bool planned = false;
            QList<int> operations;
            for (const TRataDoDW& rata : OznaczRatyMiesiaca(t, company, kMonth, planned))
                operations.append(rata.IdOperacji);
            OznaczNumerDowodu(t, operations, QStringLiteral("DW 1/04/2024"));
            KP_STAmortyzacja(t, company, kMonth.addMonths(1).addDays(-1));
            return false; // rolled back: every iteration books the same month
        });
}

void Plain100(benchmark::State& s) { MonthlyDepreciation_Plain(s, 7); }
void Program100(benchmark::State& s) { MonthlyDepreciation_Program(s, 7); }
void Plain2000(benchmark::State& s) { MonthlyDepreciation_Plain(s, 8); }
void Program2000(benchmark::State& s) { MonthlyDepreciation_Program(s, 8); }
void Plain20000(benchmark::State& s) { MonthlyDepreciation_Plain(s, 9); }
void Program20000(benchmark::State& s) { MonthlyDepreciation_Program(s, 9); }

} // namespace
} // namespace bench_monthly_depreciation

int RunMonthlyDepreciationBenchmarks(int argc, char** argv)
{
    using namespace bench_monthly_depreciation;
    RegisterPair("MonthlyDepreciation100", Plain100, Program100, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("MonthlyDepreciation2000", Plain2000, Program2000, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("MonthlyDepreciation20000", Plain20000, Program20000, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
