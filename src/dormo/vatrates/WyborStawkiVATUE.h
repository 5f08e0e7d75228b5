#pragma once
// The chooser of an EU VAT rate: the country first, then one of its rates. Entries and business
// events store the chosen rate's id.

#include <functional>

#include <QFrame>

class QComboBox;
class QLabel;
class TStawkaVATUE;
struct TKraj;

class TWyborStawkiVATUE : public QFrame
{
    Q_OBJECT
public:
    explicit TWyborStawkiVATUE(QWidget* owner = nullptr);

    // Clears both lists, fills the countries and shows no rate.
    void Init();
    // Shows the rate: its country chosen (kept when already chosen), then the rate among that
    // country's rates; null clears both lists.
    void SetRate(const TStawkaVATUE* rate);
    TStawkaVATUE* GetRate() const;
    // GetRate's id; -1 when no rate is chosen.
    int GetRateId() const;
    // Selects the country with the same symbol; nothing happens for null.
    void WybierzKraj(const TKraj* kraj);
    TKraj* WybranyKraj() const;
    // Refills the rates for the chosen country (empties them when none is chosen).
    void OdswiezStawki();

    // The owner's change notification (sender: the rate list or the frame).
    std::function<void(QObject*, TWyborStawkiVATUE*)> OnZmiana;
    bool OnZmianaWlaczone = true;

    QLabel* KrajLabel;
    QComboBox* KrajComboBox;
    QLabel* StawkaVATLabel;
    QComboBox* StawkaVATComboBox;

public Q_SLOTS:
    void KrajComboBoxSelect();
    void StawkaVATComboBoxSelect();

private:
    void zmiana(QObject* sender);
};
