#pragma once
// The user record (kind 18): the user form, the password dialog with which a password is set or
// changed, the write guard of the users' administration and the log of its changes.

#include <QDialog>
#include <QList>
#include <QString>

#include "dormo/access/Administrators.h"
#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TADOConnection;
class TFrHistoriaDokumentu;

namespace dormo::users {

// One value of a logged change: the record, what the value is, before and after.
struct TLoggedValue
{
    int RecordId = 0;
    QString Name;
    QString Before;
    QString After;
};
// One entry of the rights log (action 1 added, 0 changed, -1 deleted) with its values, on the
// connection of the change (in its transaction).
void LogRightsChange(TADOConnection& connection, int action, const QString& concerns,
                     const QList<TLoggedValue>& values);

// The number the next "NowyN" gets: one more than the largest N of the identifiers that are
// "Nowy" followed by digits only ("Nowy" alone counts as 0); 1 when there is none.
int NextNewUserNumber(const QStringList& names);

// Stores a password value in the user's row (bound).
void SaveUserPassword(TADOConnection& connection, int userId, const QString& passwordValue);

// The password dialog: mode 3 for a user being added, 1 for an existing one. Changing one's own
// password asks the old one first. True when a password was set; hash then holds the value to
// store (never the password itself).
bool ChangePassword(int mode, int userId, const QString& login, QString& hash);

} // namespace dormo::users

// The dialog of ChangePassword.
class TFZmianaHasla : public QDialog
{
    Q_OBJECT
public:
    TFZmianaHasla(bool askOld, const QString& login, QWidget* parent = nullptr);

    QLineEdit* EStareHaslo;
    QLineEdit* EHaslo;
    QLineEdit* EHasloPowtorz;
};

class TFUzytkownik : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFUzytkownik(QWidget* owner = nullptr);

    QTabWidget* PageControl;
    QWidget* tsDaneGlowne;
    QWidget* tsDaneUPL;
    QWidget* tsHistoriaLogowan;
    QWidget* tsTelemetria;
    QLineEdit* ENazwa;
    QPushButton* BUstawZmienHaslo;
    QCheckBox* cbWymusZmianeHasla;
    QGroupBox* gbUprawnienia;
    QCheckBox* cbJPK;
    QToolButton* sbInfoDostepDoJPK;
    QCheckBox* cbKelvar;
    QCheckBox* cbKorvid;
    QLineEdit* ENazwisko;
    QLineEdit* EImie;
    QLineEdit* EStanowisko;
    QLineEdit* ETelefon;
    QRadioButton* rbNIP;
    QRadioButton* rbPESEL;
    QLineEdit* ENIP;
    QLineEdit* EPESEL;
    QLabel* EKraj;
    QLineEdit* EKodPocztowy;
    QLineEdit* EPoczta;
    QLineEdit* EUlica;
    QComboBox* EWojewodztwo;
    QLineEdit* ENrDomu;
    QLineEdit* EPowiat;
    QLineEdit* ENrLokalu;
    QLineEdit* EGmina;
    QLineEdit* EFax;
    QLineEdit* EMiasto;
    QLineEdit* EMail;
    TFrHistoriaDokumentu* FrHistoria;
    QCheckBox* cbZgodaNaTelemetrie;
    QPushButton* BInformacjaOTelemetrii;
    QPushButton* BWycofaWszystkimjZgodeNaTelemetrie;

    static constexpr const char* SaveSql =
        "update kp_uzytkownik set nazwa = :Nazwa, nazwisko = :Nazwisko, imie = :Imie, telefon = :Telefon, "
        "stanowisko = :Stanowisko, aktywny = :Aktywny, NIP = :NIP, PESEL = :PESEL, KRAJ_KOD = :Kraj_Kod, "
        "KOD_POCZTOWY = :Kod_Pocztowy, POCZTA = :Poczta, WOJEWODZTWO = :Wojewodztwo, POWIAT = :Powiat, "
        "GMINA = :Gmina, MIEJSCOWOSC = :Miejscowosc, ULICA = :Ulica, NR_DOMU = :Nr_Domu, NR_LOKALU = :Nr_Lokalu, "
        "FAX = :Fax, E_MAIL = :E_mail, TYP_EWIDENCJI = :TYP_EWIDENCJI, AllowJPK = :AllowJPK, "
        "AllowKelvar = :AllowKelvar, AllowKorvid = :AllowKorvid, CZY_HASLO_ZMIEN = :CZY_HASLO_ZMIEN, "
        "HasloS = coalesce(:HasloS, HasloS), TELEMETRIA_ZGODA = :TELEMETRIA_ZGODA where id = :Id";

    bool PasswordSet() const { return m_passwordSet; }
    bool RowCreated() const { return m_rowCreated; }

public Q_SLOTS:
    void ENazwaChange();
    void BOKClick() override;
    void BUstawZmienHasloClick();
    void tsHistoriaLogowanShow();
    void BInfoButtonClick() override;
    void BInformacjaOTelemetriiClick();
    void BWycofaWszystkimjZgodeNaTelemetrieClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;
    void FormClose(TCloseAction& action) override;

private:
    // The row as stored, column by column, for the log and for what a user who is not an
    // administrator may not change on their own row.
    QList<QPair<QString, QString>> storedValues(TADOConnection& connection) const;
    QList<QPair<QString, QString>> formValues() const;

    QString m_countryCode;
    QString m_passwordValue;
    bool m_passwordSet = false;
    bool m_rowCreated = false;
    // Set while a user who is not an administrator edits their own row.
    bool m_ownRowOnly = false;
    QList<QPair<QString, QString>> m_before;
};

// Registers the user form, the users-and-groups window, the password change and the users list.
void RegisterUsers();
