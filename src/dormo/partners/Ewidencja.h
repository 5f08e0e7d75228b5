#pragma once
// One item of a partner's deduction register (kind 28): the PIT/O or PIT/D position the register,
// the partner's income-tax method and the year offer, the month or year of the deduction, the
// amount, the description (for a donation the donee and the donee's country), an additional
// marker and, in the health-contribution register of 2022 on, whether it was paid.

#include <QDate>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class TFPoleWskazania;
class TPBNumEdit;

// The position codes a register offers for the method (1 general rules, 2 flat rate) and year,
// 0 first; the text of a code (for code 14 by method).
QList<int> PozycjePIT(int idEwidencji, int sposob, int rok);
QString TekstPozycjiPIT(int kod, int sposob);

class TFEwidencja : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFEwidencja(QWidget* owner = nullptr);

    static constexpr int Kind = 28;

    QDateEdit* EData;
    QComboBox* EPozycjaWPITO; // item data: the code
    QToolButton* bInfo;
    QLabel* Label1;
    QLineEdit* EOpis;
    QLabel* lbKrajObdarowanego;
    TFPoleWskazania* pwKrajObdarowanego;
    TPBNumEdit* EKwota;
    QLabel* lbMiesiacZaplatyLbL;
    QComboBox* EMiesiacOdliczenia;
    QSpinBox* ERokOdliczenia;
    QCheckBox* cbZaplacone;
    QComboBox* cbInneWyrozniki;

    void WypelnijPozycjePIT(int idEwidencji);
    int IndeksPozycji(int kod) const;
    int KodPozycji() const;
    bool CzyOdliczenieRoczne() const;
    bool CzyDotyczyZaplaty() const;
    // The deduction date the fields give: 31 December of the year for a yearly deduction, else
    // the first day of the month.
    QDate DataOdliczenia() const;

public Q_SLOTS:
    void BOKClick() override;
    void EPozycjaWPITOChange();
    void EDataChange();
    void bInfoClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;

private:
    void showMonthOrYear(bool adding);

    int m_method = 0;
    QDate m_openingDate;
    bool m_loading = false;
};

void RegisterRegisterEntryForm();
