#pragma once
// "Opcje zmian w polu \"Uwagi\"": the remark of the entries marked in the ledger's list (UWAGI) or
// a VAT register's list (UWAGIVAT) filled with one text or emptied. "Wykonaj" closes it.

#include <QString>

#include "dormo/framework/Formatka.h"

class QLineEdit;
class TRadioGroupZmian;

class TFOpcjeUzupelnianiaUwag : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFOpcjeUzupelnianiaUwag(QWidget* owner = nullptr);

    // The marked keys, parenthesised.
    QString Selection;
    bool VatRemarks = false;

    TRadioGroupZmian* rgWypelnijPoleUwag;
    QLineEdit* EUwagi;

    void BOKClick() override;
    void UpdateRemarks();
    void rgWypelnijPoleUwagClick();
};
