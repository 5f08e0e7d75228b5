// "Przelicz" of a payroll list and its save: the first 100 and the whole 1 000 positions of the
// March 2025 list, in a company with three years of monthly lists of the same 1 000 employees,
// each position calculated by the rules of its date (its PIT-2 statement, scale rate, PPK,
// the year's earlier pension bases, the 2021 comparison runs and the 2022 run) and written with
// every result in one transaction; against a plain QSqlQuery loop reading the same inputs per
// position, doing the 2022-rules arithmetic once and writing the same results.
// Goal: 1.5×; for 1 000 positions under 5 s. Per position, the counter "reads" gives the
// calculation's own database reads and "statements" every statement the program ran.
#include <algorithm>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/PozycjaListy.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Session.h"
#include "platform/tools/AlgoTools.h"

namespace bench_pay_list {
namespace {

constexpr int kCompany = 7;
constexpr int kEmployees = 1000;
constexpr int kMarch = 100000; // the March 2025 list

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.RunInTransaction([](TADOConnection& t) {
            for (int e = 1; e <= kEmployees; ++e) {
                t.Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (:e, 7, "
                                      ":n, 'Jan')"),
                       {{QStringLiteral("e"), e}, {QStringLiteral("n"), QStringLiteral("P%1").arg(e, 4, 10, QLatin1Char('0'))}});
                t.Exec(QStringLiteral("insert into KP_DANE_PRACOWNIKA (ID_PRACOWNIKA, ZATRUDNIENIE_DATA, "
                                      "TYTUL_UBEZPIECZENIA_KOD, OEmerytalne, ORentowe, OChorobowe, OWypadkowe, "
                                      "OZdrowotne_Data) values (:e, '2020-01-01', '011000', 1, 1, 1, 1, '2020-01-01')"),
                       {{QStringLiteral("e"), e}});
                if (e % 2 == 0)
                    t.Exec(QStringLiteral("insert into KP_PRACOWNIK_PIT2 (ID_PRACOWNIKA, Rok, UP, UCP, KUP_UP) values "
                                          "(:e, 2022, 300, 0, 250)"),
                           {{QStringLiteral("e"), e}});
            }
            // Monthly lists from April 2022 to February 2025, then March 2025.
            int id = 1;
            for (QDate month(2022, 4, 1); month <= QDate(2025, 3, 1); month = month.addMonths(1), ++id) {
                const int list = month == QDate(2025, 3, 1) ? kMarch : id;
                const QDate last = month.addMonths(1).addDays(-1);
                t.Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY, OKRES_OD, OKRES_DO, "
                                      "ILOSC_POZYCJI) values (:id, 7, :n, :d, :od, :d, :ile)"),
                       {{QStringLiteral("id"), list},
                        {QStringLiteral("n"), QStringLiteral("LP %1").arg(id)},
                        {QStringLiteral("d"), last.toString(Qt::ISODate)},
                        {QStringLiteral("od"), month.toString(Qt::ISODate)},
                        {QStringLiteral("ile"), kEmployees}});
                for (int e = 1; e <= kEmployees; ++e)
                    t.Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                                          "PLACA_ZASADNICZA, BRUTTO, PUER, PUCW, POOP, OEmerytalne, ORentowe, OChorobowe, "
                                          "OWypadkowe, OZdrowotne) values (:e, :l, 1, :b, :b, :b, :b, :b, 1, 1, 1, 1, 1)"),
                           {{QStringLiteral("e"), e}, {QStringLiteral("l"), list}, {QStringLiteral("b"), 4000.0 + e * 10}});
            }
            return true;
        });
        TAktualnaFirma::ID = kCompany;
    });
    return p;
}

TBiezacaListaPlac march()
{
    TBiezacaListaPlac lista;
    lista.Id = kMarch;
    lista.Numer = QStringLiteral("LP 3/2025");
    lista.DataListy = QDate(2025, 3, 31);
    lista.OkresOd = QDate(2025, 3, 1);
    lista.OkresDo = QDate(2025, 3, 31);
    return lista;
}

