#pragma once
// The list of the EU member states' VAT rates (kind 161): read only, the rates are kept as data.

#include "dormo/framework/Browser.h"

class TFStawkiVATUEB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFStawkiVATUEB(QWidget* owner = nullptr);
    static constexpr int Kind = 161;
};

// Registers the list with the browser factory and the change stamp of STAWKA_VAT_UE.
void RegisterEuVatRates();
