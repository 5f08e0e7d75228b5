#pragma once
// Where a currency of the currency file is in use: rows of other tables name a currency by its
// symbol, so a currency they name is neither renamed nor deleted.

#include <QString>

class TADOConnection;

namespace dormo::currencies {

// A short Polish description of the first kinds of rows that name the symbol ("rachunki
// bankowe firm, kursy walut"); empty when none does. A failing query raises.
QString CurrencyUse(TADOConnection& connection, const QString& symbol);

} // namespace dormo::currencies
