#include "dormo/mainwindow/MainForm.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>

#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/mainwindow/ChildFrames.h"
#include "platform/vcl/Exception.h"

namespace {

QList<QPointer<QWidget>>& permanentForms()
{
    static QList<QPointer<QWidget>> forms;
    return forms;
}

// The record-history search list stays open through a context switch.
constexpr int kHistorySearchKind = 138;

void requireForm(const QWidget* form)
{
    if (!form)
        throw Exception(QStringLiteral("Assertion failed: Form != NULL"));
}

} // namespace

void RegisterPermanentForm(QWidget* form)
{
    if (form && !permanentForms().contains(form))
        permanentForms().append(form);
}

void UnregisterPermanentForm(QWidget* form)
{
    permanentForms().removeAll(form);
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
}

TMainForm::~TMainForm() = default;

QList<QWidget*> TMainForm::ChildForms() const
{
    QList<QWidget*> forms;
    if (!m_workArea)
        return forms;
    for (QMdiSubWindow* sub : m_workArea->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget())
            forms.append(sub->widget());
    return forms;
}

bool TMainForm::IsPermanentForm(QWidget* form) const
{
    requireForm(form);
    permanentForms().removeAll(nullptr);
    for (const QPointer<QWidget>& permanent : permanentForms())
        if (permanent == form || permanent == FrameOf(form))
            return true;
    return false;
}

bool TMainForm::IsUserWindow(QWidget* form) const
{
    requireForm(form);
    QWidget* frame = FrameOf(form);
    if (!frame->isVisible() || !frame->isEnabled() || !form->isEnabled() || IsPermanentForm(form))
        return false;
    const TBrowserProtocol* browser = AsBrowser(form);
    return !(browser && browser->Kind() == kHistorySearchKind);
}

bool TMainForm::CanTileWindow(QWidget* form)
{
    requireForm(form);
    QWidget* frame = FrameOf(form);
    return HasBorderIcon(frame, Qt::WindowMinimizeButtonHint) && HasBorderIcon(frame, Qt::WindowMaximizeButtonHint) &&
           IsSizeable(frame);
}

void TMainForm::CloseChildWindows(bool all)
{
    const QList<QWidget*> forms = ChildForms();
    for (qsizetype i = forms.size() - 1; i >= 0; --i) {
        QWidget* form = forms[i];
        if (!form || !(all || IsUserWindow(form)))
            continue;
        if (DataM)
            DataM->UnregisterChildWindow(form);
        else if (MainFormHooks)
            MainFormHooks->UnregisterChildWindow(form);
        // The window's own close handling decides; a refusal keeps it open and ends the walk.
        if (!FrameOf(form)->close())
            throw Exception(QStringLiteral("Jedno z okien nie może zostać teraz zamknięte!"));
        QCoreApplication::processEvents();
    }
}

void TMainForm::SetChildWindowsState(Qt::WindowState state)
{
    for (QWidget* form : ChildForms()) {
        if (IsPermanentForm(form))
            continue;
        QWidget* frame = FrameOf(form);
        if (frame->windowState() == Qt::WindowStates(state))
            continue;
        frame->setWindowState(state);
        frame->show();
        QCoreApplication::processEvents();
    }
}

void TMainForm::TileChildWindows()
{
    if (!m_workArea)
        return;
    const int h = WorkAreaHeight();
    const int w = m_workArea->viewport()->width() / 2;
    QList<QWidget*> tiled;
    for (QWidget* form : ChildForms()) {
        if (IsPermanentForm(form) || !CanTileWindow(form))
            continue;
        QWidget* frame = FrameOf(form);
        const QSize minimum = frame->minimumSize();
        const QSize maximum = frame->maximumSize();
        auto admits = [](int low, int high, int value) {
            return (low < value || low == 0) && (high > value || high == 0 || high >= QWIDGETSIZE_MAX);
        };
        if (!admits(minimum.height(), maximum.height(), h) || !admits(minimum.width(), maximum.width(), w))
            continue;
        if (frame->isMinimized() || frame->isMaximized()) {
            frame->showNormal();
            QCoreApplication::processEvents();
        }
        tiled.append(frame);
    }
    for (qsizetype i = 0; i + 1 < tiled.size(); i += 2) {
        tiled[i]->setGeometry(0, 0, w, h);
        tiled[i + 1]->setGeometry(w, 0, w, h);
    }
}

void TMainForm::RepaintChildWindows()
{
    for (QWidget* form : ChildForms()) {
        FrameOf(form)->update();
        FrameOf(form)->repaint();
        QCoreApplication::processEvents();
    }
}

void TMainForm::HideBeforeLogin()
{
    if (m_state.hidden)
        return;
    m_state.bounds = geometry();
    m_state.state = windowState();
    m_state.minimum = minimumSize();
    m_state.maximum = maximumSize();
    m_state.flags = windowFlags();
    setWindowState(Qt::WindowNoState);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Out of sight: nothing of it shows while the sign-in dialog is up.
    hide();
    m_state.hidden = true;
}

void TMainForm::RestoreAfterLogin()
{
    if (!m_state.hidden)
        return;
    setMaximumSize(m_state.maximum);
    setMinimumSize(m_state.minimum);
    setGeometry(m_state.bounds);
    setWindowState(m_state.state);
    m_state.hidden = false;
}

void TMainForm::TSkin::SetEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
}

#include "moc_MainForm.cpp"
