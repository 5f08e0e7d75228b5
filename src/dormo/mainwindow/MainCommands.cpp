// The commands of the main window's menus: each checks its right, then opens a list, runs a
// window or bridge of a later layer through the window registry (telling the user when that is
// not available yet), or arranges the child windows.

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryFile>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/VatRegisterUpdate.h"
#include "dormo/bookkeeping/VatSettlement.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/HelpWeb.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/Tex.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/Skylet.h"
#include "dormo/integrations/DormoExchange.h"
#include "dormo/mainwindow/ChildFrames.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/maintenance/ErrorElementsB.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Field.h"
#include "platform/tools/DataCzas.h"
#include "platform/tools/ListaParametrow.h"

namespace {

// The first month of the VAT-UE forms.
const QDate kVatUeStart(2004, 5, 1);
// Flat-rate tax: the older calculation window up to these months.
const QDate kFlatRateQuarterlyDeclarationStart(2022, 4, 1);
const QDate kFlatRateMonthlyDeclarationStart(2022, 6, 1);
// The list window of the collective VAT registers registers itself under this kind.
constexpr int kCollectiveRegisterKind = 139;

// Lists that a document import or the inbox may change: entries, VAT-register entries,
// settlements, financial documents.
const TKindSet kImportedKinds{8, 102, 112, 36};

int contextStateOfProgram()
{
    return Ctx ? int(Ctx->GetState()) : int(TContext::Empty);
}

// The first day of the current accounting month; invalid while there is none.
QDate currentMonthStart()
{
    return QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
}

QString captionOf(const QAction* sender)
{
    return sender ? sender->text() : QString();
}

// What a service of a later layer answers; nothing while it is not installed.
std::optional<int> askService(const QString& name)
{
    return RunRegisteredWindow(name, FMain);
}

QString startDetached(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return QString();
    return process.errorString();
}

TFMain::CompanionStarter& companionStarter()
{
    static TFMain::CompanionStarter starter = &startDetached;
    return starter;
}

} // namespace

TFMain::CompanionStarter TFMain::SetCompanionStarter(CompanionStarter starter)
{
    CompanionStarter previous = companionStarter();
    companionStarter() = starter ? std::move(starter) : CompanionStarter(&startDetached);
    return previous;
}

// ---- the common patterns -----------------------------------------------------------------------

void TFMain::openList(QAction* sender, int kind, int owner, int image,
                      const QList<std::pair<QString, QVariant>>& parameters)
{
    if (!DataM)
        return;
    if (image == -2)
        image = DataM->BrowserIconIndex(kind);
    // The kind's own right reads the owner argument (the insurance bases of one partner).
    BrowserMode = owner;
    if (!HasBrowser(kind)) {
        CheckObjectOperationText(kind, QString(), owner);
        ShowNotYetAvailable(captionOf(sender));
        return;
    }
    for (const auto& [name, value] : parameters)
        ListaParametrow.AddParametr(name, value);
    DataM->OpenBrowser(kind, owner, image);
}

void TFMain::runLater(QAction* sender, const QString& name)
{
    RunWindowOrTell(name, this, captionOf(sender));
}

