#pragma once
// A company's type of additional payroll component (kind 171): its name, kind, multiplier and
// the flags saying which calculations its amounts enter. The flags a kind cannot carry are hidden
// and stored as 0; the sanitary allowance is always an equivalent.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class TPBNumEdit;

// The kind codes of component types.
namespace dormo::payroll {
constexpr int kSDWynagrodzenie = 10000;
constexpr int kSDEkwiwalent = 50000;
constexpr int kSDPotracenie = 60000;
constexpr int kSDKoszty = 70000;
// "Typ:     Wynagrodzenie" … "Typ:     Nieznany": the kind line of a component's information.
QString SDLiniaRodzaju(int rodzaj);
// The check of the form and of the delete: the type is used on a payroll list of the company
// (contract bills do not count).
bool SDTypUzyty(TADOConnection& connection, int idTypu, int idFirmy);
} // namespace dormo::payroll

class TFSDTyp : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFSDTyp(QWidget* owner = nullptr);

    static constexpr int Kind = 171;

    QLineEdit* ENazwa;
    QComboBox* lbRodzaj;
    QToolButton* BRodzaj;
    TPBNumEdit* eMnoznik;
    QCheckBox* cbPIT;
    QCheckBox* cbKUP50;
    QCheckBox* cbCzySwiadczNieodpl;
    QCheckBox* cbZUSS;
    QCheckBox* cbZUSZ;
    QCheckBox* cbPPK;
    QCheckBox* cbU26;
    QCheckBox* cb3U;
    QCheckBox* cbRyczaltSanitarny;

    void FillKinds();
    void ShowFlagsForKind(int kod);

public Q_SLOTS:
    void BOKClick() override;
    void lbRodzajChange();
    void BRodzajClick();
    void cbRyczaltSanitarnyClick();
    void ENazwaChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int selectedKind() const;
    // The nine boxes in the order of their columns.
    QList<QCheckBox*> flags() const;
};

void RegisterSDTypForm();
