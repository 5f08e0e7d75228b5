#pragma once
// The component types of the current company ("Typy składników dodatkowych list płac", kind
// 171), also the chooser of a type for a payroll position. Opened with the named parameter
// InnaFirma = -1 it lists the types of the other companies the user may open, for an import.

#include "dormo/framework/BrowserTree.h"

class QPushButton;

class TFSDTypB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFSDTypB(QWidget* owner = nullptr);

    static constexpr int Kind = 171;

    QPushButton* BImportujSamodzielnie = nullptr;

    // Copies the types chosen in another company's list into the current one, skipping a name
    // the company has already.
    void ImportFromOtherCompany();

public Q_SLOTS:
    void BImportujSamodzielnieClick();
    void BDelClick();

protected:
    bool FormKeyDown(QKeyEvent* event) override;
};

void RegisterSDTypBrowser();
