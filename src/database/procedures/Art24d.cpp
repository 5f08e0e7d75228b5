#include "database/procedures/Art24d.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <map>

#include <QDateTime>
#include <QHash>
#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/PolishCollation.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

// Named so that the helpers stay apart from others in the library's unity batches.
namespace art24d {

// Art. 24d reverses nothing for a term after 2015 (repealed from 1 January 2016).
const QDate kLastTerm(2015, 12, 31);
const QDate kFirstEntry(2013, 1, 1);
const QDate kControlOff(2100, 1, 1);
constexpr int kCostsSource = 10;
constexpr int kRevenueSource = 11;
constexpr int kWriteOffStatus = 16; // STATUS bit 4

QDate isoDate(const QVariant& value)
{
    // A day stored as text begins "yyyy-MM-dd": its digits are read as they stand, without the
    // text being copied and parsed; anything else is parsed as ISO text.
    if (value.typeId() == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (text.size() >= 10 && text[4] == u'-' && text[7] == u'-') {
            const int year = TDateTime::DigitsAt(text, 0, 4), month = TDateTime::DigitsAt(text, 5, 2),
                      day = TDateTime::DigitsAt(text, 8, 2);
            if (year > 0 && month >= 0 && day >= 0)
                return QDate(year, month, day);
        }
    }
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QDate monthEnd(const QDate& date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

// The sum of an entry's column pairs whose column is one of the list (base numbering).
QString columnSum(const QString& columns)
{
    QString sum = QStringLiteral("(case when KOLUMNA in (%1) then coalesce(wartosc_kolumny1, 0) else 0 end").arg(columns);
    for (int i = 2; i <= 9; ++i)
        sum += QStringLiteral(" + case when kolumna%1 in (%2) then coalesce(wartosc_kolumny%1, 0) else 0 end")
                   .arg(i)
                   .arg(columns);
    return sum + u')';
}

const QString kCostColumns = QStringLiteral("10, 11, 12, 13, 14, 17");
const QString kRevenueColumns = QStringLiteral("7, 8");

struct Movement
{
    QDate date;
    double amount = 0.0;
};

struct Entry
{
    int id = 0;
    QString number;
    QDate booked;
    QDate term;
    double gross = 0.0;
    double cost = 0.0;
    // The purchase of a fixed asset: its cost comes into the books through the booked
    // instalments (their share that this document paid for), not through its own columns.
    bool asset = false;
    std::vector<Movement> instalments;
    std::vector<Movement> payments;
    std::vector<Movement> reversals; // internal-document items, as changes of the costs
};

// What the entry has put into the costs by the end of a month.
double costAt(const Entry& e, const QDate& end)
{
    if (!e.asset)
        return e.cost;
    // Instalments booked after art. 24d was repealed are never reversed.
    const QDate last = std::min(end, kLastTerm);
    double cost = 0.0;
    for (const Movement& i : e.instalments)
        if (i.date <= last)
            cost += i.amount;
    return TAlgoTools::Round(cost, 0.01);
}

// What the rule asks of the entry at the end of a month: the unpaid share of its cost out of the
// costs once the term has passed (for an asset, of the instalments booked by then).
double target(const Entry& e, const QDate& end)
{
    if (!e.term.isValid() || e.term > end || e.term > kLastTerm || e.gross == 0.0)
        return 0.0;
    double paid = 0.0;
    for (const Movement& p : e.payments)
        if (p.date <= end)
            paid += p.amount;
    const double share = std::clamp(1.0 - paid / e.gross, 0.0, 1.0);
    return -TAlgoTools::Round(costAt(e, end) * share, 0.01);
}

// The month ends at which the rule changes what the costs should hold: the term's month, each
// later month with a payment and, for an asset, each later month with an instalment.
std::vector<QDate> checkMonths(const Entry& e)
{
    std::vector<QDate> months;
    if (!e.term.isValid() || e.term > kLastTerm)
        return months;
    months.push_back(e.term);
    const auto add = [&](const std::vector<Movement>& movements) {
        for (const Movement& m : movements) {
            const QDate end = monthEnd(m.date);
            if (end > e.term && std::find(months.begin(), months.end(), end) == months.end())
                months.push_back(end);
        }
    };
    add(e.payments);
    if (e.asset)
        add(e.instalments);
    std::sort(months.begin(), months.end());
    return months;
}

// The documents that bought the assets into use: the acceptance and modernisation operations of
// their own, and the expenditures grouped into a modernisation (a stand-alone expenditure is a
// cost of its own entry).
const QString kAssetPurchases = QStringLiteral(
    "select o.ID_SRODKA, o.ID_ZAPISU, o.WARTOSC_OPERACJI WARTOSC from KP_ST_OPERACJA o where o.RODZAJ in (1, 2) and "
    "o.ID_GRUPY_OPERACJI = 0 and o.ID_ZAPISU > 0 union all select w.ID_SRODKA, w.ID_ZAPISU, w.KWOTA from KP_ST_WYDATEK w "
    "where w.ID_GRUPY_OPERACJI <> 0 and w.ID_ZAPISU > 0");

// For each purchase entry of the assets that pass the filter (a condition on s, the asset), the
// booked instalments up to the date times the share of the asset's value that the entry bought.
// Assets excluded by the user, and assets whose link to a document the user has not verified,
// are left out: their documents cannot be judged.
std::map<int, std::vector<Movement>> assetInstalments(TADOConnection& connection, const QString& filter,
                                                      const QVariantMap& params, const QDate& until)
{
    std::map<int, std::vector<Movement>> result;
    const QString assets = QStringLiteral(" from KP_SRODEK_TRWALY s where ") + filter +
                           QStringLiteral(" and s.NiePodlega24D = 0 and not exists (select 1 from (") + SrodkiPowiazania24d() +
                           QStringLiteral(") v where v.ID_SRODKA = s.ID and v.ZWERYFIKOWANE = 0)");
    // asset -> (its value, entry -> the value the entry bought)
    struct Asset
    {
        double value = 0.0;
        std::map<int, double> bought;
    };
    std::map<int, Asset> shares;
    for (auto r = connection.Query(QStringLiteral("select l.ID_SRODKA, l.ID_ZAPISU, l.WARTOSC from (") + kAssetPurchases +
                                       QStringLiteral(") l where l.ID_SRODKA in (select s.ID") + assets + u')',
                                   params);
         r && !r->AtEnd(); r->Next())
        shares[r->Value(0).toInt()].bought[r->Value(1).toInt()] += r->Value(2).toDouble();
    if (shares.empty())
        return result;
    for (auto r = connection.Query(QStringLiteral("select o.ID_SRODKA, sum(o.WARTOSC_OPERACJI) from KP_ST_OPERACJA o where "
                                                  "o.RODZAJ in (1, 2) and o.ID_SRODKA in (select s.ID") +
                                       assets + QStringLiteral(") group by o.ID_SRODKA"),
                                   params);
         r && !r->AtEnd(); r->Next()) {
        const auto at = shares.find(r->Value(0).toInt());
        if (at != shares.end())
            at->second.value = r->Value(1).toDouble();
    }
    QVariantMap values = params;
    values.insert(QStringLiteral("do_raty"), until.toString(Qt::ISODate));
    for (auto r = connection.Query(QStringLiteral("select o.ID_SRODKA, o.DATA_OPERACJI, o.WARTOSC_OPERACJI from KP_ST_OPERACJA "
                                                  "o where o.RODZAJ = 3 and o.DATA_OPERACJI <= :do_raty and o.ID_SRODKA in "
                                                  "(select s.ID") +
                                       assets + QStringLiteral(") order by o.DATA_OPERACJI, o.ID"),
                                   values);
         r && !r->AtEnd(); r->Next()) {
        const auto at = shares.find(r->Value(0).toInt());
        if (at == shares.end())
            continue;
        const double instalment = -r->Value(2).toDouble();
        for (const auto& [entry, bought] : at->second.bought) {
            const double share = at->second.value > 0.0 ? std::clamp(bought / at->second.value, 0.0, 1.0) : 1.0;
            result[entry].push_back({isoDate(r->Value(1)), TAlgoTools::Round(instalment * share, 0.01)});
        }
    }
    return result;
}

double correction(const Entry& e, const QDate& start, const QDate& end)
{
    const double before = e.term.isValid() && e.term < start ? target(e, start.addDays(-1)) : 0.0;
    double done = 0.0;
    for (const Movement& r : e.reversals)
        if (r.date >= start && r.date <= end)
            done += r.amount;
    return TAlgoTools::Round(target(e, end) - before - done, 0.01);
}

// The company's entries under the rule booked up to the date, with their payments and earlier
// reversals up to it, in the order of their dates. A reversal counts while its internal document
// is posted: an unposted one, or one whose entry was deleted, changed nothing in the books.
std::vector<Entry> loadEntries(TADOConnection& connection, int companyId, const QDate& date, int entryId = 0)
{
    std::vector<Entry> entries;
    const QDate last = std::min(monthEnd(date), kLastTerm);
    if (last < kFirstEntry)
        return entries;
    const QVariantMap params{{QStringLiteral("firma"), companyId},
                             {QStringLiteral("od"), kFirstEntry.toString(Qt::ISODate)},
                             {QStringLiteral("do"), last.toString(Qt::ISODate)},
                             {QStringLiteral("koniec"), monthEnd(date).toString(Qt::ISODate)}};
    // Purchases under the rule; those that bought a fixed asset are judged by its instalments.
    const QString eligible =
        QStringLiteral(" from KP_ZAPIS z where z.ID_FIRMY = :firma and z.IDDokumentuNadrzednego = 0 and "
                       "z.DATA_ZAPISU >= :od and z.DATA_ZAPISU <= :do and z.KIERUNEK = 2 and "
                       "coalesce(z.nie_rozliczaj, 0) = 0 and coalesce(z.NiePodlega24d, 0) = 0 and "
                       "(z.STATUS & %1) = 0 and coalesce(z.Wartosc, 0) <> 0")
            .arg(kWriteOffStatus) +
        (entryId != 0 ? QStringLiteral(" and z.ID = %1").arg(entryId) : QString());
    const QString ownCosts =
        QStringLiteral(" and not exists (select 1 from KP_ST_OPERACJA o where o.ID_ZAPISU = z.ID or o.ID_ZAPISU_NODL = z.ID) "
                       "and not exists (select 1 from KP_ST_WYDATEK w where w.ID_ZAPISU = z.ID and w.ID_GRUPY_OPERACJI <> 0)");
    std::map<int, size_t> index;
    const auto read = [&](const dormo::db::Recordset& rows, bool asset) {
        Entry e;
        e.id = rows->Value(0).toInt();
        e.number = rows->Value(1).toString();
        e.booked = isoDate(rows->Value(2));
        const QDate payment = isoDate(rows->Value(3));
        e.term = TerminKorekty24d(e.booked, payment.isValid() ? payment : e.booked);
        e.gross = rows->Value(4).toDouble();
        e.cost = asset ? 0.0 : rows->Value(5).toDouble();
        e.asset = asset;
        return e;
    };
    for (auto rows = connection.Query(QStringLiteral("select z.ID, z.NR_DOKUMENTU, z.DATA_ZAPISU, z.Data_Platnosci, "
                                                     "z.Wartosc, ") +
                                          columnSum(kCostColumns) + eligible + ownCosts,
                                      params);
         rows && !rows->AtEnd(); rows->Next()) {
        Entry e = read(rows, false);
        if (e.cost != 0.0)
            entries.push_back(std::move(e));
    }
    const std::map<int, std::vector<Movement>> instalments =
        assetInstalments(connection, QStringLiteral("s.ID_FIRMY = :firma"), params, monthEnd(date));
    if (!instalments.empty())
        for (auto rows = connection.Query(QStringLiteral("select z.ID, z.NR_DOKUMENTU, z.DATA_ZAPISU, z.Data_Platnosci, "
                                                         "z.Wartosc") +
                                              eligible + QStringLiteral(" and z.ID in (select l.ID_ZAPISU from (") +
                                              kAssetPurchases + QStringLiteral(") l)"),
                                          params);
             rows && !rows->AtEnd(); rows->Next()) {
            Entry e = read(rows, true);
            const auto at = instalments.find(e.id);
            if (at == instalments.end())
                continue;
            e.instalments = at->second;
            entries.push_back(std::move(e));
        }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.booked != b.booked ? a.booked < b.booked : a.id < b.id; });
    for (size_t i = 0; i < entries.size(); ++i)
        index[entries[i].id] = i;
    if (entries.empty())
        return entries;
    for (auto rows = connection.Query(
             QStringLiteral("select r.ID_ZAPISU, f.Data, r.KWOTA from KP_ROZRACHUNEK r join KP_DOKUMENT_FINANSOWY f on "
                            "f.ID_Dokumentu_Finansowego = r.ID_DOKUMENTU_FINANSOWEGO where coalesce(r.MP90, 0) = 0 and "
                            "f.Data <= :koniec and r.ID_ZAPISU in (select z.ID") +
                 eligible + u')',
             params);
         rows && !rows->AtEnd(); rows->Next()) {
        const auto at = index.find(rows->Value(0).toInt());
        if (at != index.end())
            entries[at->second].payments.push_back({isoDate(rows->Value(1)), rows->Value(2).toDouble()});
    }
    for (auto rows = connection.Query(
             QStringLiteral("select p.ID_ZAPISU, d.Data, p.Kwota, s.TYP from KP_POZYCJA_DOWODU_WEWNETRZNEGO p join "
                            "KP_DOWOD_WEWNETRZNY d on d.ID = p.ID_Dowodu_Wewnetrznego join KP_ZRODLO_DW s on s.ID = "
                            "d.ID_Zrodla where d.ID_Firmy = :firma and s.TYP in (%1, %2) and p.ID_ZAPISU <> 0 and "
                            "d.Data <= :koniec and exists (select 1 from KP_ZAPIS w where w.IDDWRozliczajacego = d.ID and "
                            "w.ID_FIRMY = :firma)")
                 .arg(kCostsSource)
                 .arg(kRevenueSource),
             params);
         rows && !rows->AtEnd(); rows->Next()) {
        const auto at = index.find(rows->Value(0).toInt());
        if (at == index.end())
            continue;
        // Revenue booked for a reversal above the month's costs reverses as much.
        const double amount = rows->Value(2).toDouble();
        entries[at->second].reversals.push_back(
            {isoDate(rows->Value(1)), rows->Value(3).toInt() == kRevenueSource ? -amount : amount});
    }
    return entries;
}

struct State
{
    QDate start;
    std::vector<Entry> entries;
};

State loadState(TADOConnection& connection, int companyId, const QDate& date)
{
    State s;
    s.start = PoczatekKontroli24d(connection, companyId);
    if (s.start >= kControlOff || monthEnd(date) < s.start)
        return s;
    s.entries = loadEntries(connection, companyId, date);
    return s;
}

std::vector<TKorekta24d> corrections(const State& s, const QDate& end)
{
    std::vector<TKorekta24d> result;
    if (end < s.start)
        return result;
    for (const Entry& e : s.entries) {
        const double c = correction(e, s.start, end);
        if (c != 0.0)
            result.push_back({e.id, e.number, e.booked, c});
    }
    return result;
}

QDate firstMonthLeft(const State& s, const QDate& date)
{
    for (QDate month(s.start.year(), s.start.month(), 1); month <= date; month = month.addMonths(1)) {
        const QDate end = monthEnd(month);
        for (const Entry& e : s.entries)
            if (correction(e, s.start, end) != 0.0)
                return month;
    }
    return {};
}

dormo::db::RowSet correctionRows(const std::vector<TKorekta24d>& rows)
{
    dormo::db::RowSet set;
    set.columns = {QStringLiteral("ID_ZAPISU"), QStringLiteral("NR_DOKUMENTU"), QStringLiteral("KorektaBiezaca")};
    for (const TKorekta24d& k : rows)
        set.AddRow({k.IdZapisu, k.NrDokumentu, k.KorektaBiezaca});
    return set;
}

// The ledger columns of one write-off document: a costs document spreads each item over the cost
// columns of its entry in their proportions (the last column takes the grosz of rounding); a
// revenue document books other revenue.
std::array<double, 7> writeOffColumns(TADOConnection& connection, int documentId)
{
    static const int columns[7] = {7, 8, 10, 11, 12, 13, 14};
    std::array<double, 7> k{};
    const auto at = [](int column) { return int(std::find(std::begin(columns), std::end(columns), column) - columns); };
    const int type = connection
                         .Scalar(QStringLiteral("select s.TYP from KP_DOWOD_WEWNETRZNY d join KP_ZRODLO_DW s on s.ID = "
                                                "d.ID_Zrodla where d.ID = :id"),
                                 {{QStringLiteral("id"), documentId}})
                         .toInt();
    QString pairs = QStringLiteral("z.KOLUMNA, z.wartosc_kolumny1");
    for (int i = 2; i <= 9; ++i)
        pairs += QStringLiteral(", z.kolumna%1, z.wartosc_kolumny%1").arg(i);
    for (auto rows = connection.Query(QStringLiteral("select p.Kwota, z.ID, ") + pairs +
                                          QStringLiteral(" from KP_POZYCJA_DOWODU_WEWNETRZNEGO p left join KP_ZAPIS z on "
                                                         "z.ID = p.ID_ZAPISU where p.ID_Dowodu_Wewnetrznego = :id"),
                                      {{QStringLiteral("id"), documentId}});
         rows && !rows->AtEnd(); rows->Next()) {
        const double amount = rows->Value(0).toDouble();
        if (type == kRevenueSource) {
            k[at(8)] += amount;
            continue;
        }
        std::map<int, double> weights;
        double whole = 0.0;
        for (int i = 0; i < 9; ++i) {
            const int column = rows->Value(2 + 2 * i).toInt();
            const double value = rows->Value(3 + 2 * i).toDouble();
            if (column >= 10 && column <= 14 && value != 0.0) {
                weights[column] += value;
                whole += value;
            }
        }
        if (whole == 0.0) {
            k[at(14)] += amount;
            continue;
        }
        double left = amount;
        for (auto w = weights.begin(); w != weights.end(); ++w) {
            const double part = std::next(w) == weights.end() ? left : TAlgoTools::Round(amount * w->second / whole, 0.01);
            k[at(w->first)] += part;
            left = TAlgoTools::Round(left - part, 0.01);
        }
    }
    for (double& v : k)
        v = TAlgoTools::Round(v, 0.01);
    return k;
}

// The operations of one entry (any entry that books a cost): the rows are built from the same
// payments and internal-document items the corrections are computed from, so the pane shows what
// the write-off will do.
// For the purchase of a fixed asset, instalments holds the asset's booked instalments as far as
// this document bought it: they bring its cost into the books, and the rule follows them.
std::vector<TOperacja24d> entryOperations(TADOConnection& connection, int entryId,
                                          const std::vector<Movement>* instalments = nullptr)
{
    // The pane asks for these at every entry it passes: the texts are read once, and the
    // session keeps their statements prepared.
    static const dormo::db::ParsedSql headSql =
        dormo::db::ParseSql(QStringLiteral("select z.ID_FIRMY, z.NR_DOKUMENTU, z.DATA_ZAPISU, z.Data_Platnosci, z.Wartosc, ") +
                            columnSum(kCostColumns) + QStringLiteral(" from KP_ZAPIS z where z.ID = :id"));
    static const dormo::db::ParsedSql paidSql = dormo::db::ParseSql(
        QStringLiteral("select f.Data, r.KWOTA, f.Numer, f.ID_Dokumentu_Finansowego from KP_ROZRACHUNEK r join "
                       "KP_DOKUMENT_FINANSOWY f on f.ID_Dokumentu_Finansowego = r.ID_DOKUMENTU_FINANSOWEGO where "
                       "r.ID_ZAPISU = :id and coalesce(r.MP90, 0) = 0 order by f.Data, f.ID_Dokumentu_Finansowego"));
    static const dormo::db::ParsedSql itemsSql = dormo::db::ParseSql(
        QStringLiteral("select d.Data, p.Kwota, s.TYP, d.Numer, d.ID from KP_POZYCJA_DOWODU_WEWNETRZNEGO p join "
                       "KP_DOWOD_WEWNETRZNY d on d.ID = p.ID_Dowodu_Wewnetrznego join KP_ZRODLO_DW s on s.ID = "
                       "d.ID_Zrodla where p.ID_ZAPISU = :id and s.TYP in (%1, %2) and exists (select 1 from KP_ZAPIS "
                       "w where w.IDDWRozliczajacego = d.ID) order by d.Data, d.ID")
            .arg(kCostsSource)
            .arg(kRevenueSource));
    std::vector<TOperacja24d> rows;
    const QVariantList id{entryId};
    const auto head = connection.Run(headSql, id);
    if (!head || head->AtEnd())
        return rows;
    const int company = std::abs(head->Value(0).toInt());
    Entry e;
    e.id = entryId;
    e.number = head->Value(1).toString();
    e.booked = isoDate(head->Value(2));
    const QDate payment = isoDate(head->Value(3)).isValid() ? isoDate(head->Value(3)) : e.booked;
    e.gross = head->Value(4).toDouble();
    e.cost = TAlgoTools::Round(head->Value(5).toDouble(), 0.01);
    if (instalments) {
        e.asset = true;
        e.instalments = *instalments;
        e.cost = 0.0;
    }
    if (!e.booked.isValid() || (e.cost == 0.0 && !e.asset))
        return rows;
    e.term = TerminKorekty24d(e.booked, payment);
    const QDate start = PoczatekKontroli24d(connection, company);

    struct Paid
    {
        QDate date;
        double amount;
        QString number;
        int document;
    };
    std::vector<Paid> paid;
    for (auto r = connection.Run(paidSql, id); r && !r->AtEnd(); r->Next()) {
        paid.push_back({isoDate(r->Value(0)), r->Value(1).toDouble(), r->Value(2).toString(), r->Value(3).toInt()});
        e.payments.push_back({paid.back().date, paid.back().amount});
    }
    struct Item
    {
        QDate date;
        double amount;
        bool revenue;
        QString number;
        int document;
    };
    std::vector<Item> items;
    for (auto r = connection.Run(itemsSql, id); r && !r->AtEnd(); r->Next()) {
        const bool revenue = r->Value(2).toInt() == kRevenueSource;
        items.push_back({isoDate(r->Value(0)), r->Value(1).toDouble(), revenue, r->Value(3).toString(), r->Value(4).toInt()});
        e.reversals.push_back({items.back().date, revenue ? -items.back().amount : items.back().amount});
    }

    // Order of rows of one day: booking, term, payments, the month's check, its documents.
    std::vector<std::pair<int, TOperacja24d>> ordered;
    const auto add = [&](int rank, TOperacja24d row) { ordered.emplace_back(rank, std::move(row)); };
    TOperacja24d booking;
    booking.Data = e.booked;
    booking.OpisTypu = e.asset ? QStringLiteral("Zakup środka trwałego") : QStringLiteral("Księgowanie kosztu");
    booking.NrDokumentu = e.number;
    booking.Kwota = e.asset ? e.gross : e.cost;
    booking.DoZaksWKoszty = e.cost;
    booking.Kolumna10 = e.cost;
    booking.Typ = 8;
    booking.IDOperacji = entryId;
    add(0, booking);
    for (const Movement& i : e.instalments) {
        TOperacja24d row;
        row.Data = i.date;
        row.OpisTypu = QStringLiteral("Rata amortyzacyjna");
        row.Kwota = i.amount;
        row.DoZaksWKoszty = i.amount;
        row.Kolumna10 = i.amount;
        row.Typ = 1002;
        add(0, row);
    }
    TOperacja24d term;
    term.Data = payment;
    term.OpisTypu = QStringLiteral("Termin płatności");
    term.NrDokumentu = e.number;
    term.Typ = 1000;
    term.IDOperacji = entryId;
    add(1, term);
    if (start < kControlOff && start > e.booked) {
        TOperacja24d control;
        control.Data = start;
        control.OpisTypu = QStringLiteral("Kontrola art 24d PDOF");
        control.Typ = -100;
        add(-1, control);
    }
    for (const Paid& p : paid) {
        TOperacja24d row;
        row.Data = p.date;
        row.OpisTypu = QStringLiteral("Rozliczenie płatności");
        row.NrDokumentu = p.number;
        row.Zaplacono = p.amount;
        row.Kwota = e.gross != 0.0 ? TAlgoTools::Round(p.amount * e.cost / e.gross, 0.01) : 0.0;
        row.Uwagi = QStringLiteral("K = %1 x (%2 : %3)")
                        .arg(QString::number(p.amount, 'f', 2), QString::number(e.cost, 'f', 2),
                             QString::number(e.gross, 'f', 2));
        row.Typ = 36;
        row.IDOperacji = p.document;
        add(2, row);
    }
    for (const QDate& end : checkMonths(e)) {
        TOperacja24d row;
        row.Data = end;
        const double change =
            TAlgoTools::Round(target(e, end) - target(e, QDate(end.year(), end.month(), 1).addDays(-1)), 0.01);
        row.OpisTypu = change < 0 ? QStringLiteral("Termin wyksięgowania") : QStringLiteral("Termin zaksięgowania");
        row.NrDokumentu = e.number;
        row.Kwota = change;
        row.DoZaksWKoszty = change;
        row.KorektaBiezaca = end >= start && start < kControlOff ? correction(e, start, end) : 0.0;
        row.Typ = 1001;
        row.IDOperacji = entryId;
        add(3, row);
    }
    for (const Item& i : items) {
        TOperacja24d row;
        row.Data = i.date;
        row.OpisTypu = i.revenue ? QStringLiteral("DW -zm. przychodów") : QStringLiteral("DW -zm. kosztów");
        row.NrDokumentu = i.number;
        row.Kwota = i.amount;
        (i.revenue ? row.Kolumna8 : row.Kolumna10) = i.amount;
        row.Typ = 23;
        row.IDOperacji = i.document;
        add(4, row);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.second.Data != b.second.Data ? a.second.Data < b.second.Data : a.first < b.first;
    });

