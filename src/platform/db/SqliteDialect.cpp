#include "platform/db/SqliteDialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QSysInfo>

#include <sqlite3.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/ChangeCounters.h"
#include "platform/db/EditLocks.h"
#include "platform/db/SqlFunctions.h"
#include "platform/vcl/Exception.h"

namespace dormo::db {

// The search base's statements join a metric's pieces with format() (SQLite 3.38 on).
static_assert(SQLITE_VERSION_NUMBER >= 3038000, "SQLite 3.38 or later is needed");

namespace {

// The engine's own connection under the driver's; null when the driver holds none.
sqlite3* engineConnection(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

QVariant sqliteScalar(QSqlDatabase& db, const QString& sql, bool* ok = nullptr)
{
    QSqlQuery q(db);
    const bool done = q.exec(sql) && q.next();
    if (ok)
        *ok = done;
    return done ? q.value(0) : QVariant();
}

// The header every SQLite database file begins with.
bool looksLikeSqliteFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Why a database file cannot be used, in the engine's words with what it means here.
QString cannotOpen(const QString& path, const QSqlError& error)
{
    const QFileInfo info(path);
    QString engine = error.databaseText();
    if (engine.isEmpty())
        engine = error.text();
    QString reason;
    const int code = error.nativeErrorCode().toInt() & 0xff;
    if (info.isDir())
        reason = QStringLiteral("podana ścieżka jest folderem, a nie plikiem bazy danych");
    else if (code == 8 || !info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
        reason = QStringLiteral("plik lub jego folder jest tylko do odczytu");
    else if (code == 11 || code == 26)
        reason = QStringLiteral("plik bazy danych jest uszkodzony");
    return QStringLiteral("Nie można otworzyć bazy danych \"%1\": %2%3")
        .arg(info.absoluteFilePath(), reason.isEmpty() ? QString() : reason + QStringLiteral(" - "), engine);
}

struct ForeignKey
{
    QString name;
    QString child;
    QString childColumns;
    QString parent;
    QString parentColumns;
};

// Named foreign keys as the schema declares them ("constraint FK_x foreign key (a) references
// T (b)"); the engine itself does not report constraint names.
QList<ForeignKey> namedForeignKeys(QSqlDatabase& db)
{
    static const QRegularExpression tableLevel(
        QStringLiteral("constraint\\s+(\\w+)\\s+foreign\\s+key\\s*\\(([^)]*)\\)\\s*references\\s+(\\w+)\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression columnLevel(
        QStringLiteral("(?:^|[,(])\\s*(\\w+)\\s+[^,]*?constraint\\s+(\\w+)\\s+references\\s+(\\w+)\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<ForeignKey> keys;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select name, sql from sqlite_master where type = 'table' and sql is not null")))
        return keys;
    while (q.next()) {
        const QString table = q.value(0).toString();
        const QString ddl = q.value(1).toString();
        for (auto it = tableLevel.globalMatch(ddl); it.hasNext();) {
            const auto m = it.next();
            keys.append({m.captured(1), table, m.captured(2).simplified(), m.captured(3), m.captured(4).simplified()});
        }
        for (auto it = columnLevel.globalMatch(ddl); it.hasNext();) {
            const auto m = it.next();
            keys.append({m.captured(2), table, m.captured(1), m.captured(3), m.captured(4).simplified()});
        }
    }
    return keys;
}

// The name a unique or primary-key constraint of the table's own definition carries for exactly
// these columns (lower case, sorted): the engine names its index after the table, not after it.
QString namedTableConstraint(QSqlDatabase& db, const QString& table, const QStringList& columns)
{
    static const QRegularExpression named(
        QStringLiteral("constraint\\s+(\\w+)\\s+(?:unique|primary\\s+key)\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select sql from sqlite_master where type = 'table' and name = ? collate nocase"));
    q.addBindValue(table);
    if (!q.exec() || !q.next())
        return {};
    const QString ddl = q.value(0).toString();
    for (auto it = named.globalMatch(ddl); it.hasNext();) {
        const auto m = it.next();
        QStringList declared;
        for (const QString& column : m.captured(2).split(u','))
            declared.append(column.trimmed().toLower());
        std::sort(declared.begin(), declared.end());
        if (declared == columns)
            return m.captured(1);
    }
    return {};
}

QString uniqueIndexName(QSqlDatabase& db, const QString& table, QStringList columns)
{
    for (QString& c : columns)
        c = c.trimmed().toLower();
    std::sort(columns.begin(), columns.end());
    QSqlQuery indexes(db);
    indexes.prepare(QStringLiteral("select name from pragma_index_list(?) where \"unique\" = 1"));
    indexes.addBindValue(table);
    if (!indexes.exec())
        return {};
    while (indexes.next()) {
        const QString index = indexes.value(0).toString();
        QSqlQuery info(db);
        info.prepare(QStringLiteral("select name from pragma_index_info(?)"));
        info.addBindValue(index);
        if (!info.exec())
            continue;
        QStringList cols;
        while (info.next())
            cols.append(info.value(0).toString().toLower());
        std::sort(cols.begin(), cols.end());
        if (cols != columns)
            continue;
        if (!index.startsWith(QLatin1String("sqlite_autoindex")))
            return index;
        if (QString name = namedTableConstraint(db, table, columns); !name.isEmpty())
            return name;
    }
    return {};
}

QString describeUnique(QSqlDatabase& db, const QString& message)
{
    static const QRegularExpression failed(QStringLiteral("UNIQUE constraint failed: (.*)$"));
    const auto m = failed.match(message);
    if (!m.hasMatch())
        return message;
    QString table;
    QStringList columns;
    for (const QString& part : m.captured(1).split(u',')) {
        const QString item = part.trimmed();
        const qsizetype dot = item.indexOf(u'.');
        table = item.left(dot);
        columns.append(item.mid(dot + 1));
    }
    const QString index = uniqueIndexName(db, table, columns);
    if (index.isEmpty())
        return message;
    return QStringLiteral("Violation of UNIQUE KEY constraint '%1'. Cannot insert duplicate key in object '%2'.")
        .arg(index, table);
}

// For a delete of parent rows, the first named foreign key whose child rows still point at
// the rows the statement meant to delete.
QString describeForeignKey(QSqlDatabase& db, const QString& message, const ParsedSql& sql,
                           const QVariantList& values)
{
    static const QRegularExpression del(QStringLiteral("^\\s*delete\\s+from\\s+(\\w+)(?:\\s+\\w+)?\\s+where\\s+(.*)$"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression ins(QStringLiteral("^\\s*(?:insert\\s+into|update)\\s+(\\w+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QList<ForeignKey> keys = namedForeignKeys(db);
    if (const auto m = del.match(sql.text); m.hasMatch()) {
        const QString parent = m.captured(1);
        for (const ForeignKey& fk : keys) {
            if (fk.parent.compare(parent, Qt::CaseInsensitive) != 0)
                continue;
            QSqlQuery probe(db);
            probe.prepare(QStringLiteral("select 1 from %1 where (%2) in (select %3 from %4 where %5) limit 1")
                              .arg(fk.child, fk.childColumns, fk.parentColumns, parent, m.captured(2)));
            for (int i = 0; i < values.size(); ++i)
                probe.bindValue(i, values[i]);
            if (probe.exec() && probe.next())
                return QStringLiteral("The DELETE statement conflicted with the REFERENCE constraint \"%1\". "
                                      "The conflict occurred in table \"%2\".")
                    .arg(fk.name, fk.child);
        }
    } else if (const auto mi = ins.match(sql.text); mi.hasMatch()) {
        const QString child = mi.captured(1);
        QStringList names;
        for (const ForeignKey& fk : keys) {
            if (fk.child.compare(child, Qt::CaseInsensitive) == 0)
                names.append(fk.name);
        }
        if (names.size() == 1)
            return QStringLiteral("The statement conflicted with the FOREIGN KEY constraint \"%1\".").arg(names.front());
    }
    return message;
}

} // namespace

// FTS5's trigram tokenizer over the table's own rows (an external-content index), kept current by
// triggers so every write of the column reaches it in the writing statement. The names are the
// program's own constants.
// FTS5 writes a segment of its index at every commit that changed it, and merges segments as
// they pile up: done for each saved row, that is most of a save's work. So the table's triggers
// only note which rows were added or changed, in NAME_ZMIANY (a row's key, whether the index holds
// it and the text it holds), and the index takes the noted rows in one batch when a search is about
// to read it or when enough rows wait (see CatchUpTrigramIndex). The first note of a row since the
// last batch is the one kept: it carries the text the index still holds for it.
namespace {

QString changesTable(const QString& name)
{
    return name + QStringLiteral("_ZMIANY");
}

QStringList noteTriggers(const QString& name, const QString& table, const QString& column, const QString& key)
{
    const QString changes = changesTable(name);
    // A row already noted keeps its first note: the triggers' WHEN asks, and the note is written
    // from VALUES. An insert that selected from the table it writes would go through a temporary
    // table, made at every save; and not "insert or ignore": a statement's own conflict clause
    // (an upsert's) would override it.
    const QString unnoted = QStringLiteral("not exists (select 1 from %1 where ID = %2.%3)").arg(changes);
    const QString added = QStringLiteral("insert into %1 (ID, Indeksowany, Stary) values (new.%2, 0, null);")
                              .arg(changes, key);
    const QString changed = QStringLiteral("insert into %1 (ID, Indeksowany, Stary) values (old.%2, 1, old.%3);")
                                .arg(changes, key, column);
    // A removed row leaves the index at once: a search reads each found row's text from the table,
    // and a row the index names but the table lacks would read as a damaged file. The text the
    // index holds is the noted one, if the row was noted; a row added since the last batch is not
    // in the index at all.
    const QString removed =
        QStringLiteral("insert into %1(%1, rowid, %2) select 'delete', old.%3, "
                       "case when exists (select 1 from %4 where ID = old.%3) "
                       "then (select Stary from %4 where ID = old.%3) else old.%2 end "
                       "where not exists (select 1 from %4 where ID = old.%3 and Indeksowany = 0); "
                       "delete from %4 where ID = old.%3;")
            .arg(name, column, key, changes);
    return {QStringLiteral("create table if not exists %1 (ID integer primary key, Indeksowany integer not null, "
                           "Stary text)")
                .arg(changes),
            QStringLiteral("create trigger %1_ai after insert on %2 when %3 begin %4 end")
                .arg(name, table, unnoted.arg(QStringLiteral("new"), key), added),
            QStringLiteral("create trigger %1_ad after delete on %2 begin %3 end").arg(name, table, removed),
            QStringLiteral("create trigger %1_au after update of %2 on %3 when old.%2 is not new.%2 and %4 begin %5 end")
                .arg(name, column, table, unnoted.arg(QStringLiteral("old"), key), changed)};
}

// FTS5 gathers the trigrams of the rows it takes in memory and writes them out as a segment of the
// index each time they outgrow its "hashsize" (1 MB by default), merging segments as they pile up.
// Built over a whole table that way, the index wrote hundreds of small segments and spent most of
// the build merging them. The build gathers up to 64 MB instead and then merges what it wrote into
// one segment ('optimize'): without that, its few large segments would be merged with the first
// small batch of saved rows, seconds of one save's time. The setting goes back to the default
// after the build, so the batches of saved rows are written as they always were.
QStringList buildIndexSql(const QString& name)
{
    const QString setting = QStringLiteral("insert into %1(%1, rank) values ('hashsize', %2)");
    constexpr int kBuildMemory = 64 * 1024 * 1024;
    constexpr int kBatchMemory = 1024 * 1024;
    return {setting.arg(name).arg(kBuildMemory), QStringLiteral("insert into %1(%1) values ('rebuild')").arg(name),
            QStringLiteral("insert into %1(%1) values ('optimize')").arg(name), setting.arg(name).arg(kBatchMemory)};
}

QStringList dropTriggers(const QString& name)
{
    return {QStringLiteral("drop trigger if exists %1_ai").arg(name), QStringLiteral("drop trigger if exists %1_ad").arg(name),
            QStringLiteral("drop trigger if exists %1_au").arg(name)};
}

} // namespace

QStringList SqliteDialect::CreateTrigramIndexSql(const QString& name, const QString& table, const QString& column,
                                                 const QString& key) const
{
    // No table of the rows' token counts (columnsize=0): only ranking reads them, and the index
    // answers LIKE alone; every row the index takes would otherwise write one more B-tree row.
    return QStringList{QStringLiteral("create virtual table %1 using fts5(%2, content='%3', content_rowid='%4', "
                                      "tokenize='trigram', columnsize=0)")
                           .arg(name, column, table, key)}
           + noteTriggers(name, table, column, key)
           + buildIndexSql(name);
}

QStringList SqliteDialect::DropTrigramIndexSql(const QString& name, const QString&) const
{
    // The table of changes stays (emptied): a save asks it how many rows wait whether the index is
    // there or not.
    return dropTriggers(name)
           + QStringList{QStringLiteral("drop table if exists %1").arg(name),
                         QStringLiteral("delete from %1").arg(changesTable(name))};
}

// An index whose triggers wrote to it at once gets the noting triggers; what it holds is current.
QStringList SqliteDialect::RefreshTrigramIndexSql(const QString& name, const QString& table, const QString& column,
                                                  const QString& key) const
{
    return dropTriggers(name) + noteTriggers(name, table, column, key);
}

QStringList SqliteDialect::CatchUpTrigramIndexSql(const QString& name, const QString& table, const QString& column,
                                                  const QString& key) const
{
    const QString changes = changesTable(name);
    return {QStringLiteral("insert into %1(%1, rowid, %2) select 'delete', ID, Stary from %3 where Indeksowany = 1")
                .arg(name, column, changes),
            // The few noted rows lead ("cross join" keeps the order): the planner, its statistics
            // taken while nothing waited, would otherwise walk the whole table.
            QStringLiteral("insert into %1(rowid, %2) select T.%3, T.%2 from %4 C cross join %5 T on T.%3 = C.ID")
                .arg(name, column, key, changes, table),
            QStringLiteral("delete from %1").arg(changes)};
}

QString SqliteDialect::TrigramBacklogSql(const QString& name, int rows) const
{
    return QStringLiteral("select count(*) from (select 1 from %1 limit %2)").arg(changesTable(name)).arg(rows);
}

// As many rows wait as half the table holds (and that is many): the index is built anew, which
// takes them at a fraction of the cost of a batch that size. The table is counted only then.
QString SqliteDialect::TrigramWholeBacklogSql(const QString& name, const QString& table) const
{
    constexpr int kMany = 65536;
    return QStringLiteral("select case when (select count(*) from (select 1 from %1 limit %3)) < %3 then 0 "
                          "else (select count(*) from %1) * 2 >= (select count(*) from %2) end")
        .arg(changesTable(name), table)
        .arg(kMany);
}

QStringList SqliteDialect::RebuildTrigramIndexSql(const QString& name) const
{
    return buildIndexSql(name) + QStringList{QStringLiteral("delete from %1").arg(changesTable(name))};
}

// A row trigger of each kind of write; an update counts the companies of the row before and after.
// The writers of an SQLite file take turns, so a write made while no reader trusts a company's
// count (its OdbudowaZmiany null, or no row) needs no counting: whoever notes the count next reads
// the tables after it. So each company is one look-up of its row by key, and a rebuild's own
// writes, made while its company's note is cleared, write nothing more.
QStringList SqliteDialect::CreateChangeCounterSql(const QString& name, const QString& table,
                                                  const QString& counterTable, const QStringList& companies) const
{
    const auto bump = [&](const QString& company, const QString& unless) {
        return QStringLiteral("update %1 set Zmiany = Zmiany + 1 where ID_Firmy = %2 and OdbudowaZmiany is not null%3;")
            .arg(counterTable, company, unless);
    };
    QString inserted;
    QString deleted;
    QString updated;
    for (const QString& company : companies) {
        const QString before = CompanyOfRow(company, QStringLiteral("old"));
        const QString after = CompanyOfRow(company, QStringLiteral("new"));
        inserted += bump(after, {});
        deleted += bump(before, {});
        updated += bump(before, {}) + bump(after, QStringLiteral(" and (%1) is not (%2)").arg(after, before));
    }
    return {QStringLiteral("create trigger %1_ai after insert on %2 begin %3 end").arg(name, table, inserted),
            QStringLiteral("create trigger %1_ad after delete on %2 begin %3 end").arg(name, table, deleted),
            QStringLiteral("create trigger %1_au after update on %2 begin %3 end").arg(name, table, updated)};
}

QStringList SqliteDialect::ChangeCounterTriggers(const QString& name) const
{
    return {name + QStringLiteral("_ai"), name + QStringLiteral("_ad"), name + QStringLiteral("_au")};
}

// SQLite has no switched-off triggers: a trigger in the schema fires.
QString SqliteDialect::TriggersInForceSql() const
{
    return QStringLiteral("select name from sqlite_master where type = 'trigger'");
}

QString SqliteDialect::TrigramMatchSql(const QString& name, const QString& column, const QString& key,
                                       const QString& value) const
{
    return QStringLiteral("%1 in (select rowid from %2 where %3 like %4)").arg(key, name, column, value);
}

QString SqliteDialect::ProviderVersion() const
{
    return QString::fromLatin1(sqlite3_libversion());
}

void SqliteDialect::Configure(QSqlDatabase& db, const ConnectionSettings& settings) const
{
    db.setDatabaseName(settings.database);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
}

void SqliteDialect::AfterOpen(QSqlDatabase& db, const ConnectionSettings& settings) const
{
    const QString notOurs = QStringLiteral("Plik \"%1\" nie jest bazą danych programu Velmo Dormo.")
                                .arg(QFileInfo(settings.database).absoluteFilePath());
    QSqlQuery first(db);
    if (!first.exec(QStringLiteral("PRAGMA page_count")) || !first.next()) {
        // Only a file that is no SQLite database at all is not ours; a damaged or read-only one
        // is reported as the engine sees it, and nothing is written to it.
        const QSqlError error = first.lastError();
        if (!looksLikeSqliteFile(settings.database) && error.nativeErrorCode() == QLatin1String("26"))
            throw EADOError(notOurs);
        throw EADOError(cannotOpen(settings.database, error));
    }
    const int pages = first.value(0).toInt();
    first.finish();
    const int applicationId = sqliteScalar(db, QStringLiteral("PRAGMA application_id")).toInt();
    QSqlQuery master(db);
    if (!master.exec(QStringLiteral("select count(*) from sqlite_master")) || !master.next())
        throw EADOError(cannotOpen(settings.database, master.lastError()));
    const int objects = master.value(0).toInt();
    master.finish();
    if (applicationId != kSqliteApplicationId) {
        if (pages > 0 && objects > 0)
            throw EADOError(notOurs);
        QSqlQuery stamp(db);
        if (!stamp.exec(QStringLiteral("PRAGMA application_id = %1").arg(kSqliteApplicationId)))
            throw EADOError(stamp.lastError().databaseText());
    }
    // The page cache: SQLite's own default (2,000 KiB) holds fewer pages than one first page of a
    // large list reads (the companies list with its years of record kinds touches about 1,400
    // pages of 4 KiB), so each reading of it fetched every page from the file again. 32 MiB holds
    // the working set of the lists. The cache grows only as pages are read and is freed when the
    // connection closes: at most 32 MiB per open connection (one per database file in this
    // process, as its sessions share it), and never more than the database file itself.
    // Temporary b-trees in memory: a statement that needs one (a constant list after "in" in an
    // expression, distinct, a subquery's set) otherwise makes a temporary file for each, which cost
    // milliseconds a statement where the work itself takes microseconds. The temporary tables of
    // this program hold key lists, never bulk data.
    for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON",
                               "PRAGMA cache_size = -32768", "PRAGMA temp_store = MEMORY"}) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(pragma)))
            throw EADOError(q.lastError().databaseText());
    }
    if (sqlite3* sqlite = engineConnection(db))
        InstallSqliteExtensions(sqlite);
}

QString SqliteDialect::DescribeError(QSqlDatabase& db, const QSqlError& error, const ParsedSql& sql,
                                     const QVariantList& values) const
{
    QString message = error.databaseText();
    if (message.isEmpty())
        message = error.text();
    if (message.contains(QLatin1String("UNIQUE constraint failed")))
        return describeUnique(db, message);
    if (message.contains(QLatin1String("FOREIGN KEY constraint failed")))
        return describeForeignKey(db, message, sql, values);
    // Values a user typed that the table refuses: worded as the other server words them, so the
    // translation into Polish finds them whatever the engine.
    static const QRegularExpression notNull(QStringLiteral("NOT NULL constraint failed: (\\w+)\\.(\\w+)"));
    if (const auto m = notNull.match(message); m.hasMatch())
        return QStringLiteral("Cannot insert the value NULL into column '%1', table '%2'.")
            .arg(m.captured(2).toUpper(), m.captured(1).toUpper());
    static const QRegularExpression check(QStringLiteral("CHECK constraint failed: (\\w+)"));
    if (const auto m = check.match(message); m.hasMatch())
        return QStringLiteral("The statement conflicted with the CHECK constraint \"%1\".").arg(m.captured(1));
    if (message.contains(QLatin1String("integer overflow")))
        return QStringLiteral("Arithmetic overflow error converting a value to the column's type (") + message + u')';
    if (message.contains(QLatin1String("string or blob too big")))
        return QStringLiteral("String or binary data would be truncated (") + message + u')';
    if (message.contains(QLatin1String("datatype mismatch")))
        return QStringLiteral("Error converting data type (") + message + u')';
    if (message.contains(QLatin1String("database is locked")) || message.contains(QLatin1String("database table is locked")))
        return QStringLiteral("Timeout expired: the database is locked by another workstation (") + message + u')';
    return message;
}

QString SqliteDialect::DatabaseKey(const ConnectionSettings& settings) const
{
    return QStringLiteral("sqlite:") + DatabaseLabel(settings);
}

QString SqliteDialect::DatabaseLabel(const ConnectionSettings& settings) const
{
    return QFileInfo(settings.database).absoluteFilePath();
}

QString SqliteDialect::ServerLabel(const ConnectionSettings&) const
{
    return QSysInfo::machineHostName(); // the file is on this computer
}

QString SqliteDialect::DescribeOpenFailure(const ConnectionSettings& settings, const QSqlError& error) const
{
    // A file whose folder is missing keeps the server's wording, which the data module turns into
    // its message that the database does not exist; any other file is judged on the spot.
    if (!CanCreateAt(settings))
        return Dialect::DescribeOpenFailure(settings, error);
    return cannotOpen(settings.database, error);
}

bool SqliteDialect::CanCreateAt(const ConnectionSettings& settings) const
{
    return QFileInfo(QFileInfo(settings.database).absoluteFilePath()).absoluteDir().exists();
}

namespace {
// The engine's statement under the driver's query; null when there is none.
sqlite3_stmt* engineStatement(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.data());
}
} // namespace

int SqliteDialect::TimesPreparedAgain(const QSqlQuery& query) const
{
    sqlite3_stmt* statement = engineStatement(query);
    return statement ? sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0) : 0;
}

