#include "dormo/ledger/CarExpenseSplit.h"

#include "dormo/bookkeeping/EntrySupport.h"

namespace Dormos {

TPodzialWydatkuSamochodu PodzielWydatekSamochodu(const std::vector<TKwotyStawkiVAT>& stawki, double mainVat,
                                                 double percent, double limit)
{
    TPodzialWydatkuSamochodu split;
    // The percentage stays a double: a share such as 6000 / 7000 deducts the limit to the grosz.
    split.Procent = limit > 0 && mainVat * percent * 0.01 > limit ? limit / mainVat * 100 : percent;
    for (const TKwotyStawkiVAT& rate : stawki) {
        TKwotyStawkiVAT deducted{rate.Sufiks};
        TKwotyStawkiVAT other{rate.Sufiks};
        PodzielKwoteWgProcentu(rate.Netto, rate.VAT, split.Procent, other.Netto, deducted.Netto, &other.VAT,
                               &deducted.VAT);
        split.Odliczany.push_back(deducted);
        split.Nieodliczany.push_back(other);
    }
    return split;
}

} // namespace Dormos
