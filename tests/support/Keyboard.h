#pragma once
// The keyboard as the user presses it: a key goes through the window's shortcuts first and then
// to the control with the focus, as a key of the window system does.

#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

// Shows the window and makes it (or the main window holding it) the active one, so that its
// shortcuts and focus work.
void ActivateForKeys(QWidget* window);

void PressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});

// Presses Tab from the control with the focus until the focus comes back to it (at most limit
// presses) and returns the controls reached, in order, without the one the walk began on. A
// control reached twice before the walk came back ends the list, appearing twice.
QList<QWidget*> TabWalk(QWidget* window, int limit = 80);

// Types a number into the edit a key at a time, as the user does (the edit's text selected
// first), and confirms it with Enter.
void TypeNumber(QWidget* window, QLineEdit* edit, const QString& text);

QStringList Names(const QList<QWidget*>& widgets);
