#pragma once
// A statement or procedure call on a connection, with named parameters.

#include <QObject>
#include <QString>

#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/Parameters.h"

enum TCommandType
{
    cmdUnknown,
    cmdText,
    cmdTable,
    cmdStoredProc
};

enum TExecuteOption
{
    eoNone = 0,
    eoExecuteNoRecords = 1
};

class TADOCommand : public QObject
{
    Q_OBJECT
public:
    explicit TADOCommand(QObject* owner = nullptr);
    ~TADOCommand() override;

    TADOConnection* Connection() const { return m_connection; }
    void SetConnection(TADOConnection* connection) { m_connection = connection; }

    QString CommandText() const { return m_commandText; }
    // Setting the text of a statement re-reads its parameter names.
    void SetCommandText(const QString& text);

    TCommandType CommandType = cmdText;
    int CommandTimeout = 30;
    bool ParamCheck = true;
    bool Prepared = false;
    int ExecuteOptions = eoNone;

    TParameters* Parameters() { return &m_parameters; }

    // Runs the statement or procedure; its rows (a procedure's first row set), or null when it
    // returns none. Raises EADOError on failure.
    dormo::db::Recordset Execute();
    dormo::db::Recordset Execute(int& rowsAffected);
    // The further row sets of the last procedure call, one per call.
    dormo::db::Recordset NextRecordset();

private:
    TADOConnection* requireConnection() const;

    QPointer<TADOConnection> m_connection;
    QString m_commandText;
    TParameters m_parameters;
    std::vector<dormo::db::RowSet> m_moreResults;
};
