// The data module's change history and the joining of a column's values.
#include <optional>

#include <QLocale>

#include "dormo/core/Data.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/Scoped.h"
#include "platform/vcl/FormatDateTime.h"

namespace {

// Dates travel as ISO text in the rows, so a column is a date column when its values are
// dates of their own type or such texts.
bool isDateValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return true;
    case QMetaType::QString:
        return TDateTime::FromIsoText(value.toString().trimmed()).has_value();
    default:
        return value.metaType() == QMetaType::fromType<TDateTime>();
    }
}

// The format is in the letters of FormatDateTime.h ("mmmm yyyy").
QString formatDate(const TDateTime& value, const QString& format)
{
    return FormatDateTime(format, value.ToQDateTime());
}

} // namespace

void TDataM::UpdateHistory(int type, int mode, int documentId, const QString& documentNumber, int ownerId,
                           int bufferFlag, const QString& ownerName, QWidget* form)
{
    TWaitCursor wait;
    TParameters* parameters = HistoryCommand->Parameters();
    if (parameters->Count() == 0) {
        parameters->CreateParameter(QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, {});
        parameters->CreateParameter(QStringLiteral("@TypOperacji"), ftInteger, pdInput, 0, {});
        parameters->CreateParameter(QStringLiteral("@RodzajOperacji"), ftInteger, pdInput, 0, {});
        parameters->CreateParameter(QStringLiteral("@IDDokumentu"), ftInteger, pdInput, 0, {});
        parameters->CreateParameter(QStringLiteral("@NrDokumentu"), ftString, pdInput, 50, {});
        parameters->CreateParameter(QStringLiteral("@IDWlasciciela"), ftInteger, pdInput, 0, {});
        parameters->CreateParameter(QStringLiteral("@ZapisDoBufora"), ftInteger, pdInput, 0, {});
        parameters->CreateParameter(QStringLiteral("@NazwaWlasciciela"), ftString, pdInput, 500, {});
        parameters->CreateParameter(QStringLiteral("@Formatka"), ftBlob, pdInput, 2147483647, {});
    }
    parameters->ParamByName(QStringLiteral("@TypOperacji"))->Value = type;
    parameters->ParamByName(QStringLiteral("@RodzajOperacji"))->Value = mode == 2 ? 0 : mode;
    parameters->ParamByName(QStringLiteral("@IDDokumentu"))->Value = documentId;
    parameters->ParamByName(QStringLiteral("@NrDokumentu"))->Value = documentNumber;
    parameters->ParamByName(QStringLiteral("@IDWlasciciela"))->Value = ownerId;
    parameters->ParamByName(QStringLiteral("@ZapisDoBufora"))->Value = bufferFlag;
    parameters->ParamByName(QStringLiteral("@NazwaWlasciciela"))->Value = ownerName;
    if (form) parameters->ParamByName(QStringLiteral("@Formatka"))->Value = QByteArray();
    HistoryCommand->Execute();
}

QString TDataM::JoinFieldValues(TADODataSet* dataSet, const QString& field, const QString& prefix,
                                const QString& separator, const QString& suffix, const QString& dateFormat)
{
    QString joined;
    QString pending;
    dataSet->First();
    TField* column = dataSet->FieldByName(field);
    std::optional<bool> dates; // decided by the first value
    for (; !dataSet->Eof(); dataSet->Next()) {
        const QString text = column->AsString();
        if (!text.isEmpty()) {
            if (!dates) dates = isDateValue(column->Value());
            if (*dates)
                joined += pending + formatDate(column->AsDateTime(), dateFormat);
            else
                joined += separator + text;
        }
        pending = separator;
    }
    return prefix + joined + suffix;
}

void TDataM::FieldValuesToList(TADODataSet* dataSet, const QString& field, QStringList& list)
{
    TField* column = dataSet->FieldByName(field);
    for (; !dataSet->Eof(); dataSet->Next()) {
        const QString text = column->AsString();
        list.append(text.isEmpty() ? QStringLiteral("[brak numeru]") : text);
    }
}

QString TDataM::BuildIdListSQL(int type, const QString& ids)
{
    const bInfo* info = FindBrowserInfo(type, true);
    if (!info) return {};
    // Each id is read as a number and written back, so nothing else reaches the statement.
    QStringList numbers;
    for (const QString& item : ids.split(u',')) {
        bool ok = false;
        const qint64 id = item.trimmed().toLongLong(&ok);
        if (!ok) return {};
        numbers.append(QString::number(id));
    }
    return QStringLiteral("select ") + info->Klucz + QStringLiteral(" from ") + info->Tabela +
           QStringLiteral(" where ") + info->Klucz + QStringLiteral(" in ( ") + numbers.join(u',') + u')';
}