    // Running sums: what was paid, what the costs hold and what the rule wants them to hold.
    double paidSoFar = 0.0, costs = 0.0, revenue = 0.0, wanted = 0.0;
    for (auto& [rank, row] : ordered) {
        paidSoFar = TAlgoTools::Round(paidSoFar + row.Zaplacono, 0.01);
        costs = TAlgoTools::Round(costs + row.Kolumna10, 0.01);
        revenue = TAlgoTools::Round(revenue + row.Kolumna8, 0.01);
        if (row.Typ == 8 || row.Typ == 1001 || row.Typ == 1002)
            wanted = TAlgoTools::Round(wanted + row.DoZaksWKoszty, 0.01);
        row.ZaplaconoNarast = paidSoFar;
        row.PozostaloDoZapl = TAlgoTools::Round(e.gross - paidSoFar, 0.01);
        row.Kolumna10PoZaks = costs;
        row.Kolumna8PoZaks = revenue;
        row.NarastajacoZaks = TAlgoTools::Round(costs - revenue, 0.01);
        row.PozostaloPoZaks = TAlgoTools::Round(wanted - row.NarastajacoZaks, 0.01);
        rows.push_back(std::move(row));
    }
    return rows;
}

dormo::db::RowSet operationRows(const std::vector<TOperacja24d>& rows, const QDate& until)
{
    dormo::db::RowSet set;
    set.columns = {QStringLiteral("Data"),          QStringLiteral("DataWykonania"),   QStringLiteral("OpisTypu"),
                   QStringLiteral("Nr_DOKUMENTU"),  QStringLiteral("Kwota"),           QStringLiteral("Zaplacono"),
                   QStringLiteral("ZaplaconoNarast"), QStringLiteral("PozostaloDoZapl"), QStringLiteral("DoZaksWKoszty"),
                   QStringLiteral("Kolumna10"),     QStringLiteral("Kolumna8"),        QStringLiteral("Kolumna10PoZaks"),
                   QStringLiteral("Kolumna8PoZaks"), QStringLiteral("NarastajacoZaks"), QStringLiteral("PozostaloPoZaks"),
                   QStringLiteral("KorektaBiezaca"), QStringLiteral("Uwagi"),          QStringLiteral("Typ"),
                   QStringLiteral("IDOperacji")};
    // Computed on demand: the moment of the computation is the last update.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const TOperacja24d& r : rows)
        if (!until.isValid() || r.Data <= until)
            set.AddRow({TDateTime::IsoDateText(r.Data), now, r.OpisTypu, r.NrDokumentu, r.Kwota, r.Zaplacono,
                        r.ZaplaconoNarast, r.PozostaloDoZapl, r.DoZaksWKoszty, r.Kolumna10, r.Kolumna8,
                        r.Kolumna10PoZaks, r.Kolumna8PoZaks, r.NarastajacoZaks, r.PozostaloPoZaks, r.KorektaBiezaca,
                        r.Uwagi, r.Typ, r.IDOperacji});
    return set;
}

} // namespace art24d

