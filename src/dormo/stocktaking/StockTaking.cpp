#include "dormo/stocktaking/StockTaking.h"

#include <QPointer>

#include "dormo/core/Browsers.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/stocktaking/JednostkaMiary.h"
#include "dormo/stocktaking/JednostkaMiaryB.h"
#include "dormo/stocktaking/PozycjaRemanentu.h"
#include "dormo/stocktaking/Remanent.h"
#include "dormo/stocktaking/RemanentB.h"
#include "dormo/stocktaking/SpisZNatury.h"
#include "dormo/stocktaking/Udzial.h"

namespace {
QPointer<TFRemanent> FRemanent;
QPointer<TFUdzial> FUdzial;
QPointer<TFPozycjaRemanentu> FPozycjaRemanentu;
QPointer<TFJednostkaMiary> FJednostkaMiary;
} // namespace

void RegisterStockTaking()
{
    RegisterBrowser({TFRemanentB::StockTakingKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFRemanentB(owner); });
    RegisterBrowser({TFJednostkaMiaryB::UnitsKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFJednostkaMiaryB(owner); });
    RegisterEditorClass<TFRemanent>(QStringLiteral("TFRemanent"), FRemanent);
    RegisterEditorClass<TFUdzial>(QStringLiteral("TFUdzial"), FUdzial);
    RegisterEditorClass<TFPozycjaRemanentu>(QStringLiteral("TFPozycjaRemanentu"), FPozycjaRemanentu);
    RegisterEditorClass<TFJednostkaMiary>(QStringLiteral("TFJednostkaMiary"), FJednostkaMiary);
    RegisterReportPlugin(QString::fromLatin1(TFRemanent::ReportName), SpisZNaturyReport());
}
