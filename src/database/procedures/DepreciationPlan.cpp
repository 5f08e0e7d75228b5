#include "database/procedures/DepreciationPlan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <vector>

#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

const QString kZeroDate = QStringLiteral("1899-12-30");
// How far a plan may reach: an asset is never depreciated over more than a century and a half.
constexpr int kHorizonMonths = 12 * 150;

// A computed amount to the grosz, half a grosz away from zero.
double Money(double value)
{
    return TAlgoTools::Round(value, 0.01);
}

// A sum or difference of amounts already in grosze back on its grosz: it lies within a
// fraction of a grosz of one, so no half-way case can arise and plain rounding is exact.
double Grosze(double value)
{
    return double(std::llround(value * 100.0)) / 100.0;
}

// Months counted from year 0, so that consecutive months differ by one.
int MonthOf(const QDate& date)
{
    return date.year() * 12 + date.month() - 1;
}

int MonthOf(const QString& isoDate)
{
    const QDate date = QDate::fromString(isoDate.left(10), Qt::ISODate);
    return date.isValid() ? MonthOf(date) : 0;
}

QDate FirstDay(int month)
{
    return QDate(month / 12, month % 12 + 1, 1);
}

QDate LastDay(int month)
{
    return FirstDay(month).addMonths(1).addDays(-1);
}

bool IsZeroDate(const QString& isoDate)
{
    return isoDate.isEmpty() || isoDate.left(10) <= QStringLiteral("1900-01-01");
}

bool IsWriteOff(int kind)
{
    return kind == 3 || kind == 4 || kind == 6 || kind == 12 || kind == 13;
}

bool ChangesValue(int kind)
{
    return kind == 1 || kind == 2 || kind == 9;
}

// The method types whose coefficients a strategy (SPOSOB_AMORTYZACJI 1..5) uses.
QList<int> StrategyTypes(int strategy)
{
    switch (strategy) {
    case 1:
        return {1};
    case 2:
        return {1, 2};
    case 3:
        return {1, 3};
    case 4:
        return {1, 2, 3};
    default:
        return {};
    }
}

// The degressive rate may be raised by a coefficient of at most 2,0 (art. 22k ust. 1).
constexpr double kMaxDegressiveCoefficient = 2.0;

double DefaultCoefficient(int type)
{
    return type == 2 ? kMaxDegressiveCoefficient : 1.0;
}

// One operation of the asset as the values are computed over them.
struct Operation
{
    qint64 id = 0; // 0: a row of the new plan, written after the others
    QString date;
    int kind = 0;
    double value = 0.0;
    double initial = 0.0;
    double depreciated = 0.0;
    double balance = 0.0;
    double coefficient = 0.0;
    bool changed = false;
};

std::vector<Operation> ReadOperations(TADOConnection& connection, int asset)
{
    std::vector<Operation> operations;
    for (db::Recordset rows = connection.Query(
             QStringLiteral("select ID, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, WARTOSC_POCZATKOWA, wartosc_umorzenia, "
                            "SALDO from KP_ST_OPERACJA where ID_SRODKA = :id"),
             {{QStringLiteral("id"), asset}});
         rows && !rows->AtEnd(); rows->Next())
        operations.push_back({.id = rows->Value(0).toLongLong(),
                              .date = rows->Value(1).toString().left(10),
                              .kind = rows->Value(2).toInt(),
                              .value = rows->Value(3).toDouble(),
                              .initial = rows->Value(4).toDouble(),
                              .depreciated = rows->Value(5).toDouble(),
                              .balance = rows->Value(6).toDouble()});
    return operations;
}

