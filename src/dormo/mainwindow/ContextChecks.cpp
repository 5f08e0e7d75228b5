#include "dormo/mainwindow/ContextChecks.h"

#include <QAction>
#include <QDate>
#include <QLocale>
#include <QPushButton>

#include "dormo/bookkeeping/ExchangeDifferences.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/Xaml.h"
#include "dormo/mainwindow/ContextPopup.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/Lumira.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kContextChecksReminder = QStringLiteral("RemanentPrzyZmianieRoku");
const QString kContextChecks24d = QStringLiteral("Miesiac24dPDOF");
// The first month art. 24d no longer governs.
const QDate kArt24dRepealed(2016, 1, 1);

const int kContextChecksArt24dId = 1000;
const int kContextChecksExchangeId = 4000;

QString contextChecksMonthName(const QDate& date)
{
    return QLocale(QLocale::Polish).standaloneMonthName(date.month(), QLocale::LongFormat) + u' ' +
           QString::number(date.year());
}

// Puts one month-end notice on the pop-up: its message and below it the link of the command.
// A notice that joins one already shown goes below it, so both stay readable.
void contextChecksNotice(TContextPopup& popup, bool join, const QString& text, int extra, const QString& link,
                         int id)
{
    const int top = join && popup.isVisible() ? popup.height() - popup.Grown() : 0;
    if (top == 0)
        popup.Clear();
    TContextPopup::TItem message;
    message.Rect = QRect(10, top + 15, 300, 75 + extra);
    message.Text = BuildXamlMessage(text, 5, 0, 0);
    popup.AddItem(message);
    TContextPopup::TItem command;
    command.Rect = QRect(10, top + 95 + extra, 300, 25);
    command.Text = link;
    command.Link = true;
    command.Id = id;
    command.Flags = TContextPopup::DrawCentre | TContextPopup::DrawVCentre | TContextPopup::DrawSingleLine;
    popup.AddItem(command);
    popup.Popup(QSize(320, top + 130 + extra));
}

