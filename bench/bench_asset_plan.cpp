// The depreciation plans of three assets made again: a building at 1,5 % (800 monthly
// instalments), a machine written off linearly and one degressively, against the same rows
// written by plain prepared inserts in one transaction (after the same delete of the planned
// rows). The pair prints its ratio.
#include <vector>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/DepreciationPlan.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"

namespace bench_asset_plan {
namespace {

struct Asset
{
    int id;
    int method;
    double value;
    double rate;
};
const Asset kAssets[] = {{1, 1, 2400000, 1.5}, {2, 1, 120000, 20}, {3, 2, 100000, 14}};

struct Row
{
    int asset;
    QString date;
    double value, initial, depreciated, balance, coefficient;
    int method;
};

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        for (const Asset& a : kAssets) {
            const QVariantMap v{{QStringLiteral("id"), a.id}, {QStringLiteral("m"), a.method},
                                {QStringLiteral("w"), a.value}, {QStringLiteral("r"), a.rate}};
            c.Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, DATA_PRZYJECIA, SPOSOB_AMORTYZACJI) "
                                  "values (:id, 7, 'Środek', '2024-03-15', :m)"),
                   v);
            c.Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI) values "
                                  "(:id, 1, '2024-03-15', :w)"),
                   v);
            c.Exec(QStringLiteral("insert into KP_stawka_amortyzacyjna (id_srodka, od_dnia, stawka, mnoznik) values (:id, "
                                  "'2024-03-15', :r, 1)"),
                   v);
            dormo::database::KP_STGenerujPlanAmortyzacyjny(c, a.id);
        }
    });
    return p;
}

// The planned rows as the program wrote them: what the plain side writes.
const std::vector<Row>& plannedRows()
{
    static const std::vector<Row> rows = [] {
        std::vector<Row> result;
        for (auto r = DataM->EditConnection->Query(QStringLiteral(
                 "select ID_SRODKA, DATA_OPERACJI, WARTOSC_OPERACJI, WARTOSC_POCZATKOWA, wartosc_umorzenia, SALDO, "
                 "aktualny_wspolczynnik, ID_METODY_AMORTYZACJI from KP_ST_OPERACJA where RODZAJ = 4 order by ID"));
             r && !r->AtEnd(); r->Next())
            result.push_back({r->Value(0).toInt(), r->Value(1).toString(), r->Value(2).toDouble(), r->Value(3).toDouble(),
                              r->Value(4).toDouble(), r->Value(5).toDouble(), r->Value(6).toDouble(), r->Value(7).toInt()});
        return result;
    }();
    return rows;
}

void GeneratePlan_Plain(benchmark::State& state)
{
    program();
    const std::vector<Row>& rows = plannedRows();
    if (rows.size() < 800) state.SkipWithError("the plans are too short");
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& remove = PlainStatement(db, QStringLiteral("delete from KP_ST_OPERACJA where ID_SRODKA = ? and RODZAJ in (4, 6) "
                                                          "and ID_ZAPISU = 0"));
    QSqlQuery& insert = PlainStatement(
        db, QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                           "WARTOSC_POCZATKOWA, wartosc_umorzenia, SALDO, aktualny_wspolczynnik, ID_METODY_AMORTYZACJI) "
                           "values (?, ?, 4, ?, ?, ?, ?, ?, ?)"));
    for (auto _ : state) {
        db.transaction();
        for (const Asset& a : kAssets) {
            remove.bindValue(0, a.id);
            remove.exec();
        }
        for (const Row& r : rows) {
            const QVariant values[] = {r.asset, r.date, r.value, r.initial, r.depreciated, r.balance, r.coefficient, r.method};
            for (int i = 0; i < 8; ++i) insert.bindValue(i, values[i]);
            if (!insert.exec()) state.SkipWithError("insert failed");
        }
        db.commit();
    }
}

void GeneratePlan_Program(benchmark::State& state)
{
    program();
    TADOConnection& c = *DataM->EditConnection;
    for (auto _ : state)
        c.RunInTransaction([](TADOConnection& t) {
            for (const Asset& a : kAssets)
                if (dormo::database::KP_STGenerujPlanAmortyzacyjny(t, a.id) != 0) return false;
            return true;
        });
}

} // namespace
} // namespace bench_asset_plan

int RunAssetPlanBenchmarks(int argc, char** argv)
{
    using namespace bench_asset_plan;
    RegisterPair("GeneratePlan", GeneratePlan_Plain, GeneratePlan_Program, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