// The running values in date order: the initial value after the operation, what is written off
// up to it and the balance; a row whose stored values differ is marked changed. New rows (id 0)
// follow the stored rows of their day, as they get the higher keys.
void ComputeValues(std::vector<Operation>& operations)
{
    std::stable_sort(operations.begin(), operations.end(), [](const Operation& a, const Operation& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.kind != b.kind) return a.kind < b.kind;
        const qint64 ka = a.id == 0 ? std::numeric_limits<qint64>::max() : a.id;
        const qint64 kb = b.id == 0 ? std::numeric_limits<qint64>::max() : b.id;
        return ka < kb;
    });
    double initial = 0.0;
    double depreciated = 0.0;
    for (Operation& op : operations) {
        if (ChangesValue(op.kind))
            initial = Grosze(initial + op.value);
        else if (IsWriteOff(op.kind))
            depreciated = Grosze(depreciated - op.value);
        const double balance = Grosze(initial - depreciated);
        op.changed = op.id == 0 || std::abs(op.initial - initial) > 0.001 ||
                     std::abs(op.depreciated - depreciated) > 0.001 || std::abs(op.balance - balance) > 0.001;
        op.initial = initial;
        op.depreciated = depreciated;
        op.balance = balance;
    }
}

// New rows go in statements of many rows each: a building's plan holds hundreds.
constexpr int kRowsPerInsert = 100;

QString InsertStatement(int rows)
{
    QString sql = QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, "
                                 "WARTOSC_POCZATKOWA, wartosc_umorzenia, SALDO, aktualny_wspolczynnik, "
                                 "ID_METODY_AMORTYZACJI) values ");
    for (int i = 0; i < rows; ++i) {
        if (i > 0) sql += QStringLiteral(", ");
        sql += QStringLiteral("(:a%1, :d%1, 4, :v%1, :p%1, :u%1, :s%1, :w%1, :m%1)").arg(i);
    }
    return sql;
}

void InsertRows(TADOConnection& connection, int asset, int method, const std::vector<const Operation*>& rows)
{
    static const QString full = InsertStatement(kRowsPerInsert);
    for (size_t start = 0; start < rows.size(); start += kRowsPerInsert) {
        const size_t count = std::min<size_t>(kRowsPerInsert, rows.size() - start);
        QVariantList values;
        values.reserve(int(count) * 8);
        for (size_t i = start; i < start + count; ++i) {
            const Operation& op = *rows[i];
            values << asset << op.date << op.value << op.initial << op.depreciated << op.balance << op.coefficient
                   << method;
        }
        connection.Run(count == size_t(kRowsPerInsert) ? full : InsertStatement(int(count)), values);
    }
}

void WriteValues(TADOConnection& connection, int asset, int method, std::vector<Operation>& operations)
{
    ComputeValues(operations);
    std::vector<const Operation*> added;
    for (const Operation& op : operations) {
        if (!op.changed) continue;
        if (op.id == 0)
            added.push_back(&op);
        else
            connection.Exec(QStringLiteral("update KP_ST_OPERACJA set WARTOSC_POCZATKOWA = :p, wartosc_umorzenia = :u, "
                                           "SALDO = :s where ID = :id"),
                            {{QStringLiteral("p"), op.initial},
                             {QStringLiteral("u"), op.depreciated},
                             {QStringLiteral("s"), op.balance},
                             {QStringLiteral("id"), op.id}});
    }
    InsertRows(connection, asset, method, added);
    connection.Exec(QStringLiteral("update KP_SRODEK_TRWALY set WARTOSC_PRZYJECIA = coalesce((select sum(WARTOSC_OPERACJI) "
                                   "from KP_ST_OPERACJA where ID_SRODKA = :id and RODZAJ = 1), 0) where ID = :id"),
                    {{QStringLiteral("id"), asset}});
}

// A value in force from a month on: rates, multipliers, coefficients.
struct Dated
{
    int month = 0; // the first month it applies to (0: from the beginning)
    double value = 0.0;
};

// The value of the latest row in force in the month; the fallback when none is.
double InForce(const std::vector<Dated>& rows, int month, double fallback)
{
    double result = fallback;
    for (const Dated& row : rows) {
        if (row.month > month) break;
        result = row.value;
    }
    return result;
}

// The last day of the month as its ISO text, as the plan's rows are dated.
QString LastDayText(int month)
{
    const QDate day = LastDay(month);
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year(), day.month(), day.day());
    return QString::fromLatin1(text, 10);
}

struct AssetRow
{
    int company = 0;
    QString accepted;
    QString struckOff;
    int method = 1;
    int period = 1;
    int mask = 4095;
    bool keepYearlyAmount = true;
    bool amorWZaw = false;
};

