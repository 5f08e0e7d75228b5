#include "database/procedures/VatSalesCategorySums.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <QStringList>
#include <QVariantMap>

#include "database/procedures/LedgerCategorySums.h"
#include "database/procedures/VatRegisterReports.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

namespace {

using dormo::db::ProcedureCall;
using dormo::db::RowSet;

// The zero-rated kinds of a row: an intra-Community supply, and a tax-free sale.
const QString kWdt = QStringLiteral("coalesce(z.typ_vat, 0) = 2");
const QString kTaxFree = QStringLiteral("coalesce(z.Tax_Free, 0) = 1");

struct Kolumna
{
    const char* nazwa;
    QString wyrazenie; // over KP_ZAPIS z, our own constants only
};

QString when(const QString& condition, const QString& value)
{
    return QStringLiteral("case when ") + condition + QStringLiteral(" then ") + value + QStringLiteral(" else 0 end");
}

// The amount columns in the order of the result, each with the SQL of one row's amount.
std::vector<Kolumna> kolumny(bool taxFree)
{
    std::vector<Kolumna> columns;
    for (const char* rate : {"23", "22", "12", "8", "7", "65", "5", "5n", "4", "3"}) {
        const QString r = QString::fromLatin1(rate);
        columns.push_back({nullptr, QStringLiteral("coalesce(z.n") + r + QStringLiteral(", 0)")});
        columns.push_back({nullptr, QStringLiteral("coalesce(z.v") + r + QStringLiteral(", 0)")});
    }
    static const char* const kNames[] = {"N23", "V23", "N22", "V22", "N12", "V12", "N8",  "V8",  "N7",  "V7",
                                         "N65", "V65", "N5",  "V5",  "N5n", "V5n", "N4",  "V4",  "N3",  "V3"};
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i].nazwa = kNames[i];
    const QString n0 = QStringLiteral("coalesce(z.n0, 0)");
    const QString n0e = QStringLiteral("coalesce(z.n0e, 0)");
    const QString plain = QStringLiteral("not (") + kWdt + QStringLiteral(") and not (") + kTaxFree + QStringLiteral(")");
    const QString taxFreeOnly = QStringLiteral("not (") + kWdt + QStringLiteral(") and ") + kTaxFree;
    columns.push_back({"N0", when(plain, n0)});
    // Before September 2005 a tax-free sale was an export: it is shown as a part of it.
    columns.push_back({"N0E", taxFree ? when(plain, n0e)
                                      : when(QStringLiteral("not (") + kWdt + QStringLiteral(")"), n0e) +
                                            QStringLiteral(" + ") + when(taxFreeOnly, n0)});
    columns.push_back({"N0ETF", when(taxFreeOnly, n0 + QStringLiteral(" + ") + n0e)});
    columns.push_back({"N0EWDT", when(kWdt, n0 + QStringLiteral(" + ") + n0e)});
    columns.push_back({"NZW", QStringLiteral("coalesce(z.nzw, 0)")});
    columns.push_back({"NNP", QStringLiteral("coalesce(z.nnp, 0)")});
    if (taxFree)
        columns.push_back({"NSP", QStringLiteral("coalesce(z.ndk, 0)")});
    return columns;
}

