#pragma once
// The employee card (kind 45): one row of PRACOWNIK with his employment and insurance
// (KP_DANE_PRACOWNIKA), his dated addresses, his bank accounts, his PPK data, his periods of tax
// exemptions and his PIT-2 statements. A new card makes its row at
// once; the rows added from the card are written on the card's command, inside
// the transaction in which the card holds its row, so a cancelled card leaves none of them.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TFrBrowser;
class TFrPPKPracownika;
class TRachunekFr;
class TfrRODO_Zgody;
class TTytulUbezpieczenia;

class TFPracownik : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFPracownik(QWidget* owner = nullptr);

    static constexpr int Kind = 45;

    QTabWidget* PageControl;
    // Dane osobowe.
    QLineEdit* ENazwisko;
    QLineEdit* EImie1;
    QLineEdit* EImie2;
    QLineEdit* ENazwiskoRodowe;
    QLineEdit* EImieOjca;
    QLineEdit* EImieMatki;
    QLineEdit* EMiejsceUrodzenia;
    QCheckBox* CDataUrodzenia;
    QDateEdit* EDataUrodzenia;
    QRadioButton* BMezczyzna;
    QRadioButton* BKobieta;
    QRadioButton* rbNip;
    QRadioButton* rbPesel;
    QLineEdit* EPesel;
    QLineEdit* ENip;
    QLineEdit* EDowod;
    QLineEdit* EObywatelstwo;
    QPlainTextEdit* EUwagi;
    // Adresy.
    TFrBrowser* frAdresy;
    // Ubezpieczenia.
    TTytulUbezpieczenia* ETytulUbezpieczenia;
    QCheckBox* COEmerytalne;
    QCheckBox* CORentowe;
    QCheckBox* COChorobowe;
    QCheckBox* COWypadkowe;
    QCheckBox* COZdrowotne;
    QDateEdit* EZdrowotneOd;
    QCheckBox* CZatrudnienie;
    QDateEdit* EZatrudnienie;
    QCheckBox* CZwolnienie;
    QDateEdit* EZwolnienie;
    // The ZUS code of the reason of deregistration that goes with the dismissal.
    QComboBox* CKodWyrejestrowania;
    // Urząd skarbowy.
    QLabel* EUrzad;
    QToolButton* BUrzad;
    // Rachunki bankowe.
    TRachunekFr* frRachunki;
    // PPK.
    TFrPPKPracownika* frPPK;
    // Okresy zwolnień: periods of tax exemptions and requests (kind 157).
    TFrBrowser* frOkresZwolnienia;
    // PIT-2: the yearly statements (kind 194).
    TFrBrowser* frPIT2;
    // "&9. RODO": the day until which the data are processed, the anonymisation mark and the consents.
    TfrRODO_Zgody* frRODO_Zgody;

    int IdUrzedu() const { return m_office; }

public Q_SLOTS:
    void BOKClick() override;
    void EPeselChange();
    void BUrzadClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;
    void FormClose(TCloseAction& action) override;

private:
    QWidget* addPage(const QString& caption, const char* name);
    void showOffice();
    void fillDeregistrationCodes(const QString& current);
    void nameChanged();
    TFrBrowser* addChildList(QWidget* page, const char* name, int kind, const QString& source,
                             const QString& order, const QString& ownerParameter);

    int m_office = 0;
    int m_placeholder = 0;
    int m_defaultAccount = 0;
};

void RegisterEmployeeCard();
