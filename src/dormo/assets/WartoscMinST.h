#pragma once
// The editor of one year's fixed-asset thresholds: the lowest value of a fixed asset, the euro
// rate fixed for the year and the one-off depreciation limit in złoty, which follows the rate
// and the year (100 000 € in 2009 and 2010, 50 000 € otherwise) until the user overwrites it.
// A second row for a year is refused by the table's unique index.

#include "dormo/framework/FormatkaEdit.h"

class QGroupBox;
class QSpinBox;
class TPBNumEdit;

class TFWartoscMinST : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFWartoscMinST(QWidget* owner = nullptr);

    QSpinBox* ERok;
    TPBNumEdit* EKwota;
    QGroupBox* GroupBox1;
    TPBNumEdit* eKursEUR;
    TPBNumEdit* eWPLN;

    static constexpr const char* InsertSql =
        "insert into kp_st_wartosc (ROK, WARTOSC, KURS_EUR, AMORTYZACJA50KE)\r\n"
        "values (:ROK, :WARTOSC, :KURS_EUR, :AMORTYZACJA50KE)\r\nreturning ID";
    static constexpr const char* UpdateSql = "update kp_st_wartosc set ROK = :ROK, WARTOSC = :WARTOSC, KURS_EUR = "
                                             ":KURS_EUR, AMORTYZACJA50KE = :AMORTYZACJA50KE\r\nwhere id = :ID";

    // The one-off limit in złoty of the euro amount of the year at the rate: whole thousands.
    static double LimitWPLN(int year, double rate);

public Q_SLOTS:
    void ERokChange();
    void eKursEURChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void recomputeLimit();
};
