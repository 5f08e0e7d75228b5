#include "dormo/filters/ContractFilters.h"

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/Filter.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

// The caption and key of every row of sql run for the current company; empty when it fails.
std::vector<std::pair<QString, int>> companyRows(const QString& sql, const char* where)
{
    std::vector<std::pair<QString, int>> values;
    TADOConnection* connection = FilterConnection();
    if (!connection) return values;
    try {
        auto rows = connection->Query(sql, {{QStringLiteral("firma"), TAktualnaFirma::ID}});
        for (; rows && !rows->AtEnd(); rows->Next())
            values.emplace_back(rows->Value(0).toString(), rows->Value(1).toInt());
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QString::fromLatin1(where));
    }
    return values;
}

// The payroll component kinds, as the column Rodzaj of KP_SD_TYP holds them.
constexpr int kPayrollKinds[] = {10000, 50000, 60000, 70000};

} // namespace

// ---- contracts with bills ------------------------------------------------------------------

TFCUmowyZRachunkami::TFCUmowyZRachunkami(TFilterHost* browser) : TFilterComponent(browser)
{
    Caption = QStringLiteral("Umowy z rachunkami w okresie");
    Id = 710;
    ValueKind = 3;
}

void TFCUmowyZRachunkami::FillTree(TFilterHost*, QTreeWidgetItem* headerNode, int)
{
    AddValueNodes(headerNode, {{QStringLiteral("Wszystkie"), 0},
                               {QStringLiteral("Bieżący tydzień"), 10},
                               {QStringLiteral("Bieżący miesiąc"), 20},
                               {QStringLiteral("Aktualny miesiąc"), 30},
                               {QStringLiteral("Aktualny rok"), 200}});
    TFilterNode* anyMonth = AddValueNode(headerNode, QStringLiteral("Dowolny miesiąc"), 0);
    for (int month = 1; month <= 12; ++month)
        AddValueNode(anyMonth, TFCOkresy::MonthNames[month - 1], 100 + month);
}

void TFCUmowyZRachunkami::FillCustomFilterValues(TFFilter& dialog, int lineIndex)
{
    dialog.AddValueChoice(lineIndex, QStringLiteral("Bieżący tydzień"), 10);
    dialog.AddValueChoice(lineIndex, QStringLiteral("Bieżący miesiąc"), 20);
    dialog.AddValueChoice(lineIndex, QStringLiteral("Aktualny miesiąc"), 30);
    dialog.AddValueChoice(lineIndex, QStringLiteral("Aktualny rok"), 200);
    for (int month = 1; month <= 12; ++month)
        dialog.AddValueChoice(lineIndex, TFCOkresy::MonthNames[month - 1], 100 + month);
}

QString TFCUmowyZRachunkami::Condition(int value, const QDateTime& now, const QDate& accountingMonth, SQLInfo& info)
{
    // The bill dates are ISO text: a month of any year is read from its digits, a year and a week
    // are ranges of the plain column.
    const auto month = [&info](int m) {
        return QStringLiteral("substr(RACHUNEK_DATA,6,2)=") + info.Bind(QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')));
    };
    QString bills;
    if (value == 0) {
        bills = QStringLiteral("RACHUNEK_DATA is not null");
    } else if (value == 10) {
        const auto [start, end] = CurrentWeekBounds(now);
        bills = QStringLiteral("RACHUNEK_DATA > ") + info.Bind(start) + QStringLiteral(" and RACHUNEK_DATA <= ") +
                info.Bind(end);
    } else if (value == 20) {
        bills = month(now.date().month());
    } else if (value == 30) {
        bills = month(accountingMonth.month());
    } else if (value == 200) {
        const int year = accountingMonth.year();
        bills = QStringLiteral("RACHUNEK_DATA >= ") + info.Bind(QDate(year, 1, 1).toString(Qt::ISODate)) +
                QStringLiteral(" and RACHUNEK_DATA < ") + info.Bind(QDate(year + 1, 1, 1).toString(Qt::ISODate));
    } else if (value >= 101 && value <= 112) {
        bills = month(value - 100);
    } else {
        return {};
    }
    return QStringLiteral("ID in (select ID_UMOWY from KP_V_RACHUNKI_UMOWY_Z where ") + bills + u')';
}

QTreeWidgetItem* TFCUmowyZRachunkami::BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info)
{
    info.Condition = Condition(value, QDateTime::currentDateTime(),
                               QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1), info);
    return NodeAboveComponent(node);
}

