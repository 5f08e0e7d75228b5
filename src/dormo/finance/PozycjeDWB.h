#pragma once
// "Pozycje dowodów wewnętrznych" (kind 186): every item of the current company's internal
// documents, one row each, with its document's number, date, counterparty and source. Items are
// edited here but neither added nor deleted; the marked items' additional marker is changed in
// one go ("O&peracje"), and "Dowód wewnętrzny" opens the documents of the marked items.

#include "dormo/framework/BrowserTree.h"

class QAction;
class TADOConnection;

class TFPozycjeDWB : public TFBrowserTree
{
    Q_OBJECT
public:
    static constexpr int Kind = 186;
    explicit TFPozycjeDWB(QWidget* owner = nullptr);

    QAction* mPokazDW;

    static constexpr const char* ListSql =
        "select KP_V_PDW.ID, Numer, Data, Ilosc, KP_V_PDW.Kwota, Kontrahent_Nazwa, Kontrahent_Nip, "
        "KP_ZRODLO_DW.NAZWA NazwaZrodla, Tekst, DodatkoweTxt, KP_V_PDW.ID_Zrodla, Dodatkowe from KP_V_PDW";
    static constexpr const char* ListJoin = "left outer join KP_ZRODLO_DW on KP_ZRODLO_DW.ID = KP_V_PDW.ID_Zrodla";
    static constexpr const char* CompanyCondition = "KP_V_PDW.ID_FIRMY = :firma and KP_V_PDW.Data is not null";

    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    void BEdycjaClick();
    void BOperacje00Click();
    void mPokazDWClick();
};

// The ids of the documents the items belong to, each once, read with bound ids.
QStringList DocumentsOfItems(TADOConnection& connection, const QStringList& items);

// The document of the item totals its items again, as its form does, after the item changed
// outside the form.
void UpdateDocumentTotal(TADOConnection& connection, int item);

void RegisterInternalDocumentItems();
