#pragma once
// "Remanenty" (kind 9): the current company's stock-takings. A stock-taking is added and edited
// in a transaction of its own, so its shares and items are committed with it; deleting one is
// refused in a locked month.

#include "dormo/framework/Browser.h"

class TFRemanentB : public TFBrowser
{
    Q_OBJECT
public:
    static constexpr int StockTakingKind = 9;
    explicit TFRemanentB(QWidget* owner = nullptr);

    static constexpr const char* ListSource = "select ID, Numer, DATA, Kwota, Zmiana_Udzialow, ID_FIRMY from KP_REMANENT";

    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    void BDelRemanentClick();
};