class Planner
{
public:
    Planner(TADOConnection& connection, int asset)
        : m_db(connection), m_asset(asset)
    {
    }

    // 0 planned, -1 the first instalment below a grosz.
    int Run(const TDateTime& from, qint64 oneOffGrosze, bool withOneOff, std::optional<bool> amorWZaw)
    {
        if (!readAsset()) throw EADOError(QStringLiteral("Nie znaleziono środka trwałego %1.").arg(m_asset));
        if (amorWZaw) m_row.amorWZaw = *amorWZaw;
        KP_STWstawDomyslneMnozniki(m_db, m_asset, m_row.method, 0);
        m_db.Exec(QStringLiteral("delete from KP_ST_OPERACJA where ID_SRODKA = :id and RODZAJ in (4, 6) and ID_ZAPISU = 0"),
                  {{QStringLiteral("id"), m_asset}});
        m_operations = ReadOperations(m_db, m_asset);
        readRates();
        readCoefficients();
        readSuspensions();
        indexOperations();
        if (!plan(from, oneOffGrosze, withOneOff)) return -1;
        WriteValues(m_db, m_asset, m_row.method, m_operations);
        return 0;
    }

private:
    bool readAsset()
    {
        const db::Recordset row = m_db.Query(
            QStringLiteral("select ID_FIRMY, DATA_PRZYJECIA, DATA_WYKRESLENIA, SPOSOB_AMORTYZACJI, ODPIS_SEZONOWY, SEZONY, "
                           "ODPIS_SEZONOWY_SPOSOB, AmorWZaw from KP_SRODEK_TRWALY where ID = :id"),
            {{QStringLiteral("id"), m_asset}});
        if (!row || row->AtEnd()) return false;
        m_row.company = row->Value(0).toInt();
        m_row.accepted = row->Value(1).toString().left(10);
        m_row.struckOff = row->Value(2).toString().left(10);
        m_row.method = row->Value(3).toInt();
        m_row.period = row->Value(4).toInt();
        m_row.mask = row->Value(5).toInt() & 4095;
        m_row.keepYearlyAmount = row->Value(6).toInt() != 0;
        m_row.amorWZaw = row->Value(7).toInt() != 0;
        return true;
    }

    void readRates()
    {
        for (db::Recordset rows = m_db.Query(QStringLiteral("select od_dnia, stawka * mnoznik from KP_stawka_amortyzacyjna "
                                                            "where id_srodka = :id order by od_dnia, ID"),
                                             {{QStringLiteral("id"), m_asset}});
             rows && !rows->AtEnd(); rows->Next())
            m_rates.push_back({MonthOf(rows->Value(0).toString()), rows->Value(1).toDouble()});
    }

    void readCoefficients()
    {
        for (db::Recordset rows = m_db.Query(QStringLiteral("select ID_TYPU_AMORTYZACJI, DATA_OD, WSPOLCZYNNIK from "
                                                            "KP_ST_PARAMETRY_AMORTYZACJI where ID_SRODKA = :id order by "
                                                            "DATA_OD, ID"),
                                             {{QStringLiteral("id"), m_asset}});
             rows && !rows->AtEnd(); rows->Next()) {
            const int type = rows->Value(0).toInt();
            if (type < 1 || type > 3) continue;
            // In force from the first whole month on or after its day; the zero date from the beginning.
            const QString from = rows->Value(1).toString().left(10);
            const QDate day = QDate::fromString(from, Qt::ISODate);
            const int month = IsZeroDate(from) || !day.isValid() ? 0 : MonthOf(day) + (day.day() == 1 ? 0 : 1);
            m_coefficients[type].push_back({month, rows->Value(2).toDouble()});
        }
    }

    void readSuspensions()
    {
        for (db::Recordset rows = m_db.Query(QStringLiteral("select DataOd, DataDo from KP_ZAWIESZ where ID_FIRMY = :f"),
                                             {{QStringLiteral("f"), m_row.company}});
             rows && !rows->AtEnd(); rows->Next()) {
            const QVariant to = rows->Value(1);
            m_companySuspensions.push_back(
                {MonthOf(rows->Value(0).toString()), to.isNull() || to.toString().isEmpty() ? kHorizonMonths * 100 : MonthOf(to.toString())});
        }
    }

