#pragma once
// A partner's revenue of previous years: one amount per year, typed or taken from the partner's
// proper yearly return (PIT-28, PIT-36, PIT-36L) of that year. The list (kind 145) and its editor.

#include "dormo/framework/Browser.h"
#include "dormo/framework/FormatkaEdit.h"

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class TPBNumEdit;

class TFPrzychodWLatachB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFPrzychodWLatachB(QWidget* owner = nullptr);

    static constexpr int Kind = 145;
    static constexpr const char* Source =
        "select ID,ID_Udzialowca,ROK, Kwota, Nazwa_D, IDDeklaracji from KP_V_PrzychodyZaPoprzednieLata";
};

class TFPrzychodWLatach : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFPrzychodWLatach(QWidget* owner = nullptr);

    static constexpr const char* InsertSql =
        "insert into KP_D_PrzychodyZaPoprzednieLata (ID_Udzialowca, Rok, Kwota, IDDeklaracji) values "
        "(:ID_Udzialowca, :Rok, :Kwota, :IDDeklaracji) returning ID";
    static constexpr const char* UpdateSql =
        "update KP_D_PrzychodyZaPoprzednieLata set ID_Udzialowca = :ID_Udzialowca, Rok = :Rok, Kwota = :Kwota, "
        "IDDeklaracji = :IDDeklaracji where id = :ID";

    QSpinBox* ERok;
    TPBNumEdit* EKwota;
    QPushButton* btPobierz;
    QFrame* pnPowiazanieZDeklaracja;
    QLabel* Label2;

    // The declaration the amount was taken from, 0 when typed.
    int IDDeklaracji = 0;

    void BOKClick() override;
    void btPobierzClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};

void RegisterRevenueOfPreviousYears();
