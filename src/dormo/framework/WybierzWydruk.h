#pragma once
// The chooser "Wybierz wydruk": a short list from which the user picks one entry (a printout of
// a list window, a declaration form, a car …). The caller fills it, shows it and reads the
// chosen value from Tag: the row's position, its id (RowsCarryIds) or its record's Id
// (RowsCarryRecords or description mode).

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "dormo/framework/Formatka.h"

class QLabel;

class QTreeWidget;
class QTreeWidgetItem;
class TADODataSet;

struct TChooserItem
{
    int Id = 0;
    int Extra = 0;
};

class TFWybierzWydruk : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFWybierzWydruk(QWidget* owner = nullptr);
    // Fills the list from the query's first column (ids) and second column (captions); the
    // prompt becomes the window's caption.
    TFWybierzWydruk(QWidget* owner, const QString& sql, const QString& prompt = {}, const QString& unused = {});
    ~TFWybierzWydruk() override;

    QTreeWidget* ReportsProTree;
    QLabel* Image1;
    bool RowsCarryIds = false;
    bool RowsCarryRecords = false;

    void AddReport(const QString& caption, int id);
    QTreeWidgetItem* AddReportWithDescription(const QString& caption, int id, const QString& description, int extra);
    void FillFromDataSet(TADODataSet& dataSet, const QString& captionField, const QString& idField);
    // Captions with the integer of each (the list's values).
    void FillFromList(const QStringList& captions, const QList<int>& values);
    void SetDescriptionMode(bool on);
    bool IsDescriptionMode() const { return m_descriptionMode; }

    int Tag() const { return TagOf(this); }
    // The selected row, the top one when none is selected; null for an empty list.
    QTreeWidgetItem* ChosenRow() const;
    // The record of a row added with a description, or null.
    const TChooserItem* RecordOf(const QTreeWidgetItem* row) const;

    void BOKClick() override;

private:
    void build();
    void clearList();

    bool m_descriptionMode = false;
    std::vector<std::unique_ptr<TChooserItem>> m_records;
};

// The VAT register an entry save books into, out of those that fit (ids with their names): none
// gives 0 after the alert, one gives it, several are offered in the chooser with the current one
// selected; a cancelled chooser gives cancelled.
int WybierzRejestrVAT(QWidget* owner, const QList<int>& ids, const QStringList& names, int current, int cancelled);