    double rateAt(int month) const
    {
        const double fallback = m_rates.empty() ? 0.0 : m_rates.front().value;
        return InForce(m_rates, month, fallback) / 100.0;
    }

    double coefficientAt(int type, int month) const
    {
        return InForce(m_coefficients[type], month, DefaultCoefficient(type));
    }

    // The asset's own suspension (10) lasts from the month after it through the month of the
    // resumption (11); the company's, unless the asset is depreciated in it, likewise.
    bool suspended(int month) const
    {
        int state = 0;
        for (const auto& [at, kind] : m_pauses) {
            if (at >= month) break;
            state = kind;
        }
        if (state == 10) return true;
        if (m_row.amorWZaw) return false;
        for (const auto& [from, to] : m_companySuspensions)
            if (from < month && month <= to) return true;
        return false;
    }

    // Kinds 1, 2 and 9 change the value from the month after theirs.
    double valueAt(int month) const
    {
        double value = 0.0;
        for (const auto& [at, change] : m_valueChanges) {
            if (at >= month) break;
            value += change;
        }
        return Grosze(value);
    }

    void indexOperations()
    {
        std::vector<std::pair<QString, int>> pauses;
        for (const Operation& op : m_operations) {
            if (ChangesValue(op.kind)) m_valueChanges.push_back({MonthOf(op.date), op.value});
            if (op.kind == 10 || op.kind == 11) pauses.push_back({op.date, op.kind});
        }
        std::stable_sort(m_valueChanges.begin(), m_valueChanges.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::stable_sort(pauses.begin(), pauses.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [date, kind] : pauses) m_pauses.push_back({MonthOf(date), kind});
    }

    bool ticked(int month) const { return (m_row.mask >> (month % 12)) & 1; }

    void addRow(int month, double amount, double coefficient)
    {
        m_operations.push_back({.id = 0,
                                .date = LastDayText(month),
                                .kind = 4,
                                .value = -Grosze(amount),
                                .coefficient = coefficient});
        ++m_planned;
    }

    // A base amount below one grosz: before any row it stops the plan, after one it fails it.
    bool tooSmall(double amount) const
    {
        if (amount >= 0.005) return false;
        if (m_planned == 0) return true;
        throw EADOError(QStringLiteral("%1: kolejna rata amortyzacji środka trwałego %2 jest mniejsza niż 1 grosz.")
                            .arg(QString::fromLatin1(SmallInstalmentError))
                            .arg(m_asset));
    }

    bool plan(const TDateTime& from, qint64 oneOffGrosze, bool withOneOff)
    {
        const int accepted = MonthOf(m_row.accepted);
        int start = accepted + 1;
        double written = 0.0; // booked write-offs and the planned ones as they are planned
        bool oneOffBooked = false;
        bool anyBooked = false;
        for (const Operation& op : m_operations) {
            if (!IsWriteOff(op.kind)) continue;
            written = Grosze(written - op.value);
            anyBooked = true;
            if (op.kind == 13) oneOffBooked = true;
            if (op.kind != 12 && op.kind != 13) start = std::max(start, MonthOf(op.date) + 1);
        }
        if (!from.IsEmpty() && from.Date() > QDate(1900, 1, 1)) start = std::max(start, MonthOf(from.Date()));
        const int last = IsZeroDate(m_row.struckOff) ? accepted + kHorizonMonths
                                                     : std::min(accepted + kHorizonMonths, MonthOf(m_row.struckOff));

        // Written off in full at once: the whole value left, in the acceptance month.
        if (m_row.method == 5) {
            const int month = anyBooked ? start : accepted;
            const double rest = Grosze(valueAt(month + 1) - written);
            if (tooSmall(rest)) return false;
            addRow(month, rest, 1.0);
            return true;
        }
        // Within the one-off limit: the amount in the acceptance month, the rest as the method
        // that follows.
        if ((m_row.method == 3 || m_row.method == 4) && withOneOff && oneOffGrosze > 0 && !oneOffBooked && !anyBooked) {
            const double amount = std::min(Money(double(oneOffGrosze) / 100.0), Grosze(valueAt(accepted + 1) - written));
            if (amount >= 0.005) {
                addRow(accepted, amount, 1.0);
                written = Grosze(written + amount);
            }
        }

        const bool degressive = m_row.method == 2 || m_row.method == 4;
        const bool seasonal = m_row.period <= 1 && m_row.mask != 4095;
        const int tickedMonths = std::popcount(unsigned(m_row.mask));
        const bool postEveryMonth = m_row.period <= 1;
        bool linearNow = !degressive;
        int year = -1;
        double yearAmount = 0.0;
        double yearTarget = 0.0;
        double yearPlanned = 0.0;
        double carried = 0.0; // accrued in quarterly or yearly write-off, not yet written
        double carriedCoefficient = 1.0;
        double lastValue = -1.0, lastRate = -1.0, lastCoefficient = -1.0, linearBase = 0.0;

        for (int month = start; month <= accepted + kHorizonMonths; ++month) {
            if (month > last) {
                // Struck off: what was accrued goes in the month of the strike-off.
                if (carried >= 0.005) addRow(last, carried, carriedCoefficient);
                break;
            }
            const double value = valueAt(month);
            const double remaining = Grosze(value - written);
            if (remaining < 0.005 && carried < 0.005) break;
            if (suspended(month)) continue;

            if (remaining >= 0.005 && (!seasonal || ticked(month))) {
                const double rate = rateAt(month);
                const double linearCoefficient = coefficientAt(1, month);
                double coefficient = linearCoefficient;
                double base = 0.0;
                if (degressive) {
                    // The year's amount is fixed at its first month: the net value at the start of
                    // the year at the raised rate, until it falls below the linear amount.
                    if (month / 12 != year) {
                        year = month / 12;
                        const double linear = Money(value * rate * linearCoefficient);
                        if (!linearNow) {
                            const double raised = std::min(coefficientAt(2, month), kMaxDegressiveCoefficient);
                            const double amount = Money(remaining * rate * raised);
                            if (amount < linear) linearNow = true;
                            else yearAmount = amount;
                        }
                        if (linearNow) yearAmount = linear;
                        const int monthsLeft = 12 - month % 12;
                        yearTarget = Money(yearAmount * monthsLeft / 12.0);
                        yearPlanned = 0.0;
                    }
                    if (!linearNow) coefficient = std::min(coefficientAt(2, month), kMaxDegressiveCoefficient);
                    base = seasonal && m_row.keepYearlyAmount ? Money(yearAmount / tickedMonths) : Money(yearAmount / 12.0);
                    if (tooSmall(base)) return false;
                    if (!seasonal && month % 12 == 11) base = Grosze(yearTarget - yearPlanned);
                } else {
                    // The same value, rate and coefficient give the same instalment as last month.
                    if (value != lastValue || rate != lastRate || linearCoefficient != lastCoefficient) {
                        const double yearly = value * rate * linearCoefficient;
                        linearBase = seasonal && m_row.keepYearlyAmount ? Money(yearly / tickedMonths) : Money(yearly / 12.0);
                        lastValue = value;
                        lastRate = rate;
                        lastCoefficient = linearCoefficient;
                    }
                    base = linearBase;
                    if (tooSmall(base)) return false;
                }
                const double amount = std::min(std::max(base, 0.0), remaining);
                written = Grosze(written + amount);
                yearPlanned = Grosze(yearPlanned + amount);
                carried = Grosze(carried + amount);
                carriedCoefficient = coefficient;
            }
            if (carried >= 0.005 && (postEveryMonth || ticked(month))) {
                addRow(month, carried, carriedCoefficient);
                carried = 0.0;
            }
        }
        return true;
    }

    TADOConnection& m_db;
    int m_asset;
    AssetRow m_row;
    std::vector<Operation> m_operations;
    std::vector<Dated> m_rates;
    std::vector<Dated> m_coefficients[4];
    std::vector<std::pair<int, int>> m_companySuspensions;
    std::vector<std::pair<int, double>> m_valueChanges;
    std::vector<std::pair<int, int>> m_pauses;
    int m_planned = 0;
};

} // namespace

