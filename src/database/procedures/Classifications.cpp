#include "database/procedures/Classifications.h"

#include <QHash>
#include <QSet>
#include <QVariantMap>

#include "database/procedures/BoundLists.h"
#include "database/procedures/Identifiers.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

const QString kEntryLinks = QStringLiteral("KP_klasyfikacja_zapisu");
const QString kEventLinks = QStringLiteral("KP_klasyfikacja_zdarzenia");
const QString kNewEntryLinks = QStringLiteral("KP_klasyfikacja_nowego_zapisu");

QList<int> ints(const dormo::db::Recordset& rows)
{
    QList<int> values;
    for (; rows && !rows->AtEnd(); rows->Next())
        values << rows->Value(0).toInt();
    return values;
}

// Removes the markers of the categories from records that have no classification left in them.
void dropEmptyMarkers(TADOConnection& connection, const QList<int>& categories)
{
    for (const QString& table : {kEntryLinks, kEventLinks}) {
        for (int category : categories) {
            connection.Exec(QStringLiteral("delete from ") + table + QStringLiteral(" where ID_KLASYFIKACJI = :marker "
                            "and not exists (select 1 from ") + table + QStringLiteral(" L join KP_klasyfikacja K on "
                            "K.ID = L.ID_KLASYFIKACJI where L.ID = ") + table + QStringLiteral(".ID and "
                            "K.ID_GRUPY_KLASYFIKACJI = :category)"),
                            {{QStringLiteral("marker"), -category}, {QStringLiteral("category"), category}});
        }
    }
}

} // namespace

QString ClassificationLinkTable(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(kEntryLinks, Qt::CaseInsensitive) == 0) return kEntryLinks;
    if (trimmed.compare(kEventLinks, Qt::CaseInsensitive) == 0) return kEventLinks;
    if (trimmed.compare(kNewEntryLinks, Qt::CaseInsensitive) == 0) return kNewEntryLinks;
    throw EADOError(QStringLiteral("Nieznana tabela powiązań klasyfikacji: ") + trimmed);
}

QString PrepareNewEntryLinks(TADOConnection& connection, int entry)
{
    // A table of this session only: what a cancelled entry chose there goes with the session or
    // the rolled-back transaction, and no other user sees it.
    connection.Exec(QStringLiteral("create temporary table if not exists ") + kNewEntryLinks +
                    QStringLiteral(" (ID integer not null, ID_KLASYFIKACJI integer not null, primary key (ID, "
                                   "ID_KLASYFIKACJI))"));
    connection.Exec(QStringLiteral("delete from ") + kNewEntryLinks + QStringLiteral(" where ID = :record"),
                    {{QStringLiteral("record"), entry}});
    return kNewEntryLinks;
}

void MoveNewEntryLinks(TADOConnection& connection, int entry)
{
    const QVariantMap record{{QStringLiteral("record"), entry}};
    connection.Exec(QStringLiteral("insert into ") + kEntryLinks + QStringLiteral(" (ID, ID_KLASYFIKACJI) select S.ID, "
                    "S.ID_KLASYFIKACJI from ") + kNewEntryLinks + QStringLiteral(" S where S.ID = :record and not "
                    "exists (select 1 from ") + kEntryLinks + QStringLiteral(" R where R.ID = S.ID and "
                    "R.ID_KLASYFIKACJI = S.ID_KLASYFIKACJI)"),
                    record);
    connection.Exec(QStringLiteral("delete from ") + kNewEntryLinks + QStringLiteral(" where ID = :record"), record);
}

QList<int> ClassificationSubtree(TADOConnection& connection, int id)
{
    QList<int> all{id};
    QList<int> level{id};
    QSet<int> seen{id};
    while (!level.isEmpty()) {
        QVariantMap params;
        const QString in = BoundIntList(QStringLiteral("p"), level, params);
        level.clear();
        for (int child : ints(connection.Query(
                 QStringLiteral("select ID from KP_klasyfikacja where ID_KORZENIA") + in + QStringLiteral(" order by ID"),
                 params))) {
            // A damaged tree that loops is walked once.
            if (seen.contains(child)) continue;
            seen.insert(child);
            all << child;
            level << child;
        }
    }
    return all;
}

