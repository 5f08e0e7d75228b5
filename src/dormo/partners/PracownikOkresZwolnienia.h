#pragma once
// One exemption period of an employee (kind 157) or a partner (kind 167): which exemption or
// request applies, from which day to which day, and when the request was filed and withdrawn.
// Periods of one owner and kind never overlap.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class TWFDBGrid;

class TFPracownikOkresZwolnienia : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFPracownikOkresZwolnienia(QWidget* owner = nullptr);
    static constexpr int KindEmployee = 157;
    static constexpr int KindPartner = 167;
    static const QString BrakRodzaju;

    // The owner column of the kind's table.
    static QString OwnerColumn(int kind);
    // The columns of a card's list of periods (over the view that names the kind).
    static void AddListColumns(TWFDBGrid* grid);

    QComboBox* ERodzaj;
    QCheckBox* cbDataWniosku;
    QDateEdit* EDataWniosku;
    QCheckBox* cbDataRezygnacji;
    QDateEdit* EDataRezygnacji;
    QDateEdit* EOdDnia;
    QDateEdit* EDoDnia;

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void LoadKinds(int extraKind);
    void RefreshDates();
    void EOdDniaChange();
    int selectedKind() const;

    int m_kind = 0;
    int m_ownerId = 0;
    QString m_table;
    QString m_ownerColumn;
    bool m_loading = false;
};

void RegisterExemptionPeriodForm();
