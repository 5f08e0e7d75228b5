#include "platform/db/ADOCommand.h"

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/vcl/Exception.h"

using namespace dormo::db;

TADOCommand::TADOCommand(QObject* owner) : QObject(owner) {}

TADOCommand::~TADOCommand() = default;

void TADOCommand::SetCommandText(const QString& text)
{
    m_commandText = text;
    if (CommandType != cmdStoredProc)
        m_parameters.ParseSQL(text);
}

TADOConnection* TADOCommand::requireConnection() const
{
    if (!m_connection)
        throw EADOError(QStringLiteral("Missing Connection or ConnectionString"));
    return m_connection;
}

Recordset TADOCommand::Execute()
{
    int ignored = 0;
    return Execute(ignored);
}

Recordset TADOCommand::Execute(int& rowsAffected)
{
    TADOConnection* connection = requireConnection();
    m_moreResults.clear();
    if (CommandType == cmdStoredProc) {
        std::vector<RowSet> results = CallProcedure(*connection, RequireProcedure(m_commandText), m_parameters);
        rowsAffected = -1;
        if (results.empty())
            return nullptr;
        for (size_t i = 1; i < results.size(); ++i)
            m_moreResults.push_back(std::move(results[i]));
        return std::make_shared<RowSetCursor>(std::move(results.front()));
    }
    const ParsedSql parsed = ParseSql(m_commandText);
    return connection->Run(m_commandText, m_parameters.ValuesFor(parsed.parameters), &rowsAffected);
}

Recordset TADOCommand::NextRecordset()
{
    if (m_moreResults.empty())
        return nullptr;
    RowSet next = std::move(m_moreResults.front());
    m_moreResults.erase(m_moreResults.begin());
    return std::make_shared<RowSetCursor>(std::move(next));
}

#include "moc_ADOCommand.cpp"
