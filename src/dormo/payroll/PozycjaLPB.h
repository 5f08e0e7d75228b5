#pragma once
// "Przegląd pozycji list płac" (kind 123): the positions of every payroll list of the current
// company, one row per employee and list, filtered by the list date, the month of the employer's
// PPK contribution and the employee. Read only: a position is looked at in its form ("&Podgląd")
// and changed within its list; the properties panel beside the list shows the current position.

#include "dormo/framework/BrowserTree.h"

class QAction;
class TFrWlasciwosciObiektu;

class TFPozycjaLPB : public TFBrowserTree
{
    Q_OBJECT
public:
    static constexpr int Kind = 123;
    explicit TFPozycjaLPB(QWidget* owner = nullptr);

    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;
    // "Pokaż" → the list of the current position.
    QAction* mListaPlac;

    static constexpr const char* ListSql =
        "select ID, ID_LISTY, PRACOWNIK, NUMER, DATA_LISTY, PLACA_ZASADNICZA, ZUSU, ZUSP, NALEZNOSC, "
        "ZALICZKA_NA_PODATEK, UBEZPIECZENIE_ZDROWOTNE_POBRANE, EKWIWALENT, POTRACENIA, ID_FIRMY, BRUTTO, "
        "KOSZT_UZYSKANIA, NA_KONTO_OSOBISTE, NA_KONTO_WSZYSTKO, PRZELEW, ID_PRACOWNIKA, DATA_PPK, PPK_PracStPodWart, "
        "PPK_PracStDodWart, PPK_UczeStPodWart, PPK_UczeStDodWart, Oblicz_0PITDM, Wartosc_0PITDM "
        "from KP_V_POZYCJE_LISTY_PLAC";

    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    void BUpdateClick();
    void BOperacje00Click();
    void mListaPlacClick();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
};

void RegisterPayrollPositions();
