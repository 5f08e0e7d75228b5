#include "dormo/sms/Infobip.h"

#include "dormo/core/Url.h"
#include "dormo/dashboard/PulpitInformacyjny.h"
#include "platform/tools/OpcjeSystemowe.h"

namespace {

QString infobipAddress(const QString& option, const QString& def)
{
    QString value = TOpcjeSystemowe::OdczytajOpcje(option, def, TOpcjeSystemowe::KindText,
                                                   TOpcjeSystemowe::ScopeProgram, 0, 0)
                        .toString()
                        .trimmed();
    if (value.isEmpty()) value = def;
    while (value.endsWith(u'/'))
        value.chop(1);
    return value;
}

void infobipShowInDashboard(const QString& address, bool flag)
{
    // Without a dashboard that shows web pages nothing opens; the dashboard itself says why.
    if (TFPulpitInformacyjny* dashboard = OpenDashboardOfMainWindow()) dashboard->ShowUrlEx(address, flag);
}

} // namespace

QString AdresPortaluSMS(bool platnosci)
{
    QString url = infobipAddress(OpcjaAdresPortaluSMS, DomyslnyAdresPortaluSMS) + QStringLiteral("/login");
    if (platnosci) AddQueryParam(url, QStringLiteral("ral"), QStringLiteral("/index"));
    return url;
}

QString AdresRejestracjiSMS()
{
    const QString url = infobipAddress(OpcjaAdresRejestracjiSMS, DomyslnyAdresRejestracjiSMS) +
                        QStringLiteral("/corvane/signup");
    return AddCompanyUrlParams(AddProgramUrlParams(url, QStringLiteral("sms")));
}

void OtworzPortalSMS(bool platnosci)
{
    infobipShowInDashboard(AdresPortaluSMS(platnosci), false);
}

void OtworzRejestracjeSMS()
{
    infobipShowInDashboard(AdresRejestracjiSMS(), true);
}
