#pragma once
// The configuration window's editable copy of one of the main window's classic toolbars: its
// buttons in display order with a separator button between the shown and the hidden ones. A
// button dragged onto another button of the same bar takes its place; a button right of the
// separator is drawn crossed out.

#include <QList>
#include <QToolButton>
#include <QWidget>

#include "dormo/mainwindow/Toolbars.h"

class QHBoxLayout;

class TEdytorPaska : public QWidget
{
    Q_OBJECT
public:
    TEdytorPaska(QWidget* parent, const QString& name);

    // The tag of the separator button; the other buttons' tags are the positions of the
    // main-window buttons they stand for.
    static constexpr int SeparatorTag = 500;

    // Copies the bar: its shown buttons, the separator, its hidden buttons.
    void Fill(const TToolBar* bar);
    // The buttons as shown, left to right.
    const QList<QToolButton*>& Buttons() const { return m_buttons; }
    int SeparatorIndex() const;
    // Drops the button at position from onto the button at position target: coming from the
    // left it lands right of the target, from the right left of it. Nothing for itself.
    void Drop(int from, int target);
    // The bar's layout as the main window reads it (slots by the main-window buttons' tags as
    // they were when filled, hidden right of the separator).
    QList<Toolbars::TLetter> Layout() const;
    // Whether a drag may start (not while the ribbon is the stored face).
    bool DragEnabled = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relay();
    QHBoxLayout* m_layout;
    QList<QToolButton*> m_buttons;
    QList<int> m_slots;   // per main-window position: the slot its button held
    QPoint m_pressAt;
};
