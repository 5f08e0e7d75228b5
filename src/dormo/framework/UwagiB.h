#pragma once
// The list of standard remarks (kind 115): acronym and text, in acronym order.

#include "dormo/framework/Browser.h"

class TFUwagiB : public TFBrowser
{
    Q_OBJECT
public:
    explicit TFUwagiB(QWidget* owner = nullptr);

    static constexpr int RemarksKind = 115;
    static constexpr const char* ListSource = "select ID,Akronim,Tekst from KP_UWAGI";
    static constexpr const char* ListOrder = "Akronim";
    static constexpr const char* ListKey = "ID";
};

// Registers the remarks' list window and editor with the core's factories, and their add, edit
// and delete for as long as the data module's generic record operations are not installed.
void RegisterStandardRemarks();
