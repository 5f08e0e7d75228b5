#pragma once
// Scoped helpers used around database work: the hourglass, the forced decimal point, a
// temporary command timeout, a command on a fresh independent connection and a widget kept from
// repainting while it is filled.

#include <QChar>
#include <QObject>

class QWidget;
class TADOCommand;

// Shows the hourglass while alive; nested objects keep it until the outermost one ends.
class TWaitCursor
{
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    bool m_shown;
};

// Makes '.' the decimal separator while alive.
class TDecimalDot
{
public:
    TDecimalDot();
    ~TDecimalDot();
    TDecimalDot(const TDecimalDot&) = delete;
    TDecimalDot& operator=(const TDecimalDot&) = delete;

private:
    QChar m_saved;
};

// Sets a command's or dataset's timeout (and its connection's) while alive.
class TADOTimeout
{
public:
    TADOTimeout(QObject* component, int seconds);
    ~TADOTimeout();
    TADOTimeout(const TADOTimeout&) = delete;
    TADOTimeout& operator=(const TADOTimeout&) = delete;

    int Kind() const { return m_kind; }

private:
    QObject* m_component;
    int m_savedTimeout = 0;
    int m_kind = 0; // 0 neither, 1 command, 2 dataset
};

// Uses the caller's command, or a command on a new independent connection that it makes,
// stores in the caller's variable and frees at the end.
class TQuickCommand
{
public:
    TQuickCommand(TADOCommand*& command, int connectionIndex);
    ~TQuickCommand();
    TQuickCommand(const TQuickCommand&) = delete;
    TQuickCommand& operator=(const TQuickCommand&) = delete;

    TADOCommand* Command() const { return m_command; }
    bool Owns() const { return m_owns; }

private:
    TADOCommand* m_command = nullptr;
    bool m_owns = false;
};

// Keeps a widget from repainting while alive (a tree being filled, say), and gives it back the
// state it had on every way out.
class TBezOdswiezania
{
public:
    explicit TBezOdswiezania(QWidget& widget);
    ~TBezOdswiezania();
    TBezOdswiezania(const TBezOdswiezania&) = delete;
    TBezOdswiezania& operator=(const TBezOdswiezania&) = delete;

private:
    QWidget& m_widget;
    bool m_enabled;
};
