#pragma once
// Mały ZUS Plus: a partner's periods of the reduced social-insurance base (kind 118) and his
// yearly business figures (kind 119), with the rules of art. 18c of the social insurance system
// act that turn a year's figures into the entitlement and the base of the following year.

#include <functional>

#include <QDate>

#include "dormo/framework/FormatkaEdit.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QSpinBox;
class TADOConnection;
class TPBNumEdit;
class TWFDBGrid;

namespace Dormos::MalyZUSPlus {

// The revenue limit of a year's business: 120 000 zł from the figures of 2019 on (the first year
// whose figures open the scheme), 0 before.
double LimitPrzychodu(int year);
// The limit cut to the days of activity: in proportion to the calendar days of the year.
double RocznyLimitPrzychodu(int year, int days);
// The average monthly income: the year's income divided by the days of activity, times 30.
double PrzecietnyDochod(double income, int days);
// Entitled when the business ran at least 60 days and its revenue stayed within the cut limit.
bool CzyPrzysluguje(int year, int days, double revenue);
// The base of the following year: half the average monthly income, not below 30 % of that
// year's minimum pay nor above 60 % of its forecast average pay.
double PodstawaWymiaru(double income, int days, double minimalne, double prognozowane);

// The same over the stored yearly row of the partner (0 / false without one); the base uses the
// minimum and the forecast pay of the following year and is 0 without the entitlement.
double KP_MZUSP_LimitPrzychPRDG(int year);
double KP_MZUSP_RocznLimitPrzychPRDG(TADOConnection& db, int partner, int year);
double KP_MZUSP_PrzecMcDochPRDG(TADOConnection& db, int partner, int year);
bool KP_MZUSP_CzyPrzysluguje(TADOConnection& db, int partner, int year, double revenue);
double KP_MZUSP_PodsWymSklUbezpSpRe(TADOConnection& db, int partner, int year);
// A period of the partner reaches into the year.
bool KP_MZUSP_CzyObowiazuje(TADOConnection& db, int partner, int year);

// The last day of the n-th month counted from the month of the date (its own month first).
QDate KoniecNMiesiecy(int n, const QDate& date);

} // namespace Dormos::MalyZUSPlus

// The periods and yearly grids of the partner card.
extern const QString MalyZUSPOkresySql;
extern const QString MalyZUSPDaneRoczneSql;
void AddMalyZUSPOkresyColumns(TWFDBGrid* grid);
// The yearly grid's columns, the worked-out ones computed from each row on the connection given.
void AddMalyZUSPDaneRoczneColumns(TWFDBGrid* grid, std::function<TADOConnection*()> connection);

class TFMalyZUSPOkresy : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFMalyZUSPOkresy(QWidget* owner = nullptr);
    static constexpr int Kind = 118;

    QDateEdit* dtDataOd;
    QDateEdit* dtDataDo;

public Q_SLOTS:
    void BOKClick() override;
    void dtDataOdChange();
    void dtDataDoChange();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    bool CzyOkresyNakladajaSie();
    QDate UstalPoczatekOkresu(bool& pierwszy);
    int m_partner = 0;
    QDate m_previousStart;
    bool m_loading = false;
};

class TFMalyZUSPDaneRoczne : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFMalyZUSPDaneRoczne(QWidget* owner = nullptr);
    static constexpr int Kind = 119;

    QGroupBox* gbDane;
    QGroupBox* gbObliczenia;
    QSpinBox* edRok;
    TPBNumEdit* edPrognPrzecWynagr;
    TPBNumEdit* edIloscDniPRDG;
    TPBNumEdit* edRocznyPrzychPRDG;
    TPBNumEdit* edRocznyDochPRDG;
    TPBNumEdit* edMinWynagStycz;
    TPBNumEdit* edLimitPrzychPRDG;
    TPBNumEdit* edRocznyLimitPrzychPRDG;
    TPBNumEdit* edPrzecMcDochPRDG;
    TPBNumEdit* edPodsWymSklUbezpSPRE;
    QLabel* lblMinWynagStycz;
    QLabel* lbRocznyLimitPrzychPRDG;
    QLabel* lbPrzecMcDochPRDG;
    QLabel* lbPrzysluguje;
    QLabel* lbZnakPrzysluguje;
    bool Przysluguje() const { return m_entitled; }

public Q_SLOTS:
    void BOKClick() override;
    void Przelicz();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int NastepnyRok();
    bool CzyRokIstnieje();
    int m_partner = 0;
    bool m_recalc = false;
    bool m_entitled = false;
};

void RegisterMalyZUSPlus();
