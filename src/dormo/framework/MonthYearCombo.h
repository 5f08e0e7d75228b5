#pragma once
// A small frame for choosing a month: a month name and a year, or no month at all (the check
// box "( nieokreślony )"), or, when the earliest month lies before 2014, one of three
// consecutive months offered as a list. Its value is the first day of the chosen month, or zero.

#include <QFrame>

#include "platform/vcl/DateTime.h"

class QCheckBox;
class QComboBox;
class TPBNumEdit;

class TfrMonthYearCombo : public QFrame
{
    Q_OBJECT
public:
    explicit TfrMonthYearCombo(QWidget* parent = nullptr);

    QCheckBox* cbOkreslony;
    QComboBox* cbMiesiace;
    TPBNumEdit* csRok;

    TDateTime Value;
    TDateTime FirstMonth;
    bool ListMode = false;

    // Sets the earliest month: before 2014 the frame offers that month and the two after it;
    // a zero date means no earliest month (names and year).
    void SetFirstMonth(TDateTime date);
    void SetDate(TDateTime date);
    TDateTime GetDate();
    bool IsListMode() const { return ListMode; }
    void SetListMode(bool listMode);

public Q_SLOTS:
    void cbOkreslonyClick();

private:
    void fill();
    void fillList();
    void fillNames();
    int shownYear() const;
};
