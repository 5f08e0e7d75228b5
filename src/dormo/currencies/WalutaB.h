#pragma once
// The list of the currency file (kind 40): opened from the main window's menu and used as the
// chooser of a currency, for example of a bank account.

#include "dormo/framework/Browser.h"

class TFWalutaB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFWalutaB(QWidget* owner = nullptr);
    static constexpr int CurrenciesKind = 40;
};
