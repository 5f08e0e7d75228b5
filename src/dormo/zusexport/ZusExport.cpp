#include "dormo/zusexport/ZusExport.h"

#include "dormo/partners/MalyZUSPlus.h"
#include "dormo/zusexport/EksportZUS.h"
#include "dormo/zusexport/PracownikZgloszenieB.h"
#include "dormo/zusexport/RozliczenieZUS.h"
#include "dormo/zusexport/RozliczenieZUSPolecenia.h"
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

// The month's settlement of a company or a partner as one KEDU file; the values get the
// contributions of the file.
QByteArray keduSettlement(QWidget*, TADOConnection& connection, int id, bool czyFirma, const QDate& first,
                          const QDate& last, TWartosciZUS& wartosci, int)
{
    const TRozliczenieZUS rozliczenie =
        czyFirma ? zusexport::RozliczenieFirmy(connection, id, first, last, wartosci[0], wartosci[1])
                 : zusexport::RozliczenieUdzialowca(connection, id, first, last, wartosci[0], wartosci[1]);
    zusexport::WypelnijWartosci(rozliczenie, wartosci);
    if (rozliczenie.Pusty())
        return {};
    const QDate today = QDate::currentDate();
    return zusexport::PlikRozliczenia(zusexport::WersjaKEDU(connection, today),
                                      czyFirma ? zusexport::Platnik(connection, id)
                                               : zusexport::PlatnikUdzialowiec(connection, id),
                                      rozliczenie, first, today);
}

// The yearly figures of the partners to whom Mały ZUS Plus applies and is due in the year.
QByteArray keduSmallBusiness(QWidget*, TADOConnection& connection, int id, bool czyFirma, const QDate& od, const QDate&)
{
    const int rok = od.year();
    QList<TDaneMalegoZUS> dane;
    for (TDaneMalegoZUS d : zusexport::DaneMalegoZUS(connection, id, czyFirma, rok))
        if (Dormos::MalyZUSPlus::KP_MZUSP_CzyObowiazuje(connection, d.Osoba.Id, rok) &&
            Dormos::MalyZUSPlus::KP_MZUSP_CzyPrzysluguje(connection, d.Osoba.Id, rok, d.Przychod)) {
            d.Podstawa = Dormos::MalyZUSPlus::KP_MZUSP_PodsWymSklUbezpSpRe(connection, d.Osoba.Id, rok);
            dane << d;
        }
    if (dane.isEmpty())
        return {};
    const QDate today = QDate::currentDate();
    return zusexport::PlikMalegoZUS(zusexport::WersjaKEDU(connection, today), dane, today);
}

} // namespace

void RegisterZusExport()
{
    RegisterRegistrationsBrowser();
    RegisterZusSettlement();
    RegisterZusExporter(QStringLiteral("KEDU"), {.ZgloszenieZUS = keduRegistrations,
                                                 .RozliczenieZUS = keduSettlement,
                                                 .MalyZUSPlus = keduSmallBusiness});
}
