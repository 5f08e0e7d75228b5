#pragma once
// The command search ("Wyszukiwarka poleceń", Ctrl+Space while the ribbon is up): the user types
// part of a command's caption or one of its keywords and runs the command with Enter, a double
// click or an Alt (or Ctrl) hint key. A command that needs a company or a partner that is not
// current first runs the company or partner chooser.
//
// The rows carry a small markup: "<b>", "<u>", "<color=clRed>", "<color=clGreen>" and
// "</color>"; the list draws it through a rich-text item delegate.

#include <memory>
#include <vector>

#include <QDialog>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TFMain;

// One command the search offers: the ribbon control's image, the command id and its keywords.
class TPozycjaMenu
{
public:
    TPozycjaMenu(int image, int id, const QString& keywords, bool enabled = true)
        : Image(image), Id(id), Keywords(keywords), Enabled(enabled)
    {
    }
    int Image;
    int Id;
    QString Keywords;
    // Greyed in the menus: shown greyed here too, and choosing it says why it does not run.
    bool Enabled;
};

// Draws a row's markup (the display text) after the row's picture.
class TMarkupItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The markup as Qt rich text: the five tags become formatting, everything else is text.
    static QString ToRichText(const QString& markup);
};

// The search frame: an edit box over the list of positions.
class TFDynamicSearch : public QFrame
{
public:
    explicit TFDynamicSearch(QWidget* parent);

    // A node's texts: the display text (markup), the plain caption, the keywords; its position.
    static constexpr int DisplayRole = Qt::UserRole + 1;
    static constexpr int CaptionRole = Qt::UserRole + 2;
    static constexpr int KeywordsRole = Qt::UserRole + 3;
    static constexpr int PositionRole = Qt::UserRole + 4;
    static constexpr int EnabledRole = Qt::UserRole + 5;
    // Hints 1 to 9, then A to H.
    static constexpr int HintCount = 17;
    static QChar HintChar(int number);

    QLineEdit* edSzukaj;
    QTreeWidget* FTV;
    // The row of the edit box (the window puts its label before it).
    QHBoxLayout* TopRow;

    void LoadPositions(const QList<std::pair<QString, TPozycjaMenu*>>& positions);
    // Every node visible with its plain caption.
    void ResetTree();
    // The filter, run on every change of the search text.
    void edSzukajChange();

    static QString DisplayText(const QTreeWidgetItem* node);
    static QString Caption(const QTreeWidgetItem* node);
    static TPozycjaMenu* Position(const QTreeWidgetItem* node);
    // The visible rows in order.
    QList<QTreeWidgetItem*> VisibleRows() const;
};

// The search window: lives as long as the main window and is shown modally on demand.
class TFSzukanieMenu : public QDialog
{
public:
    explicit TFSzukanieMenu(TFMain* owner);

    TFDynamicSearch* DynamicSearch;

    // The positions of the ribbon's current commands and captions, rebuilt at every opening.
    void BuildPositions();
    // Runs the position of a node; Ctrl in shift forces the chooser.
    void RunPosition(QTreeWidgetItem* node, Qt::KeyboardModifiers shift);
    int PositionCount() const { return int(m_list.size()); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Alt or Ctrl with a hint key runs the hinted row; Enter the selected one. True when handled.
    bool searchKey(QKeyEvent* event);
    void runSelected(Qt::KeyboardModifiers shift);

    TFMain* m_main;
    QLabel* m_label;
    std::vector<std::unique_ptr<TPozycjaMenu>> m_positions;
    QList<std::pair<QString, TPozycjaMenu*>> m_list;
    bool m_built = false;
    bool m_ran = false;
};

// Registers the search window as the command search's runner.
void RegisterMenuSearch();
