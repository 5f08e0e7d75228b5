#pragma once
// The reduction of VAT paid early by split payment: for the VAT of a period and the central
// bank's reference rate, the days the payment may be sent with its reduction and the amount to
// pay; the chosen row goes back into the transfer being edited.

#include <QDate>

#include "dormo/framework/Formatka.h"

class QLabel;
class QTableWidget;
class TPBNumEdit;

class TFVAT_PPUlga : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFVAT_PPUlga(QWidget* owner = nullptr);

    TPBNumEdit* neStopaNBP;
    TPBNumEdit* neKwotaVAT;
    QTableWidget* dbgVAT_PPUlga;
    QLabel* pnBrakMozliwosci;
    QPushButton* BWybierzKwote;
    QLabel* lbWstaw;

    QDate DataKoncaOkresuVAT;
    // The rate in percent and the VAT in złoty, both exact to two decimals.
    double StopaNBP = 0;
    double KwotaVAT = 0;
    // The first day a payment may be sent (the transfer's date); none offers every day after
    // the period.
    QDate PierwszyDzien;
    // After OK: the amount to pay and the day it is sent of the chosen row.
    double KwotaWplaty = 0;
    QDate DataNadania;
    bool Pokazano = false;

    void UstawParametry(const QDate& koniecOkresuVAT, double stopa, double kwotaVAT);

protected:
    void FormClose(TCloseAction& action) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};

// "TFVAT_PPUlga" as the transfer form runs it: the rate in force on the transfer's date.
void RegisterVatPPRelief();