int KP_STGenerujPlanAmortyzacyjny(TADOConnection& connection, int asset, const TDateTime& from, qint64 oneOffGrosze,
                                  bool withOneOff, std::optional<bool> amorWZaw)
{
    int result = 0;
    connection.RunInTransaction([&](TADOConnection& c) {
        result = Planner(c, asset).Run(from, oneOffGrosze, withOneOff, amorWZaw);
        // A stopped plan leaves the previous one as it was.
        return result == 0;
    });
    return result;
}

void KP_STObliczWartosci(TADOConnection& connection, int asset)
{
    const int method = connection
                           .Scalar(QStringLiteral("select SPOSOB_AMORTYZACJI from KP_SRODEK_TRWALY where ID = :id"),
                                   {{QStringLiteral("id"), asset}})
                           .toInt();
    std::vector<Operation> operations = ReadOperations(connection, asset);
    WriteValues(connection, asset, method, operations);
}

PlanSummary KP_STPodaj_Dane(TADOConnection& connection, int asset)
{
    PlanSummary summary;
    summary.Today = QDate::currentDate();
    summary.End = QDate(1900, 1, 1);
    const QVariantMap id{{QStringLiteral("id"), asset}};
    summary.Value = Money(connection
                              .Scalar(QStringLiteral("select coalesce(sum(WARTOSC_OPERACJI), 0) from KP_ST_OPERACJA where "
                                                     "ID_SRODKA = :id and RODZAJ in (1, 2, 9)"),
                                      id)
                              .toDouble());
    const db::Recordset next = connection.Query(QStringLiteral("select WARTOSC_OPERACJI from KP_ST_OPERACJA where ID_SRODKA = "
                                                               ":id and RODZAJ in (4, 6) and ID_ZAPISU = 0 order by "
                                                               "DATA_OPERACJI, ID limit 1"),
                                                id);
    if (next && !next->AtEnd()) summary.NextInstalment = Money(-next->Value(0).toDouble());
    const QVariant end = connection.Scalar(QStringLiteral("select max(DATA_OPERACJI) from KP_ST_OPERACJA where ID_SRODKA = "
                                                          ":id and RODZAJ in (3, 4, 6, 13)"),
                                           id);
    if (!end.isNull()) summary.End = QDate::fromString(end.toString().left(10), Qt::ISODate);
    const db::Recordset pause = connection.Query(QStringLiteral("select RODZAJ, DATA_OPERACJI from KP_ST_OPERACJA where "
                                                                "ID_SRODKA = :id and RODZAJ in (10, 11) order by "
                                                                "DATA_OPERACJI desc, ID desc limit 1"),
                                                 id);
    if (pause && !pause->AtEnd() && pause->Value(0).toInt() == 10) {
        summary.State = 10;
        summary.End = QDate::fromString(pause->Value(1).toString().left(10), Qt::ISODate);
    }
    return summary;
}

