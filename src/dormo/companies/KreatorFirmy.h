#pragma once
// The company wizard: a demonstration company made at once, a company of the partner's and the
// company's basic data entered on two pages, or only a NIP for the full company form. Modes 1
// and 2 create everything in one transaction (KP_KreatorFirmy); "Anuluj" during the creation
// stops it and nothing is kept.

#include <array>

#include "dormo/framework/Kreator.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QPushButton;
class QToolButton;
struct TDaneNowejFirmy;

class TFKreatorFirmy : public TFKreator
{
    Q_OBJECT
public:
    explicit TFKreatorFirmy(QWidget* owner = nullptr);

    // Pages.
    QWidget* StronaTryb;
    QWidget* StronaDaneUdzialowca;
    QWidget* StronaDaneFirmy;
    QWidget* StronaTworzenieZapisow;
    QWidget* StronaPodsumowanie;
    QWidget* StronaKoniec;
    QWidget* StronaBezKreatora;

    // The mode page.
    QRadioButton* TrybAutomatyczny;
    QRadioButton* TrybManualny;
    QRadioButton* TrybBezKreatora;
    QLabel* LTrybRok;
    QLineEdit* TrybRok;
    QComboBox* TrybRodzajEwidencji;
    QLabel* LedNIP;
    QLineEdit* edNIP;
    QToolButton* sbUstawDaneDemo;

    // The partner page.
    QLineEdit* UdzialowiecImie;
    QLineEdit* UdzialowiecNazwisko;
    QLineEdit* UdzialowiecNIP;
    QLineEdit* UdzialowiecPESEL;
    QComboBox* UdzialowiecOpodatkowanie;
    QRadioButton* rbKobieta;
    QRadioButton* rbMezczyzna;
    QLineEdit* UdzialowiecSymbolKraju;
    QLineEdit* UdzialowiecKraj;
    QLineEdit* UdzialowiecKodPocztowy;
    QLineEdit* UdzialowiecMiejscowosc;
    QLineEdit* UdzialowiecUlica;
    QLineEdit* UdzialowiecNumerDomu;
    QLineEdit* UdzialowiecNumerLokalu;
    QPushButton* KopiujZAdresuFirmy;

    // The company page.
    QLineEdit* FirmaNazwa;
    QLineEdit* FirmaNazwaPelna;
    QLineEdit* FirmaNIP;
    QLineEdit* FirmaREGON;
    QComboBox* FirmaRodzajEwidencji;
    QComboBox* FirmaVATRozliczanie;
    QComboBox* FirmaVATUERozliczanie;
    QLineEdit* FirmaSymbolKraju;
    QLineEdit* FirmaKraj;
    QLineEdit* FirmaKodPocztowy;
    QLineEdit* FirmaMiejscowosc;
    QLineEdit* FirmaUlica;
    QLineEdit* FirmaNumerDomu;
    QLineEdit* FirmaNumerLokalu;
    QPushButton* KopiujZAdresuUdzialowca;

    // The creation, summary and closing pages.
    QLabel* TworzenieZapisowTytul;
    QPlainTextEdit* TworzenieZapisowRezultat;
    QLabel* ObrazekPraca;
    QLabel* ObrazekBlad;
    QLabel* ObrazekZakonczone;
    QPlainTextEdit* PodsumowanieRezultat;

    // 1, 2 or 3 by the chosen mode button, 0 when none is chosen.
    int Tryb() const;
    bool Zakonczony() const { return m_finished; }
    int NowaFirmaId() const { return m_newId; }

    // 0 clears every field, 1 fills the sample data, 2 trims the texts.
    void UstawDane(int how);
    // The name made unique among the companies: the name, then " 2", " 3" … appended.
    static QString UnikalnaNazwaFirmy(const QString& name);
    // The surname made unique among the partners of that first name: "2", "3" … appended.
    static QString UnikalneNazwiskoUdzialowca(const QString& surname, const QString& firstName);

public Q_SLOTS:
    void DalejExecuteFirmy();
    void TrybChange();

private:
    void buildModePage();
    void buildPartnerPage();
    void buildCompanyPage();
    void buildResultPages();
    void enterPage();
    void checkStep(bool& ok);
    bool checkModePage();
    bool checkPartnerPage();
    bool checkCompanyPage();
    bool utworzFirme();
    TDaneNowejFirmy collect() const;
    void showState(int state, const QString& text);
    void addressChanged(bool partner);
    // Country symbol, country, postal code, town, street, house and flat number.
    std::array<QLineEdit*, 7> partnerAddress() const;
    std::array<QLineEdit*, 7> companyAddress() const;
    void vatChanged();
    void information(QWidget* focus, const QString& text);

    bool m_finished = false;
    int m_newId = -1;
    QWidget* m_cameFrom = nullptr;
    QButtonGroup* m_sex = nullptr;
};
