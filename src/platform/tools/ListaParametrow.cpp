#include "platform/tools/ListaParametrow.h"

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
