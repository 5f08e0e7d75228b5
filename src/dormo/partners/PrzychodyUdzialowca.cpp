#include "dormo/partners/PrzychodyUdzialowca.h"

#include <algorithm>
#include <cmath>

#include <QHash>

#include "platform/db/ADOConnection.h"

namespace Dormos {

namespace {

constexpr int kColumnPairs = 9;

QString iso(const QDate& date) { return date.toString(Qt::ISODate); }
QDate day(const QVariant& value) { return QDate::fromString(value.toString().left(10), Qt::ISODate); }
qint64 grosze(const QVariant& value) { return value.isNull() ? 0 : qRound64(value.toDouble() * 100.0); }

// The companies in which the partner ever held a share.
const QString kFirmyUdzialowca = QStringLiteral(
    "select R2.ID_FIRMY from KP_REMANENT R2 join KP_UDZIALY U2 on U2.ID_REMANENTU = R2.ID where U2.ID_UDZIALOWCA = :p");

// Benefit codes of the maternity allowance and its parental and paternity periods.
bool maternity(const QString& code)
{
    static const QStringList codes{QStringLiteral("311"), QStringLiteral("319"), QStringLiteral("320"),
                                   QStringLiteral("327"), QStringLiteral("328")};
    return codes.contains(code.trimmed());
}

// The days of a company's register with their amounts by column (bucket), in one grouped pass.
struct CompanyDay
{
    int firma = 0;
    QDate dzien;
    TKwotyKolumn kwoty;
};

std::vector<CompanyDay> companyDays(TADOConnection& connection, int partner, const QDate& od, const QDate& doDnia,
                                    TRodzajEwidencji ewidencja)
{
    const bool flat = ewidencja == TRodzajEwidencji::Ryczalt;
    const QString date = flat ? QStringLiteral("Data_Uzyskania_Przychodu") : QStringLiteral("DATA_ZAPISU");
    const QString kind =
        flat ? QStringLiteral("RodzajDzial between 300 and 399") : QStringLiteral("coalesce(RodzajDzial, 100) < 200");
    const TSumyKolumnDnia query = SumyKolumnDnia(date);
    const QString& select = query.Select;
    const QString& groups = query.Grupowanie;
    std::vector<CompanyDay> days;
    QHash<QPair<int, QDate>, size_t> index;
    for (auto r = connection.Query(select + QStringLiteral(" from KP_ZAPIS where ID_FIRMY in (%1) and "
                                                           "IDDokumentuNadrzednego = 0 and %2 >= :od and %2 < :przed and "
                                                           "%3 group by ")
                                                .arg(kFirmyUdzialowca, date, kind) +
                                       groups,
                                   {{QStringLiteral("p"), partner},
                                    {QStringLiteral("od"), iso(od)},
                                    {QStringLiteral("przed"), iso(doDnia.addDays(1))}});
         r && !r->AtEnd(); r->Next()) {
        const QDate when = day(r->Value(1));
        if (!when.isValid())
            continue;
        const QPair<int, QDate> key(r->Value(0).toInt(), when);
        auto found = index.find(key);
        if (found == index.end()) {
            found = index.insert(key, days.size());
            days.push_back({key.first, when, {}});
        }
        TKwotyKolumn& sums = days[*found].kwoty;
        for (int i = 0; i < kColumnPairs; ++i) {
            const QVariant column = r->Value(2 + 2 * i);
            if (!column.isNull() && column.toInt() != 0)
                sums[column.toInt()] += grosze(r->Value(3 + 2 * i));
        }
    }
    std::sort(days.begin(), days.end(), [](const CompanyDay& a, const CompanyDay& b) {
        return a.dzien != b.dzien ? a.dzien < b.dzien : a.firma < b.firma;
    });
    return days;
}

// A relief period of the partner; the request withdrawn ends it the day before.
struct ReliefPeriod
{
    QDate od, doDnia;
    QString nazwa;
};

std::vector<ReliefPeriod> reliefPeriods(TADOConnection& connection, int partner, const QDate& od, const QDate& doDnia)
{
    std::vector<ReliefPeriod> periods;
    for (auto r = connection.Query(
             QStringLiteral("select substr(Z.OdDnia, 1, 10), substr(Z.DoDnia, 1, 10), substr(Z.DataRezygnacji, 1, 10), "
                            "R.Nazwa from KP_UDZIALOWIEC_OKRES_ZWOLNIENIA Z join KP_OKRES_ZWOLNIENIA_RODZAJ R on "
                            "R.ID = Z.IDRodzaju where Z.ID_UDZIALOWCA = :p and R.DlaUdzialowca = 1 and "
                            "Z.OdDnia < :przed and Z.DoDnia >= :od order by Z.OdDnia, Z.IDRodzaju"),
             {{QStringLiteral("p"), partner}, {QStringLiteral("od"), iso(od)}, {QStringLiteral("przed"), iso(doDnia.addDays(1))}});
         r && !r->AtEnd(); r->Next()) {
        ReliefPeriod period{day(r->Value(0)), day(r->Value(1)), r->Value(3).toString()};
        const QDate withdrawn = day(r->Value(2));
        if (withdrawn.isValid() && withdrawn <= period.doDnia)
            period.doDnia = withdrawn.addDays(-1);
        if (period.od.isValid() && period.doDnia.isValid() && period.od <= period.doDnia)
            periods.push_back(period);
    }
    return periods;
}

// Hands out the exempt part of amounts taken in date order until the yearly limit is used up.
class ExemptionLimit
{
public:
    explicit ExemptionLimit(std::vector<ReliefPeriod> periods) : m_periods(std::move(periods)) {}

