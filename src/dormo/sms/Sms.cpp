#include "dormo/sms/Sms.h"

#include "dormo/core/WindowRegistry.h"
#include "dormo/sms/Infobip.h"
#include "dormo/sms/SmsProvider.h"

namespace dormo::sms {

void RegisterSms()
{
    RegisterSmsProvider();
    RegisterWindow(QStringLiteral("OtworzPortalSMS"), [](QWidget*) {
        OtworzPortalSMS(false);
        return 1;
    });
    RegisterWindow(QStringLiteral("OtworzPortalSMS(Platnosci)"), [](QWidget*) {
        OtworzPortalSMS(true);
        return 1;
    });
    RegisterWindow(QStringLiteral("OtworzRejestracjeSMS"), [](QWidget*) {
        OtworzRejestracjeSMS();
        return 1;
    });
}

} // namespace dormo::sms
