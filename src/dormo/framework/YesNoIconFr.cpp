#include "dormo/framework/YesNoIconFr.h"

#include <QLabel>
#include <QPainter>

namespace {

QPixmap YesNoPicture(bool yes)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (yes) {
        painter.setPen(QPen(QColor(0, 140, 0), 2.5));
        painter.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
    } else {
        painter.setPen(QPen(QColor(200, 0, 0), 2.5));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return picture;
}

} // namespace

TFrYesNoIcon::TFrYesNoIcon(QWidget* owner) : QFrame(owner)
{
    setObjectName(QStringLiteral("FrYesNoIcon"));
    setFixedSize(16, 16);
    ImageCheck = new QLabel(this);
    ImageCheck->setObjectName(QStringLiteral("ImageCheck"));
    ImageCheck->setPixmap(YesNoPicture(true));
    ImageUncheck = new QLabel(this);
    ImageUncheck->setObjectName(QStringLiteral("ImageUncheck"));
    ImageUncheck->setPixmap(YesNoPicture(false));
    shNone = new QFrame(this);
    shNone->setObjectName(QStringLiteral("shNone"));
    shNone->setFrameStyle(QFrame::Box | QFrame::Plain);
    for (QWidget* w : std::initializer_list<QWidget*>{ImageCheck, ImageUncheck, shNone})
        w->setGeometry(0, 0, 16, 16);
    ImageCheck->hide();
    ImageUncheck->hide();
}

void TFrYesNoIcon::SetChecked(bool checked)
{
    if (checked && m_checked)
        return;
    m_checked = checked;
    ImageUncheck->setVisible(!checked);
    ImageCheck->setVisible(checked);
    shNone->hide();
}

#include "moc_YesNoIconFr.cpp"
