#include "database/procedures/BookCategorySums.h"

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

// Named within: the unit build puts the sources of a library into one.
namespace {
namespace ksiegi_kk {

using dormo::db::ProcedureCall;
using dormo::db::RowSet;

double zGroszy(qint64 grosze) { return double(grosze) / 100.0; }
double doGroszy(double value) { return std::round(value * 100.0) / 100.0; }

// The rows of the ledger-like records: every category, the total, every classification, with
// the amounts of the columns given for the range and then for the year to date.
RowSet wierszeEwidencji(TADOConnection& connection, int owner, const QDate& from, const QDate& to, bool flatRate,
                        const QStringList& names, const QList<int>& columns, const QString& yearSuffix)
{
    RowSet set;
    set.columns = {QStringLiteral("ID_KLASYFIKACJI"), QStringLiteral("ID_GRUPY_KLASYFIKACJI"),
                   QStringLiteral("ID_KORZENIA"), QStringLiteral("NAZWA"), QStringLiteral("GRUPA_KLASYFIKACJI")};
    for (const QString& name : names)
        set.columns << name;
    for (const QString& name : names)
        set.columns << name + yearSuffix;
    for (const TSumyKategorii& row : SumyKsiegiWgKategorii(connection, owner, from, to, flatRate)) {
        QVariantList values{row.Id, row.IdKategorii, row.IdKorzenia, row.Nazwa, row.Kategoria};
        for (int column : columns)
            values << zGroszy(row.Zakres[size_t(column)]);
        for (int column : columns)
            values << zGroszy(row.Rok[size_t(column)]);
        set.AddRow(std::move(values));
    }
    return set;
}

// The category rows of the scope, per section (0 the documents, 1 the corrections): id → the
// values in the order given.
std::array<std::map<int, QVariantList>, 2> kategorieZakresu(TADOConnection& connection,
                                                             const ZakresSumowania& scope, const QString& joins,
                                                             const QList<KolumnaKategorii>& values)
{
    std::array<std::map<int, QVariantList>, 2> found;
    std::vector<RowSet> sets;
    DodajZbioryKategorii(sets, connection, scope, joins, QStringLiteral("0"), values);
    for (size_t korekta = 0; korekta < 2 && korekta < sets.size(); ++korekta)
        for (const QVariantList& row : sets[korekta].rows)
            found[korekta][row.value(0).toInt()] = row.mid(5);
    return found;
}

// The parent classification (0 directly under the category) and the category of a row.
struct Miejsce
{
    int korzen = 0;
    int kategoria = 0;
    QString nazwa;
    QString grupa;
};

Miejsce miejsce(const TKategorieFirmy& tree, int id)
{
    if (id < 0)
        return {0, -id, QString(), tree.Kategorie.value(-id)};
    const TKategorieFirmy::TKlasyfikacja k = tree.Klasyfikacje.value(id);
    return {k.Korzen, k.Kategoria, k.Nazwa, tree.Kategorie.value(k.Kategoria)};
}

// The VAT due: the four kinds of VAT the buyer accounts for.
constexpr std::array<std::pair<const char*, int>, 4> kTypyNaleznego{
    {{"wnt", 5}, {"imp", 6}, {"c210", 7}, {"impt", 9}}};

QString kwotaTypu(int type, bool vat)
{
    return QStringLiteral("case when z.typ_vat = %1 then coalesce(z.%2, 0) else 0 end")
        .arg(type)
        .arg(vat ? QStringLiteral("WARTOSC_VAT") : QStringLiteral("WARTOSC_NETTO"));
}

// The input VAT's amount columns in the order of the result, each with the entry's column.
struct KolumnaNaliczonego
{
    const char* nazwa;
    const char* kolumna;
};
constexpr std::array<KolumnaNaliczonego, 22> kKolumnyNaliczonego{{
    {"N22", "n22"}, {"V22", "v22"}, {"N12", "n12"}, {"V12", "v12"}, {"N7", "n7"},   {"V7", "v7"},
    {"N65", "n65"}, {"V65", "v65"}, {"N5", "n5"},   {"V5", "v5"},   {"N3", "n3"},   {"V3", "v3"},
    {"N0", "n0"},   {"N0E", "n0E"}, {"NZW", "nZW"}, {"NNP", "nNP"}, {"N23", "n23"}, {"V23", "v23"},
    {"N8", "n8"},   {"V8", "v8"},   {"N5n", "n5n"}, {"V5n", "v5n"},
}};
constexpr std::array<int, 3> kRodzajeOdliczenia{1, 2, 4};

QString kwotaNaliczonego(const KolumnaNaliczonego& column)
{
    return QStringLiteral("coalesce(z.") + QString::fromLatin1(column.kolumna) + QStringLiteral(", 0)");
}

bool sameZera(const QVariantList& values, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        if (doGroszy(values.value(i).toDouble()) != 0)
            return false;
    return true;
}

} // namespace ksiegi_kk
} // namespace

using namespace ksiegi_kk;

