#pragma once
// An employee's PIT-2 statement (kind 194) for a year: the monthly tax-reducing amounts the
// payer deducts for employment (UP) and for civil-law contracts (UCP), and the deductible costs
// of the employment. One statement per employee and year; the payroll takes the latest one of
// its year or before.

#include "dormo/framework/FormatkaEdit.h"

class TPBNumEdit;

class TFPracownikPIT2 : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFPracownikPIT2(QWidget* owner = nullptr);
    static constexpr int Kind = 194;

    // The monthly amounts a statement of the year may give (0 always among them), and whether
    // the two together are capped at the largest.
    struct Amounts
    {
        QList<double> allowed;
        bool sumCapped = false;
    };
    static Amounts AllowedAmounts(int year);

    TPBNumEdit* ERok;
    TPBNumEdit* EUP;
    TPBNumEdit* EUCP;
    TPBNumEdit* EKUP_UP;

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int year() const;

    int m_employeeId = 0;
};

void RegisterPIT2Form();
