#pragma once
// The banks list (kind 2): the banks of the dictionary by name, from which an account's bank is
// chosen, with the import of the central bank's list of settlement numbers under "O&peracje".

#include "dormo/framework/Browser.h"

class QMenu;
class QToolButton;

class TFBankB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFBankB(QWidget* owner = nullptr);

    static constexpr const char* ListSource = "select ID_BANKU,NAZWA,KOD_POCZTOWY,MIEJSCOWOSC,ULICA_LOKAL,SYMBOL,"
                                              "NUMER_BANKU,SWIFT,TEL,E_MAIL,ADRES_WWW from BANKI";

    QMenu* BOperacje;
    QAction* mImportBankowZEWIB;
    QToolButton* BImportBankowZEWIB;

    void BOperacje00Click();
    void ImportBankowZEWIBClick();
};
