#pragma once
// The record window: every field of one record as a name and value row, opened from the id label
// of a record editor (Ctrl + double click) for a look at the row as the database holds it, and
// for the information records of a partner or a company (the main window's data commands with
// Ctrl held, a double click on a list's bottom panel).

#include <QDialog>
#include <QTableWidget>

class TADODataSet;

// The record view: two columns, the field's name and its value in the dataset's current row.
class TSkylet : public QTableWidget
{
    Q_OBJECT
public:
    explicit TSkylet(QWidget* parent = nullptr);

    // One row per field of the dataset's current row; no rows when the dataset is missing or
    // at its end. A null value is shown as an empty text.
    void FillSkylet(TADODataSet* dataSet);

    // The value shown for a field (case of the name ignored); empty when not listed.
    QString ValueOf(const QString& fieldName) const;
};

class TFmSkylet : public QDialog
{
    Q_OBJECT
public:
    explicit TFmSkylet(QWidget* owner = nullptr);

    TSkylet* Skylet;
};

// The information record of a partner (kind 1) or a company (kind 3) for the first day of the
// current month, in a record window without an owner; any other kind shows nothing. A failing
// read is logged and leaves the window empty.
void PokazInfoObiektu(int kind, int id);
// The information record of the current company in a record window owned by the given form; only
// for kind 3 while a company is open (context state 2), otherwise nothing.
void PokazInfoAktualnejFirmy(int kind, int contextState, QWidget* owner);
