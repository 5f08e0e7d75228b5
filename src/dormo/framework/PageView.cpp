#include "dormo/framework/PageView.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

TPageView::TPageView(QWidget* host, const QString& name) : QScrollArea(host)
{
    KeepWheelOffUnfocusedBoxes();
    setObjectName(name + QStringLiteral("View"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // Only a frame around the page: Tab goes from control to control of the page, never onto the
    // frame, where the focus would show nowhere.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(this);
    content->setObjectName(name + QStringLiteral("Content"));
    setWidget(content);
    auto* fill = new QVBoxLayout(host);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(this);
}

QSize TPageView::sizeHint() const
{
    const QSize page = widget() ? widget()->sizeHint() : QSize();
    return page + QSize(verticalScrollBar()->sizeHint().width(), 0);
}

QSize TPageView::minimumSizeHint() const
{
    const QSize least = QScrollArea::minimumSizeHint();
    if (!widget())
        return least;
    return {std::max(ScrolledContentMinimumWidth(*this), least.width()), least.height()};
}

int ScrolledContentMinimumWidth(const QScrollArea& area)
{
    if (!area.widget())
        return 0;
    return area.widget()->minimumSizeHint().width() + area.verticalScrollBar()->sizeHint().width() +
           2 * area.frameWidth();
}

namespace {

class UnfocusedBoxWheelFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Wheel && type != QEvent::Polish) || !watched->isWidgetType())
            return false;
        auto* box = static_cast<QWidget*>(watched);
        if ((!qobject_cast<QComboBox*>(box) && !qobject_cast<QAbstractSpinBox*>(box)) || !inForm(box))
            return false;
        if (type == QEvent::Polish) {
            // Focus by a click or the keyboard, never by the wheel passing over.
            if ((box->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                box->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (box->hasFocus())
            return false;
        for (QWidget* up = box->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
                QCoreApplication::sendEvent(area->verticalScrollBar(), event);
                break;
            }
        return true;
    }

private:
    static bool inForm(const QWidget* box)
    {
        if (box->window()->inherits("TFFormatka"))
            return true;
        for (const QWidget* up = box->parentWidget(); up; up = up->parentWidget())
            if (dynamic_cast<const TPageView*>(up))
                return true;
        return false;
    }
};

} // namespace

void KeepWheelOffUnfocusedBoxes()
{
    static QPointer<UnfocusedBoxWheelFilter> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new UnfocusedBoxWheelFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void ScrollTabPages(QTabWidget& tabs)
{
    for (int i = 0; i < tabs.count(); ++i) {
        QWidget* page = tabs.widget(i);
        QLayout* laidOut = page ? page->layout() : nullptr;
        if (!laidOut)
            continue;
        if (laidOut->count() == 1 && qobject_cast<QAbstractScrollArea*>(laidOut->itemAt(0)->widget()))
            continue;
        // The layout leaves the page for a moment (a widget takes a layout from another one) and
        // then goes into the view's content with its controls.
        QWidget holder;
        holder.setLayout(laidOut);
        auto* view = new TPageView(page, page->objectName());
        view->Content()->setLayout(laidOut);
    }
}

void FitHeightToScreen(QWidget& form)
{
    const QScreen* shown = form.screen();
    if (!shown)
        return;
    const int free = shown->availableGeometry().height() - form.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    form.resize(form.width(), std::clamp(form.sizeHint().height(), std::min(form.height(), free), free));
}
