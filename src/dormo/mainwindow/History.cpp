// The back/forward history of the contexts the user entered: the display texts ("Wyjście",
// "Osoba : ", "Firma : ", "Najem : " and the name) and the entity ids, the current position, the
// back and forward commands with their drop-down lists of the nine nearest entries, and the
// ribbon's copy of those lists.
#include <QAction>
#include <QMenu>

#include "dormo/core/Application.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "dormo/mainwindow/Toolbars.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"

namespace {

constexpr int kHistoryDepth = 9;

// Whether the context is now the one the entry names.
bool historyEntered(QChar kind, int id)
{
    const TContext::TState state = Ctx ? Ctx->GetState() : TContext::Empty;
    if (kind == u'W')
        return state == TContext::Empty;
    if (kind == u'O')
        return state == TContext::Partner && TAktualnyUdzialowiec::ID == id;
    return state == TContext::Company && TAktualnaFirma::ID == id;
}

} // namespace

void TFMain::ResetHistory()
{
    m_historyTexts.clear();
    m_historyIds.clear();
    m_historyPosition = 0;
    m_historyTexts << QStringLiteral("Wyjście");
    m_historyIds << QStringLiteral("0");
    UpdateHistoryControls();
}

void TFMain::HistoryAdd(int kind, int id, const QString& name)
{
    ++m_historyPosition;
    while (m_historyTexts.size() > m_historyPosition) {
        m_historyTexts.removeLast();
        m_historyIds.removeLast();
    }
    if (kind == 1)
        m_historyTexts << QStringLiteral("Osoba : ") + name;
    else
        m_historyTexts << (TAktualnaFirma::IdRodzaju == 2 ? QStringLiteral("Najem : ") : QStringLiteral("Firma : ")) + name;
    m_historyIds << QString::number(id);
    UpdateHistoryControls();
}

void TFMain::HistoryGo(int step)
{
    if (step != 0)
        THandleException::SaveToEventLog(step > 0 ? QStringLiteral("Do przodu") : QStringLiteral("Do tyłu"),
                                         EVENTLOG_INFORMATION_TYPE);
    const int target = m_historyPosition + step;
    if (target < 0 || target >= m_historyTexts.size())
        return;
    const QChar kind = m_historyTexts[target].isEmpty() ? QChar() : m_historyTexts[target].front();
    const int id = m_historyIds[target].toInt();
    if (kind == u'F' || kind == u'N')
        SwitchContext(2, id, false);
    else if (kind == u'O')
        SwitchContext(1, id, false);
    else if (kind == u'W')
        SwitchContext(0, -1, false);
    else
        return;
    // A switch refused (no access, a row that cannot be entered) leaves the position where it was.
    if (!historyEntered(kind, id))
        return;
    m_historyPosition = target;
    UpdateHistoryControls();
}

void TFMain::HistoryBack(int step)
{
    HistoryGo(-step);
}

void TFMain::RunHistoryStep(int step)
{
    try {
        HistoryGo(step);
    } catch (...) {
        HandleApplicationException(this, std::current_exception());
    }
}

void TFMain::UpdateHistoryControls()
{
    const bool forward = m_historyPosition + 1 < m_historyTexts.size();
    const bool back = m_historyPosition > 0;
    for (const char* name : {"mDoPrzodu1", "mDoPrzodu2", "mDoPrzodu3"})
        setItemEnabled(QString::fromLatin1(name), forward);
    for (const char* name : {"mWstecz", "mDoTylu2"})
        setItemEnabled(QString::fromLatin1(name), back);
    m_historyAfterToolbarLayout = true;
    updateHistoryButtons();

    const auto fill = [this](QMenu* menu, int direction) {
        menu->clear();
        for (int k = 1; k <= kHistoryDepth; ++k) {
            const int entry = m_historyPosition + direction * k;
            if (entry < 0 || entry >= m_historyTexts.size())
                break;
            QAction* item = menu->addAction(m_historyTexts[entry]);
            connect(item, &QAction::triggered, this, [this, direction, k] {
                RunHistoryStep(direction * k);
            });
        }
    };
    fill(BackMenu, -1);
    fill(ForwardMenu, +1);

    SyncRibbonItem(193);
    SyncRibbonItem(21);
    if (m_ribbon)
        m_ribbon->FillHistoryPopups(m_historyTexts, m_historyPosition);
}

void TFMain::updateHistoryButtons()
{
    const bool forward = m_historyPosition + 1 < m_historyTexts.size();
    const bool back = m_historyPosition > 0;
    const auto button = [this](int index) -> TToolButton* {
        return m_toolNav && index >= 0 && index < m_toolNav->Buttons.size() ? m_toolNav->Buttons[index] : nullptr;
    };
    if (TToolButton* b = button(IdxForward)) {
        b->setEnabled(forward);
        b->setToolTip(forward ? m_historyTexts[m_historyPosition + 1] : QString());
        b->setMenu(ForwardMenu);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    if (TToolButton* b = button(IdxBack)) {
        b->setEnabled(back);
        b->setToolTip(back ? m_historyTexts[m_historyPosition - 1] : QString());
        b->setMenu(BackMenu);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
}
