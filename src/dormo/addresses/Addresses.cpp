#include "dormo/addresses/Addresses.h"

#include <QPointer>

#include "database/procedures/TableStamps.h"
#include "dormo/addresses/AddressBrowsers.h"
#include "dormo/addresses/AdresTypowyB.h"
#include "dormo/addresses/Adres.h"
#include "dormo/addresses/Pkd.h"
#include "dormo/addresses/UrzadSkarbowy.h"
#include "dormo/addresses/WyborKodu.h"
#include "dormo/bookkeeping/VatRegisterUpdate.h"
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
    Dormos::WybierzZListy = [](const QString& caption, const QString& description, const QStringList& titles,
                               dormo::db::Cursor& rows, QString& code) {
        TFWyborKodu picker(nullptr);
        picker.FillFromDataSet(rows, caption, description, titles.value(0), titles.value(1));
        if (picker.ShowModal() != mrOk)
            return false;
        code = picker.SelectedCode;
        return true;
    };
}
