#pragma once
// The country code in the NIP numbers of the entries marked in the ledger's or a VAT register's
// list: put in, removed, taken from the contractors' cards, or all removed. "Wykonaj" closes it.

#include <QString>

#include "dormo/framework/Formatka.h"

class QComboBox;
class TRadioGroupZmian;

class TFZmianaKoduKraju : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFZmianaKoduKraju(QWidget* owner = nullptr);

    // The marked keys, parenthesised.
    QString Selection;

    QComboBox* cbListaKrajow;
    TRadioGroupZmian* rgWypelnijKodKraju;

    void BOKClick() override;
    void UpdateCountryCode();
    void cbListaKrajowChange();
    // The code: the first two characters of the list's text (empty for a shorter text).
    QString Code() const;
};
