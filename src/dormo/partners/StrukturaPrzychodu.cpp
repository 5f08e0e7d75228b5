#include "dormo/partners/StrukturaPrzychodu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include <QHash>
#include <QList>
#include <QMap>
#include <QSpinBox>

#include "database/procedures/Contributions.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/ledger/RozliczenieRoczne.h"
#include "dormo/partners/PrzychodyUdzialowca.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

// The social contributions a partner deducts from his income.
constexpr int kSkladkiSpoleczne = 2001010035;
constexpr int kColumnPairs = 9;

QString iso(const QDate& date) { return date.toString(Qt::ISODate); }

// The companies in which the partner ever held a share.
const QString kFirmyUdzialowca = QStringLiteral(
    "select R2.ID_FIRMY from KP_REMANENT R2 join KP_UDZIALY U2 on U2.ID_REMANENTU = R2.ID where U2.ID_UDZIALOWCA = :p");

struct StockTaking
{
    QDate day;
    qint64 amount = 0; // grosze
    double share = 0;  // the partner's percent
};

qint64 grosze(const QVariant& value) { return value.isNull() ? 0 : qRound64(value.toDouble() * 100.0); }

// The stock-taking in force on the day: the latest up to it, before the first one the first one.
size_t stockIndexOn(const std::vector<StockTaking>& stock, const QDate& day)
{
    size_t k = 0;
    for (size_t i = 0; i < stock.size() && stock[i].day <= day; ++i)
        k = i;
    return k;
}

// The partner's percent in force on the day.
double shareOn(const std::vector<StockTaking>& stock, const QDate& day)
{
    return stock.empty() ? 0 : stock[stockIndexOn(stock, day)].share;
}

} // namespace

namespace {

// The factor of the minimum pay that gives the minimum health-contribution base on the day.
double minimumBaseFactor(TADOConnection& connection, const QDate& day)
{
    const QVariant factor = connection.Scalar(
        QStringLiteral("select CZYNNIK from KP_ZUS_Z_PODSTAWA_MINIMALNA where substr(DATA_OD, 1, 10) <= :dzien "
                       "order by DATA_OD desc"),
        {{QStringLiteral("dzien"), iso(day)}});
    return factor.isNull() ? 1.0 : factor.toDouble();
}

} // namespace

qint64 MinimalnaPodstawaZdrowotna(TADOConnection& connection, const QDate& day)
{
    const double pay = dormo::database::KP_ZUS_Wynagrodzenie_Minimalne(connection, TDateTime(day));
    // The base is rounded to the grosz as the act rounds it.
    return qRound64(pay * minimumBaseFactor(connection, day) * 100.0);
}

namespace {

// The stock-takings of every company in which the partner ever held a share, by company and in
// date order, each with his share (0 where he had none).
QMap<int, std::vector<StockTaking>> stockTakings(TADOConnection& connection, int partner)
{
    QMap<int, std::vector<StockTaking>> stock;
    for (auto r = connection.Query(
             QStringLiteral("select R.ID_FIRMY, substr(R.DATA, 1, 10), R.Kwota, coalesce(U.PROCENT, 0) from KP_REMANENT R "
                            "left join KP_UDZIALY U on U.ID_REMANENTU = R.ID and U.ID_UDZIALOWCA = :p "
                            "where R.DATA is not null and R.ID_FIRMY in (") +
                 kFirmyUdzialowca + QStringLiteral(") order by R.ID_FIRMY, R.DATA, R.ID"),
             {{QStringLiteral("p"), partner}});
         r && !r->AtEnd(); r->Next())
        stock[r->Value(0).toInt()].push_back(
            {QDate::fromString(r->Value(1).toString(), Qt::ISODate), grosze(r->Value(2)), r->Value(3).toDouble()});
    return stock;
}

// A day's revenue and costs of one of the partner's companies, in grosze.
struct LedgerDay
{
    int company = 0;
    QDate day;
    qint64 revenue = 0, costs = 0;
};

// The main entries of the partner's companies from `from` up to the day before `before`, in one
// grouped pass: the ledger's revenue and costs by the entry's day, or the flat-rate register's
// revenue by the day it was earned.
std::vector<LedgerDay> ledgerDays(TADOConnection& connection, int partner, const QDate& from, const QDate& before,
                                  bool flatRate)
{
    const QString date = flatRate ? QStringLiteral("Data_Uzyskania_Przychodu") : QStringLiteral("DATA_ZAPISU");
    const QString kind =
        flatRate ? QStringLiteral("RodzajDzial between 300 and 399") : QStringLiteral("coalesce(RodzajDzial, 100) < 300");
    const TSumyKolumnDnia query = SumyKolumnDnia(date);
    const QString& select = query.Select;
    const QString& groups = query.Grupowanie;
    std::vector<LedgerDay> days;
    for (auto r = connection.Query(select + QStringLiteral(" from KP_ZAPIS where ID_FIRMY in (") + kFirmyUdzialowca +
                                       QStringLiteral(") and IDDokumentuNadrzednego = 0 and %1 >= :od and %1 < :przed "
                                                      "and %2 group by ")
                                           .arg(date, kind) +
                                       groups,
                                   {{QStringLiteral("p"), partner},
                                    {QStringLiteral("od"), iso(from)},
                                    {QStringLiteral("przed"), iso(before)}});
         r && !r->AtEnd(); r->Next()) {
        const QDate day = QDate::fromString(r->Value(1).toString(), Qt::ISODate);
        if (!day.isValid())
            continue;
        TKwotyKolumn sums;
        for (int i = 0; i < kColumnPairs; ++i) {
            const QVariant column = r->Value(2 + 2 * i);
            if (!column.isNull() && column.toInt() != 0)
                sums[column.toInt()] += grosze(r->Value(3 + 2 * i));
        }
        LedgerDay entry{r->Value(0).toInt(), day, 0, 0};
        if (flatRate) {
            for (int rate = 1; rate <= 9; ++rate)
                entry.revenue += sums.value(rate);
        } else {
            entry.revenue = PrzychodKsiegi(sums);
            entry.costs = KosztyKsiegi(sums);
        }
        days.push_back(entry);
    }
    return days;
}

// The partner's amounts of one deduction register by month (1 … 12), by the day of deduction or,
// without one, of the entry; `paidOnly` takes the positions marked paid only.
QMap<int, qint64> registerMonths(TADOConnection& connection, int partner, int register_, const QDate& from,
                                 const QDate& before, bool paidOnly = false)
{
    QMap<int, qint64> months;
    for (auto r = connection.Query(
             QStringLiteral("select substr(coalesce(DATA_ODLICZENIA, DATA), 6, 2), sum(KWOTA) from KP_POZYCJA_EWIDENCJI "
                            "where ID_UDZIALOWCA = :p and ID_EWIDENCJI = :ewidencja and "
                            "coalesce(DATA_ODLICZENIA, DATA) >= :od and coalesce(DATA_ODLICZENIA, DATA) < :przed ") +
                 (paidOnly ? QStringLiteral("and Zaplacone = 1 ") : QString()) +
                 QStringLiteral("group by substr(coalesce(DATA_ODLICZENIA, DATA), 6, 2)"),
             {{QStringLiteral("p"), partner},
              {QStringLiteral("ewidencja"), register_},
              {QStringLiteral("od"), iso(from)},
              {QStringLiteral("przed"), iso(before)}});
         r && !r->AtEnd(); r->Next()) {
        const int month = r->Value(0).toInt();
        if (month >= 1 && month <= 12)
            months[month] += grosze(r->Value(1));
    }
    return months;
}

qint64 sumOfMonths(const QMap<int, qint64>& months)
{
    return std::accumulate(months.cbegin(), months.cend(), qint64(0));
}

// The months (index 0 January) of the year in which every one of the companies was suspended
// throughout.
std::array<bool, 12> suspendedMonths(TADOConnection& connection, int partner, const QList<int>& companies, int year)
{
    const QDate from(year, 1, 1);
    const QDate before(year + 1, 1, 1);
    QHash<int, QList<std::pair<QDate, QDate>>> suspensions;
    for (auto r = connection.Query(QStringLiteral("select ID_FIRMY, substr(DataOd, 1, 10), substr(DataDo, 1, 10) from "
                                                  "KP_ZAWIESZ where ID_FIRMY in (") +
                                       kFirmyUdzialowca +
                                       QStringLiteral(") and DataOd < :przed and (DataDo is null or DataDo >= :od)"),
                                   {{QStringLiteral("p"), partner},
                                    {QStringLiteral("od"), iso(from)},
                                    {QStringLiteral("przed"), iso(before)}});
         r && !r->AtEnd(); r->Next()) {
        const QDate end = r->Value(2).isNull() ? QDate(9999, 12, 31) : QDate::fromString(r->Value(2).toString(), Qt::ISODate);
        suspensions[r->Value(0).toInt()].append({QDate::fromString(r->Value(1).toString(), Qt::ISODate), end});
    }
    std::array<bool, 12> suspended{};
    for (int m = 0; m < 12; ++m) {
        const QDate first(year, m + 1, 1);
        const QDate last = first.addMonths(1).addDays(-1);
        suspended[size_t(m)] = !companies.isEmpty() && std::all_of(companies.begin(), companies.end(), [&](int company) {
            const auto periods = suspensions.value(company);
            return std::any_of(periods.begin(), periods.end(),
                               [&](const auto& p) { return p.first <= first && p.second >= last; });
        });
    }
    return suspended;
}

} // namespace

