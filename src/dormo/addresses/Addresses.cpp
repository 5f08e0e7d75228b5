#include "dormo/addresses/Addresses.h"

#include <QPointer>

#include "database/procedures/TableStamps.h"
#include "dormo/addresses/AddressBrowsers.h"
#include "dormo/addresses/Adres.h"
#include "dormo/addresses/Pkd.h"
#include "dormo/framework/EditFormRunner.h"

namespace {
QPointer<TFAdres> AdresEditor;
QPointer<TFPKD> PkdEditor;
} // namespace

void RegisterAddressForms()
{
    RegisterEditorClass<TFAdres>(QStringLiteral("TFAdres"), AdresEditor);
    RegisterEditorClass<TFPKD>(QStringLiteral("TFPKD"), PkdEditor);
}

void RegisterAddresses()
{
    dormo::database::RegisterStampedTable(QStringLiteral("KRAJE"));
    RegisterAddressBrowsers();
    RegisterAddressForms();
}