void Recalculate_Plain(benchmark::State& state)
{
    program();
    const int count = int(state.range(0));
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& positions = PlainStatement(
        db, QStringLiteral("select ID, ID_PRACOWNIKA, PLACA_ZASADNICZA from KP_POZYCJA_LISTY_PLAC where ID_NAGLOWKA = ? "
                           "and TYP_NAGLOWKA = 1 order by ID limit ?"));
    QSqlQuery& rates = PlainStatement(
        db, QStringLiteral("select EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, WYPADKOWE, ZDROWOTNE_P, "
                           "Wynagrodzenie_Prognozowane from kp_stawka_zus where DATA_OD <= ? order by DATA_OD desc, ID "
                           "desc limit 1"));
    QSqlQuery& pit2 = PlainStatement(
        db, QStringLiteral("select UP, KUP_UP from KP_PRACOWNIK_PIT2 where ID_PRACOWNIKA = ? and Rok <= ? order by Rok "
                           "desc limit 1"));
    QSqlQuery& earlierTax = PlainStatement(
        db, QStringLiteral("select coalesce(sum(POOP), 0) from KP_V_POZYCJE_LP where ID_PRACOWNIKA = ? and DATA_LISTY >= "
                           "? and DATA_LISTY < ?"));
    QSqlQuery& earlierPension = PlainStatement(
        db, QStringLiteral("select coalesce(sum(PLP.PUER), 0) from KP_POZYCJA_LISTY_PLAC PLP join KP_LISTA_PLAC L on "
                           "L.ID = PLP.ID_NAGLOWKA where PLP.TYP_NAGLOWKA = 1 and PLP.ID_PRACOWNIKA = ? and PLP.ID <> ? "
                           "and L.DATA_LISTY >= ? and L.DATA_LISTY <= ?"));
    QSqlQuery& ppk = PlainStatement(
        db, QStringLiteral("select podstawowa_pracodawcy, podstawowa_uczestnika from KP_PPK_PRACOWNIK where "
                           "ID_PRACOWNIKA = ? and DATA_PRZYSTAPIENIA <= ?"));
    QSqlQuery& components = PlainStatement(
        db, QStringLiteral("select coalesce(sum(Kwota_01), 0) from KP_V_SD_PLP where ID_PLP = ?"));
    QSqlQuery& update = PlainStatement(
        db, QStringLiteral("update KP_POZYCJA_LISTY_PLAC set BRUTTO = ?, PUER = ?, PUCW = ?, PUZD = ?, SEP = ?, SEU = ?, "
                           "SRP = ?, SRU = ?, SCU = ?, SWP = ?, POOP = ?, ZALICZKA_NA_PODATEK = ?, "
                           "UBEZPIECZENIE_ZDROWOTNE_POBRANE = ?, NALEZNOSC = ?, KOSZT_UZYSKANIA = ?, "
                           "ODLICZENIE_OD_PODATKU = ?, FP = ?, FGSP = ?, ZUSU = ?, ZUSP = ? where ID = ?"));
    const auto one = [](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        q.exec();
        return q.next();
    };
    const auto round = [](double value, double step) { return TAlgoTools::Round(value, step); };
    for (auto _ : state) {
        one(rates, {QStringLiteral("2025-03-31")});
        double r[7];
        for (int i = 0; i < 7; ++i)
            r[i] = rates.value(i).toDouble();
        struct Row
        {
            int id, employee;
            double gross;
        };
        std::vector<Row> rows;
        positions.bindValue(0, kMarch);
        positions.bindValue(1, count);
        positions.exec();
        while (positions.next())
            rows.push_back({positions.value(0).toInt(), positions.value(1).toInt(), positions.value(2).toDouble()});
        db.transaction();
        for (const Row& row : rows) {
            double reducing = 0.0, costs = 250.0;
            if (one(pit2, {row.employee, 2025})) {
                reducing = pit2.value(0).toDouble();
                costs = pit2.value(1).toDouble();
            }
            one(earlierTax, {row.employee, QStringLiteral("2025-01-01"), QStringLiteral("2025-03-01")});
            const double before = earlierTax.value(0).toDouble();
            one(earlierPension, {row.employee, row.id, QStringLiteral("2025-01-01"), QStringLiteral("2025-03-31")});
            const double limit = round(30 * r[6], 0.01) - earlierPension.value(0).toDouble();
            one(ppk, {row.employee, QStringLiteral("2025-03-31")});
            one(components, {row.id});
            const double gross = row.gross + components.value(0).toDouble();
            const double pension = std::max(std::min(gross, limit), 0.0);
            const double sep = round(0.5 * r[0] * pension * 0.01, 0.01), srp = round(r[1] * pension * 0.01, 0.01),
                         sru = round(r[2] * pension * 0.01, 0.01), scu = round(r[3] * gross * 0.01, 0.01),
                         swp = round(r[4] * gross * 0.01, 0.01);
            const double contr = sep + sru + scu;
            const double base = std::max(round(gross - contr - costs, 1.0), 0.0);
            const double rate = before + base > 120000 ? 32 : 12;
            const double health = round(std::max(gross - contr, 0.0) * r[5] * 0.01, 0.01);
            const double advance = std::max(round(rate * 0.01 * base - reducing, 1.0), 0.0);
            const double due = gross - contr - health - advance;
            const QVariantList values = {gross,   pension, gross,   gross - contr, sep,  sep,  srp,
                                         sru,     scu,     swp,     base,          advance, health, due,
                                         costs,   reducing, round(pension * 0.0245, 0.01), round(pension * 0.001, 0.01),
                                         contr,   sep + srp + swp, row.id};
            for (int i = 0; i < values.size(); ++i)
                update.bindValue(i, values[i]);
            update.exec();
        }
        db.commit();
    }
}

