#pragma once
// "Źródło" (202) of the internal documents list: the sources the company's documents may have
// (the shared ones and the company's own), one node each, filtering by the document's source.

#include "dormo/filters/ContractorFilters.h"

class TFCZdrdloDW : public TFCKontrahentWartosci
{
public:
    explicit TFCZdrdloDW(TFilterHost* browser);

protected:
    std::vector<std::pair<QString, int>> Values() override;
};
