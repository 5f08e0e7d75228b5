#pragma once
// "Sumowanie odpisów amortyzacyjnych": the current company's booked depreciation write-offs month
// by month over a chosen range, with each year's subtotal, a running total and the grand total,
// written as a fixed-width statement into the results window.

#include <QDate>

#include "dormo/framework/Formatka.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class TADOConnection;

class TFSumowanieAmortyzacji : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFSumowanieAmortyzacji(QWidget* owner = nullptr);

    QGroupBox* GBSumowanie;
    QDateEdit* EDataOd;
    QDateEdit* EDataDo;
    QCheckBox* cbOdPoczatku;
    QCheckBox* cbDoKonca;

    // The first and last write-off dates of the company; 1900-01-01 for both when it has none.
    QDate PierwszaRata() const { return m_first; }
    QDate OstatniaRata() const { return m_last; }

    void FormShow();
    void BOKClick() override;
    void cbOdPoczatkuClick();
    void cbDoKoncaClick();
    void EDataOdChange();
    void EDataDoChange();

protected:
    void DoShow() override;

private:
    QDate m_first;
    QDate m_last;
    bool m_shown = false;
};

// The statement of the range for the company into the results window, shown modally; false (after
// telling the user) when the range has no booked write-offs.
bool PokazSumyOdpisow(TADOConnection& connection, int company, const QString& companyName, const QDate& od,
                      const QDate& to);
