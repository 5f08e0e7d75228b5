#include "dormo/framework/FrInfoBox.h"

#include <QLabel>
#include <QPainter>

namespace {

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
}

void TInfoBoxFr::ArrangeLabels()
{
    // The margin as the single-precision constant the layout was drawn with; every division and
    // conversion truncates toward zero.
    const float m = 0.11194030f;
    const int w = width();
    const int h = height();
    const int titleLeft = 20;
    lbTytul->move(titleLeft, (h - lbTytul->height()) / 2);
    const int textHeight = int((1.0f - 2.0f * m) * float(h));
    const int textLeft = titleLeft + lbTytul->width() + 20;
    const int textWidth = int(float(w - titleLeft - lbTytul->width()) - m * float(w));
    lbTresc->setGeometry(textLeft, (h - textHeight) / 2, textWidth, textHeight);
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
