// Opening list windows and choosing records, the register of open child windows, the refresh
// of open lists, the browser factory's registry and the grids' small services.

#include <map>
#include <utility>

#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include "dormo/core/Browsers.h"
#include "dormo/core/ColumnChooser.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/Registrations.h"
#include "dormo/core/Tex.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/Field.h"
#include "platform/grid/WFDBGrid.h"

namespace {

struct BrowserState
{
    std::map<int, BrowserCreator> creators;
    // Every child window registered, in order; the status bar's panel mirrors it.
    QList<QPointer<QWidget>> children;
    TRecordOperations operations;
    std::map<int, TRecordOperations> kindOperations;
};

BrowserState& State()
{
    static BrowserState state;
    return state;
}

// The registered creators stay (they belong to the program's code); open windows and installed
// operations do not survive a reset of the program.
void ResetBrowserState()
{
    State().children.clear();
    State().operations = {};
}

[[maybe_unused]] const bool browserResetRegistered = (RegisterStateReset(&ResetBrowserState), true);

void Prune()
{
    auto& children = State().children;
    children.removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
}

void BringForward(QWidget* window)
{
    if (MainFormHooks && MainFormHooks->ActivateInWorkArea(window))
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget* MainWindowOrNull() { return MainFormHooks ? MainFormHooks->MainWindow() : nullptr; }

// The command that runs ribbon command 55, "&Koniec pracy z programem": Esc ends the program
// only while no child window is open.
constexpr int EndOfWorkCommand = 55;
constexpr int KeyEscape = 27;

// Icon of the data module's icon list, by browser kind.
constexpr std::pair<int, int> BrowserIcons[] = {
    {1, 1},   {2, 3},    {3, 8},   {4, 36},  {5, 95},  {6, 31},  {7, 59},  {8, 21},  {9, 96},   {10, 23},
    {11, 144}, {12, 30}, {13, 89}, {14, 67}, {15, 66}, {18, 45}, {19, 47}, {20, 49}, {22, 106}, {23, 6},
    {24, 4},  {25, 12},  {26, 55}, {27, 18}, {28, 83}, {29, 115}, {30, 130}, {31, 65}, {32, 20},
    {33, 105}, {34, 34}, {35, 5},  {36, 40}, {37, 141}, {39, 80}, {40, 79}, {42, 98}, {43, 138},
};

} // namespace

// ---- factory -----------------------------------------------------------------------------------

void RegisterBrowser(std::initializer_list<int> kinds, BrowserCreator creator)
{
    for (int kind : kinds)
        State().creators[kind] = creator;
}

bool HasBrowser(int kind) { return State().creators.contains(kind); }

TRegistrations CurrentRegistrations()
{
    return {RegisteredWindowRunners(), State().creators, RegisteredEditFormRunners()};
}

void RestoreRegistrations(TRegistrations registrations)
{
    RestoreWindowRunners(std::move(registrations.Windows));
    State().creators = std::move(registrations.Browsers);
    RestoreEditFormRunners(std::move(registrations.EditForms));
}

TBrowserProtocol* CreateBrowser(QWidget* owner, int kind)
{
    const auto it = State().creators.find(kind);
    if (it == State().creators.end())
        return nullptr;
    return it->second(owner, kind);
}

void SetSelectionCaption(TBrowserProtocol* browser)
{
    if (!browser)
        return;
    QChar gender = u' ';
    browser->SetCaption(QStringLiteral("Wybierz ") + GetObjectNoun(browser->Kind(), u'B', false, gender));
}

TBrowserProtocol* AsBrowser(QWidget* window) { return dynamic_cast<TBrowserProtocol*>(window); }

QList<QWidget*> OpenChildWindows()
{
    Prune();
    QList<QWidget*> windows;
    for (const auto& w : State().children)
        windows.append(w.data());
    return windows;
}

// ---- record operations -------------------------------------------------------------------------

void SetRecordOperations(TRecordOperations operations) { State().operations = std::move(operations); }

void RegisterKindRecordOperations(int kind, TRecordOperations operations)
{
    State().kindOperations[kind] = std::move(operations);
}

namespace {

template <typename Member> const auto* OperationFor(int kind, Member member)
{
    const auto& generic = State().operations.*member;
    if (generic)
        return &generic;
    const auto it = State().kindOperations.find(kind);
    if (it != State().kindOperations.end() && it->second.*member)
        return &(it->second.*member);
    MsgBoxAlert(QStringLiteral("Rekordów tego rodzaju (%1) nie można jeszcze zmieniać w tej wersji programu.").arg(kind));
    return static_cast<decltype(&generic)>(nullptr);
}

} // namespace

QString InsertBrowserRecord(const TRecordRequest& request)
{
    const auto* op = OperationFor(request.Kind, &TRecordOperations::Insert);
    return op ? (*op)(request) : QString();
}

bool UpdateBrowserRecord(const TRecordRequest& request)
{
    const auto* op = OperationFor(request.Kind, &TRecordOperations::Update);
    return op && (*op)(request);
}

bool DeleteBrowserRecord(const TRecordRequest& request)
{
    const auto* op = OperationFor(request.Kind, &TRecordOperations::Delete);
    return op && (*op)(request);
}

// ---- opening and choosing ----------------------------------------------------------------------

QWidget* TDataM::OpenBrowser(int kind, int mode, int image, const QStringList* ids)
{
    CheckObjectOperationText(kind, QString(), mode);

    // A window found is returned whatever its class: for kind 29 it is the partner's deduction
    // register, which is not a list window of this protocol but is the window the caller asked for.
    if (QWidget* open = FindOpenBrowser(kind, mode, image)) {
        if (TBrowserProtocol* browser = AsBrowser(open); browser && ids)
            browser->ApplyIdFilter(*ids, true);
        return open;
    }

    BrowserMode = mode;
    TBrowserProtocol* browser = CreateBrowser(MainWindowOrNull(), kind);
    if (!browser) {
        MsgBoxAlert(QStringLiteral("Lista rodzaju %1 nie jest jeszcze dostępna w tej wersji programu.").arg(kind));
        return nullptr;
    }
    QWidget* window = browser->Window();
    try {
        browser->PrepareBrowse(ids);
        browser->ModeArgument = mode;
        browser->TabImageIndex = image;
        browser->ShowBrowser();
    } catch (...) {
        window->deleteLater();
        throw;
    }
    return window;
}

QString TDataM::SelectFromBrowser(int kind, const QString& initialKey, TADOCommand* command, bool inTransaction,
                                  int mode, QStringList* marked)
{
    BrowserMode = mode;
    CheckObjectOperationText(kind, QString(), -1);
    std::unique_ptr<TBrowserProtocol> browser(CreateBrowser(MainWindowOrNull(), kind));
    if (!browser)
        return QStringLiteral("0");
    SetSelectionCaption(browser.get());
    return browser->SelectRecord(initialKey, command, marked, inTransaction);
}

QWidget* TDataM::FindOpenBrowser(int kind, int mode, int image)
{
    if (!SingleWindowPerKind)
        return nullptr;
    for (QWidget* window : OpenChildWindows()) {
        bool matches = false;
        if (IsDeductionRegisterBrowser(window))
            matches = kind == 29;
        else if (const TBrowserProtocol* browser = AsBrowser(window))
            matches = browser->Kind() == kind && browser->ModeArgument == mode && browser->TabImageIndex == image;
        if (matches) {
            BringForward(window);
            return window;
        }
    }
    return nullptr;
}

void TDataM::RegisterChildWindow(QWidget* form)
{
    if (!form)
        return;
    Prune();
    for (const auto& w : State().children)
        if (w == form)
            return;
    State().children.append(form);
    if (!MainFormHooks)
        return;
    const TBrowserProtocol* browser = AsBrowser(form);
    MainFormHooks->RegisterChildWindow(form, browser ? browser->TabImageIndex : -1);
    MainFormHooks->RefreshChildWindowTabs(form);
    if (MainFormHooks->HasRibbon() && State().children.size() == 1)
        MainFormHooks->RemoveCommandKeyBindings(EndOfWorkCommand);
}

void TDataM::UnregisterChildWindow(QWidget* form)
{
    const qsizetype before = State().children.size();
    State().children.removeIf([form](const QPointer<QWidget>& w) { return w.isNull() || w == form; });
    if (!MainFormHooks || State().children.size() == before)
        return;
    MainFormHooks->UnregisterChildWindow(form);
    if (MainFormHooks->HasRibbon() && State().children.isEmpty())
        MainFormHooks->AddAction(EndOfWorkCommand, QStringLiteral("&Koniec pracy z programem"), 0, KeyEscape);
}

void TDataM::RefreshBrowsers(bool now, TKindSet kinds)
{
    for (QWidget* window : OpenChildWindows()) {
        TBrowserProtocol* browser = AsBrowser(window);
        if (!browser || !kinds.Contains(browser->Kind()))
            continue;
        if (now)
            browser->RefreshGrid();
        else
            browser->RefreshPending = true;
        browser->AfterRefresh();
    }
}

// ---- grids -------------------------------------------------------------------------------------

void TDataM::InitBrowserGrid(TWFDBGrid* grid, int /*kind*/, const QString& key) { InitGrid(grid, QString(), key); }

void TDataM::InitGrid(TWFDBGrid* grid, const QString& /*dateColumn*/, const QString& key)
{
    if (!grid)
        return;
    bool ok = false;
    const qlonglong k = key.trimmed().toLongLong(&ok);
    grid->Init(ok && k != 0 ? key.trimmed() : QString());
}

int TDataM::BrowserIconIndex(int kind) const
{
    for (const auto& [icon, iconKind] : BrowserIcons)
        if (iconKind == kind)
            return icon;
    return 0;
}

namespace {
ColumnChooser& InstalledColumnChooser()
{
    static ColumnChooser chooser;
    return chooser;
}
} // namespace

void RegisterColumnChooser(ColumnChooser chooser)
{
    InstalledColumnChooser() = std::move(chooser);
}

void TDataM::ChooseColumns(TWFDBGrid* grid)
{
    if (!grid)
        return;
    if (const ColumnChooser& chooser = InstalledColumnChooser())
        chooser(*grid);
}

int TDataM::PayrollPostingKind(bool ask)
{
    int kind = 0;
    {
        Tex q(QStringLiteral("select typ_ksiegowania_plac from kp_dane_firmy where id = ") + TAktualnaFirma::IdText());
        if (!q.Eof())
            kind = q[0]->AsInteger();
    }
    if (kind != 0 || !ask)
        return kind;
    MsgBox(QStringLiteral("Wybierz sposób księgowania płac dla aktualnej firmy"), QStringLiteral("Informacja"),
           MB_ICONINFORMATION);
    if (MainFormHooks) {
        PayrollPostingKindAsked = true;
        const auto asked = qScopeGuard([this] { PayrollPostingKindAsked = false; });
        MainFormHooks->OpenBookingParameters();
    }
    return PayrollPostingKind(false);
}

// ---- cell pictures -----------------------------------------------------------------------------

namespace {

constexpr int PictureSize = 16;

// The picture's place: centred (each half truncated toward zero), or at the left edge + 2.
QPoint PicturePlace(const QRect& rect, bool centred)
{
    const int x = centred ? rect.left() + (rect.width() - PictureSize) / 2 : rect.left() + 2;
    const int y = rect.top() + (rect.height() - PictureSize) / 2;
    return {x, y};
}

void DrawCentred(const QList<QPixmap>& images, int column, QString& text, const QRect& rect, QPainter& canvas,
                 int columnNumber, int picture, const QString& value, bool blankOtherwise)
{
    if (column != columnNumber)
        return;
    if (text.trimmed() == value) {
        if (picture >= 0 && picture < images.size())
            canvas.drawPixmap(PicturePlace(rect, true), images[picture]);
        text.clear();
    } else if (blankOtherwise) {
        text.clear();
    }
}

} // namespace

void TDataM::DrawGridIcon(TWFDBGrid& /*grid*/, int column, QString& text, const QRect& rect, QPainter& canvas,
                          int columnNumber, int picture, const QString& value, bool blankOtherwise)
{
    DrawCentred(GridIcons, column, text, rect, canvas, columnNumber, picture, value, blankOtherwise);
}

void TDataM::DrawGridGlyph(TWFDBGrid& /*grid*/, int column, QString& text, const QRect& rect, QPainter& canvas,
                           int columnNumber, int picture, const QString& value, bool blankOtherwise)
{
    DrawCentred(GridGlyphs, column, text, rect, canvas, columnNumber, picture, value, blankOtherwise);
}

void TDataM::DrawGridIconList(TWFDBGrid& /*grid*/, int column, QString& text, const QRect& rect, QPainter& canvas,
                              int columnNumber, int picture, const QString& value, const QList<QPixmap>& images,
                              const QStringList& valueNames)
{
    if (column != columnNumber || text.trimmed() != value)
        return;
    const QPoint place = PicturePlace(rect, false);
    int pictureWidth = PictureSize;
    if (picture >= 0 && picture < images.size()) {
        canvas.drawPixmap(place, images[picture]);
        pictureWidth = images[picture].width();
    } else if (!images.isEmpty()) {
        pictureWidth = images.first().width();
    }
    QString label;
    for (const QString& line : valueNames)
        if (line.section(u'=', 0, 0) == text) {
            label = line.section(u'=', 1);
            break;
        }
    canvas.drawText(QPoint(rect.left() + pictureWidth + 4, place.y() + canvas.fontMetrics().ascent()), label);
    text.clear();
}
