#pragma once
// The categories and classifications of the signed-in company and the links of its entries, as
// the entry forms write them.

#include <QList>
#include <QString>

#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"

inline void AddCategory(TADOConnection& db, int id, const QString& name)
{
    db.Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (:id, :n, :f, 1)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("n"), name}, {QStringLiteral("f"), TAktualnaFirma::ID}});
}

// A classification of the category; parent 0 puts it directly under the category.
inline void AddClassification(TADOConnection& db, int id, int category, int parent, const QString& name)
{
    db.Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
                           "values (:id, :k, :g, :n, :p)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("k"), parent},
             {QStringLiteral("g"), category},
             {QStringLiteral("n"), name},
             {QStringLiteral("p"), parent == 0 ? 1 : 2}});
}

// Links an entry to classifications (a negative id: the whole category).
inline void ClassifyEntry(TADOConnection& db, int entry, const QList<int>& links)
{
    for (int link : links)
        db.Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) values (:z, :k)"),
                {{QStringLiteral("z"), entry}, {QStringLiteral("k"), link}});
}
