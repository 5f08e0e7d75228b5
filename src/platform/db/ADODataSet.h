#pragma once
// The rows of a statement (or of a recordset handed over by a command), read through fields.

#include <memory>
#include <vector>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"

enum TCursorType
{
    ctUnspecified,
    ctOpenForwardOnly,
    ctKeyset,
    ctDynamic,
    ctStatic
};

class TADODataSet : public QObject
{
    Q_OBJECT
public:
    explicit TADODataSet(QObject* owner = nullptr);
    ~TADODataSet() override;

    TADOConnection* Connection() const { return m_connection; }
    void SetConnection(TADOConnection* connection);

    QString CommandText() const { return m_commandText; }
    // Re-reads the parameter names of the text.
    void SetCommandText(const QString& text);
    TParameters* Parameters() { return &m_parameters; }

    // Kept for the callers that set them; the engines here do not use them.
    int CommandTimeout = 30;
    bool ParamCheck = true;
    bool Prepared = false;
    int CacheSize = 1;
    TCursorLocation CursorLocation = clUseClient;
    TCursorType CursorType = ctKeyset;

    // Runs the text on the connection. A statement that returns no rows is executed and then
    // raises EADOError "CommandText does not return a result set" (callers tell a query from a
    // command by it); the dataset stays closed.
    void Open();
    void Close();
    bool Active() const { return m_cursor != nullptr; }
    void SetActive(bool active) { active ? Open() : Close(); }

    // Takes rows a command returned. A null recordset (a statement without rows) raises the
    // same "CommandText does not return a result set".
    void SetRecordset(dormo::db::Recordset recordset);
    dormo::db::Recordset Recordset() const { return m_cursor; }

    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    void Next();
    void Prior();
    void First();
    void Last();
    int RecordCount();
    int RecNo() const;

    int FieldCount() const { return int(m_fields.size()); }
    // The field at a 0-based position; raises EDatabaseError when out of range.
    TField* Fields(int index);
    // Raises EDatabaseError "Field 'x' not found" when the row has no such column.
    TField* FieldByName(const QString& name)
    {
        TField* field = nextHit(name);
        return field ? field : fieldByName(name);
    }
    TField* FindField(const QString& name)
    {
        TField* field = nextHit(name);
        return field ? field : findField(name);
    }

    QVariant ValueAt(int index) const { return m_cursor ? m_cursor->Value(index) : QVariant(); }
    // The value as the engine gave it (see Cursor::RawValue).
    QVariant RawValueAt(int index) const { return m_cursor ? m_cursor->RawValue(index) : QVariant(); }

private:
    void attach(dormo::db::Recordset recordset);
    void requireActive() const;
    TField* findField(const QString& name);
    TField* fieldByName(const QString& name);

    QPointer<TADOConnection> m_connection;
    QString m_commandText;
    TParameters m_parameters;
    dormo::db::Recordset m_cursor;
    std::vector<std::unique_ptr<TField>> m_fields;

    // The names asked of this statement and their fields: a reading loop asks for the same
    // names on every row, mostly as the same literal, so a name is resolved once per statement
    // and found again by the address of its text (the list holds the text, so the address
    // cannot be taken by another text meanwhile).
    struct NameHit
    {
        QString name;
        TField* field = nullptr;
    };
    std::vector<NameHit> m_nameHits;
    size_t m_nextHit = 0; // the hit tried first by the next look-up

    // A reading loop asks for its names in the same order on every row: the name after the last
    // one asked is tried first.
    TField* nextHit(const QString& name)
    {
        if (m_nextHit >= m_nameHits.size())
            return nullptr;
        const NameHit& hit = m_nameHits[m_nextHit];
        if (hit.name.constData() != name.constData() || hit.name.size() != name.size())
            return nullptr;
        m_nextHit = m_nextHit + 1 < m_nameHits.size() ? m_nextHit + 1 : 0;
        return hit.field;
    }
};
