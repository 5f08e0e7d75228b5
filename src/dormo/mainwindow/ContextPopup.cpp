#include "dormo/mainwindow/ContextPopup.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/base/Markup.h"

TContextPopup::TContextPopup(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("XPC"));
    // A clear background: only the items draw.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    CloseButton = new QPushButton(QStringLiteral("×"), this);
    CloseButton->setObjectName(QStringLiteral("XPCClose"));
    CloseButton->setFlat(true);
    CloseButton->setFixedSize(18, 18);
    CloseButton->setCursor(Qt::PointingHandCursor);
    CloseButton->setToolTip(QStringLiteral("Zamknij"));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::hide);
    hide();
    if (parent)
        parent->installEventFilter(this);
}

void TContextPopup::Clear()
{
    qDeleteAll(m_labels);
    m_labels.clear();
    m_items.clear();
    m_grown = 0;
}

void TContextPopup::AddItem(const TItem& item)
{
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("XPCItem%1").arg(m_items.size() + 1));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    Qt::Alignment alignment = (item.Flags & DrawCentre) ? Qt::AlignHCenter : Qt::AlignLeft;
    alignment |= (item.Flags & DrawVCentre) ? Qt::AlignVCenter : Qt::AlignTop;
    label->setAlignment(alignment);
    if (item.Link) {
        label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(item.Id).arg(item.Text.toHtmlEscaped()));
        label->setCursor(Qt::PointingHandCursor);
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        const int id = item.Id;
        connect(label, &QLabel::linkActivated, this, [this, id] {
            hide();
            if (OnItemClick)
                OnItemClick(id);
        });
    } else {
        label->setText(MarkupToRichText(item.Text));
    }
    QRect rect = item.Rect.translated(0, m_grown);
    const int needed = label->heightForWidth(rect.width());
    if (needed > rect.height()) {
        m_grown += needed - rect.height();
        rect.setHeight(needed);
    }
    label->setGeometry(rect);
    label->show();
    m_items << item;
    m_labels << label;
}

QLabel* TContextPopup::Link(int id) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items[i].Link && m_items[i].Id == id)
            return m_labels[i];
    return nullptr;
}

void TContextPopup::Popup(const QSize& size)
{
    resize(size.width(), size.height() + m_grown);
    CloseButton->move(size.width() - CloseButton->width() - 2, 0);
    CloseButton->raise();
    place();
    show();
    raise();
}

void TContextPopup::place()
{
    const QWidget* host = parentWidget();
    if (!host)
        return;
    const int margin = 12;
    // Clear of the status bar and of the logo in the corner of the work area.
    move(qMax(0, host->width() - width() - margin), qMax(0, host->height() - height() - 7 * margin));
}

bool TContextPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

#include "moc_ContextPopup.cpp"