    // The exempt part of an amount (grosze, unrounded) received on the day, and its relief.
    double Take(const QDate& when, double amount, QString* relief)
    {
        if (amount <= 0 || m_left <= 0)
            return 0;
        for (const ReliefPeriod& p : m_periods) {
            if (when < p.od || when > p.doDnia)
                continue;
            const double exempt = std::min(amount, m_left);
            m_left -= exempt;
            *relief = p.nazwa;
            return exempt;
        }
        return 0;
    }

private:
    std::vector<ReliefPeriod> m_periods;
    double m_left = double(kLimitZwolnieniaPIT0);
};

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, std::clamp(decimals, 0, 12));
    return std::round(value * scale) / scale;
}

} // namespace

qint64 TPrzychodOkresu::Przychod() const
{
    qint64 sum = 0;
    for (qint64 v : PrzychodF)
        sum += v;
    return sum;
}

qint64 TPrzychodOkresu::PrzychodUdzialowca() const
{
    qint64 sum = 0;
    for (qint64 v : PrzychodU)
        sum += v;
    return sum;
}

qint64 TPrzychodOkresu::ZwolnioneRazem() const
{
    qint64 sum = 0;
    for (qint64 v : Zwolnione)
        sum += v;
    return sum;
}

std::vector<TOkresStalegoUdzialu> OkresyUdzialow(TADOConnection& connection, int partner, const QDate& od, const QDate& doDnia,
                                          int precision)
{
    // Stock-takings of the partner's companies in date order, each with his share (0 where he has none).
    QMap<int, std::vector<std::pair<QDate, double>>> stock;
    for (auto r = connection.Query(
             QStringLiteral("select R.ID_FIRMY, substr(R.DATA, 1, 10), coalesce(U.PROCENT, 0) from KP_REMANENT R "
                            "left join KP_UDZIALY U on U.ID_REMANENTU = R.ID and U.ID_UDZIALOWCA = :p "
                            "where R.DATA is not null and R.DATA < :przed and R.ID_FIRMY in (") +
                 kFirmyUdzialowca + QStringLiteral(") order by R.ID_FIRMY, R.DATA, R.ID"),
             {{QStringLiteral("p"), partner}, {QStringLiteral("przed"), iso(doDnia.addDays(1))}});
         r && !r->AtEnd(); r->Next())
        stock[r->Value(0).toInt()].push_back({day(r->Value(1)), roundTo(r->Value(2).toDouble(), precision)});

    std::vector<TOkresStalegoUdzialu> periods;
    for (auto it = stock.cbegin(); it != stock.cend(); ++it) {
        const auto& takings = it.value();
        if (takings.empty())
            continue;
        // The share in force on the first day (none before the company's first stock-taking),
        // then each change after it.
        double share = 0;
        for (const auto& [when, percent] : takings)
            if (when <= od)
                share = percent;
        TOkresStalegoUdzialu current{it.key(), od, doDnia, share};
        for (const auto& [when, percent] : takings) {
            if (when <= od || when > doDnia || percent == current.Udzial)
                continue;
            current.Do = when.addDays(-1);
            if (current.Udzial > 0)
                periods.push_back(current);
            current = {it.key(), when, doDnia, percent};
        }
        if (current.Udzial > 0)
            periods.push_back(current);
    }
    return periods;
}

