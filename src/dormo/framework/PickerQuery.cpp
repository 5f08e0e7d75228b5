#include "dormo/framework/PickerQuery.h"

#include <QRegularExpression>

#include "dormo/core/Data.h"
#include "dormo/core/Tex.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/Parameters.h"

std::unique_ptr<Tex> OpenPickerQuery(const QString& sql, const QVariantMap& values)
{
    TADOCommand command;
    command.SetConnection(DataM->EditConnection);
    command.SetCommandText(sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        command.Parameters()->ParamByName(it.key())->Value = it.value();
    return std::make_unique<Tex>(&command);
}

bool IsPlainColumnName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return plain.match(name).hasMatch();
}
