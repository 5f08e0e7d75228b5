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
// selected; a cancelled chooser gives cancelled. The caption says what the register is chosen for.
int WybierzRejestrVAT(QWidget* owner, const QList<int>& ids, const QStringList& names, int current, int cancelled,
                      const QString& caption = QStringLiteral("Wybierz rejestr VAT, do którego ma być przypisany zapis"));

class TADOConnection;

// What decides the VAT registers an entry may be booked into.
struct TWarunkiRejestruVAT
{
    int Company = 0;
    int CompanyKind = 0;        // 1 ledger, 2 rental, 3 flat-rate
    int Column = 0;             // the ledger column of the entry
    bool RentalRevenue = false; // a rental company's revenue side
    bool Car = false;           // a car-cost entry
    bool Sale = false;
    bool Margin = false;        // the margin scheme is on
    bool Correction = false;
    int VatVariant = 0;         // the VAT type frame's variant
    int WstoVariant = 0;
    int VatType = 0;
    int Deduction = 0;          // a purchase's deduction kind, 0 when none is chosen
};

// The register of the entry out of those that fit the conditions, through WybierzRejestrVAT; 0 when
// the entry books into no register (no VAT variant, or type 10).
int WybierzPasujacyRejestrVAT(QWidget* owner, TADOConnection& connection, const TWarunkiRejestruVAT& w, int current,
                              int cancelled);
