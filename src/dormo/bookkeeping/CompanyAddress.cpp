#include "dormo/bookkeeping/CompanyAddress.h"

#include <QVariantMap>

#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"

namespace Dormos {

TAdresFirmy AdresFirmy(TADOConnection& connection, int companyId, const QDate& date)
{
    const QVariantMap params{{QStringLiteral("id"), companyId}, {QStringLiteral("d"), date.toString(Qt::ISODate)}};
    const auto seat = connection.Query(
        QStringLiteral("select ULICA, NR_DOMU, NR_LOKALU, KOD_POCZTOWY, POCZTA, MIEJSCOWOSC, E_MAIL from ADRESY_FIRMY "
                       "where ID_FIRMY = :id and KP_DATA_OD <= :d and TYP_ADRESU = 'S' "
                       "order by KP_DATA_OD desc limit 1"),
        params);
    TAdresFirmy a;
    if (seat->AtEnd())
        return a;
    const auto text = [&seat](int column) { return seat->Value(column).toString(); };
    const QString street = text(0), house = text(1), flat = text(2), post = text(4);
    a.Found = true;
    a.KodPocztowy = text(3);
    a.Miejscowosc = text(5);
    // Full address: the place first when the post office is another one.
    if (!a.Miejscowosc.isEmpty() && !post.isEmpty() && a.Miejscowosc != post)
        a.Adres = a.Miejscowosc;
    if (a.Adres.isEmpty())
        a.Adres = street;
    else if (!street.isEmpty())
        a.Adres += u' ' + street;
    a.Adres += u' ' + house;
    if (!flat.isEmpty())
        a.Adres += QStringLiteral(" / ") + flat;
    a.Adres += QStringLiteral(", ") + a.KodPocztowy + u' ' + (post.isEmpty() ? a.Miejscowosc : post);
    // Street line.
    a.Ulica = !street.isEmpty() ? street : !a.Miejscowosc.isEmpty() ? a.Miejscowosc : post;
    if (!house.isEmpty()) {
        if (!a.Ulica.isEmpty())
            a.Ulica += u' ';
        a.Ulica += house;
        if (!flat.isEmpty())
            a.Ulica += QStringLiteral(" / ") + flat;
    }
    a.EMail = text(6);
    const auto mail = connection.Query(
        QStringLiteral("select E_MAIL from ADRESY_FIRMY where ID_FIRMY = :id and KP_DATA_OD <= :d and "
                       "TYP_ADRESU = 'K' order by KP_DATA_OD desc limit 1"),
        params);
    if (!mail->AtEnd() && !mail->Value(0).toString().isEmpty())
        a.EMail = mail->Value(0).toString();
    return a;
}

QString WczytajAdresFirmy(TADOConnection& connection, int companyId, const QDate& date)
{
    return AdresFirmy(connection, companyId ? companyId : TAktualnaFirma::ID, date).Adres;
}

} // namespace Dormos
