// The JPK_V7M file of March 2026 of a company with 100,000 VAT register entries (three of four
// sales at 23 % or 8 %, the rest purchases): the program's file made as the window makes it (the
// register positions brought up to date, the records placed by rate, the declaration-less
// correction of the records written as a stream and checked against the schema while it is
// written, its findings stored), against a bare QXmlStreamWriter loop over one SELECT of the same
// positions writing their rows. One run each; goal 1.5x.
//
// PlikJpkMarzec makes the file again with nothing changed since the positions were last rebuilt
// for the period (the set-up rebuilt them, as a first file or the period's printout would): the
// program finds them current by its change counters and does not rebuild them.
// PlikJpkMarzecPoZmianie changes one entry first (outside the measured time, on both sides, as an
// entry's save would), so the program rebuilds the period's positions before it writes the file.
#include <QBuffer>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QXmlStreamWriter>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/VatRegisterPositions.h"
#include "dormo/core/Data.h"
#include "dormo/jpk/PlikJPK.h"
#include "platform/db/ADOConnection.h"

namespace bench_jpk_file {
namespace {

constexpr int kCompany = 100;

// 100,000 entries, or DORMO_BENCH_ENTRIES for a smaller run under callgrind.
int entries()
{
    return BenchEntries(100000);
}

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, DORMO) values (:f, 'Firma', "
                              "'Firma', '5261040828', 1)"),
               {{QStringLiteral("f"), kCompany}});
        for (int w : {1, 2})
            c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) "
                                  "values (:r, :f, 'Rejestr', :w, 3)"),
                   {{QStringLiteral("r"), kCompany * 10 + w}, {QStringLiteral("f"), kCompany}, {QStringLiteral("w"), w}});
        // A correction of the records only: the file needs no declaration.
        c.Exec(QStringLiteral("insert into INFORMACJE_SCHEMAT_JPK (PRG_KOD, ID_FIRMY, KOD_SCHEMATU, DATA_OD, DATA_DO, "
                              "TYP_KOREKTY) values (2, :f, 8, '2026-03-01', '2026-03-31', 3)"),
               {{QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, "
                   "KIERUNEK, KOLUMNA, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, STATUS, ID_REJESTRU_VAT, "
                   "NR_ZAPISU_REJESTRU, DATA_NALICZENIA_VAT, MIESIAC_ODLICZENIA_VAT, DATA_WYSTAWIENIA_FAKTURY, "
                   "KONTRAHENT_NAZWA, KONTRAHENT_NIP, typ_vat, n23, v23, n8, v8) select x, :f, :f, 100, '2026-03-' || "
                   "substr('0' || (1 + x % 28), -2), x, case when x % 4 = 3 then 2 else 1 end, 7, 'PLN', 'FV/' || x, "
                   "x % 1000, 0, :f * 10 + case when x % 4 = 3 then 2 else 1 end, x, '2026-03-' || substr('0' || (1 + "
                   "x % 28), -2), '2026-03-01', '2026-03-' || substr('0' || (1 + x % 28), -2), 'Kontrahent ' || x, "
                   "'7680002466', 1, case when x % 2 = 0 then x % 1000 + 0.25 end, case when x % 2 = 0 then x % 100 "
                   "+ 0.06 end, case when x % 2 = 1 then x % 500 + 0.5 end, case when x % 2 = 1 then x % 40 + 0.04 "
                   "end from n"),
               {{QStringLiteral("n"), entries()}, {QStringLiteral("f"), kCompany}});
        // The positions as the program's rebuild leaves them, for the plain loop.
        dormo::database::OdbudujPozycjeRejestruVAT(c, kCompany, 0, 0, QDate(2026, 3, 1), QDate(2026, 3, 31));
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

const char* const kPlainSql =
    "select p.TrybRejestru, p.Kontrahent_nazwa, p.NIP_VAT, p.NR_DOKUMENTU, p.DATA_WYSTAWIENIA_FAKTURY, z.n23, z.v23, "
    "z.n8, z.v8, p.RWartoscNetto, p.RWartoscVAT from KP_VAT_REJESTR_POZYCJE p join KP_ZAPIS z on z.ID = p.IDZapisu "
    "where p.ID_Firmy = ? and p.IDUzytkownika = 0 and p.DataObowiazkuVAT between ? and ? order by p.TrybRejestru, "
    "p.DataObowiazkuVAT, p.Nr_Zapisu_rejestru, p.ID";

// Entry 1's contractor named anew, as a save of the entry would (its change counted by the
// triggers), outside the measured time; changed back after the loop.
void changeOneEntry(benchmark::State& state, int round)
{
    PauseMeasuring(state);
    DataM->EditConnection->Exec(QStringLiteral("update KP_ZAPIS set KONTRAHENT_NAZWA = :n where ID = 1"),
                                {{QStringLiteral("n"), round % 2 == 0 ? QStringLiteral("Kontrahent 1 (zmieniony)")
                                                                      : QStringLiteral("Kontrahent 1")}});
    ResumeMeasuring(state);
}

void restoreEntry()
{
    DataM->EditConnection->Exec(
        QStringLiteral("update KP_ZAPIS set KONTRAHENT_NAZWA = 'Kontrahent 1' where ID = 1"));
}

void plainFile(benchmark::State& state, bool changed)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QString::fromLatin1(kPlainSql)))
        state.SkipWithError("plain statement not prepared");
    const CountedLoop counted;
    int round = 0;
    for (auto _ : state) {
        if (changed) changeOneEntry(state, round++);
        q.bindValue(0, kCompany);
        q.bindValue(1, QStringLiteral("2026-03-01"));
        q.bindValue(2, QStringLiteral("2026-03-31"));
        if (!q.exec())
            state.SkipWithError("plain query failed");
        QByteArray xml;
        QBuffer out(&xml);
        out.open(QIODevice::WriteOnly);
        QXmlStreamWriter w(&out);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("Ewidencja"));
        int lp = 0;
        while (q.next()) {
            const bool sale = q.value(0).toInt() == 1;
            w.writeStartElement(sale ? QStringLiteral("SprzedazWiersz") : QStringLiteral("ZakupWiersz"));
            w.writeTextElement(QStringLiteral("Lp"), QString::number(++lp));
            w.writeTextElement(QStringLiteral("NrKontrahenta"), q.value(2).toString());
            w.writeTextElement(QStringLiteral("NazwaKontrahenta"), q.value(1).toString());
            w.writeTextElement(QStringLiteral("Dowod"), q.value(3).toString());
            w.writeTextElement(QStringLiteral("Data"), q.value(4).toString().left(10));
            w.writeTextElement(QStringLiteral("BFK"), QStringLiteral("1"));
            if (sale) {
                for (int i = 5; i < 9; ++i)
                    if (!q.value(i).isNull())
                        w.writeTextElement(QStringLiteral("K_%1").arg(i), QString::number(q.value(i).toDouble(), 'f', 2));
            } else {
                w.writeTextElement(QStringLiteral("K_42"), QString::number(q.value(9).toDouble(), 'f', 2));
                w.writeTextElement(QStringLiteral("K_43"), QString::number(q.value(10).toDouble(), 'f', 2));
            }
            w.writeEndElement();
        }
        w.writeEndDocument();
        if (lp < entries())
            state.SkipWithError("plain loop wrote too few rows");
    }
    if (changed) restoreEntry();
}