std::vector<TOperacja24d> OperacjeZapisu24d(TADOConnection& connection, int entryId)
{
    return art24d::entryOperations(connection, entryId);
}

std::vector<TOperacja24d> OperacjeSrodka24d(TADOConnection& connection, int assetId)
{
    const int entry = connection
                          .Scalar(QStringLiteral("select ID_ZAPISU from KP_ST_OPERACJA where RODZAJ = 1 and ID_SRODKA = "
                                                 ":id order by ID limit 1"),
                                  {{QStringLiteral("id"), assetId}})
                          .toInt();
    if (entry == 0)
        return {};
    // The asset's instalments as far as the document of its acceptance bought it.
    const std::map<int, std::vector<art24d::Movement>> instalments = art24d::assetInstalments(
        connection, QStringLiteral("s.ID = :srodek"), {{QStringLiteral("srodek"), assetId}}, art24d::kControlOff);
    const auto at = instalments.find(entry);
    const std::vector<art24d::Movement> none;
    return art24d::entryOperations(connection, entry, at != instalments.end() ? &at->second : &none);
}

QString SrodkiPowiazania24d()
{
    return QStringLiteral("select o.ID_SRODKA, o.ID_ZAPISU, o.ID_ZAPISU_ZWERYFIKOWANE ZWERYFIKOWANE from KP_ST_OPERACJA o "
                          "where o.RODZAJ in (1, 2) and o.ID_GRUPY_OPERACJI = 0 union all select w.ID_SRODKA, w.ID_ZAPISU, "
                          "w.ID_ZAPISU_ZWERYFIKOWANE from KP_ST_WYDATEK w");
}

