#include "platform/db/SQL.h"

#include "platform/db/SqlText.h"

TSQL::TSQL(TADOConnection* connection) : m_dataSet(std::make_unique<TADODataSet>())
{
    m_dataSet->SetConnection(connection);
}

TSQL::~TSQL() = default;

int TSQL::Execute()
{
    int affected = 0;
    const QString text = m_dataSet->CommandText();
    Connection()->Run(text, m_dataSet->Parameters()->ValuesFor(dormo::db::ParseSql(text).parameters), &affected);
    return affected;
}
