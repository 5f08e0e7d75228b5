#include "dormo/framework/PageView.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

TPageView::TPageView(QWidget* host, const QString& name) : QScrollArea(host)
{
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

void TPageView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    if (!widget())
        return;
    for (QWidget* box : widget()->findChildren<QWidget*>()) {
        if (!qobject_cast<QComboBox*>(box) && !qobject_cast<QAbstractSpinBox*>(box))
            continue;
        // Focus by a click or the keyboard, never by the wheel passing over.
        if (box->focusPolicy() == Qt::WheelFocus)
            box->setFocusPolicy(Qt::StrongFocus);
        box->installEventFilter(this);
    }
}

bool TPageView::eventFilter(QObject* watched, QEvent* event)
{
    // The view watches its own parts too; only the boxes' wheel is taken.
    if (event->type() == QEvent::Wheel &&
        (qobject_cast<QComboBox*>(watched) || qobject_cast<QAbstractSpinBox*>(watched))) {
        auto* box = static_cast<QWidget*>(watched);
        if (!box->hasFocus()) {
            QCoreApplication::sendEvent(verticalScrollBar(), event);
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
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
