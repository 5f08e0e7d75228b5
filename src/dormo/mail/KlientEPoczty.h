#pragma once
// The e-mail module's client window: a tab per account with its state and "Konfiguracja konta",
// and the outbox with each message's state, tries and last error, "Wyślij ponownie" and "Usuń".
// The account's own window edits its configuration; the password field is write-only.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class TFKontoEPoczty : public QDialog
{
    Q_OBJECT
public:
    TFKontoEPoczty(int rodzaj, QWidget* owner);

    QLineEdit* ENazwa;
    QLineEdit* EAdres;
    QLineEdit* ELogin;
    QLineEdit* EHaslo;
    QLineEdit* ESerwerWychodzacy;
    QSpinBox* EPortWychodzacy;
    QComboBox* CBSSLWychodzacy;
    QComboBox* CBAutWychodzaca;
    QLineEdit* ESerwerPrzychodzacy;
    QSpinBox* EPortPrzychodzacy;
    QComboBox* CBSSLPrzychodzacy;
    QComboBox* CBAutPrzychodzaca;
    QCheckBox* CImap;
    QPushButton* BOK;
    QPushButton* BAnuluj;

private:
    void BOKClick();

    int m_rodzaj;
    bool m_maHaslo = false;
};

class TFKlientEPoczty : public QDialog
{
    Q_OBJECT
public:
    TFKlientEPoczty(int rodzajKonta, int uprawnienia, QWidget* owner);

    QTabWidget* Zakladki;
    QLabel* LKontoFirmowe;
    QLabel* LKontoUzytkownika;
    QPushButton* BKonfiguracjaFirmowego;
    QPushButton* BKonfiguracjaUzytkownika;
    QTableWidget* GWiadomosci;
    QPushButton* BNowaWiadomosc;
    QPushButton* BWyslijPonownie;
    QPushButton* BUsun;
    QPushButton* BOdswiez;
    QPushButton* BZamknij;

    // Reads the accounts' states and the outbox again.
    void Odswiez();

private:
    void Konfiguruj(int rodzaj);
    int currentMessage() const;

    int m_uprawnienia;
};
