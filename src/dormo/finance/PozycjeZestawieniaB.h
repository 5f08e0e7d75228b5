#pragma once
// "Składniki zestawień sprzedaży" (kind 95): every invoice of the current company's sales
// statements, one row each, with its statement's date and number and its amounts per VAT rate,
// so that one invoice can be found across statements. Read only; "Pokaż" → "Zestawienie
// sprzedaży " opens the ledger on the invoice's statement entry.

#include "dormo/framework/BrowserTree.h"

class QAction;

class TFPozycjeZestawieniaB : public TFBrowserTree
{
    Q_OBJECT
public:
    static constexpr int Kind = 95;
    explicit TFPozycjeZestawieniaB(QWidget* owner = nullptr);

    QAction* mPokazZestawienie;

    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    void mPokazClick();
};

void RegisterSalesStatementItems();
