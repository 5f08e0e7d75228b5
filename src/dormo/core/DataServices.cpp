// The data module's mail entry points and statement-parameter helpers.
#include <QFile>

#include "dormo/core/Data.h"
#include "dormo/core/MailHooks.h"
#include "platform/db/ConnectionString.h"
#include "platform/tools/DayNumbers.h"

namespace {

// A text the callers hand over as a list of its own: none when it is empty.
QStringList listOf(const QString& text)
{
    return text.isEmpty() ? QStringList() : QStringList{text};
}

} // namespace

void TDataM::SendMail(const QString& recipient, const QString& subject, const QString& body)
{
    if (KlientPocztyWbudowany)
        SendBuiltInMail(listOf(recipient), subject, body, QStringList());
    else
        SendSystemMail(recipient, subject, body, QString(), QString());
}

void TDataM::SendMailWithAttachments(const QString& recipient, const QString& subject, const QString& body,
                                     const QString& attachmentPath, const QString& attachmentName)
{
    if (KlientPocztyWbudowany)
        SendBuiltInMail(listOf(recipient), subject, body, listOf(attachmentPath));
    else
        SendSystemMail(recipient, subject, body, attachmentPath, attachmentName);
    // Reached only when the message was handed on: a failed send keeps the file.
    if (!attachmentPath.isEmpty() && QFile::exists(attachmentPath)) QFile::remove(attachmentPath);
}

void TDataM::SetDateParameter(TParameter* parameter, const TDateTime& date)
{
    SetDateParameterFor(TConnectionString::GetProvider(), parameter, date);
}

void TDataM::SetDateParameterFor(int providerKind, TParameter* parameter, const TDateTime& date)
{
    if (providerKind == DayNumberProvider) {
        parameter->DataType = ftInteger;
        parameter->Value = DayNumber(date, DayCount::Sql);
    } else {
        parameter->Value = QVariant::fromValue(date);
    }
}

void TDataM::SetOptionalDateParameter(TParameter* parameter, const TDateTime& date)
{
    if (date.Val == 0.0)
        SetIntegerParameter(parameter);
    else
        SetDateParameter(parameter, date);
}

void TDataM::SetIntegerParameter(TParameter* parameter)
{
    // Callers mean NULL: a value left from an earlier run of the command must not be stored. A
    // null of a type, so the command's description tells it from a value never given.
    parameter->DataType = ftInteger;
    parameter->Value = QVariant(QMetaType::fromType<int>());
}

void TDataM::AddParameter(TADOCommand* command, TFieldType dataType, TParameterDirection direction,
                          const QVariant& value, const QString& name)
{
    if (!command) return;
    command->Parameters()->CreateParameter(name, dataType, direction, 0, value);
}