double grosze(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

std::vector<RowSet> SumySprzedazyWgKategorii(TADOConnection& connection, int owner, int registerId, const QDate& from,
                                             const QDate& to, bool taxFree)
{
    const std::vector<Kolumna> columns = kolumny(taxFree);
    RowSet rows;
    rows.columns = QStringList{QStringLiteral("ID"), QStringLiteral("KOREKTA"), QStringLiteral("ID_KORZENIA"),
                               QStringLiteral("ID_GRUPY_KLASYFIKACJI"), QStringLiteral("Nazwa")};
    QStringList sums;
    for (const Kolumna& c : columns) {
        rows.columns << QString::fromLatin1(c.nazwa);
        sums << QStringLiteral("sum(") + c.wyrazenie + QStringLiteral(")");
    }
    RowSet kind;
    kind.columns = QStringList{QStringLiteral("RODZAJ_DOKUMENTU")};
    if (!from.isValid() || !to.isValid() || from > to || registerId == 0) {
        kind.AddRow({0});
        return {std::move(rows), std::move(kind)};
    }

    const ZakresSumowania scope{owner, registerId, StronaRejestru::Nalezny, from, to};
    QVariantMap params;
    const QString entries = WpisyRejestru(scope, params);
    const auto amounts = [&](const dormo::db::Recordset& r, int first) {
        QVariantList values;
        for (size_t i = 0; i < columns.size(); ++i)
            values << grosze(r->Value(first + int(i)).toDouble());
        return values;
    };

    // The totals of the documents and of the corrections.
    std::array<QVariantList, 2> totals;
    for (auto r = connection.Query(QStringLiteral("select ") + KorektaWpisu() + QStringLiteral(", ") +
                                       sums.join(QStringLiteral(", ")) + entries + QStringLiteral(" group by 1"),
                                   params);
         r && !r->AtEnd(); r->Next())
        totals[r->Value(0).toInt() != 0 ? 1 : 0] = amounts(r, 1);

    // The category rows of the documents and of the corrections, each entry once per row its
    // links lead to.
    const TKategorieFirmy tree = KategorieFirmy(connection, std::abs(owner));
    std::array<std::map<int, QVariantList>, 2> categories;
    if (!tree.Kategorie.isEmpty() && (!totals[0].isEmpty() || !totals[1].isEmpty())) {
        QList<KolumnaKategorii> values;
        for (const Kolumna& c : columns)
            values.append({QString::fromLatin1(c.nazwa), c.wyrazenie});
        std::vector<RowSet> sets;
        DodajZbioryKategorii(sets, connection, scope, QString(), QStringLiteral("0"), values);
        for (size_t korekta = 0; korekta < 2 && korekta < sets.size(); ++korekta)
            for (const QVariantList& row : sets[korekta].rows)
                categories[korekta][row.value(0).toInt()] = row.mid(5);
    }

    int documents = 0;
    for (int korekta = 0; korekta < 2; ++korekta) {
        if (totals[size_t(korekta)].isEmpty())
            continue;
        documents |= korekta == 0 ? 1 : 2;
        const auto row = [&](int id, int parent, int group, const QString& name, const QVariantList& values) {
            QVariantList r{id, korekta, parent, group, name};
            r << values;
            rows.AddRow(std::move(r));
        };
        const auto& found = categories[size_t(korekta)];
        // std::map keeps the ids ascending: the categories (negative) come before the total row.
        for (auto it = found.begin(); it != found.end() && it->first < 0; ++it)
            row(it->first, 0, -it->first, tree.Kategorie.value(-it->first), it->second);
        row(0, 0, 0, QString(), totals[size_t(korekta)]);
        for (auto it = found.upper_bound(0); it != found.end(); ++it) {
            const TKategorieFirmy::TKlasyfikacja k = tree.Klasyfikacje.value(it->first);
            row(it->first, k.Korzen, k.Kategoria, k.Nazwa, it->second);
        }
    }
    kind.AddRow({documents});
    return {std::move(rows), std::move(kind)};
}

void RegisterVatSalesCategorySumProcedures()
{
    const QStringList parameters{QStringLiteral("@IDFirmy"), QStringLiteral("@IDRejestru"), QStringLiteral("@DataOd"),
                                 QStringLiteral("@DataDo")};
    for (const bool taxFree : {false, true})
        db::RegisterProcedure(
            {taxFree ? QStringLiteral("KP_SumowanieRejestruSprzedazyKK_TaxFree")
                     : QStringLiteral("KP_SumowanieRejestruSprzedazyKK"),
             parameters, [taxFree](ProcedureCall& call) {
                 for (RowSet& set : SumySprzedazyWgKategorii(
                          call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))),
                          int(call.IntArg(QStringLiteral("@IDRejestru"))), call.DateArg(QStringLiteral("@DataOd")).Date(),
                          call.DateArg(QStringLiteral("@DataDo")).Date(), taxFree))
                     call.Results.push_back(std::move(set));
             }});
}

} // namespace dormo::database
