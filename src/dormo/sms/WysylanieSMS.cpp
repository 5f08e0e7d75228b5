#include "dormo/sms/WysylanieSMS.h"

#include <QStringList>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOCommand.h"
#include "platform/vcl/Exception.h"

bool TWysylanieSMS::CzyDostepna()
{
    if (ProgramOptions::SMSLogin.isEmpty() || ProgramOptions::SMSHaslo.isEmpty() ||
        ProgramOptions::SMSSender.isEmpty())
        return false;
    return CheckAccess(QStringLiteral("KP.Koresp.WyslijSMS"), false, 0);
}

void TWysylanieSMS::Opis(QString& tekst, QString& tytul)
{
    tytul = QStringLiteral("Usługa wysyłania SMS-ów");
    tekst =
        QStringList{
            QStringLiteral("Aby móc korzystać z funkcji wysyłania SMS-ów należy najpierw:"),
            QStringLiteral(" a. zarejestrować swoje konto w portalu usługi InfoBIP,"),
            QStringLiteral(" b. wprowadzić w tej aplikacji dane konta zarejestrowanego w usłudze InfoBIP."),
            QString(),
            QStringLiteral(
                "(a) Aby zarejestrować konto proszę przejść do \"Pulpitu Informacyjnego\" i wybrać zakładkę "
                "\"Usługa SMS\" i na widocznej stronie wybrać \"Zarejestruj się\"."),
            QString(),
            QStringLiteral(
                "(b) Aby przejść do konfiguracji, proszę z głównego menu wybrać sekcję \"Administracja\", a "
                "następnie wybrać \"Działanie i wygląd programu\" i wprowadzić dane w sekcji \"Wysyłka "
                "SMS\"."),
            QStringLiteral("Użytkownik korzystający z tej funkcjonalności musi mieć nadane uprawnienia."),
        }
            .join(u'\n');
}

void TWysylanieSMS::StanKonta(QString& tekst, bool& blad)
{
    blad = true;
    try {
        if (!DataM || !DataM->EditConnection)
            throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        TADOCommand command;
        command.SetConnection(DataM->EditConnection);
        command.CommandType = cmdStoredProc;
        command.SetCommandText(QStringLiteral("KP_SMS_Sprawdz_Stan_Konta"));
        const dormo::db::Recordset rows = command.Execute();
        tekst = rows && !rows->AtEnd() ? rows->Value(0).toString()
                                       : QStringLiteral("Usługa SMS nie podała stanu konta.");
        blad = false;
    } catch (const Exception& e) {
        tekst = e.Message;
    } catch (const std::exception& e) {
        tekst = QString::fromUtf8(e.what());
    }
}
