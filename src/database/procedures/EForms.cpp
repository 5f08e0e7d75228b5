#include "database/procedures/EForms.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "database/procedures/Identifiers.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

using dormo::db::ProcedureCall;
using dormo::db::RowSet;

constexpr int kEFormCounter = 900;
constexpr int kDeclarationCounter = 30;

QVariant isoOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>());
}

QDate parameterDate(const QList<std::pair<QString, QString>>& parameters, const QString& name)
{
    for (const auto& [n, v] : parameters)
        if (n == name) {
            const QDate d = QDate::fromString(v, QStringLiteral("yyyyMMdd"));
            if (!d.isValid())
                throw EADOError(QStringLiteral("Parametr %1 nie jest datą: \"%2\"").arg(name, v));
            return d;
        }
    return {};
}

QString parameterText(const QList<std::pair<QString, QString>>& parameters, const QString& name)
{
    for (const auto& [n, v] : parameters)
        if (n == name)
            return v;
    return {};
}

// The e-forms declaration of the owner; raises when there is none of that owner.
void requireOwner(TADOConnection& c, const ProcedureCall& call, qint64 idEdek)
{
    const QVariant owner = c.Scalar(QStringLiteral("select ID from EDEK_DEKLARACJA where ID = :id and "
                                                   "UdzialowiecFirmaPracownik = :rodzaj and IdKryterialne = :wlasciciel"),
                                    {{QStringLiteral("id"), idEdek},
                                     {QStringLiteral("rodzaj"), call.IntArg(QStringLiteral("@UdzialowiecFirmaPracownik"))},
                                     {QStringLiteral("wlasciciel"), call.IntArg(QStringLiteral("@IdKryterialne"))}});
    if (owner.isNull())
        throw EADOError(QStringLiteral("Deklaracja e-formularza ID:%1 nie istnieje lub należy do innego podatnika").arg(idEdek));
}

// The e-forms declaration's own row; its id.
struct EFormRow
{
    qint64 definition = 0;
    qint64 kind = 0;
    qint64 owner = 0;
    qint64 employee = 0;
    qint64 user = 0;
    QString parametersXml;
    QString created;
    bool saved = false;
    bool validationError = false;
};

int insertEForm(TADOConnection& c, const EFormRow& r)
{
    const int edek = int(TakeIdentifier(c, kEFormCounter)) + 1;
    c.Exec(QStringLiteral("insert into EDEK_DEKLARACJA (ID, ID_DEF, UdzialowiecFirmaPracownik, IdKryterialne, "
                          "IdPracownika, IdUzytkownika, ParametryDodatkowe, DataUtworzenia, Zapisana, "
                          "WystapilBladWalidacji) values (:id, :def, :rodzaj, :wlasciciel, :pracownik, :uzytkownik, "
                          ":parametry, :data, :zapisana, :blad)"),
           {{QStringLiteral("id"), edek},
            {QStringLiteral("def"), r.definition},
            {QStringLiteral("rodzaj"), r.kind},
            {QStringLiteral("wlasciciel"), r.owner},
            {QStringLiteral("pracownik"), r.employee},
            {QStringLiteral("uzytkownik"), r.user},
            {QStringLiteral("parametry"), r.parametersXml},
            {QStringLiteral("data"), r.created},
            {QStringLiteral("zapisana"), r.saved ? 1 : 0},
            {QStringLiteral("blad"), r.validationError ? 1 : 0}});
    return edek;
}

