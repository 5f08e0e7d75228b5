#pragma once
// The published KEDU schema of ZUS, as the tests of the ZUS export check the files it writes.

#include <initializer_list>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/base/Folders.h"
#include "platform/forms/FormXml.h"

// The objections of the published KEDU 5.7 schema (kept with the forms' schemas, zus.pl/) to a
// KEDU file, the schema checker's words one an objection.
inline QStringList KeduObjections(const QByteArray& bytes)
{
    QStringList objections;
    for (const auto& e : dormo::forms::ValidateAgainstSchema(
             bytes, TFolders().GetAplikacji() + QStringLiteral("/Formularze/XSD/zus.pl/kedu_5_7.xsd")))
        objections << e.text;
    return objections;
}

// A position of a file broken on purpose: the text replaced (first occurrence) and the words the
// schema's objection must hold.
struct BrokenKeduPosition
{
    const char* what;
    QString from;
    QString to;
    QString objection;
};

// Each break of the file gives the schema's objection: the check reads the positions, it is not
// satisfied by any file.
inline void ExpectKeduObjections(const QByteArray& bytes, std::initializer_list<BrokenKeduPosition> cases)
{
    for (const BrokenKeduPosition& c : cases) {
        SCOPED_TRACE(c.what);
        QString text = QString::fromUtf8(bytes);
        const qsizetype at = text.indexOf(c.from);
        ASSERT_GE(at, 0) << c.from.toStdString();
        text.replace(at, c.from.size(), c.to);
        const QString objections = KeduObjections(text.toUtf8()).join(u'\n');
        EXPECT_TRUE(objections.contains(c.objection)) << objections.toStdString();
    }
}
