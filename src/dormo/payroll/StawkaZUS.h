#pragma once
// The common social-insurance rates and limits (kind 53, "Stawki ZUS (wspólne)"): the list of
// rows by the date they start on and the edit form of one row, and the company's own accident
// rate (kind 65) with its list and form.

#include <QDate>

#include "dormo/framework/Browser.h"
#include "dormo/framework/FormatkaEdit.h"

class QDateEdit;
class QLabel;
class QToolButton;
class TPBNumEdit;

class TFStawkaZUSB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFStawkaZUSB(QWidget* owner = nullptr);

    static constexpr int Kind = 53;

public Q_SLOTS:
    void BInsertClick();
    void BUpdateClick();
    void BDelClick();
};

class TFStawkaZUS : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFStawkaZUS(QWidget* owner = nullptr);

    static constexpr int Kind = 53;

    QDateEdit* EData_Od;
    TPBNumEdit* EEmerytalne;
    TPBNumEdit* ERentoweP;
    TPBNumEdit* ERentoweU;
    TPBNumEdit* EChorobowe;
    TPBNumEdit* EWypadkowe;
    TPBNumEdit* EZdrowotne1;
    TPBNumEdit* EZdrowotne2;
    TPBNumEdit* EFP;
    TPBNumEdit* EFGSP;
    TPBNumEdit* EPlaca_Minimalna;
    TPBNumEdit* ELimitPrzychPRDG;
    TPBNumEdit* EWynagrodzenie_Za_IV_Kw;
    TPBNumEdit* ELimitOdliczeniaZUSZ;
    TPBNumEdit* EPrognPrzecWynagr;
    QLabel* lbWynagrodzeniePrzecietne;
    QLabel* lbPrognozowaneWynagrodzenie;
    QLabel* lbLimitSkladkiZdrowotnej;
    QToolButton* bInfoWypadkowe;
    QToolButton* bInfoLimitSkladkiZdrowotnej;
    QToolButton* bLimitStawkiMobilnej;
    QToolButton* bInfoWynPrzec;

public Q_SLOTS:
    void BOKClick() override;
    void EData_OdChange();
    void bInfoWynPrzecClick();
    void bLimitStawkiMobilnejClick();
    void bInfoLimitSkladkiZdrowotnejClick();
    void bInfoWypadkoweClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int year() const { return m_year; }
    QDate m_openingDate;
    int m_year = 0;
    bool m_loading = false;
};

// The current company's own accident-insurance rates, valid from their dates.
class TFStawkaWypadkowegoB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFStawkaWypadkowegoB(QWidget* owner = nullptr);

    static constexpr int Kind = 65;
};

class TFStawkaWypadkowego : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFStawkaWypadkowego(QWidget* owner = nullptr);

    static constexpr int Kind = 65;

    QDateEdit* EData_Od;
    TPBNumEdit* EWartosc;

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    QDate m_openingDate;
    int m_company = 0;
};

void RegisterZusRates();