TPrzychodyUdzialowca PrzychodyUdzialowca(TADOConnection& connection, int partner, const QDate& od, const QDate& doDnia,
                                         TRodzajEwidencji ewidencja, int precision)
{
    TPrzychodyUdzialowca result;
    if (!od.isValid() || !doDnia.isValid() || od > doDnia)
        return result;
    const std::vector<TOkresStalegoUdzialu> shares = OkresyUdzialow(connection, partner, od, doDnia, precision);
    for (const TOkresStalegoUdzialu& share : shares)
        result.Okresy.push_back({share});
    // The periods of each company, in date order, by the company.
    QHash<int, std::vector<size_t>> byCompany;
    for (size_t i = 0; i < result.Okresy.size(); ++i)
        byCompany[result.Okresy[i].Okres.Firma].push_back(i);

    for (auto r = connection.Query(
             QStringLiteral("select substr(OKRES_OD, 1, 10), substr(OKRES_DO, 1, 10), KOD_SWIADCZENIA, KWOTA from "
                            "KP_SWIADCZENIE_UDZIALOWCA where ID_UDZIALOWCA = :p and KWOTA <> 0 and OKRES_OD < :przed and "
                            "coalesce(OKRES_DO, OKRES_OD) >= :od order by OKRES_OD, ID"),
             {{QStringLiteral("p"), partner}, {QStringLiteral("od"), iso(od)}, {QStringLiteral("przed"), iso(doDnia.addDays(1))}});
         r && !r->AtEnd(); r->Next()) {
        const QDate from = day(r->Value(0));
        const QDate to = r->Value(1).isNull() ? from : day(r->Value(1));
        result.Swiadczenia.push_back({from, to, maternity(r->Value(2).toString()), grosze(r->Value(3))});
    }

    const bool flat = ewidencja == TRodzajEwidencji::Ryczalt;
    const std::vector<CompanyDay> days = companyDays(connection, partner, od, doDnia, ewidencja);
    ExemptionLimit limit(reliefPeriods(connection, partner, od, doDnia));
    std::vector<std::array<double, kKoszykiRyczaltu + 1>> exempt(result.Okresy.size());
    QMap<QString, double> byRelief;
    std::vector<double> benefitExempt(result.Swiadczenia.size());

    // Revenue and benefits take the limit in the order they came; a benefit counts on its last day.
    size_t benefit = 0;
    const auto takeBenefitsUpTo = [&](const QDate& until) {
        for (; benefit < result.Swiadczenia.size() && result.Swiadczenia[benefit].Do <= until; ++benefit) {
            const TSwiadczenieUdzialowca& b = result.Swiadczenia[benefit];
            QString relief;
            // Only the maternity allowance is exempt under the reliefs.
            if (b.Macierzynski)
                benefitExempt[benefit] = limit.Take(b.Do, double(b.Kwota), &relief);
        }
    };
    for (const CompanyDay& d : days) {
        takeBenefitsUpTo(d.dzien.addDays(-1));
        const auto owned = byCompany.constFind(d.firma);
        if (owned == byCompany.cend())
            continue;
        const auto in = std::find_if(owned->begin(), owned->end(), [&](size_t i) {
            return result.Okresy[i].Okres.Od <= d.dzien && d.dzien <= result.Okresy[i].Okres.Do;
        });
        if (in == owned->end())
            continue;
        TPrzychodOkresu& period = result.Okresy[*in];
        const double share = period.Okres.Udzial / 100.0;
        TKoszyki amounts{};
        if (flat) {
            for (int rate = 1; rate <= kKoszykiRyczaltu; ++rate)
                amounts[rate] = d.kwoty.value(rate);
        } else {
            amounts[0] = PrzychodKsiegi(d.kwoty);
            period.KosztyF += KosztyKsiegi(d.kwoty);
        }
        for (int b = 0; b <= kKoszykiRyczaltu; ++b) {
            if (amounts[b] == 0)
                continue;
            period.PrzychodF[b] += amounts[b];
            QString relief;
            const double taken = limit.Take(d.dzien, double(amounts[b]) * share, &relief);
            exempt[*in][b] += taken;
            if (taken > 0)
                byRelief[relief] += taken;
        }
    }
    takeBenefitsUpTo(doDnia.addYears(1));

    for (size_t i = 0; i < result.Okresy.size(); ++i) {
        TPrzychodOkresu& p = result.Okresy[i];
        const double share = p.Okres.Udzial / 100.0;
        for (int b = 0; b <= kKoszykiRyczaltu; ++b) {
            p.PrzychodU[b] = qRound64(double(p.PrzychodF[b]) * share);
            p.Zwolnione[b] = std::clamp<qint64>(qRound64(exempt[i][b]), 0, std::max<qint64>(p.PrzychodU[b], 0));
        }
        p.KosztyU = qRound64(double(p.KosztyF) * share);
        const qint64 revenue = p.PrzychodUdzialowca();
        // Costs of exempt revenue are not set against the taxed one.
        p.KosztyUOp = revenue > 0 ? p.KosztyU - qRound64(double(p.KosztyU) * double(p.ZwolnioneRazem()) / double(revenue))
                                  : p.KosztyU;
    }
    for (size_t i = 0; i < result.Swiadczenia.size(); ++i)
        result.Swiadczenia[i].Zwolnione = qRound64(benefitExempt[i]);
    for (auto it = byRelief.cbegin(); it != byRelief.cend(); ++it)
        result.ZwolnioneWgUlgi[it.key()] = qRound64(it.value());
    return result;
}

TSumyKolumnDnia SumyKolumnDnia(const QString& dateColumn)
{
    TSumyKolumnDnia sums{QStringLiteral("select ID_FIRMY, substr(%1, 1, 10), KOLUMNA, sum(wartosc_kolumny1)").arg(dateColumn),
                         QStringLiteral("ID_FIRMY, substr(%1, 1, 10), KOLUMNA").arg(dateColumn)};
    for (int i = 2; i <= kColumnPairs; ++i) {
        sums.Select += QStringLiteral(", kolumna%1, sum(wartosc_kolumny%1)").arg(i);
        sums.Grupowanie += QStringLiteral(", kolumna%1").arg(i);
    }
    return sums;
}

} // namespace Dormos
