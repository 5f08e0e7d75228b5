#pragma once
// "Urzędy skarbowe": the tax offices of the official list by their code (kind 97), from which a
// declaration form takes the office it is addressed to. "&Wybierz" hands back the code.

#include "dormo/framework/Browser.h"

class TFUrzad_SkarbowyKodB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFUrzad_SkarbowyKodB(QWidget* owner = nullptr);
    // A selection keeps the list's own caption.
    void SetCaption(const QString& caption) override;

    void DBGridHaveRows();
    void DBGridDontHaveRows();
};

void RegisterTaxOfficeCodesBrowser();
