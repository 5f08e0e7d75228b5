#pragma once
// The choice of a person's exemptions on a payroll position or a contract bill: four PIT-0
// boxes with the exempt amount and three request boxes. The host binds the boxes to its own
// columns, tells the frame the person and the date, and on a new row lets it tick what applies.

#include <memory>

#include <QWidget>

#include "dormo/payroll/PracownikZwolnienie.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class TPBNumEdit;

class TFWyborPracownikZwolnienie : public QWidget
{
    Q_OBJECT
public:
    explicit TFWyborPracownikZwolnienie(QWidget* parent = nullptr);

    void SetPersonId(int id);
    void SetDate(TDateTime date);
    void SetEnabled(bool enabled);
    bool GetEnabled() const;
    void UpdateAvailability();
    void ApplyEmployeeExemptions();
    void Clear();
    bool IsPIT0Checked() const;
    bool GetNoTaxAdvances() const;
    bool GetNoDeductibleCosts() const;
    bool GetNoMiddleClassRelief() const;
    // The box of a kind (0 to 6).
    QCheckBox* Box(int kind) const;

    TDateTime Date;
    int PersonId = 0;
    std::unique_ptr<TPracownikZwolnienie> Rules;

    QGroupBox* GPIT0;
    QCheckBox* cbObliczPIT0DM;
    QCheckBox* cbObliczPIT0OP;
    QCheckBox* cbObliczPIT0PE;
    QCheckBox* cbObliczPIT04D;
    QLabel* LWartoscPIT0;
    TPBNumEdit* EWartoscPIT0;
    QGroupBox* GWniosekO;
    QCheckBox* cbStosujWNNZNP;
    QCheckBox* cbStosujWNNKU;
    QCheckBox* cbStosujWNNUKS;

private:
    void recalculate();
};