namespace {

struct TypeNameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};

// The kind of a declared type, read once per type name on each thread: a table read whole names
// the same few types in a hundred columns.
ColumnKind kindOfDeclaredType(const char* declared)
{
    if (!declared)
        return KindOfDeclaredType(QString());
    thread_local std::unordered_map<std::string, ColumnKind, TypeNameHash, std::equal_to<>> known;
    const std::string_view name(declared);
    if (const auto found = known.find(name); found != known.end())
        return found->second;
    const ColumnKind kind = KindOfDeclaredType(QString::fromUtf8(declared));
    known.emplace(std::string(name), kind);
    return kind;
}

} // namespace

QList<ColumnKind> SqliteDialect::ResultColumnKinds(const QSqlQuery& query) const
{
    auto* statement = engineStatement(query);
    if (!statement)
        return Dialect::ResultColumnKinds(query);
    QList<ColumnKind> kinds;
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i) {
        kinds.append(kindOfDeclaredType(sqlite3_column_decltype(statement, i)));
    }
    return kinds;
}

namespace {

// Rows read with the engine's own calls: the values go from the engine's row into the sink, where
// the driver would make a variant of each and keep the row's variants in its cache first. The
// values come as the driver gives them: whole numbers as long long, reals as double, texts,
// byte arrays, every null as a null text; the column names as the driver spells them (without
// double quotes).
class SqliteDirectReader final : public DirectReader
{
public:
    explicit SqliteDirectReader(sqlite3* connection)
        : m_connection(connection)
    {
    }
    ~SqliteDirectReader() override { forget(); }
    SqliteDirectReader(const SqliteDirectReader&) = delete;
    SqliteDirectReader& operator=(const SqliteDirectReader&) = delete;

