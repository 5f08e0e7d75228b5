#pragma once
// The editor of one day off: the date, and whether it is free every year.

#include <QDate>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;

class TFDniWolne : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFDniWolne(QWidget* owner = nullptr);

    QDateEdit* EDataWolna;
    QCheckBox* cbCoRoku;

    static constexpr const char* InsertSql = "insert into kp_dni_wolne (DataWolna)\r\nvalues( :parDataWolna)\r\n"
                                             "returning ID";
    static constexpr const char* UpdateSql = "update kp_dni_wolne\r\nset DataWolna = :parDataWolna\r\nwhere ID = :parID";
    // The year that marks a day off of every year.
    static constexpr int RecurringYear = 1980;

    // The day and month of the date in 1980 (recurring) or in the year of the current
    // accounting month. A 29 February that year has not becomes 28 February.
    static QDate DateInYear(bool recurring, const QDate& date);

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    // The stored recurring day the editor opened with and the date it showed for it: saved
    // unchanged, the stored day stays (a 29 February shown as the 28th in a common year).
    QDate m_storedRecurring;
    QDate m_shownForRecurring;
};
