#pragma once
// "Tworzenie przelewów do rachunków": the bills of civil-law contracts dated in the current
// accounting month that pay an amount to the contractor's personal account, and the outgoing
// transfers that pay them, one for the bill under the cursor or one for each bill without a
// transfer; each confirmed in the financial-document form or written at once. A bill with a
// transfer carries Przelew 1 and the id of its last transfer.

#include "dormo/contracts/MonthBills.h"

class QCheckBox;
class QPushButton;

class TFRachunkiPrzelewy : public TFMonthBills
{
    Q_OBJECT
public:
    explicit TFRachunkiPrzelewy(QWidget* owner = nullptr);

    QPushButton* BGeneruj;
    QPushButton* BGenerujWszystkie;
    QCheckBox* BZatwierdzaj;

    // One handler for both buttons: the sender decides.
    void GenerujClick(QObject* sender);
};
