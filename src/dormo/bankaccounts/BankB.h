#pragma once
// The banks list (kind 2): the banks of the dictionary by name, from which an account's bank is
// chosen.

#include "dormo/framework/Browser.h"

class TFBankB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFBankB(QWidget* owner = nullptr);

    static constexpr const char* ListSource = "select ID_BANKU,NAZWA,KOD_POCZTOWY,MIEJSCOWOSC,ULICA_LOKAL,SYMBOL,"
                                              "NUMER_BANKU,SWIFT,TEL,E_MAIL,ADRES_WWW from BANKI";
};