double KP_GetProcentAmortyzacji(TADOConnection& connection, int asset)
{
    return connection
        .Scalar(QStringLiteral("select stawka * mnoznik from KP_stawka_amortyzacyjna where id_srodka = :id order by "
                               "od_dnia desc, ID desc limit 1"),
                {{QStringLiteral("id"), asset}})
        .toDouble();
}

int KP_GetIloscMiesiecyOdpisu(int sezony, int /*asset*/, int /*flag*/)
{
    return std::popcount(unsigned(sezony) & 4095u);
}

double KP_GetWspolczynnikAmortyzacji(TADOConnection& connection, int asset, int method, const TDateTime& date,
                                     const QString& letter, int /*kind*/)
{
    const QList<int> types = StrategyTypes(method);
    const bool comparative = letter.trimmed().compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0;
    if (types.isEmpty()) return comparative ? 0.0 : 1.0;
    // The strategy's own type: the raised or preferential one where it has one.
    const int type = types.last();
    const QVariant value = connection.Scalar(
        QString(QStringLiteral("select %1 from KP_ST_PARAMETRY_AMORTYZACJI where ID_SRODKA = :id and "
                               "ID_TYPU_AMORTYZACJI = :t and DATA_OD <= :d order by DATA_OD desc limit 1"))
            .arg(comparative ? QStringLiteral("WSPOLCZYNNIK_POROWNAWCZY") : QStringLiteral("WSPOLCZYNNIK")),
        {{QStringLiteral("id"), asset},
         {QStringLiteral("t"), type},
         {QStringLiteral("d"), FirstDay(MonthOf(date.Date())).toString(Qt::ISODate)}});
    if (value.isNull()) return comparative ? 0.0 : 1.0;
    return value.toDouble();
}

