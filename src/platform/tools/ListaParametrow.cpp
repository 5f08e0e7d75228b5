#include "platform/tools/ListaParametrow.h"

#include <QDateTime>

TListaParametrow ListaParametrow;

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void TListaParametrow::AddParametr(const QString& name, const QVariant& value)
{
    const int key = m_counter + 1;
    m_items.removeIf([&](const Item& item) { return item.key == key && SameName(item.name, name); });
    m_items.append({key, name, value});
}

QVariant TListaParametrow::GetParametr(const QString& name, int key) const
{
    const Item* item = Find(name, key);
    return item ? item->value : QVariant();
}

std::optional<QVariantList> TListaParametrow::GetParametry(const QString& name, int key) const
{
    const Item* item = Find(name, key);
    if (!item || item->value.typeId() != QMetaType::QVariantList) return std::nullopt;
    return item->value.toList();
}

void TListaParametrow::DeleteParametry(int key)
{
    m_items.removeIf([&](const Item& item) { return item.key == key; });
}

void TListaParametrow::Reset()
{
    m_items.clear();
    m_counter = 1;
}

const TListaParametrow::Item* TListaParametrow::Find(const QString& name, int key) const
{
    for (auto it = m_items.crbegin(); it != m_items.crend(); ++it)
        if ((key == 0 || it->key == key) && SameName(it->name, name)) return &*it;
    return nullptr;
}

namespace {

// The parameter's value, or nothing when it is absent, null or an empty text.
std::optional<QVariant> parametrValue(const TListaParametrow& list, const QString& name, int key)
{
    const QVariant v = list.GetParametr(name, key);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return std::nullopt;
    return v;
}

} // namespace

int GetParametrInt(const TListaParametrow& list, const QString& name, int defaultValue, int key)
{
    const auto v = parametrValue(list, name, key);
    if (!v)
        return defaultValue;
    bool ok = false;
    const int value = v->typeId() == QMetaType::QString ? v->toString().trimmed().toInt(&ok) : v->toInt(&ok);
    return ok ? value : defaultValue;
}

QString GetParametrText(const TListaParametrow& list, const QString& name, const QString& defaultValue, int key)
{
    const auto v = parametrValue(list, name, key);
    return v ? v->toString() : defaultValue;
}

TDateTime GetParametrDate(const TListaParametrow& list, const QString& name, const TDateTime& defaultValue, int key)
{
    const auto v = parametrValue(list, name, key);
    if (!v)
        return defaultValue;
    if (v->userType() == qMetaTypeId<TDateTime>())
        return v->value<TDateTime>();
    switch (v->typeId()) {
    case QMetaType::QDate:
        return v->toDate().isValid() ? TDateTime(v->toDate()) : defaultValue;
    case QMetaType::QDateTime:
        return v->toDateTime().isValid() ? TDateTime(v->toDateTime()) : defaultValue;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return TDateTime(v->toDouble());
    default:
        break;
    }
    const QString text = v->toString().trimmed();
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy")}) {
        const QDate date = QDate::fromString(text.left(10), format);
        if (date.isValid())
            return TDateTime(date);
    }
    return defaultValue;
}

bool GetParametrBool(const TListaParametrow& list, const QString& name, bool defaultValue, int key)
{
    const auto v = parametrValue(list, name, key);
    return v ? v->toBool() : defaultValue;
}
