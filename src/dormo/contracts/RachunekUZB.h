#pragma once
// "Przegląd rachunków umów zlecenia i o dzieło" (kind 121): every bill of the current company's
// civil-law contracts with its contract and contractor. A bill is previewed in its form, printed
// alone, in a summary of the rows the filter keeps or with its PPK contributions; from here the
// month's bills are posted and paid, and a bill's contract is shown. Bills are added and deleted
// on their contract, not here.

#include "dormo/framework/BrowserTree.h"

class QPushButton;
class TFrWlasciwosciObiektu;

class TFRachunekUZB : public TFBrowserTree
{
    Q_OBJECT
public:
    static constexpr int Kind = 121;
    explicit TFRachunekUZB(QWidget* owner = nullptr);

    QPushButton* BKsieguj;
    QPushButton* Button2;
    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;

    static constexpr const char* ListSql =
        "select id, PRACOWNIK, NUMER, DATA_UMOWY, DATA_STARTOWA, RODZAJ_UMOWY, RACHUNEK_NUMER, RACHUNEK_DATA, "
        "PLACA_ZASADNICZA, ZUSU, ZUSP, NALEZNOSC, ZALICZKA_NA_PODATEK, UBEZPIECZENIE_ZDROWOTNE_POBRANE, "
        "RACHUNEK_ZAKSIEGOWANY, EKWIWALENT, BRAK_FP, POTRACENIA, ID_PRACOWNIKA, ID_UMOWY, ID_FIRMY, BRUTTO, "
        "KOSZT_UZYSKANIA, NA_KONTO_OSOBISTE, SEP, SEU, SRP, SRU, SCU, SWP, PUCW, PUER, POOP, PUZD, PRZELEW, "
        "STAWKA_PODATKU, UBEZPIECZENIE_ZDROWOTNE_ODLICZONE, ODLICZENIE_OD_PODATKU, STAWKA_PODATKOWA, PODATEK, "
        "DO_WYPLATY, PODSTAWA_FP_FGSP, FP, FGSP, Brak_FGSP, RAZEM_ZB, RAZEM_ZD, KWOTA_FP, KWOTA_FGSP, RAZEM_ZD_FPFGSP, "
        "ZAKSIEGOWANY_TXT, Oblicz_0PITDM, Wartosc_0PITDM, Oblicz_0PITDM_TXT, DATA_POOP_PPK, PPK_PracStDodProc, "
        "PPK_PracStDodWart, PPK_PracStPodProc, PPK_PracStPodWart, PPK_UczeStDodProc, PPK_UczeStDodWart, "
        "PPK_UczeStPodObni, PPK_UczeStPodProc, PPK_UczeStPodWart, PPK_UczeStPodObni_TXT, NieUwzgledniaj0701, "
        "PPK_POOP_P, PPK_POOP_D from KP_V_RACHUNKI_UMOWY_ZT";

    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    void BUpdatePodgladClick();
    void BDrukujRachunkiClick();
    void BKsiegujClick();
    void Button2Click();
    void BOperacje00Click();
    void mBlank1Click();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
};

// The posting window of the month's bills, started from a list: shown modally, owned by the
// list's owner, after the right is checked; the open bills lists read their rows again afterwards.
void PokazKsiegowanieRachunkow(QWidget* list);
// The transfers window of the month's bills, started from a list, after the right is checked.
void PokazPrzelewyRachunkow(QWidget* list);

void RegisterContractBills();
