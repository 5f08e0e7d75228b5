#pragma once
// The main window's pop-up of work awaiting the end of the month: a transparent panel in the
// lower right corner of the work area holding items placed by their rectangles, each a markup
// text or a link. A click on a link hands its identifier to OnItemClick and closes the pop-up.
// A text that needs more room than its rectangle gets it: the items after it and the pop-up
// grow by as much, so no line is cut off.

#include <functional>

#include <QFrame>
#include <QList>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;

class TContextPopup : public QFrame
{
    Q_OBJECT
public:
    // Draw flags of an item: 1 centred horizontally, 4 centred vertically, 32 on a single line.
    static constexpr int DrawCentre = 1, DrawVCentre = 4, DrawSingleLine = 32;
    struct TItem
    {
        QRect Rect;       // inside the pop-up
        QString Text;     // markup for a text item, the caption of a link
        bool Link = false;
        int Id = 0;
        int Flags = 0;
    };

    explicit TContextPopup(QWidget* parent);

    void Clear();
    void AddItem(const TItem& item);
    // Shows the pop-up of the given size in the corner of the parent, above its other children.
    void Popup(const QSize& size);

    const QList<TItem>& Items() const { return m_items; }
    // The label of the item at the index, as placed.
    QLabel* ItemLabel(int index) const { return m_labels.value(index); }
    // The link of the given identifier, or null.
    QLabel* Link(int id) const;
    QPushButton* CloseButton;
    // The room the texts took beyond their rectangles so far.
    int Grown() const { return m_grown; }

    std::function<void(int id)> OnItemClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    QList<TItem> m_items;
    QList<QLabel*> m_labels;
    int m_grown = 0; // the room the texts took beyond their rectangles
};
