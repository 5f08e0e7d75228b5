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

class QLineEdit;
class TADOConnection;

// With the option "Akronimy" on, a text typed as "*AB*" (longer than two characters) becomes the
// remark of the acronym AB; an unknown acronym is reported and the text stays as typed. The
// acronym is bound, so any character in it is found as typed.
void ExpandRemarkAcronym(TADOConnection& connection, QLineEdit* edit);
// The remarks list chooses a remark for the edit; closing it without a choice changes nothing.
void PickRemark(TADOConnection& connection, QLineEdit* edit);
