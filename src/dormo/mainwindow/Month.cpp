// The current accounting month of the company or partner: the quick month command and the status
// bar's month panel ask for a new month, a new year is refused while the partner's taxation method
// or the company's activity kind is not set for it, and the change is stored in the entity's row,
// shown in the status bar and told to the open lists; a new year or record kind reloads the context.
#include <QDate>

#include "dormo/bookkeeping/PartnerLookups.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/MiesiacRok.h"
#include "dormo/mainwindow/ContextChecks.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/MonthNumbering.h"
#include "dormo/mainwindow/PasekStanu.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

TADOConnection& monthConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych"));
    return *DataM->EditConnection;
}

TContext::TState monthState()
{
    return Ctx ? Ctx->GetState() : TContext::Empty;
}

// The record kind of the date: the partner's income-tax method, the company's kind.
int monthKind(TContext::TState state, const QDate& date)
{
    if (state == TContext::Partner)
        return Dormos::SposobRozliczaniaPodatkuUdzialowca(TAktualnyUdzialowiec::ID, date);
    return Dormos::IdRodzaju(monthConnection(), TAktualnaFirma::ID, QStringLiteral("D"), date);
}

QString monthNumberingNotice(int year, int mode)
{
    const QString y = QString::number(year);
    return QStringLiteral("Nie wprowadzono sposobu numeracji zapisów księgowych na rok ") + y +
           QStringLiteral(".\r\nPrzed uruchomieniem renumeracji zapisów księgowych w tym roku upewnij się,") +
           QString(20, u' ') +
           QStringLiteral("\r\nże w parametrach firmy (Ewidencje księgowe\\Ustawienia ewidencji) wprowadzony jest "
                          "właściwy sposób ich renumeracji.") +
           QString(7, u' ') + QStringLiteral("\r\nW przeciwnym razie zapisy w roku ") + y +
           QStringLiteral(" i późniejszych będą renumerowane ") +
           (mode == 1 ? QStringLiteral("miesięcznie. ") : QStringLiteral("rocznie")) + QString(10, u' ') +
           QStringLiteral("\r\nchyba, że w ustawieniach firmy znajduje się wpis zmieniający ten sposób.");
}

} // namespace

bool TFMain::CanChangeYear(int year, int month)
{
    (void)month;
    if (year == MiesiacAktualny.Rok)
        return true;
    const TContext::TState state = monthState();
    if (state == TContext::Partner && !Dormos::CzyJestHistoriaUdzialowca(TAktualnyUdzialowiec::ID, year)) {
        MsgBoxStop(QStringLiteral("Nie określono rodzaju sposobu opodatkowania dla tego udziałowca na rok ") +
                   QString::number(year) +
                   QStringLiteral(".\nUzupełnij informacje w danych udziałowca, a następnie dokonaj zmiany roku."));
        return false;
    }
    if (state == TContext::Company && !Dormos::CzyJestHistoriaDzialalnosci(TAktualnaFirma::ID, year)) {
        MsgBoxStop(QStringLiteral("Nie określono rodzaju działalności dla tej firmy na rok ") + QString::number(year) +
                   QStringLiteral(".\nUzupełnij rodzaj działalności w danych firmy, a następnie dokonaj zmiany roku."));
        return false;
    }
    return true;
}

