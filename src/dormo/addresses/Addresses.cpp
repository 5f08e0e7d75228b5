#include "dormo/addresses/Addresses.h"

#include <QPointer>

#include "database/procedures/TableStamps.h"
#include "dormo/addresses/AddressBrowsers.h"
#include "dormo/addresses/AdresTypowyB.h"
#include "dormo/addresses/Adres.h"
#include "dormo/addresses/Pkd.h"
#include "dormo/addresses/UrzadSkarbowy.h"
#include "dormo/framework/EditFormRunner.h"

namespace {
QPointer<TFAdres> AdresEditor;
QPointer<TFPKD> PkdEditor;
QPointer<TFUrzad_Skarbowy> UrzadEditor;
} // namespace

void RegisterAddressForms()
{
    RegisterEditorClass<TFAdres>(QStringLiteral("TFAdres"), AdresEditor);
    RegisterEditorClass<TFPKD>(QStringLiteral("TFPKD"), PkdEditor);
    RegisterEditorClass<TFUrzad_Skarbowy>(QStringLiteral("TFUrzad_Skarbowy"), UrzadEditor);
}

void RegisterAddresses()
{
    dormo::database::RegisterStampedTable(QStringLiteral("KRAJE"));
    RegisterAddressBrowsers();
    RegisterAddressForms();
    RegisterTypicalAddresses();
}
