#pragma once
// The acceptance wizard of a new fixed asset: the purchase registered in a fixed-asset VAT
// register, how it is settled, the asset's card, the depreciation it had before these books and
// its plan, in one pass and one transaction on the wizard's connection. "Zakończ" commits all of
// it; "Anuluj", Esc or closing the window leaves nothing behind.

#include <array>

#include <QDate>
#include <QString>

#include "dormo/framework/Wizard.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TFrZapisST;
class TPBNumEdit;

// The asset the last acceptance run added (-1 while none), for the asset list after the run.
extern int IdSrodkaPrzyjetegoST;
// The second entry of the purchase, holding its non-deductible part (0 when none).
extern int IdZapisuNODL;

// One row of depreciation made before the asset entered these books: an operation kind (-1: the
// row is not used), its date, the period it covers and the depreciation method written with it.
struct TPriorDepreciationRow
{
    int Kind = -1;
    QDate Date;
    QDate From;
    QDate To;
    int Method = 0;
};
// The rows for an asset accepted on accepted, last depreciated on last, of method 1..5; a method
// outside that range gives no row.
std::array<TPriorDepreciationRow, 3> PriorDepreciationRows(const QDate& accepted, const QDate& last, int method);

class TFWizSTPrzyjecie : public TFWizard
{
    Q_OBJECT
public:
    explicit TFWizSTPrzyjecie(QWidget* owner = nullptr);
    ~TFWizSTPrzyjecie() override;

    QWidget* TSTStart;
    QWidget* TSTWartosc;
    QWidget* TSTRozliczanie;
    QWidget* TSTEwidencja;
    QWidget* TSTAmortyzacja;
    QWidget* TSTStop;
    QLabel* LabelB;

    // TSTWartosc.
    QLabel* LWartoscOpis;
    QCheckBox* BNieKsieguj;
    QLabel* Label6;
    TPBNumEdit* EStopienOdliczenia;
    QGroupBox* GroupBox2;
    QTableWidget* dbgPozycjeVAT;
    QPushButton* btPoprawVAT;
    QDateEdit* EData;
    QLineEdit* ENrDokumentu;
    TPBNumEdit* EWartosc;
    QGroupBox* GroupBox1;
    QCheckBox* CBBrakRat;
    QDateEdit* EDTDataAmortyzacji;
    QPushButton* BRejVATAgain;

    // TSTRozliczanie.
    TFrZapisST* FrZapisST;

    // TSTEwidencja.
    QLineEdit* ENazwa;
    QLineEdit* ENrInwentarzowy;
    QLineEdit* EKRST;
    TPBNumEdit* EStawka;
    TPBNumEdit* EMnoznik;
    QLineEdit* EDokNabycia;
    QPushButton* BEwidencjaAgain;
    QLabel* LBOdpisNaglowek;
    QLabel* Label7;
    struct TPriorRowControls
    {
        QLabel* Range = nullptr;
        TPBNumEdit* Amount = nullptr;
        TPBNumEdit* AmountDW = nullptr;
        QLabel* KindLabel = nullptr;
    };
    // LBPierwszyOkres/EPierwszyOkres/EPierwszyOkresDW/LBRodzaj1 and the second and third alike.
    std::array<TPriorRowControls, 3> PriorControls;

    // TSTAmortyzacja.
    QCheckBox* CBPlan;

    // TSTStop.
    QLabel* LStop;
    TPBNumEdit* EWartoscNabycia;
    TPBNumEdit* EDotacja;
    QRadioButton* rbProcentowo;
    QRadioButton* rbKwotowo;

    // The prior-depreciation rows as last computed.
    const std::array<TPriorDepreciationRow, 3>& PriorRows() const { return m_rows; }
    int EntryId() const;

public Q_SLOTS:
    void BNieKsiegujClick();
    void CBBrakRatClick();
    void BAgainClick();
    void btPoprawVATClick();

protected:
    void EnterPage(QWidget* page, bool repeat) override;
    QWidget* NextPage(QWidget* current) override;
    QWidget* PreviousPage(QWidget* current) override;
    void Finish() override;
    void done(int result) override;

private:
    void buildPages();
    void buildValuePage();
    void buildRegisterPage();
    void nextClicked();
    void enterValuePage(bool repeat);
    void enterRegisterPage(bool repeat);
    void registerPurchase();
    void refreshVatEntries();
    void showPriorDepreciation();
    void leavingPage(QWidget* page);
    void writePriorDepreciation();
    void removeRegistration();
    double initialValueFromEntries() const;
    double grossValueFromEntries() const;
    double deductionPercentFromEntries() const;
    void takeValuesOfEntries();
    TADOConnection& db() const;

    double m_acceptanceValue = 0.0;
    QDate m_acceptanceDate;
    QString m_documentNumber;
    bool m_registrationShown = false;
    bool m_finished = false;
    // The window has closed (a refusal may close it while a page is being entered).
    bool m_closed = false;
    // The entries this run's registration wrote (the main one and its non-deductible part): the
    // only ones a switch to "Nie rejestruj" may take away again.
    QList<int> m_registeredEntries;
    std::array<TPriorDepreciationRow, 3> m_rows;
};

// Runs the wizard from the asset list; the id of the new asset, or -1 when none was added.
int RunAssetAcceptance(QWidget* owner);
