#pragma once
// The partner card's e-declaration settings: which declarations the program prepares for the
// partner, how they are printed, where new ones are sent and which user signs them. They live
// outside the partner row (partner options and the signer's row of KP_ODPOWIEDZIALNOSC) and
// are written inside the card's save, on its connection, so a failure fails the save and a
// cancelled new partner leaves none of them.

#include <functional>

#include <QObject>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class QWidget;
class TADOConnection;

class TEDeklaracjeUdzialowca : public QObject
{
    Q_OBJECT
public:
    // Builds the controls onto the page; reads and writes through the connection the getter
    // gives (the card's).
    TEDeklaracjeUdzialowca(QWidget* page, std::function<TADOConnection*()> connection);

    QListWidget* clKonfiguracjaEDeklaracji;
    QCheckBox* cbDrukujUID;
    QCheckBox* cbZapisaneJakoGotowe;
    QCheckBox* cbDrukujNaglowekUPO;
    QCheckBox* cbDrukujUPO;
    QCheckBox* cbPodpisujacySporzadzajacym;
    // Stored in the partner row; the card binds it.
    QCheckBox* cbAutoryzacjaPrzychodem;
    QButtonGroup* rgDokadEDeklaracje;
    // The signer: the user's description; the user's id in the property "tag" (0 none).
    QLineEdit* eOdpowUPL;
    QToolButton* wffWybierzUzytkownika;
    QToolButton* wffUsunUzytkownika;

    // A new partner (add) starts with every declaration ticked and no signer.
    void Wczytaj(bool add, int partnerId);
    // Raises on any failure, which fails the card's save.
    void Zapisz(int partnerId);
    // Removes what Zapisz wrote for the partner (a new card closed without saving).
    void Usun(int partnerId);

    void WybierzUzytkownika();
    void UsunUzytkownika();

private:
    TADOConnection& connection() const;
    std::function<TADOConnection*()> m_connection;
};
