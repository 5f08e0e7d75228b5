#pragma once
// The contribution-free ZUS month a partner may take once a year from November 2024 (kind 174):
// the list of the partner's months and the form that checks the four criteria of the act before
// it lets a month be saved.

#include <map>

#include <QDate>

#include "dormo/framework/Browser.h"
#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TFrYesNoIcon;
class TPBNumEdit;
class TfrMonthYearCombo;

class TFWakacjeZUSB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFWakacjeZUSB(QWidget* owner = nullptr);

    static constexpr int Kind = 174;
};

class TFWakacjeZUS : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFWakacjeZUS(QWidget* owner = nullptr);

    static constexpr int Kind = 174;
    // The first month a holiday may be taken in, and the earliest application day.
    static const QDate Poczatek;
    // The day the form takes for today; an invalid date means the calendar's.
    static QDate Dzisiaj;
    // Revenue of a year above this many euro fails criterion 2.
    static constexpr double LimitEUR = 2000000.0;

    TfrMonthYearCombo* frMiesiacRok;
    QDateEdit* DataZlozeniaWniosku;
    TFrYesNoIcon* frYesNoKryteria;
    QLabel* lbIloscZgloszonych;
    QSpinBox* edIloscZgloszonych;
    TFrYesNoIcon* frYesNoZgloszeni;
    QLabel* lbRokPierwszy;
    QLabel* lbRokDrugi;
    TPBNumEdit* edPrzychodPierwszyRokPLN;
    TPBNumEdit* edPrzychodDrugiRokPLN;
    TPBNumEdit* edPrzychodPierwszyRokEUR;
    TPBNumEdit* edPrzychodDrugiRokEUR;
    TFrYesNoIcon* frYesNoPierwszyRok;
    TFrYesNoIcon* frYesNoDrugiRok;
    QLabel* lbKursEuro;
    QLabel* lbKursEuroDrugi;
    QPushButton* btPobierzZDeklaracji;
    TFrYesNoIcon* frYesNoDochodWLatach;
    QLabel* lbNiewykonywanie;
    QCheckBox* cbNiewykonywanieZlecen;
    TFrYesNoIcon* frYesNoWykonywanieZlecen;
    QLabel* lbPodleganieERW;
    QCheckBox* cbPodleganieERW;
    TFrYesNoIcon* frYesNoPodleganieERW;

    QDate DataRejestracji() const { return m_registered; }

public Q_SLOTS:
    void DataZlozeniaWnioskuChange();
    void edIloscZgloszonychChange();
    void edPrzychodPLNChange();
    void edPrzychodEURChange();
    void cbNiewykonywanieZlecenClick();
    void cbPodleganieERWClick();
    void btPobierzZDeklaracjiClick();
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    // The year-end rate of the year, read once per year while the form is open.
    double KursEUR(int year);
    void SprawdzKryteria();
    int applicationYear() const;
    QDate m_registered;
    std::map<int, double> m_rates;
    int m_lastYear = 0;
    bool m_loaded = false;
    bool m_loading = false;
};

void RegisterZusHolidays();