void addAndCompute(ProcedureCall& call)
{
    TADOConnection& c = call.Connection;
    const qint64 template_ = call.IntArg(QStringLiteral("@KpIdWzorcaDeklaracji"));
    const auto t = c.Query(QStringLiteral("select W.TYP, coalesce(W.NAZWA_TYPU, ''), W.ID_EDEK_DEKLARACJA_DEF from "
                                          "KP_WZORZEC_DEKLARACJI W join EDEK_DEKLARACJA_DEF D on D.ID = "
                                          "W.ID_EDEK_DEKLARACJA_DEF where W.ID = :id"),
                           {{QStringLiteral("id"), template_}});
    if (!t || t->AtEnd())
        throw EADOError(QStringLiteral("Wzorzec deklaracji ID:%1 nie ma definicji e-formularza").arg(template_));
    const int type = t->Value(0).toInt();
    const QString typeName = t->Value(1).toString();
    const int definition = t->Value(2).toInt();
    const QString parametersXml = call.Arg(QStringLiteral("@ParametryDodatkowe")).toString();
    const EFormPeriod period = PeriodFromParameters(type, ParseAdditionalParameters(parametersXml));
    const qint64 kind = call.IntArg(QStringLiteral("@UdzialowiecFirmaPracownik"));
    const qint64 owner = call.IntArg(QStringLiteral("@IdKryterialne"));
    const qint64 employee = call.IntArg(QStringLiteral("@IdPracownika"));
    const qint64 user = call.IntArg(QStringLiteral("@IdUzytkownika"));
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));

    const int edek = insertEForm(c, {definition, kind, owner, employee, user, parametersXml, now, false, false});
    const int declaration = int(TakeIdentifier(c, kDeclarationCounter)) + 1;
    c.Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, ID_PRACOWNIKA, UdzialowiecFirma, "
                          "MIESIAC_ROK, Data_Do, Wzorzec, Data, WLASCIWA, ID_EDEK_DEKLARACJA, IDSporzadzajacego) values "
                          "(:id, :wzorzec, :wlasciciel, :pracownik, :uf, :od, :do, :nazwa, :data, 0, :edek, :uzytkownik)"),
           {{QStringLiteral("id"), declaration},
            {QStringLiteral("wzorzec"), template_},
            {QStringLiteral("wlasciciel"), owner},
            {QStringLiteral("pracownik"), employee},
            {QStringLiteral("uf"), kind == -1 ? -1 : 1},
            {QStringLiteral("od"), isoOrNull(period.from)},
            {QStringLiteral("do"), isoOrNull(period.to)},
            {QStringLiteral("nazwa"), typeName},
            {QStringLiteral("data"), now},
            {QStringLiteral("edek"), edek},
            {QStringLiteral("uzytkownik"), user > 0 ? QVariant(user) : QVariant(QMetaType::fromType<int>())}});
    call.SetOutput(QStringLiteral("@IdEdekDeklaracja"), edek);
}

void compute(ProcedureCall& call)
{
    TADOConnection& c = call.Connection;
    const qint64 edek = call.IntArg(QStringLiteral("@IdEdekDeklaracji"));
    requireOwner(c, call, edek);
    const auto d = c.Query(
        QStringLiteral("select W.TYP, D.ID_WZORCA, coalesce(W.NazwaProcedury, ''), F.FORMULARZ, D.ID, D.ID_PRACOWNIKA, "
                       "D.MIESIAC_ROK, D.Data_Do, E.Zapisana from EDEK_DEKLARACJA E join EDEK_DEKLARACJA_DEF F on F.ID = "
                       "E.ID_DEF join KP_DEKLARACJA D on D.ID_EDEK_DEKLARACJA = E.ID join KP_WZORZEC_DEKLARACJI W on "
                       "W.ID = D.ID_WZORCA where E.ID = :id"),
        {{QStringLiteral("id"), edek}});
    if (!d || d->AtEnd())
        throw EADOError(QStringLiteral("Deklaracja e-formularza ID:%1 nie ma nagłówka deklaracji").arg(edek));
    RowSet declaration{{QStringLiteral("TYP"), QStringLiteral("ID_WZORCA"), QStringLiteral("NazwaProcedury"),
                        QStringLiteral("FORMULARZ"), QStringLiteral("ID_DEKLARACJI"), QStringLiteral("ID_PRACOWNIKA"),
                        QStringLiteral("MIESIAC_ROK"), QStringLiteral("Data_Do"), QStringLiteral("ZAPISANA")},
                       {}};
    QVariantList row;
    for (int i = 0; i < 9; ++i)
        row << d->Value(i);
    declaration.AddRow(row);
    RowSet parameters{{QStringLiteral("Nazwa"), QStringLiteral("Wartosc")}, {}};
    for (const auto& [name, value] : ParseAdditionalParameters(call.Arg(QStringLiteral("@ParametryDodatkowe")).toString()))
        parameters.AddRow({name, value});
    call.Results.push_back(std::move(declaration));
    call.Results.push_back(std::move(parameters));
}