// The asset's links not verified by the user, to no document (false) or to one (true).
static int unverifiedLinks(TADOConnection& connection, int assetId, bool withDocument)
{
    return connection
        .Scalar(QStringLiteral("select count(*) from (") + SrodkiPowiazania24d() +
                    QStringLiteral(") v where v.ID_SRODKA = :id and v.ZWERYFIKOWANE = 0 and ") +
                    (withDocument ? QStringLiteral("v.ID_ZAPISU <> 0") : QStringLiteral("v.ID_ZAPISU = 0")),
                {{QStringLiteral("id"), assetId}})
        .toInt();
}

int NieprzypisaneDokumentyST(TADOConnection& connection, int assetId)
{
    return unverifiedLinks(connection, assetId, false);
}

int NiezweryfikowaneDokumentyST(TADOConnection& connection, int assetId)
{
    return unverifiedLinks(connection, assetId, true);
}

std::vector<TSrodekDoWeryfikacji24d> SrodkiDoWeryfikacji24d(TADOConnection& connection, int companyId, int userId)
{
    std::vector<TSrodekDoWeryfikacji24d> result;
    QVariantMap params{{QStringLiteral("u"), userId}};
    // Only the companies given to the user; the assets the user excluded from the rule need nothing.
    QString sql = QStringLiteral(
        "select f.ID_FIRMY, coalesce(nullif(f.NAZWA_PELNA, ''), f.NAZWA), s.ID, s.NAZWA, min(case when v.ZWERYFIKOWANE = 0 "
        "then 0 else 1 end), min(case when v.ID_ZAPISU = 0 then 0 else 1 end) from KP_SRODEK_TRWALY s join FIRMA f on "
        "f.ID_FIRMY = s.ID_FIRMY join (") +
                  SrodkiPowiazania24d() +
                  QStringLiteral(") v on v.ID_SRODKA = s.ID where s.NiePodlega24D = 0 and f.ID_FIRMY in (select IDObiektu "
                                 "from KP_TB_DOSTEPU where TypObiektu = 3 and IDUzytkownika = :u)");
    if (companyId != 0) {
        sql += QStringLiteral(" and f.ID_FIRMY = :f");
        params.insert(QStringLiteral("f"), companyId);
    }
    sql += QStringLiteral(" group by f.ID_FIRMY, f.NAZWA_PELNA, f.NAZWA, s.ID, s.NAZWA having min(v.ZWERYFIKOWANE) = 0 "
                          "order by 2, 1, 4, 3");
    int company = 0;
    for (auto r = connection.Query(sql, params); r && !r->AtEnd(); r->Next()) {
        if (r->Value(0).toInt() != company) {
            company = r->Value(0).toInt();
            result.push_back({company, 0, r->Value(1).toString(), true, true});
        }
        result.push_back({r->Value(2).toInt(), company, r->Value(3).toString(), r->Value(4).toInt() != 0,
                          r->Value(5).toInt() != 0});
    }
    return result;
}