ClassificationUse UseOfClassifications(TADOConnection& connection, const QList<int>& values)
{
    ClassificationUse use;
    if (values.isEmpty()) return use;
    QVariantMap params;
    const QString in = BoundIntList(QStringLiteral("v"), values, params);
    const auto linked = [&](const QString& table) {
        return !connection.Scalar(QStringLiteral("select ID from ") + table + QStringLiteral(" where ID_KLASYFIKACJI") + in +
                                      QStringLiteral(" limit 1"),
                                  params)
                    .isNull();
    };
    use.entries = linked(kEntryLinks);
    use.events = linked(kEventLinks);
    return use;
}

void DeleteClassifications(TADOConnection& connection, const QList<int>& ids)
{
    if (ids.isEmpty()) return;
    connection.RunInTransaction([&](TADOConnection& c) {
        QList<int> every;
        for (int id : ids)
            for (int member : ClassificationSubtree(c, id))
                if (!every.contains(member)) every << member;
        QVariantMap params;
        const QString in = BoundIntList(QStringLiteral("k"), every, params);
        const QList<int> categories = ints(c.Query(
            QStringLiteral("select distinct ID_GRUPY_KLASYFIKACJI from KP_klasyfikacja where ID") + in, params));
        for (const QString& table : {kEntryLinks, kEventLinks})
            c.Exec(QStringLiteral("delete from ") + table + QStringLiteral(" where ID_KLASYFIKACJI") + in, params);
        c.Exec(QStringLiteral("delete from KP_klasyfikacja where ID") + in, params);
        dropEmptyMarkers(c, categories);
        return true;
    });
}

void DeleteCategoryContents(TADOConnection& connection, const QList<int>& categories)
{
    if (categories.isEmpty()) return;
    connection.RunInTransaction([&](TADOConnection& c) {
        QVariantMap params;
        const QString in = BoundIntList(QStringLiteral("g"), categories, params);
        QList<int> markers;
        for (int category : categories)
            markers << -category;
        const QString markerIn = BoundIntList(QStringLiteral("m"), markers, params);
        for (const QString& table : {kEntryLinks, kEventLinks})
            c.Exec(QStringLiteral("delete from ") + table + QStringLiteral(" where ID_KLASYFIKACJI") + markerIn +
                       QStringLiteral(" or ID_KLASYFIKACJI in (select ID from KP_klasyfikacja where "
                                      "ID_GRUPY_KLASYFIKACJI") + in + u')',
                   params);
        c.Exec(QStringLiteral("delete from KP_klasyfikacja where ID_GRUPY_KLASYFIKACJI") + in, params);
        return true;
    });
}

int CopyCategory(TADOConnection& connection, int category, int company)
{
    const int source = category < 0 ? -category : category;
    int copy = 0;
    connection.RunInTransaction([&](TADOConnection& c) {
        const auto head = c.Query(QStringLiteral("select NAZWA, AKTYWNA from KP_GRUPA_KLASYFIKACJI where ID = :id"),
                                  {{QStringLiteral("id"), source}});
        if (!head || head->AtEnd()) throw EADOError(QStringLiteral("Nie znaleziono kategorii %1.").arg(source));
        const QVariant name = head->Value(0);
        const QVariant active = head->Value(1);
        copy = int(TakeIdentifier(c, 11)) + 1;
        c.Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (:id, :nazwa, "
                              ":firma, :aktywna)"),
               {{QStringLiteral("id"), copy},
                {QStringLiteral("nazwa"), name},
                {QStringLiteral("firma"), company},
                {QStringLiteral("aktywna"), active}});
        // Parents come before their children (by depth), so every parent's new id is known.
        struct Row
        {
            int id, parent, depth;
            QVariant name;
        };
        QList<Row> rows;
        const auto tree = c.Query(QStringLiteral("select ID, ID_KORZENIA, POZIOM, NAZWA from KP_klasyfikacja where "
                                                 "ID_GRUPY_KLASYFIKACJI = :id order by POZIOM, ID"),
                                  {{QStringLiteral("id"), source}});
        for (; tree && !tree->AtEnd(); tree->Next())
            rows.append({tree->Value(0).toInt(), tree->Value(1).toInt(), tree->Value(2).toInt(), tree->Value(3)});
        QHash<int, int> newIds;
        for (const Row& row : rows) {
            const int id = int(TakeIdentifier(c, 10)) + 1;
            newIds.insert(row.id, id);
            c.Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
                                  "values (:id, :korzen, :grupa, :nazwa, :poziom)"),
                   {{QStringLiteral("id"), id},
                    {QStringLiteral("korzen"), row.parent == 0 ? 0 : newIds.value(row.parent, 0)},
                    {QStringLiteral("grupa"), copy},
                    {QStringLiteral("nazwa"), row.name},
                    {QStringLiteral("poziom"), row.depth}});
        }
        return true;
    });
    return copy;
}

