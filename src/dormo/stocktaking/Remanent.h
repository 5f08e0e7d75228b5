#pragma once
// A stock-taking (kind 9): number, date, value of the stock, the partners' shares from its date
// on and the counted items. Its row exists before the form opens (made reserved for the user on
// add, reserved on edit); the shares and items are written on the form's command, so they are
// committed or taken back together with it.

#include <QDate>

#include "dormo/framework/FormatkaEdit.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TPBNumEdit;
class TWFADODataSet;
class TWFDBGrid;

class TFRemanent : public TFFormatkaEdit
{
    Q_OBJECT
public:
    static constexpr int StockTakingKind = 9;
    static constexpr int ShareKind = 7;
    static constexpr int ItemKind = 16;
    static constexpr const char* ReportName = "SpisZNatury";

    explicit TFRemanent(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    // "&1) Dane podstawowe"
    QLineEdit* ENumer;
    QDateEdit* EData;
    QPushButton* BPoczatekRoku;
    TPBNumEdit* EKwota;
    QLabel* lbOpisDaty;
    QGroupBox* gbUdzialy;
    TWFADODataSet* dsUdzialy;
    TWFDBGrid* DBGrid2;
    QPushButton* BUInsert;
    QPushButton* BUUpdate;
    QPushButton* BUDel;
    QLabel* PSuma;
    // "&2) Pozycje remanentu"
    TWFADODataSet* dsPozycje;
    TWFDBGrid* dbgPozycjeRemanentu;
    QPushButton* BPDodaj;
    QPushButton* BPPopraw;
    QPushButton* BPUsun;
    QPushButton* BRenumeruj;
    QPushButton* btDrukuj;
    QPushButton* BPrzenies;
    QRadioButton* rbSumaNabycia; // item 0 of rgPrzenies
    QRadioButton* rbSumaZakupu;  // item 1 of rgPrzenies
    QLabel* lbWartoscNabycia;
    QLabel* lbWartoscZakupu;

    static constexpr const char* UpdateSql =
        "update kp_Remanent set Numer = :ParNumer, Data = :ParData, Zmiana_Udzialow = :ParZmiana_Udzialow, "
        "Kwota = :ParKwota, Flaga = 0, ID_Uzytkownika = 0 where ID = :ParID";
    // The same text the legend of the date shows.
    static QString DateRuleText();

    double SumaZakupu() const { return m_sumaZakupu; }
    double SumaNabycia() const { return m_sumaNabycia; }
    double SumaUdzialow() const { return m_sumaUdzialow; }

public Q_SLOTS:
    void BOKClick() override;
    void BPoczatekRokuClick();
    void BUInsertClick();
    void BUUpdateClick();
    void BUDelClick();
    void BPDodajClick();
    void BPPoprawClick();
    void BPUsunClick();
    void BRenumerujClick();
    void btDrukujClick();
    void BPrzeniesClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void FormClose(TCloseAction& action) override;

private:
    void refreshShares();
    void refreshItems();
    int company() const;
    QDate m_loadedDate;
    int m_company = 0;
    double m_sumaZakupu = 0.0;
    double m_sumaNabycia = 0.0;
    double m_sumaUdzialow = 0.0;
};
