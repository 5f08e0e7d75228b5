#pragma once
// The dated ZUS contribution bases (kind 66): the standard bases of all partners (owner 0) with
// the health and the maximum sickness base, and a partner's own rows with the simplified monthly
// health contribution of a flat-rate taxpayer. The list window shows one owner's rows; the edit
// form writes one row, for the list or for the partner card's grid.

#include "dormo/framework/Browser.h"
#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStackedWidget;
class TPBNumEdit;
class TWFDBGrid;

// The rows of the bases list and its columns for a partner's rows or for the standard ones, the
// list window's and the partner card's alike.
extern const QString ZusBaseListSql;
void AddZusBaseColumns(TWFDBGrid* grid, bool partner);

class TFPodstawaZUSUdzialowcaB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFPodstawaZUSUdzialowcaB(QWidget* owner = nullptr);

    static constexpr int Kind = 66;
    int Wlasciciel() const { return m_owner; }

public Q_SLOTS:
    void BDodajClick();
    void BPoprawClick();
    void BUsunClick();

private:
    void passHeader(bool add);
    int m_owner = 0;
};

class TFPodstawaZUSUdzialowca : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFPodstawaZUSUdzialowca(QWidget* owner = nullptr);

    static constexpr int Kind = 66;

    QDateEdit* EDataOd;
    TPBNumEdit* ESpoleczne;
    QCheckBox* cbZUSPreferencyjny;
    TPBNumEdit* EZdrowotne;
    QStackedWidget* Strony;
    QWidget* tsChorobowe;
    QWidget* tsZusUproszczony;
    TPBNumEdit* EChoroboweMax;
    QCheckBox* cbUZYWAJ_ZUS_UPR;
    QLabel* LPrzychod;
    TPBNumEdit* EPRZYCHOD_ZUS_Z_UPR;
    QLabel* LSpoleczne;
    TPBNumEdit* EZUS_S_ZUS_Z_UPR;
    QPushButton* btPobierzKwoty;
    QLabel* LSkladka;
    TPBNumEdit* EZUS_Z_UPR;

    bool PartnerMode() const { return m_partner; }

public Q_SLOTS:
    void BOKClick() override;
    void EDataOdChange();
    void ObliczSkladkeZUS_Z();
    // The tick of tmInfo: the monthly contribution of the simplified method.
    void tmInfoZusTimer();
    void btPobierzKwotyClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void SetPartnerMode(bool partner);
    int previousYear() const;
    int m_owner = 0;
    bool m_partner = false;
    bool m_loading = false;
    QDate m_loadedStart;
};

void RegisterZusBases();
