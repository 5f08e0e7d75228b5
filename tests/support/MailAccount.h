#pragma once
// A company or user e-mail account configured as a user does it: "e-Poczta", the account's tab,
// "Konfiguracja konta", against a local SMTP server.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <functional>

#include "dormo/mail/KlientEPoczty.h"
#include "support/ScriptedUi.h"

struct MailAccount
{
    bool Company = true; // the company's account, else the user's own
    QString Name;
    QString Address;
    QString Login;
    QString Password;
    QString Ssl = QStringLiteral("TLS");
};

// runCommand runs a main-menu command as the fixture's RunCommand does.
inline void ConfigureMailAccount(ScriptedUi& ui, const std::function<void(const QString&)>& runCommand, quint16 port,
                                 const MailAccount& account)
{
    ui.QueueForm<TFKlientEPoczty>([&](TFKlientEPoczty& client) {
        ui.QueueForm<TFKontoEPoczty>([&](TFKontoEPoczty& a) {
            a.ENazwa->setText(account.Name);
            a.EAdres->setText(account.Address);
            a.ELogin->setText(account.Login);
            a.EHaslo->setText(account.Password);
            a.ESerwerWychodzacy->setText(QStringLiteral("127.0.0.1"));
            a.EPortWychodzacy->setValue(port);
            a.CBSSLWychodzacy->setCurrentIndex(a.CBSSLWychodzacy->findData(account.Ssl));
            a.CBAutWychodzaca->setCurrentIndex(a.CBAutWychodzaca->findData(QStringLiteral("PLAIN")));
            a.ESerwerPrzychodzacy->setText(QStringLiteral("127.0.0.1"));
            a.BOK->click();
        });
        (account.Company ? client.BKonfiguracjaFirmowego : client.BKonfiguracjaUzytkownika)->click();
        client.BZamknij->click();
    });
    runCommand(QStringLiteral("mePocztaUruchomKlienta"));
}
