#include "database/Schema.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QResource>
#include <QSet>

#include "platform/db/ADOConnection.h"
#include "platform/db/ChangeCounters.h"
#include "platform/db/Session.h"
#include "platform/db/TrigramIndex.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {
const QString kScriptFolder = QStringLiteral(":/dormo/schema");

// "create change counter NAME on TABLE in COUNTERTABLE company EXPRESSION [company EXPRESSION ...]":
// the engine's triggers of the counter (see platform/db/ChangeCounters.h); no value for any other
// statement.
std::optional<QStringList> changeCounterStatements(const db::Dialect& dialect, const QString& statement)
{
    static const QRegularExpression pattern(
        QStringLiteral("^create\\s+change\\s+counter\\s+(\\w+)\\s+on\\s+(\\w+)\\s+in\\s+(\\w+)\\s+company\\s(.+)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression company(QStringLiteral("\\scompany\\s"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(statement.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    QStringList companies;
    for (const QString& expression : match.captured(4).split(company))
        companies << expression.trimmed();
    return db::CreateChangeCounterSql(dialect, match.captured(1), match.captured(2), match.captured(3), companies);
}

int applyScripts(TADOConnection& connection, const db::Dialect& dialect, QSqlDatabase& engine);

QString readScript(const QString& name)
{
    QFile f(kScriptFolder + u'/' + name);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Brak skryptu bazy danych %1.").arg(name));
    return QString::fromUtf8(f.readAll());
}
// The folder of the scripts among the program's resources, which lists its entries' names.
class ScriptFolder final : public QResource
{
public:
    ScriptFolder() : QResource(kScriptFolder) {}
    using QResource::children;
};

// Puts names of scripts in their order: by the numbers the names begin with (107 after 99), then
// by name. Each name's number is read once, not at every comparison.
void sortScripts(QStringList& names)
{
    std::vector<std::pair<int, QString>> keyed;
    keyed.reserve(size_t(names.size()));
    for (QString& name : names) {
        const qsizetype underscore = name.indexOf(u'_');
        const int number = QStringView(name).left(underscore < 0 ? name.size() : underscore).toInt();
        keyed.emplace_back(number, std::move(name));
    }
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto& [number, name] : keyed)
        names.append(std::move(name));
}
} // namespace

QStringList SchemaScripts()
{
    // The scripts in the order of their numbers (107 after 99), then of their names: the names
    // read from the resource folder's own list (a directory listing would look up every entry's
    // details) and sorted here.
    QStringList names;
    for (QString& name : ScriptFolder().children()) {
        if (name.endsWith(QLatin1String(".sql")))
            names.append(std::move(name));
    }
    sortScripts(names);
    return names;
}

QStringList SplitStatements(const QString& script)
{
    QStringList statements;
    QString current;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && !(script[j] == c && !(j + 1 < n && script[j + 1] == c)))
                j += (script[j] == c) ? 2 : 1;
            current += QStringView(script).mid(i, std::min(j + 1, n) - i);
            i = j;
            continue;
        }
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            while (i < n && script[i] != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        if (c == u';') {
            if (!current.trimmed().isEmpty())
                statements.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

QStringList AppliedScripts(TADOConnection& connection)
{
    QStringList names;
    auto rows = connection.Query(QStringLiteral("select SCRIPT from SCHEMA_VERSION order by SCRIPT"));
    for (; rows && !rows->AtEnd(); rows->Next())
        names.append(rows->Value(0).toString());
    sortScripts(names);
    return names;
}

int ApplySchema(TADOConnection& connection)
{
    connection.Open();
    QSqlDatabase engine = connection.session()->database();
    const db::Dialect& dialect = connection.dialect();
    dialect.BeginSchemaUpdate(engine);
    try {
        const int count = applyScripts(connection, dialect, engine);
        dialect.EndSchemaUpdate(engine);
        return count;
    } catch (...) {
        dialect.EndSchemaUpdate(engine);
        throw;
    }
}

namespace {
// SQLite keeps a value of any length whatever its column declares and has no statement to change a
// column's type: a script widening a column does so for the server engine alone.
bool changesAColumnsType(const QString& statement)
{
    static const QRegularExpression pattern(QStringLiteral("^alter\\s+table\\s+\\w+\\s+alter\\s+column\\s+\\w+\\s+type\\s"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(statement.trimmed()).hasMatch();
}

// "create trigram index NAME on TABLE (COLUMN) key KEY", and "refresh trigram index …" for an
// index made by an earlier version: each engine builds and keeps such an index its own way (see
// platform/db/TrigramIndex.h), so the statement stands for the engine's own (possibly none); no
// value for any other statement.
std::optional<QStringList> trigramIndexStatements(const db::Dialect& dialect, const QString& statement)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(create|refresh)\\s+trigram\\s+index\\s+(\\w+)\\s+on\\s+(\\w+)\\s*\\(\\s*(\\w+)\\s*\\)\\s+key\\s+(\\w+)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(statement.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const auto spell = match.captured(1).compare(QLatin1String("create"), Qt::CaseInsensitive) == 0
                           ? &db::CreateTrigramIndexSql
                           : &db::RefreshTrigramIndexSql;
    return spell(dialect, match.captured(2), match.captured(3), match.captured(4), match.captured(5));
}

int applyScripts(TADOConnection& connection, const db::Dialect& dialect, QSqlDatabase& engine)
{
    connection.Exec(QStringLiteral("create table if not exists SCHEMA_VERSION ("
                                   "SCRIPT varchar(100) primary key, APPLIED_AT varchar(30) not null)"));
    const QStringList known = SchemaScripts();
    const QSet<QString> knownSet(known.cbegin(), known.cend());
    // Read unsorted: only asked whether a script is among them.
    QSet<QString> applied;
    auto rows = connection.Query(QStringLiteral("select SCRIPT from SCHEMA_VERSION"));
    for (; rows && !rows->AtEnd(); rows->Next())
        applied.insert(rows->Value(0).toString());
    for (const QString& name : applied) {
        if (!knownSet.contains(name))
            throw Exception(QStringLiteral("Baza danych pochodzi z nowszej wersji programu (skrypt %1). "
                                           "Zaktualizuj program.")
                                .arg(name));
    }
    int count = 0;
    for (const QString& name : known) {
        if (applied.contains(name))
            continue;
        const QStringList statements = SplitStatements(readScript(name));
        connection.BeginTrans();
        try {
            for (const QString& statement : statements) {
                if (dialect.engine() == db::Engine::SQLite && changesAColumnsType(statement))
                    continue;
                if (const auto spelled = changeCounterStatements(dialect, statement)) {
                    for (const QString& part : *spelled)
                        connection.Exec(part);
                    continue;
                }
                if (const auto spelled = trigramIndexStatements(dialect, statement)) {
                    for (const QString& part : *spelled)
                        connection.Exec(part);
                    continue;
                }
                connection.Exec(statement);
            }
            dialect.AfterSchemaScript(engine);
            connection.Exec(QStringLiteral("insert into SCHEMA_VERSION (SCRIPT, APPLIED_AT) values (:s, :t)"),
                            {{QStringLiteral("s"), name},
                             {QStringLiteral("t"), QDateTime::currentDateTime().toString(Qt::ISODate)}});
            connection.CommitTrans();
        } catch (...) {
            connection.RollbackTrans();
            throw;
        }
        ++count;
    }
    return count;
}
} // namespace

} // namespace dormo::database
