#pragma once
// "Jednostki Miary" (kind 17): the units of measure shared by every company; the item forms pick
// from it as a selection dialog.

#include "dormo/framework/Browser.h"

class TFJednostkaMiaryB : public TFBrowser
{
    Q_OBJECT
public:
    static constexpr int UnitsKind = 17;
    explicit TFJednostkaMiaryB(QWidget* owner = nullptr);

    static constexpr const char* ListSource = "select id, nazwa from kp_jednostka_miary";
};
