#pragma once
// A click into a date field puts the caret between digits, where a typed digit is refused or
// breaks the date: only Tab or a double-click selected a part to type over. This filter selects
// the part clicked (day, month or year), so digits typed right after a click replace it.

#include <QObject>

class TDateSectionOnClick final : public QObject
{
public:
    explicit TDateSectionOnClick(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
