// A page that scrolls inside a form.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "dormo/framework/PageView.h"

namespace {

// One notch of the wheel, downwards, over the widget's centre.
void WheelDown(QWidget* widget)
{
    const QPointF at = QPointF(widget->rect().center());
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

TEST(PageView, TheWheelOverABoxTheUserIsNotInScrollsThePageAndLeavesTheValue)
{
    QWidget host;
    auto* view = new TPageView(&host, QStringLiteral("Strona"));
    auto* rows = new QVBoxLayout(view->Content());
    // The field the user is in when the page opens.
    auto* name = new QLineEdit(view->Content());
    rows->addWidget(name);
    auto* province = new QComboBox(view->Content());
    province->addItems({QStringLiteral("dolnośląskie"), QStringLiteral("kujawsko-pomorskie"),
                        QStringLiteral("lubelskie")});
    auto* count = new QSpinBox(view->Content());
    count->setValue(5);
    rows->addWidget(province);
    rows->addWidget(count);
    rows->addSpacing(2000);
    host.resize(300, 200);
    host.show();
    QApplication::processEvents();
    ASSERT_TRUE(name->hasFocus());
    // The page asks for its whole height.
    EXPECT_GE(view->sizeHint().height(), 2000);

    for (QWidget* box : {static_cast<QWidget*>(province), static_cast<QWidget*>(count)}) {
        SCOPED_TRACE(box->metaObject()->className());
        const int top = view->verticalScrollBar()->value();
        WheelDown(box);
        EXPECT_GT(view->verticalScrollBar()->value(), top);
        view->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
    }
    EXPECT_EQ(province->currentIndex(), 0);
    EXPECT_EQ(count->value(), 5);

    // In the box, the wheel is the box's.
    province->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(province->hasFocus());
    WheelDown(province);
    EXPECT_EQ(province->currentIndex(), 1);
}

} // namespace
