#pragma once
// The days-off calendar (kind 79): the dates on which no business day falls, once on a date or
// every year on a day and month (stored in the year 1980).

#include <QString>

#include "dormo/framework/Browser.h"

class QPainter;
class QRect;

class TFDniWolneB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFDniWolneB(QWidget* owner = nullptr);

    static constexpr int DaysOffKind = 79;
    static constexpr const char* ListSource = "select ID,DataWolna from KP_DNI_WOLNE";

    // What the "Data" cell shows for its date: a recurring day (year 1980) as
    // "[wszystkie lata] dd.mm", anything else unchanged.
    static QString DayText(const QString& shown);

private:
    void DBGridDrawCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas);
};

// Registers the list window and the editor of the days off.
void RegisterDaysOff();