// ---- kind of contract ----------------------------------------------------------------------

TFCDRodzajUmowy::TFCDRodzajUmowy(TFilterHost* browser, int listKind)
    : TFCKontrahentWartosci(browser, QStringLiteral("Rodzaj umowy"), 708,
                            {{QStringLiteral("Zlecenie"), 0},
                             {QStringLiteral("O dzieło"), 1},
                             {QStringLiteral("Prawa autorskie"), 2}},
                            [listKind](int value, SQLInfo& info) -> QString {
                                if (listKind == 121) {
                                    if (value < 0 || value > 2) return {};
                                    return QStringLiteral("Rodzaj_umowy =") +
                                           info.Bind(QString(QLatin1Char("ZDA"[value])));
                                }
                                if (listKind == 49)
                                    return QStringLiteral("Rodzaj_umowy =") + info.Bind(value == 0 ? 1 : 2);
                                return {};
                            })
{
}

// ---- contractors and contracts -------------------------------------------------------------

TFCDPracownicyUCP::TFCDPracownicyUCP(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Pracownicy"), 748, {},
                            [](int value, SQLInfo& info) { return QStringLiteral("ID_PRACOWNIKA =") + info.Bind(value); })
{
}

std::vector<std::pair<QString, int>> TFCDPracownicyUCP::Values()
{
    return companyRows(QStringLiteral("select distinct PRACOWNIK, ID_PRACOWNIKA from KP_V_UMOWA where ID_FIRMY = :firma "
                                      "order by PRACOWNIK"),
                       "TFCDPracownicyUCP");
}

TFCDPracownicyUCP_R::TFCDPracownicyUCP_R(TFilterHost* browser, const QString& view)
    : TFCKontrahentWartosci(browser, QStringLiteral("Pracownicy"), 706, {},
                            [](int value, SQLInfo& info) { return QStringLiteral("ID_PRACOWNIKA =") + info.Bind(value); }),
      m_view(view)
{
}

std::vector<std::pair<QString, int>> TFCDPracownicyUCP_R::Values()
{
    // The view is one of our own constants, never a user's text.
    return companyRows(QStringLiteral("select distinct PRACOWNIK, ID_PRACOWNIKA from ") + m_view +
                           QStringLiteral(" where ID_FIRMY = :firma order by PRACOWNIK"),
                       "TFCDPracownicyUCP_R");
}

TFCDUmowy::TFCDUmowy(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Umowy"), 707, {},
                            [](int value, SQLInfo& info) { return QStringLiteral("ID_UMOWY =") + info.Bind(value); })
{
}

std::vector<std::pair<QString, int>> TFCDUmowy::Values()
{
    return companyRows(QStringLiteral("select distinct NUMER, ID_UMOWY from KP_V_RACHUNKI_UMOWY_Z where ID_FIRMY = :firma "
                                      "order by NUMER"),
                       "TFCDUmowy");
}

// ---- payroll component types ---------------------------------------------------------------

TFCTypySDLP::TFCTypySDLP(TFilterHost* browser)
    : TFCWartosciZWszystkimi(browser, QStringLiteral("Rodzaje SDLP"), 750,
                             {{QStringLiteral("Wynagrodzenia"), kPayrollKinds[0]},
                              {QStringLiteral("Ekwiwalenty"), kPayrollKinds[1]},
                              {QStringLiteral("Potrącenia"), kPayrollKinds[2]},
                              {QStringLiteral("Koszty"), kPayrollKinds[3]}},
                             [](int value, SQLInfo& info) -> QString {
                                 for (int kind : kPayrollKinds)
                                     if (value == kind)
                                         return QStringLiteral("ID in (select ID from KP_SD_TYP where Rodzaj = ") +
                                                info.Bind(value) + u')';
                                 return QStringLiteral("ID=") + info.Bind(value);
                             })
{
    ValueKind = 2;
    LookupKind = 171;
}

int TFCTypySDLP::SelectValue(int currentId, QString& text)
{
    return SelectKeyWithName(LookupKind, currentId, QStringLiteral("select nazwa from KP_SD_TYP where ID = :id"), text);
}
