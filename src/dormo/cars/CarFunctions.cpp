#include "dormo/cars/CarFunctions.h"

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"

namespace {

// The caller's connection, or the program's edit connection.
TADOConnection& carConnection(TADOConnection* connection)
{
    return connection ? *connection : *DataM->EditConnection;
}

} // namespace

QString OpisSamochodu(int idSamochodu, TADOConnection* connection)
{
    if (idSamochodu <= 0)
        return {};
    const dormo::db::Recordset row =
        carConnection(connection)
            .Query(QStringLiteral("select MARKA, NR_REJESTRACYJNY from KP_SAMOCHOD where ID = :id"),
                   {{QStringLiteral("id"), idSamochodu}});
    if (!row || row->AtEnd())
        return {};
    return row->Value(0).toString().trimmed() + u' ' + row->Value(1).toString().trimmed();
}

QString SamochodWArchiwumText(const QString& opis)
{
    return QStringLiteral("Samochód ") + opis + QStringLiteral(" jest przeniesiony do archiwum!");
}

bool CzySamochodWArchiwum(int idSamochodu, bool pokazKomunikat, TADOConnection* connection)
{
    if (idSamochodu <= 0)
        return false;
    const dormo::db::Recordset row = carConnection(connection).Query(
        QStringLiteral("select MARKA, NR_REJESTRACYJNY from KP_SAMOCHOD where ID = :id and ID_FIRMY = :firma and "
                       "ARCHIWUM <> 0"),
        {{QStringLiteral("id"), idSamochodu}, {QStringLiteral("firma"), TAktualnaFirma::ID}});
    if (!row || row->AtEnd())
        return false;
    if (pokazKomunikat)
        MsgBoxAlert(SamochodWArchiwumText(row->Value(0).toString().trimmed() + u' ' +
                                          row->Value(1).toString().trimmed()));
    return true;
}

int PrzeznaczeniePojazdu(int idSamochodu, const QDate& data, TADOConnection* connection)
{
    if (idSamochodu <= 0 || !data.isValid())
        return 0;
    const QVariant use = carConnection(connection).Scalar(
        QStringLiteral("select PRZEZNACZENIE from KP_POJAZD_HISTORIA where ID_SAMOCHODU = :id and DATA_OD <= :data "
                       "order by DATA_OD desc limit 1"),
        {{QStringLiteral("id"), idSamochodu}, {QStringLiteral("data"), data.toString(Qt::ISODate)}});
    return use.isNull() ? 0 : use.toInt();
}

bool CzyPojazdZPrzeznaczeniem(int idSamochodu, const QDate& data, TADOConnection* connection)
{
    const int use = PrzeznaczeniePojazdu(idSamochodu, data, connection);
    return use == CarUse::Mieszany || use == CarUse::WylacznieDzialalnosc || use == CarUse::DoOdsprzedazy;
}
