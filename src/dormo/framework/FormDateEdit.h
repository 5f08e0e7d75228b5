#pragma once
// A form's named date picker: the short date with the drop-down calendar.

class QDateEdit;
class QWidget;

QDateEdit* FormDateEdit(QWidget* parent, const char* name);
