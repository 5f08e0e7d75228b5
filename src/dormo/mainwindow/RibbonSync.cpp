// The main window's side of the ribbon: creating it for the ribbon face, copying the menus'
// state to its tabs and controls, and the drop-downs its dispatcher opens.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "dormo/access/RightsModel.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Xaml.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "platform/base/MsgBox.h"

namespace {

// The tab that holds each drop-down button without a command of its own.
int ribbonDropDownTab(int id)
{
    switch (id) {
    case 207:
        return 4;
    case 40:
        return 7;
    case 170:
    case 160:
        return 1;
    case 76:
        return 8;
    case 43:
        return 3;
    case 208:
        return 7;
    default:
        return -1;
    }
}

} // namespace

void TFMain::createRibbon()
{
    if (m_ribbon)
        return;
    m_ribbon = std::make_unique<RibbonMenu>(this);
    if (auto* column = qobject_cast<QVBoxLayout*>(m_menuArea->layout()))
        column->addWidget(m_ribbon->Bar());
    m_ribbon->Bar()->show();
}

void TFMain::SetMenuItemOf(int id, QAction* item)
{
    if (id >= 0 && id < CommandCount)
        m_menuItems[size_t(id)] = item;
}

void TFMain::RemoveCommandKeyBindings(int command)
{
    if (m_ribbon)
        m_ribbon->RemoveKeyBindings(command);
}

void TFMain::AddAction(int command, const QString& caption, int modifiers, int key)
{
    if (m_ribbon)
        m_ribbon->AddAction(command, caption, modifiers, key);
}

void TFMain::SyncRibbonItem(int id)
{
    if (!m_ribbon || id < 0 || id >= CommandCount || id == 39 || id == 133 || id == 171)
        return;
    QAction* item = m_menuItems[size_t(id)];
    TRibbonControl* control = rbControls[size_t(id)];
    if (!item || !control)
        return;
    // Qt reports a hidden item as disabled: the enabled state is the one the menus gave it.
    const bool visible = item->isVisible();
    const bool enabled = visible ? item->isEnabled() : IsItemEnabled(item);
    control->SetVisible(visible);
    control->SetEnabled(enabled);
    static const QString states[] = {QStringLiteral("HD"), QStringLiteral("HE"), QStringLiteral("VD"),
                                     QStringLiteral("VE")};
    control->SetParameter(states[(visible ? 2 : 0) + (enabled ? 1 : 0)]);
}

void TFMain::SyncRibbonTab(int index)
{
    if (!m_ribbon || index < 0 || index >= TabCount)
        return;
    QMenu* menu = m_tabMenuItems[size_t(index)];
    TRibbonTab* tab = rbTabs[size_t(index)];
    if (!menu || !tab)
        return;
    tab->SetVisible(menu->menuAction()->isVisible());
    tab->SetEnabled(IsItemEnabled(menu->menuAction()));
    // A long company or partner name is cut short on its tab (the number in brackets stays), so
    // the tabs never outgrow the bar and none is pushed out of sight.
    const auto shortTitle = [](const QString& title) {
        constexpr qsizetype kMost = 40;
        if (title.size() <= kMost)
            return title;
        const qsizetype bracket = title.lastIndexOf(QStringLiteral(" ["));
        const QString number = bracket > 0 ? title.mid(bracket) : QString();
        return title.left(kMost - number.size() - 1).trimmed() + u'\u2026' + number;
    };
    if (index == 7)
        tab->SetCaption(QStringLiteral("UDZ&IAŁOWIEC : ") + shortTitle(menu->title()));
    else if (index == 1)
        tab->SetCaption(QStringLiteral("F&IRMA : ") + shortTitle(menu->title()));
}

void TFMain::DetachRibbonExecute()
{
    if (m_ribbon)
        m_ribbon->Bar()->SetExecuteHandler(nullptr);
}

void TFMain::SyncRibbon()
{
    if (!m_ribbon)
        return;
    for (int index = 0; index < TabCount; ++index)
        SyncRibbonTab(index);
    for (int id = 0; id < CommandCount; ++id)
        SyncRibbonItem(id);
    m_ribbon->Bar()->SetExecuteHandler(
        [this](int id, int kind, const QString& parameter) { RibbonExecute(id, kind, parameter); });
    m_ribbon->UpdateGroupsVisibility();
}

void TFMain::SelectRibbonTab(int index)
{
    if (m_ribbon && index >= 0 && index < TabCount && rbTabs[size_t(index)])
        m_ribbon->Bar()->SetSelectedTab(rbTabs[size_t(index)]);
}

bool TFMain::IsRibbonDropDownWithoutHandler(int id)
{
    return ribbonDropDownTab(id) >= 0;
}

void TFMain::openRibbonDropDown(int id)
{
    SelectRibbonTab(ribbonDropDownTab(id));
    if (m_ribbon && rbControls[size_t(id)])
        rbControls[size_t(id)]->OpenPopup();
}

bool TFMain::CheckContextAccess(int kind, int id)
{
    const QString refusal = CheckObjectAccess(kind, id);
    if (refusal.isEmpty())
        return true;
    ShowTaskDialog(
        MB_ICONINFORMATION, TDCBF_OK_BUTTON, QString(), QStringLiteral("Brak dostępu"), refusal,
        QStringLiteral("Powiedz mi więcej"),
        BuildXamlMessage(QStringLiteral(" Widoczność i dostęp do poszczególnych firm lub udziałowców dla użytkowników "
                                        "programu można zmienić na formatce użytkowników "
                                        "(Administracja\\Użytkownicy). Zmian w tych ustawieniach może wyłącznie "
                                        "dokonywać administrator programu"),
                         0, 0));
    return false;
}