std::vector<TMiesiacPrzychodu> StrukturaPrzychodu(TADOConnection& connection, int partner, int year, bool healthRules)
{
    std::vector<TMiesiacPrzychodu> rows;
    const QDate from(year, 1, 1);
    const QDate before(year + 1, 1, 1);

    const QMap<int, std::vector<StockTaking>> stock = stockTakings(connection, partner);
    if (stock.isEmpty())
        return rows;

    double revenue[12] = {}, costs[12] = {}, difference[12] = {};

    // The share applies per day.
    for (const LedgerDay& d : ledgerDays(connection, partner, from, before, false)) {
        const double share = shareOn(stock.value(d.company), d.day) / 100.0;
        revenue[d.day.month() - 1] += double(d.revenue) * share;
        costs[d.day.month() - 1] += double(d.costs) * share;
    }

    // A stock-taking within the year closes the period since the one before it: the difference
    // goes to its month at the share in force over that period.
    for (const std::vector<StockTaking>& company : stock) {
        for (size_t k = 1; k < company.size(); ++k) {
            const StockTaking& s = company[k];
            if (s.day <= from || s.day >= before)
                continue;
            const qint64 change = s.amount - company[k - 1].amount;
            if (healthRules && year == 2022 && change > 0)
                continue;
            difference[s.day.month() - 1] += double(change) * company[k - 1].share / 100.0;
        }
    }

    const QMap<int, qint64> social = registerMonths(connection, partner, kSkladkiSpoleczne, from, before);
    const std::array<bool, 12> suspended = suspendedMonths(connection, partner, stock.keys(), year);

    const qint64 minimum = healthRules && year >= 2022 ? MinimalnaPodstawaZdrowotna(connection, from) : 0;
    TMiesiacPrzychodu total;
    total.Poczatek = from;
    for (int m = 0; m < 12; ++m) {
        TMiesiacPrzychodu row;
        row.Poczatek = QDate(year, m + 1, 1);
        // Each month's share of an amount is rounded to the grosz once.
        row.Przychod = qRound64(revenue[m]);
        row.Koszty = qRound64(costs[m]);
        row.Remanent = qRound64(difference[m]);
        row.ZusS = social.value(m + 1);
        const qint64 net = row.Przychod - row.Koszty + row.Remanent - row.ZusS;
        row.Dochod = std::max<qint64>(net, 0);
        row.Strata = std::max<qint64>(-net, 0);
        total.Przychod += row.Przychod;
        total.Koszty += row.Koszty;
        total.Remanent += row.Remanent;
        total.ZusS += row.ZusS;
        row.PrzychodN = total.Przychod;
        row.KosztyN = total.Koszty;
        row.RemanentN = total.Remanent;
        row.ZusSN = total.ZusS;
        row.DochodPoprzedni = total.DochodZus;
        row.DochodZus = std::max<qint64>(row.PrzychodN - row.KosztyN + row.RemanentN - row.ZusSN - row.DochodPoprzedni, 0);
        total.DochodZus += row.DochodZus;
        row.Zawieszone = suspended[size_t(m)];
        row.PodstawaZus = row.Zawieszone ? 0 : std::max(row.DochodZus, minimum);
        total.PodstawaZus += row.PodstawaZus;
        rows.push_back(row);
    }
    const qint64 net = total.Przychod - total.Koszty + total.Remanent - total.ZusS;
    total.Dochod = std::max<qint64>(net, 0);
    total.Strata = std::max<qint64>(-net, 0);
    total.PrzychodN = total.Przychod;
    total.KosztyN = total.Koszty;
    total.RemanentN = total.Remanent;
    total.ZusSN = total.ZusS;
    rows.push_back(total);
    return rows;
}

