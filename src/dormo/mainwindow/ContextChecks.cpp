#include "dormo/mainwindow/ContextChecks.h"

#include <QDate>
#include <QLocale>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/ContextLookups.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kContextChecksReminder = QStringLiteral("RemanentPrzyZmianieRoku");
const QString kContextChecks24d = QStringLiteral("Miesiac24dPDOF");

QString contextChecksMonthName(const QDate& date)
{
    return QLocale(QLocale::Polish).standaloneMonthName(date.month(), QLocale::LongFormat) + u' ' +
           QString::number(date.year());
}

} // namespace

bool SprawdzRemanentPoczatkowy(int year, int companyId)
{
    TADOConnection& db = *DataM->EditConnection;
    const QDate january(year, 1, 1);
    const QDate start = Dormos::DataZBazy(
        db.Scalar(QStringLiteral("select KP_DATA_ROZP_DZIAL from FIRMA where ID_FIRMY = :id"),
                  {{QStringLiteral("id"), companyId}}));
    const bool startLater = start.isValid() && start > january;
    const QDate day = startLater ? start : january;
    const QVariant found =
        db.Scalar(QStringLiteral("select count(*) from KP_REMANENT where ID_FIRMY = :id and DATA = :d"),
                  {{QStringLiteral("id"), companyId}, {QStringLiteral("d"), day.toString(Qt::ISODate)}});
    if (found.toInt() > 0)
        return false;
    const QVariant silenced = db.Scalar(
        QStringLiteral("select count(*) from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = :nazwa and "
                       "IDFirmyUdzialowca = :id and Wartosc = :rok"),
        {{QStringLiteral("nazwa"), kContextChecksReminder},
         {QStringLiteral("id"), companyId},
         {QStringLiteral("rok"), QString::number(year)}});
    if (silenced.toInt() > 0)
        return false;
    const QString text =
        (startLater ? QStringLiteral("Nie znaleziono remanentu początkowego na dzień rozpoczęcia działalności ")
                    : QStringLiteral("Nie znaleziono remanentu początkowego na dzień 1 stycznia ")) +
        QString::number(year) +
        QStringLiteral(".\nBrak tego remanentu uniemożliwia prawidłowe rozliczenie deklaracji podatkowych.") +
        QStringLiteral("\nKliknij :\n TAK \t\t- aby dodać remanent teraz\n NIE \t\t- aby dodać remanent później\n "
                       "ANULUJ \t- aby nie przypominać o dodaniu remanentu dla tej firmy");
    switch (MsgBox(text, QStringLiteral("Uwaga!"), MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
        return true;
    case IDCANCEL:
        DataM->InsertSetting(kContextChecksReminder, QString::number(year), 1, TOpcjeSystemowe::ScopeCompany,
                             companyId);
        return false;
    default:
        return false;
    }
}

void ContextRunProcedure(const QString& name, const QVariantList& arguments)
{
    try {
        DataM->EditConnection->ExecProc(name, arguments);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, name);
    }
}

void RegisterContextProcedures()
{
    const auto nothing = [](dormo::db::ProcedureCall&) {};
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_EXEC_ON_ENTER"), {QStringLiteral("@TypObiektu"), QStringLiteral("@ID")}, nothing});
    dormo::db::RegisterProcedure({QStringLiteral("KP_24D_PREPARE_ForFirma"), {QStringLiteral("@IDFirmy")}, nothing});
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_ListaSTC212WRejestrzeSprzedazy"), {QStringLiteral("@IDFirmy")}, nothing});
}

void TFMain::InitArt24dControlMonth()
{
    // Only a ledger company keeps the control month.
    if (TAktualnaFirma::IdRodzaju != 1)
        return;
    const QString stored = TOpcjeSystemowe::OdczytajOpcje(kContextChecks24d, 0, 1, TOpcjeSystemowe::ScopeCompany,
                                                          TAktualnaFirma::ID, 0)
                               .toString();
    if (stored != u"0" && !stored.isEmpty()) {
        bool yearOk = false, monthOk = false;
        int year = stored.left(4).toInt(&yearOk);
        int month = stored.mid(4, 2).toInt(&monthOk);
        if (!yearOk)
            year = 2013;
        if (!monthOk || month < 1 || month > 12)
            month = 1;
        TAktualnaFirma::Miesiac24dPDOF = TDateTime(QDate(year, month, 1));
        return;
    }
    // The first entry of the company: the control runs from this month on.
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    TAktualnaFirma::Miesiac24dPDOF = TDateTime(first);
    TOpcjeSystemowe::ZapiszOpcje(kContextChecks24d, first.toString(QStringLiteral("yyyyMMdd")), 1,
                                 TOpcjeSystemowe::ScopeCompany, TAktualnaFirma::ID, 0);
    if (Ribbon()) {
        ListaParametrow.AddParametr(QStringLiteral("KeyToPressOnFirma"), QStringLiteral("s"));
        Ribbon()->ShowNotice(
            QStringLiteral("Uwaga"),
            QStringLiteral("Miesiąc, od którego program automatycznie będzie kontrolował operacje związane z art.24d "
                           "PDOF ustawiony został na <Bold><Run Foreground=\"Red\">") +
                contextChecksMonthName(first) +
                QStringLiteral("</Run></Bold>. Operacje przed tą datą będą uważane za przeprowadzone prawidłowo.   "
                               "Kliknij przycisk \"Otwórz konfigurację firmy\" <Bold><Run Foreground=\"Red\">(przycisk "
                               "obok)</Run></Bold>, a następnie wybierz \"Ewidencje księgowe\\Ustawienia ewidencji\","
                               "aby otworzyć formatkę parametrów firmy i zmienić to ustawienie w razie potrzeby i "
                               "<Bold><Run Foreground=\"Red\">zapisz koniecznie zmiany</Run></Bold>"),
            QStringLiteral("Kliknij,aby otworzyć konfigurację firmy"), QStringLiteral("Otwórz konfigurację firmy"), 32,
            6000);
    }
    ContextRunProcedure(QStringLiteral("KP_24D_PREPARE_ForFirma"), {TAktualnaFirma::ID});
}

void TFMain::ShowArt24dAutoUpdateNotice(int flag)
{
    if (flag != -1)
        return;
    TAktualnaFirma::Auto24D = 0;
    if (!Ribbon())
        return;
    ListaParametrow.AddParametr(QStringLiteral("KeyToPressOnFirma"), QStringLiteral("s"));
    Ribbon()->ShowNotice(
        QStringLiteral("Uwaga"),
        QStringLiteral("W związku z wprowadzeniem opcji umożliwiającej wyłączenie automatycznego aktualizowania danych "
                       "związanych z art. 24d UPDOF oraz skutkami likwidacji tego przepisu w roku 2016 opcja ta, celem "
                       "poprawienia wydajności, jest wyłączona.Kliknij przycisk \"Otwórz konfigurację firmy\" "
                       "<Bold><Run Foreground=\"Red\">(przycisk obok)</Run></Bold>, a następnie wybierz \"Ewidencje "
                       "księgowe\\Ustawienia ewidencji\\Aktualizuj na bieżąco stan operacji\",aby otworzyć formatkę "
                       "parametrów firmy i zmienić to ustawienie w razie potrzeby i <Bold><Run Foreground=\"Red\">"
                       "zapisz koniecznie zmiany</Run></Bold>"),
        QStringLiteral("Kliknij,aby otworzyć konfigurację firmy"), QStringLiteral("Otwórz konfigurację firmy"), 32, 6000);
}
