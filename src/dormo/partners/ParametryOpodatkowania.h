#pragma once
// A partner's income-tax parameters of one year (kind 132): the tax form, the variant of the
// general rules, advances, joint settlement and the reliefs of the years from 2022 on. Edited from
// the taxation list of the partner's card.

#include "dormo/framework/FormatkaEdit.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class TPBNumEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

class TFParametryOpodatkowania : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFParametryOpodatkowania(QWidget* owner = nullptr);

    static constexpr int Kind = 132;

    QSpinBox* ERok;
    QGroupBox* gbRozliczeniePodatku;
    QButtonGroup* rgRozliczeniePodatku; // F: 0 general rules, 1 flat rate
    QGroupBox* gbZasadyOgolne;
    QButtonGroup* rgZasadyOgolne; // V: 0 scale, 1 scale without the free amount, 2 linear
    QCheckBox* cbZaliczkiKwartalne;
    QCheckBox* cbRozliczajZeWspolmalzonkiem;
    QCheckBox* cbZaliczkiStale;
    TPBNumEdit* EZaliczkiStale;
    QCheckBox* cbMalzonekMaUlgi;
    QCheckBox* cbUKS;
    QGroupBox* gbPIT0;
    QCheckBox* cbPIT0PE;
    QCheckBox* cbPIT04D;
    QCheckBox* cbPIT0OP;
    QCheckBox* cbRC_XS;
    QCheckBox* cbXL_XS;
    QCheckBox* cbBezKwotyWolnej;
    QCheckBox* cbObnizO294;
    QCheckBox* cbObnizO19;
    QGroupBox* gbPITB;
    QCheckBox* cbPITBWgZestawienia;
    QToolButton* sbPITBWgZestawienia;
    QGroupBox* gbPITOE;
    QCheckBox* cbPITOE;
    QToolButton* sbPITOE;
    QCheckBox* cbTylkoPierwszaStawka;
    QCheckBox* cbSamotnyRodzic;

    static constexpr const char* InsertSql =
        "insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku, liniowy_PD, "
        "Brak_wolnej, "
        "PIT_kwartalny, rozliczenieWspolne, KWOTA_PD_UPR, MalzonekMaUlgi, UKS, PIT0OP, PIT0PE, PIT04D, "
        "RC_XS, "
        "ObnizO294, ObnizO19, XL_XS, PITBWgZestawienia, PITOE, TylkoPierwszaStawka, SamotnyRodzic) values "
        "(:parIDUdzialowca, :parRok, :parSposob_rozliczania_podatku, :parliniowy_PD, :parBrak_wolnej, "
        ":parPIT_kwartalny, :parrozliczenieWspolne, :parKWOTA_PD_UPR, :parMalzonekMaUlgi, :parUKS, "
        ":parPIT0OP, "
        ":parPIT0PE, :parPIT04D, :parRC_XS, :parObnizO294, :parObnizO19, :parXL_XS, :parPITBWgZestawienia, "
        ":parPITOE, "
        ":parTylkoPierwszaStawka, :parSamotnyRodzic) returning ID";
    static constexpr const char* UpdateSql =
        "update KP_HISTORIA_UDZIALOWCA set Rok = :parRok, Sposob_rozliczania_podatku = "
        ":parSposob_rozliczania_podatku, "
        "liniowy_PD = :parliniowy_PD, Brak_wolnej = :parBrak_wolnej, PIT_kwartalny = :parPIT_kwartalny, "
        "rozliczenieWspolne = :parrozliczenieWspolne, KWOTA_PD_UPR = :parKWOTA_PD_UPR, "
        "MalzonekMaUlgi = :parMalzonekMaUlgi, UKS = :parUKS, PIT0OP = :parPIT0OP, PIT0PE = :parPIT0PE, "
        "PIT04D = :parPIT04D, RC_XS = :parRC_XS, ObnizO294 = :parObnizO294, ObnizO19 = :parObnizO19, "
        "XL_XS = :parXL_XS, PITBWgZestawienia = :parPITBWgZestawienia, PITOE = :parPITOE, "
        "TylkoPierwszaStawka = :parTylkoPierwszaStawka, SamotnyRodzic = :parSamotnyRodzic where ID = :parID";

    int IDUdzialowca() const { return m_partnerId; }
    int Forma() const;   // F, -1 when none chosen
    int Wariant() const; // V, -1 when none chosen

public Q_SLOTS:
    void BOKClick() override;
    void ERokChange();
    void rgRozliczeniePodatkuClick();
    void rgZasadyOgolneClick();
    void cbZaliczkiStaleClick();
    void sbPITBWgZestawieniaClick();
    void sbPITOEClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    void updateVisibility();
    bool obnizO294Allowed() const;
    bool obnizO19Allowed() const;
    int m_partnerId = 0;
    bool m_loadedRC_XS = false;
};

void RegisterTaxationForm();
