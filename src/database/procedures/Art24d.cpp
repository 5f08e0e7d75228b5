#include "database/procedures/Art24d.h"

#include <algorithm>
#include <array>
#include <map>

#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/AlgoTools.h"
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
    std::vector<Movement> payments;
    std::vector<Movement> reversals; // internal-document items, as changes of the costs
};

// What the rule asks of the entry at the end of a month: the unpaid share of its cost out of the
// costs once the term has passed.
double target(const Entry& e, const QDate& end)
{
    if (!e.term.isValid() || e.term > end || e.term > kLastTerm || e.gross == 0.0)
        return 0.0;
    double paid = 0.0;
    for (const Movement& p : e.payments)
        if (p.date <= end)
            paid += p.amount;
    const double share = std::clamp(1.0 - paid / e.gross, 0.0, 1.0);
    return -TAlgoTools::Round(e.cost * share, 0.01);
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
    const QString eligible =
        QStringLiteral(" from KP_ZAPIS z where z.ID_FIRMY = :firma and z.IDDokumentuNadrzednego = 0 and "
                       "z.DATA_ZAPISU >= :od and z.DATA_ZAPISU <= :do and z.KIERUNEK = 2 and "
                       "coalesce(z.nie_rozliczaj, 0) = 0 and coalesce(z.NiePodlega24d, 0) = 0 and "
                       "(z.STATUS & %1) = 0 and coalesce(z.Wartosc, 0) <> 0 and "
                       "not exists (select 1 from KP_ST_OPERACJA o where o.ID_ZAPISU = z.ID or o.ID_ZAPISU_NODL = z.ID) "
                       "and not exists (select 1 from KP_ST_WYDATEK w where w.ID_ZAPISU = z.ID)")
            .arg(kWriteOffStatus) +
        (entryId != 0 ? QStringLiteral(" and z.ID = %1").arg(entryId) : QString());
    std::map<int, size_t> index;
    for (auto rows = connection.Query(QStringLiteral("select z.ID, z.NR_DOKUMENTU, z.DATA_ZAPISU, z.Data_Platnosci, "
                                                     "z.Wartosc, ") +
                                          columnSum(kCostColumns) + eligible +
                                          QStringLiteral(" order by z.DATA_ZAPISU, z.ID"),
                                      params);
         rows && !rows->AtEnd(); rows->Next()) {
        Entry e;
        e.id = rows->Value(0).toInt();
        e.number = rows->Value(1).toString();
        e.booked = isoDate(rows->Value(2));
        const QDate payment = isoDate(rows->Value(3));
        e.term = TerminKorekty24d(e.booked, payment.isValid() ? payment : e.booked);
        e.gross = rows->Value(4).toDouble();
        e.cost = rows->Value(5).toDouble();
        if (e.cost == 0.0)
            continue;
        index[e.id] = entries.size();
        entries.push_back(std::move(e));
    }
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

} // namespace art24d


QDate TerminKorekty24d(const QDate& documentDate, const QDate& paymentDate)
{
    const qint64 days = documentDate.daysTo(paymentDate);
    const QDate base = days <= 60 ? paymentDate.addDays(30) : documentDate.addDays(90);
    return art24d::monthEnd(base);
}

