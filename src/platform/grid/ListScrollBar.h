#pragma once
// The vertical scroll bar of the list grid. The grid holds only the rows around the view, but
// its scroll bar shows where the rows in view stand in the whole list, and dragging its thumb
// moves to that place of the whole list.

#include <functional>

#include <QScrollBar>

class TWFListScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit TWFListScrollBar(QWidget* parent = nullptr);

    // Where the rows held stand: the rows of the whole list before the first row held, and the
    // rows of the whole list; either is negative while not known, and the bar then shows the
    // rows held.
    struct Place
    {
        int before = -1;
        int total = -1;
    };
    void SetPlaceSource(std::function<Place()> source) { m_place = std::move(source); }

    // Whether the bar shows the whole list (both numbers known).
    bool ShowsWholeList() const;
    // The position of the top row in view within the whole list, and the largest it can be.
    int WholeValue() const;
    int WholeMaximum() const;
    // Where the thumb is drawn.
    QRect ThumbRect() const;

Q_SIGNALS:
    // The user let go of the thumb at this position of the whole list (the top row wanted).
    void WholePositionChosen(int position);

protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Place place() const;
    int positionAt(int pixel) const;

    std::function<Place()> m_place;
    int m_grab = -1;         // while the thumb is dragged: where in the thumb it was taken
    int m_dragPosition = 0; // while the thumb is dragged: the whole-list position it shows
};