void CopyRecordClassifications(TADOConnection& connection, int parent, int record)
{
    if (parent == 0 || record == 0 || parent == record) return;
    connection.RunInTransaction([&](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into KP_klasyfikacja_zapisu (ID, ID_KLASYFIKACJI) select :record, P.ID_KLASYFIKACJI "
                              "from KP_klasyfikacja_zapisu P where P.ID = :parent and not exists (select 1 from "
                              "KP_klasyfikacja_zapisu R where R.ID = :record and R.ID_KLASYFIKACJI = P.ID_KLASYFIKACJI)"),
               {{QStringLiteral("record"), record}, {QStringLiteral("parent"), parent}});
        return true;
    });
}

void SetRecordClassifications(TADOConnection& connection, const QString& linkTable, int record, int category,
                              const QList<int>& classifications)
{
    const QString table = ClassificationLinkTable(linkTable);
    connection.RunInTransaction([&](TADOConnection& c) {
        // The marker is bound as its own value: a sign before a parameter leaves its type unknown to
        // a server.
        const QVariantMap keys{{QStringLiteral("record"), record},
                               {QStringLiteral("category"), category},
                               {QStringLiteral("marker"), -category}};
        c.Exec(QStringLiteral("delete from ") + table + QStringLiteral(" where ID = :record and (ID_KLASYFIKACJI = "
               ":marker or ID_KLASYFIKACJI in (select ID from KP_klasyfikacja where ID_GRUPY_KLASYFIKACJI = "
               ":category))"),
               keys);
        QList<int> written;
        for (int id : classifications) {
            if (id <= 0 || written.contains(id)) continue;
            written << id;
            c.Exec(QStringLiteral("insert into ") + table + QStringLiteral(" (ID, ID_KLASYFIKACJI) values (:record, :id)"),
                   {{QStringLiteral("record"), record}, {QStringLiteral("id"), id}});
        }
        if (!written.isEmpty())
            c.Exec(QStringLiteral("insert into ") + table +
                       QStringLiteral(" (ID, ID_KLASYFIKACJI) values (:record, :marker)"),
                   {{QStringLiteral("record"), record}, {QStringLiteral("marker"), -category}});
        return true;
    });
}

