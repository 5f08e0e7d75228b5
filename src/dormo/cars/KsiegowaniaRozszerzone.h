#pragma once
// The dialog of the advanced booking of a car's expense, opened by "Zaawansowane" of an entry
// form's main amounts. Its car-costs page chooses the car, the VAT register and the month in
// which VAT is deducted, the deductible percentage and whether the entry falls under the limit
// of the income-tax act, and shows how the expense splits (KP_POJAZD_EKSP_KUP_OBLICZ); its
// VAT-purchase page chooses the car of a purchase, the deductible percentage and the limit of the
// deducted VAT. The caller reads the answer from the public fields after OK.

#include <QDate>
#include <QList>
#include <QString>

#include "dormo/framework/Formatka.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class TADOConnection;
class TPBNumEdit;
class TWyborKwotGlownych;
class TfrMonthYearCombo;

class TFKsiegowaniaRozszerzone : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFKsiegowaniaRozszerzone(QWidget* owner);

    // One row of the calculation.
    struct TWierszWyliczenia
    {
        int Lp = 0;
        QString Symbol;
        QString Opis;
        double Netto = 0;
        double VAT = 0;
        double Brutto = 0;
        double Kup = 0;
        double NKup = 0;
    };

    QTabWidget* Strony;
    QWidget* tsKosztySamochodu;
    QWidget* tsZakupVAT;

    // The car-costs page.
    QComboBox* WybierzSamochodKoszty;
    QLabel* lbPrzeznaczenie;
    QComboBox* CRejestrVAT;
    TfrMonthYearCombo* CMiesiacOdliczenia;
    TPBNumEdit* edVATDoOdliczeniaKoszty;
    QGroupBox* rgArt23;
    QRadioButton* rbArt23Nie;
    QRadioButton* rbArt23Tak;
    QTableWidget* dbgWyliczenie;

    // The VAT-purchase page.
    QComboBox* WybierzUsunSamochodZakup;
    QLabel* lbRejestrZakup;
    TPBNumEdit* edVATDoOdliczeniaZakup;
    TPBNumEdit* edLimitOdliczenia;

    // The car-costs page for an entry of the ledger: the expense is the main amount as the frame
    // holds it; the car and the register chosen so far (0 for none); the month of deduction
    // starts at the booking date's. The kind of records, the margin sale, the ledger column, the
    // document kind and the text the entry form passes decide nothing here.
    void PrepareCarCostsForLedgerEntry(int companyId, int recordsKind, TWyborKwotGlownych* amounts, int carId,
                                       int registerId, const QDate& bookingDate, bool margin, int column,
                                       int documentKind, const QString& text);
    // The car-costs page for an entry of a VAT register: its register is fixed.
    void PrepareCarCostsForVatEntry(int companyId, int recordsKind, TWyborKwotGlownych* amounts,
                                    const QDate& deductionMonth, int carId, int registerId);
    // The VAT-purchase page of the register's entry received on the date.
    void PrepareVatPurchase(int registerId, const QDate& receiptDate, const QDate& deductionMonth);

    // The answer, set by OK.
    int IdSamochodu = 0;
    int IdRejestruVAT = 0;
    QDate MiesiacOdliczenia;
    double ProcentVATDoOdliczenia = 0;
    // "Limit kwoty odliczenia VAT": 0 on the car-costs page.
    double LimitOdliczeniaVAT = 0;
    // "Zapis podlega przepisom art. 23 …": 0 "Nie", 1 "Tak".
    int Art23 = 0;
    QList<TWierszWyliczenia> Wyliczenie;

    // The calculation's row of the symbol ("VATODL", "VATNODL"), null when it has none.
    const TWierszWyliczenia* WierszWyliczenia(const QString& symbol) const;
    // The key of the purchase page's car chooser (the car's id as text, empty for none).
    QString SamochodZakupKey() const;

    void BOKClick() override;

    static const QString Art23Tytul;

private:
    void buildCarCostsPage();
    void buildPurchasePage();
    void prepareCarCosts(int companyId, TWyborKwotGlownych* amounts, int carId, int registerId, const QDate& useDate,
                         const QDate& deductionMonth, bool registerFixed);
    void fillCars(QComboBox* combo, int current, bool withNone);
    int carOf(const QComboBox* combo) const;
    int useOfCar() const;
    void carChanged();
    void recalculate();
    QList<TWierszWyliczenia> calculate() const;
    TADOConnection& db() const;

    int m_company = 0;
    QDate m_useDate;
    double m_net = 0;
    double m_vat = 0;
};
