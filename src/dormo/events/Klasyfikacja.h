#pragma once
// Asks for the names of new classifications: one name, or several of one tree level separated by
// commas.

#include "dormo/framework/Formatka.h"

class QLineEdit;

class TFKlasyfikacja : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFKlasyfikacja(QWidget* owner = nullptr);

    QLineEdit* ENazwa;

    // The typed text, or an empty text when cancelled.
    QString AskNames();
};
