#pragma once
// The list of the places where the current company keeps its fixed assets (kind 35): each
// company sees only its own. The asset card and the asset list's filter choose a place from it.

#include "dormo/framework/Browser.h"

class TFSTMiejsceB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFSTMiejsceB(QWidget* owner = nullptr);

    static constexpr const char* ListSource = "select id, nazwa_miejsca from kp_st_miejsce";
};
