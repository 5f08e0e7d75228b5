#pragma once
// Undocumented retail sales of a VAT period split by VAT rate in the proportions of the period's
// purchases of goods, and the ledger entry that posts them.

#include <array>

#include <QDate>

#include "dormo/framework/Formatka.h"

class QPushButton;
class TPBNumEdit;

// The seven rate groups: 23 (22) %, 12 %, 8 (7) %, 5 (3) %, 0 %, exempt, not taxable.
constexpr int kGrupyDetalu = 7;

// The split in whole grosze. A group's gross is its purchase share of the amount, rounded down
// from half a grosz; the difference to the amount goes to the first group with a positive gross.
// The net is the gross over the group's factor, rounded the same way.
struct TPodzialDetalu
{
    std::array<qint64, kGrupyDetalu> Brutto{};
    std::array<qint64, kGrupyDetalu> Netto{};
};
TPodzialDetalu PodzielSprzedazDetaliczna(qint64 kwota, const std::array<qint64, kGrupyDetalu>& zakupyNetto,
                                         const std::array<qint64, kGrupyDetalu>& zakupyVAT, int rok);

class TFDetal : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFDetal(QWidget* owner = nullptr);

    TPBNumEdit* EKwota;
    QPushButton* BWyniki;

    // Amounts in złoty (slots 7-9 stay zero).
    std::array<double, 10> ZakupyNetto{};
    std::array<double, 10> ZakupyVAT{};
    std::array<double, 10> SprzedazBrutto{};
    std::array<double, 10> SprzedazNetto{};
    bool Aktywowano = false;

    // The period whose purchases were read: the current month, or its quarter for a company
    // settling VAT quarterly.
    QDate Od;
    QDate Do;

    // Chooses the source of the shares and reads the period's purchase sums, once per window;
    // false when the user cancelled the choice or the company has no register to read.
    bool Przygotuj();
    void BWynikiClick();

    // The label of a group for the year ("23 %" from 2011, "22 %" before).
    static QString EtykietaGrupy(int grupa, int rok);

private:
    void czytajZakupy(bool zRejestrow);
    void pokazRaport(const TPodzialDetalu& podzial);
    std::array<qint64, kGrupyDetalu> m_netto{};
    std::array<qint64, kGrupyDetalu> m_vat{};
};

// "Księgowanie detalu" of the main window: the split, then the entry form prefilled with it.
void RegisterRetailSales();
