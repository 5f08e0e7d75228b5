#pragma once
// The yearly record kind of a company (kind 131): the kind of the year's records and the flags
// that refine it, edited from the company form's list of years.

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QStackedWidget;
class TInfoBoxFr;

class TFParametryDzialalnosci : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFParametryDzialalnosci(QWidget* owner = nullptr);

    static constexpr int Kind = 131;

    QSpinBox* ERok;
    QComboBox* CRodzajDzialalnosci;
    QStackedWidget* pcParametryDodatkowe;
    QCheckBox* cbPITKasowyX;
    QWidget* pnPITKasowy;
    TInfoBoxFr* InfoBoxFr2;
    QCheckBox* cbNajemRyczalt;
    QCheckBox* cbPodwojnyLimit;
    QCheckBox* cbRC_XS;
    QCheckBox* cbPITKasowyRC;
    TInfoBoxFr* InfoBoxFr1;

    static constexpr const char* InsertSql =
        "insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju, KP_RYCZALT_JAKO_NAJEM, RC_XS, "
        "PodwojnyLimit85, PITKasowy) values (:parIDFirmy, :parRok, :parKP_ID_Rodzaju, :parKP_RYCZALT_JAKO_NAJEM, "
        ":parRC_XS, :parPodwojnyLimit85, :parPITKasowy) returning ID";
    static constexpr const char* UpdateSql =
        "update KP_HISTORIA_DZIALALNOSCI set IDFirmy = :parIDFirmy, Rok = :parRok, KP_ID_Rodzaju = :parKP_ID_Rodzaju, "
        "KP_RYCZALT_JAKO_NAJEM = :parKP_RYCZALT_JAKO_NAJEM, RC_XS = :parRC_XS, PodwojnyLimit85 = :parPodwojnyLimit85, "
        "PITKasowy = :parPITKasowy where ID = :ParId";

    int IDFirmy() const { return m_companyId; }
    bool CzyPITKasowyDozwolony() const;
    bool CzyRC_XSDozwolone() const;

public Q_SLOTS:
    void BOKClick() override;
    void ERokChange();
    void CRodzajDzialalnosciChange();
    void cbNajemRyczaltClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_companyId = 0;
    bool m_loadedRC_XS = false;
};