QDate TerminKorekty24d(const QDate& documentDate, const QDate& paymentDate)
{
    const qint64 days = documentDate.daysTo(paymentDate);
    const QDate base = days <= 60 ? paymentDate.addDays(30) : documentDate.addDays(90);
    return art24d::monthEnd(base);
}

QDate PoczatekKontroli24d(TADOConnection& connection, int companyId)
{
    // Read for every entry the pane shows: the text is read once.
    static const dormo::db::ParsedSql sql =
        dormo::db::ParseSql(QStringLiteral("select Wartosc from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'Miesiac24dPDOF' "
                                           "and UdzialowiecProgramFirma = 1 and IDFirmyUdzialowca = :firma and "
                                           "IDUzytkownika = 0"));
    const auto row = connection.Run(sql, {companyId});
    const QString stored = row && !row->AtEnd() && row->ColumnCount() > 0 ? row->Value(0).toString().trimmed() : QString();
    const QDate day = QDate::fromString(stored.left(8), QStringLiteral("yyyyMMdd"));
    if (!day.isValid() || day < art24d::kFirstEntry)
        return art24d::kFirstEntry;
    return QDate(day.year(), day.month(), 1);
}

std::vector<TKorekta24d> Korekty24d(TADOConnection& connection, int companyId, const QDate& date)
{
    return art24d::corrections(art24d::loadState(connection, companyId, date), art24d::monthEnd(date));
}

