#include "dormo/configuration/EdytorPaska.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace {

constexpr int kEdytorPaskaHidden = 1000;
constexpr int kEdytorPaskaButtonWidth = 38;
const QString kEdytorPaskaMime = QStringLiteral("application/x-dormo-toolbar-button");

// An editable button: drawn pressed when it is the separator, crossed out right of it.
class TEdytorPaskaPrzycisk : public QToolButton
{
public:
    TEdytorPaskaPrzycisk(QWidget* parent, const TEdytorPaska* bar) : QToolButton(parent), m_bar(bar)
    {
        setAutoRaise(true);
        setFixedSize(kEdytorPaskaButtonWidth, kEdytorPaskaButtonWidth);
        setIconSize(QSize(32, 32));
        setAcceptDrops(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        setDown(property("tag").toInt() == TEdytorPaska::SeparatorTag);
        QToolButton::paintEvent(event);
        const int index = int(m_bar->Buttons().indexOf(this));
        if (index <= m_bar->SeparatorIndex()) return;
        QPainter painter(this);
        // Red (240) crosses, a pixel off while the mouse is over the button.
        painter.setPen(QPen(QColor(240, 0, 0), 2));
        const bool hot = underMouse();
        const int a = hot ? 9 : 10;
        const int b = hot ? 11 : 10;
        painter.drawLine(a, a, width() - b - 1, height() - b);
        painter.drawLine(width() - b - 1, a, a, height() - b);
    }

private:
    const TEdytorPaska* m_bar;
};

} // namespace

TEdytorPaska::TEdytorPaska(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch();
}

void TEdytorPaska::Fill(const TToolBar* bar)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_slots.clear();
    // The always bar's information button holds no command slot: only the lettered buttons.
    const int count = int(std::min(bar->Buttons.size(), bar->Letters.size()));
    const auto copy = [this, bar](int position) {
        const TToolButton* source = bar->Buttons[position];
        auto* made = new TEdytorPaskaPrzycisk(this, this);
        made->setObjectName(source->objectName());
        made->setIcon(source->icon());
        made->setToolTip(source->toolTip());
        made->setProperty("tag", position);
        made->installEventFilter(this);
        m_buttons.append(made);
    };
    for (int p = 0; p < count; ++p) {
        m_slots.append(bar->Buttons[p]->Tag % kEdytorPaskaHidden);
        if (bar->Buttons[p]->Tag < kEdytorPaskaHidden) copy(p);
    }
    auto* separator = new TEdytorPaskaPrzycisk(this, this);
    separator->setObjectName(QStringLiteral("Separator"));
    separator->setToolTip(QStringLiteral("Przyciski widoczne / niewidoczne"));
    separator->setText(QStringLiteral("|"));
    separator->setProperty("tag", SeparatorTag);
    separator->installEventFilter(this);
    m_buttons.append(separator);
    for (int p = 0; p < count; ++p)
        if (bar->Buttons[p]->Tag >= kEdytorPaskaHidden) copy(p);
    relay();
}

int TEdytorPaska::SeparatorIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->property("tag").toInt() == SeparatorTag) return i;
    return int(m_buttons.size());
}

void TEdytorPaska::Drop(int from, int target)
{
    if (from == target || from < 0 || target < 0 || from >= m_buttons.size() || target >= m_buttons.size()) return;
    m_buttons.move(from, target);
    relay();
}

QList<Toolbars::TLetter> TEdytorPaska::Layout() const
{
    QList<Toolbars::TLetter> layout;
    bool shown = true;
    for (const QToolButton* b : m_buttons) {
        const int tag = b->property("tag").toInt();
        if (tag == SeparatorTag) {
            shown = false;
            continue;
        }
        layout.append({m_slots.value(tag), !shown});
    }
    return layout;
}

void TEdytorPaska::relay()
{
    while (m_layout->count() > 0) delete m_layout->takeAt(0);
    for (QToolButton* b : std::as_const(m_buttons)) m_layout->addWidget(b);
    m_layout->addStretch();
    for (QToolButton* b : std::as_const(m_buttons)) b->update();
}

bool TEdytorPaska::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    const int index = button ? int(m_buttons.indexOf(button)) : -1;
    if (index < 0) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressAt = static_cast<QMouseEvent*>(event)->position().toPoint();
        return false;
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (!DragEnabled || !(move->buttons() & Qt::LeftButton) ||
            (move->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        auto* drag = new QDrag(button);
        auto* data = new QMimeData;
        data->setData(kEdytorPaskaMime, QByteArray::number(quintptr(this)) + ':' + QByteArray::number(index));
        drag->setMimeData(data);
        drag->setPixmap(button->icon().pixmap(32, 32));
        drag->exec(Qt::MoveAction);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* over = static_cast<QDragMoveEvent*>(event);
        const QList<QByteArray> parts = over->mimeData()->data(kEdytorPaskaMime).split(':');
        // Only a button of this bar is taken.
        if (parts.size() == 2 && parts[0].toULongLong() == quintptr(this))
            over->acceptProposedAction();
        else
            over->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QByteArray> parts = drop->mimeData()->data(kEdytorPaskaMime).split(':');
        if (parts.size() == 2 && parts[0].toULongLong() == quintptr(this)) {
            Drop(parts[1].toInt(), index);
            drop->acceptProposedAction();
        }
        return true;
    }
    default:
        return false;
    }
}

#include "moc_EdytorPaska.cpp"
