#pragma once
// One line of text (at most 70 characters) under a prompt, with a message in a rounded box
// below. The caller sets the caption, the prompt and the message and reads the text after OK.

#include "dormo/framework/Formatka.h"

class QLineEdit;

class TFFmEditBox : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFFmEditBox(QWidget* owner = nullptr);

    QLabel* lbTytul;
    QLineEdit* ebText;
    QFrame* shKomunikat;
    QLabel* lbKomunikat;

    static constexpr int MaxTextLength = 70;
};

// The rounded box with a silver outline that holds a message of the small dialogs.
QFrame* NewMessageShape(QWidget* parent, QLabel* message);