QDate MiesiacZaleglych24d(TADOConnection& connection, int companyId, const QDate& date)
{
    const art24d::State s = art24d::loadState(connection, companyId, date);
    if (s.entries.empty())
        return {};
    return art24d::firstMonthLeft(s, date);
}

std::vector<int> ZapisyKontroli24d(TADOConnection& connection, int companyId, const QDate& date, bool needingAction)
{
    std::vector<int> ids;
    const art24d::State s = art24d::loadState(connection, companyId, date);
    const QDate end = art24d::monthEnd(date);
    if (end < s.start)
        return ids;
    for (const art24d::Entry& e : s.entries) {
        const std::vector<QDate> months = art24d::checkMonths(e);
        const bool check = std::find(months.begin(), months.end(), end) != months.end();
        if (check && (art24d::correction(e, s.start, end) != 0.0) == needingAction)
            ids.push_back(e.id);
    }
    return ids;
}

void AktualizujZapis24d(TADOConnection& connection, int entryId)
{
    const auto owner = connection.Query(QStringLiteral("select ID_FIRMY, DATA_ZAPISU from KP_ZAPIS where ID = :id"),
                                        {{QStringLiteral("id"), entryId}});
    if (!owner || owner->AtEnd())
        return;
    const int company = owner->Value(0).toInt();
    const QDate booked = art24d::isoDate(owner->Value(1));
    // The entry with its payments up to the end of the last month a term may fall in.
    // A buffered entry (negative company) is out of the rule.
    const std::vector<art24d::Entry> entry =
        company > 0 && booked.isValid() ? art24d::loadEntries(connection, company, booked.addDays(150), entryId)
                                        : std::vector<art24d::Entry>{};
    QVariant amount, term;
    if (!entry.empty()) {
        amount = art24d::target(entry.front(), entry.front().term);
        term = entry.front().term.toString(Qt::ISODate);
    }
    connection.Exec(QStringLiteral("update KP_ZAPIS set KwotaDoWyksiegowan = :k, DataWyksiegowan = :d where ID = :id"),
                    {{QStringLiteral("k"), amount}, {QStringLiteral("d"), term}, {QStringLiteral("id"), entryId}});
}

void PrzychodyIKoszty(TADOConnection& connection, int companyId, const QDate& from, const QDate& to,
                      double& revenue, double& costs)
{
    const auto row = connection.Query(QStringLiteral("select coalesce(sum(") + art24d::columnSum(art24d::kRevenueColumns) +
                                          QStringLiteral("), 0), coalesce(sum(") + art24d::columnSum(art24d::kCostColumns) +
                                          QStringLiteral("), 0) from KP_ZAPIS where ID_FIRMY = :firma and "
                                                         "IDDokumentuNadrzednego = 0 and DATA_ZAPISU >= :od and "
                                                         "DATA_ZAPISU <= :do"),
                                      {{QStringLiteral("firma"), companyId},
                                       {QStringLiteral("od"), from.toString(Qt::ISODate)},
                                       {QStringLiteral("do"), to.toString(Qt::ISODate)}});
    revenue = costs = 0.0;
    if (row && !row->AtEnd()) {
        revenue = TAlgoTools::Round(row->Value(0).toDouble(), 0.01);
        costs = TAlgoTools::Round(row->Value(1).toDouble(), 0.01);
    }
}

