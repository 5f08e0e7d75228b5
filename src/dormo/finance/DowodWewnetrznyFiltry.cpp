#include "dormo/finance/DowodWewnetrznyFiltry.h"

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"

TFCZdrdloDW::TFCZdrdloDW(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Źródło"), 202, {},
                            [](int value, SQLInfo& info) {
                                return QStringLiteral("KP_DOWOD_WEWNETRZNY.ID_ZRODLA = ") + info.Bind(value);
                            })
{
    LookupKind = 55;
}

std::vector<std::pair<QString, int>> TFCZdrdloDW::Values()
{
    std::vector<std::pair<QString, int>> values;
    if (!DataM || !DataM->BrowseConnection) return values;
    for (auto rows = DataM->BrowseConnection->Query(
             QStringLiteral("select ID, NAZWA from KP_ZRODLO_DW where ID_FIRMY in (0, :firma) order by NAZWA, ID"),
             {{QStringLiteral("firma"), TAktualnaFirma::ID}});
         rows && !rows->AtEnd(); rows->Next())
        values.emplace_back(rows->Value(1).toString(), rows->Value(0).toInt());
    return values;
}
