#pragma once
// "Opcje zmian kodów transakcji VAT": the transaction codes of the entries marked in the ledger's
// or a VAT register's list supplemented with, replaced by the chosen codes, or removed; the
// receipt flags follow the codes. "Wykonaj" closes it.

#include <QString>

#include "dormo/framework/Formatka.h"

class TFUstalRodzTransHandl;
class TInfoBoxFr;
class TRadioGroupZmian;

class TFZmianaKodowGTU : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFZmianaKodowGTU(QWidget* owner = nullptr);

    // The marked keys, without parentheses.
    QString Selection;

    TRadioGroupZmian* rgWypelnijPoleGTU;
    TFUstalRodzTransHandl* UstalRodzTransHandl;
    TInfoBoxFr* InfoBox;

    void BOKClick() override;
    // Writes the codes in the mode of the chosen item (0 supplement, 1 replace, 2 remove).
    void ApplyCodes();
    void rgWypelnijPoleGTUClick();

protected:
    void DoShow() override;
};
