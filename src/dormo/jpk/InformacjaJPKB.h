#pragma once
// The JPK readiness records of one company (kind 146): the current company's from the main
// window, another company's from the companies list, or those of one schema and period for a
// caller that gives them.

#include <QDate>
#include <optional>

#include "dormo/framework/BrowserTree.h"

class TFrSpinEdit;

class TFInformacjaJPKB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFInformacjaJPKB(QWidget* owner = nullptr);

    static constexpr int Kind = 146;
    static constexpr const char* ListSource =
        "select ID_INFORMACJE_SCHEMAT_JPK, INFORMACJA_OKRES2, INFORMACJA_SCHEMAT, INFORMACJA_STAN, OPIS, DATA_DODANIA, "
        "NAZWA_UZYTK_DODANIA, DATA_MODYFIKACJI, NAZWA_UZYTK_MODYFIKACJI, DATA_OD, DATA_DO, STAN, TYP_KOREKTY_TXT, "
        "KOD_SCHEMATU, ID_FIRMY, STAN_JPK from KP_V_INFORMACJA_JPK";

    int IdFirmy = 0;
    bool CzyBiezacaFirma = true;
    std::optional<int> FiltrKodSchematu;
    std::optional<QDate> FiltrOkresOd;
    std::optional<QDate> FiltrOkresDo;
    std::optional<int> FiltrStan;
    std::optional<int> FiltrStanJPK;

    TFrSpinEdit* seRokFiltracji;
    QPushButton* brBledyWeryfikacji;

    void BInsertClickJPK();
    void BDelClickJPK();
    void seRokFiltracjiEditChange();
    void brBledyWeryfikacjiClick();
    // "&Błędy weryfikacji" is offered while the current record has findings.
    void UpdateFindingsButton();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    int ListFilterYear() const override;

private:
    bool m_followsRows = false;
};

void RegisterJpkReadiness();