void save(ProcedureCall& call)
{
    TADOConnection& c = call.Connection;
    const qint64 edek = call.IntArg(QStringLiteral("@IdEdekDeklaracji"));
    requireOwner(c, call, edek);
    c.Exec(QStringLiteral("update EDEK_DEKLARACJA set Zapisana = 1, WystapilBladWalidacji = :blad where ID = :id"),
           {{QStringLiteral("id"), edek},
            {QStringLiteral("blad"), call.Arg(QStringLiteral("@WystapilBladWalidacji")).toBool() ? 1 : 0}});
}

void remove(ProcedureCall& call)
{
    TADOConnection& c = call.Connection;
    const QVariantMap key{{QStringLiteral("id"), call.IntArg(QStringLiteral("@IdEdekDeklaracji"))}};
    const QString held = QStringLiteral(" in (select ID from KP_DEKLARACJA where ID_EDEK_DEKLARACJA = :id)");
    c.Exec(QStringLiteral("delete from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI") + held, key);
    c.Exec(QStringLiteral("delete from KP_D_KOMUNIKATY where IDDeklaracji") + held, key);
    c.Exec(QStringLiteral("delete from KP_D_KWOTY where ID_DEKLARACJI") + held, key);
    c.Exec(QStringLiteral("delete from KP_D_PITRCV where ID_DEKLARACJI") + held, key);
    c.Exec(QStringLiteral("delete from KP_DEKLARACJA where ID_EDEK_DEKLARACJA = :id"), key);
    c.Exec(QStringLiteral("delete from EDEK_DEKLARACJA where ID = :id"), key);
}

} // namespace

QList<std::pair<QString, QString>> ReadNamedValues(QXmlStreamReader& reader, QStringView name, QStringView value)
{
    QList<std::pair<QString, QString>> result;
    while (reader.readNextStartElement()) {
        std::pair<QString, QString> p;
        while (reader.readNextStartElement()) {
            if (reader.name() == name)
                p.first = reader.readElementText();
            else if (reader.name() == value)
                p.second = reader.readElementText();
            else
                reader.skipCurrentElement();
        }
        result.append(p);
    }
    return result;
}

QList<std::pair<QString, QString>> ParseAdditionalParameters(const QString& xml)
{
    QList<std::pair<QString, QString>> result;
    if (xml.trimmed().isEmpty())
        return result;
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement() || r.name() != u"ParametryDodatkowe")
        throw EADOError(QStringLiteral("Parametry dodatkowe deklaracji nie są dokumentem ParametryDodatkowe"));
    result = ReadNamedValues(r, u"Nazwa", u"Wartosc");
    if (r.hasError())
        throw EADOError(QStringLiteral("Błędne parametry dodatkowe deklaracji: %1").arg(r.errorString()));
    return result;
}

QString AdditionalParametersXml(const QList<std::pair<QString, QString>>& parameters)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n");
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartElement(QStringLiteral("ParametryDodatkowe"));
    for (const auto& [name, value] : parameters) {
        w.writeStartElement(QStringLiteral("Parametr"));
        w.writeTextElement(QStringLiteral("Nazwa"), name);
        w.writeTextElement(QStringLiteral("Wartosc"), value);
        w.writeEndElement();
    }
    w.writeEndElement();
    return xml;
}

