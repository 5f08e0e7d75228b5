#pragma once
// The users list (kind 18) with which other windows let the user choose a user.

#include "dormo/framework/Browser.h"

class TFUzytkownikB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFUzytkownikB(QWidget* owner = nullptr);
};
