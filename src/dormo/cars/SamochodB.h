#pragma once
// "Samochody" (kind 19): the current company's cars, archived ones among them. A car is added and
// edited in a transaction of its own, so its dated uses are committed or taken back with it. The
// same list, opened from "Rozliczenie jazd" (mode 1), is where the trips of a car are settled;
// and other windows choose a car from it.

#include "dormo/framework/Browser.h"

class QPushButton;

class TFSamochodB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFSamochodB(QWidget* owner = nullptr);

    static constexpr const char* ListSource =
        "select ID, MARKA, NR_REJESTRACYJNY, OSOBOWY, ARCHIWUM, ID_FIRMY from KP_SAMOCHOD";

    // "Oblicz &przebiegi" and, in the trip settlement, "&Przejazdy".
    QPushButton* BObliczPrzebiegi;
    QPushButton* BPrzejazdy = nullptr;

    void ApplyFilter(bool reset) override;
    void CurrentMonthChanged() override;

public Q_SLOTS:
    void BObliczPrzebiegiClick();
    void BPrzejazdyClick();
};
