#pragma once
// "Umowy zlecenia i o dzieło" (kind 49): the current company's civil-law contracts with their
// contractors and the sums of their bills. Prints one contract, shows its history and the
// financial documents settling the marked contracts; deletion is refused in a locked month and
// while a bill of the contract is posted or paid by a transfer.

#include "dormo/framework/BrowserTree.h"

class QAction;
class QPushButton;
class TFrWlasciwosciObiektu;

class TFUmowaB : public TFBrowserTree
{
    Q_OBJECT
public:
    static constexpr int Kind = 49;
    explicit TFUmowaB(QWidget* owner = nullptr);

    QPushButton* BKsieguj;
    QPushButton* Button2;
    QPushButton* BHistoria;
    QAction* mDokumentFinansowy;
    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;

    static constexpr const char* ListSql =
        "select ID, NUMER, DATA_UMOWY, NAZWISKO, IMIE_1, ID_FIRMY, KWOTA, ZALICZKA, NALEZNOSC, OKRES_OD, OKRES_DO, "
        "RODZAJ_UMOWY, KOD_TYTULU_UBEZPIECZENIA, UBEZPIECZENIE_ZDROWOTNE_POBRANE, UBEZPIECZENIE_ZDROWOTNE_ODLICZONE, "
        "EMERYTALNE_ZLECENIODAWCY, EMERYTALNE_ZLECENIOBIORCY, RENTOWE_ZLECENIODAWCY, RENTOWE_ZLECENIOBIORCY, "
        "CHOROBOWE_ZLECENIOBIORCY, WYPADKOWE_PRACODAWCY, Oblicz_0PITDM, Wartosc_0PITDM, ID_PRACOWNIKA from KP_V_UMOWA";

    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    void BDrukujUmowaClick();
    void BKsiegujClick();
    void Button2Click();
    void BDelUmowaClick();
    void BHistoriaClick();
    void mDokumentFinansowyClick();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
};

void RegisterContracts();
