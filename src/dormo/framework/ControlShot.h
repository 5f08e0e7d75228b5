#pragma once
// The state of a window's controls recorded once and put back later with one call: enabled,
// tag and visible of every control; the read-only flag and text of line edits; the caption of
// labels, push buttons and group boxes.

#include <memory>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

class TControlProps
{
public:
    explicit TControlProps(QWidget* control);
    void Restore();

    QPointer<QWidget> Control;
    bool Enabled = true;
    bool ReadOnly = false;
    QString Caption;
    QString Text;
    int Tag = 0;
    bool Visible = true;
};

class TControlShot
{
public:
    TControlShot() = default;
    ~TControlShot();
    TControlShot(const TControlShot&) = delete;
    TControlShot& operator=(const TControlShot&) = delete;

    // Records the control and every control inside it, in pre-order.
    void Capture(QWidget* control);
    // Puts every record back in order; returns how many there were.
    int Restore();
    void Clear();

private:
    std::vector<std::unique_ptr<TControlProps>> m_items;
};
