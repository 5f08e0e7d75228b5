// A list cell whose text fits on one line is drawn pixel for pixel as the style draws it; any
// other cell is left to the style untouched.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/grid/CellText.h"

namespace {

constexpr QSize kCell(150, 18);

QStyleOptionViewItem Cell(const QWidget& owner, const QString& text, Qt::Alignment alignment, QStyle::State state,
                          const QFont& font)
{
    QStyleOptionViewItem o;
    o.initFrom(&owner);
    o.widget = &owner;
    o.rect = QRect(QPoint(0, 0), kCell);
    o.text = text;
    o.font = font;
    o.fontMetrics = QFontMetrics(font);
    o.displayAlignment = alignment;
    o.state = state;
    o.features = QStyleOptionViewItem::HasDisplay;
    o.textElideMode = Qt::ElideRight;
    // As a table view draws its cells: the whole cell shows the selection.
    o.showDecorationSelected = true;
    return o;
}

QImage Blank()
{
    QImage image(kCell, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage ByStyle(const QStyleOptionViewItem& o)
{
    QImage image = Blank();
    QPainter painter(&image);
    o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, &painter, o.widget);
    return image;
}

struct Case
{
    const char* name;
    QString text;
    Qt::Alignment alignment;
    QStyle::State state;
    int pointSize;
    bool bold;
};

TEST(OneLineCell, OneLineTextIsDrawnAsTheStyleDrawsIt)
{
    QWidget owner;
    const QStyle::State normal = QStyle::State_Enabled | QStyle::State_Active;
    const Case cases[] = {
        {"left", QStringLiteral("Uwaga numer 503991"), Qt::AlignLeft | Qt::AlignVCenter, normal, 8, false},
        {"right", QStringLiteral("1 234,56"), Qt::AlignRight | Qt::AlignVCenter, normal, 8, false},
        {"centred", QStringLiteral("U0000001"), Qt::AlignCenter, normal, 8, false},
        {"top", QStringLiteral("Zażółć gęślą jaźń"), Qt::AlignLeft | Qt::AlignTop, normal, 8, false},
        {"bottom", QStringLiteral("ŁÓDŹ"), Qt::AlignRight | Qt::AlignBottom, normal, 8, false},
        {"selected", QStringLiteral("Kowalski Jan"), Qt::AlignLeft | Qt::AlignVCenter, normal | QStyle::State_Selected,
         8, false},
        {"inactive", QStringLiteral("Kowalski Jan"), Qt::AlignLeft | Qt::AlignVCenter,
         QStyle::State_Enabled | QStyle::State_Selected, 8, false},
        {"disabled", QStringLiteral("Kowalski Jan"), Qt::AlignLeft | Qt::AlignVCenter, QStyle::State_Active, 8, false},
        {"bold", QStringLiteral("Suma"), Qt::AlignLeft | Qt::AlignVCenter, normal, 10, true},
        {"spaces", QStringLiteral("  a  b  "), Qt::AlignLeft | Qt::AlignVCenter, normal, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFont font = QApplication::font();
        font.setPointSize(c.pointSize);
        font.setBold(c.bold);
        const QStyleOptionViewItem o = Cell(owner, c.text, c.alignment, c.state, font);
        QImage ours = Blank();
        {
            QPainter painter(&ours);
            ASSERT_TRUE(PaintOneLineCell(&painter, o));
        }
        EXPECT_EQ(ours, ByStyle(o));
    }
}

// At the width where the text stops fitting the style starts eliding it; the cell must look the
// same on both sides of that edge whichever way it is drawn.
TEST(OneLineCell, TextAtTheEdgeOfTheCellLooksAsTheStyleDrawsIt)
{
    QWidget owner;
    QFont font = QApplication::font();
    font.setPointSize(8);
    const QString text = QStringLiteral("Uwaga numer 503991");
    const int margin = owner.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &owner) + 1;
    const int edge = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
    for (int width = edge - 3; width <= edge + 3; ++width) {
        SCOPED_TRACE(width);
        QStyleOptionViewItem o = Cell(owner, text, Qt::AlignLeft | Qt::AlignVCenter,
                                      QStyle::State_Enabled | QStyle::State_Active, font);
        o.rect.setWidth(width);
        QImage ours = Blank();
        {
            QPainter painter(&ours);
            if (!PaintOneLineCell(&painter, o))
                owner.style()->drawControl(QStyle::CE_ItemViewItem, &o, &painter, &owner);
        }
        EXPECT_EQ(ours, ByStyle(o));
    }
}

TEST(OneLineCell, CellsTheStyleMustLayOutItselfAreLeftUntouched)
{
    QWidget owner;
    const QStyle::State normal = QStyle::State_Enabled | QStyle::State_Active;
    const QFont font = QApplication::font();
    struct Other
    {
        const char* name;
        QStyleOptionViewItem option;
    };
    QStyleOptionViewItem tooWide = Cell(owner, QString(60, u'W'), Qt::AlignLeft | Qt::AlignVCenter, normal, font);
    QStyleOptionViewItem twoLines =
        Cell(owner, QStringLiteral("pierwsza\ndruga"), Qt::AlignLeft | Qt::AlignVCenter, normal, font);
    QStyleOptionViewItem picture = Cell(owner, QStringLiteral("a"), Qt::AlignLeft | Qt::AlignVCenter, normal, font);
    picture.features |= QStyleOptionViewItem::HasDecoration;
    QStyleOptionViewItem check = Cell(owner, QStringLiteral("a"), Qt::AlignLeft | Qt::AlignVCenter, normal, font);
    check.features |= QStyleOptionViewItem::HasCheckIndicator;
    QStyleOptionViewItem rightToLeft = Cell(owner, QStringLiteral("a"), Qt::AlignLeft | Qt::AlignVCenter, normal, font);
    rightToLeft.direction = Qt::RightToLeft;
    QStyleOptionViewItem textOnlySelected =
        Cell(owner, QStringLiteral("a"), Qt::AlignLeft | Qt::AlignVCenter, normal | QStyle::State_Selected, font);
    textOnlySelected.showDecorationSelected = false;
    QStyleOptionViewItem focus =
        Cell(owner, QStringLiteral("a"), Qt::AlignLeft | Qt::AlignVCenter,
             normal | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange, font);
    QStyleOptionViewItem empty = Cell(owner, QString(), Qt::AlignLeft | Qt::AlignVCenter, normal, font);
    const Other others[] = {{"too wide", tooWide}, {"two lines", twoLines}, {"picture", picture},
                            {"check box", check},  {"right to left", rightToLeft}, {"selection around the text only", textOnlySelected},
                            {"focus frame", focus},
                            {"empty", empty}};
    for (const Other& other : others) {
        SCOPED_TRACE(other.name);
        QImage image = Blank();
        {
            QPainter painter(&image);
            EXPECT_FALSE(PaintOneLineCell(&painter, other.option));
        }
        EXPECT_EQ(image, Blank());
    }
}

} // namespace
