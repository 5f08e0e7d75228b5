#include "database/procedures/LedgerCategorySums.h"

#include <algorithm>

#include <QHash>
#include <QVarLengthArray>
#include <QtMath>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

namespace {

constexpr int kPairsOfEntry = 9;
// Deeper than any tree a user builds; a parent loop in damaged rows stops here.
constexpr int kDeepestTree = 64;

} // namespace

void TKategorieFirmy::Cele(int link, QVarLengthArray<int, 16>& targets) const
{
    const auto add = [&targets](int id) {
        if (!targets.contains(id))
            targets.append(id);
    };
    if (link < 0) {
        if (Kategorie.contains(-link))
            add(link);
        return;
    }
    auto it = Klasyfikacje.constFind(link);
    if (it == Klasyfikacje.constEnd())
        return;
    add(-it->Kategoria);
    int id = link;
    for (int depth = 0; depth < kDeepestTree && it != Klasyfikacje.constEnd(); ++depth) {
        add(id);
        id = it->Korzen;
        if (id == 0)
            break;
        it = Klasyfikacje.constFind(id);
    }
}

TKategorieFirmy KategorieFirmy(TADOConnection& connection, int company)
{
    TKategorieFirmy result;
    for (auto r = connection.Query(QStringLiteral("select ID, NAZWA from KP_GRUPA_KLASYFIKACJI where ID_FIRMY = :firma"),
                                   {{QStringLiteral("firma"), company}});
         r && !r->AtEnd(); r->Next())
        result.Kategorie.insert(r->Value(0).toInt(), r->Value(1).toString());
    for (auto r = connection.Query(QStringLiteral("select K.ID, K.ID_KORZENIA, K.ID_GRUPY_KLASYFIKACJI, K.NAZWA "
                                                  "from KP_klasyfikacja K join KP_GRUPA_KLASYFIKACJI G on G.ID = "
                                                  "K.ID_GRUPY_KLASYFIKACJI where G.ID_FIRMY = :firma"),
                                   {{QStringLiteral("firma"), company}});
         r && !r->AtEnd(); r->Next())
        result.Klasyfikacje.insert(r->Value(0).toInt(),
                                   {r->Value(2).toInt(), r->Value(1).toInt(), r->Value(3).toString()});
    return result;
}

QList<TSumyKategorii> SumyKsiegiWgKategorii(TADOConnection& connection, int owner, const QDate& from, const QDate& to,
                                            bool flatRate)
{
    const int company = qAbs(owner);
    const TKategorieFirmy tree = KategorieFirmy(connection, company);
    QList<TSumyKategorii> rows;
    for (auto it = tree.Kategorie.constBegin(); it != tree.Kategorie.constEnd(); ++it) {
        TSumyKategorii row;
        row.IdKategorii = it.key();
        row.Id = -row.IdKategorii;
        row.Kategoria = it.value();
        rows.append(row);
    }
    rows.append(TSumyKategorii{});
    for (auto it = tree.Klasyfikacje.constBegin(); it != tree.Klasyfikacje.constEnd(); ++it) {
        TSumyKategorii row;
        row.Id = it.key();
        row.IdKorzenia = it->Korzen;
        row.IdKategorii = it->Kategoria;
        row.Nazwa = it->Nazwa;
        row.Kategoria = tree.Kategorie.value(it->Kategoria);
        rows.append(row);
    }
    std::sort(rows.begin(), rows.end(), [](const TSumyKategorii& a, const TSumyKategorii& b) { return a.Id < b.Id; });
    QHash<int, int> place;
    for (int i = 0; i < rows.size(); ++i)
        place.insert(rows[i].Id, i);
    if (!from.isValid() || !to.isValid() || from > to)
        return rows;

    // The flat-rate register counts revenue by the day it was earned, the other records by the
    // booking day; both only the entries of their own kind of records.
    const QString date = flatRate ? QStringLiteral("Z.Data_Uzyskania_Przychodu") : QStringLiteral("Z.DATA_ZAPISU");
    const QString kind = flatRate ? QStringLiteral("Z.RodzajDzial between 300 and 399")
                                  : QStringLiteral("coalesce(Z.RodzajDzial, 100) < 300");
    QString select = QStringLiteral("select Z.ID, case when %1 < :od then 0 else 1 end, KZ.ID_KLASYFIKACJI, "
                                    "Z.KOLUMNA, Z.wartosc_kolumny1")
                         .arg(date);
    for (int i = 2; i <= kPairsOfEntry; ++i)
        select += QStringLiteral(", Z.kolumna%1, Z.wartosc_kolumny%1").arg(i);
    auto entries = connection.Query(
        select + QStringLiteral(" from KP_ZAPIS Z left join KP_Klasyfikacja_Zapisu KZ on KZ.ID = Z.ID "
                                "where Z.ID_FIRMY = :firma and %1 >= :rok and %1 < :przed and "
                                "Z.IDDokumentuNadrzednego = 0 and %2 order by Z.ID")
                     .arg(date, kind),
        {{QStringLiteral("firma"), owner},
         {QStringLiteral("od"), from.toString(Qt::ISODate)},
         {QStringLiteral("rok"), QDate(from.year(), 1, 1).toString(Qt::ISODate)},
         {QStringLiteral("przed"), to.addDays(1).toString(Qt::ISODate)}});

    // The rows of one entry come together (ordered by its id): its amounts are read from the
    // first, its links from all of them, and it is added once to every row its links lead to.
    std::array<qint64, 18> amounts{};
    bool inRange = false;
    QVarLengthArray<int, 16> targets;
    qint64 current = 0;
    bool any = false;
    const auto flush = [&] {
        if (!any)
            return;
        for (int id : targets) {
            TSumyKategorii& row = rows[place.value(id)];
            for (size_t c = 0; c < amounts.size(); ++c) {
                row.Rok[c] += amounts[c];
                if (inRange)
                    row.Zakres[c] += amounts[c];
            }
            ++row.IloscRok;
            if (inRange)
                ++row.IloscZakres;
        }
    };
    for (; entries && !entries->AtEnd(); entries->Next()) {
        const qint64 id = entries->Value(0).toLongLong();
        if (!any || id != current) {
            flush();
            any = true;
            current = id;
            inRange = entries->Value(1).toInt() == 1;
            amounts.fill(0);
            for (int i = 0; i < kPairsOfEntry; ++i) {
                const int column = entries->Value(3 + 2 * i).toInt();
                const QVariant value = entries->Value(4 + 2 * i);
                if (column > 0 && column < int(amounts.size()) && !value.isNull())
                    amounts[size_t(column)] += qRound64(value.toDouble() * 100.0);
            }
            targets.clear();
            targets.append(0);
        }
        const QVariant link = entries->Value(2);
        if (!link.isNull())
            tree.Cele(link.toInt(), targets);
    }
    flush();
    return rows;
}