namespace {

// The partner's social contributions deducted from the flat-rate revenue, his health contributions
// since 2022 and the changes of the health base entered with the advance's form.
constexpr int kSkladkiSpoleczneRyczalt = 2001011001;
constexpr int kSkladkiZdrowotne = 2022010101;
constexpr int kZmianyPodstawyZdrowotnej = 2022080101;
// The health contribution of the linear tax, percent of the income.
constexpr double kStawkaLiniowa = 4.9;

// The partner's income-tax method on the day and whether his tax is linear, by his latest yearly
// row up to the day's year; a 2022 flat rate switched to the general rules counts as the general
// rules from 1 July 2022.
std::pair<int, bool> methodOn(TADOConnection& connection, int partner, const QDate& day)
{
    const auto row = connection.Query(
        QStringLiteral("select coalesce(Sposob_rozliczania_podatku, 0), coalesce(RC_XS, 0), coalesce(liniowy_PD, 0) "
                       "from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id and Rok <= :rok order by Rok desc limit 1"),
        {{QStringLiteral("id"), partner}, {QStringLiteral("rok"), day.year()}});
    if (!row || row->AtEnd())
        return {0, false};
    int method = row->Value(0).toInt();
    if (method == 2 && row->Value(1).toInt() != 0 && day >= QDate(2022, 7, 1) && day <= QDate(2022, 12, 31))
        method = 1;
    return {method, row->Value(2).toInt() != 0};
}

// The multiplier of the average pay by the flat-rate revenue less the social contributions (art.
// 81 ust. 2h of the health-care act): up to 60 000 zł, up to 300 000 zł, above.
double flatRateMultiplier(qint64 revenue)
{
    if (revenue <= 6000000)
        return 0.6;
    return revenue <= 30000000 ? 1.0 : 1.8;
}

} // namespace

TSkladkaRoczna SkladkaRoczna(TADOConnection& connection, int partner, const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid() || from > to || from.year() != to.year())
        throw Exception(QStringLiteral("Nieprawidłowy okres rocznego rozliczenia składki zdrowotnej: %1 - %2.")
                            .arg(iso(from), iso(to)));
    TSkladkaRoczna result;
    const auto [method, linear] = methodOn(connection, partner, from);
    result.Sposob = method;
    const bool flatRate = method == 2;
    const int year = from.year();
    const QDate before = to.addDays(1);

    // A period of each stock-taking at which the partner held a share, up to the next one.
    const QMap<int, std::vector<StockTaking>> stock = stockTakings(connection, partner);
    QHash<int, std::vector<int>> periodOf;
    for (auto it = stock.cbegin(); it != stock.cend(); ++it) {
        const std::vector<StockTaking>& list = it.value();
        std::vector<int>& periods = periodOf[it.key()];
        periods.assign(list.size(), -1);
        for (size_t k = 0; k < list.size(); ++k) {
            const bool closed = k + 1 < list.size();
            const QDate start = k == 0 ? from : std::max(list[k].day, from);
            const QDate end = closed ? std::min(list[k + 1].day.addDays(-1), to) : to;
            if (list[k].share <= 0 || list[k].day > to || start > end)
                continue;
            TOkresUdzialu p;
            p.Firma = it.key();
            p.Od = start;
            p.Do = end;
            p.Udzial = list[k].share;
            p.RemanentP = list[k].amount;
            p.RemanentK = closed && list[k + 1].day <= to ? list[k + 1].amount : list[k].amount;
            qint64 change = p.RemanentK - p.RemanentP;
            // In 2022 a rise of the stock does not count for the health base.
            if (flatRate || (year == 2022 && change > 0))
                change = 0;
            p.Roznica = qRound64(double(change) * p.Udzial / 100.0);
            periods[k] = int(result.Okresy.size());
            result.Okresy.push_back(p);
        }
    }

    // The share of each period applies to the days within it; each period's amount is rounded
    // to the grosz once.
    std::vector<double> revenue(result.Okresy.size()), costs(result.Okresy.size());
    for (const LedgerDay& d : ledgerDays(connection, partner, from, before, flatRate)) {
        const auto list = stock.constFind(d.company);
        const auto periods = periodOf.constFind(d.company);
        if (list == stock.cend() || periods == periodOf.cend())
            continue;
        const int period = periods->at(stockIndexOn(*list, d.day));
        if (period < 0)
            continue;
        const double share = result.Okresy[size_t(period)].Udzial / 100.0;
        revenue[size_t(period)] += double(d.revenue) * share;
        costs[size_t(period)] += double(d.costs) * share;
    }
    QList<int> companies;
    for (size_t i = 0; i < result.Okresy.size(); ++i) {
        TOkresUdzialu& p = result.Okresy[i];
        p.Przychody = qRound64(revenue[i]);
        p.Koszty = qRound64(costs[i]);
        result.Przychody += p.Przychody;
        result.Koszty += p.Koszty;
        result.Roznica += p.Roznica;
        if (!companies.contains(p.Firma))
            companies << p.Firma;
    }
    for (auto r = connection.Query(QStringLiteral("select ID_FIRMY, NAZWA_PELNA from FIRMA where ID_FIRMY in (") +
                                       kFirmyUdzialowca + QStringLiteral(") order by ID_FIRMY"),
                                   {{QStringLiteral("p"), partner}});
         r && !r->AtEnd(); r->Next())
        if (companies.contains(r->Value(0).toInt()))
            result.Firmy.emplace_back(r->Value(0).toInt(), r->Value(1).toString());

    // Months of insurance: those the periods touch, less those in which every business of the
    // partner was suspended throughout.
    const std::array<bool, 12> suspended = suspendedMonths(connection, partner, stock.keys(), year);
    for (int m = from.month(); m <= to.month(); ++m) {
        const QDate first(year, m, 1);
        const QDate last = first.addMonths(1).addDays(-1);
        if (!suspended[size_t(m - 1)] && std::any_of(result.Okresy.begin(), result.Okresy.end(), [&](const TOkresUdzialu& p) {
                return p.Od <= last && p.Do >= first;
            }))
            ++result.Miesiace;
    }

    const int social = flatRate ? kSkladkiSpoleczneRyczalt : kSkladkiSpoleczne;
    result.ZusS = sumOfMonths(registerMonths(connection, partner, social, from, before));
    result.Zaplacone = sumOfMonths(registerMonths(connection, partner, kSkladkiZdrowotne, from, before, true));
    const double healthRate = dormo::database::KP_ZUS_StawkiWspolne(
        connection, TDateTime(from), int(dormo::database::CommonRate::Zdrowotne_P));
    if (flatRate) {
        result.WynagrodzenieSrednie =
            qRound64(dormo::database::KP_ZUS_Wynagrodzenie_Za_IV_Kw(connection, TDateTime(QDate(year, 1, 1))) * 100.0);
        result.Mnoznik = flatRateMultiplier(result.Przychody - result.ZusS);
        result.Podstawa = qRound64(double(result.Miesiace) * double(result.WynagrodzenieSrednie) * result.Mnoznik);
        result.Stawka = healthRate;
        result.Skladka = qRound64(double(result.Podstawa) * healthRate / 100.0);
    } else {
        result.Przychody += sumOfMonths(registerMonths(connection, partner, kZmianyPodstawyZdrowotnej, from, before));
        // The minimum base of the first day of the contribution year, 1 February.
        const qint64 minimum = result.Miesiace * MinimalnaPodstawaZdrowotna(connection, QDate(year, 2, 1));
        result.Podstawa = std::max(result.Przychody - result.Koszty - result.ZusS + result.Roznica, minimum);
        result.Stawka = linear ? kStawkaLiniowa : healthRate;
        result.Skladka = std::max(qRound64(double(result.Podstawa) * result.Stawka / 100.0),
                                  qRound64(double(minimum) * healthRate / 100.0));
    }
    result.DoZaplaty = std::max<qint64>(result.Skladka - result.Zaplacone, 0);
    result.DoZwrotu = std::max<qint64>(result.Zaplacone - result.Skladka, 0);
    return result;
}

