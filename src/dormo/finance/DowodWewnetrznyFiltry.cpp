#include "dormo/finance/DowodWewnetrznyFiltry.h"

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"

TFCZdrdloDW::TFCZdrdloDW(TFilterHost* browser, const QString& column)
    : TFCKontrahentWartosci(browser, QStringLiteral("Źródło"), 202, {},
                            [column](int value, SQLInfo& info) { return column + QStringLiteral(" = ") + info.Bind(value); })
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

TFPDWDodatkowe::TFPDWDodatkowe(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Dodatkowy wyróźnik"), 780,
                            {{QStringLiteral("Brak"), 0}, {QStringLiteral("Składki ZUS podatnika zal. do KUP"), 1}},
                            [](int value, SQLInfo& info) {
                                return QStringLiteral("coalesce(KP_V_PDW.Dodatkowe, 0) = ") + info.Bind(value);
                            })
{
}
