#pragma once
// The list of the current company's low-value equipment (kind 59), opened by "Wyposażenie" of the
// main window: sorted by acquisition date, narrowed by the filter tree or, with F9, to the items
// in use in the current year; printed as the equipment list the ledger regulation asks for.

#include "dormo/framework/BrowserTree.h"

class TFWyposazenieB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFWyposazenieB(QWidget* owner = nullptr);

    static constexpr int Kind = 59;
    static constexpr const char* ReportName = "Wyposazenie";
    // The item with its linked entry: the document number shown is the entry's when the item is
    // linked to a ledger position, otherwise its own.
    static constexpr const char* ListSource =
        "select * from (select W.ID, W.ID_FIRMY, W.DATA_NABYCIA as Data_Nabycia, W.NAZWA as Nazwa, W.CENA as Cena, "
        "Z.NR_ZAPISU_KSIEGI, W.DATA_LIKWIDACJI as Data_Likwidacji, W.PRZYCZYNA_LIKWIDACJI as Przyczyna_likwidacji, "
        "case coalesce(Z.NR_ZAPISU_KSIEGI, 0) when 0 then W.NUMER_RACHUNKU else Z.NR_DOKUMENTU end as NR_DOKUMENTU, "
        "W.UZYTKOWNIK from KP_WYPOSAZENIE W left join KP_ZAPIS Z on Z.ID = W.Pozycja_W_Ksiedze) wyp";

    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    void BDrukujClick();
    void BDelClick();
};

// Registers the equipment's list, editor and printout.
void RegisterEquipment();
