#pragma once
// The history of the white-list checks of one NIP (kind 0, the VAT-payer status) or of one NIP
// and bank account (kind 1), newest first.

#include <QString>

#include "dormo/framework/SimpleBrowserTemplate.h"

class TFHistoriaWeryfikacjiPodatnika : public TSimpleBrowserTemplate
{
    Q_OBJECT
public:
    // Raises Exception "Błędny typ!" for a kind other than 0 or 1.
    TFHistoriaWeryfikacjiPodatnika(QWidget* owner, const QString& accountNumber, const QString& nip, int kind);

    int Kind;
    QString Nip;
    QString AccountNumber;

    // The picture of a status cell (the status pictures' index).
    static int IkonaStatusu(int kind, const QString& cell);
};

// Shows the window modally.
void PokazHistorieWeryfikacjiPodatnika(QWidget* owner, int kind, const QString& nip, const QString& accountNumber);
