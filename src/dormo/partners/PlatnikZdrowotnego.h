#pragma once
// A payer of a partner's health contribution (kind 68): a company kept here, or the partner
// settling it himself (company 0), with the multiplicity and the insurance-title code. Opened
// from the payers list of the partner card, on the card's command.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QLabel;
class QToolButton;
class TPBNumEdit;
class TTytulUbezpieczenia;

class TFPlatnikZdrowotnego : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFPlatnikZdrowotnego(QWidget* owner = nullptr);

    static constexpr int Kind = 68;

    QCheckBox* wfcbSamodzielneRozliczanie;
    QLabel* EFirma;
    QToolButton* BFirma;
    TPBNumEdit* EKrotnosc;
    TTytulUbezpieczenia* ETytulUbezpieczenia;
    int Firma() const { return m_company; }

public Q_SLOTS:
    void BOKClick() override;
    void BFirmaClick();
    void wfcbSamodzielneRozliczanieClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    QString companyName(int company) const;
    int m_company = 0;
};

void RegisterHealthPayerForm();