void TFMain::SetCurrentMonth(int year, int month)
{
    const TContext::TState state = monthState();
    if (state == TContext::Empty)
        return;
    const QDate first(year, month, 1);
    if (!first.isValid())
        throw Exception(QStringLiteral("Nieprawidłowy miesiąc: %1.%2").arg(month).arg(year));
    const QDate before = DataMiesiacaAktualnego.Date();
    const bool changed = year != MiesiacAktualny.Rok || monthKind(state, before) != monthKind(state, first);
    const int id = state == TContext::Partner ? TAktualnyUdzialowiec::ID : TAktualnaFirma::ID;

    // Store first: a failing update leaves the month, the status bar and the lists as they were.
    if (state == TContext::Partner)
        monthConnection().Exec(QStringLiteral("update KP_UDZIALOWIEC set Miesiac_Aktualny = :data where ID = :id"),
                               {{QStringLiteral("data"), first}, {QStringLiteral("id"), id}});
    else
        monthConnection().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = :data where ID_FIRMY = :id"),
                               {{QStringLiteral("data"), first}, {QStringLiteral("id"), id}});

    MiesiacAktualny = {std::uint16_t(month), std::uint16_t(year)};
    DataMiesiacaAktualnego = TDateTime(first);
    KoniecMiesiacaAktualnego = TDateTime(QDate(year, month, first.daysInMonth()));
    ShowCurrentMonthInStatusBar();

    if (state == TContext::Company) {
        Dormos::UstawOpisyMenuVATUE(*this, first);
        const QString vatText = Dormos::OdswiezOkresVATFirmy(*this);
        if (TParametrStatusu* vat = m_statusPanels->PanelWybor->Parameter(QStringLiteral("RozliczanieVAT")))
            vat->SetText(vatText);
        if (TParametrStatusu* vatUe = m_statusPanels->PanelWybor->Parameter(QStringLiteral("RozliczanieVATUE")))
            vatUe->SetText(TAktualnaFirma::VATUEKwartalny ? QStringLiteral("VAT-UE kw.") : QStringLiteral("VAT-UE mc."));
    }

    // The open lists, in the order of the status bar's window list.
    for (QWidget* window : RegisteredWindows())
        if (TBrowserProtocol* browser = AsBrowser(window))
            browser->CurrentMonthChanged();

    // The work awaiting the end of the new month.
    if (state == TContext::Company)
        ShowMonthEndNotices(id, KoniecMiesiacaAktualnego.Date());
    // The partners of the company's share division (and its VAT registers) of the new month.
    if (state == TContext::Company)
        FillCompanyPartnersMenu();

    if (!changed)
        return;
    if (state == TContext::Company) {
        const QVariant numbered = monthConnection().Scalar(
            QStringLiteral("select 1 from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id and ROK <= :rok"),
            {{QStringLiteral("id"), id}, {QStringLiteral("rok"), year}});
        if (numbered.isNull()) {
            const int mode = KP_TRYB_NUMERACJI(monthConnection(), id, year);
            MsgBox(monthNumberingNotice(year, mode), QStringLiteral("Informacja"), MB_ICONINFORMATION);
            Dormos::ZapiszHistorieNumeracjiKsiegi(id, year, mode, 1, 0);
        }
    }
    SwitchContext(state == TContext::Partner ? 1 : 2, id, false);
}

void TFMain::ShowCurrentMonthInStatusBar()
{
    // The panel's own events are for the user's choice in its menu; the month is already set here.
    TPanelStatusuData* panel = m_statusPanels->PanelData;
    auto changing = std::move(panel->OnChanging);
    auto change = std::move(panel->OnChange);
    panel->OnChanging = nullptr;
    panel->OnChange = nullptr;
    panel->SetDate(DataMiesiacaAktualnego);
    panel->OnChanging = std::move(changing);
    panel->OnChange = std::move(change);
}

void TFMain::BindStatusBarDate()
{
    TPanelStatusuData* panel = m_statusPanels->PanelData;
    panel->OnChanging = [this](TPanelStatusuData*, const TDateTime& date) {
        if (SwitchingContext() || date.Val <= 0.0 || monthState() == TContext::Empty)
            return true;
        const QDate d = date.Date();
        return CanChangeYear(d.year(), d.month());
    };
    panel->OnChange = [this](TPanelStatusuData* changed) {
        const QDate d = changed->Date().Date();
        if (SwitchingContext() || changed->Date().Val <= 0.0 || d == DataMiesiacaAktualnego.Date())
            return;
        try {
            SetCurrentMonth(d.year(), d.month());
        } catch (const Exception& e) {
            DataM->ApplicationException(this, e);
        }
    };
}

void TFMain::mPrzesunMiesiacClick()
{
    const TContext::TState state = monthState();
    if (state != TContext::Partner && state != TContext::Company)
        return;
    TFSzybkiMiesiac picker(this);
    picker.FrMiesiacRok->SetMonthYear(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac);
    if (picker.ShowModal() != QDialog::Accepted)
        return;
    const int year = picker.FrMiesiacRok->Year();
    const int month = picker.FrMiesiacRok->Month();
    if (!CanChangeYear(year, month))
        return;
    SetCurrentMonth(year, month);
}
