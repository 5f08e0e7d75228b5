#include "dormo/filters/BankFilter.h"

#include "dormo/core/Data.h"
#include "dormo/framework/Filter.h"
#include "platform/db/ADOConnection.h"

namespace {

// Read once, when the list makes the component.
std::vector<std::pair<QString, int>> banks()
{
    std::vector<std::pair<QString, int>> values;
    if (!DataM) return values;
    const auto rows = DataM->BrowseConnection->Query(
        QStringLiteral("select ID_BANKU, SYMBOL, NAZWA, NUMER_BANKU from V_BANK order by SYMBOL, NAZWA, NUMER_BANKU"));
    for (; rows && !rows->AtEnd(); rows->Next()) {
        QString caption = rows->Value(1).toString();
        if (caption.trimmed().isEmpty()) caption = rows->Value(2).toString();
        if (caption.trimmed().isEmpty()) caption = rows->Value(3).toString();
        values.emplace_back(caption, rows->Value(0).toInt());
    }
    return values;
}

} // namespace

TFCBank::TFCBank(TFilterHost* browser, const QString& column)
    : TFCKontrahentWartosci(browser, QStringLiteral("Bank"), 721, banks(),
                            [column](int value, SQLInfo& info) -> QString {
                                return column + QStringLiteral(" = ") + info.Bind(value);
                            })
{
}
