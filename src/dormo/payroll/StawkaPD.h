#pragma once
// The income-tax scales of the years (kind 105, "Stawki podatku dochodowego"): the list of
// years, the form of one year with its thresholds and its nine flat rates, and the form of one
// threshold (kind 54). A year's form runs in the list's transaction: its thresholds are written
// as they are entered and kept or dropped with the year.

#include <array>

#include "dormo/framework/Browser.h"
#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class TFrBrowser;
class TPBNumEdit;

// The year whose scale is being edited: the yearly form sets it, the threshold form inserts into it.
inline int RokStawekPD = 0;

class TFStawkaPDB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFStawkaPDB(QWidget* owner = nullptr);

    static constexpr int Kind = 105;

public Q_SLOTS:
    void BInsertClick();
    void BUpdateClick();
    void BDelClick();
};

class TFStawkiPD : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFStawkiPD(QWidget* owner = nullptr);

    static constexpr int Kind = 105;

    QSpinBox* ERok;
    QTabWidget* PageControl;
    QWidget* TabOgolne;
    QWidget* TabRyczalt;
    TFrBrowser* frProgi; // the thresholds' grid DBGrid with its buttons
    std::array<QCheckBox*, 9> CStawka{};
    std::array<TPBNumEdit*, 9> EStawka{};
    std::array<QLabel*, 9> LStawka{};

    void PokazStawkiRyczaltu(int year);
    void UstawDostepnoscStawek();

public Q_SLOTS:
    void BOKClick() override;
    void BInsertClick();
    void BUpdateClick();
    void BDelClick();
    void ERokChange();
    void CStawkaXClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void showYear(int year);
    bool m_loading = false;
};

class TFStawkaPD : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFStawkaPD(QWidget* owner = nullptr);

    static constexpr int Kind = 54;

    TPBNumEdit* EWartosc_Od;
    TPBNumEdit* EStawka;
    TPBNumEdit* EWartosc_Plus;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};

void RegisterIncomeTaxScales();
