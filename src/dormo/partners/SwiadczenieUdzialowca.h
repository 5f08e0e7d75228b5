#pragma once
// A partner's benefits and breaks (kind 67): periods within one calendar month with the benefit
// or break code, the illness code, the days and the amount. The list window shows the rows of
// one owner key (the partner whose "Świadczenia" opened it); the edit form writes one row.

#include "dormo/framework/Browser.h"
#include "dormo/framework/FormatkaEdit.h"

class QDateEdit;
class QLineEdit;
class QToolButton;
class TPBNumEdit;
class TWFDBGrid;

// The rows and columns of a benefits list, the list window's and the co-worker card's alike.
extern const QString BenefitListSql;
void AddBenefitColumns(TWFDBGrid* grid);

class TFSwiadczenieUdzialowcaB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFSwiadczenieUdzialowcaB(QWidget* owner = nullptr);

    static constexpr int Kind = 67;
    int Wlasciciel() const { return m_owner; }

public Q_SLOTS:
    void BDodajClick();
    void BPoprawClick();
    void BUsunClick();

private:
    void passHeader(bool add);
    int m_owner = 0;
};

class TFSwiadczenieUdzialowca : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFSwiadczenieUdzialowca(QWidget* owner = nullptr);

    static constexpr int Kind = 67;

    QLineEdit* EKod_Swiadczenia;
    QToolButton* BSwiadczenieKod;
    QDateEdit* EOkres_Od;
    QDateEdit* EOkres_Do;
    TPBNumEdit* EIlosc_Dni;
    TPBNumEdit* EKwota;
    QLineEdit* EKod_Choroby;
    QToolButton* BKod_Choroby;

public Q_SLOTS:
    void BOKClick() override;
    void EOkres_OdChange();
    void EOkres_DoChange();
    void EIlosc_DniChange();
    void BSwiadczenieKodClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_owner = 0;
    bool m_coupling = false;
    QDate m_firstDay;
    QDate m_lastDay;
};

void RegisterPartnerBenefits();