std::vector<RowSet> SumyRyczaltuWgKategorii(TADOConnection& connection, int owner, const QDate& from, const QDate& to)
{
    return {wierszeEwidencji(connection, owner, from, to, true,
                             {QStringLiteral("ST20"), QStringLiteral("ST17"), QStringLiteral("ST12"),
                              QStringLiteral("ST10"), QStringLiteral("ST85"), QStringLiteral("ST55"),
                              QStringLiteral("ST3"), QStringLiteral("ST2"), QStringLiteral("ST09")},
                             {5, 4, 8, 6, 1, 2, 3, 7, 9}, QStringLiteral("n"))};
}

std::vector<RowSet> SumyNajmuWgKategorii(TADOConnection& connection, int owner, const QDate& from, const QDate& to)
{
    return {wierszeEwidencji(connection, owner, from, to, false,
                             {QStringLiteral("Przychod"), QStringLiteral("Rozchod")}, {1, 2}, QStringLiteral("N"))};
}

std::vector<RowSet> SumyVATNaleznegoWgKategorii(TADOConnection& connection, int owner, int registerId,
                                                const QDate& from, const QDate& to)
{
    RowSet rows;
    rows.columns = {QStringLiteral("ID_KLASYFIKACJI"), QStringLiteral("ID_KORZENIA"),
                    QStringLiteral("ID_GRUPY_KLASYFIKACJI"), QStringLiteral("TYP_VAT"),
                    QStringLiteral("Nazwa"), QStringLiteral("GRUPA_KLASYFIKACJI")};
    QList<KolumnaKategorii> values;
    QStringList sums;
    for (const auto& [name, type] : kTypyNaleznego)
        for (const bool vat : {false, true}) {
            const QString column = (vat ? QStringLiteral("v") : QStringLiteral("n")) + QString::fromLatin1(name);
            rows.columns << column;
            values.append({column, kwotaTypu(type, vat)});
            sums << QStringLiteral("sum(") + kwotaTypu(type, vat) + u')';
        }
    if (!from.isValid() || !to.isValid() || from > to || registerId == 0)
        return {std::move(rows)};

    const ZakresSumowania scope{owner, registerId, StronaRejestru::Nalezny, from, to};
    QVariantMap params;
    const QString entries = WpisyRejestru(scope, params);
    QVariantList total;
    if (auto r = connection.Query(QStringLiteral("select count(*), ") + sums.join(QStringLiteral(", ")) + entries, params);
        r && !r->AtEnd() && r->Value(0).toLongLong() > 0)
        for (int i = 0; i < values.size(); ++i)
            total << doGroszy(r->Value(1 + i).toDouble());
    if (total.isEmpty())
        return {std::move(rows)};

    // The documents and their corrections together, by category and classification.
    const TKategorieFirmy tree = KategorieFirmy(connection, std::abs(owner));
    std::map<int, QVariantList> found;
    if (!tree.Kategorie.isEmpty()) {
        for (const auto& section : kategorieZakresu(connection, scope, QString(), values))
            for (const auto& [id, amounts] : section) {
                QVariantList& sum = found[id];
                if (sum.isEmpty())
                    sum = amounts;
                else
                    for (int i = 0; i < amounts.size(); ++i)
                        sum[i] = doGroszy(sum[i].toDouble() + amounts[i].toDouble());
            }
    }
    const auto add = [&](int id, const QVariantList& amounts) {
        const Miejsce m = miejsce(tree, id);
        QVariantList row{id, m.korzen, m.kategoria, 0, m.nazwa, m.grupa};
        row << amounts;
        rows.AddRow(std::move(row));
    };
    for (auto it = found.begin(); it != found.end() && it->first < 0; ++it)
        add(it->first, it->second);
    QVariantList totalRow{0, 0, 0, 0, QString(), QString()};
    totalRow << total;
    rows.AddRow(std::move(totalRow));
    for (auto it = found.upper_bound(0); it != found.end(); ++it)
        add(it->first, it->second);
    return {std::move(rows)};
}

