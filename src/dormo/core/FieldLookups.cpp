#include "dormo/core/FieldLookups.h"

#include <memory>

#include "dormo/core/Data.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/Tex.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/vcl/Exception.h"

namespace {

// A statement with bound values through the query object on EC's connection: a failing
// statement is logged there and reads as empty.
std::unique_ptr<Tex> openBound(const QString& sql, const QVariantMap& values)
{
    TADOCommand command;
    command.SetConnection(DataM->EC->Connection());
    command.SetCommandText(sql);
    TParameters* parameters = command.Parameters();
    for (int i = 0; i < parameters->Count(); ++i) {
        TParameter* parameter = parameters->Items(i);
        auto value = values.constBegin();
        while (value != values.constEnd() && !TParameters::SameName(value.key(), parameter->Name))
            ++value;
        if (value == values.constEnd())
            throw EADOError(QStringLiteral("Parameter '%1' not found").arg(parameter->Name));
        parameter->Value = value.value();
    }
    return std::make_unique<Tex>(&command);
}

// The first row's Pola when the rows fit the single-row flag: exactly one row with it, any
// number without it. Null when they do not.
QVariant fittingValue(Tex& rows, bool single)
{
    if (rows.Eof()) return {};
    const QVariant value = rows.FieldByName(QStringLiteral("Pola"))->Value();
    if (single) {
        rows.Next();
        if (!rows.Eof()) return {};
    }
    return value;
}

QString selectPola(const QString& expression, const bInfo& info, const QString& condition)
{
    return QStringLiteral("select ") + expression + QStringLiteral(" as Pola from ") + info.Tabela +
           QStringLiteral(" where ") + condition;
}

} // namespace

std::unique_ptr<Tex> OpenBoundQuery(const QString& sql, const QVariantMap& values)
{
    return openBound(sql, values);
}

QVariant GetObjectFieldValue(const QString& expression, int type, int id, bool single,
                             const QVariant& defaultValue)
{
    const bInfo* info = FindBrowserInfo(type, true);
    if (!info) return defaultValue;
    try {
        auto rows = openBound(selectPola(expression, *info, info->Klucz + QStringLiteral(" = :id")),
                              {{QStringLiteral("id"), id}});
        const QVariant value = fittingValue(*rows, single);
        return value.isNull() ? defaultValue : value;
    } catch (const Exception& e) {
        MsgBox(QStringLiteral("Wystąpił wyjątek ") + e.Message, QStringLiteral("Uwaga"), 0, 0);
        return QString();
    }
}

QString GetObjectFieldText(const QString& expression, int type, const QString& condition, bool single,
                           const QVariantMap& values)
{
    const bInfo* info = FindBrowserInfo(type, true);
    if (!info) return {};
    auto rows = openBound(selectPola(expression, *info, condition), values);
    return dormo::db::VariantToString(fittingValue(*rows, single));
}

TDateTime GetTableLastUpdate(const QString& table)
{
    if (table.trimmed().isEmpty()) return {};
    auto rows = openBound(QStringLiteral("select ZMIANA from KP_ZMIANA_TABELI where TABELA = :tabela"),
                          {{QStringLiteral("tabela"), table.trimmed().toUpper()}});
    if (rows->Eof() || rows->Field(0)->IsNull()) return {};
    return TDateTime(rows->Field(0)->AsFloat());
}
