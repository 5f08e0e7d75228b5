// The data module's part of the sign-in: the base library's sign-in, the signed-in user's row,
// the user's settings files and the history clean-up run once per sign-in.
#include "dormo/core/Data.h"

#include <QFile>
#include <QSaveFile>

#include "database/procedures/HistoryCleanup.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/ProgressHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/SystemSettings.h"
#include "dormo/core/UserIni.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Cursor.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"

namespace {

const QString kVersion = QStringLiteral("9.20.0");

TFolders& signInFolders()
{
    static TFolders standalone;
    return Ctx ? Ctx->Folders() : standalone;
}

void copyIfMissing(const QString& source, const QString& target)
{
    if (!QFile::exists(target)) QFile::copy(source, target);
}

// Replaces the file with the text; raises when it cannot be written.
void writeFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + path);
}

} // namespace

bool TDataM::SignIn()
{
    TWaitCursor wait;
    THandleException::SaveToEventLog(QStringLiteral("Logowanie..."), EVENTLOG_INFORMATION_TYPE);
    if (MainFormHooks) MainFormHooks->HideBeforeLogin();
    bool result = false;
    QString failure;
    try {
        if (TVelmoAdmin::Login(TAktualnePolaczenie::HostProcess)) {
            THandleException::SaveToEventLog(
                QStringLiteral("Zalogowano użytkownika: ") + TVelmoAdmin::UserName() +
                    QStringLiteral(", serwer: ") + TConnectionString::ServerName() +
                    QStringLiteral(", baza: ") + TConnectionString::DatabaseName() +
                    QStringLiteral(", wersja ") + kVersion,
                EVENTLOG_INFORMATION_TYPE);
            if (MainFormHooks)
                MainFormHooks->SetCaption(QStringLiteral("Velmo Dormo") + QStringLiteral(" wersja ") +
                                          kVersion);
            result = true;
        } else {
            THandleException::SaveToEventLog(QStringLiteral("Niezalogowano!"), EVENTLOG_WARNING_TYPE);
        }
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QString());
        failure = e.Message;
    }
    // The main window comes back before any message about the failure.
    if (MainFormHooks) MainFormHooks->RestoreAfterLogin();
    if (!failure.isNull()) {
        MsgBoxStop(QStringLiteral("Błąd podczas uruchamiania modułu logowania\n") + failure);
        return false;
    }
    return result;
}

bool TDataM::LoadCurrentUser(const QString& userName, const QString& /*unused*/)
{
    TAktualnyUzytkownik::Nazwa = userName;
    dormo::db::Recordset row;
    try {
        row = EC->Connection()->Query(
            QStringLiteral(
                "select id, imie, nazwisko, stanowisko, telefon, id_firmy, id_udzialowca, AllowJPK, "
                "AllowMojeKonto, AllowVAV from KP_uzytkownik where nazwa = :nazwa"),
            {{QStringLiteral("nazwa"), userName}});
    } catch (const Exception& e) {
        // A failed read is no answer about the user: its cause is logged and shown.
        THandleException::SaveToEventLog(e, QStringLiteral("Data:LoadCurrentUser"));
        MsgBoxStop(QStringLiteral("Nie można odczytać danych użytkownika: ") + e.Message);
        return false;
    }
    if (!row || row->AtEnd()) {
        MsgBoxAlert(QStringLiteral("Nieprawidłowo wprowadzona nazwa użytkownika lub hasło"));
        return false;
    }
    TAktualnyUzytkownik::ID = row->Value(0).toInt();
    TAktualnyUzytkownik::Imie = row->Value(1).toString();
    TAktualnyUzytkownik::Nazwisko = row->Value(2).toString();
    TAktualnyUzytkownik::Stanowisko = row->Value(3).toString();
    TAktualnyUzytkownik::Telefon = row->Value(4).toString();
    TAktualnaFirma::ID = row->Value(5).toInt();
    TAktualnyUdzialowiec::ID = row->Value(6).toInt();
    TAktualnyUzytkownik::AllowJPK = row->Value(7).toInt() != 0;
    TAktualnyUzytkownik::AllowMojeKonto = row->Value(8).toInt() != 0;
    TAktualnyUzytkownik::AllowVAV = row->Value(9).toInt() != 0;

    TAktualnyUzytkownik::Grupa1 = false;
    TAktualnyUzytkownik::GrupaInna = false;
    try {
        dormo::db::Recordset groups = EC->Connection()->Query(
            QStringLiteral("select id_grupy from KP_grupa_uzytkownik where id_uzytkownika = :id"),
            {{QStringLiteral("id"), TAktualnyUzytkownik::ID}});
        for (; groups && !groups->AtEnd(); groups->Next()) {
            const int group = groups->Value(0).toInt();
            if (group == 1)
                TAktualnyUzytkownik::Grupa1 = true;
            else if (group > 1)
                TAktualnyUzytkownik::GrupaInna = true;
        }
    } catch (const Exception& e) {
        // A failed read says nothing about the user's rights: its cause is logged and shown.
        THandleException::SaveToEventLog(e, QStringLiteral("Data:LoadCurrentUser grupy"));
        MsgBoxStop(QStringLiteral("Nie można odczytać grup użytkownika: ") + e.Message);
        return false;
    }
    if (!TAktualnyUzytkownik::Grupa1 && !TAktualnyUzytkownik::GrupaInna) {
        MsgBoxAlert(QStringLiteral("Nie masz uprawnień do działania w systemie"));
        return false;
    }

    // The session's process, host and number let the database tell which user a session belongs to.
    if (!BrowseConnection->Connected()) BrowseConnection->Open();
    const QString statement = QStringLiteral("update KP_uzytkownik set lastlogin = :teraz, adres_ip = :host, "
                                             "hostprocess = :proces, nr_spid = :spid where id = :id");
    try {
        BrowseConnection->Exec(
            statement,
            {{QStringLiteral("teraz"), QVariant::fromValue(TDateTime::Now())},
             {QStringLiteral("host"), TAktualnePolaczenie::Host},
             {QStringLiteral("proces"), TAktualnePolaczenie::HostProcess},
             {QStringLiteral("spid"), BrowseConnection->DescribeSession().processId.trimmed().toLongLong()},
             {QStringLiteral("id"), TAktualnyUzytkownik::ID}});
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Podczas wykonywania polecenia  ") + statement +
                        QStringLiteral(" wystąpił błąd : ") + e.Message);
    }
    // Each sign-in is kept in the change history under the user kind (18): the administrators'
    // activity list shows it under "Logowania do systemu". It belongs to no company or partner.
    UpdateHistory(18, 1, TAktualnyUzytkownik::ID, QString(), 0, 0, QString(), nullptr);

    // From here on the user's own configuration folder holds the settings files.
    signInFolders().SetUserName(userName);
    const QString folder = signInFolders().GetKonfiguracjiInstancjiUzytkownika();
    m_ini = std::make_unique<TIniFile>(folder + u'/' + DormoIniName);
    m_sylvoIni = folder + u'/' + SylvoIniName;
    // The grids keep their layouts in the signed-in user's file, the one the user row stores.
    TWFDBGrid::IniFile = m_sylvoIni;
    CopyDefaultIniFiles();
    return true;
}

