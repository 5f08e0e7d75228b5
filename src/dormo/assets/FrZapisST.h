#pragma once
// The purchase document of an asset's acceptance, modernisation or expenditure: how it is
// settled with the contractor (a purchase entry of a VAT register, a document outside the
// registers, or not at all), the entry it is linked to, and whether the user confirmed the link.
// The host form hands it the asset and its command, and asks it to store the link after the
// host's own row is saved.

#include <QDate>
#include <QList>
#include <QWidget>

#include "platform/db/Cursor.h"
#include "platform/vcl/DateTime.h"

class QCheckBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TADOCommand;
class TADOConnection;
class TPBNumEdit;
class TFrKontrahent;
class TWyborTerminuPlatnosci;

// The purchase entries a user may link to one asset's operation or expenditure, offered in the
// settlements list (kind 112) as a chooser: purchases of a VAT register of the current company,
// not in the ledger, issued on or after the acceptance and, for a struck-off asset, on or before
// its strike-off, and linked to no asset operation or expenditure. withContractor asks for
// entries with a contractor only. Returns the chosen entry, 0 when the chooser was cancelled.
int ChooseAssetPurchaseEntry(int asset, int initialEntry, bool withContractor, TADOCommand* command);

// The fixed-asset VAT register (variants 3 and 4) of the current company a wizard registers its
// purchase in: the only one, or the user's choice among several; the VAT entry form is then set
// for a purchase of fixed assets in it. -1 after telling the user that the company has none, 0
// when none was chosen.
int PrzygotujRejestracjeZakupuST(QWidget* owner, TADOConnection& db);
// Takes back the purchase entries a wizard's run registered (0 ids are skipped): their settlement
// rows, the financial documents that settle nothing else, and the entries.
void UsunZapisyZakupuST(TADOConnection& db, const QList<int>& entries);

// What an asset form shows of a chosen purchase entry.
struct TAssetPurchaseEntry
{
    bool Found = false;
    QDate IssueDate;
    QString Number;
    double Amount = 0.0; // the net value, or the entry's amount when it books one column only
    QString Description;
};
TAssetPurchaseEntry ReadAssetPurchaseEntry(int entry, TADOConnection* connection);

// The financial documents that settle the entry (settlement rows outside art. 90 corrections):
// the document's id, the row's id, its number, date and the amount, by date.
dormo::db::Recordset PurchaseSettlements(int entry, TADOConnection* connection);

// A read-only grid of the asset forms, and its rows: the given columns of each row, the date
// column as yyyy-mm-dd and the amount column as "#,##0.00".
QTableWidget* AssetReadOnlyGrid(QWidget* parent, const char* name, const QStringList& titles);
void FillAssetGrid(QTableWidget* grid, const dormo::db::Recordset& rows, const QList<int>& columns, int dateColumn,
                   int amountColumn);

// A form's row of its purchase document's number with the choose ("...") and unlink ("X") buttons.
void AddPurchaseNumberRow(QFormLayout* form, QWidget* page, const char* name, const QString& label, QLineEdit*& number,
                          QPushButton*& choose, QPushButton*& unlink);
// A date field of the asset forms (yyyy-mm-dd with a calendar).
QDateEdit* AssetDateEdit(QWidget* parent, const char* name);

// The page of the documents that settled a purchase: their list, the art. 24d write-off date and
// the remaining amount, built with its form and loaded at the page's first showing.
struct TSettlingDocumentsPage
{
    QTableWidget* Grid = nullptr;
    QLineEdit* WriteOffDate = nullptr;
    TPBNumEdit* Remaining = nullptr;

    void Build(QWidget* page);
    void Load(int entry, double remaining, TADOConnection* connection);
};

class TFrZapisST : public QWidget
{
    Q_OBJECT
public:
    explicit TFrZapisST(QWidget* owner = nullptr);

    // The three methods in the order of their positions.
    enum Sposob
    {
        ZRejestruVAT = 0,
        SpozaRejestruVAT = 1,
        NiePodlega = 2
    };

    QGroupBox* rgSposobRozliczania;
    QRadioButton* rbSposob[3];
    TFrKontrahent* FrKontrahent;
    QGroupBox* gbDaneZakupu;
    QDateEdit* EDataZakupu;
    TPBNumEdit* EWartoscNabycia;
    QGroupBox* gbPowiazanieZDokumentemVAT;
    QLineEdit* ENrFakturyZakupu;
    QPushButton* bbWybierz;
    QPushButton* bbUsun;
    QLineEdit* ENrKSeF;
    QLineEdit* edOpis;
    QWidget* Panel2;
    TWyborTerminuPlatnosci* TerminPlatnosci;
    QCheckBox* cbNiePodlega24d;
    QCheckBox* cbZweryfikowanoPowiazanie;

    // Set by the owners before loading or saving.
    int PreviousEntryId = 0;    // the entry linked when the owner was loaded
    int NonDeductibleEntryId = 0;
    bool AutoSettle = false;    // settle the entry at once when the link is saved
    TDateTime ReferenceDate;    // the latest invoice date the chooser offers; invalid: read from the asset

    int ItemIndex() const;
    // Checks the method without running its handler.
    void SetItemIndex(int index);

    void Init(int asset, TADOCommand* command, int mode);
    void SetEntryId(int id);
    int GetEntryId() const { return m_entry; }
    // The operation whose purchase the frame links (-1 while it is being added).
    void SetSettlementId(int id) { m_operation = id; }
    int GetSettlementId() const { return m_operation; }
    // The expenditure whose purchase the frame links.
    void SetExpenditureId(int id) { m_expenditure = id; }
    void SetPurchaseDate(const QDate& date);
    QDate GetPurchaseDate() const;
    // Shows the entry (0: none) and chooses the method it implies.
    void LoadEntry(int id);
    // The linked entry's remaining amount, as loaded or as last written.
    double Remaining() const { return m_remaining; }
    int RegisterId() const { return m_register; }
    // Writes the link into the expenditure's row or the operation's, the entry of a document
    // outside the registers first; a frame settling nothing unlinks.
    void SaveLink(int owner, int mode);
    // True when a change of the entry's link must not go on: the entry is being settled and the
    // user did not confirm (silent: without asking). A failed read raises.
    bool ConfirmEntryChange(int entry, bool silent);
    // The acquisition value less what financial documents settled of the entry, to the grosz.
    double RemainingAmount() const;
    bool IsSubjectToSettlement(int entry) const;

public Q_SLOTS:
    void bbWybierzClick();
    void bbUsunClick();
    void rgSposobRozliczaniaClick(int method);

private:
    TADOConnection* db() const;
    void setDocumentGroup(bool enabled, bool buttons);
    void setBottomPanel(bool enabled);
    void setVerified(bool ticked);
    // Chooses the method without running its handler.
    void setMethodQuietly(int method);
    int chooseEntry();

    int m_asset = 0;
    TADOCommand* m_command = nullptr;
    int m_mode = 0;
    int m_entry = 0;
    int m_operation = 0;
    int m_expenditure = 0;
    int m_register = 0;
    double m_remaining = 0.0;
    int m_lastChoice = NiePodlega;
    bool m_selected = false;
};
