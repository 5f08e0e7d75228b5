#include "dormo/mainwindow/ContextLookups.h"

#include "dormo/companies/CompanyData.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

QString contextLookupsIso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// Whether the procedure gives a row; a failure is logged and gives false.
bool contextLookupsAnyRow(TADOConnection& connection, const QString& procedure, const QVariantList& arguments)
{
    try {
        const auto rows = connection.ExecProc(procedure, arguments);
        return rows && !rows->AtEnd();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, procedure);
        return false;
    }
}

} // namespace

QDate DataZBazy(const QVariant& value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date : QDate::fromString(value.toString().left(10), Qt::ISODate);
}

int IdRodzaju(TADOConnection& connection, int companyId, const QString& code, const QDate& date)
{
    const std::optional<int> kind = KP_ID_RODZAJU(connection, companyId, date.year(), code);
    if (!kind)
        throw Exception(QStringLiteral("Funkcja KP_ID_RODZAJU nie zwróciła danych"));
    return *kind;
}

TAdresFirmy AdresFirmy(TADOConnection& connection, int companyId, const QDate& date)
{
    const QVariantMap params{{QStringLiteral("id"), companyId}, {QStringLiteral("d"), contextLookupsIso(date)}};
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

TOkresVAT OkresVAT(TADOConnection& connection, int companyId, const QDate& date)
{
    const auto row = connection.Query(
        QStringLiteral("select mp, kwartalny_vat from HistoriaMP where id_firmy = :id and kp_data_od <= :d "
                       "order by kp_data_od desc limit 1"),
        {{QStringLiteral("id"), companyId}, {QStringLiteral("d"), contextLookupsIso(date)}});
    TOkresVAT okres;
    if (row->AtEnd())
        return okres;
    okres.Found = true;
    okres.MalyPodatnik = row->Value(0).toInt() == 1;
    okres.Kwartalny = row->Value(1).toInt() == 1;
    return okres;
}

bool CzyVATUEMiesieczny(TADOConnection& connection, int companyId, const QDate& date)
{
    const QVariant monthly = connection.Scalar(
        QStringLiteral("select KwartalMiesiac from KP_D_VATUE where IDFirmy = :id and DataOd <= :d "
                       "order by DataOd desc limit 1"),
        {{QStringLiteral("id"), companyId}, {QStringLiteral("d"), contextLookupsIso(date)}});
    return monthly.isNull() || monthly.toInt() != 0;
}

QString OpisOkresuVAT(bool platnikVAT, const TOkresVAT& okres)
{
    if (!platnikVAT)
        return {};
    return QStringLiteral("VAT - ") + (okres.Kwartalny ? QStringLiteral("Kwartalny") : QStringLiteral("Miesięczny"));
}

bool CzySaZapisyDoWyksiegowania(TADOConnection& connection, int companyId, const QDate& date)
{
    return contextLookupsAnyRow(connection, QStringLiteral("KP_CzySaZapisyDoWyksiegowania"),
                                {companyId, contextLookupsIso(date), 6});
}

bool CzySaRozniceKursoweDoZaksiegowania(TADOConnection& connection, int companyId, const QDate& date)
{
    const QDate first(date.year(), date.month(), 1);
    return contextLookupsAnyRow(connection, QStringLiteral("KP_RozniceKursoweDoZaksiegowania"),
                                {companyId, contextLookupsIso(first),
                                 contextLookupsIso(QDate(date.year(), date.month(), first.daysInMonth())), 1});
}

} // namespace Dormos
