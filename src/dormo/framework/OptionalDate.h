#pragma once
// A date a form may not know yet: a box that says whether it is known beside the date edit it
// enables, read from and written to an ISO text column that is NULL while it is not known.

#include <QVariant>

class QCheckBox;
class QDateEdit;
class QWidget;

// A date edit with its calendar, in the Polish day order, on today.
QDateEdit* NewDateEdit(QWidget* parent, const char* name);
// The box and the edit in one row; the edit is enabled while the box is ticked.
QWidget* OptionalDateRow(QWidget* parent, QCheckBox* known, QDateEdit* date);
// Shows a stored value: ticked with its date, or clear on today.
void ShowOptionalDate(QCheckBox* known, QDateEdit* date, const QVariant& stored);
// The column's value: the ISO text of the date, a typed NULL while the box is clear.
QVariant OptionalDateValue(const QCheckBox* known, const QDateEdit* date);