namespace {

// The check's statement: every kind of discrepancy of the companies given to the user (:u; one
// of them, :f, when asked) up to the day :d, each row with its kind, company, company's name,
// id, day and number, the kinds in order, each kind's rows by company, day, number and id.
QString discrepanciesStatement(bool oneCompany)
{
    // Each kind of discrepancy is one set over all the companies, so the check reads each kind
    // once however many companies the office keeps. The companies' write-off entries (w) and
    // their art. 24d internal documents (dd) are each read once, with the columns the kinds
    // test, and every kind is taken from those two sets instead of reading the entries and the
    // documents again: a stored entry is wide, and reading it again for each kind was most of
    // the statement's work.
    QString companies = QStringLiteral(
        " join FIRMA c on c.ID_FIRMY = %1 where c.ID_FIRMY <> 0 and c.DORMO = 1 and c.ID_FIRMY in (select IDObiektu "
        "from KP_TB_DOSTEPU where TypObiektu = 3 and IDUzytkownika = :u)");
    if (oneCompany)
        companies += QStringLiteral(" and c.ID_FIRMY = :f");
    // w: every write-off entry of the companies (posted or in the buffer, whatever its day: a
    // document's amount is compared with each entry that names it); e: the main ones up to the
    // date; dd: the art. 24d internal documents up to the date.
    const QString sets =
        QStringLiteral("with w as (select c.ID_FIRMY as f, c.NAZWA as n, z.ID as id, z.DATA_ZAPISU as dt, z.NR_DOKUMENTU "
                       "as nr, z.ID_FIRMY as zf, z.IDDWRozliczajacego as dw, z.IDDokumentuNadrzednego as nd, "
                       "z.KWOTA_ZAPISU as k from KP_ZAPIS z") +
        companies.arg(QStringLiteral("z.id_firmy_abs")) +
        QStringLiteral(" and (z.STATUS & 16) <> 0), e as (select f, n, id, dt, nr, zf, dw from w where nd = 0 and dt "
                       "<= :d), dd as (select c.ID_FIRMY as f, c.NAZWA as n, d.ID as id, d.Data as dt, d.Numer as nr, "
                       "d.Zaksiegowany as zk, d.Kwota as k from KP_DOWOD_WEWNETRZNY d join KP_ZRODLO_DW s on s.ID = "
                       "d.ID_Zrodla") +
        companies.arg(QStringLiteral("d.ID_Firmy")) + QStringLiteral(" and s.TYP in (10, 11) and d.Data <= :d) ");
    const QString entries = QStringLiteral("f, n, id, dt, nr from e where ");
    const std::pair<int, QString> kinds[] = {
        {1, entries + QStringLiteral("zf > 0 and dw <> 0 and not exists (select 1 from KP_DOWOD_WEWNETRZNY d where d.ID "
                                     "= dw)")},
        {2, entries + QStringLiteral("zf > 0 and exists (select 1 from KP_DOWOD_WEWNETRZNY d where d.ID = dw and "
                                     "d.Zaksiegowany = 0)")},
        {3, entries + QStringLiteral("zf > 0 and dw = 0")},
        {4, entries + QStringLiteral("zf > 0 and exists (select 1 from KP_POZYCJA_DOWODU_WEWNETRZNEGO p where "
                                     "p.ID_Dowodu_Wewnetrznego = dw and p.ID_ZAPISU <> 0 and not exists (select 1 from "
                                     "KP_ZAPIS x where x.ID = p.ID_ZAPISU))")},
        {5, entries + QStringLiteral("zf < 0")},
        {6, QStringLiteral("f, n, id, dt, nr from dd where zk = 0 and exists (select 1 from "
                           "KP_POZYCJA_DOWODU_WEWNETRZNEGO p join KP_ZAPIS x on x.ID = p.ID_ZAPISU where "
                           "p.ID_Dowodu_Wewnetrznego = dd.id)")},
        {7, QStringLiteral("dd.f, dd.n, p.ID, dd.dt, dd.nr from dd join KP_POZYCJA_DOWODU_WEWNETRZNEGO p on "
                           "p.ID_Dowodu_Wewnetrznego = dd.id where dd.zk = 1 and p.ID_ZAPISU <> 0 and not exists "
                           "(select 1 from KP_ZAPIS x where x.ID = p.ID_ZAPISU)")},
        {9, QStringLiteral("w.f, w.n, w.id, w.dt, w.nr from dd join w on w.dw = dd.id and w.f = dd.f where w.zf > 0 "
                           "and coalesce(w.k, 0) <> dd.k")},
    };
    QStringList all;
    for (const auto& [kind, sql] : kinds)
        all << QStringLiteral("select ") + QString::number(kind) + QStringLiteral(", ") + sql;
    return sets + all.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1, 2, 5, 6, 4");
}

// The row a kind's repair works on: an internal document (6), its item (7) or an entry.
int discrepancyRowType(int kind)
{
    return kind == 6 ? 23 : kind == 7 ? 120 : 8;
}

} // namespace

std::vector<TBlad24d> Bledy24d(TADOConnection& connection, int companyId, const QDate& date, int userId)
{
    static const QString statements[] = {discrepanciesStatement(false), discrepanciesStatement(true)};
    QVariantMap params{{QStringLiteral("d"), date.toString(Qt::ISODate)}, {QStringLiteral("u"), userId}};
    if (companyId != 0)
        params.insert(QStringLiteral("f"), companyId);
    // The rows as they come (kinds in order, each kind's by company, day, number and id), each
    // with its company's place in found; the companies then put in the list's order (by name,
    // then id) once, and the rows taken company by company in the order they came.
    struct Company
    {
        QString name;
        int id;
        size_t rows;
    };
    std::vector<Company> found;
    QHash<int, size_t> companyAt;
    std::vector<TBlad24d> rows;
    std::vector<size_t> companyOf;
    for (auto r = connection.Query(statements[companyId != 0 ? 1 : 0], params); r && !r->AtEnd(); r->Next()) {
        const int company = r->Value(1).toInt();
        auto at = companyAt.constFind(company);
        if (at == companyAt.constEnd()) {
            at = companyAt.insert(company, found.size());
            found.push_back({r->Value(2).toString(), company, 0});
        }
        ++found[*at].rows;
        companyOf.push_back(*at);
        const int kind = r->Value(0).toInt();
        rows.push_back({r->Value(3).toInt(), kind, discrepancyRowType(kind), art24d::isoDate(r->Value(4)),
                        r->Value(5).toString(), QString()});
    }
    // The names compared as UTF-8 (the collation's order without decoding, for names of Polish
    // and ASCII letters), each converted once.
    std::vector<QByteArray> names;
    names.reserve(found.size());
    for (const Company& company : found)
        names.push_back(company.name.toUtf8());
    std::vector<size_t> order(found.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&found, &names](size_t a, size_t b) {
        const int byName = dormo::db::ComparePolishUtf8({names[a].constData(), size_t(names[a].size())},
                                                        {names[b].constData(), size_t(names[b].size())});
        return byName != 0 ? byName < 0 : found[a].id < found[b].id;
    });
    // Where each company's row goes, its documents after it.
    std::vector<size_t> next(found.size());
    size_t place = 0;
    for (const size_t c : order) {
        next[c] = place;
        place += 1 + found[c].rows;
    }
    std::vector<TBlad24d> result(place);
    for (const size_t c : order)
        result[next[c]++] = {found[c].id, 0, 0, QDate(), QString(), found[c].name};
    for (size_t i = 0; i < rows.size(); ++i)
        result[next[companyOf[i]]++] = std::move(rows[i]);
    return result;
}

