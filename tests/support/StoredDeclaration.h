#pragma once
// What a saved declaration holds, read back as the tests of forms compare it: its XML's objections
// of the form's schema, and its messages of the given types in their order.

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/base/Folders.h"
#include "platform/db/ADOConnection.h"
#include "platform/forms/FormXml.h"

// The objections of the schema (a file of the forms' XSD folder) to the stored XML; the XML must
// have been stored.
inline QStringList StoredXmlObjections(TADOConnection& db, int id, const QString& schema)
{
    const QString xml =
        db.Scalar(QStringLiteral("select E_Deklaracja from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), id}})
            .toString();
    EXPECT_FALSE(xml.isEmpty()) << "declaration " << id << " stored no XML";
    QStringList objections;
    for (const auto& e : dormo::forms::ValidateAgainstSchema(
             xml.toUtf8(), TFolders().GetAplikacji() + QStringLiteral("/Formularze/XSD/") + schema))
        objections << e.text;
    return objections;
}

// "Typ|Tekst" of each stored message whose type is one of the letters given, one a line.
inline QString StoredMessages(TADOConnection& db, int id, const QString& types)
{
    QStringList k;
    for (auto r = db.Query(QStringLiteral("select Typ || '|' || Tekst from KP_D_KOMUNIKATY where IDDeklaracji = :id and "
                                          "instr(:typy, Typ) > 0 order by LP"),
                           {{QStringLiteral("id"), id}, {QStringLiteral("typy"), types}});
         r && !r->AtEnd(); r->Next())
        k << r->Value(0).toString();
    return k.join(u'\n');
}
