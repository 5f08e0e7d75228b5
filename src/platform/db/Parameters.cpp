#include "platform/db/Parameters.h"

#include "platform/db/SqlText.h"
#include "platform/vcl/Exception.h"

namespace {
QStringView bare(const QString& name)
{
    return name.startsWith(u'@') ? QStringView(name).mid(1) : QStringView(name);
}
} // namespace

bool TParameters::SameName(const QString& a, const QString& b)
{
    return bare(a).compare(bare(b), Qt::CaseInsensitive) == 0;
}

TParameter* TParameters::FindParam(const QString& name)
{
    for (auto& p : m_items) {
        if (SameName(p->Name, name))
            return p.get();
    }
    return nullptr;
}

TParameter* TParameters::ParamByName(const QString& name)
{
    if (TParameter* p = FindParam(name))
        return p;
    throw EADOError(QStringLiteral("Parameter '%1' not found").arg(name));
}

TParameter* TParameters::CreateParameter(const QString& name, TFieldType type, TParameterDirection direction,
                                         int size, const QVariant& value)
{
    auto p = std::make_unique<TParameter>();
    p->Name = name;
    p->DataType = type;
    p->Direction = direction;
    p->Size = size;
    p->Value = value;
    m_items.push_back(std::move(p));
    return m_items.back().get();
}

void TParameters::ParseSQL(const QString& sql)
{
    std::vector<std::unique_ptr<TParameter>> kept;
    for (const QString& name : dormo::db::ParameterNames(sql)) {
        std::unique_ptr<TParameter> p;
        for (auto& old : m_items) {
            if (old && SameName(old->Name, name)) {
                p = std::move(old);
                break;
            }
        }
        if (!p) {
            p = std::make_unique<TParameter>();
            p->Name = name;
        }
        kept.push_back(std::move(p));
    }
    m_items = std::move(kept);
}

QVariantList TParameters::ValuesFor(const QStringList& names)
{
    QVariantList values;
    values.reserve(names.size());
    for (const QString& name : names) {
        const TParameter* p = FindParam(name);
        values.append(p ? p->Value : QVariant());
    }
    return values;
}
