#include "platform/db/ADOConnection.h"

#include <memory>

#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/ProcedureSets.h"
#include "platform/db/Session.h"
#include "platform/db/SqlText.h"
#include "platform/vcl/Exception.h"

using namespace dormo::db;

TADOConnection::TADOConnection(QObject* owner) : QObject(owner) {}

TADOConnection::~TADOConnection()
{
    Close();
}

void TADOConnection::SetConnectionString(const QString& text)
{
    if (text == m_connectionString)
        return;
    Close();
    m_connectionString = text;
}

void TADOConnection::Open()
{
    if (m_session)
        return;
    if (m_connectionString.isEmpty())
        throw EADOError(QStringLiteral("Missing Connection or ConnectionString"));
    m_session = Session::Open(ConnectionSettings::Parse(m_connectionString), !OwnConnection);
}

std::shared_ptr<SessionInterrupt> TADOConnection::Interrupter() const
{
    return requireSession().Interrupter();
}

void TADOConnection::Close()
{
    if (!m_session)
        return;
    // What this connection left uncommitted does not survive it.
    try {
        while (InTransaction())
            RollbackTrans();
    } catch (const Exception&) {
    }
    m_session.reset();
}

Session& TADOConnection::requireSession() const
{
    if (!m_session)
        throw EADOError(QStringLiteral("Operation is not allowed when the object is closed"));
    return *m_session;
}

std::shared_ptr<Session> TADOConnection::activeSession() const
{
    if (m_session && m_session->InTransaction(this))
        return m_session;
    if (m_leader && m_leader != this) {
        std::shared_ptr<Session> led = m_leader->m_session;
        if (led && led != m_session && (led->WriteTransactionOpen() || led->InTransaction(this)))
            return led;
    }
    return m_session;
}

Session& TADOConnection::transactionSession() const
{
    if (m_session && !m_session->InTransaction(this) && m_leader && m_leader->m_session &&
        m_leader->m_session->InTransaction(this))
        return *m_leader->m_session;
    return requireSession();
}

int TADOConnection::BeginTrans()
{
    Open();
    return activeSession()->Begin(this);
}

void TADOConnection::CommitTrans()
{
    transactionSession().Commit(this);
}

void TADOConnection::RollbackTrans()
{
    transactionSession().Rollback(this);
}

void TADOConnection::RunInTransaction(const std::function<bool(TADOConnection&)>& work)
{
    BeginTrans();
    try {
        if (work(*this))
            CommitTrans();
        else
            RollbackTrans();
    } catch (...) {
        RollbackTrans();
        throw;
    }
}

bool TADOConnection::InTransaction() const
{
    return m_session && transactionSession().InTransaction(this);
}

namespace {
// The columns of a statement's rows: those its kept statement was read with last time, or read
// now (names as the statement spells them, kinds as the engine declares them) and kept with it.
// A prepared statement gives rows of the same columns at every run; the schema changing under it
// drops the kept statement with its columns (see Session).
std::shared_ptr<const ResultColumns> resultColumns(const Session& session, const ParsedSql& parsed, Statement& query)
{
    std::shared_ptr<const ResultColumns>& kept = query.get_deleter().columns;
    const Dialect& dialect = session.dialect();
    const QSqlRecord record = query->record();
    const int preparedAgain = dialect.TimesPreparedAgain(*query);
    if (kept && kept->names.size() == record.count() && kept->preparedAgain == preparedAgain)
        return kept;
    QStringList names;
    names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    auto columns = std::make_shared<ResultColumns>(dialect.ResultColumnNames(names, parsed.text),
                                                   dialect.ResultColumnKinds(*query));
    columns->preparedAgain = preparedAgain;
    kept = std::move(columns);
    return kept;
}
} // namespace

Recordset TADOConnection::Run(const QString& sql, const QVariantList& values, int* rowsAffected)
{
    return Run(ParseSql(sql), values, rowsAffected);
}

