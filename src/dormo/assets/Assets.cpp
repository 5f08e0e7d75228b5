#include "dormo/assets/Assets.h"

#include <QPointer>

#include "dormo/assets/AmortyzacjaST.h"
#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/DotacjeST.h"
#include "dormo/assets/KRST.h"
#include "dormo/assets/KRSTB.h"
#include "dormo/assets/ParametryAmortyzacji.h"
#include "dormo/assets/STMiejsce.h"
#include "dormo/assets/STMiejsceB.h"
#include "dormo/assets/STOperacja.h"
#include "dormo/assets/SrodekTrwaly.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/SrodekTrwalyDruk.h"
#include "dormo/assets/StawkaAmortyzacyjna.h"
#include "dormo/assets/StawkaAmortyzacyjnaB.h"
#include "dormo/assets/WartoscMinST.h"
#include "dormo/assets/WartoscMinSTB.h"
#include "dormo/assets/WydatkiST.h"
#include "dormo/assets/WykreslenieST.h"
#include "dormo/assets/WyposazenieB.h"
#include "dormo/core/Browsers.h"
#include "dormo/framework/EditFormRunner.h"

namespace {

QPointer<TFKRST> FKRST;
QPointer<TFSTMiejsce> FSTMiejsce;
QPointer<TFWartoscMinST> FWartoscMinST;
QPointer<TFSrodekTrwaly> FSrodekTrwaly;
QPointer<TFParametryAmortyzacji> FParametryAmortyzacji;
QPointer<TFStawkaAmortyzacyjna> FStawkaAmortyzacyjna;
QPointer<TFSTOperacja> FSTOperacja;
QPointer<TFWydatkiST> FWydatkiST;
QPointer<TFDotacjeST> FDotacjeST;
QPointer<TFWykreslenieST> FWykreslenieST;

} // namespace

void RegisterAssets()
{
    RegisterBrowser({AssetKinds::KRST}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFKRSTB(owner); });
    RegisterBrowser({AssetKinds::Miejsce},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFSTMiejsceB(owner); });
    RegisterBrowser({AssetKinds::WartoscMinST},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFWartoscMinSTB(owner); });
    RegisterBrowser({AssetKinds::SrodekTrwaly},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFSrodekTrwalyB(owner); });
    RegisterEditorClass<TFSrodekTrwaly>(QStringLiteral("TFSrodekTrwaly"), FSrodekTrwaly);
    RegisterBrowser({AssetKinds::StawkaAmortyzacyjna},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFStawkaAmortyzacyjnaB(owner); });
    RegisterEditorClass<TFParametryAmortyzacji>(QStringLiteral("TFParametryAmortyzacji"), FParametryAmortyzacji);
    RegisterEditorClass<TFStawkaAmortyzacyjna>(QStringLiteral("TFStawkaAmortyzacyjna"), FStawkaAmortyzacyjna);
    RegisterEditorClass<TFKRST>(QStringLiteral("TFKRST"), FKRST);
    RegisterEditorClass<TFSTMiejsce>(QStringLiteral("TFSTMiejsce"), FSTMiejsce);
    RegisterEditorClass<TFWartoscMinST>(QStringLiteral("TFWartoscMinST"), FWartoscMinST);
    RegisterEditorClass<TFSTOperacja>(QStringLiteral("TFSTOperacja"), FSTOperacja);
    RegisterEditorClass<TFWydatkiST>(QStringLiteral("TFWydatkiST"), FWydatkiST);
    RegisterEditorClass<TFDotacjeST>(QStringLiteral("TFDotacjeST"), FDotacjeST);
    RegisterEditorClass<TFWykreslenieST>(QStringLiteral("TFWykreslenieST"), FWykreslenieST);
    RegisterAssetPlanReport();
    RegisterAssetLinks();
    RegisterDepreciation();
    RegisterAssetPrintouts();
    RegisterEquipment();
}
