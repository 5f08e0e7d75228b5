#pragma once
// A company's ZUS settlement kind from a year on (kind 168): whether it reports up to 20 or more
// than 20 insured persons. Opened from the company form's grid, which names the company in the
// named parameter "IDFirmy".

#include "dormo/framework/FormatkaEdit.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class TfrMonthYearCombo;

class TFRodzajRozliczeniaZUS : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFRodzajRozliczeniaZUS(QWidget* owner = nullptr);

    static constexpr int Kind = 168;

    TfrMonthYearCombo* dtMiesiacRok;
    QGroupBox* rgLiczbaPracownikow;
    QRadioButton* rbDo20;
    QRadioButton* rbPowyzej20;
    QButtonGroup* Liczba;

    // 0 "do 20", 1 "powyżej 20".
    int ItemIndex() const;
    int IdFirmy() const { return m_company; }

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    QDate firstOfYear();
    int m_company = 0;
};

void RegisterZusSettlementKind();
