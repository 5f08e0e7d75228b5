#pragma once
// A declaration form as a data file, "<template name>.wpform" in the forms folder: JSON of our own.
//
// {
//   "formularz": "TEST-1",            official form code, text of KodFormularza
//   "kodSystemowy": "TEST-1 (1)",      its attributes
//   "wersjaSchemy": "1-0E",
//   "NumerWersji": 1,
//   "wariant": "1",                   WariantFormularza
//   "namespace": "http://…",           the schema's target namespace
//   "korzen": "Deklaracja",            the XML's root element
//   "schemat": "XSD/test.xsd",         schema the XML is checked against, from the file's folder
//   "naglowek": { "kod": "KodFormularza", "wariant": "WariantFormularza",   the header's element
//                 "atrybuty": { "kodPodatku": "VAT" } },   names and the code's further attributes
//   "elementy": { "Podmiot1": { "rola": "Płatnik" } },   attributes of enclosing elements, written
//                                                   where the element opens
//   "odmiana": { "kontekst": "kwartalny", "formularz": …, "kodSystemowy": …, "wariant": …,
//                "namespace": …, "schemat": … },   the header written instead when the context
//                                                 value named is "1" (one form, two variants)
//   "moduly": [                        the main form first, then its attachments
//     { "nazwa": "TEST-1", "tytul": "…",
//       "sekcje": [ { "tytul": "A. Dane", "pola": [ {
//           "nazwa": "P_10",             the official position
//           "etykieta": "Przychód",
//           "rodzaj": "grosze",          grosze | zlote | calkowita | tekst | data | wybor | flaga
//           "tabela": false,             rows P_10[1], P_10[2] …
//           "wiersz": "Poz/Grupa1",      a table's row element: the tables naming the same one
//                                        write their row n together in one such element
//           "zrodlo": "kontekst.rok",    a value of the context the host gave
//           "formula": "P_11 + P_12",    see Formula.h
//           "xml": "PozycjeSzczegolowe/P_10", "atrybuty": { "poz": "P_7" },
//           "wymagane": true, "min": "0", "max": "100", "wzorzec": "[0-9]{4}",
//           "wartosci": ["1", "2"],      the enumeration of a choice
//           "kolumnaKwoty": "Kwota1"     the column of the declaration amounts it fills
//       } ] } ],
//       "kontrole": [ { "warunek": "P_20 <= P_10", "typ": "E", "pole": "P_20",
//                       "komunikat": "…", "opis": "…" } ],
//       "przyciski": [ { "nazwa": "…", "akcja": "…",   host actions by name, never code, or an
//                        "argumenty": ["P_10", "'2022'"],  operation of the host's external
//                        "pola": ["P_11", "P_12"],        procedure: arguments a field's value
//                        "wynikWGroszach": true } ]       or a quoted text; the answer's parts
//                                                         ("a|b") into the fields, grosze as
//                                                         amounts
//     } ]
// }
//
// A file is parsed once and kept while it is unchanged on disk.

#include <memory>
#include <vector>

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/forms/Formula.h"

namespace dormo::forms {

enum class FieldKind
{
    Grosze,   // amount with grosze, written 1234.56
    Zlote,    // amount in whole złoty
    Calkowita,
    Tekst,
    Data,     // ISO date
    Wybor,    // one of an enumeration
    Flaga,    // "1" or "0"
};

struct FieldDefinition
{
    QString name;
    QString label;
    FieldKind kind = FieldKind::Tekst;
    bool table = false;
    QString source;
    QString formulaText;
    QString xmlPath;
    QString rowPath; // a table's row element, shared by the tables of one row
    QList<std::pair<QString, QString>> xmlAttributes;
    bool required = false;
    QString minimum;
    QString maximum;
    QString pattern;
    QStringList values;
    QString amountColumn;
    QString section;

    bool IsNumber() const
    {
        return kind == FieldKind::Grosze || kind == FieldKind::Zlote || kind == FieldKind::Calkowita;
    }
    // Places a number of this kind is written with.
    int Places() const { return kind == FieldKind::Grosze ? 2 : 0; }
};

struct CrossCheck
{
    std::unique_ptr<Formula> condition; // the form is right when it gives non-zero
    QChar type = u'E';
    QString field;
    QString message;
    QString description;
};

struct ButtonDefinition
{
    QString name;
    QString action;
    QStringList arguments;
    QStringList targets;
    bool answerInGrosze = false;
};

struct ModuleDefinition
{
    QString name;
    QString title;
    QStringList sections;
    std::vector<FieldDefinition> fields; // in the schema's order
    Formula::Names names;
    // Index of the field → its formula; empty for a field without one.
    std::vector<std::unique_ptr<Formula>> formulas;
    // Formula fields in an order where each comes after every formula field it reads.
    std::vector<int> evaluationOrder;
    // Index of a field → formula fields that read it directly.
    std::vector<std::vector<int>> dependents;
    std::vector<CrossCheck> checks;
    std::vector<ButtonDefinition> buttons;

    int IndexOf(const QString& name) const { return names.index.value(name, -1); }
};

// What the XML's header names and where the XML is checked.
struct FormHeader
{
    QString formCode;
    QString systemCode;
    QString variant;
    QString xmlNamespace;
    QString schemaPath; // absolute; empty when the form names none
};

struct FormDefinition
{
    QString filePath;
    QString formCode;
    QString systemCode;
    QString schemaVersion;
    int versionNumber = 0;
    QString variant;
    QString xmlNamespace;
    QString rootElement;
    QString schemaPath; // absolute; empty when the form names none
    QString codeElement = QStringLiteral("KodFormularza");
    QString variantElement = QStringLiteral("WariantFormularza");
    QList<std::pair<QString, QString>> codeAttributes;
    // Attributes of enclosing elements (not positions), by the element's path below the root.
    QHash<QString, QList<std::pair<QString, QString>>> elementAttributes;
    // The other variant's header and the context value that asks for it; empty: none.
    QString alternativeContext;
    FormHeader alternative;
    std::vector<ModuleDefinition> modules;

    // The header written when the context holds the values given.
    FormHeader Header(const QHash<QString, QString>& context) const;

    const ModuleDefinition* Module(const QString& name) const;
};

// Reads a form file, from the cache when it has not changed. Raises FormError: the missing-file
// text the host shows for a file that is not there, the cause for one it cannot use.
std::shared_ptr<const FormDefinition> LoadFormDefinition(const QString& filePath);
// Parses the text of a form file (filePath gives the folder its schema is looked for in).
std::shared_ptr<const FormDefinition> ParseFormDefinition(const QByteArray& json, const QString& filePath);
// The text for a form file that is not there.
QString MissingFormFileMessage(const QString& filePath);

} // namespace dormo::forms
