#pragma once
// The list of typical addresses (kind 130), filtered by voivodeship and city. Opening it merges
// rows that differ only in case or blanks; "&Uzupełnij" completes it from the addresses the
// database keeps; the marked rows (or the current one) are activated or deactivated for the
// look-up.

#include "dormo/framework/BrowserTree.h"

class TFAdresTypowyB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFAdresTypowyB(QWidget* owner = nullptr);
    static constexpr int TypicalAddressesKind = 130;

    QPushButton* BUzupelnij;
    QPushButton* BAktywuj;
    QPushButton* BDezaktywuj;

public Q_SLOTS:
    void BUzupelnijClick();
    void BAktywujClick();
    void BDezaktywujClick();

protected:
    // Insert adds nothing here: rows are added by the button.
    bool FormKeyDown(QKeyEvent* event) override;

private:
    void setActive(bool active);
};

// Registers the list, its form (kind 130) and the country form (kind 39).
void RegisterTypicalAddresses();
