#pragma once
// The base library's statement object: a statement on a connection with its own timeout,
// read row by row.

#include <memory>

#include <QString>

#include "platform/db/ADODataSet.h"

class TSQL
{
public:
    explicit TSQL(TADOConnection* connection);
    ~TSQL();

    void SetCommandTimeout(int seconds) { m_dataSet->CommandTimeout = seconds; }
    int CommandTimeout() const { return m_dataSet->CommandTimeout; }
    void SetCursorLocationClient() { m_dataSet->CursorLocation = clUseClient; }

    void SetSQL(const QString& text) { m_dataSet->SetCommandText(text); }
    TParameters* Parameters() { return m_dataSet->Parameters(); }
    void Open() { m_dataSet->Open(); }
    // Runs a statement that returns no rows; the number of rows it changed.
    int Execute();
    bool Eof() const { return m_dataSet->Eof(); }
    void Next() { m_dataSet->Next(); }
    TField* FieldByName(const QString& name) { return m_dataSet->FieldByName(name); }
    TDateTime AsDateTime(const QString& name) { return FieldByName(name)->AsDateTime(); }
    TADODataSet* DataSet() { return m_dataSet.get(); }
    TADOConnection* Connection() const { return m_dataSet->Connection(); }

private:
    std::unique_ptr<TADODataSet> m_dataSet;
};
