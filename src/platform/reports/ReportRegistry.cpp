#include "platform/reports/ReportRegistry.h"

#include <map>

#include "platform/reports/Gridlow.h"

namespace {

std::map<QString, ReportPlugin>& plugins()
{
    static std::map<QString, ReportPlugin> registry = [] {
        std::map<QString, ReportPlugin> built;
        built[QStringLiteral("GRIDLOW")] = GridlowPlugin();
        return built;
    }();
    return registry;
}

QString Key(const QString& name)
{
    return name.trimmed().toUpper();
}

} // namespace

void RegisterReportPlugin(const QString& name, ReportPlugin plugin)
{
    plugins()[Key(name)] = std::move(plugin);
}

void UnregisterReportPlugin(const QString& name)
{
    plugins().erase(Key(name));
}

const ReportPlugin* FindReportPlugin(const QString& name)
{
    const auto found = plugins().find(Key(name));
    return found == plugins().end() ? nullptr : &found->second;
}
