#pragma once
// The window "Grupowa zmiana danych kontrahenta": which of the contractor's values to carry to
// its rows in other companies (each shown read-only as the form will send it), and on the second
// page the tree of those rows, grouped by their present data. Groups whose data already equal the
// values shown are ticked when the tree is read. The window writes nothing: the contractor form
// builds and runs the change from its ticks.

#include <array>

#include <QDialog>

class QCheckBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TFZmianaDanychKontrahenta : public QDialog
{
    Q_OBJECT
public:
    explicit TFZmianaDanychKontrahenta(QWidget* owner = nullptr);
    ~TFZmianaDanychKontrahenta() override;

    // The node states of the tree.
    static constexpr int StanNiezaznaczony = 1;
    static constexpr int StanZaznaczony = 2;
    static constexpr int StanCzesciowy = 3;
    // Data of a record node: the contractor row and its company.
    static constexpr int RolaKontrahenta = 0x0100; // Qt::UserRole
    static constexpr int RolaFirmy = 0x0101;

    QTabWidget* PageControl;
    // "Zaznacz dane do skorygowania": the 24 boxes in the order of TPoleZmiany.
    std::array<QCheckBox*, 24> Pola{};
    QCheckBox* cbNazwaPelna;
    QCheckBox* cbNazwa;
    QCheckBox* cbNIP;
    QCheckBox* cbREGON;
    QCheckBox* cbPESEL;
    QCheckBox* cbUwagi;
    QCheckBox* cbKraj;
    QCheckBox* cbKod;
    QCheckBox* cbWojewodztwo;
    QCheckBox* cbMiejscowosc;
    QCheckBox* cbUlicaLokal;
    QCheckBox* cbKrajKor;
    QCheckBox* cbKodKor;
    QCheckBox* cbWojewodztwoKor;
    QCheckBox* cbMiejscowoscKor;
    QCheckBox* cbUlicaLokalKor;
    QCheckBox* cbOdbiorca;
    QCheckBox* cbDostawca;
    QCheckBox* cbIncydentalny;
    QCheckBox* cbPlatnikVAT;
    QCheckBox* cbKontrahentUE;
    QCheckBox* cbWWW;
    QCheckBox* cMail;
    QCheckBox* cbWyroznik;

    QLineEdit* ENazwaPelna;
    QLineEdit* ENazwaSkrocona;
    QLineEdit* ENIP;
    QLineEdit* EREGON;
    QLineEdit* EPESEL;
    QPlainTextEdit* EUwagi;
    QLineEdit* ESymbolKraju;
    QLineEdit* EKodPocztowy;
    QLineEdit* EWojewodztwo;
    QLineEdit* EMiejscowosc;
    QLineEdit* EUlicaLokal;
    QLineEdit* ESymbolKrajuKor;
    QLineEdit* EKodPocztowyKor;
    QLineEdit* EWojewodztwoKor;
    QLineEdit* EMiejscowoscKor;
    QLineEdit* EUlicaLokalKor;
    QLabel* EOdbiorca;
    QLabel* EDostawca;
    QLabel* EIncydentalny;
    QLabel* EKontrahentUE;
    QLabel* EPlatnikVAT;
    QLineEdit* EWWW;
    QLineEdit* EMail;
    QLineEdit* EWyroznik;

    QPushButton* btnZaznaczWszystko;
    QPushButton* btnUsunZaznaczone;
    QPushButton* BOK;
    QPushButton* BAnuluj;

    // "Lista firm, w których występuje kontrahent".
    QTreeWidget* FT;

    // The digits of the NIP whose rows are listed.
    QString NIPCyfry;

    // Reads the tree again for the NIP as typed (the caption shows it so); the opener calls it
    // before each showing.
    void WczytajListe(const QString& nip);
    // Whether a row of the list (its columns by name) equals the values shown.
    bool DaneZgodne(const QVariantMap& row) const;
    // A group's state goes to its records; a record's to its group (3 for mixed records).
    void UstawStanRodzica(QTreeWidgetItem* node);
    void ZaznaczWszystko(bool on);
    static int Stan(const QTreeWidgetItem* node);
    static void UstawStan(QTreeWidgetItem* node, int state);

public Q_SLOTS:
    void EnableOKButton();
    void btnZaznaczWszystkoClick();
    void btnUsunZaznaczoneClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FTKeyDown();
    void nodeChanged(QTreeWidgetItem* node);
    bool m_settingStates = false;
};
