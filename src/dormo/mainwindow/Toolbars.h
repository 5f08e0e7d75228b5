#pragma once
// The classic face's four button bars in one tool panel: navigation, company, partner and the
// always-present commands. Every button holds a command slot (a menu item, the item's drop-down
// and the button's style) and runs the slot's menu item when clicked. The user may reorder the
// buttons, hide single buttons or whole bars and put the panel on any edge; the layout is kept in
// the user's settings file as letter strings (section "Kolory"):
//   "PasekNarzedzi"   edge 'A' top, 'B' bottom, 'C' left, 'D' right, then one letter per bar
//                     (navigation, company, partner, always), upper case when the bar is wanted;
//   "PasekFirmy", "PasekUdzialowca", "PasekNawigacji", "PasekZawsze"
//                     one letter per button in display order: 'A' plus the slot's position id,
//                     lower case for a hidden button.

#include <QList>
#include <QMetaObject>
#include <QPixmap>
#include <QString>
#include <QToolBar>
#include <QToolButton>

class QAction;
class QMenu;
class TIniFile;

// A button of a bar. Tag: the position id of the slot it holds (its index in the design order),
// plus 1000 when the user has hidden it.
class TToolButton : public QToolButton
{
public:
    TToolButton(QWidget* parent, const QString& name, const QString& caption, int tag);

    int Tag = 0;
    QAction* MenuItem = nullptr;
    QMenu* DropDown = nullptr;
    QToolButton::ToolButtonPopupMode Style = QToolButton::DelayedPopup;
    // The button's place in its bar (shows or hides the button there).
    QAction* Place = nullptr;
    // The connection that refreshes the button when its menu item changes.
    QMetaObject::Connection Follow;
};

// A bar. Tag, two bits: 1 the bar belongs to the current context, 2 the user wants it shown; the
// bar is shown exactly when its tag is 3.
class TToolBar : public QToolBar
{
public:
    TToolBar(QWidget* parent, const QString& name, const QString& key, const QString& letters, int tag);

    int Tag;
    const QString Key;
    const QString Letters;
    QList<TToolButton*> Buttons;
    // The bar's place in the panel.
    QAction* Place = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};

namespace Toolbars {
// The edges of the panel, in the order of the edge letters 'A' to 'D'.
enum TEdge { Top, Bottom, Left, Right };
// One button of a layout string: the slot it shows and whether the user hid it.
struct TLetter
{
    int Slot;
    bool Hidden;
};
// A bar's layout string read against the bar's letters: a value holding a character that is not
// one of the letters (compared case-insensitively), or a letter twice, stands for the default
// order; the letters the value lacks follow in their order, shown.
QList<TLetter> ReadLetters(const QString& value, const QString& letters);
// The picture tiled over the bars when the patterned background is chosen.
QPixmap Pattern();
} // namespace Toolbars
