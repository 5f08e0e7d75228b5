#pragma once
// One membership of the company or a contractor in a VAT group: the group, the period of the
// group's activity and whether the member represents the group.

#include <QDate>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class TWyborGrupyVAT;

class TFGrupaVAT : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFGrupaVAT(QWidget* owner = nullptr);

    TWyborGrupyVAT* WyborGrupyVAT;
    QDateEdit* EditOdDnia;
    QRadioButton* RadioGrupaNadalIstnieje;
    QRadioButton* RadioGrupaZamknieta;
    QLabel* LabelDoDnia;
    QDateEdit* EditDoDnia;
    QCheckBox* CheckBoxPrzedstawiciel;

    QChar MemberType;
    int MemberId = 0;
    // The member a new membership is for: set by the memberships list as its add starts.
    static inline QChar NextMemberType;
    static inline int NextMemberId = 0;
    int RememberedGroup = 0;
    QDate RememberedStart;
    QDate RememberedEnd;

    void BOKClick() override;
    void SyncPeriodControls();
    void GroupChanged();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};
