#pragma once
// "Środki trwałe wymagające weryfikacji przypisania do dokumentów księgowych": per company, the
// fixed assets whose acceptance, modernisation or expenditure is not linked to its purchase
// document, or whose link the user has not verified yet; without that the art. 24d reversals of
// the asset cannot be judged. Opened from the main window for every company the user may reach;
// prints as a fixed-width list in the results window.

#include "dormo/framework/Formatka.h"

class QPushButton;
class QTreeWidget;

class TFSrodkiTrwaleNieprzypisane : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFSrodkiTrwaleNieprzypisane(QWidget* owner = nullptr);

    QTreeWidget* FTV;
    QPushButton* btDrukuj;

    // The list of the company (0: every company given to the user).
    void LoadList(int companyId);
    void PrintList();

protected:
    bool FormKeyDown(QKeyEvent* event) override;
};

// Registers the main menu's "Diagnostyka środków trwałych z uwagi na art.24d PDOF".
void RegisterUnassignedAssetsWindow();
