// The OSS register of a quarter: 1,000 distance sales of one company in five currencies (among
// 100,000 entries) rebuilt into the EU positions with their euro amounts at the ECB rate of the
// quarter's end, and the first page of the list read, against a plain INSERT ... SELECT of the
// same rows with the same rate join and the same first page. Goal 1.5x.
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/EuVatRegisterPositions.h"
#include "database/procedures/ExchangeRates.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"

namespace bench_oss_register {
namespace {

constexpr int kEntries = 100000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7;
constexpr int kOssRegister = 1;
constexpr int kSales = 1000;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        InsertLedgerBenchCompany(c, kEntries, kCompanies);
        c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, SkrotNazwy, WARIANT_VAT7, WARIANT_WSTO, "
                              "RODZAJ_DOKUMENTU) values (:r, :f, 'OSS', 'OSS', 0, 2, 3)"),
               {{QStringLiteral("r"), kOssRegister}, {QStringLiteral("f"), kCompany}});
        // 1,000 of the company's entries are OSS sales of the third quarter of 2025 in five
        // currencies, at the EU rates of several member states.
        c.Exec(QStringLiteral(
                   "update KP_ZAPIS set ID_REJESTRU_VAT = :r, WARIANT_WSTO = 2, TYP_OSS = 2, DATA_NALICZENIA_VAT = "
                   "'2025-0' || (7 + ID % 3) || '-' || substr('0' || (1 + ID % 28), -2), SYM_WALUTY = case ID % 5 "
                   "when 0 then 'EUR' when 1 then 'PLN' when 2 then 'USD' when 3 then 'CZK' else 'HUF' end, "
                   "WARTOSC_NETTO_WAL = n23, WARTOSC_VAT_WAL = v23, ID_STAWKI_VAT_UE = 1 + ID % 40, "
                   "KRAJ_ROZP_WYS = 'PL' where ID in (select ID from KP_ZAPIS where ID_FIRMY = :f order by ID "
                   "limit :n)"),
               {{QStringLiteral("r"), kOssRegister}, {QStringLiteral("f"), kCompany}, {QStringLiteral("n"), kSales}});
        const QDateTime moment(QDate(2025, 9, 30), QTime(16, 0));
        const int pln = dormo::database::AddRateTable(c, false, -1, moment);
        c.Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, KURS_SREDNI, "
                              "PRZELICZNIK) values (:t, 'PLN', 'EUR', 4.2655, 1)"),
               {{QStringLiteral("t"), pln}});
        const int others = dormo::database::AddRateTable(c, true, -1, moment);
        for (const auto& [symbol, rate] :
             {std::pair{"USD", 1.1741}, std::pair{"CZK", 24.355}, std::pair{"HUF", 391.15}})
            c.Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, "
                                  "KURS_SREDNI, PRZELICZNIK) values (:t, :s, 'EUR', :k, 1)"),
                   {{QStringLiteral("t"), others}, {QStringLiteral("s"), QString::fromLatin1(symbol)},
                    {QStringLiteral("k"), rate}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

const QString kFirstPage = QStringLiteral(
    "select KP.ID, KP.nr_zapisu_rejestru, KP.nr_dokumentu, KP.data_naliczenia_vat, KP.kontrahent_nazwa, "
    "KP.sym_waluty, KP.wartosc_netto_wal, KP.wartosc_vat_wal, KP.wartosc_netto_EUR, KP.wartosc_VAT_EUR, "
    "KP.KURS_EUR, SVE.SYM_KRAJU, RV.SkrotNazwy from KP_VAT_UE_REJESTR_POZYCJE KP inner join KP_REJESTR_VAT RV on "
    "RV.ID = KP.ID_REJESTRU_VAT_UE left join STAWKA_VAT_UE SVE on SVE.ID_VATUE = KP.ID_STAWKI_VAT_UE where "
    "KP.ID_FIRMY = ? and KP.data_naliczenia_vat between ? and ? and KP.WARIANT_WSTO = 2 order by RV.SkrotNazwy, "
    "KP.nr_zapisu_rejestru, KP.ID limit 100");

// The same rows written plainly: the rate joined, no numbering, lock or rounding function.
void plainRebuild(QSqlDatabase& db)
{
    const QString from = QStringLiteral("2025-07-01");
    const QString to = QStringLiteral("2025-09-30");
    db.transaction();
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("delete from KP_VAT_UE_REJESTR_POZYCJE where ID_FIRMY_ABS = ? and WARIANT_WSTO = 2 "
                                  "and data_naliczenia_vat between ? and ?"));
    remove.addBindValue(kCompany);
    remove.addBindValue(from);
    remove.addBindValue(to);
    remove.exec();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "insert into KP_VAT_UE_REJESTR_POZYCJE (ID_REJESTRU_VAT_UE, ID_FIRMY, ID_FIRMY_ABS, WARIANT_WSTO, "
        "data_naliczenia_vat, nr_zapisu_rejestru, nr_dokumentu, kontrahent_nazwa, sym_waluty, wartosc_netto_wal, "
        "wartosc_vat_wal, wartosc_netto_EUR, wartosc_VAT_EUR, data_kursu_EUR, KURS_EUR, przelicznik_kursu_EUR, "
        "IDZapisu, ID_STAWKI_VAT_UE, TYP_OSS) "
        "select z.ID_REJESTRU_VAT, z.ID_FIRMY, z.ID_FIRMY, 2, z.DATA_NALICZENIA_VAT, z.NR_ZAPISU_REJESTRU, "
        "z.NR_DOKUMENTU, z.KONTRAHENT_NAZWA, z.SYM_WALUTY, z.WARTOSC_NETTO_WAL, z.WARTOSC_VAT_WAL, "
        "round(z.WARTOSC_NETTO_WAL * coalesce(k.PRZELICZNIK, 1) / coalesce(k.KURS_SREDNI, 1), 2), "
        "round(z.WARTOSC_VAT_WAL * coalesce(k.PRZELICZNIK, 1) / coalesce(k.KURS_SREDNI, 1), 2), "
        "substr(k.DATA_KURSU, 1, 10), coalesce(k.KURS_SREDNI, 1), coalesce(k.PRZELICZNIK, 1), z.ID, "
        "z.ID_STAWKI_VAT_UE, z.TYP_OSS from KP_ZAPIS z left join (select K.SYMBOL_ZRODLOWEJ, K.KURS_SREDNI, "
        "K.PRZELICZNIK, D.DATA_KURSU from V_KURS_WALUTY K join V_DATA_KURSU D on D.ID = K.ID_DATY_KURSU where "
        "D.ID_BANKU = -1 and D.DATA_KURSU >= ? and D.DATA_KURSU < ? and K.SYMBOL_DOCELOWEJ = 'EUR') k on "
        "k.SYMBOL_ZRODLOWEJ = z.SYM_WALUTY where z.ID_FIRMY = ? and z.WARIANT_WSTO = 2 and z.DATA_NALICZENIA_VAT "
        "between ? and ?"));
    insert.addBindValue(to);
    insert.addBindValue(QStringLiteral("2025-10-01"));
    insert.addBindValue(kCompany);
    insert.addBindValue(from);
    insert.addBindValue(to);
    insert.exec();
    db.commit();
    benchmark::DoNotOptimize(PlainRows(db, kFirstPage, {kCompany, from, to}));
}

void programRebuild()
{
    TADOConnection& c = *DataM->EditConnection;
    c.BeginTrans();
    dormo::database::OdbudujPozycjeRejestruUE(c, kCompany, 0, 2, QDate(2025, 7, 1), QDate(2025, 9, 30));
    c.CommitTrans();
    QSqlDatabase db = PlainDatabase(program());
    benchmark::DoNotOptimize(PlainRows(db, kFirstPage, {kCompany, QStringLiteral("2025-07-01"), QStringLiteral("2025-09-30")}));
}

void Quarter_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state)
        plainRebuild(db);
}

void Quarter_Program(benchmark::State& state)
{
    program();
    for (auto _ : state)
        programRebuild();
}

} // namespace
} // namespace bench_oss_register

int RunOssRegisterBenchmarks(int argc, char** argv)
{
    using namespace bench_oss_register;
    RegisterPair("OssQuarter1000", Quarter_Plain, Quarter_Program, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
