#pragma once
// The dialog of the transaction-code chooser: one chooser filling the form, with OK and cancel.

#include "dormo/framework/Formatka.h"

class TWyborRodzTransHandl;

class TFEdycjaRodzTransHandl : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFEdycjaRodzTransHandl(QWidget* owner = nullptr);

    TWyborRodzTransHandl* WyborRodzTransHandl;
};