    Outcome Read(const QString& statement, const QVariantList& values, RowSink& sink) override
    {
        Prepared* prepared = preparedFor(statement);
        if (!prepared || sqlite3_bind_parameter_count(prepared->statement) != values.size())
            return {};
        sqlite3_stmt* const st = prepared->statement;
        for (int i = 0; i < values.size(); ++i) {
            if (!bind(st, i + 1, values[i])) {
                sqlite3_clear_bindings(st);
                return {};
            }
        }
        Outcome outcome;
        outcome.read = true;
        int rc = sqlite3_step(st);
        // The names are asked after the first step: a statement the engine prepared again
        // because the schema changed has them as they are now.
        sink.Begin(columnNames(*prepared));
        const int columns = sqlite3_column_count(st);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
            for (int i = 0; i < columns; ++i)
                readValue(st, i, sink);
            if (!sink.RowDone())
                break;
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            outcome.failure = QSqlError(QStringLiteral("Unable to fetch row"),
                                        QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(m_connection))),
                                        QSqlError::ConnectionError, QString::number(rc));
        sqlite3_reset(st);
        // The bound texts belong to the caller's values: nothing of them stays behind.
        sqlite3_clear_bindings(st);
        return outcome;
    }

private:
    struct Prepared
    {
        sqlite3_stmt* statement = nullptr;
        std::vector<std::string> engineNames;
        QStringList names;
    };

    // The statement prepared for its text, kept for the next read; null for one the driver is
    // left to (a failure of the text, several statements, a statement that writes).
    Prepared* preparedFor(const QString& statement)
    {
        if (const auto it = m_prepared.find(statement); it != m_prepared.end())
            return &it->second;
        sqlite3_stmt* st = nullptr;
        const void* tail = nullptr;
        const int rc = sqlite3_prepare16_v3(m_connection, statement.utf16(), int(statement.size() * sizeof(QChar)),
                                            SQLITE_PREPARE_PERSISTENT, &st, &tail);
        if (rc != SQLITE_OK || !st) {
            // The driver prepares it again and reports the failure in its usual words.
            sqlite3_finalize(st);
            return nullptr;
        }
        const auto* rest = static_cast<const QChar*>(tail);
        const auto* end = statement.constData() + statement.size();
        while (rest && rest < end && (rest->isSpace() || *rest == u';'))
            ++rest;
        if ((rest && rest < end) || !sqlite3_stmt_readonly(st)) {
            sqlite3_finalize(st);
            return nullptr;
        }
        // A bounded number kept: all of them let go at once when it is reached.
        constexpr size_t kKept = 64;
        if (m_prepared.size() >= kKept)
            forget();
        Prepared& kept = m_prepared[statement];
        kept.statement = st;
        return &kept;
    }

    const QStringList& columnNames(Prepared& prepared) const
    {
        sqlite3_stmt* st = prepared.statement;
        const int count = sqlite3_column_count(st);
        bool same = int(prepared.engineNames.size()) == count;
        for (int i = 0; same && i < count; ++i) {
            const char* name = sqlite3_column_name(st, i);
            same = name && prepared.engineNames[size_t(i)] == name;
        }
        if (same)
            return prepared.names;
        prepared.engineNames.clear();
        prepared.names.clear();
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(st, i);
            prepared.engineNames.emplace_back(name ? name : "");
            prepared.names.append(QString::fromUtf8(name ? name : "").remove(u'"'));
        }
        return prepared.names;
    }

    // Binds one value as the driver binds it; false for a value of a type left to the driver.
    static bool bind(sqlite3_stmt* st, int at, const QVariant& value)
    {
        if (!value.isValid() || value.isNull())
            return sqlite3_bind_null(st, at) == SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::QString: {
            const QString* text = static_cast<const QString*>(value.constData());
            return sqlite3_bind_text16(st, at, text->utf16(), int(text->size() * sizeof(QChar)), SQLITE_STATIC) ==
                   SQLITE_OK;
        }
        case QMetaType::Int:
        case QMetaType::Bool: return sqlite3_bind_int(st, at, value.toInt()) == SQLITE_OK;
        case QMetaType::UInt:
        case QMetaType::LongLong: return sqlite3_bind_int64(st, at, value.toLongLong()) == SQLITE_OK;
        case QMetaType::Double: return sqlite3_bind_double(st, at, value.toDouble()) == SQLITE_OK;
        case QMetaType::QByteArray: {
            const QByteArray* bytes = static_cast<const QByteArray*>(value.constData());
            return sqlite3_bind_blob(st, at, bytes->constData(), int(bytes->size()), SQLITE_STATIC) == SQLITE_OK;
        }
        default: return false;
        }
    }

    static void readValue(sqlite3_stmt* st, int column, RowSink& sink)
    {
        switch (sqlite3_column_type(st, column)) {
        case SQLITE_INTEGER: sink.Integer(sqlite3_column_int64(st, column)); break;
        case SQLITE_FLOAT: sink.Real(sqlite3_column_double(st, column)); break;
        case SQLITE_NULL: sink.Null(); break;
        case SQLITE_BLOB: {
            const void* data = sqlite3_column_blob(st, column);
            const int size = sqlite3_column_bytes(st, column);
            sink.Bytes(QByteArray(static_cast<const char*>(data), size));
            break;
        }
        default: {
            const void* text = sqlite3_column_text16(st, column);
            const int bytes = sqlite3_column_bytes16(st, column);
            sink.Text(static_cast<const QChar*>(text), bytes / qsizetype(sizeof(QChar)));
            break;
        }
        }
    }

    void forget()
    {
        for (auto& [text, prepared] : m_prepared)
            sqlite3_finalize(prepared.statement);
        m_prepared.clear();
    }

    sqlite3* m_connection;
    std::unordered_map<QString, Prepared> m_prepared;
};

} // namespace