namespace {

void sumowanieKsiegiKK(db::ProcedureCall& call, bool from2016)
{
    const int owner = int(call.IntArg(QStringLiteral("@IDFirmy")));
    const QDate from = call.DateArg(QStringLiteral("@DataOd")).Date();
    const QDate to = call.DateArg(QStringLiteral("@DataDo")).Date();
    const int last = from2016 ? 17 : 16;
    db::RowSet set;
    set.columns = {QStringLiteral("ID_KLASYFIKACJI"),
                   from2016 ? QStringLiteral("ID_KATEGORII") : QStringLiteral("ID_GRUPY_KLASYFIKACJI"),
                   QStringLiteral("ID_KORZENIA"), QStringLiteral("NAZWA"),
                   from2016 ? QStringLiteral("KATEGORIA") : QStringLiteral("GRUPA_KLASYFIKACJI")};
    for (int c = 7; c <= last; ++c)
        set.columns << QStringLiteral("K%1").arg(c) << QStringLiteral("K%1a").arg(c);
    set.columns << QStringLiteral("Ilosc") << QStringLiteral("Ilosca");
    const auto zloty = [](qint64 grosze) { return double(grosze) / 100.0; };
    for (const TSumyKategorii& row : SumyKsiegiWgKategorii(call.Connection, owner, from, to)) {
        QVariantList values{row.Id, row.IdKategorii, row.IdKorzenia, row.Nazwa, row.Kategoria};
        for (int c = 7; c <= last; ++c) {
            for (const auto* sums : {&row.Zakres, &row.Rok}) {
                const auto& s = *sums;
                qint64 value = s[size_t(c)];
                if (c == 9)
                    value = s[7] + s[8];
                else if (c == 15)
                    value = s[12] + s[13] + s[14];
                values << zloty(value);
            }
        }
        values << double(row.IloscZakres) << double(row.IloscRok);
        set.AddRow(std::move(values));
    }
    call.Results.push_back(std::move(set));
}

} // namespace

void RegisterLedgerCategorySumProcedures()
{
    const QStringList parameters{QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
                                 QStringLiteral("@Flaga")};
    db::RegisterProcedure({QStringLiteral("KP_SumowanieKsiegiKK"), parameters,
                           [](db::ProcedureCall& call) { sumowanieKsiegiKK(call, false); }});
    db::RegisterProcedure({QStringLiteral("KP_SumowanieKsiegiKK2016"), parameters,
                           [](db::ProcedureCall& call) { sumowanieKsiegiKK(call, true); }});
}

} // namespace dormo::database
