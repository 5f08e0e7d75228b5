#include "platform/signin/VelmoAdmin.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Cursor.h"
#include "platform/signin/PasswordHash.h"

namespace {

QString g_userName;

const char* const kAdminPasswordVariable = "DORMO_ADMIN_PASSWORD";

QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(128);
    return edit;
}

QDialogButtonBox* okCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BAnuluj"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Asks for a new password typed twice; empty when the user cancelled, gave none or the two differ
// (each told).
QString askNewPassword(const QString& prompt)
{
    TFNoweHaslo form(nullptr, prompt);
    if (UiService::Current().RunModal(form) != QDialog::Accepted) return {};
    QString password = form.EHaslo->text();
    QString repeated = form.EHasloPowtorz->text();
    form.EHaslo->clear();
    form.EHasloPowtorz->clear();
    const bool same = password == repeated;
    repeated.fill(QChar(0));
    if (password.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Hasło nie może być puste"));
        return {};
    }
    if (!same) {
        password.fill(QChar(0));
        MsgBoxAlert(QStringLiteral("Podane hasła nie są zgodne"));
        return {};
    }
    return password;
}

// Sets the administrator's first password. False when the user gave none or the two differ.
bool setAdministratorPassword(TADOConnection& connection, const QString& name)
{
    QString password = qEnvironmentVariable(kAdminPasswordVariable);
    // Nothing started from here may inherit it.
    qunsetenv(kAdminPasswordVariable);
    if (password.isEmpty()) {
        password = askNewPassword(QStringLiteral("Pierwsze uruchomienie: podaj hasło administratora programu."));
        if (password.isEmpty()) return false;
    }
    const QString hash = dormo::signin::HashPassword(password);
    password.fill(QChar(0));
    // Only while the row still has no password: two workstations starting at once set it once.
    const int rows = connection.Exec(
        QStringLiteral("update KP_UZYTKOWNIK set HASLOS = :hash where ID = :id and HASLOS = ''"),
        {{QStringLiteral("hash"), hash}, {QStringLiteral("id"), TVelmoAdmin::AdministratorId}});
    if (rows != 1) {
        MsgBoxAlert(TVelmoAdmin::RefusalText());
        return false;
    }
    THandleException::SaveToEventLog(QStringLiteral("Ustawiono hasło administratora programu"),
                                     EVENTLOG_INFORMATION_TYPE);
    g_userName = name;
    return true;
}

} // namespace

TFLogowanie::TFLogowanie(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FLogowanie"));
    setWindowTitle(QStringLiteral("Logowanie"));
    EUzytkownik = new QLineEdit(this);
    EUzytkownik->setObjectName(QStringLiteral("EUzytkownik"));
    EUzytkownik->setMaxLength(50);
    EHaslo = passwordEdit(this, "EHaslo");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Użytkownik:"), EUzytkownik);
    form->addRow(QStringLiteral("Hasło:"), EHaslo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

TFNoweHaslo::TFNoweHaslo(QWidget* parent, const QString& prompt) : QDialog(parent)
{
    setObjectName(QStringLiteral("FNoweHaslo"));
    setWindowTitle(QStringLiteral("Hasło administratora"));
    EHaslo = passwordEdit(this, "EHaslo");
    EHasloPowtorz = passwordEdit(this, "EHasloPowtorz");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nowe hasło:"), EHaslo);
    form->addRow(QStringLiteral("Powtórz hasło:"), EHasloPowtorz);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt, this));
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

QString TVelmoAdmin::RefusalText()
{
    return QStringLiteral("Nieprawidłowo wprowadzona nazwa użytkownika lub hasło");
}

QString TVelmoAdmin::UserName()
{
    return g_userName;
}

void TVelmoAdmin::Reset()
{
    g_userName.clear();
}

bool TVelmoAdmin::Login(const QString& hostProcess)
{
    TADOConnection connection;
    connection.LoginPrompt = false;
    connection.SetConnectionString(TConnectionString::GetConnectionString());
    connection.Open();
    const bool result = Login(connection, hostProcess);
    connection.Close();
    return result;
}

bool TVelmoAdmin::Login(TADOConnection& connection, const QString& /*hostProcess*/)
{
    g_userName.clear();
    dormo::db::Recordset admin =
        connection.Query(QStringLiteral("select NAZWA, HASLOS from KP_UZYTKOWNIK where ID = :id"),
                         {{QStringLiteral("id"), AdministratorId}});
    if (admin && !admin->AtEnd() && admin->Value(1).toString().isEmpty())
        return setAdministratorPassword(connection, admin->Value(0).toString());

    TFLogowanie form;
    if (UiService::Current().RunModal(form) != QDialog::Accepted) return false;
    const QString name = form.EUzytkownik->text().trimmed();
    QString password = form.EHaslo->text();
    form.EHaslo->clear();
    dormo::db::Recordset user = connection.Query(
        QStringLiteral("select NAZWA, HASLOS, AKTYWNY, ID, CZY_HASLO_ZMIEN from KP_UZYTKOWNIK where NAZWA = :nazwa"),
        {{QStringLiteral("nazwa"), name}});
    const bool known = user && !user->AtEnd();
    const QString hash = known ? user->Value(1).toString() : QString();
    // An unknown name, or a user without a password (who cannot sign in), is checked against a
    // fixed hash all the same: the refusal takes as long as for a wrong password.
    const bool verified = dormo::signin::VerifyPassword(hash.isEmpty() ? dormo::signin::DecoyHash() : hash, password);
    const bool matches = !hash.isEmpty() && verified;
    password.fill(QChar(0));
    if (!matches || user->Value(2).toInt() == 0) {
        MsgBoxAlert(RefusalText());
        return false;
    }
    // A user whose row asks for a new password sets it before going on.
    if (user->Value(4).toInt() == 1) {
        QString newPassword = askNewPassword(QStringLiteral("Przed pierwszym logowaniem ustaw nowe hasło."));
        if (newPassword.isEmpty()) return false;
        const QString newHash = dormo::signin::HashPassword(newPassword);
        newPassword.fill(QChar(0));
        connection.Exec(QStringLiteral("update KP_UZYTKOWNIK set HASLOS = :hash, CZY_HASLO_ZMIEN = 0 where ID = :id"),
                        {{QStringLiteral("hash"), newHash}, {QStringLiteral("id"), user->Value(3)}});
    }
    g_userName = user->Value(0).toString();
    return true;
}

#include "moc_VelmoAdmin.cpp"

QString TVelmoAdmin::GetNipRejStr(const QString& nip)
{
    QString text;
    for (const QChar c : nip) {
        if (c.isLetterOrNumber())
            text += c.toUpper();
    }
    return text;
}
