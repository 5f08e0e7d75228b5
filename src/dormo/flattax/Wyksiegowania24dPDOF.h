#pragma once
// "Operacje związane z art 24d PDOF": the art. 24d operations of one ledger entry in a window of
// their own, opened from an internal-document item for the entry the item refers to.

#include "dormo/framework/Formatka.h"

class TFrWyksiegowania;

class TFWyksiegowania24dPDOF : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFWyksiegowania24dPDOF(QWidget* owner = nullptr);

    TFrWyksiegowania* FrWyksiegowania;

    // What the caller does: the window for the entry, shown modally, freed after.
    static int ShowForEntry(QWidget* owner, int entryId);

public Q_SLOTS:
    void FrWyksiegowaniamDrukujZestawienieClick();
};