void Marzec_Plain(benchmark::State& state)
{
    plainFile(state, false);
}

void PoZmianie_Plain(benchmark::State& state)
{
    plainFile(state, true);
}

void programFile(benchmark::State& state, bool changed)
{
    program();
    const CountedLoop counted;
    int round = 0;
    for (auto _ : state) {
        if (changed) changeOneEntry(state, round++);
        TPlikJPK plik(*DataM->EditConnection, kCompany, QDate(2026, 3, 1), QDate(2026, 3, 31));
        QByteArray xml;
        QBuffer out(&xml);
        out.open(QIODevice::WriteOnly);
        plik.Zapisz(out);
        const QList<TUwagaJPK> uwagi = plik.Sprawdz();
        if (plik.WierszeSprzedazy() + plik.WierszeZakupu() < entries())
            state.SkipWithError("the file holds too few rows");
        // Without a tax office or e-mail the header is what the schema finds; the rows are valid.
        if (TPlikJPK::LiczbaBledow(uwagi) > 4)
            state.SkipWithError("the schema refused rows");
    }
    if (changed) restoreEntry();
}

void Marzec_Program(benchmark::State& state)
{
    programFile(state, false);
}

void PoZmianie_Program(benchmark::State& state)
{
    programFile(state, true);
}

} // namespace
} // namespace bench_jpk_file

int RunJpkFileBenchmarks(int argc, char** argv)
{
    RegisterPair("PlikJpkMarzec", bench_jpk_file::Marzec_Plain, bench_jpk_file::Marzec_Program, 1.5,
                 benchmark::kMillisecond, 0.0, 1);
    RegisterPair("PlikJpkMarzecPoZmianie", bench_jpk_file::PoZmianie_Plain, bench_jpk_file::PoZmianie_Program, 1.5,
                 benchmark::kMillisecond, 0.0, 1);
    return RunBenchmarks(argc, argv);
}
