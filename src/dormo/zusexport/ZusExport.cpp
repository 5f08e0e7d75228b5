#include "dormo/zusexport/ZusExport.h"

#include "dormo/zusexport/EksportZUS.h"
#include "dormo/zusexport/PracownikZgloszenieB.h"
#include "dormo/zusexport/ZgloszeniaZUS.h"
#include "platform/quenta/EQuenta.h"

namespace {

// The registrations as one KEDU file; a registration that lacks data stops the export before
// anything is written, naming each employee and what he lacks.
QByteArray keduRegistrations(QWidget*, TADOConnection& connection, int idFirmy, const QDate& od, const QDate& doDnia)
{
    const QList<TZgloszenieZUS> list = zusexport::Zgloszenia(connection, idFirmy, od, doDnia);
    if (list.isEmpty())
        return {};
    QStringList lacking;
    for (const TZgloszenieZUS& z : list)
        if (!z.Braki.isEmpty())
            lacking << QStringLiteral("%1 %2 (%3): %4").arg(z.Nazwisko.trimmed(), z.Imie.trimmed(), z.Dokument, z.Braki);
    if (!lacking.isEmpty())
        throw EQuenta(QStringLiteral("Nie wyeksportowano zgłoszeń. Brakuje danych:\n") +
                      lacking.join(QLatin1Char('\n')));
    const QDate today = QDate::currentDate();
    return zusexport::PlikKEDU(zusexport::WersjaKEDU(connection, today), zusexport::Platnik(connection, idFirmy), list,
                               today);
}

} // namespace

void RegisterZusExport()
{
    RegisterRegistrationsBrowser();
    RegisterZusExporter(QStringLiteral("KEDU"), {.ZgloszenieZUS = keduRegistrations});
}
