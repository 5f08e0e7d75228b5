#pragma once
// "Bank" (721): the banks rates come from (NBP, ECB and the banks of BANKI), each named by its
// symbol, else its name, else its number; a node selects the rows of that bank.

#include "dormo/filters/ContractorFilters.h"

class TFCBank : public TFCKontrahentWartosci
{
public:
    TFCBank(TFilterHost* browser, const QString& column);
};