int KP_SprawdzCzySaMnozniki(TADOConnection& connection, int asset, int strategy)
{
    int missing = 0;
    for (const int type : StrategyTypes(strategy))
        if (connection
                .Scalar(QStringLiteral("select ID from KP_ST_PARAMETRY_AMORTYZACJI where ID_SRODKA = :id and "
                                       "ID_TYPU_AMORTYZACJI = :t limit 1"),
                        {{QStringLiteral("id"), asset}, {QStringLiteral("t"), type}})
                .isNull())
            ++missing;
    return missing;
}

void KP_STWstawDomyslneMnozniki(TADOConnection& connection, int asset, int strategy, int /*flag*/)
{
    for (const int type : StrategyTypes(strategy))
        connection.Exec(QStringLiteral("insert into KP_ST_PARAMETRY_AMORTYZACJI (ID_SRODKA, DATA_OD, ID_TYPU_AMORTYZACJI, "
                                       "WSPOLCZYNNIK, WSPOLCZYNNIK_POROWNAWCZY) select :id, :od, :t, :w, :p where not "
                                       "exists (select 1 from KP_ST_PARAMETRY_AMORTYZACJI where ID_SRODKA = :id and "
                                       "ID_TYPU_AMORTYZACJI = :t)"),
                        {{QStringLiteral("id"), asset},
                         {QStringLiteral("od"), kZeroDate},
                         {QStringLiteral("t"), type},
                         {QStringLiteral("w"), DefaultCoefficient(type)},
                         {QStringLiteral("p"), type == 3 ? 1.0 : 0.0}});
}

namespace {

db::RowSet OneRow(const QString& column, const QVariant& value)
{
    db::RowSet result;
    result.columns = {column};
    result.AddRow({value});
    return result;
}

int IntOr(const db::ProcedureCall& call, const QString& name, int fallback)
{
    return call.Arg(name).isNull() ? fallback : int(call.IntArg(name));
}

} // namespace

