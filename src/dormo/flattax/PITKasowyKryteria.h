#pragma once
// "PIT kasowy - kryteria" (kind 175): per company and year, whether the company may settle income
// tax on a cash basis: one partner, the same as in the year before (unless the business started in
// the year), whose revenue of the year before keeps within the year's limit. The list of the
// current company's records and the form that gathers the facts and judges them.

#include <QList>

#include "dormo/framework/Browser.h"
#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDate;
class QLabel;
class QSpinBox;
class QToolButton;
class TADOConnection;
class TFPoleWskazania;
class TFrYesNoIcon;
class TInfoBoxFr;
class TPBNumEdit;

// The partners holding shares in the company at the day (its newest share list up to then).
QList<int> KP_F_ListaUdzialowcow(TADOConnection& connection, int companyId, const QDate& day);

class TFPITKasowyKryteriaB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFPITKasowyKryteriaB(QWidget* owner = nullptr);
    static constexpr int Kind = 175;
};

class TFPITKasowyKryteria : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFPITKasowyKryteria(QWidget* owner = nullptr);

    static constexpr int Kind = 175;
    static constexpr int MinRok = 2025;
    static constexpr int MaxRok = 2050;

    QSpinBox* ERok;
    QToolButton* sbPobierzDaneZBazy;
    QLabel* lbUdzialowiecWRokuN_1;
    TFPoleWskazania* pwUdzialowiecWRokuN_1;
    QLabel* lbUdzialowiecWRokuN;
    TFPoleWskazania* pwUdzialowiecWRokuN;
    TFrYesNoIcon* frYesNoUdzialowcy;
    QLabel* lbPrzychodyUdzialowcaWRoku_1;
    // Empty until the revenue is known: typed, or read from a declaration.
    TPBNumEdit* edPrzychodyUdzialowcaWPLN;
    TFrYesNoIcon* frYesNoDochodWLatach;
    QCheckBox* cbPITKasowySpelnione;
    TInfoBoxFr* InfoBoxFr1;

    // The revenue limit of the year in the year field: 1 000 000 zł up to 2025, 2 000 000 zł later.
    double LimitPrzychodu() const;
    int RokRozpoczecia() const { return m_startYear; }

public Q_SLOTS:
    void ERokChange();
    void edPrzychodyUdzialowcaWPLNChange();
    void sbPobierzDaneZBazyClick();
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void SprawdzKryteria();
    void ustawOpisy();
    // The partner of the year into the picker; false when the fetch must stop (several partners).
    bool pobierzUdzialowca(int year, TFPoleWskazania* picker);
    bool przychodZnany() const;
    void przychodNieznany();
    TADOConnection& connection() const;
    int m_startYear = 0;
    int m_companyId = 0;
    bool m_loading = false;
    bool m_connected = false;
};

void RegisterCashBasisCriteria();
