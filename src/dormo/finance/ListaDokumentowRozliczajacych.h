#pragma once
// The financial documents settling one entry (" Dokumenty rozliczające "), the part of the entry
// still to settle ("Pozostało do rozliczenia") and, for an unpaid cost, the date by which it must
// be reversed ("Termin wyksięgowania"). It only reads, on the data module's edit connection, so
// the settlements an open entry form has written in its transaction show. The entry forms read
// from it which document and settlement row the entry has, to choose the settle operation.

#include <QWidget>

#include "platform/vcl/DateTime.h"

class QGroupBox;
class QLabel;
class TADOConnection;
class TPBNumEdit;
class TWFADODataSet;
class TWFDBGrid;

class TListaDokumentowRozliczajacych : public QWidget
{
    Q_OBJECT
public:
    explicit TListaDokumentowRozliczajacych(QWidget* owner = nullptr);

    QGroupBox* Grupa;
    TWFADODataSet* Dokumenty;
    TWFDBGrid* DokumentyGrid;
    QWidget* Podsumowanie;
    QLabel* PozostaloLabel;
    TPBNumEdit* PozostaloEdit;
    QLabel* SymbolWalutyLabel;
    QLabel* TerminWyksiegowaniaLabel;
    QLabel* DataWyksiegowaniaPanel;

    // The earliest settlement date when no document settles the entry.
    static QDate NoSettlementDate() { return {2050, 1, 1}; }

    void Reset();
    void SetEntryId(int id);
    int EntryId() const { return m_entryId; }
    void Refresh();
    void Reload();
    void RefreshRemaining();
    void SetAmount(double amount);
    double GetRemaining() const;
    int GetCount() const;
    int GetFinancialDocId() const;
    int GetSettlementId() const;
    void SetCurrency(const QString& symbol);
    void SetReversalDate(const TDateTime& date);
    // The date of the earliest settlement of the entry; NoSettlementDate() when none.
    TDateTime GetEarliestSettlementDate() const { return m_earliest; }

private:
    TADOConnection* connection() const;

    int m_entryId = -1;
    double m_amount = 0;
    QString m_currency;
    TDateTime m_reversalDate;
    TDateTime m_earliest = TDateTime(NoSettlementDate());
    bool m_open = false;
};
