#pragma once
// The white list on the contractor form: the VAT-status button beside the NIP, showing the
// contractor's stored status when the form opens and checking online on a click.

#include <QObject>

class QGridLayout;
class TCzynnyPodatnikIkona;
class TFKontrahent;
class TFrKontrahent;

class TKontrahentWPVAT : public QObject
{
    Q_OBJECT
public:
    // Made by the form once its NIP row is laid out: the button goes beside the NIP.
    TKontrahentWPVAT(TFKontrahent& form, QGridLayout* rows);
    static TKontrahentWPVAT* Of(const TFKontrahent& form);

    TCzynnyPodatnikIkona* CzynnyPodatnikIkona;

    // The newest stored check of the contractor (not verified when there is none).
    void WczytajStatus();
    // Before a check: only a contractor subject to NIP registration is checked (the user may tick
    // the box now); after it: "Czynny podatnik VAT" follows the answer.
    void PrzedWeryfikacja();
    void PoWeryfikacji();

private:
    TFKontrahent& m_form;
};

// Puts the VAT-status button into the counterparty picker: it follows the NIP the picker shows
// and the party's stored status, and is hidden for a party whose status is not shown.
TCzynnyPodatnikIkona* DolaczStatusDoWyboru(TFrKontrahent& picker);
