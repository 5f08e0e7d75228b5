#pragma once
// The list of the yearly fixed-asset thresholds (kind 70), shared by every company; opened by
// "Parametry amortyzacji środków trwałych" of the main window.

#include "dormo/framework/Browser.h"

class TFWartoscMinSTB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFWartoscMinSTB(QWidget* owner = nullptr);

    static constexpr const char* ListSource = "select ID,ROK,WARTOSC,KURS_EUR,AMORTYZACJA50KE from KP_ST_WARTOSC";
};