namespace {

void structureProcedure(dormo::db::ProcedureCall& call)
{
    const int partner = int(call.IntArg(QStringLiteral("@IDUdzialowca")));
    const QDate day = call.DateArg(QStringLiteral("@Data")).Date();
    if (!day.isValid())
        throw Exception(QStringLiteral("Nieprawidłowa data zestawienia dochodu."));
    const bool health = call.IntArg(QStringLiteral("@Podatkowo")) == 0;
    const auto zloty = [](qint64 g) { return double(g) / 100.0; };
    dormo::db::RowSet set;
    set.columns = {QStringLiteral("Data_Pocz"),         QStringLiteral("Przychod"),     QStringLiteral("Razem_Koszty"),
                   QStringLiteral("Roznica_Remanentow"), QStringLiteral("ZUS_S"),       QStringLiteral("Dochod"),
                   QStringLiteral("Strata"),            QStringLiteral("Przychod_N"),   QStringLiteral("Koszty_N"),
                   QStringLiteral("RR_N_ZUS"),          QStringLiteral("ZUS_S_N"),      QStringLiteral("Dochod_N_ZUS_PREV"),
                   QStringLiteral("Dochod_N_ZUS"),      QStringLiteral("PODST_ZUS_Z"),  QStringLiteral("WszystkieFirmyZawieszone")};
    for (const TMiesiacPrzychodu& m : StrukturaPrzychodu(call.Connection, partner, day.year(), health))
        set.AddRow({iso(m.Poczatek), zloty(m.Przychod), zloty(m.Koszty), zloty(m.Remanent), zloty(m.ZusS),
                    zloty(m.Dochod), zloty(m.Strata), zloty(m.PrzychodN), zloty(m.KosztyN), zloty(m.RemanentN),
                    zloty(m.ZusSN), zloty(m.DochodPoprzedni), zloty(m.DochodZus), zloty(m.PodstawaZus),
                    m.Zawieszone ? 1 : 0});
    call.Results.push_back(set);
}

QString amount(const dormo::db::Cursor& row, const QString& column)
{
    return FormatFloat(QStringLiteral("### ##0.00"), row.Value(row.ColumnIndex(column)).toDouble());
}

const QString kP7 = QStringLiteral("%-10s%13s%13s%13s%13s%13s%13s");
const QString kP8 = QStringLiteral("%-10s%13s%13s%13s%13s%13s%13s%13s");
constexpr int kWidth = 91;

QString monthLine(const dormo::db::Cursor& row, const QString& label)
{
    return Format(kP7, {label, amount(row, QStringLiteral("Przychod")), amount(row, QStringLiteral("Razem_Koszty")),
                        amount(row, QStringLiteral("Roznica_Remanentow")), amount(row, QStringLiteral("ZUS_S")),
                        amount(row, QStringLiteral("Dochod")), amount(row, QStringLiteral("Strata"))});
}

QDate rowMonth(const dormo::db::Cursor& row)
{
    return QDate::fromString(row.Value(row.ColumnIndex(QStringLiteral("Data_Pocz"))).toString().left(10), Qt::ISODate);
}

// The month table: its header, the first n rows a month each, and the totals of the row the
// cursor then stands on (the last).
void monthTable(TTextStatement& text, dormo::db::Cursor& rows, int n)
{
    text.Line(Format(kP7, {QStringLiteral("M-c"), QStringLiteral("Przychód"), QStringLiteral("Koszty"),
                           QStringLiteral("Różn. rem."), QStringLiteral("ZUS S"), QStringLiteral("Dochód"),
                           QStringLiteral("Strata")}));
    text.Rule(u'=', kWidth);
    for (int i = 0; i < n; ++i, rows.Next())
        text.Line(monthLine(rows, rowMonth(rows).toString(QStringLiteral("MM"))));
    text.Rule(u'-', kWidth);
    text.Line(monthLine(rows, QStringLiteral("RAZEM")));
}

void formulas(TTextStatement& text)
{
    text.Line(QStringLiteral("Dochód     = Przychód - Koszty + Różn. rem. - ZUS S"));
    text.Line(QStringLiteral("Strata     = Koszty - Różn. rem. + ZUS S - Przychód"));
    text.Line(QStringLiteral("Różn. rem. = Remanent końcowy  - Remanent początkowy"));
}

int countRows(dormo::db::Cursor& rows)
{
    int n = 0;
    for (rows.First(); !rows.AtEnd(); rows.Next())
        ++n;
    rows.First();
    return n;
}

QString structureProcedureName(int year)
{
    if (year >= 2026)
        return QStringLiteral("KP_X_StrukturaPrzychodu_2026");
    if (year == 2025)
        return QStringLiteral("KP_X_StrukturaPrzychodu_2025");
    return QStringLiteral("KP_X_StrukturaPrzychodu_2022");
}

int incomeInMonths(QWidget*)
{
    if (TPodatkiUdzialowca::GetSposobRozliczaniaPodatku() == 2) {
        MsgBox(QStringLiteral("Zestawienie można sporządzić tylko dla udziałowca opodatkowanego wg zasad ogólnych lub "
                              "podatkiem liniowym"),
               QStringLiteral("Informacja"), 64);
        return 0;
    }
    CheckAccess(QStringLiteral("KP.Ud.Op.RoczStrPrzych"), true, 0);
    const TWaitCursor wait;
    TADOConnection& db = *DataM->EditConnection;
    const int partner = TAktualnyUdzialowiec::ID;
    const int year = MiesiacAktualny.Rok;
    const QDate first(year, MiesiacAktualny.Miesiac, 1);
    const QDate last = first.addMonths(1).addDays(-1);
    const QString name = structureProcedureName(year);
    if (year >= 2025)
        db.ExecProc(QStringLiteral("KP_U_XRC_Update"), {partner, iso(last), 0});

    TFWyniki& window = ResultsWindow();
    TTextStatement text(window, QStringLiteral("Zestawienie dochodu w miesiącach"));
    const QString who = TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1;

    if (auto rows = db.ExecProc(name, {partner, iso(first), 3, 1}); rows && countRows(*rows) > 0) {
        const int n = countRows(*rows) - 1;
        text.Title(QStringLiteral("ZESTAWIENIE DOCHODU W MIESIĄCACH"));
        text.Line(QStringLiteral("Udziałowiec ") + who);
        text.Line(QStringLiteral("Nr ") + TPodatkiUdzialowca::GetTypNIPLubPESEL() + QStringLiteral(": ") +
                  TPodatkiUdzialowca::GetNIPLubPESEL());
        text.Line(QStringLiteral("Za rok : ") + QString::number(year));
        monthTable(text, *rows, n);
        const double net = rows->Value(rows->ColumnIndex(QStringLiteral("Dochod"))).toDouble() -
                           rows->Value(rows->ColumnIndex(QStringLiteral("Strata"))).toDouble();
        text.Line(Format(QStringLiteral("%-75s%13s"),
                         {QStringLiteral("DOCHÓD - STRATA"), FormatFloat(QStringLiteral("### ##0.00"), net)}));
        text.Rule(u'=', kWidth);
        formulas(text);
    }

    if (year >= 2022) {
        if (auto rows = db.ExecProc(name, {partner, iso(first), 1, 0}); rows && countRows(*rows) > 0) {
            const int n = countRows(*rows) - 1;
            text.Line();
            text.Line();
            text.Line();
            text.Title(QStringLiteral("ZESTAWIENIE DOCHODÓW DLA WYZNACZENIA PODSTAWY UBEZPIECZENIA ZDROWOTNEGO (bez ewtl. "
                                      "przychodów z najmu)"));
            text.Line(QStringLiteral("Udziałowiec ") + who);
            text.Line(QStringLiteral("Za rok : ") + QString::number(year));
            monthTable(text, *rows, n);
            text.Rule(u'=', kWidth);
            formulas(text);
            text.Line(QStringLiteral(" "));
            text.Line(QStringLiteral(" "));
            text.Line(QStringLiteral(" "));

            rows->First();
            const int suspendedColumn = rows->ColumnIndex(QStringLiteral("WszystkieFirmyZawieszone"));
            text.Line(QStringLiteral(" "));
            text.Title(QStringLiteral("WYLICZENIE PODSTAWY SKŁADKI ZDROWOTNEJ "));
            text.Line(Format(kP8, {QStringLiteral("ZUS za m-c"), QStringLiteral("Przychód N"), QStringLiteral("Koszty N"),
                                   QStringLiteral("Różn. rem."), QStringLiteral("ZUS SN"), QStringLiteral("Dochód NP"),
                                   QStringLiteral("Dochód"), QStringLiteral("Podst ZUS Z")}));
            text.Rule(u'=', kWidth + 15);
            for (int i = 0; i < n; ++i, rows->Next()) {
                QString label = QStringLiteral("%1").arg(rowMonth(*rows).month() % 12 + 1, 2, 10, QLatin1Char('0'));
                if (suspendedColumn >= 0 && rows->Value(suspendedColumn).toBool())
                    label += u'*';
                text.Line(Format(kP8, {label, amount(*rows, QStringLiteral("Przychod_N")),
                                       amount(*rows, QStringLiteral("Koszty_N")), amount(*rows, QStringLiteral("RR_N_ZUS")),
                                       amount(*rows, QStringLiteral("ZUS_S_N")),
                                       amount(*rows, QStringLiteral("Dochod_N_ZUS_PREV")),
                                       amount(*rows, QStringLiteral("Dochod_N_ZUS")),
                                       amount(*rows, QStringLiteral("PODST_ZUS_Z"))}));
            }
            const qint64 minimum = MinimalnaPodstawaZdrowotna(db, first);
            text.Rule(u'=', kWidth + 15);
            text.Line(QStringLiteral("Przychód N  - przychód narastająco"));
            text.Line(QStringLiteral("Koszty N    - koszty narastająco"));
            text.Line(QStringLiteral("Różn. rem.  - różnica remanentów narastająco, zgodnie z przepisami PŁ 1.0 i PŁ 2.0"));
            text.Line(QStringLiteral("ZUS SN      - składka na ubezpieczenie społeczne narastająco"));
            text.Line(QStringLiteral("Dochód      - dochód za miesiąc liczony wg przepisów dotyczących składki zdrowotnej ZUS"));
            text.Line(QStringLiteral("Dochód NP   - łączny dochód za poprzednie okresy"));
            text.Line(QStringLiteral("Podst ZUS Z - podstawa składki na ubezpieczenie zdrowotne, nie mniej niż  ") +
                      FormatFloat(QStringLiteral("# ##0.00"), double(minimum) / 100.0) + QStringLiteral(" zł "));
            text.Line(QStringLiteral("Podst ZUS Z = Przychód N - Koszty N + Różn. rem. - ZUS SN - Dochód NP"));
            text.Line(QStringLiteral("*           - w tym miesiącu wszystkie działalności udziałowca były zawieszone, "
                                     "podstawa ZUS Z za ten miesiąc wynosi zero"));
        }
    }
    text.Show();
    return 1;
}


// The yearly health contribution as three row sets: the periods of a steady share, the companies'
// names and the totals; amounts in zloty.
void yearlyHealthProcedure(dormo::db::ProcedureCall& call)
{
    const int partner = int(call.IntArg(QStringLiteral("@IDUdzialowca")));
    call.IntArg(QStringLiteral("@Tryb"));
    const TSkladkaRoczna s = SkladkaRoczna(call.Connection, partner, call.DateArg(QStringLiteral("@DataOd")).Date(),
                                           call.DateArg(QStringLiteral("@DataDo")).Date());
    const auto zloty = [](qint64 g) { return double(g) / 100.0; };
    dormo::db::RowSet periods;
    periods.columns = {QStringLiteral("ID_Firmy"),   QStringLiteral("Data_Od"),     QStringLiteral("Data_Do"),
                       QStringLiteral("Remanent_P"), QStringLiteral("Remanent_K"),  QStringLiteral("Udzial"),
                       QStringLiteral("U_PRZYCHODY"), QStringLiteral("U_KOSZTY"),   QStringLiteral("U_RR")};
    for (const TOkresUdzialu& p : s.Okresy)
        periods.AddRow({p.Firma, iso(p.Od), iso(p.Do), zloty(p.RemanentP), zloty(p.RemanentK), p.Udzial,
                        zloty(p.Przychody), zloty(p.Koszty), zloty(p.Roznica)});
    dormo::db::RowSet names;
    names.columns = {QStringLiteral("ID_Firmy"), QStringLiteral("NAZWA_PELNA")};
    for (const auto& [id, name] : s.Firmy)
        names.AddRow({id, name});
    dormo::db::RowSet totals;
    totals.columns = {QStringLiteral("U_Przychody"),      QStringLiteral("U_Koszty"),         QStringLiteral("U_ZUSS"),
                      QStringLiteral("U_RR"),             QStringLiteral("U_PODST_ZDROW"),    QStringLiteral("Stawka"),
                      QStringLiteral("U_ZUS_Z_ROCZNE"),   QStringLiteral("U_ZUS_ZAPLAC"),     QStringLiteral("U_ZUS_DO_ZAPLATY"),
                      QStringLiteral("U_ZUS_DO_ZWROTU"),  QStringLiteral("LiczbaMcy"),        QStringLiteral("ILE_MCY"),
                      QStringLiteral("WYN_SREDNIE"),      QStringLiteral("MNOZNIK")};
    totals.AddRow({zloty(s.Przychody), zloty(s.Koszty), zloty(s.ZusS), zloty(s.Roznica), zloty(s.Podstawa), s.Stawka,
                   zloty(s.Skladka), zloty(s.Zaplacone), zloty(s.DoZaplaty), zloty(s.DoZwrotu), s.Miesiace, s.Miesiace,
                   zloty(s.WynagrodzenieSrednie), s.Mnoznik});
    call.Results.push_back(periods);
    call.Results.push_back(names);
    call.Results.push_back(totals);
}

QVariant column(const dormo::db::Cursor& row, const char* name)
{
    const int index = row.ColumnIndex(QString::fromLatin1(name));
    if (index < 0)
        throw Exception(QStringLiteral("Brak kolumny %1 w wyniku rocznego rozliczenia składki zdrowotnej.")
                            .arg(QString::fromLatin1(name)));
    return row.Value(index);
}

// An amount in the wide picture of the yearly statement.
QString wide(double value) { return FormatFloat(QStringLiteral("### ### ### ##0.00"), value); }
QString wide(const dormo::db::Cursor& row, const char* name) { return wide(column(row, name).toDouble()); }

QString dayMonth(const dormo::db::Cursor& row, const char* name)
{
    return QDate::fromString(column(row, name).toString().left(10), Qt::ISODate).toString(QStringLiteral("dd.MM"));
}

const QString kItem = QStringLiteral("%-80s%15s");
const QString kExplained = QStringLiteral("%15s  %-70s");

QString item(const QString& label, const QString& value) { return Format(kItem, {label, value}); }

// The parts both statements share: the title and the partner, the periods of each company, the
// names of the companies and the head of the computation; `income` chooses the columns of the
// general rules.
void yearlyHead(TTextStatement& text, dormo::db::Cursor& periods, dormo::db::Cursor* names, bool income, int year)
{
    const int width = income ? 112 : 96;
    text.Title(income ? QStringLiteral("ZESTAWIENIE DOCHODÓW I WYLICZENIE NALEŻNEJ, ROCZNEJ SKŁADKI ZDROWOTNEJ")
                      : QStringLiteral("ZESTAWIENIE PRZYCHODÓW I WYLICZENIE NALEŻNEJ, ROCZNEJ SKŁADKI ZDROWOTNEJ"));
    text.Line(QStringLiteral("Udziałowiec ") + TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1 +
              QStringLiteral(". Za rok : ") + QString::number(year));
    text.Line();
    text.Rule(u'=', width);
    text.Title(income ? QStringLiteral("1.DOCHODY W POSZCZEGÓLNYCH FIRMACH")
                      : QStringLiteral("1.PRZYCHODY W POSZCZEGÓLNYCH FIRMACH"));
    text.Line();
    const QString c9 = QStringLiteral("%10s%8s%8s%15s%15s%10s%15s%15s%15s");
    const QString c5 = QStringLiteral("%10s%8s%8s%10s%15s");
    if (income)
        text.Line(Format(c9, {QStringLiteral("Firma"), QStringLiteral("Od dn."), QStringLiteral("Do dn."),
                              QStringLiteral("Rem. pocz."), QStringLiteral("Rem. końc."), QStringLiteral("Udział %"),
                              QStringLiteral("Przychody"), QStringLiteral("Koszty"), QStringLiteral("Różnica rem.")}));
    else
        text.Line(Format(c5, {QStringLiteral("Firma"), QStringLiteral("Od dn."), QStringLiteral("Do dn."),
                              QStringLiteral("Udział %"), QStringLiteral("Przychody")}));
    text.Rule(u'=', width);
    for (periods.First(); !periods.AtEnd(); periods.Next()) {
        const QString company = QString::number(column(periods, "ID_Firmy").toInt());
        if (income)
            text.Line(Format(c9, {company, dayMonth(periods, "Data_Od"), dayMonth(periods, "Data_Do"),
                                  wide(periods, "Remanent_P"), wide(periods, "Remanent_K"),
                                  FormatFloat(QStringLiteral("#0.0000"), column(periods, "Udzial").toDouble()),
                                  wide(periods, "U_PRZYCHODY"), wide(periods, "U_KOSZTY"), wide(periods, "U_RR")}));
        else
            text.Line(Format(c5, {company, dayMonth(periods, "Data_Od"), dayMonth(periods, "Data_Do"),
                                  wide(periods, "Udzial"), wide(periods, "U_PRZYCHODY")}));
    }
    text.Rule(u'-', width);
    text.Line();
    text.Title(QStringLiteral("OBJAŚNIENIA SKRÓTÓW I KOLUMN"));
    text.Title(Format(QStringLiteral("%-15s  %-30s"), {QStringLiteral("Firma"), QStringLiteral("Nazwa firmy")}));
    for (; names && !names->AtEnd(); names->Next())
        text.Line(Format(QStringLiteral("%15d  %-30s"),
                         {column(*names, "ID_Firmy").toInt(), column(*names, "NAZWA_PELNA").toString()}));
    text.Line();
    text.Line(Format(kExplained, {QStringLiteral("Przychody"), QStringLiteral("Przychody firmy przypadające na udziałowca, "
                                                                            "z wyłączeniem niepodlegających ZUS")}));
}

// The head of the computation: its title, bold in the flat-rate statement only, and its columns.
void computationHead(TTextStatement& text, int width, bool boldTitle)
{
    text.Rule(u'=', width);
    const QString title = QStringLiteral("2. OBLICZENIE SKŁADKI ROCZNEJ UBEZPIECZENIA ZDROWOTNEGO");
    if (boldTitle)
        text.Title(title);
    else
        text.Line(title);
    text.Line();
    text.Line(item(QStringLiteral("  Pozycja"), QStringLiteral("Kwota")));
    text.Rule(u'=', width);
}

// Statement I: the income of the general rules and the linear tax, and the contribution from it.
void incomeStatement(TTextStatement& text, dormo::db::Cursor& periods, dormo::db::Cursor* names,
                     const dormo::db::Cursor& totals, int year)
{
    yearlyHead(text, periods, names, true, year);
    text.Line(Format(kExplained, {QStringLiteral("Koszty"), QStringLiteral("Koszty firmy przypadające na udziałowca, z "
                                                                         "wyłączeniem niepodlegających ZUS")}));
    text.Line(Format(kExplained,
                     {QStringLiteral("Różnica rem."), QStringLiteral("Różnica remanentów przypadająca na udziałowca")}));
    if (year == 2022)
        text.Line(Format(kExplained, {QString(), QStringLiteral("W roku 2022 dodatnie różnice remanentów nie są "
                                                                "uwzględniane w rocznej podstawie ZUS zdrowotnego")}));
    text.Line();
    computationHead(text, 112, false);
    text.Line(item(QStringLiteral("  2.1. Przychody łącznie *)"), wide(totals, "U_Przychody")));
    text.Line(item(QStringLiteral("  2.2. Koszty łącznie"), wide(totals, "U_Koszty")));
    text.Line(item(QStringLiteral("  2.3. Zapłacone składki na ubezpieczenie społeczne"), wide(totals, "U_ZUSS")));
    text.Line(item(QStringLiteral("  2.4. Różnice remanentów"), wide(totals, "U_RR")));
    text.Line(item(QStringLiteral("  2.5. Podstawa ubezpieczenia zdrowotnego **): [2.1] - [2.2] - [2.3] + [2.4]"),
                   wide(totals, "U_PODST_ZDROW")));
    text.Line(item(QStringLiteral("  2.6. Roczna składka ubezpieczenia zdrowotnego ***): [2.5] * ") +
                       FormatFloat(QStringLiteral("#0.00 "), column(totals, "Stawka").toDouble()) + u'%',
                   wide(totals, "U_ZUS_Z_ROCZNE")));
    text.Line(item(QStringLiteral("  2.7. Składki zapłacone w ciągu roku składkowego"), wide(totals, "U_ZUS_ZAPLAC")));
    text.Line(item(QStringLiteral("  2.8. Do zapłaty [2.6] - [2.7]"), wide(totals, "U_ZUS_DO_ZAPLATY")));
    text.Line(item(QStringLiteral("  2.9. Do zwrotu  [2.7] - [2.6]"), wide(totals, "U_ZUS_DO_ZWROTU")));
    text.Line();
    text.Title(QStringLiteral("UWAGI"));
    text.Line(QStringLiteral("   *) Z uwzględnieniem kwot obniżenia/podwyższenia podstawy ubezpieczenia zdrowotnego ze "
                             "składników formularza zaliczki na podatek."));

    // The two lower bounds: the minimum pay of the first day of the contribution year, at the
    // factor of the minimum base then in force, each rounded to the grosz.
    TADOConnection& db = *DataM->EditConnection;
    const QDate contributionYear(year, 2, 1);
    const double pay = dormo::database::KP_ZUS_Wynagrodzenie_Minimalne(db, TDateTime(contributionYear));
    const double factor = minimumBaseFactor(db, contributionYear);
    const QString reduced = qFuzzyCompare(factor, 1.0) ? QString() : FormatFloat(QStringLiteral("* ##0%"), factor * 100.0);
    const int months = column(totals, "LiczbaMcy").toInt();
    const qint64 payGrosze = qRound64(pay * 100.0);
    const qint64 minimum = qRound64(double(months) * double(payGrosze) * factor);
    text.Line(QStringLiteral("  **) Nie mniej, niż liczba miesięcy podlegania ubezpieczeniu pomnożona przez miesięczne "
                             "wynagrodzenie minimalne\r\n      pierwszego dnia roku składkowego , tj ") +
              FormatFloat(QStringLiteral("#"), months) + QStringLiteral(" *") + wide(pay) + u' ' + reduced +
              QStringLiteral(" =") + wide(double(minimum) / 100.0) + QStringLiteral(" zł."));
    text.Line(QStringLiteral(" ***) Nie mniej, niż 9% minimalnej podstawy ubezpieczenia zdrowotnego tj 9% *") +
              wide(double(months * payGrosze) / 100.0) + QStringLiteral(" zł ") + reduced + QStringLiteral(" =") +
              wide(double(qRound64(double(minimum) * 0.09)) / 100.0) + QStringLiteral(" zł."));
}

// Statement R: the flat-rate revenue and the contribution from the average pay.
void revenueStatement(TTextStatement& text, dormo::db::Cursor& periods, dormo::db::Cursor* names,
                      const dormo::db::Cursor& totals, int year)
{
    yearlyHead(text, periods, names, false, year);
    text.Line();
    text.Line();
    computationHead(text, 96, true);
    const qint64 revenue = qRound64(column(totals, "U_Przychody").toDouble() * 100.0);
    const qint64 social = qRound64(column(totals, "U_ZUSS").toDouble() * 100.0);
    text.Line(item(QStringLiteral("  2.1.  Przychody łącznie"), wide(totals, "U_Przychody")));
    text.Line(item(QStringLiteral("  2.2.  Zapłacone składki na ubezpieczenie społeczne"), wide(totals, "U_ZUSS")));
    text.Line(item(QStringLiteral("  2.3.  Przychody minus składki [2.1] - [2.2]"), wide(double(revenue - social) / 100.0)));
    text.Line(item(QStringLiteral("  2.4.  Ilość miesięcy podlegania ubezpieczeniu"),
                   FormatFloat(QStringLiteral("#0  "), column(totals, "ILE_MCY").toDouble())));
    text.Line(item(QStringLiteral("  2.5.  Wynagrodzenie przeciętne *)"), wide(totals, "WYN_SREDNIE")));
    text.Line(item(QStringLiteral("  2.6.  Mnożnik wynikający z kwoty w punkcie [2.3]"), wide(totals, "MNOZNIK")));
    text.Line(item(QStringLiteral("  2.7.  Roczna podstawa ubezpieczenia zdrowotnego [2.4] * [2.5] * [2.6]"),
                   wide(totals, "U_PODST_ZDROW")));
    text.Line(item(QStringLiteral("  2.8.  Roczna składka ubezpieczenia zdrowotnego [2.7] * 9.0% "),
                   wide(totals, "U_ZUS_Z_ROCZNE")));
    text.Line(item(QStringLiteral("  2.9.  Suma składek zapłacona w ciągu okresu"), wide(totals, "U_ZUS_ZAPLAC")));
    text.Line(item(QStringLiteral("  2.10. Do zapłaty [2.8] - [2.9]"), wide(totals, "U_ZUS_DO_ZAPLATY")));
    text.Line(item(QStringLiteral("  2.11. Do zwrotu  [2.9] - [2.8]"), wide(totals, "U_ZUS_DO_ZWROTU")));
    text.Line();
    text.Line();
    text.Line(QStringLiteral(" *) Na podstawie obwieszczeń Prezesa Głównego Urzędu Statystycznego w sprawie przeciętnego "
                             "\r\n    miesięcznego wynagrodzenia w sektorze przedsiębiorstw, włącznie z wypłatami z "
                             "zysku, \r\n    w czwartym kwartale ") +
              QString::number(year - 1) +
              QStringLiteral(" roku, w związku z art. 5 pkt 31 ustawy z dnia 27.08.2004 r. \r\n    o świadczeniach "
                             "opieki zdrowotnej finansowanych ze środków publicznych (Dz.U. z 2021 r.\r\n    poz. "
                             "1285, z późn. zm.1))"));
}

int yearlyHealthContribution(QWidget*)
{
    const TWaitCursor wait;
    TADOConnection& db = *DataM->EditConnection;
    const int partner = TAktualnyUdzialowiec::ID;
    const int year = MiesiacAktualny.Rok;
    const QDate month(year, MiesiacAktualny.Miesiac, 1);
    QDate from(year, 1, 1);
    QDate to(year, 12, 31);
    // A 2022 flat rate switched to the general rules is settled apart for each half of that year.
    if (year == 2022 && TPodatkiUdzialowca::GetRC_XS()) {
        if (month >= QDate(2022, 7, 1))
            from = QDate(2022, 7, 1);
        else
            to = QDate(2022, 6, 30);
    } else if (year >= 2025) {
        db.ExecProc(QStringLiteral("KP_U_XRC_Update"), {partner, iso(to), 0});
    }

    TADOCommand command;
    command.SetConnection(&db);
    command.CommandType = cmdStoredProc;
    command.SetCommandText(QStringLiteral("KP_ZUS_SkladkaRocznaZUS_Z_U"));
    TParameters& p = *command.Parameters();
    p.CreateParameter(QStringLiteral("@IDUdzialowca"), ftInteger, pdInput, 0, partner);
    p.CreateParameter(QStringLiteral("@DataOd"), ftDate, pdInput, 0, from);
    p.CreateParameter(QStringLiteral("@DataDo"), ftDate, pdInput, 0, to);
    p.CreateParameter(QStringLiteral("@Tryb"), ftInteger, pdInput, 0, 0);
    auto periods = command.Execute();

    const int method = TPodatkiUdzialowca::GetSposobRozliczaniaPodatku();
    if (method != 1 && method != 2)
        return 0;
    if (!periods || periods->AtEnd()) {
        MsgBox(QStringLiteral("Brak danych do sporządzenia zestawienia"), QStringLiteral("Informacja"), 64);
        return 0;
    }
    auto names = command.NextRecordset();
    auto totals = command.NextRecordset();
    if (!totals || totals->AtEnd())
        throw Exception(QStringLiteral("Roczne rozliczenie składki zdrowotnej nie zwróciło podsumowania."));

    TFWyniki& window = ResultsWindow();
    if (method == 1) {
        TTextStatement text(window, QStringLiteral("Zestawienie dochodów i wyliczenie należnej, rocznej składki zdrowotnej"));
        incomeStatement(text, *periods, names.get(), *totals, year);
    } else {
        TTextStatement text(window, QStringLiteral("Zestawienie przychodów i wyliczenie należnej, rocznej składki zdrowotnej"));
        revenueStatement(text, *periods, names.get(), *totals, year);
    }
    window.HeightSpin->setValue(8);
    window.ShowResults();
    return 1;
}
} // namespace

