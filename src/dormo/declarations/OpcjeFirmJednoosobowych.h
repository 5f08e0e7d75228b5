#pragma once
// "Lista działalności": the activities of the company's sole owner whose VAT declarations the
// company (the master) files together with its own. The current company stays ticked; a company
// linked earlier that no longer has the same sole owner is red and must be unticked before OK.
// OK writes the master's links anew in one transaction.

#include "dormo/framework/Formatka.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class TFOpcjeFirmJednoosobowych : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFOpcjeFirmJednoosobowych(QWidget* owner = nullptr);

    QLabel* lbInstrukcja;
    QTreeWidget* LV;
    QTreeWidget* lvLegenda;

    // Fills the list with the current company's candidates of the working month. False, after
    // telling why, when the company cannot take in other activities at all.
    bool FormShow();
    void BOKClick() override;

private:
    void LVChange(QTreeWidgetItem* row, int column);
};

// The window, run from the main window's "Konfiguracja : Wiele działalności na jednej deklaracji
// VAT" (registered as "TFOpcjeFirmJednoosobowych").
void RegisterSoleOwnerCompaniesDialog();
