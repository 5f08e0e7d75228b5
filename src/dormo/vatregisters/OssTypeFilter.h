#pragma once
// "Typ OSS": the OSS types of the return (2a to 2d) or none, over the column TYP_OSS of the list.

#include "dormo/filters/EntryFilters.h"
#include "dormo/framework/FilterComponent.h"

class TFCTypOSS : public TFCEntryValues
{
public:
    explicit TFCTypOSS(TFilterHost* browser)
        : TFCEntryValues(browser, QStringLiteral("Typ OSS"), 742, [](int value, SQLInfo& info) -> QString {
              if (value < 0 || value > 4)
                  return {};
              return QStringLiteral("coalesce(TYP_OSS, 0) = ") + info.Bind(value);
          })
    {
        m_nodes = {{QStringLiteral("Brak"), 0, -1}, {QStringLiteral("2a"), 1, -1}, {QStringLiteral("2b"), 2, -1},
                   {QStringLiteral("2c"), 3, -1}, {QStringLiteral("2d"), 4, -1}};
    }
};
