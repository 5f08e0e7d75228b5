#include "dormo/core/Tex.h"

#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/SqlText.h"
#include "platform/vcl/Exception.h"

namespace {
const QString kNoResultSet = QStringLiteral("CommandText does not return a result set");

TADODataSet* newPrivateDataSet()
{
    auto* ds = new TADODataSet(DataM);
    ds->Prepared = true;
    ds->ParamCheck = false;
    ds->CursorLocation = clUseClient;
    ds->CursorType = ctDynamic;
    ds->CacheSize = 20;
    return ds;
}
} // namespace

void Tex::chooseDataSet()
{
    // The shared dataset serves the first query of a nesting level; a query made while it is
    // open gets a dataset of its own.
    if (!DataM->DMRs->Active()) {
        m_dataSet = DataM->DMRs;
        m_ownsDataSet = false;
    } else {
        m_dataSet = newPrivateDataSet();
        m_ownsDataSet = true;
    }
}

template <typename Action> void Tex::guarded(Action&& action)
{
    TWaitCursor wait;
    try {
        action();
    } catch (const Exception& e) {
        if (e.Message.contains(kNoResultSet))
            return;
        const QString text = QStringLiteral("Data:Tex::Tex\nSQL:%1\nTimeout:%2")
                                 .arg(dormo::db::StatementShape(m_dataSet->CommandText()))
                                 .arg(m_dataSet->CommandTimeout);
        THandleException::SaveToEventLog(e, text);
        m_dataSet->Close();
    }
}

Tex::Tex(const QString& sql, int timeout)
{
    TWaitCursor wait;
    chooseDataSet();
    if (timeout != -1) {
        m_savedTimeout = m_dataSet->CommandTimeout;
        m_dataSet->CommandTimeout = timeout;
    }
    m_dataSet->SetConnection(DataM->EC->Connection());
    m_dataSet->SetCommandText(sql);
    if (!sql.isEmpty())
        guarded([this] { m_dataSet->Open(); });
}

Tex::Tex(TADOConnection* connection, const QString& sql, int timeout)
{
    TWaitCursor wait;
    m_dataSet = newPrivateDataSet();
    m_ownsDataSet = true;
    if (timeout != -1) {
        m_savedTimeout = m_dataSet->CommandTimeout;
        m_dataSet->CommandTimeout = timeout;
    }
    m_dataSet->SetConnection(connection);
    m_dataSet->SetCommandText(sql);
    if (!sql.isEmpty())
        guarded([this] { m_dataSet->Open(); });
}

Tex::Tex(TADOCommand* command)
{
    TWaitCursor wait;
    chooseDataSet();
    m_dataSet->SetCommandText(command->CommandText());
    guarded([this, command] { m_dataSet->SetRecordset(command->Execute()); });
}

Tex::Tex(TADOCommand* command, const QString& sql)
{
    TWaitCursor wait;
    chooseDataSet();
    m_dataSet->SetCommandText(sql);
    guarded([this, command, &sql] { m_dataSet->SetRecordset(command->Connection()->Execute(sql)); });
}

Tex::Tex(TADODataSet* dataSet, TADOCommand* command, bool ownsDataSet)
    : m_ownsDataSet(ownsDataSet), m_dataSet(dataSet)
{
    TWaitCursor wait;
    if (command) {
        if (m_dataSet->CommandText().isEmpty())
            m_dataSet->SetCommandText(command->CommandText());
        guarded([this, command] { m_dataSet->SetRecordset(command->Execute()); });
    }
}

Tex::~Tex()
{
    TWaitCursor wait;
    m_dataSet->Close();
    if (m_ownsDataSet) {
        delete m_dataSet;
    } else if (m_savedTimeout >= 0) {
        m_dataSet->CommandTimeout = m_savedTimeout;
    }
}

TField* Tex::Field(int index) const
{
    return m_dataSet->Fields(index);
}

TField* Tex::FieldByName(const QString& name) const
{
    return m_dataSet->FieldByName(name);
}

bool Tex::Eof() const
{
    return m_dataSet->Eof();
}

void Tex::Next()
{
    m_dataSet->Next();
}

std::unique_ptr<QStringList> Tex::FirstColumnList()
{
    if (Eof())
        return nullptr;
    auto list = std::make_unique<QStringList>();
    for (; !Eof(); Next())
        list->append(Field(0)->AsString());
    return list;
}
