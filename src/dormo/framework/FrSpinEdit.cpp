#include "dormo/framework/FrSpinEdit.h"

#include <algorithm>

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFrSpinEdit::TFrSpinEdit(QWidget* owner) : QFrame(owner)
{
    setObjectName(QStringLiteral("FrSpinEdit"));
    setFixedHeight(19);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    lbPreOpis = new QLabel(QStringLiteral("Opis"), this);
    lbPreOpis->setObjectName(QStringLiteral("lbPreOpis"));
    lbPreOpis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto spacer = [this](const char* name, int width) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QString::fromLatin1(name));
        panel->setFixedWidth(width);
        return panel;
    };
    Panel1 = spacer("Panel1", 10);
    Panel3 = spacer("Panel3", 35);
    auto* editBox = new QHBoxLayout(Panel3);
    editBox->setContentsMargins(0, 0, 0, 0);
    Edit = new QLineEdit(Panel3);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setFrame(false);
    editBox->addWidget(Edit);
    Panel2 = spacer("Panel2", 10);
    UpDown = new QFrame(this);
    UpDown->setObjectName(QStringLiteral("UpDown"));
    UpDown->setFixedWidth(19);
    auto* arrows = new QVBoxLayout(UpDown);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    UpDownUp = new QToolButton(UpDown);
    UpDownUp->setObjectName(QStringLiteral("UpDownUp"));
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownDown = new QToolButton(UpDown);
    UpDownDown->setObjectName(QStringLiteral("UpDownDown"));
    UpDownDown->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {UpDownUp, UpDownDown}) {
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setFixedSize(19, 9);
        arrows->addWidget(arrow);
    }
    lbPostOpis = new QLabel(this);
    lbPostOpis->setObjectName(QStringLiteral("lbPostOpis"));
    for (QWidget* w : std::initializer_list<QWidget*>{lbPreOpis, Panel1, Panel3, Panel2, UpDown, lbPostOpis})
        layout->addWidget(w);
    layout->addStretch(1);
    fitLabels();

    Edit->installEventFilter(this);
    connect(UpDownUp, &QToolButton::clicked, this, &TFrSpinEdit::UpDownUpClick);
    connect(UpDownDown, &QToolButton::clicked, this, &TFrSpinEdit::UpDownDownClick);
    connect(Edit, &QLineEdit::textEdited, this, &TFrSpinEdit::EditChange);
    showValue();
}

void TFrSpinEdit::SetCaptions(const QString& before, const QString& after)
{
    lbPreOpis->setText(before);
    lbPostOpis->setText(after);
    fitLabels();
}

void TFrSpinEdit::fitLabels()
{
    for (QLabel* label : {lbPreOpis, lbPostOpis}) {
        if (label->text().isEmpty()) {
            label->setFixedWidth(0);
        } else {
            label->setMinimumWidth(0);
            label->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
}

void TFrSpinEdit::Init(int minimum, int maximum, int step, int value)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    SetValue(value);
}

void TFrSpinEdit::SetValue(int value)
{
    if (value == m_value)
        return;
    m_value = m_editing ? value : std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    showValue();
}

void TFrSpinEdit::showValue()
{
    const QString text = QString::number(m_value);
    if (Edit->text() != text)
        Edit->setText(text);
}

void TFrSpinEdit::UpDownUpClick()
{
    const qint64 next = qint64(m_value) + m_step;
    m_value = next >= m_maximum ? m_maximum : int(next);
    showValue();
}

void TFrSpinEdit::UpDownDownClick()
{
    const qint64 next = qint64(m_value) - m_step;
    m_value = next <= m_minimum ? m_minimum : int(next);
    showValue();
}

void TFrSpinEdit::EditChange()
{
    bool ok = false;
    const int value = Edit->text().toInt(&ok);
    SetValue(ok ? value : 0);
    showValue();
}

void TFrSpinEdit::EditEnter()
{
    Edit->selectAll();
}

void TFrSpinEdit::EditExit()
{
    m_value = std::clamp(m_value, m_minimum, std::max(m_minimum, m_maximum));
    showValue();
}

bool TFrSpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit) {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_editing = true;
            EditEnter();
            break;
        case QEvent::FocusOut:
            m_editing = false;
            EditExit();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                key == Qt::Key_Up ? UpDownUpClick() : UpDownDownClick();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

#include "moc_FrSpinEdit.cpp"
