#pragma once
// The SMS provider's customer portal: its log-in page (optionally leading on to the payments),
// and the sign-up page for this program's users, each shown in the information dashboard. The
// portal's and the sign-up site's addresses are settings whose defaults are the provider's.

#include <QString>

inline const QString OpcjaAdresPortaluSMS = QStringLiteral("SMSAdresPortalu");
inline const QString OpcjaAdresRejestracjiSMS = QStringLiteral("SMSAdresRejestracji");
inline const QString DomyslnyAdresPortaluSMS = QStringLiteral("https://portal.infobip.com");
inline const QString DomyslnyAdresRejestracjiSMS = QStringLiteral("https://www.infobip.com");

// The portal's log-in page; with platnosci it leads on to the portal's start page ("ral").
QString AdresPortaluSMS(bool platnosci);
// The sign-up page with the program's parameters and the current company's name, NIP and address.
QString AdresRejestracjiSMS();
void OtworzPortalSMS(bool platnosci);
void OtworzRejestracjeSMS();
