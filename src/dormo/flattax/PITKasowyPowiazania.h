#pragma once
// "PIT kasowy - powiązania" (kind 176): one dated row of a contractor's link with the company for
// the cash-basis income tax, added and changed from the contractor's tab "Powiązanie z aktualną
// firmą". A day holds one row of a contractor, and a year never repeats the status an earlier row
// of that year set; a save that leaves later entries of the contractor marked against the new
// status says so.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;

class TFPITKasowyPowiazania : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFPITKasowyPowiazania(QWidget* owner = nullptr);

    static constexpr int Kind = 176;
    // The day a new row starts from; an invalid date means the calendar's.
    static QDate Dzisiaj;

    QDateEdit* dtOdDnia;
    QCheckBox* cbKontrahentPowiazany;

    int IDKontrahenta() const { return m_contractorId; }

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_contractorId = 0;
};

void RegisterCashBasisLinks();