bool ConvertToEForm(TADOConnection& c, int declaration, qint64 user)
{
    const auto d = c.Query(
        QStringLiteral("select D.ID_EDEK_DEKLARACJA, W.ID_EDEK_DEKLARACJA_DEF, W.TYP, D.ID_UDZIALOWCA, "
                       "coalesce(D.UdzialowiecFirma, 1), coalesce(D.ID_PRACOWNIKA, 0), D.MIESIAC_ROK, D.Data_Do, "
                       "coalesce(D.Bledy_ED, 0), D.Data from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = "
                       "D.ID_WZORCA where D.ID = :id"),
        {{QStringLiteral("id"), declaration}});
    // Nothing to convert: no such declaration, one the e-forms engine holds already, or a template
    // the e-forms engine does not make.
    if (!d || d->AtEnd() || !d->Value(0).isNull() || d->Value(1).isNull())
        return false;
    const int type = d->Value(2).toInt();
    const int employee = d->Value(5).toInt();
    const QDate from = QDate::fromString(d->Value(6).toString().left(10), Qt::ISODate);
    const QDate to = QDate::fromString(d->Value(7).toString().left(10), Qt::ISODate);
    const auto day = [](const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); };
    // The parameters the engine would have been started with, as PeriodFromParameters reads them.
    QList<std::pair<QString, QString>> parameters;
    if (type == 36) {
        parameters.append({QStringLiteral("DataKoncaVat"), day(from)});
    } else if (type == 7 || type == 44) {
        parameters.append({QStringLiteral("DataPoczatkowa"), day(to)});
        parameters.append({QStringLiteral("DataKoncowa"), day(from)});
    } else {
        parameters.append({QStringLiteral("DataPoczatkowa"), day(from)});
        if (to.isValid())
            parameters.append({QStringLiteral("DataKoncowa"), day(to)});
    }
    if (employee != 0)
        parameters.append({QStringLiteral("IdPracownika"), QString::number(employee)});
    // The vehicles a notice was made for are among its values.
    const QVariant vehicles = c.Scalar(QStringLiteral("select WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id "
                                                      "and ID_POLA = 'Pojazdy'"),
                                       {{QStringLiteral("id"), declaration}});
    if (!vehicles.isNull())
        parameters.append({QStringLiteral("IdPojazdow"), vehicles.toString().trimmed()});
    parameters.append({QStringLiteral("AktualnyRok"), QString::number(from.year())});
    parameters.append({QStringLiteral("AktualnyMiesiac"), QString::number(from.month())});
    const int kindOfOwner = d->Value(4).toInt() == -1 ? -1 : (employee != 0 ? 2 : 1);
    const int edek = insertEForm(c, {d->Value(1).toLongLong(), kindOfOwner, d->Value(3).toLongLong(), employee, user,
                                     AdditionalParametersXml(parameters), d->Value(9).toString(), true,
                                     d->Value(8).toInt() > 0});
    c.Exec(QStringLiteral("update KP_DEKLARACJA set ID_EDEK_DEKLARACJA = :edek where ID = :id"),
           {{QStringLiteral("edek"), edek}, {QStringLiteral("id"), declaration}});
    return true;
}

EFormPeriod PeriodFromParameters(int type, const QList<std::pair<QString, QString>>& parameters)
{
    const QDate start = parameterDate(parameters, QStringLiteral("DataPoczatkowa"));
    const QDate end = parameterDate(parameters, QStringLiteral("DataKoncowa"));
    if (type == 7 || type == 44)
        return {end, start};
    if (type == 36)
        return {parameterDate(parameters, QStringLiteral("DataKoncaVat")), {}};
    if (start.isValid())
        return {start, end};
    const int year = parameterText(parameters, QStringLiteral("AktualnyRok")).toInt();
    const int month = parameterText(parameters, QStringLiteral("AktualnyMiesiac")).toInt();
    return {QDate(year, month, 1), {}};
}

void RegisterEFormProcedures()
{
    using dormo::db::RegisterProcedure;
    RegisterProcedure({QStringLiteral("KP_EDEK_DeklaracjaDodajOblicz"),
                       {QStringLiteral("@UdzialowiecFirmaPracownik"), QStringLiteral("@IdKryterialne"),
                        QStringLiteral("@IdPracownika"), QStringLiteral("@IdUzytkownika"),
                        QStringLiteral("@KpIdWzorcaDeklaracji"), QStringLiteral("@ParametryDodatkowe"),
                        QStringLiteral("@IdEdekDeklaracja")},
                       addAndCompute});
    RegisterProcedure({QStringLiteral("KP_EDEK_DeklaracjaOblicz"),
                       {QStringLiteral("@UdzialowiecFirmaPracownik"), QStringLiteral("@IdKryterialne"),
                        QStringLiteral("@IdUzytkownika"), QStringLiteral("@IdEdekDeklaracji"),
                        QStringLiteral("@ParametryDodatkowe")},
                       compute});
    RegisterProcedure({QStringLiteral("KP_EDEK_ZapiszDeklaracje"),
                       {QStringLiteral("@UdzialowiecFirmaPracownik"), QStringLiteral("@IdKryterialne"),
                        QStringLiteral("@IdPracownika"), QStringLiteral("@IdEdekDeklaracji"),
                        QStringLiteral("@WystapilBladWalidacji")},
                       save});
    RegisterProcedure({QStringLiteral("KP_EDEK_DeklaracjaUsun"), {QStringLiteral("@IdEdekDeklaracji")}, remove});
}

} // namespace dormo::database