QDate PoczatekKontroli24d(TADOConnection& connection, int companyId)
{
    const QString stored =
        connection
            .Scalar(QStringLiteral("select Wartosc from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'Miesiac24dPDOF' and "
                                   "UdzialowiecProgramFirma = 1 and IDFirmyUdzialowca = :firma and IDUzytkownika = 0"),
                    {{QStringLiteral("firma"), companyId}})
            .toString()
            .trimmed();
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

std::vector<TBlad24d> Bledy24d(TADOConnection& connection, int companyId, const QDate& date, int userId)
{
    std::vector<TBlad24d> result;
    QVariantMap params{{QStringLiteral("d"), date.toString(Qt::ISODate)}, {QStringLiteral("u"), userId}};
    QString companies = QStringLiteral(
        "select ID_FIRMY, NAZWA from FIRMA where ID_FIRMY <> 0 and DORMO = 1 and ID_FIRMY in (select IDObiektu from "
        "KP_TB_DOSTEPU where TypObiektu = 3 and IDUzytkownika = :u)");
    if (companyId != 0) {
        companies += QStringLiteral(" and ID_FIRMY = :f");
        params.insert(QStringLiteral("f"), companyId);
    }
    // The write-off entries of the company up to the date (posted or in the buffer), and its
    // art. 24d internal documents; each kind of discrepancy is one set statement over them.
    const QString entries = QStringLiteral(
        " from KP_ZAPIS z where z.id_firmy_abs = :firma and z.IDDokumentuNadrzednego = 0 and (z.STATUS & 16) <> 0 and "
        "z.DATA_ZAPISU <= :d");
    const QString documentsFrom =
        QStringLiteral(" from KP_DOWOD_WEWNETRZNY d join KP_ZRODLO_DW s on s.ID = d.ID_Zrodla");
    const QString documentsWhere = QStringLiteral(" where d.ID_Firmy = :firma and s.TYP in (10, 11) and d.Data <= :d");
    const QString documents = documentsFrom + documentsWhere;
    const QString entryColumns = QStringLiteral("select z.ID, 8, z.DATA_ZAPISU, z.NR_DOKUMENTU");
    const QString missingEntry = QStringLiteral(
        "exists (select 1 from KP_POZYCJA_DOWODU_WEWNETRZNEGO p where p.ID_Dowodu_Wewnetrznego = %1 and p.ID_ZAPISU <> 0 "
        "and not exists (select 1 from KP_ZAPIS x where x.ID = p.ID_ZAPISU))");
    const std::pair<int, QString> kinds[] = {
        {1, entryColumns + entries + QStringLiteral(" and z.ID_FIRMY > 0 and z.IDDWRozliczajacego <> 0 and not exists "
                                                    "(select 1 from KP_DOWOD_WEWNETRZNY d where d.ID = z.IDDWRozliczajacego)")},
        {2, entryColumns + entries + QStringLiteral(" and z.ID_FIRMY > 0 and exists (select 1 from KP_DOWOD_WEWNETRZNY "
                                                    "d where d.ID = z.IDDWRozliczajacego and d.Zaksiegowany = 0)")},
        {3, entryColumns + entries + QStringLiteral(" and z.ID_FIRMY > 0 and z.IDDWRozliczajacego = 0")},
        {4, entryColumns + entries + QStringLiteral(" and z.ID_FIRMY > 0 and ") +
                missingEntry.arg(QStringLiteral("z.IDDWRozliczajacego"))},
        {5, entryColumns + entries + QStringLiteral(" and z.ID_FIRMY < 0")},
        {6, QStringLiteral("select d.ID, 23, d.Data, d.Numer") + documents +
                QStringLiteral(" and d.Zaksiegowany = 0 and exists (select 1 from KP_POZYCJA_DOWODU_WEWNETRZNEGO p join "
                               "KP_ZAPIS x on x.ID = p.ID_ZAPISU where p.ID_Dowodu_Wewnetrznego = d.ID)")},
        {7, QStringLiteral("select p.ID, 120, d.Data, d.Numer") + documentsFrom +
                QStringLiteral(" join KP_POZYCJA_DOWODU_WEWNETRZNEGO p on p.ID_Dowodu_Wewnetrznego = d.ID") +
                documentsWhere +
                QStringLiteral(" and d.Zaksiegowany = 1 and p.ID_ZAPISU <> 0 and not exists (select 1 from KP_ZAPIS x "
                               "where x.ID = p.ID_ZAPISU)")},
        {9, QStringLiteral("select w.ID, 8, w.DATA_ZAPISU, w.NR_DOKUMENTU") + documentsFrom +
                QStringLiteral(" join KP_ZAPIS w on w.IDDWRozliczajacego = d.ID") + documentsWhere +
                QStringLiteral(" and w.ID_FIRMY = :firma and (w.STATUS & 16) <> 0 and coalesce(w.KWOTA_ZAPISU, 0) <> "
                               "d.Kwota")},
    };
    for (auto company = connection.Query(companies + QStringLiteral(" order by NAZWA, ID_FIRMY"), params);
         company && !company->AtEnd(); company->Next()) {
        QVariantMap values = params;
        values.insert(QStringLiteral("firma"), company->Value(0).toInt());
        std::vector<TBlad24d> found;
        for (const auto& [kind, sql] : kinds)
            for (auto rows = connection.Query(sql + QStringLiteral(" order by 3, 4, 1"), values); rows && !rows->AtEnd();
                 rows->Next())
                found.push_back({rows->Value(0).toInt(), kind, rows->Value(1).toInt(), art24d::isoDate(rows->Value(2)),
                                 rows->Value(3).toString(), QString()});
        if (found.empty())
            continue;
        result.push_back({company->Value(0).toInt(), 0, 0, QDate(), QString(), company->Value(1).toString()});
        result.insert(result.end(), found.begin(), found.end());
    }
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
}

} // namespace dormo::database
