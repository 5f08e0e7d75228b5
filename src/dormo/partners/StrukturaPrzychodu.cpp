#include "dormo/partners/StrukturaPrzychodu.h"

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QMap>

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
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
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

// The partner's percent in force on the day: that of the latest stock-taking up to it, before the
// first one the first one's.
double shareOn(const std::vector<StockTaking>& stock, const QDate& day)
{
    if (stock.empty())
        return 0;
    double share = stock.front().share;
    for (const StockTaking& s : stock) {
        if (s.day > day)
            break;
        share = s.share;
    }
    return share;
}

} // namespace

qint64 MinimalnaPodstawaZdrowotna(TADOConnection& connection, const QDate& day)
{
    const QVariant factor = connection.Scalar(
        QStringLiteral("select CZYNNIK from KP_ZUS_Z_PODSTAWA_MINIMALNA where substr(DATA_OD, 1, 10) <= :dzien "
                       "order by DATA_OD desc"),
        {{QStringLiteral("dzien"), iso(day)}});
    const double pay = dormo::database::KP_ZUS_Wynagrodzenie_Minimalne(connection, TDateTime(day));
    // The base is rounded to the grosz as the act rounds it.
    return qRound64(pay * (factor.isNull() ? 1.0 : factor.toDouble()) * 100.0);
}

std::vector<TMiesiacPrzychodu> StrukturaPrzychodu(TADOConnection& connection, int partner, int year, bool healthRules)
{
    std::vector<TMiesiacPrzychodu> rows;
    const QDate from(year, 1, 1);
    const QDate before(year + 1, 1, 1);

    // Stock-takings of the partner's companies, each with his share (0 where he had none).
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
    if (stock.isEmpty())
        return rows;

    double revenue[12] = {}, costs[12] = {}, difference[12] = {};
    qint64 social[12] = {};

    // The ledger columns of every company by day, in one grouped pass; the share applies per day.
    QString select = QStringLiteral("select ID_FIRMY, substr(DATA_ZAPISU, 1, 10), KOLUMNA, sum(wartosc_kolumny1)");
    QString groups = QStringLiteral("ID_FIRMY, substr(DATA_ZAPISU, 1, 10), KOLUMNA");
    for (int i = 2; i <= kColumnPairs; ++i) {
        select += QStringLiteral(", kolumna%1, sum(wartosc_kolumny%1)").arg(i);
        groups += QStringLiteral(", kolumna%1").arg(i);
    }
    for (auto r = connection.Query(select + QStringLiteral(" from KP_ZAPIS where ID_FIRMY in (") + kFirmyUdzialowca +
                                       QStringLiteral(") and IDDokumentuNadrzednego = 0 and DATA_ZAPISU >= :od and "
                                                      "DATA_ZAPISU < :przed and coalesce(RodzajDzial, 100) < 300 "
                                                      "group by ") +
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
        const double share = shareOn(stock.value(r->Value(0).toInt()), day) / 100.0;
        revenue[day.month() - 1] += double(PrzychodKsiegi(sums)) * share;
        costs[day.month() - 1] += double(KosztyKsiegi(sums)) * share;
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

    for (auto r = connection.Query(
             QStringLiteral("select substr(coalesce(DATA_ODLICZENIA, DATA), 6, 2), sum(KWOTA) from KP_POZYCJA_EWIDENCJI "
                            "where ID_UDZIALOWCA = :p and ID_EWIDENCJI = :ewidencja and "
                            "coalesce(DATA_ODLICZENIA, DATA) >= :od and coalesce(DATA_ODLICZENIA, DATA) < :przed "
                            "group by substr(coalesce(DATA_ODLICZENIA, DATA), 6, 2)"),
             {{QStringLiteral("p"), partner},
              {QStringLiteral("ewidencja"), kSkladkiSpoleczne},
              {QStringLiteral("od"), iso(from)},
              {QStringLiteral("przed"), iso(before)}});
         r && !r->AtEnd(); r->Next()) {
        const int month = r->Value(0).toInt();
        if (month >= 1 && month <= 12)
            social[month - 1] += grosze(r->Value(1));
    }

    // Months in which every company of the partner was suspended throughout.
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
    const auto suspended = [&](const QDate& first) {
        const QDate last = first.addMonths(1).addDays(-1);
        for (auto it = stock.cbegin(); it != stock.cend(); ++it) {
            const auto periods = suspensions.value(it.key());
            if (std::none_of(periods.begin(), periods.end(),
                             [&](const auto& p) { return p.first <= first && p.second >= last; }))
                return false;
        }
        return true;
    };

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
        row.ZusS = social[m];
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
        row.Zawieszone = suspended(row.Poczatek);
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
}

} // namespace Dormos