void RegisterArt24dProcedures()
{
    using dormo::db::ProcedureCall;
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_CzySaZapisyDoWyksiegowania"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@Data"), QStringLiteral("@Tryb")},
         [](ProcedureCall& call) {
             const int company = int(call.IntArg(QStringLiteral("@IDFirmy")));
             const QDate date = call.DateArg(QStringLiteral("@Data")).Date();
             const qint64 mode = call.Arg(QStringLiteral("@Tryb")).isNull() ? 0 : call.IntArg(QStringLiteral("@Tryb"));
             const art24d::State s = art24d::loadState(call.Connection, company, date);
             const QDate end = art24d::monthEnd(date);
             dormo::db::RowSet set;
             switch (mode) {
             case 0: {
                 set.columns = {QStringLiteral("Biezace"), QStringLiteral("Przeterminowane")};
                 const QDate previous = QDate(date.year(), date.month(), 1).addDays(-1);
                 set.AddRow({int(art24d::corrections(s, end).size()), int(art24d::corrections(s, previous).size())});
                 break;
             }
             case 1: {
                 set.columns = {QStringLiteral("MIESIAC")};
                 const QDate month = s.entries.empty() ? QDate() : art24d::firstMonthLeft(s, date);
                 set.AddRow({month.isValid() ? QVariant(month.toString(Qt::ISODate)) : QVariant()});
                 break;
             }
             case 2: set = art24d::correctionRows(art24d::corrections(s, end)); break;
             case 3: {
                 set.columns = {QStringLiteral("DO_WYKSIEGOWANIA")};
                 double sum = 0.0;
                 for (const TKorekta24d& k : art24d::corrections(s, end))
                     sum += k.KorektaBiezaca;
                 set.AddRow({TAlgoTools::Round(sum, 0.01)});
                 break;
             }
             case 6:
                 set.columns = {QStringLiteral("JEST")};
                 if (!art24d::corrections(s, end).empty())
                     set.AddRow({1});
                 break;
             default: throw EADOError(QStringLiteral("KP_CzySaZapisyDoWyksiegowania: nieznany tryb %1").arg(mode));
             }
             call.Results.push_back(std::move(set));
         }});
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_RozlozNaWyksZaks"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@Data"), QStringLiteral("@KosztyGr")},
         [](ProcedureCall& call) {
             const std::vector<TKorekta24d> all = Korekty24d(
                 call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))), call.DateArg(QStringLiteral("@Data")).Date());
             // Book-backs raise the costs a reversal may take; the reversals then take what is
             // left, and the rest of the one that crosses it and all after it go to revenue.
             double room = double(call.IntArg(QStringLiteral("@KosztyGr"))) / 100.0;
             for (const TKorekta24d& k : all)
                 if (k.KorektaBiezaca > 0)
                     room += k.KorektaBiezaca;
             std::vector<TKorekta24d> costs, revenue;
             for (const TKorekta24d& k : all) {
                 if (k.KorektaBiezaca > 0) {
                     costs.push_back(k);
                     continue;
                 }
                 const double taken = std::clamp(-k.KorektaBiezaca, 0.0, std::max(room, 0.0));
                 room = TAlgoTools::Round(room - taken, 0.01);
                 if (taken != 0.0)
                     costs.push_back({k.IdZapisu, k.NrDokumentu, k.DataZapisu, -taken});
                 const double rest = TAlgoTools::Round(-k.KorektaBiezaca - taken, 0.01);
                 if (rest != 0.0)
                     revenue.push_back({k.IdZapisu, k.NrDokumentu, k.DataZapisu, rest});
             }
             call.Results.push_back(art24d::correctionRows(costs));
             call.Results.push_back(art24d::correctionRows(revenue));
         }});
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_PIT5Oblicz"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo")},
         [](ProcedureCall& call) {
             double revenue = 0.0, costs = 0.0;
             PrzychodyIKoszty(call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))),
                              call.DateArg(QStringLiteral("@DataOd")).Date(),
                              call.DateArg(QStringLiteral("@DataDo")).Date(), revenue, costs);
             dormo::db::RowSet set;
             set.columns = {QStringLiteral("Przychod"), QStringLiteral("Koszty")};
             set.AddRow({revenue, costs});
             call.Results.push_back(std::move(set));
         }});
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_KolumnyWyksiegowujacego"),
         {QStringLiteral("@IDDW"), QStringLiteral("@Tryb")},
         [](ProcedureCall& call) {
             const auto k = art24d::writeOffColumns(call.Connection, int(call.IntArg(QStringLiteral("@IDDW"))));
             dormo::db::RowSet set;
             set.columns = {QStringLiteral("K07"), QStringLiteral("K08"), QStringLiteral("K10"), QStringLiteral("K11"),
                            QStringLiteral("K12"), QStringLiteral("K13"), QStringLiteral("K14")};
             set.AddRow({k[0], k[1], k[2], k[3], k[4], k[5], k[6]});
             call.Results.push_back(std::move(set));
         }});
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_ListaBlednych24dPDOF"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@Data"), QStringLiteral("@Zakres"), QStringLiteral("@IDUzytkownika")},
         [](ProcedureCall& call) {
             dormo::db::RowSet set;
             set.columns = {QStringLiteral("ID"),   QStringLiteral("Punkt"), QStringLiteral("TypPozycji"),
                            QStringLiteral("Data"), QStringLiteral("Numer"), QStringLiteral("Nazwa")};
             for (const TBlad24d& b :
                  Bledy24d(call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))),
                           call.DateArg(QStringLiteral("@Data")).Date(), int(call.IntArg(QStringLiteral("@IDUzytkownika")))))
                 set.AddRow({b.Id, b.Punkt, b.TypPozycji, b.Data.isValid() ? QVariant(b.Data.toString(Qt::ISODate)) : QVariant(),
                             b.Numer, b.Nazwa});
             call.Results.push_back(std::move(set));
         }});
    const auto list = [](const char* name, auto operations) {
        dormo::db::RegisterProcedure(
            {QString::fromLatin1(name),
             {QStringLiteral("@pIDZapisu"), QStringLiteral("@pDataKoncowa"), QStringLiteral("@pListaZaleglych")},
             [operations](ProcedureCall& call) {
                 const QVariant until = call.Arg(QStringLiteral("@pDataKoncowa"));
                 call.Results.push_back(art24d::operationRows(
                     operations(call.Connection, int(call.IntArg(QStringLiteral("@pIDZapisu")))),
                     until.isNull() ? QDate() : call.DateArg(QStringLiteral("@pDataKoncowa")).Date()));
             }});
    };
    list("KP_ListaRozliczenZapisu", &OperacjeZapisu24d);
    list("KP_ListaRozliczenST", &OperacjeSrodka24d);
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_24D_PRZYPISANIE_ST_DO_ZAPISOW"),
         {QStringLiteral("@IDFirmy"), QStringLiteral("@IDUzytkownika")},
         [](ProcedureCall& call) {
             dormo::db::RowSet set;
             set.columns = {QStringLiteral("ID"), QStringLiteral("ID_FIRMY"), QStringLiteral("NAZWA_PELNA"),
                            QStringLiteral("ZWERYFIKOWANE"), QStringLiteral("DOKUMENT_PRZYPISANY")};
             for (const TSrodekDoWeryfikacji24d& r :
                  SrodkiDoWeryfikacji24d(call.Connection, int(call.IntArg(QStringLiteral("@IDFirmy"))),
                                         int(call.IntArg(QStringLiteral("@IDUzytkownika")))))
                 set.AddRow({r.Id, r.IdFirmy, r.Nazwa, r.IdFirmy == 0 ? QVariant() : QVariant(r.Zweryfikowane ? 1 : 0),
                             r.IdFirmy == 0 ? QVariant() : QVariant(r.DokumentPrzypisany ? 1 : 0)});
             call.Results.push_back(std::move(set));
         }});
}

} // namespace dormo::database