std::vector<RowSet> SumyVATNaliczonegoWgKategorii(TADOConnection& connection, int owner, int registerId,
                                                  const QDate& from, const QDate& to)
{
    RowSet rows;
    rows.columns = {QStringLiteral("ID_KLASYFIKACJI"), QStringLiteral("ID_KORZENIA"), QStringLiteral("KOREKTA"),
                    QStringLiteral("ID_GRUPY_KLASYFIKACJI"), QStringLiteral("Odliczenie_VAT"),
                    QStringLiteral("NAZWA"), QStringLiteral("GRUPA_KLASYFIKACJI")};
    QStringList sums;
    for (const KolumnaNaliczonego& column : kKolumnyNaliczonego) {
        rows.columns << QString::fromLatin1(column.nazwa);
        sums << QStringLiteral("sum(") + kwotaNaliczonego(column) + u')';
    }
    if (!from.isValid() || !to.isValid() || from > to || registerId == 0)
        return {std::move(rows)};

    const ZakresSumowania scope{owner, registerId, StronaRejestru::Naliczony, from, to};
    const QString kind = RodzajOdliczeniaWpisu();
    const QString joins = ZlaczenieTypowOdliczen();
    QVariantMap params;
    const QString entries = WpisyRejestru(scope, params, joins);
    // (correction, deduction kind) → the totals.
    std::map<std::pair<int, int>, QVariantList> totals;
    for (auto r = connection.Query(QStringLiteral("select ") + KorektaWpisu() + QStringLiteral(", ") + kind +
                                       QStringLiteral(", ") + sums.join(QStringLiteral(", ")) + entries +
                                       QStringLiteral(" group by 1, 2"),
                                   params);
         r && !r->AtEnd(); r->Next()) {
        QVariantList& total = totals[{r->Value(0).toInt() != 0 ? 1 : 0, r->Value(1).toInt()}];
        for (int i = 0; i < int(kKolumnyNaliczonego.size()); ++i)
            total << doGroszy(r->Value(2 + i).toDouble());
    }
    if (totals.empty())
        return {std::move(rows)};

    // Every amount once per deduction kind, only an entry of that kind giving it.
    const TKategorieFirmy tree = KategorieFirmy(connection, std::abs(owner));
    std::array<std::map<int, QVariantList>, 2> found;
    if (!tree.Kategorie.isEmpty()) {
        QList<KolumnaKategorii> values;
        for (const int k : kRodzajeOdliczenia)
            for (const KolumnaNaliczonego& column : kKolumnyNaliczonego)
                values.append({QString::fromLatin1(column.nazwa) + QString::number(k),
                               QStringLiteral("case when ") + kind + QStringLiteral(" = %1 then ").arg(k) +
                                   kwotaNaliczonego(column) + QStringLiteral(" else 0 end")});
        found = kategorieZakresu(connection, scope, joins, values);
    }
    const int width = int(kKolumnyNaliczonego.size());
    for (int korekta = 0; korekta < 2; ++korekta)
        for (size_t k = 0; k < kRodzajeOdliczenia.size(); ++k) {
            const int deduction = kRodzajeOdliczenia[k];
            const auto total = totals.find({korekta, deduction});
            if (total == totals.end())
                continue;
            const int first = int(k) * width;
            const auto add = [&](int id, const QVariantList& amounts) {
                if (sameZera(amounts, first, width))
                    return;
                const Miejsce m = miejsce(tree, id);
                QVariantList row{id, m.korzen, korekta, m.kategoria, deduction, m.nazwa, m.grupa};
                row << amounts.mid(first, width);
                rows.AddRow(std::move(row));
            };
            const auto& section = found[size_t(korekta)];
            for (auto it = section.begin(); it != section.end() && it->first < 0; ++it)
                add(it->first, it->second);
            QVariantList totalRow{0, 0, korekta, 0, deduction, QString(), QString()};
            totalRow << total->second;
            rows.AddRow(std::move(totalRow));
            for (auto it = section.upper_bound(0); it != section.end(); ++it)
                add(it->first, it->second);
        }
    return {std::move(rows)};
}

void RegisterBookCategorySumProcedures()
{
    const QStringList book{QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo")};
    const auto owner = [](ProcedureCall& call) { return int(call.IntArg(QStringLiteral("@IDFirmy"))); };
    const auto day = [](ProcedureCall& call, const char* name) {
        return call.DateArg(QString::fromLatin1(name)).Date();
    };
    const auto results = [](ProcedureCall& call, std::vector<RowSet> sets) {
        for (RowSet& set : sets)
            call.Results.push_back(std::move(set));
    };
    db::RegisterProcedure({QStringLiteral("KP_SumowanieRyczaltuKK"), book, [=](ProcedureCall& call) {
                               results(call, SumyRyczaltuWgKategorii(call.Connection, owner(call),
                                                                     day(call, "@DataOd"), day(call, "@DataDo")));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_SumowanieNajmuKK"), book, [=](ProcedureCall& call) {
                               results(call, SumyNajmuWgKategorii(call.Connection, owner(call), day(call, "@DataOd"),
                                                                  day(call, "@DataDo")));
                           }});
    db::RegisterProcedure(
        {QStringLiteral("KP_SumowanieVATNaleznyKK"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@IDRejestru"), QStringLiteral("@DataOd"),
          QStringLiteral("@DataDo")},
         [=](ProcedureCall& call) {
             results(call, SumyVATNaleznegoWgKategorii(call.Connection, owner(call),
                                                       int(call.IntArg(QStringLiteral("@IDRejestru"))),
                                                       day(call, "@DataOd"), day(call, "@DataDo")));
         }});
    // The register's variant is accepted: the input side of every register is read alike.
    db::RegisterProcedure(
        {QStringLiteral("KP_SumowanieVATNaliczonyKK"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
          QStringLiteral("@IDRejestru"), QStringLiteral("@WariantVAT7")},
         [=](ProcedureCall& call) {
             results(call, SumyVATNaliczonegoWgKategorii(call.Connection, owner(call),
                                                         int(call.IntArg(QStringLiteral("@IDRejestru"))),
                                                         day(call, "@DataOd"), day(call, "@DataDo")));
         }});
}

} // namespace dormo::database