void RegisterIncomeStructure()
{
    const QStringList arguments{QStringLiteral("@IDUdzialowca"), QStringLiteral("@Data"), QStringLiteral("@Wariant"),
                                QStringLiteral("@Podatkowo")};
    for (const char* name : {"KP_X_StrukturaPrzychodu_2022", "KP_X_StrukturaPrzychodu_2025", "KP_X_StrukturaPrzychodu_2026"})
        dormo::db::RegisterProcedure({QString::fromLatin1(name), arguments, &structureProcedure});
    // The statement is worked out from the rows each time: nothing is cached to bring up to date.
    dormo::db::RegisterProcedure({QStringLiteral("KP_U_XRC_Update"),
                                  {QStringLiteral("@IDUdzialowca"), QStringLiteral("@Data"), QStringLiteral("@Tryb")},
                                  [](dormo::db::ProcedureCall& call) { call.IntArg(QStringLiteral("@IDUdzialowca")); }});
    RegisterWindow(QStringLiteral("mWMiesiacach"), &incomeInMonths);
    dormo::db::RegisterProcedure({QStringLiteral("KP_ZUS_SkladkaRocznaZUS_Z_U"),
                                  {QStringLiteral("@IDUdzialowca"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
                                   QStringLiteral("@Tryb")},
                                  &yearlyHealthProcedure});
    RegisterWindow(QStringLiteral("mZUSZRoczny"), &yearlyHealthContribution);
}

} // namespace Dormos
