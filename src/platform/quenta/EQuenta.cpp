#include "platform/quenta/EQuenta.h"

#include <QStackedWidget>
#include <QTabWidget>

#include "platform/base/MsgBox.h"

namespace {

// Makes every page that holds the widget the current one of its stack or tab widget, nested
// tabs included.
void BringForward(QWidget* widget)
{
    for (QWidget* child = widget; child && child->parentWidget(); child = child->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget());
        if (!stack) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(child); // keeps the tab bar in step
        else
            stack->setCurrentWidget(child);
    }
}

} // namespace

EQuenta::EQuenta(QString message, SourceLocation where) : Exception(std::move(message), where) {}

EQuenta::EQuenta(QWidget* control, QWidget* page, QString message, QString detail, SourceLocation where)
    : Exception(std::move(message), where), m_control(control), m_page(page), m_detail(std::move(detail))
{
}

EQuenta::~EQuenta() = default;

void EQuenta::Show() const
{
    QStringList lines{Message, m_detail};
    lines.removeAll(QString());
    if (!lines.isEmpty()) MsgBoxAlert(lines.join(QLatin1Char('\n')));
    if (m_page) BringForward(m_page);
    if (m_control) {
        BringForward(m_control);
        m_control->setFocus(Qt::OtherFocusReason);
    }
}
