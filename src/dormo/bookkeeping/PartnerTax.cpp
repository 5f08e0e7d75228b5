#include "dormo/bookkeeping/PartnerTax.h"

#include <QDate>

#include "dormo/bookkeeping/PartnerLookups.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

// The partner's history row in force in the year: the latest not after it.
dormo::db::Recordset partnerTaxHistory(int partnerId, int year)
{
    return DataM->EditConnection->Query(
        QStringLiteral("select coalesce(Sposob_rozliczania_podatku, 0), coalesce(RC_XS, 0), coalesce(XL_XS, 0), "
                       "coalesce(liniowy_PD, 0), coalesce(PIT_kwartalny, 0) from KP_HISTORIA_UDZIALOWCA "
                       "where IDUdzialowca = :id and Rok <= :rok order by Rok desc limit 1"),
        {{QStringLiteral("id"), partnerId}, {QStringLiteral("rok"), year}});
}

// A failing read is logged and reads as no row.
template <class F> auto partnerTaxRead(const char* what, F read, decltype(read()) none)
{
    try {
        return read();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QString::fromLatin1(what));
        return none;
    }
}

QVariant partnerTaxColumn(int column)
{
    const auto row = partnerTaxHistory(TAktualnyUdzialowiec::ID, MiesiacAktualny.Rok);
    return row->AtEnd() ? QVariant() : row->Value(column);
}

QString partnerTaxNumber(const QString& expression)
{
    return partnerTaxRead("TAktualnyUdzialowiec", [&] {
        const auto row = DataM->EditConnection->Query(
            QStringLiteral("select ") + expression + QStringLiteral(" from KP_UDZIALOWIEC where ID = :id"),
            {{QStringLiteral("id"), TAktualnyUdzialowiec::ID}});
        return row->AtEnd() ? QStringLiteral("Brak") : row->Value(0).toString();
    }, QStringLiteral("Brak"));
}

} // namespace

int TPodatkiUdzialowca::GetSposobRozliczaniaZUS()
{
    return partnerTaxRead("GetSposobRozliczaniaZUS", [] {
        const auto row = DataM->EditConnection->Query(
            QStringLiteral("select coalesce(ROZLICZAJ_ZUS, 0), coalesce(SPOSOB_ROZLICZANIA_ZUS, 0) from "
                           "KP_UDZIALOWIEC where ID = :id"),
            {{QStringLiteral("id"), TAktualnyUdzialowiec::ID}});
        if (row->AtEnd() || row->Value(0).toInt() == 0)
            return 0;
        return row->Value(1).toInt();
    }, 0);
}

bool TPodatkiUdzialowca::GetRC_XS()
{
    return partnerTaxRead("GetRC_XS", [] {
        const auto row = partnerTaxHistory(TAktualnyUdzialowiec::ID, MiesiacAktualny.Rok);
        return !row->AtEnd() && row->Value(1).toInt() != 0 && row->Value(0).toInt() == 2;
    }, false);
}

bool TPodatkiUdzialowca::GetXL_XS()
{
    return partnerTaxRead("GetXL_XS", [] {
        const auto row = partnerTaxHistory(TAktualnyUdzialowiec::ID, MiesiacAktualny.Rok);
        return !row->AtEnd() && row->Value(2).toInt() != 0 && row->Value(0).toInt() == 1;
    }, false);
}

int TPodatkiUdzialowca::SposobRozliczaniaPodatku(int partnerId, int year, int month)
{
    return Dormos::SposobRozliczaniaPodatkuUdzialowca(partnerId, QDate(year, month, 1));
}

int TPodatkiUdzialowca::GetSposobRozliczaniaPodatku()
{
    return SposobRozliczaniaPodatku(TAktualnyUdzialowiec::ID, MiesiacAktualny.Rok, MiesiacAktualny.Miesiac);
}

int TPodatkiUdzialowca::GetCzyLiniowy()
{
    return partnerTaxRead("GetCzyLiniowy", [] { return partnerTaxColumn(3).toInt(); }, 0);
}

bool TPodatkiUdzialowca::GetCzyPITKwartalny()
{
    const QVariant quarterly = partnerTaxRead("GetCzyPITKwartalny", [] { return partnerTaxColumn(4); }, QVariant());
    if (quarterly.isValid())
        CzyPITKwartalny = quarterly.toInt() == 1;
    return CzyPITKwartalny;
}

QString TPodatkiUdzialowca::GetNIPLubPESEL()
{
    return partnerTaxNumber(QStringLiteral("case when TYP_EWIDENCJI = 0 then coalesce(NIP, '') else "
                                           "coalesce(PESEL, '') end"));
}

QString TPodatkiUdzialowca::GetTypNIPLubPESEL()
{
    return partnerTaxNumber(QStringLiteral("case when TYP_EWIDENCJI = 0 then 'NIP' else 'PESEL' end"));
}

void TPodatkiUdzialowca::Zapomnij()
{
    CzyPITKwartalny = false;
}
