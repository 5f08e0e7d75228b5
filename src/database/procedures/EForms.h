#pragma once
// The procedures of the e-forms declarations:
//   KP_EDEK_DeklaracjaDodajOblicz (@UdzialowiecFirmaPracownik, @IdKryterialne, @IdPracownika,
//     @IdUzytkownika, @KpIdWzorcaDeklaracji, @ParametryDodatkowe, out @IdEdekDeklaracja): a new
//     e-forms declaration of the template's e-forms definition for the owner, with the declaration
//     row that holds it (not yet saved by the engine: no values, not the proper one). Its period
//     comes from the additional parameters (see PeriodFromParameters). Raises when the template
//     has no e-forms definition.
//   KP_EDEK_DeklaracjaOblicz (@UdzialowiecFirmaPracownik, @IdKryterialne, @IdUzytkownika,
//     @IdEdekDeklaracji, @ParametryDodatkowe): what the engine computes the declaration from. Row
//     set 1, one row: TYP, ID_WZORCA, NazwaProcedury, FORMULARZ, ID_DEKLARACJI, ID_PRACOWNIKA,
//     MIESIAC_ROK, Data_Do and ZAPISANA (1 when the engine has saved it); row set 2: the additional
//     parameters (Nazwa, Wartosc) in their order. Raises when the e-forms declaration is not the
//     owner's or has no declaration row.
//   KP_EDEK_ZapiszDeklaracje (@UdzialowiecFirmaPracownik, @IdKryterialne, @IdPracownika,
//     @IdEdekDeklaracji, @WystapilBladWalidacji): records that the engine saved the owner's
//     e-forms declaration, and whether with validation errors. Raises when it is not the owner's.
//   KP_EDEK_DeklaracjaUsun (@IdEdekDeklaracji): deletes the e-forms declaration with the
//     declaration row that holds it, its values, messages, amounts and verification.

#include <QDate>
#include <QList>
#include <QString>

class QXmlStreamReader;
class TADOConnection;

namespace dormo::database {

// The children of the reader's current element, each a pair of its child elements named name
// and value (other children ignored), in their order; the reader ends on the element's end.
QList<std::pair<QString, QString>> ReadNamedValues(QXmlStreamReader& reader, QStringView name, QStringView value);

// The parameters of an additional-parameters document (root ParametryDodatkowe, children
// Parametr with Nazwa and Wartosc), in their order. Raises EADOError for a text that is no such
// document.
QList<std::pair<QString, QString>> ParseAdditionalParameters(const QString& xml);

// The period a declaration of the type is kept for, from its additional parameters (dates
// "yyyymmdd"): types 7 and 44 carry their dates crosswise, 36 only the start (DataKoncaVat); a
// type without dates is kept for the month of AktualnyRok and AktualnyMiesiac. An end that is not
// given is null.
struct EFormPeriod
{
    QDate from;
    QDate to;
};
EFormPeriod PeriodFromParameters(int type, const QList<std::pair<QString, QString>>& parameters);

// The additional-parameters document of the parameters, in their order.
QString AdditionalParametersXml(const QList<std::pair<QString, QString>>& parameters);

// Brings a declaration the forms engine keeps under a template that the e-forms engine makes into
// the e-forms layout: an e-forms declaration of the template's definition, saved, with the
// owner, employee, period and vehicles the declaration was made for, that the declaration row
// then points at. False when there is nothing to convert (no such declaration, one held by the
// e-forms engine already, or a template without an e-forms definition). The caller gives the
// transaction.
bool ConvertToEForm(TADOConnection& connection, int declaration, qint64 user);

void RegisterEFormProcedures();

} // namespace dormo::database
