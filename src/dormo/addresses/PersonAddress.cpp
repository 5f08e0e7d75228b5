#include "dormo/addresses/PersonAddress.h"

#include "platform/db/ADOConnection.h"

namespace Dormos {

namespace {

QString personAddressText(const dormo::db::Cursor& row, const QString& column)
{
    const int index = row.ColumnIndex(column);
    return index < 0 ? QString() : row.Value(index).toString();
}

// The employee's address of one type valid at the date. The start date is the one the address
// form keeps as a date (KP_DATA_OD): the rows are chosen and ordered by it alone.
dormo::db::Recordset personAddressEmployee(TADOConnection& connection, int id, const QString& type,
                                           const QDate& date)
{
    return connection.Query(
        QStringLiteral("select KP_ID_URZEDU_SKARBOWEGO, ULICA, NR_DOMU, NR_LOKALU, KOD_POCZTOWY, POCZTA, "
                       "MIEJSCOWOSC, SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA from ADRESY_PRACOWNIKA "
                       "where TYP_ADRESU = :typ and ID_PRACOWNIKA = :id and KP_DATA_OD <= :d "
                       "order by KP_DATA_OD desc, ID_ADRESY_PRAC desc limit 1"),
        {{QStringLiteral("typ"), type}, {QStringLiteral("id"), id}, {QStringLiteral("d"), date}});
}

dormo::db::Recordset personAddressPartner(TADOConnection& connection, int id, const QString& type,
                                          const QDate& date)
{
    QVariantMap params{{QStringLiteral("id"), id}, {QStringLiteral("d"), date}};
    QString sql = QStringLiteral(
        "select ID_URZEDU_SKARBOWEGO, ULICA, NR_DOMU, NR_LOKALU, KOD_POCZTOWY, POCZTA, MIASTO, SYM_KRAJU, "
        "WOJEWODZTWO, POWIAT, GMINA, TELEFON from KP_ADRES_UDZIALOWCA where ID_UDZIALOWCA = :id and DATA_OD <= :d");
    if (!type.isEmpty()) {
        sql += QStringLiteral(" and TYP_ADRESU = :typ");
        params.insert(QStringLiteral("typ"), type);
    }
    return connection.Query(sql + QStringLiteral(" order by DATA_OD desc, ID desc limit 1"), params);
}

} // namespace

dormo::db::Recordset PobierzAdresOsoby(TADOConnection& connection, int id, QChar kind, QString& text,
                                       const QString& type, const QDate& date)
{
    dormo::db::Recordset rows;
    if (kind == u'P') {
        rows = personAddressEmployee(connection, id, QStringLiteral("M"), date);
        if (!rows->AtEnd())
            text = TekstAdresu(*rows);
        // A home address without a tax office does not settle the employee's taxes: the
        // registered address does, when there is one.
        if (rows->AtEnd() || rows->Value(0).toInt() == 0) {
            rows = personAddressEmployee(connection, id, QStringLiteral("Z"), date);
            if (!rows->AtEnd())
                text = TekstAdresu(*rows);
        }
    } else if (kind == u'W') {
        rows = personAddressPartner(connection, id, type, date);
        if (!rows->AtEnd())
            text = TekstAdresu(*rows);
    } else {
        rows = std::make_shared<dormo::db::RowSetCursor>(dormo::db::RowSet{});
    }
    return rows;
}

QString TekstAdresu(const dormo::db::Cursor& row)
{
    const auto value = [&row](const char* column) { return personAddressText(row, QString::fromLatin1(column)); };
    if (row.ColumnIndex(QStringLiteral("ULICA_LOKAL")) >= 0)
        return TekstAdresuLokalu(value("KOD_POCZTOWY"), value("MIEJSCOWOSC"), value("ULICA_LOKAL"));
    const QString place =
        row.ColumnIndex(QStringLiteral("MIASTO")) >= 0 ? value("MIASTO") : value("MIEJSCOWOSC");
    const QString street = value("ULICA");
    const QString flat = value("NR_LOKALU");
    const QString post = value("POCZTA");
    QString text = street.isEmpty() ? place : street;
    text += u' ' + value("NR_DOMU");
    if (!flat.isEmpty())
        text += QStringLiteral(" / ") + flat;
    // A village's address names the village after the street and the post office's town last.
    if (!place.isEmpty() && !street.trimmed().isEmpty() && place != post)
        text += u' ' + place;
    return text + QStringLiteral(", ") + value("KOD_POCZTOWY") + u' ' + post;
}

QString TekstAdresuLokalu(const QString& postcode, const QString& place, const QString& street)
{
    QString text = postcode.trimmed() + u' ' + place.trimmed();
    if (!street.trimmed().isEmpty())
        text += QStringLiteral(", ") + street.trimmed();
    return text;
}

} // namespace Dormos