void RegisterDepreciationPlanProcedures()
{
    db::RegisterProcedure(
        {QStringLiteral("KP_STGenerujPlanAmortyzacyjny"),
         {QStringLiteral("@ID_SRODKA"), QStringLiteral("@DATA"), QStringLiteral("@KWOTA"), QStringLiteral("@LIMIT"),
          QStringLiteral("@AmorWZaw")},
         [](db::ProcedureCall& call) {
             const QVariant amorWZaw = call.Arg(QStringLiteral("@AmorWZaw"));
             const QVariant date = call.Arg(QStringLiteral("@DATA"));
             TDateTime from;
             if (!date.isNull()) {
                 // The callers pass the zero date as '18991230'.
                 const QString text = date.toString().trimmed();
                 if (text.size() == 8 && !text.contains(u'-'))
                     from = TDateTime(QDate::fromString(text, QStringLiteral("yyyyMMdd")));
                 else
                     from = call.DateArg(QStringLiteral("@DATA"));
             }
             const int result = KP_STGenerujPlanAmortyzacyjny(
                 call.Connection, int(call.IntArg(QStringLiteral("@ID_SRODKA"))), from,
                 call.Arg(QStringLiteral("@KWOTA")).isNull() ? 0 : call.IntArg(QStringLiteral("@KWOTA")),
                 IntOr(call, QStringLiteral("@LIMIT"), 0) != 0,
                 amorWZaw.isNull() ? std::nullopt : std::optional<bool>(amorWZaw.toInt() != 0));
             call.Results.push_back(OneRow(QStringLiteral("COLUMN1"), result));
         }});
    db::RegisterProcedure({QStringLiteral("KP_STObliczWartosci"),
                           {QStringLiteral("@ID_SRODKA")},
                           [](db::ProcedureCall& call) {
                               KP_STObliczWartosci(call.Connection, int(call.IntArg(QStringLiteral("@ID_SRODKA"))));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_STPodaj_Dane"),
                           {QStringLiteral("@ID_SRODKA")},
                           [](db::ProcedureCall& call) {
                               const PlanSummary s =
                                   KP_STPodaj_Dane(call.Connection, int(call.IntArg(QStringLiteral("@ID_SRODKA"))));
                               db::RowSet result;
                               result.columns = {QStringLiteral("DZIS"), QStringLiteral("RATA"),
                                                 QStringLiteral("WARTOSC"), QStringLiteral("KONIEC"),
                                                 QStringLiteral("STAN")};
                               result.AddRow({s.Today.toString(Qt::ISODate), s.NextInstalment, s.Value,
                                              s.End.toString(Qt::ISODate), s.State});
                               call.Results.push_back(std::move(result));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_GetProcentAmortyzacji"),
                           {QStringLiteral("@ID_SRODKA")},
                           [](db::ProcedureCall& call) {
                               call.ReturnValue = KP_GetProcentAmortyzacji(
                                   call.Connection, int(call.IntArg(QStringLiteral("@ID_SRODKA"))));
                               call.Results.push_back(OneRow(QStringLiteral("COLUMN1"), call.ReturnValue));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_GetIloscMiesiecyOdpisu"),
                           {QStringLiteral("@SEZONY"), QStringLiteral("@ID_SRODKA"), QStringLiteral("@FLAGA")},
                           [](db::ProcedureCall& call) {
                               call.ReturnValue = KP_GetIloscMiesiecyOdpisu(
                                   int(call.IntArg(QStringLiteral("@SEZONY"))), IntOr(call, QStringLiteral("@ID_SRODKA"), 0),
                                   IntOr(call, QStringLiteral("@FLAGA"), 1));
                               call.Results.push_back(OneRow(QStringLiteral("COLUMN1"), call.ReturnValue));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_GetWspolczynnikAmortyzacji"),
                           {QStringLiteral("@ID_SRODKA"), QStringLiteral("@METODA"), QStringLiteral("@DATA"),
                            QStringLiteral("@RODZAJ_WSP"), QStringLiteral("@RODZAJ")},
                           [](db::ProcedureCall& call) {
                               call.ReturnValue = KP_GetWspolczynnikAmortyzacji(
                                   call.Connection, int(call.IntArg(QStringLiteral("@ID_SRODKA"))),
                                   int(call.IntArg(QStringLiteral("@METODA"))), call.DateArg(QStringLiteral("@DATA")),
                                   call.Arg(QStringLiteral("@RODZAJ_WSP")).toString(),
                                   IntOr(call, QStringLiteral("@RODZAJ"), 1));
                               call.Results.push_back(OneRow(QStringLiteral("COLUMN1"), call.ReturnValue));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_SprawdzCzySaMnozniki"),
                           {QStringLiteral("@ID_SRODKA"), QStringLiteral("@STRATEGIA")},
                           [](db::ProcedureCall& call) {
                               call.ReturnValue = KP_SprawdzCzySaMnozniki(
                                   call.Connection, int(call.IntArg(QStringLiteral("@ID_SRODKA"))),
                                   int(call.IntArg(QStringLiteral("@STRATEGIA"))));
                               call.Results.push_back(OneRow(QStringLiteral("ILE_BRAKUJE"), call.ReturnValue));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_STWstawDomyslneMnozniki"),
                           {QStringLiteral("@ID_SRODKA"), QStringLiteral("@STRATEGIA"), QStringLiteral("@FLAGA")},
                           [](db::ProcedureCall& call) {
                               KP_STWstawDomyslneMnozniki(call.Connection, int(call.IntArg(QStringLiteral("@ID_SRODKA"))),
                                                         int(call.IntArg(QStringLiteral("@STRATEGIA"))),
                                                         IntOr(call, QStringLiteral("@FLAGA"), 0));
                           }});
}

} // namespace dormo::database
