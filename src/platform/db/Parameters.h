#pragma once
// Named parameters of a command or dataset ("parID" for ":parID" in the text, "@Rok" for a
// procedure). Names compare without case and without a leading "@".

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

enum TParameterDirection
{
    pdUnknown,
    pdInput,
    pdOutput,
    pdInputOutput,
    pdReturnValue
};

enum TFieldType
{
    ftUnknown,
    ftString,
    ftInteger,
    ftFloat,
    ftCurrency,
    ftBoolean,
    ftDate,
    ftDateTime,
    ftBlob,
    ftWideString,
    ftLargeint,
    ftBCD,
    ftVariant,
    ftTime
};

class TParameter
{
public:
    QString Name;
    QVariant Value;
    TFieldType DataType = ftUnknown;
    TParameterDirection Direction = pdInput;
    int Size = 0;
};

class TParameters
{
public:
    // The parameter of that name; raises EADOError "Parameter 'x' not found" when missing.
    TParameter* ParamByName(const QString& name);
    TParameter* FindParam(const QString& name);
    TParameter* CreateParameter(const QString& name, TFieldType type, TParameterDirection direction, int size,
                                const QVariant& value);
    int Count() const { return int(m_items.size()); }
    TParameter* Items(int index) { return m_items.at(size_t(index)).get(); }
    void Clear() { m_items.clear(); }

    // Re-reads the parameter names of a statement text: names still used keep their values,
    // the others go.
    void ParseSQL(const QString& sql);
    // The values to bind for the names of a parsed statement, in their order.
    QVariantList ValuesFor(const QStringList& names);

    static bool SameName(const QString& a, const QString& b);

private:
    std::vector<std::unique_ptr<TParameter>> m_items;
};
