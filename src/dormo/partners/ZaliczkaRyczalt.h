#pragma once
// A flat-rate partner's income-tax advances (kind 74): the list of the partner's advances, the
// form that adds or changes one, and the functions that name and date a month, quarter,
// half-year or year; the flat-rate tax calculation names and dates its advances with them too.

#include <QString>

#include "dormo/framework/Browser.h"
#include "dormo/framework/FormatkaEdit.h"
#include "platform/vcl/DateTime.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TPBNumEdit;

namespace Dormos {

// Period types: 'M' month, 'K' quarter, 'P' half-year, 'R' year.
// The name of the period at the 0-based index of its type ("Rok" for a year, empty when unknown).
QString NazwaOkresu(QChar type, int index);
// The number of the period that holds the month (1 to 12), 0 for a year.
int NumerOkresu(QChar type, int month);
// The last month of the period that holds the month.
int OstatniMiesiacOkresu(QChar type, int month);
// The first and last day of the period that holds the month; an unknown type leaves both as they are.
void ZakresDatOkresu(QChar type, int year, int month, TDateTime& first, TDateTime& last);
// The same for the period's number within the year.
void ZakresDatOkresuWgNumeru(QChar type, int year, int number, TDateTime& first, TDateTime& last);

} // namespace Dormos

class TFZaliczkaRyczaltB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFZaliczkaRyczaltB(QWidget* owner = nullptr);

    static constexpr int Kind = 74;

public Q_SLOTS:
    void BUsunClick();
};

class TFZaliczkaRyczalt : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFZaliczkaRyczalt(QWidget* owner = nullptr);

    static constexpr int Kind = 74;

    QSpinBox* ERok;
    QGroupBox* GTypOkresu;
    QRadioButton* BMiesiac;
    QRadioButton* BKwartal;
    QRadioButton* BPolRoku;
    QRadioButton* BRok;
    QLabel* LOkres;
    QComboBox* EOkres;
    TPBNumEdit* EKwota;
    TPBNumEdit* EWplata;

    // The letter of the chosen period type.
    QChar TypOkresu() const;

public Q_SLOTS:
    void TypOkresuClick();
    void WypelnijListeOkresow();
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    // The chosen period's first and last day.
    void zakres(TDateTime& first, TDateTime& last) const;
    TDateTime m_oldStart;
    TDateTime m_oldEnd;
};

void RegisterFlatRateAdvances();
