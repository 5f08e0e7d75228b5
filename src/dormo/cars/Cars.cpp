#include "dormo/cars/Cars.h"

#include <QPointer>

#include "dormo/cars/CarFunctions.h"
#include "dormo/cars/Samochod.h"
#include "dormo/cars/SamochodB.h"
#include "dormo/cars/SamochodHistoria.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/ledger/Links.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"

namespace {

QPointer<TFSamochod> FSamochod;
QPointer<TFSamochodHistoria> FSamochodHistoria;

// A car that entries (of the ledger and the VAT registers, also in the buffer) or fixed assets
// still name stays: its records would point at nothing.
int checkCarDeletion(TADOCommand* command, const QStringList& keys)
{
    TADOConnection& connection = OpenCommandConnection(command);
    for (const QString& key : keys) {
        const QVariantMap id{{QStringLiteral("id"), key.toInt()}};
        const QString car = OpisSamochodu(key.toInt(), &connection);
        if (!connection.Scalar(QStringLiteral("select ID from KP_ZAPIS where ID_Samochodu = :id limit 1"), id).isNull()) {
            MsgBoxAlert(QStringLiteral("Nie można usunąć samochodu ") + car +
                        QStringLiteral(": wskazują go zapisy księgi lub rejestrów VAT."));
            return -1;
        }
        const QVariant asset =
            connection.Scalar(QStringLiteral("select NAZWA from KP_SRODEK_TRWALY where ID_SAMOCHODU = :id limit 1"), id);
        if (!asset.isNull()) {
            MsgBoxAlert(QStringLiteral("Nie można usunąć samochodu ") + car +
                        QStringLiteral(": jest przypisany do środka trwałego \"") + asset.toString().trimmed() +
                        QStringLiteral("\"."));
            return -1;
        }
    }
    return 1;
}

} // namespace

void RegisterCars()
{
    RegisterBrowser({CarKinds::Samochod}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFSamochodB(owner); });
    RegisterEditorClass<TFSamochod>(QStringLiteral("TFSamochod"), FSamochod);
    RegisterEditorClass<TFSamochodHistoria>(QStringLiteral("TFSamochodHistoria"), FSamochodHistoria);
    // The uses go with their car by the table's foreign key, in the delete's transaction.
    RegisterDeleteCheck(CarKinds::Samochod, checkCarDeletion);
    // Kind 22 asks about the company whose id is given: whether it has a car.
    Dormos::RejestrujPowiazanie(22, QStringLiteral("select ID from KP_SAMOCHOD where ID_FIRMY = :id limit 1"), QString());
    // Kind 23 asks whether the car whose id is given is one of the current company's.
    Dormos::RejestrujPowiazanie(23, QStringLiteral("select ID from KP_SAMOCHOD where ID = :id and ID_FIRMY = :firma"),
                                QString());
}
