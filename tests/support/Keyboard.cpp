#include "support/Keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>

// The shortcut map's entry for a key press (what a key press of the window system goes through).
bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                  const QString& text, bool autorep, ushort count);

void ActivateForKeys(QWidget* window)
{
    window->show();
    // A list window inside the main window has the main window's keys.
    QWidget* top = window->window();
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QCoreApplication::processEvents();
}

void PressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (qt_sendShortcutOverrideEvent(window->window()->windowHandle(), 0, key, modifiers, text, false, 1))
        return;
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

QList<QWidget*> TabWalk(QWidget* window, int limit)
{
    QList<QWidget*> reached;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < limit; ++i) {
        PressKey(window, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start)
            break;
        // A control with parts of its own (a date's day, month and year) keeps Tab for them.
        if (!reached.isEmpty() && reached.last() == now)
            continue;
        if (reached.contains(now)) {
            // Round and round without coming back where the walk began: Tab is caught there.
            reached.append(now);
            break;
        }
        reached.append(now);
    }
    return reached;
}

void TypeNumber(QWidget* window, QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    for (const QChar c : text) {
        int key = Qt::Key_unknown;
        if (c.isDigit())
            key = Qt::Key_0 + c.digitValue();
        else if (c == u'.')
            key = Qt::Key_Period;
        else if (c == u',')
            key = Qt::Key_Comma;
        else if (c == u'-')
            key = Qt::Key_Minus;
        PressKey(window, key, Qt::NoModifier, QString(c));
    }
    PressKey(window, Qt::Key_Return);
}

QStringList Names(const QList<QWidget*>& widgets)
{
    QStringList names;
    for (const QWidget* w : widgets)
        names << (w ? w->objectName() : QStringLiteral("(none)"));
    return names;
}
