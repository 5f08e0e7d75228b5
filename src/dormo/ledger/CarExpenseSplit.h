#pragma once
// The split of a car's expense between the VAT position whose VAT is deducted and the one whose
// VAT is not, rate by rate, as the entry form's advanced booking writes them. Widget-free, so the
// rule is checked on its own.

#include <vector>

#include <QString>

namespace Dormos {

// One rate's amounts in złoty under its column suffix ("23", "5n", "np"; net-only rates have VAT 0).
struct TKwotyStawkiVAT
{
    QString Sufiks;
    double Netto = 0;
    double VAT = 0;
};

struct TPodzialWydatkuSamochodu
{
    // The percentage deducted after the limit.
    double Procent = 0;
    std::vector<TKwotyStawkiVAT> Odliczany;
    std::vector<TKwotyStawkiVAT> Nieodliczany;
};

// Each rate's net and VAT split separately: the deducted position takes percent %, the other the
// rest, each to the grosz, and the grosz the rounding leaves goes to the other when positive, so
// the two always add up to the amount. A limit above 0 that the deducted part of mainVat would
// pass lowers the percentage so that exactly the limit is deducted.
TPodzialWydatkuSamochodu PodzielWydatekSamochodu(const std::vector<TKwotyStawkiVAT>& stawki, double mainVat,
                                                 double percent, double limit);

} // namespace Dormos