void Recalculate_Program(benchmark::State& state)
{
    program();
    const int count = int(state.range(0));
    const TBiezacaListaPlac lista = march();
    BiezacaListaPlac() = lista;
    TADOConnection& db = *DataM->EditConnection;
    int reads = 0;
    qint64 statements = 0;
    // The list's positions are in the open form before "Przelicz": read before the timed loop.
    std::vector<TPozycjaListy> naLiscie = WczytajPozycjeListy(db, kMarch);
    naLiscie.resize(std::min(naLiscie.size(), size_t(count)));
    for (auto _ : state) {
        const qint64 start = dormo::db::Session::ExecutedStatements();
        std::vector<TPozycjaListy> pozycje = naLiscie;
        TKontekstListy kontekst;
        DlaPozycji(kontekst, pozycje);
        for (TPozycjaListy& pozycja : pozycje)
            ObliczPozycjeListy(pozycja, lista, &kontekst);
        reads = kontekst.Obliczenie.Odczyty();
        db.RunInTransaction([&](TADOConnection& t) {
            for (TPozycjaListy& pozycja : pozycje)
                ZapiszPozycjeListy(t, kMarch, pozycja);
            return true;
        });
        statements = dormo::db::Session::ExecutedStatements() - start;
        if (pozycje.empty() || pozycje.front().p.Naleznosc <= 0)
            state.SkipWithError("no position calculated");
    }
    state.counters["reads"] = count > 0 ? double(reads) / count : 0.0;
    state.counters["statements"] = count > 0 ? double(statements) / count : 0.0;
}

} // namespace
} // namespace bench_pay_list

int RunPayListBenchmarks(int argc, char** argv)
{
    using namespace bench_pay_list;
    PairGoals()["Recalculate"] = 1.5;
    benchmark::AddCustomContext("goal Recalculate", "1.5");
    RegisterBench("Recalculate_Plain", Recalculate_Plain, benchmark::kMillisecond, 0, 1)->Arg(100)->Arg(1000);
    RegisterBench("Recalculate_Program", Recalculate_Program, benchmark::kMillisecond, 0, 1)->Arg(100)->Arg(1000);
    return RunBenchmarks(argc, argv);
}
