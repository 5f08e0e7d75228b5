#pragma once
// The modernisation wizard of an asset in use: the improvement's value, document and date
// (optionally by registering its purchase invoice in a fixed-asset VAT register), how the
// purchase is settled, and the new depreciation plan with the one-off limit where the asset's
// method has one. "Zakończ" writes one modernisation operation (kind 2) linked to the purchase,
// recomputes the asset's values and makes the plan again, all in the wizard's one transaction;
// "Anuluj" leaves nothing behind.

#include <QDate>
#include <QString>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/framework/Wizard.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TADOConnection;
class TFrZapisST;
class TPBNumEdit;

class TFWizSTModernizacja : public TFWizard
{
    Q_OBJECT
public:
    explicit TFWizSTModernizacja(QWidget* owner = nullptr);
    ~TFWizSTModernizacja() override;

    QWidget* TSTStart;
    QWidget* TSTWartosc;
    QWidget* TSTRozliczanie;
    QWidget* TSTAmortyzacja;
    QWidget* TSTStop;

    // TSTWartosc.
    QLabel* LWartoscOpis;
    TPBNumEdit* EWartosc;
    QLineEdit* ENrDokumentu;
    QDateEdit* EData;
    QPushButton* BRejVATAgain;
    QCheckBox* BNieKsieguj;

    // TSTRozliczanie.
    TFrZapisST* FrZapisST;

    // TSTAmortyzacja.
    QLabel* LAmortyzacjaOpis;
    QCheckBox* CBPlan;
    QGroupBox* gbLimitAmortyzacji50kE;
    TPBNumEdit* neLimitRoku;
    TPBNumEdit* neLimitDlaTegoST;
    TPBNumEdit* neLimitSTDoOdpisu;
    QPushButton* bUzyjMaksimum;

    // TSTStop.
    QLabel* LStop;

    // Runs the wizard for the asset; true when it was cancelled or failed (nothing written).
    bool Uruchom(int idSrodka);
    // The VAT entry the run registered: -1 while being added, 0 none.
    int EntryId() const { return m_entry; }
    int OperationId() const { return m_operation; }
    // The asset may take the one-off write-off within the limit: accepted from 2007, method 3 or
    // 4, and no one-off write-off yet.
    bool CzyLimit50kEUR();

public Q_SLOTS:
    void BAgainClick();
    void BNieKsiegujClick();
    void bUzyjMaksimumClick();
    void neLimitSTDoOdpisuChange();

protected:
    void EnterPage(QWidget* page, bool repeat) override;
    QWidget* NextPage(QWidget* current) override;
    QWidget* PreviousPage(QWidget* current) override;
    void Finish() override;

private:
    void buildPages();
    void nextClicked();
    void enterValuePage(bool repeat);
    void enterPlanPage();
    void finishInTransaction();
    TADOConnection& db() const;

    int m_asset = -1;
    int m_entry = -1;
    int m_operation = 0;
    bool m_firstCall = true;
    bool m_closed = false;
    bool m_limitNoteShown = false;
    QDate m_date;
    double m_value = 0.0;
    QString m_number;
    TLimitJednorazowy m_limit;
};

// "&Modernizacja" of the asset list for the asset: true when the wizard finished.
bool RunAssetModernisation(QWidget* owner, int idSrodka);
