// The documents report of a tax-order case (RAP-DOK) for a year of a company with 100,000 entries
// (three of four in a VAT register, every fifth naming its contractor only through the
// contractors' list): the database's report as the product builder asks for it, against a plain
// SELECT of the same rows written as the same XML by a bare QXmlStreamWriter loop. One run each;
// goal 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QXmlStreamWriter>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/TaxOrderProducts.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"

namespace bench_tax_order_report {
namespace {

constexpr int kEntries = 100000;
constexpr int kCompany = 100;
const QDate kFrom(2026, 1, 1);
const QDate kTo(2026, 12, 31);

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, DORMO) values (:f, 'Firma', "
                              "'Firma Sp. z o.o.', '5261040828', 1)"),
               {{QStringLiteral("f"), kCompany}});
        for (int w : {1, 2})
            c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, SkrotNazwy, WARIANT_VAT7, "
                                  "RODZAJ_DOKUMENTU) values (:r, :f, 'Rejestr', :s, :w, 3)"),
                   {{QStringLiteral("r"), kCompany * 10 + w},
                    {QStringLiteral("f"), kCompany},
                    {QStringLiteral("s"), w == 1 ? QStringLiteral("SPR") : QStringLiteral("ZAK")},
                    {QStringLiteral("w"), w}});
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < 500) "
                              "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP) select x, :f, "
                              "'Kontrahent ' || x, 'Kontrahent ' || x || ' Sp. z o.o.', '768000' || (1000 + x) from n"),
               {{QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, "
                   "KIERUNEK, KOLUMNA, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, STATUS, ID_REJESTRU_VAT, "
                   "DATA_WYSTAWIENIA_FAKTURY, ID_KONTRAHENTA, KONTRAHENT_NAZWA, KONTRAHENT_NIP, WARTOSC_NETTO, "
                   "WARTOSC_VAT) select x, :f, :f, 100, '2026-' || substr('0' || (1 + x % 12), -2) || '-' || "
                   "substr('0' || (1 + x % 28), -2), x, 1, 7, 'PLN', 'FV/' || x || '/2026', x % 1000 + 0.5, 0, "
                   "case when x % 4 = 0 then 0 when x % 4 = 3 then :f * 10 + 2 else :f * 10 + 1 end, "
                   "'2026-' || substr('0' || (1 + x % 12), -2) || '-01', 1 + x % 500, "
                   "case when x % 5 <> 0 then 'Odbiorca & ' || x end, case when x % 5 <> 0 then '7680002466' end, "
                   "case when x % 4 <> 0 then x % 1000 + 0.25 end, case when x % 4 <> 0 then x % 100 + 0.06 end "
                   "from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

// The same rows and columns the report reads, as one plain statement.
const char* const kPlainSql =
    "select R.SkrotNazwy, Z.RodzajDzial, Z.NR_DOKUMENTU, Z.DATA_ZAPISU, Z.DATA_WYSTAWIENIA_FAKTURY, "
    "coalesce(Z.KONTRAHENT_NAZWA, K.NAZWA_PELNA), coalesce(Z.KONTRAHENT_NIP, K.NIP), Z.ID_REJESTRU_VAT, "
    "Z.WARTOSC_NETTO, Z.WARTOSC_VAT, Z.KWOTA_ZAPISU from KP_ZAPIS Z left join KP_REJESTR_VAT R on R.ID = "
    "Z.ID_REJESTRU_VAT left join KONTRAHENT K on K.ID_KONTRAHENTA = Z.ID_KONTRAHENTA where Z.ID_FIRMY = ? and "
    "Z.IDDokumentuNadrzednego = 0 and Z.RENUMERUJ <> 0 and Z.DATA_ZAPISU between ? and ? "
    "order by Z.DATA_ZAPISU, Z.NR_ZAPISU_KSIEGI, Z.ID";

void Rok_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& q = PlainStatement(db, QString::fromLatin1(kPlainSql));
    q.setForwardOnly(true);
    const CountedLoop counted;
    for (auto _ : state) {
        q.bindValue(0, kCompany);
        q.bindValue(1, kFrom.toString(Qt::ISODate));
        q.bindValue(2, kTo.toString(Qt::ISODate));
        if (!q.exec())
            state.SkipWithError("plain query failed");
        QByteArray xml;
        QXmlStreamWriter w(&xml);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("RAP-DOK"));
        w.writeAttribute(QStringLiteral("Firma"), QStringLiteral("Firma Sp. z o.o."));
        w.writeAttribute(QStringLiteral("NIP"), QStringLiteral("5261040828"));
        w.writeAttribute(QStringLiteral("OkresOd"), kFrom.toString(Qt::ISODate));
        w.writeAttribute(QStringLiteral("OkresDo"), kTo.toString(Qt::ISODate));
        int rows = 0;
        while (q.next()) {
            const bool vat = q.value(7).toInt() > 0;
            const double net = q.value(vat ? 8 : 10).toDouble();
            const double tax = vat ? q.value(9).toDouble() : 0.0;
            w.writeStartElement(QStringLiteral("DOKUMENT"));
            w.writeAttribute(QStringLiteral("Rodzaj"), vat ? q.value(0).toString() : QStringLiteral("KPiR"));
            w.writeAttribute(QStringLiteral("Numer"), q.value(2).toString());
            w.writeAttribute(QStringLiteral("DataZapisu"), q.value(3).toString());
            w.writeAttribute(QStringLiteral("DataWystawienia"), q.value(4).toString());
            w.writeAttribute(QStringLiteral("Kontrahent"), q.value(5).toString());
            w.writeAttribute(QStringLiteral("NIP"), q.value(6).toString());
            w.writeAttribute(QStringLiteral("Netto"), QString::number(net, 'f', 2));
            w.writeAttribute(QStringLiteral("VAT"), QString::number(tax, 'f', 2));
            w.writeAttribute(QStringLiteral("Brutto"), QString::number(net + tax, 'f', 2));
            w.writeEndElement();
            ++rows;
        }
        w.writeEndDocument();
        if (rows < kEntries)
            state.SkipWithError("plain loop wrote too few rows");
    }
}

void Rok_Program(benchmark::State& state)
{
    program();
    QByteArray xml;
    {
        const CountedLoop counted;
        for (auto _ : state)
            xml = dormo::database::KP_FX_RAP_DOK(*DataM->EditConnection, kCompany, kFrom, kTo);
    }
    // Checked outside the timed loop, as the plain side counts its rows while it writes them.
    if (xml.count("<DOKUMENT ") < kEntries)
        state.SkipWithError("the report holds too few documents");
}

} // namespace
} // namespace bench_tax_order_report

int RunTaxOrderReportBenchmarks(int argc, char** argv)
{
    RegisterPair("RapDokRok", bench_tax_order_report::Rok_Plain, bench_tax_order_report::Rok_Program, 1.5,
                 benchmark::kMillisecond, 0.0, 1);
    return RunBenchmarks(argc, argv);
}