void AssignEntryClassifications(TADOConnection& connection, const QList<int>& entries,
                                const QList<EntryCategoryChoice>& categories, const QList<int>& mixed)
{
    if (entries.isEmpty()) return;
    // The marked entries go into each statement as one bound value (a few as bound values each),
    // and each category's links are written by one statement, not one per entry.
    constexpr int few = 100;
    connection.RunInTransaction([&](TADOConnection& c) {
        for (const EntryCategoryChoice& choice : categories) {
            QVariantMap params{{QStringLiteral("category"), choice.category}, {QStringLiteral("marker"), -choice.category}};
            const QString in = BoundIntArray(c, QStringLiteral("ID"), entries, QStringLiteral("e"), params, few);
            QString keep;
            if (!mixed.isEmpty())
                keep = QStringLiteral(" and ID_KLASYFIKACJI not") + BoundIntList(QStringLiteral("m"), mixed, params);
            c.Exec(QStringLiteral("delete from KP_klasyfikacja_zapisu where ") + in +
                       QStringLiteral(" and (ID_KLASYFIKACJI = :marker or (ID_KLASYFIKACJI in (select ID from "
                                      "KP_klasyfikacja where ID_GRUPY_KLASYFIKACJI = :category)") +
                       keep + QStringLiteral("))"),
                   params);
            QList<int> written;
            for (int id : choice.checked)
                if (id > 0 && !written.contains(id)) written << id;
            if (!written.isEmpty()) {
                // Every entry gets every checked classification and so the category's marker too.
                written << -choice.category;
                QVariantMap pairs;
                c.Exec(QStringLiteral("insert into KP_klasyfikacja_zapisu (ID, ID_KLASYFIKACJI) select E.value, "
                                      "K.value from ") +
                           BoundIntTable(c, entries, QStringLiteral("e"), pairs) + QStringLiteral(" E cross join ") +
                           BoundIntTable(c, written, QStringLiteral("k"), pairs) + QStringLiteral(" K"),
                       pairs);
            } else if (!mixed.isEmpty()) {
                // Nothing checked: an entry keeps the marker while it keeps a mixed link in the category.
                c.Exec(QStringLiteral("insert into KP_klasyfikacja_zapisu (ID, ID_KLASYFIKACJI) select distinct L.ID, "
                                      "cast(:marker as integer) from KP_klasyfikacja_zapisu L join KP_klasyfikacja K on "
                                      "K.ID = L.ID_KLASYFIKACJI where K.ID_GRUPY_KLASYFIKACJI = :category and ") +
                           BoundIntArray(c, QStringLiteral("L.ID"), entries, QStringLiteral("e"), params, few),
                       params);
            }
        }
        return true;
    });
}

QStringList ClashingCategoryNames(TADOConnection& connection, int company, const QList<int>& categories)
{
    QStringList names;
    if (categories.isEmpty()) return names;
    QVariantMap params{{QStringLiteral("firma"), company}};
    const QString in = BoundIntList(QStringLiteral("g"), categories, params);
    const auto rows = connection.Query(
        QStringLiteral("select distinct trim(NAZWA) from KP_GRUPA_KLASYFIKACJI where ID_FIRMY = :firma and trim(NAZWA) "
                       "in (select trim(NAZWA) from KP_GRUPA_KLASYFIKACJI where ID") + in +
            QStringLiteral(") order by 1"),
        params);
    for (; rows && !rows->AtEnd(); rows->Next())
        names << rows->Value(0).toString();
    return names;
}

void SetCategoriesActive(TADOConnection& connection, const QList<int>& categories, bool active)
{
    if (categories.isEmpty()) return;
    connection.RunInTransaction([&](TADOConnection& c) {
        QVariantMap params{{QStringLiteral("aktywna"), active ? 1 : 0}};
        c.Exec(QStringLiteral("update KP_GRUPA_KLASYFIKACJI set AKTYWNA = :aktywna where ID") +
                   BoundIntList(QStringLiteral("g"), categories, params),
               params);
        return true;
    });
}

void RegisterClassificationProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_KopiujKlasyfikacje"),
                           {QStringLiteral("@IDGrupy"), QStringLiteral("@IDFirmy")},
                           [](db::ProcedureCall& call) {
                               const int id = CopyCategory(call.Connection, int(call.IntArg(QStringLiteral("@IDGrupy"))),
                                                           int(call.IntArg(QStringLiteral("@IDFirmy"))));
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("ID")};
                               rows.AddRow({id});
                               call.Results.push_back(std::move(rows));
                               call.ReturnValue = id;
                           }});
    db::RegisterProcedure({QStringLiteral("KP_KopiujKlasyfikacjeDoZapisu"),
                           {QStringLiteral("@IDNadrzednego"), QStringLiteral("@IDZapisu"), QStringLiteral("@Tryb")},
                           [](db::ProcedureCall& call) {
                               CopyRecordClassifications(call.Connection,
                                                         int(call.IntArg(QStringLiteral("@IDNadrzednego"))),
                                                         int(call.IntArg(QStringLiteral("@IDZapisu"))));
                           }});
}

} // namespace dormo::database
