#pragma once
// The history of one record in a window of its own: a heading (what the record is, its number
// and owner) over the change-history frame.

#include "dormo/framework/Formatka.h"

class TFrHistoriaDokumentu;

class TFHistoriaDokumentu : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFHistoriaDokumentu(QWidget* owner = nullptr);

    TFrHistoriaDokumentu* FrHistoriaDokumentu1;
};
