#pragma once
// The monthly depreciation wizard: the month's planned instalments of the company's assets become
// the items of one internal document, which is posted to the ledger; "Zakończ" books the
// instalments. Everything runs in the wizard's one transaction: "Anuluj", Esc or closing the
// window takes the document, its entry and every change of the instalments back.

#include <QList>

#include "dormo/framework/Wizard.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TPBNumEdit;

class TFWizSTAmortyzacja : public TFWizard
{
    Q_OBJECT
public:
    explicit TFWizSTAmortyzacja(QWidget* owner = nullptr);

    QWidget* TSTStart;
    QWidget* TSTDowodW;
    TPBNumEdit* EWartosc;
    QLineEdit* ENrDokumentu;
    QDateEdit* EData;
    QPushButton* BRejVATAgain;

    // The internal document of the run, -1 while none.
    int DocumentId = -1;
    // A planned instalment with an amount was found in some pass.
    bool PlannedFound = false;

public Q_SLOTS:
    void BAgainClick();

protected:
    void EnterPage(QWidget* page, bool repeat) override;
    QWidget* NextPage(QWidget* current) override;
    QWidget* PreviousPage(QWidget* current) override;
    void Finish() override;

private:
    void enterDocumentPage(bool repeat);
    void collectInstalments();

    QList<int> m_operations;
    int m_event = 0;
    // Some instalment has an amount to be charged to costs through the document.
    bool m_amountToBook = false;
};