Recordset TADOConnection::Run(const ParsedSql& parsed, const QVariantList& values, int* rowsAffected)
{
    Open();
    const QVariantList bound = values;
    std::shared_ptr<Session> session = activeSession();
    auto query = session->Run(parsed, bound);
    if (rowsAffected)
        *rowsAffected = query->numRowsAffected();
    if (!query->isSelect())
        return nullptr;
    std::shared_ptr<const ResultColumns> columns = resultColumns(*session, parsed, query);
    // A statement that only reads may run again to give back rows a forward read has passed;
    // one that writes (insert … returning, say) must not: its cursor keeps the rows it passes.
    QueryCursor::Reopen reopen;
    if (IsReadingStatement(parsed.text)) {
        std::weak_ptr<Session> weak = session;
        reopen = [weak, parsed, bound]() {
            auto live = weak.lock();
            if (!live)
                throw EADOError(QStringLiteral("Operation is not allowed when the object is closed"));
            return live->Run(parsed, bound);
        };
    }
    QueryCursor::Describe describe = [weak = std::weak_ptr<Session>(session), parsed, bound](const QSqlError& error) {
        const auto live = weak.lock();
        return live ? live->DescribeFailure(error, parsed, bound) : error.text();
    };
    return std::make_shared<QueryCursor>(std::move(query), std::move(reopen), std::move(columns), std::move(describe));
}

Recordset TADOConnection::Execute(const QString& sql)
{
    return Run(sql, {});
}

Recordset TADOConnection::Execute(const QString& sql, int& rowsAffected)
{
    return Run(sql, {}, &rowsAffected);
}

namespace {
QVariantList valuesByName(const ParsedSql& parsed, const QVariantMap& params)
{
    QVariantList values;
    values.reserve(parsed.parameters.size());
    for (const QString& name : parsed.parameters) {
        auto it = params.constFind(name);
        if (it == params.constEnd()) {
            for (auto i = params.constBegin(); i != params.constEnd(); ++i) {
                if (TParameters::SameName(i.key(), name)) {
                    it = i;
                    break;
                }
            }
        }
        if (it == params.constEnd())
            throw EADOError(QStringLiteral("Parameter '%1' not found").arg(name));
        values.append(it.value());
    }
    return values;
}

QVariantList valuesByName(const QString& sql, const QVariantMap& params)
{
    return valuesByName(ParseSql(sql), params);
}
} // namespace

bool TADOConnection::ReadRows(const QString& sql, const QVariantMap& params, dormo::db::RowSink& sink)
{
    Open();
    const ParsedSql parsed = ParseSql(sql);
    return activeSession()->ReadRows(parsed, valuesByName(parsed, params), sink);
}

Recordset TADOConnection::Query(const QString& sql, const QVariantMap& params)
{
    return Run(sql, valuesByName(sql, params));
}

int TADOConnection::Exec(const QString& sql, const QVariantMap& params)
{
    int affected = 0;
    Run(sql, valuesByName(sql, params), &affected);
    return affected;
}

void TADOConnection::ExecWhenTransactionWrites(const QString& sql, const QVariantMap& params,
                                               std::function<void(const QString& message)> onFailure)
{
    Open();
    activeSession()->RunWhenTransactionWrites(ParseSql(sql), valuesByName(sql, params), std::move(onFailure));
}

QVariant TADOConnection::Scalar(const QString& sql, const QVariantMap& params)
{
    Recordset rows = Query(sql, params);
    if (!rows || rows->AtEnd() || rows->ColumnCount() == 0)
        return {};
    return rows->Value(0);
}

std::vector<RowSet> dormo::db::ExecProcSets(TADOConnection& connection, const QString& name, const QVariantList& args)
{
    const Procedure& procedure = RequireProcedure(name);
    TParameters params;
    for (int i = 0; i < procedure.parameters.size(); ++i)
        params.CreateParameter(procedure.parameters[i], ftVariant, pdInput, 0, i < args.size() ? args[i] : QVariant());
    return CallProcedure(connection, procedure, params);
}

Recordset TADOConnection::ExecProc(const QString& name, const QVariantList& args)
{
    std::vector<RowSet> results = dormo::db::ExecProcSets(*this, name, args);
    if (results.empty())
        return nullptr;
    return std::make_shared<RowSetCursor>(std::move(results.front()));
}

const Dialect& TADOConnection::dialect() const
{
    if (m_session)
        return m_session->dialect();
    return Dialect::For(ConnectionSettings::Parse(m_connectionString).engine);
}

std::shared_ptr<Session> TADOConnection::session() const
{
    return activeSession();
}

bool TADOConnection::HasTable(const QString& name) const
{
    const std::shared_ptr<Session> current = activeSession();
    return current && current->database().tables().contains(name, Qt::CaseInsensitive);
}

SessionInfo TADOConnection::DescribeSession() const
{
    QSqlDatabase db = requireSession().database();
    return requireSession().dialect().DescribeSession(db);
}

#include "moc_ADOConnection.cpp"