bool TDataM::CopyDefaultIniFiles()
{
    const QString program = signInFolders().GetAplikacji();
    const QString user = signInFolders().GetKonfiguracjiInstancjiUzytkownika();
    copyIfMissing(program + QStringLiteral("/Szablony/dormo.ini"), user + QStringLiteral("/dormo.ini"));
    copyIfMissing(program + QStringLiteral("/Raporty/Konfiguracje.ini"),
                  user + QStringLiteral("/Konfiguracje.ini"));
    copyIfMissing(program + QStringLiteral("/Szablony/sylvo.ini"), user + QStringLiteral("/sylvo.ini"));
    copyIfMissing(program + QStringLiteral("/Szablony/login.ini"), user + QStringLiteral("/login.ini"));
    return true;
}

void TDataM::LoadUserIni()
{
    dormo::db::Recordset row =
        EditConnection->Query(QStringLiteral("select DORMO_INI, SYLVO_INI from KP_UZYTKOWNIK where ID = :id"),
                              {{QStringLiteral("id"), TAktualnyUzytkownik::ID}});
    if (!row || row->AtEnd()) return;
    const QString folder = signInFolders().GetKonfiguracjiInstancjiUzytkownika();
    const QString dormoIni = row->Value(0).toString();
    const QString sylvoIni = row->Value(1).toString();
    if (!dormoIni.isEmpty()) {
        QString text = dormo::StoredToIniText(dormoIni);
        const QString marker = QStringLiteral("ZmienKolory");
        if (!Dormos::SystemSettingExists(marker, TAktualnyUzytkownik::ID)) {
            text = dormo::ApplyColourReset(text, DefaultColours);
            Dormos::SetSystemSettingFlag(marker, true, TAktualnyUzytkownik::ID);
        }
        writeFile(folder + u'/' + DormoIniName, text);
    }
    if (!sylvoIni.isEmpty()) {
        const QString path = folder + u'/' + SylvoIniName;
        writeFile(path, dormo::StoredToIniText(sylvoIni));
        if (!QFile::exists(path)) MsgBoxAlert(QStringLiteral("Brak pliku pliku ") + path);
    }
}

void TDataM::DeleteOldHistory()
{
    THandleException::SaveToEventLog(QStringLiteral("Usuwanie historii..."), EVENTLOG_INFORMATION_TYPE);
    TWaitCursor wait;
    const int months = dormo::HistoryRetentionMonths(dormo::HistoryRetentionIndex());
    if (!BrowseConnection->Connected()) BrowseConnection->Open();
    const auto failed = [months](const Exception& e) {
        return Exception(QStringLiteral("Podczas wykonywania polecenia   exec KP_UsunHistorie  ") +
                         QString::number(months) + QStringLiteral(" wystąpił błąd : ") + e.Message);
    };
    // With nothing old enough there is nothing to do, and no window to show for it.
    try {
        if (!dormo::database::OldHistoryExists(*BrowseConnection, months)) return;
    } catch (const Exception& e) {
        throw failed(e);
    }
    // The shared window shows the clean-up and goes away at its end, also when it fails.
    TProgressWindow progress(true, QStringLiteral("Usuwanie zapisów z historii dokumentów. Proszę czekać..."), 100);
    progress.SetLines(QStringLiteral("Trwa usuwanie zapisów z historii..."),
                      QStringLiteral("Trwa usuwanie zapisów z historii "));
    try {
        BrowseConnection->ExecProc(QStringLiteral("KP_UsunHistorie"), {months});
    } catch (const Exception& e) {
        throw failed(e);
    }
}
