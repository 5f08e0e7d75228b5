#include "platform/base/ControlColours.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

QColor WFControlsActiveColor = QColor(255, 255, 254);

namespace {

// The palette a control had before it took the active background.
constexpr const char* kPaletteBeforeFocus = "dormoPaletteBeforeFocus";

// The control whose background shows the focus: an edit control itself, or the combo box or
// spin box whose inner line edit took the focus.
QWidget* colouredControl(QWidget* widget)
{
    if (!widget) return nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget()); combo && combo->lineEdit() == widget)
        return combo;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
        return spin;
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
        qobject_cast<QComboBox*>(widget) || qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return widget;
    return nullptr;
}

void controlColoursFocusChanged(QWidget* old, QWidget* now)
{
    QWidget* left = colouredControl(old);
    QWidget* entered = colouredControl(now);
    if (left == entered) return;
    if (left) {
        const QVariant before = left->property(kPaletteBeforeFocus);
        if (before.isValid()) {
            left->setPalette(before.value<QPalette>());
            left->setProperty(kPaletteBeforeFocus, QVariant());
        }
    }
    if (entered && !entered->property(kPaletteBeforeFocus).isValid()) {
        // The palette keeps which colours the control set itself: given back, the others follow
        // its parent again.
        entered->setProperty(kPaletteBeforeFocus, QVariant::fromValue(entered->palette()));
        QPalette active = entered->palette();
        active.setColor(QPalette::Base, WFControlsActiveColor);
        entered->setPalette(active);
    }
}

} // namespace

void TWFShortcutLabel::Apply(QLabel* label)
{
    if (!label) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, MyColor);
    label->setPalette(palette);
}

void InstallActiveControlColour()
{
    static QPointer<QApplication> installedOn;
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application || installedOn == application) return;
    installedOn = application;
    QObject::connect(application, &QApplication::focusChanged, application, &controlColoursFocusChanged);
}
