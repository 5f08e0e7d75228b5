#pragma once
// "Źródło" (202) of the internal documents and their items: the sources the company's documents
// may have (the shared ones and the company's own), one node each, filtering by the document's
// source. "Dodatkowy wyróźnik" (780) of the items: the item's additional marker.

#include "dormo/filters/ContractorFilters.h"

class TFCZdrdloDW : public TFCKontrahentWartosci
{
public:
    // column: the source column of the list's statement.
    explicit TFCZdrdloDW(TFilterHost* browser,
                         const QString& column = QStringLiteral("KP_DOWOD_WEWNETRZNY.ID_ZRODLA"));

protected:
    std::vector<std::pair<QString, int>> Values() override;
};

class TFPDWDodatkowe : public TFCKontrahentWartosci
{
public:
    explicit TFPDWDodatkowe(TFilterHost* browser);
};