QString contextChecksMonthEndText(const QString& operations)
{
    return QStringLiteral("Uwaga|Istnieje konieczność uruchomienia na koniec aktualnego miesiąca (") +
           contextChecksMonthName(DataMiesiacaAktualnego.Date()) + QStringLiteral(") operacji wynikających z ") +
           operations;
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
    Dormos::RegisterContextLookupProcedures();
    // The art. 24d question about the month's end: the reversals were repealed from 2016, so
    // there is nothing to reverse. A procedure registered by the ledger is kept. (The exchange
    // differences' question is the database's own KP_RozniceKursoweDoZaksiegowania.)
    if (!dormo::db::FindProcedure(QStringLiteral("KP_CzySaZapisyDoWyksiegowania")))
        dormo::db::RegisterProcedure({QStringLiteral("KP_CzySaZapisyDoWyksiegowania"),
                                      {QStringLiteral("@IDFirmy"), QStringLiteral("@Data"), QStringLiteral("@Tryb")},
                                      nothing});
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
    // The first entry of the company: the control runs from this month on. Art. 24d was repealed
    // for 2016: a company working in a later year has nothing to control, and a start after 2015
    // is one the company's settings refuse. It is kept as switched off (2100), as the settings
    // write it, and no notice is given.
    const QDate today = QDate::currentDate();
    const QDate working = DataMiesiacaAktualnego.Date();
    const bool applies = working.isValid() && working < kArt24dRepealed;
    const QDate first = !applies           ? QDate(2100, 1, 1)
                        : today < kArt24dRepealed ? QDate(today.year(), today.month(), 1)
                                                  : QDate(working.year(), working.month(), 1);
    TAktualnaFirma::Miesiac24dPDOF = TDateTime(first);
    TOpcjeSystemowe::ZapiszOpcje(kContextChecks24d, first.toString(QStringLiteral("yyyyMMdd")), 1,
                                 TOpcjeSystemowe::ScopeCompany, TAktualnaFirma::ID, 0);
    if (applies && Ribbon()) {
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

TContextPopup* TFMain::XPC()
{
    if (auto* popup = findChild<TContextPopup*>(QStringLiteral("XPC"), Qt::FindDirectChildrenOnly))
        return popup;
    auto* popup = new TContextPopup(this);
    popup->OnItemClick = [this](int id) {
        try {
            XPCItemClick(id);
        } catch (const Exception& e) {
            if (DataM)
                DataM->ApplicationException(this, e);
            else
                throw;
        }
    };
    return popup;
}

void TFMain::ShowMonthEndNotices(int companyId, const QDate& monthEnd)
{
    TADOConnection& db = *DataM->EditConnection;
    XPC()->hide();
    if (Dormos::CzySaZapisyDoWyksiegowania(db, companyId, monthEnd))
        ShowArt24dNotice();
    if (Dormos::CzySaRozniceKursoweDoZaksiegowania(db, companyId, monthEnd))
        ShowExchangeDifferenceNotice();
}

void TFMain::ShowArt24dNotice()
{
    // A control start of 2100 switches the monitoring off; so does the update flag 0.
    // Art. 24d was repealed from 2016: no notice for a later month.
    if (TAktualnaFirma::Miesiac24dPDOF >= TDateTime(QDate(2100, 1, 1)) || TAktualnaFirma::Auto24D == 0 ||
        DataMiesiacaAktualnego.Date().year() > TLumira::MaxYear24dPDOF)
        return;
    QString text = contextChecksMonthEndText(QStringLiteral("przepisów art 24d ustawy o PDOF."));
    int extra = 0;
    if (TAktualnaFirma::Miesiac24dPDOF > TDateTime(QDate(2013, 1, 1))) {
        text += QStringLiteral("<LineBreak/>|Automatyczna kontrola zapisów pod kątem art 24d PDOF prowadzona jest w "
                               "tej firmie od dnia ") +
                TAktualnaFirma::Miesiac24dPDOF.Date().toString(QStringLiteral("dd.MM.yyyy"));
        extra = 80;
    }
    contextChecksNotice(*XPC(), false, text, extra, QStringLiteral("Kliknij, aby uruchomić teraz operacje z art 24d PDOF"),
                        kContextChecksArt24dId);
}

void TFMain::ShowExchangeDifferenceNotice()
{
    contextChecksNotice(*XPC(), true, contextChecksMonthEndText(QStringLiteral("księgowania różnic kursowych.")), 0,
                        QStringLiteral("Kliknij, aby uruchomić teraz księgowanie różnic kursowych"),
                        kContextChecksExchangeId);
}

void TFMain::XPCItemClick(int id)
{
    QString command, caption;
    if (id == kContextChecksArt24dId) {
        command = QStringLiteral("mWyksieguj24dPDOF");
        caption = QStringLiteral("Wyksieguj przeterminowane (art. 24d PDOF)");
    } else if (id == kContextChecksExchangeId) {
        command = QStringLiteral("mKsiegowanieRoznicKursowych");
        caption = QStringLiteral("Księgowanie różnic kursowych");
    } else {
        return;
    }
    // The company's ledger, brought forward or opened; a list that cannot open has said why.
    QWidget* ledger = DataM->OpenBrowser(8, 0, 3);
    if (!ledger)
        return;
    ActivateInWorkArea(ledger);
    QAction* action = ledger->findChild<QAction*>(command);
    if (!action) {
        ShowNotYetAvailable(caption);
        return;
    }
    action->trigger();
}

void TFMain::RunSalesRegisterAssetCheck()
{
    ContextRunProcedure(QStringLiteral("KP_ListaSTC212WRejestrzeSprzedazy"), {TAktualnaFirma::ID});
}

namespace Dormos {

void UstawOpisyMenuVATUE(TFMain& window, const QDate& date)
{
    const bool monthly = CzyVATUEMiesieczny(*DataM->EditConnection, TAktualnaFirma::ID, date);
    const QString period = monthly ? QStringLiteral(" za aktualny miesiąc") : QStringLiteral(" za aktualny kwartał");
    if (QAction* corrective = window.Item(QStringLiteral("mVATUEK")))
        corrective->setText(QStringLiteral("VAT-UEK") + period);
    if (QAction* summary = window.Item(QStringLiteral("mVATUE")))
        summary->setText(QStringLiteral("VAT-UE") + period);
}

QString OdswiezOkresVATFirmy(TFMain& window)
{
    if (!TAktualnaFirma::PlatnikVAT)
        return {};
    TADOConnection& db = *DataM->EditConnection;
    const QDate date = DataMiesiacaAktualnego.Date();
    const TOkresVAT period = OkresVAT(db, TAktualnaFirma::ID, date);
    TAktualnaFirma::MP = period.MalyPodatnik ? 1 : 0;
    TAktualnaFirma::KwartalnyVAT = period.Kwartalny ? 1 : 0;
    // Without a history row the wording stays as it was.
    if (period.Found) {
        const QString caption =
            period.Kwartalny ? QStringLiteral("VAT-7 za aktualny kwartał") : QStringLiteral("VAT-7 za aktualny miesiąc");
        if (QAction* vat7 = window.Item(QStringLiteral("mVAT7"))) {
            vat7->setText(caption);
            vat7->setToolTip(caption);
        }
        // Bars not made yet take the caption when they are.
        if (window.ToolbarsMade())
            window.UpdateToolButton(window.ToolCompany(), window.IdxVAT7);
    }
    TAktualnaFirma::VATUEKwartalny = CzyVATUEMiesieczny(db, TAktualnaFirma::ID, date) ? 0 : 1;
    return OpisOkresuVAT(true, period);
}

} // namespace Dormos