std::unique_ptr<DirectReader> SqliteDialect::MakeDirectReader(QSqlDatabase& db) const
{
    sqlite3* connection = engineConnection(db);
    if (!connection)
        return nullptr;
    return std::make_unique<SqliteDirectReader>(connection);
}

std::function<void()> SqliteDialect::MakeInterrupt(QSqlDatabase& db) const
{
    sqlite3* connection = engineConnection(db);
    if (!connection)
        return {};
    // The one call SQLite allows from another thread while the connection is in use.
    return [connection] { sqlite3_interrupt(connection); };
}

bool SqliteDialect::CheckWhileRunning(QSqlDatabase& db, const std::function<bool()>* overdue) const
{
    sqlite3* connection = engineConnection(db);
    if (!connection)
        return false;
    // Asked every thousand steps of the engine's program: a fraction of a microsecond's work
    // between the questions, each a read of the clock.
    constexpr int kStepsBetween = 1000;
    if (overdue)
        sqlite3_progress_handler(
            connection, kStepsBetween,
            [](void* check) { return (*static_cast<const std::function<bool()>*>(check))() ? 1 : 0; },
            const_cast<std::function<bool()>*>(overdue));
    else
        sqlite3_progress_handler(connection, 0, nullptr, nullptr);
    return true;
}

SessionInfo SqliteDialect::DescribeSession(QSqlDatabase& db) const
{
    SessionInfo info;
    info.processId = QString::number(QCoreApplication::applicationPid());
    info.hostProcess = info.processId;
    info.hostName = QSysInfo::machineHostName();
    info.serverName = QFileInfo(db.databaseName()).absoluteFilePath();
    info.encrypted = false; // a local file: nothing travels over a network
    return info;
}

bool SqliteDialect::LockRowForEdit(Session& session, const RowLockTarget& row) const
{
    return editlocks::Lock(session, row);
}

void SqliteDialect::UnlockRowForEdit(Session& session, const RowLockTarget& row) const
{
    editlocks::Unlock(session, row);
}

RowLockState SqliteDialect::RowLockStateOf(Session& session, const RowLockTarget& row) const
{
    return editlocks::StateOf(session, row);
}

} // namespace dormo::db
