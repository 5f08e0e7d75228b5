#include "dormo/framework/FrInfoBox.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>

namespace {

// The margin above and below the text and right of it as a share of the box's height and width,
// as the single-precision constant the layout was drawn with.
constexpr float kMargin = 0.11194030f;
constexpr int kTitleLeft = 20;

// The width ArrangeLabels gives the text in a box of the width; every conversion truncates.
int TextWidth(int boxWidth, int titleWidth)
{
    return int(float(boxWidth - kTitleLeft - titleWidth) - kMargin * float(boxWidth));
}

QColor InfoBoxColour()
{
    const unsigned bgr = TInfoBoxFr::BrushColour;
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

TInfoBoxFr::TInfoBoxFr(QWidget* owner) : QFrame(owner)
{
    setObjectName(QStringLiteral("InfoBoxFr"));
    lbTytul = new QLabel(this);
    lbTytul->setObjectName(QStringLiteral("lbTytul"));
    QFont bold = lbTytul->font();
    bold.setBold(true);
    lbTytul->setFont(bold);
    lbTytul->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbTresc = new QLabel(this);
    lbTresc->setObjectName(QStringLiteral("lbTresc"));
    lbTresc->setWordWrap(true);
    lbTresc->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* label : {lbTytul, lbTresc}) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, InfoBoxColour());
        label->setPalette(colours);
    }
}

void TInfoBoxFr::SetMessage(const QString& title, const QString& text)
{
    lbTytul->setText(title);
    lbTytul->adjustSize();
    lbTresc->setText(text);
    ArrangeLabels();
    updateGeometry(); // the layout holding the box asks its height for the new text
}

void TInfoBoxFr::ArrangeLabels()
{
    // Every division and conversion truncates toward zero.
    const int w = width();
    const int h = height();
    lbTytul->move(kTitleLeft, (h - lbTytul->height()) / 2);
    const int textHeight = int((1.0f - 2.0f * kMargin) * float(h));
    const int textLeft = kTitleLeft + lbTytul->width() + 20;
    lbTresc->setGeometry(textLeft, (h - textHeight) / 2, TextWidth(w, lbTytul->width()), textHeight);
}

bool TInfoBoxFr::hasHeightForWidth() const
{
    return true;
}

int TInfoBoxFr::heightForWidth(int width) const
{
    const int textWidth = TextWidth(width, lbTytul->width());
    const int text = textWidth > 0 ? lbTresc->heightForWidth(textWidth) : 0;
    // The smallest height whose share for the text, truncated as ArrangeLabels truncates it,
    // holds the text; the title needs its own height.
    int height = int(float(std::max(text, lbTytul->height())) / (1.0f - 2.0f * kMargin));
    while (int((1.0f - 2.0f * kMargin) * float(height)) < text)
        ++height;
    return std::max(height, minimumHeight());
}

void TInfoBoxFr::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(InfoBoxColour());
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 8, 8);
}

void TInfoBoxFr::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    ArrangeLabels();
}

#include "moc_FrInfoBox.cpp"
