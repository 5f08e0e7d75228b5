#include "dormo/core/Readers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADODataSet.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/Exception.h"

namespace {

void setControlText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentText(text);
    else if (control)
        control->setProperty("text", text);
}

template <typename T> T* placeAs(const ResultPlace& place, QChar letter, int k, const QString& commandText)
{
    if (auto* p = std::get_if<T*>(&place))
        return *p;
    throw Exception(QStringLiteral("Zły typ (%1) wyjściowego parametru %2 dla polecenia %3.")
                        .arg(letter)
                        .arg(k + 1)
                        .arg(commandText));
}

void storeColumn(const ResultPlace& place, QChar letter, int k, TADODataSet& ds)
{
    TField* field = ds.Fields(k);
    const QString& sql = ds.CommandText();
    switch (letter.toUpper().unicode()) {
    case u'A':
    case u'S':
        *placeAs<QString>(place, letter, k, sql) = field->AsString().trimmed();
        return;
    case u'B':
        *placeAs<bool>(place, letter, k, sql) = field->IsNull() ? false : field->AsBoolean();
        return;
    case u'C':
    case u'T':
        setControlText(placeAs<QWidget>(place, letter, k, sql), field->AsString().trimmed());
        return;
    case u'D':
        *placeAs<TDateTime>(place, letter, k, sql) =
            field->IsNull() ? TDateTime::FromDate(1900, 1, 1) : field->AsDateTime();
        return;
    case u'F':
        *placeAs<double>(place, letter, k, sql) = field->AsFloat();
        return;
    case u'I':
        *placeAs<int>(place, letter, k, sql) = field->AsInteger();
        return;
    case u'N':
        *placeAs<int>(place, letter, k, sql) = field->IsNull() ? -1 : (field->AsBoolean() ? 1 : 0);
        return;
    case u'V':
        placeAs<TPBNumEdit>(place, letter, k, sql)->SetValue(field->AsFloat());
        return;
    default:
        throw Exception(QStringLiteral("Zły typ (%1) wyjściowego parametru %2 dla polecenia %3.")
                            .arg(letter)
                            .arg(k + 1)
                            .arg(sql));
    }
}

std::unique_ptr<TADODataSet> openResults(TADOCommand* command, TADOCommand* fallback, const QString& sql)
{
    auto ds = std::make_unique<TADODataSet>();
    ds->ParamCheck = false;
    ds->CursorLocation = clUseClient;
    ds->CursorType = ctDynamic;
    ds->CacheSize = 20;
    ds->SetConnection((command ? command : fallback)->Connection());
    ds->SetCommandText(sql);
    ds->Open();
    return ds;
}

} // namespace

void ReadRowByPattern(const ResultPlaces& places, const QString& pattern, TADODataSet& dataSet)
{
    if (dataSet.FieldCount() < pattern.size()) {
        throw Exception(QStringLiteral("Polecenie ") + dataSet.CommandText() + QStringLiteral("\n") +
                        QStringLiteral("zwróciło ") + QString::number(dataSet.FieldCount()) +
                        QStringLiteral(" wartości ") + QStringLiteral("a oczekiwano ") +
                        QString::number(pattern.size()) + QStringLiteral(" (") + pattern + QStringLiteral(")."));
    }
    for (int k = 0; k < pattern.size(); ++k) {
        try {
            if (size_t(k) >= places.size())
                throw Exception(QStringLiteral("Brak miejsca na parametr %1").arg(k + 1));
            storeColumn(places[size_t(k)], pattern[k], k, dataSet);
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("Pobieranie parametru ") + QString::number(k + 1) + QStringLiteral(" (") +
                            pattern[k] + QStringLiteral(") ") + QStringLiteral("z wyniku polecenia ") +
                            dataSet.CommandText() + QStringLiteral("\n") +
                            QStringLiteral("zakończyło się niepowodzeniem.\n") + e.Message);
        }
    }
}

std::unique_ptr<TADODataSet> GetSQLResults(TADOCommand* command, const QString& sql, const QString& pattern,
                                           const ResultPlaces& places)
{
    // A statement that fails is no empty answer: the caller would take its defaults for what was
    // never read.
    auto ds = openResults(command, DataM->EC, sql);
    if (ds->Eof())
        return nullptr;
    ReadRowByPattern(places, pattern, *ds);
    return ds;
}

bool GetNextSQLResults(std::unique_ptr<TADODataSet>& dataSet, const QString& pattern, const ResultPlaces& places)
{
    if (!dataSet)
        return false;
    dataSet->Next();
    if (dataSet->Eof()) {
        dataSet.reset();
        return false;
    }
    ReadRowByPattern(places, pattern, *dataSet);
    return true;
}

std::unique_ptr<TADODataSet> GetEditSQLResults(TADOCommand* command, const QString& sql, const QString& pattern,
                                               const ResultPlaces& places)
{
    TWaitCursor wait;
    auto ds = openResults(command, DataM->EditCommand, sql);
    if (ds->Eof())
        return nullptr;
    ReadRowByPattern(places, pattern, *ds);
    return ds;
}
