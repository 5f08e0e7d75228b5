#include "platform/db/ADODataSet.h"

#include "platform/db/SqlText.h"
#include "platform/vcl/Exception.h"

using namespace dormo::db;

namespace {
const QString kNoResultSet = QStringLiteral("CommandText does not return a result set");
}

TADODataSet::TADODataSet(QObject* owner) : QObject(owner) {}

TADODataSet::~TADODataSet() = default;

void TADODataSet::SetConnection(TADOConnection* connection)
{
    if (connection != m_connection)
        Close();
    m_connection = connection;
}

void TADODataSet::SetCommandText(const QString& text)
{
    Close();
    m_commandText = text;
    m_parameters.ParseSQL(text);
}

void TADODataSet::Open()
{
    if (Active())
        return;
    if (!m_connection)
        throw EADOError(QStringLiteral("Missing Connection or ConnectionString"));
    const ParsedSql parsed = ParseSql(m_commandText);
    dormo::db::Recordset rows = m_connection->Run(m_commandText, m_parameters.ValuesFor(parsed.parameters));
    if (!rows)
        throw EADOError(kNoResultSet);
    attach(std::move(rows));
}

void TADODataSet::Close()
{
    m_nameHits.clear();
    m_nextHit = 0;
    m_fields.clear();
    m_cursor.reset();
}

void TADODataSet::SetRecordset(dormo::db::Recordset recordset)
{
    Close();
    if (!recordset)
        throw EADOError(kNoResultSet);
    attach(std::move(recordset));
}

void TADODataSet::attach(dormo::db::Recordset recordset)
{
    m_cursor = std::move(recordset);
    const QStringList& names = m_cursor->ColumnNames();
    m_fields.reserve(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i)
        m_fields.push_back(std::make_unique<TField>(this, i, names[i]));
}

void TADODataSet::requireActive() const
{
    if (!m_cursor)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

bool TADODataSet::Eof() const
{
    return !m_cursor || m_cursor->AtEnd();
}

bool TADODataSet::Bof() const
{
    return !m_cursor || m_cursor->AtStart();
}

bool TADODataSet::IsEmpty() const
{
    return !m_cursor || (m_cursor->AtEnd() && m_cursor->AtStart());
}

void TADODataSet::Next()
{
    requireActive();
    m_cursor->Next();
}

void TADODataSet::Prior()
{
    requireActive();
    m_cursor->Prior();
}

void TADODataSet::First()
{
    requireActive();
    m_cursor->First();
}

void TADODataSet::Last()
{
    requireActive();
    m_cursor->Last();
}

int TADODataSet::RecordCount()
{
    return m_cursor ? m_cursor->RowCount() : 0;
}

int TADODataSet::RecNo() const
{
    return m_cursor ? m_cursor->Position() + 1 : 0;
}

TField* TADODataSet::Fields(int index)
{
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_fields[size_t(index)].get();
}

TField* TADODataSet::findField(const QString& name)
{
    if (!m_cursor)
        return nullptr;
    const size_t hits = m_nameHits.size();
    for (size_t i = 0; i < hits; ++i) {
        const NameHit& hit = m_nameHits[i];
        if (hit.name.constData() == name.constData() && hit.name.size() == name.size()) {
            m_nextHit = i + 1 < hits ? i + 1 : 0;
            return hit.field;
        }
    }
    for (const NameHit& hit : m_nameHits) {
        if (hit.name == name)
            return hit.field;
    }
    const int index = m_cursor->ColumnIndex(name);
    if (index < 0)
        return nullptr;
    // Bounded by the names a statement is asked for; a loop building names anew each time
    // would keep adding, so the list starts over past a generous size.
    if (m_nameHits.size() >= size_t(4 * m_fields.size() + 16))
        m_nameHits.clear();
    m_nameHits.push_back({name, m_fields[size_t(index)].get()});
    m_nextHit = 0;
    return m_nameHits.back().field;
}

TField* TADODataSet::fieldByName(const QString& name)
{
    if (TField* f = findField(name))
        return f;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName().isEmpty() ? QStringLiteral("DataSet") : objectName(), name));
}

#include "moc_ADODataSet.cpp"
