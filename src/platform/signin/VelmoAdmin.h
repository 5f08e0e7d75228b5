#pragma once
// The base library's sign-in: identifies the user against the user row KP_UZYTKOWNIK and its
// password hash. There is no built-in password: while the administrator's row has no hash, the
// first start asks for the administrator's new password (or takes it from the environment
// variable DORMO_ADMIN_PASSWORD for unattended set-up).

#include <QDialog>
#include <QString>

class QLineEdit;
class TADOConnection;

// The sign-in window: user name and password.
class TFLogowanie : public QDialog
{
    Q_OBJECT
public:
    explicit TFLogowanie(QWidget* parent = nullptr);

    QLineEdit* EUzytkownik;
    QLineEdit* EHaslo;
};

// A new password, typed twice: the administrator's first one, or the one a user whose row asks
// for a change (CZY_HASLO_ZMIEN) sets at sign-in.
class TFNoweHaslo : public QDialog
{
    Q_OBJECT
public:
    explicit TFNoweHaslo(QWidget* parent = nullptr,
                         const QString& prompt = QStringLiteral("Pierwsze uruchomienie: podaj hasło administratora programu."));

    QLineEdit* EHaslo;
    QLineEdit* EHasloPowtorz;
};

class TVelmoAdmin
{
public:
    static constexpr int AdministratorId = 1000001;

    // Signs in against the database of the program's connection string, on a connection of its
    // own that is closed again before returning. hostProcess names the previous connection at a
    // re-login (empty at the first sign-in). True when a user signed in; refusals are shown to
    // the user here. Database failures are raised.
    static bool Login(const QString& hostProcess);
    static bool Login(TADOConnection& connection, const QString& hostProcess);

    // The name of the user who signed in last; empty before.
    static QString UserName();
    static void Reset();

    // Shown for an unknown user, a wrong password, an inactive user and a user without a password.
    static QString RefusalText();

    // The customer-account program's command-line text for a tax number: its digits (dashes and
    // blanks dropped, a country prefix kept), empty for none.
    static QString GetNipRejStr(const QString& nip);
};
