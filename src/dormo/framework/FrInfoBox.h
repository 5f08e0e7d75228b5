#pragma once
// A rounded grey box with a bold title on the left and a wrapped text beside it.

#include <QFrame>

class QLabel;

class TInfoBoxFr : public QFrame
{
    Q_OBJECT
public:
    explicit TInfoBoxFr(QWidget* owner = nullptr);

    QLabel* lbTytul;
    QLabel* lbTresc;

    void SetMessage(const QString& title, const QString& text);
    // Centres the title vertically at the left and gives the text the rest of the width, with a
    // margin of 15/134 of the box's height above and below it and of its width on the right.
    void ArrangeLabels();

    // Asks its layout for the height at which the wrapped text fits in the room ArrangeLabels
    // gives it, so a long message is not cut off at the bottom.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    static constexpr unsigned BrushColour = 15921906; // as a BGR number

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