void TFMain::mDiagnostykaKolumnClick()
{
    const std::optional<int> year = RokBlednychZapisow();
    if (!year) {
        MsgBox(QStringLiteral("Nie znaleziono błędnych zapisów"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    // The list opens in the earliest year that has a suspect entry.
    if (*year != MiesiacAktualny.Rok)
        SetCurrentMonth(*year, 1);
    DataM->OpenBrowser(TFErrorElementsB::Kind);
}

void TFMain::runWindow(QAction* sender, const QString& className)
{
    RunWindowOrTell(className, this, captionOf(sender));
}

void TFMain::runBridge(QAction* sender, const QString& operation, bool waitCursor)
{
    std::optional<TWaitCursor> wait;
    if (waitCursor)
        wait.emplace();
    RunWindowOrTell(operation, this, captionOf(sender));
}

void TFMain::runServiceCommand(QAction* sender, const QString& right, const QString& operation)
{
    CheckAccess(right, true, 0);
    try {
        runBridge(sender, operation, false);
    } catch (...) {
        UpdateMenusForContext();
        throw;
    }
    UpdateMenusForContext();
}

void TFMain::editContextRecord(QAction* sender, int kind, bool withInformation)
{
    if (withInformation && (UiService::Current().HeldModifiers() & Qt::ControlModifier)) {
        // With Ctrl held the information record of the company or partner shows instead.
        if (kind == 3)
            PokazInfoAktualnejFirmy(kind, Ctx ? Ctx->GetState() : TContext::Empty, this);
        else
            PokazInfoObiektu(kind, TAktualnyUdzialowiec::ID);
        return;
    }
    QString id;
    switch (kind) {
    case 3:
        id = TAktualnaFirma::IdText();
        break;
    case 1:
        id = TAktualnyUdzialowiec::IdText();
        break;
    case 18:
        id = TAktualnyUzytkownik::IdText();
        break;
    default:
        id = QStringLiteral("1");
        break;
    }
    if (!IsEditFormRegistered(EditFormClassOf(kind))) {
        CheckObjectOperationText(kind, QStringLiteral(".Edy"), -1);
        ShowNotYetAvailable(captionOf(sender));
        return;
    }
    if (withInformation)
        ListaParametrow.AddParametr(QStringLiteral("NotFromBrowser"), 1);
    const bool saved = DataM->UpdateRecord(kind, nullptr, DataM->EditCommand, true, id, false, 0) != 0;
    // A saved company or partner is entered again, so its new data reach menus and status bar.
    if (saved && withInformation && IsWindowRegistered(QStringLiteral("TFMain::ReenterContext")))
        RunRegisteredWindow(QStringLiteral("TFMain::ReenterContext"), this);
}

void TFMain::editCompanySettings(QAction* sender, int kind, bool bookingParameters)
{
    if (!IsEditFormRegistered(EditFormClassOf(kind))) {
        CheckObjectOperationText(kind, QStringLiteral(".Edy"), -1);
        ShowNotYetAvailable(captionOf(sender));
        return;
    }
    // The company's settings row is added by the first of the three forms that opens.
    bool exists = false;
    {
        Tex q(QStringLiteral("select id from kp_dane_firmy where id = ") + TAktualnaFirma::IdText());
        exists = !q.Eof();
    }
    if (exists)
        DataM->UpdateRecord(kind, nullptr, DataM->EditCommand, true, TAktualnaFirma::IdText(), false, 0);
    else
        DataM->InsertRecord(kind, nullptr, DataM->EditCommand, false, false);
    if (!bookingParameters)
        return;
    int settlement = 0;
    {
        Tex q(QStringLiteral("select Rozliczanie from kp_dane_firmy where id = ") + TAktualnaFirma::IdText());
        if (!q.Eof())
            settlement = q[0]->AsInteger();
    }
    TAktualnaFirma::Rozliczanie = settlement;
}

void TFMain::OpenBookingParameters()
{
    RunMenuItem(Item(QStringLiteral("mParametryKsiegowania")));
}

void TFMain::openDeclaration(QAction* sender, int type)
{
    RunWindowOrTell(QStringLiteral("OpenDeclaration(%1)").arg(type), this, captionOf(sender));
}

void TFMain::openPartnerRegisters(QAction* sender, bool yearLimited)
{
    // The registers serve up to the year after the current one.
    if (yearLimited && MiesiacAktualny.Rok > QDate::currentDate().year() + 1) {
        MsgBoxAlert(QStringLiteral("Brak ewidencji dla roku ") + QString::number(MiesiacAktualny.Rok));
        return;
    }
    if (DataM && DataM->FindOpenBrowser(29, 0, -1))
        return;
    runWindow(sender, QStringLiteral("TFEwidencjaB"));
}

void TFMain::openCollectiveRegister(QAction* sender, int registerNumber)
{
    // The list takes kind 139 for itself and says which register it shows, so an open one is
    // found by both and brought forward.
    for (QWidget* window : OpenChildWindows()) {
        const TBrowserProtocol* browser = AsBrowser(window);
        if (browser && browser->Kind() == kCollectiveRegisterKind &&
            window->property("RejestrZbiorowy").toInt() == registerNumber) {
            ActivateInWorkArea(window);
            return;
        }
    }
    openList(sender, 113, 0, 6, {{QStringLiteral("RejestrZbiorowy"), registerNumber}});
}

void TFMain::refreshAfterImport()
{
    if (DataM)
        DataM->RefreshBrowsers(true, kImportedKinds);
}

// ---- commands with rules of their own ----------------------------------------------------------

namespace {

// The declaration lists check the partner's or the company's right, none in the empty context.
void checkDeclarationListRight()
{
    const int state = contextStateOfProgram();
    if (state == TContext::Partner)
        CheckAccess(QStringLiteral("KP.Ud.Op.PrzeglDekl"), true, 0);
    else if (state == TContext::Company)
        CheckAccess(QStringLiteral("KP.Fm.Op.PrzeglDekl"), true, 0);
}

} // namespace

void TFMain::mDeklaracjeUdzialowcaClick(QAction* sender)
{
    checkDeclarationListRight();
    openList(sender, 30);
}

void TFMain::mDeklaracjePracownikowClick(QAction* sender)
{
    checkDeclarationListRight();
    openList(sender, 99, 0, -2, {{QStringLiteral("DeklaracjePracownikow"), 1}});
}

void TFMain::mZapisyClick(QAction* sender)
{
    if (TAktualnaFirma::IdRodzaju == -1) {
        MsgBoxStop(QStringLiteral("Nie określono rodzaju działalności na rok ") + QString::number(MiesiacAktualny.Rok) +
                   QStringLiteral(".\nPrzeglądarka nie może być uruchomiona."));
        return;
    }
    openList(sender, 8);
}

void TFMain::mBlokowanieOkresowClick(QAction* sender)
{
    CheckAccess(QStringLiteral("KP.Narz.BlokOkres"), true, 0);
    if (contextStateOfProgram() == TContext::Empty) {
        MsgBoxAlert(QStringLiteral("Opcja dostępna wyłącznie po wyborze udziałowca lub firmy"));
        return;
    }
    runWindow(sender, QStringLiteral("TFBlokowanieOkresowG"));
}

void TFMain::mKojarzenieZapisowClick(QAction* /*sender*/)
{
    CheckAccess(QStringLiteral("KP.Admin.KojarzZapis"), true, 0);
    // The companion program of the program's folder, by its full path. The database password
    // is not part of the connection (the engine's own password file gives it), so none travels
    // on the command line, where every process of the machine could read it.
    const QString program = TFolders().GetAplikacji() + QStringLiteral("/brindle.exe");
    if (!QFileInfo(program).isExecutable()) {
        MsgBoxStop(QStringLiteral("Nie znaleziono programu ") + program + u'.');
        return;
    }
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    const QString connection = QStringList{TConnectionString::ServerName(), TConnectionString::DatabaseName(),
                                           TConnectionString::UserName(), QString(),
                                           QStringLiteral("Encrypt=") + flag(TAktualnePolaczenie::Szyfrowane),
                                           QStringLiteral("TrustServerCertificate=") +
                                               flag(TConnectionString::GetTrustServerCertificate())}
                                   .join(u',');
    const QStringList arguments{QStringLiteral("DORMO"), connection, TAktualnaFirma::IdText(),
                                TAktualnyUzytkownik::IdText()};
    const QString failure = companionStarter()(program, arguments);
    if (!failure.isEmpty())
        MsgBoxStop(QStringLiteral("Nie udało się uruchomić programu ") + program + QStringLiteral(":\n") + failure);
}

void TFMain::mImportDokumentowClick(QAction* /*sender*/)
{
    CheckAccess(QStringLiteral("KP.Admin.ImpZapisPlik"), true, 0);
    try {
        GetDormoExchange()->ShowDataSourceForm();
        // The KSeF check of the imported invoices, once the business-link platform provides it.
        askService(QStringLiteral("WalidujFakturyKSeF"));
    } catch (...) {
        // The lists show what was imported before the failure; the failure is still reported.
        refreshAfterImport();
        throw;
    }
    refreshAfterImport();
}

void TFMain::mVelmoExchangeInBoxClick(QAction* /*sender*/)
{
    CheckAccess(QStringLiteral("KP.Inne.SkrzOdbEx"), true, 0);
    try {
        GetDormoExchange()->ShowInBox();
    } catch (...) {
        refreshAfterImport();
        throw;
    }
    refreshAfterImport();
    UpdateMenusForContext();
}

void TFMain::mSzukanieMenuClick(QAction* sender)
{
    if (ProgramOptions::NoweIkony == 2 && HasRibbon()) {
        runWindow(sender, QStringLiteral("TFSzukanieMenu"));
        return;
    }
    MsgBox(QStringLiteral("Wyszukiwarka poleceń dostępna jest jedynie po uruchomieniu menu-wstążki"),
           QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

void TFMain::mEdeklaracjeClick(QAction* sender)
{
    CheckAccess(QStringLiteral("KP.Admin.Edekl"), true, 0);
    if (DataM && DataM->FindOpenBrowser(98, 0, -1))
        return;
    runWindow(sender, QStringLiteral("TFEDeklaracjaB"));
}

void TFMain::meDokumentyClick(QAction* sender)
{
    CheckAccess(QStringLiteral("KP.Ud.DokPow"), true, 0);
    if (UiService::Current().HeldModifiers() & Qt::ControlModifier) {
        openList(sender, 83);
        return;
    }
    runBridge(sender, QStringLiteral("EDokumentySetContext"), false);
}

void TFMain::mKomunikatyFakultatywneClick(QAction* sender)
{
    if (CheckAccess(QStringLiteral("KP.Admin.KomFakult.All"), false, 0)) {
        runWindow(sender, QStringLiteral("TFDSA_OpcjeUzytkownikow(-1)"));
        return;
    }
    CheckAccess(QStringLiteral("KP.Admin.KomFakult.Curr"), true, 0);
    // The window of the signed-in user's own notices.
    runWindow(sender, QStringLiteral("TFDSA_OpcjeUzytkownikow"));
}

void TFMain::mVATUEClick(QAction* sender, bool corrective)
{
    const QDate start = currentMonthStart();
    if (!start.isValid() || start < kVatUeStart) {
        MsgBox(corrective ? QStringLiteral("Deklarację VAT-UEK można utworzyć od maja 2004 roku")
                          : QStringLiteral("Deklarację VAT-UE można utworzyć od maja 2004 roku"),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    CheckAccess(corrective ? QStringLiteral("KP.Fm.Op.RejVAT.VATUEK") : QStringLiteral("KP.Fm.Op.RejVAT.VATUE"), true,
                0);
    openDeclaration(sender, corrective ? 13 : 10);
}

namespace {

// Whether one of the partner's companies is active in the current month; nothing while the
// partner services are not installed. A false answer is told here.
std::optional<bool> partnerActiveThisMonth()
{
    const std::optional<int> active = askService(QStringLiteral("Dormos::CzyDzialalnoscAktywnaWMiesiacu"));
    if (active && *active == 0)
        MsgBoxAlert(QStringLiteral("Żadna z firm tego udziałowca nie jest w tym miesiącu aktywna."));
    if (!active)
        return std::nullopt;
    return *active != 0;
}

} // namespace

void TFMain::mZaliczkaNaPodatekDochodowyClick(QAction* sender)
{
    CheckAccess(QStringLiteral("KP.Ud.Op.PIT5Mc"), true, 0);
    const std::optional<bool> active = partnerActiveThisMonth();
    const std::optional<int> linear = askService(QStringLiteral("TAktualnyUdzialowiec::GetCzyLiniowy"));
    if (!active || !linear) {
        ShowNotYetAvailable(captionOf(sender));
        return;
    }
    if (!*active)
        return;
    openDeclaration(sender, *linear != 0 ? 9 : 1);
}

void TFMain::mObliczenieRyczaltuClick(QAction* sender)
{
    const std::optional<bool> active = partnerActiveThisMonth();
    if (active && !*active)
        return;
    CheckAccess(QStringLiteral("KP.Ud.Op.ObliczPodZrycz"), true, 0);
    const std::optional<int> quarterly = askService(QStringLiteral("TAktualnyUdzialowiec::GetCzyPITKwartalny"));
    if (!active || !quarterly) {
        ShowNotYetAvailable(captionOf(sender));
        return;
    }
    const QDate start = currentMonthStart();
    const bool older = *quarterly != 0 ? start < kFlatRateQuarterlyDeclarationStart
                                       : start < kFlatRateMonthlyDeclarationStart;
    try {
        if (older)
            runWindow(sender, QStringLiteral("TFRyczaltOblicz"));
        else
            openDeclaration(sender, 505);
    } catch (...) {
        DataM->RefreshBrowsers(true, TKindSet{74, 30});
        throw;
    }
    DataM->RefreshBrowsers(true, TKindSet{74, 30});
}

void TFMain::mSzczegolyDeklaracjiUdzialowcaClick(QAction* sender)
{
    CheckAccess(QStringLiteral("KP.Ud.Op.PIT5Mc"), true, 0);
    const std::optional<int> method = askService(QStringLiteral("TAktualnyUdzialowiec::GetSposobRozliczaniaPodatku"));
    if (!method) {
        ShowNotYetAvailable(captionOf(sender));
        return;
    }
    if (*method == 2)
        openList(sender, 91, 0, -2, {{QStringLiteral("TypDeklaracji"), 22}});
    else if (*method == 1)
        openList(sender, 89, 0, -2, {{QStringLiteral("TypDeklaracji"), 1}});
}

void TFMain::mKonfiguracjaInterfejsClick(QAction* sender)
{
    CheckAccess(QStringLiteral("KP.Konf.Inter"), true, 0);
    if (RunWindowOrTell(QStringLiteral("TFKonfiguracja"), this, captionOf(sender)))
        RepaintChildWindows();
}

void TFMain::mFirmyJednoosoboweClick(QAction* sender)
{
    CheckAccess(QStringLiteral("KP.Fm.Op.RejVAT.FmJednoOs"), true, 0);
    TWaitCursor wait;
    const std::optional<int> own = askService(QStringLiteral("CzyFirmaRozliczaVATSamodzielnie"));
    if (!own) {
        ShowNotYetAvailable(captionOf(sender));
        return;
    }
    // A company that does not settle VAT on its own has been told why by the check.
    if (*own != 0)
        runWindow(sender, QStringLiteral("TFOpcjeFirmJednoosobowych"));
}

void TFMain::mZmianaHaslaClick(QAction* sender)
{
    const std::optional<int> changed = RunWindowOrTell(QStringLiteral("TVelmoAdmin::ChangePassword"), this,
                                                       captionOf(sender));
    if (changed && *changed != 0)
        MsgBox(QStringLiteral("Hasło zostało poprawnie zmienione."), QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

void TFMain::mUzytkownicyClick(QAction* sender)
{
    runWindow(sender, QStringLiteral("TFUzytkownicy"));
}

// ---- windows and help --------------------------------------------------------------------------

namespace {

// The frames of the child windows the user arranges: visible, not the program's own.
QList<QMdiSubWindow*> arrangedFrames(TFMain& main, bool minimised)
{
    QList<QMdiSubWindow*> frames;
    if (!main.WorkArea())
        return frames;
    for (QMdiSubWindow* frame : main.WorkArea()->subWindowList(QMdiArea::CreationOrder)) {
        if (!frame->widget() || !frame->isVisible() || main.IsPermanentForm(frame->widget()))
            continue;
        if (frame->isMinimized() == minimised)
            frames.append(frame);
    }
    return frames;
}

// Side by side (columns of the full height) or one above another (rows of the full width); the
// last window takes what the division leaves.
void tileFrames(TFMain& main, bool columns)
{
    QList<QMdiSubWindow*> frames = arrangedFrames(main, false);
    if (frames.isEmpty())
        return;
    const QRect area = main.WorkArea()->viewport()->rect();
    const int count = int(frames.size());
    const int step = (columns ? area.width() : area.height()) / count;
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* frame = frames[i];
        if (frame->isMaximized())
            frame->showNormal();
        const int extent = i + 1 == count ? (columns ? area.width() : area.height()) - step * i : step;
        frame->setGeometry(columns ? QRect(step * i, 0, extent, area.height())
                                   : QRect(0, step * i, area.width(), extent));
    }
}

} // namespace

void TFMain::mOknaKaskadaClick()
{
    if (WorkArea())
        WorkArea()->cascadeSubWindows();
}

void TFMain::mOknaWPionieClick()
{
    tileFrames(*this, true);
}

void TFMain::mOknaWPoziomieClick()
{
    tileFrames(*this, false);
}

void TFMain::mOknaUporzadkujClick()
{
    // The minimised windows in a row along the bottom edge, from the left.
    if (!WorkArea())
        return;
    const QRect area = WorkArea()->viewport()->rect();
    int x = 0;
    int y = area.bottom() + 1;
    for (QMdiSubWindow* frame : arrangedFrames(*this, true)) {
        const QSize size = frame->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        frame->move(x, y - size.height());
        x += size.width();
    }
}

void TFMain::mDormoPomocClick()
{
    // A child window with a help context of its own in an active form with one handles F1 itself.
    QMdiSubWindow* active = WorkArea() ? WorkArea()->activeSubWindow() : nullptr;
    const QWidget* form = QApplication::activeWindow();
    if (active && active->widget() && active->widget()->property("HelpContext").toInt() != 0 && form &&
        form->property("HelpContext").toInt() != 0)
        return;
    WebHelpSystem->Viewer().DisplayHelpByContext(1000);
}

void TFMain::mCoNowegoClick()
{
    WebHelpSystem->Viewer().DisplayHelpByContext(1003);
}

void TFMain::mAktualizacjaRejestrowClick()
{
    // The right first, as every command asks it; then the company the update needs.
    CheckAccess(QStringLiteral("KP.Fm.Op.RejVAT.AktRejVAT"), true, 0);
    if (contextStateOfProgram() != TContext::Company) {
        MsgBoxAlert(QStringLiteral("Opcja dostępna wyłącznie po wyborze firmy"));
        return;
    }
    TWaitCursor hourglass;
    TADOConnection& db = *DataM->EditConnection;
    const int year = MiesiacAktualny.Rok, month = MiesiacAktualny.Miesiac;
    const QDate first(year, month, 1);
    QDate from = first, to = first.addMonths(1).addDays(-1);
    if (Dormos::OkresVAT(db, TAktualnaFirma::ID, first).Kwartalny) {
        from = TDataCzas::KwartalStart(year, month).Date();
        to = TDataCzas::KwartalStop(year, month).Date();
    }
    Dormos::AktualizujRejestryVAT(db, TAktualnaFirma::ID, 0, from, to, true);
    DataM->RefreshBrowsers(true, {6});
}
