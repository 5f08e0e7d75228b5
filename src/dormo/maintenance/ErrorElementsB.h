#pragma once
// "Błędne zapisy" (kind 143): the current company's flat-rate entries with an amount under rate
// 0, no rate or a rate its year does not define. Each is corrected in the entry form, or the
// marked ones get one rate of the year at once; an entry put right leaves the list.

#include "dormo/framework/BrowserTree.h"

class QAction;
class QMenu;
class QPushButton;

class TFErrorElementsB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFErrorElementsB(QWidget* owner = nullptr);

    static constexpr int Kind = 143;

    QPushButton* btOperacje;
    QMenu* OperacjeMenu;
    QAction* mUstawStawkeRyczaltu;

    void Przygotuj();
    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    void BUpdateEntryClick();
    void mUstawStawkeRyczaltuClick();
};

// "Diagnostyka przypisania kwot do kolumn lub stawek podatkowych": the earliest year with a
// suspect entry, none when nothing is suspected.
std::optional<int> RokBlednychZapisow();

void RegisterErrorElements();
