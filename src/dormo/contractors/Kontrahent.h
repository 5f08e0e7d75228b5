#pragma once
// The contractor editor (kind 4): the contractor row of the current company with its names,
// identifiers, flags, addresses, payment terms, KSeF identifier and participation, remarks,
// default business event, superior unit, GDPR date and contacts. Adding creates the row at
// once ("nowy (<id>)"), so contacts can be added before the first save; cancelling the add
// removes it again.

#include <QDateTime>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TFrBrowser;
class TfrRODO_Zgody;

class TRachunekFr;
class TFrKontrahent;
class TFUstalRodzTransHandl;
class TKontrahentZakladki;
class TKontrahentPropagacja;
class TFKontrahent : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFKontrahent(QWidget* owner = nullptr);
    ~TFKontrahent() override;

    static constexpr int ContractorKind = 4;
    static constexpr int ContactKind = 78;

    // The add and the update statement: one update of the row by its key.
    static const char* const InsertSql;
    static const char* const UpdateSql;

    // The sixteen voivodeships in their order.
    static const QStringList& Wojewodztwa();

    QTabWidget* PageControl;
    QWidget* TabDane;
    // The first page's controls, laid out on a grid in a view that scrolls.
    QWidget* TabDaneContent;
    QWidget* TabKonta;
    QWidget* TabInne;
    QWidget* TabKontakty;
    QWidget* TabJednostki;
    QWidget* TabPowiazanie;
    QWidget* TabHistoria;
    QWidget* TabRODO;

    // "&1) Dane kontrahenta"
    QLineEdit* ENazwaKrotka;
    QPlainTextEdit* ENazwaPelna;
    QLineEdit* ENip;
    QLineEdit* EPESEL;
    QLineEdit* ERegon;
    QLineEdit* EEORI;
    QCheckBox* CPlatnikVAT;
    QCheckBox* cbKP_PlatnikVAT;
    QCheckBox* COdbiorca;
    QCheckBox* CDostawca;
    QCheckBox* CIncydentalny;
    QCheckBox* CKontrahent_UE;
    QCheckBox* cbDostepnyWB2B;
    QComboBox* EWyroznik;
    QLabel* LSymKraju;
    QLineEdit* ESymKraju;
    QGroupBox* GroupUE;
    QLabel* lbDataWeryfikacjiUE;
    QTabWidget* PageAdresy;
    QLabel* EKraj;
    QToolButton* BKraj;
    QLineEdit* EKodPocztowy;
    QLineEdit* EMiasto;
    QLineEdit* EUlicaLokal;
    QComboBox* EWojewodztwo;
    QLineEdit* ETelefonFirmowy;
    QLineEdit* EAdresWWW;
    QToolButton* BWWW;
    QLineEdit* EEMail;
    QToolButton* BEmail;
    QLabel* EKraj_Kor;
    QToolButton* BKraj_Kor;
    QLineEdit* EKodPocztowy_Kor;
    QLineEdit* EMiasto_Kor;
    QLineEdit* EUlicaLokal_Kor;
    QComboBox* EWojewodztwo_Kor;
    QPushButton* BKopiuj;
    QGroupBox* GroupTerminy;
    QCheckBox* cbTerminNaleznosci;
    QSpinBox* ETerminNaleznosci;
    QCheckBox* cbTerminZobowiazan;
    QSpinBox* ETerminZobowiazan;
    // In place of a hidden term: "nie podlegają rozliczaniu".
    QLabel* stNieRozliczaneNaleznosci;
    QLabel* stNieRozliczaneZobowiazan;
    QLineEdit* EKSeFNIP;
    QLineEdit* EKSeFNr;
    // Carrying the changes to the contractor's rows in other companies.
    QCheckBox* cbWprowadzZmiany;
    QPushButton* BWprowadzZmiany;
    TKontrahentPropagacja* Propagacja;

    // "&2) Konta"
    TRachunekFr* frRachunki;

    // "&3) Inne"
    QPlainTextEdit* EUwagi;
    QGroupBox* GroupZdarzenie;
    QLineEdit* EZdarzenie;
    QLineEdit* EKolumna;
    QToolButton* BZdarzenie;
    QToolButton* BWyczysc;
    QCheckBox* CheckBoxGrupaVAT;
    QCheckBox* cbKSeFWysylka;
    QDateEdit* dtKSeFWysylka;
    QCheckBox* cbKSeFOdbior;
    QDateEdit* dtKSeFOdbior;
    // The contractor's JPK transaction codes (contractor mode: only the codes a contractor may carry).
    TFUstalRodzTransHandl* UstalRodzTransHandl;

    // "&4) Kontakty"
    TFrBrowser* Kontakty;
    QPushButton* BDomyslny;

    // "&5) Jednostki podrzędne i nadrzędna", "&6)" and "&7)": built by Zakladki
    TKontrahentZakladki* Zakladki;
    TFrKontrahent* FrJednostkaNadrzedna;

    // "&6) Powiązanie z aktualną firmą"
    TFrBrowser* Powiazania;

    // "&8) RODO": the consents frame with the day and the anonymisation mark of the row.
    TfrRODO_Zgody* frRODO_Zgody;
    QDateEdit* dtRODOData;
    QCheckBox* cbRODOZanonimizowany;
    QPushButton* btDodajZgode;

    // Form state.
    QString SymKraju;
    QString SymKrajuKor;
    int IdZdarzenia = 0;
    QDateTime DataWeryfikacjiUE;
    bool NowyDodawany = false;
    bool BezPodpowiedziAdresu = false;
    int JednostkaNadrzedna = 0;

    // The row was created by this add (mode 1) and is removed again when the add is cancelled.
    int PlaceholderId() const { return m_placeholder; }

public Q_SLOTS:
    void BOKClick() override;
    void ENazwaKrotkaChange();
    void ENazwaKrotkaExit();
    void BKrajClick(bool correspondence);
    void EUlicaLokalEnter();
    void BWWWClick();
    void BEmailClick();
    void BKopiujClick();
    void CKontrahent_UEClick();
    void BZdarzenieClick();
    void BWyczyscClick();
    void WczytajZdarzenie();
    void EWyroznikDropDown();
    void cbTerminNaleznosciClick();
    void cbTerminZobowiazanClick();
    // Contacts.
    void TabKontaktyShow();
    void BInsertClick();
    void BUpdateClick();
    void BDelClick();
    void BDomyslnyClick();
    // The typical-address hint of the main and the correspondence address: with the option
    // "PodpowiedzAdresu" on, typing offers the matching typical addresses.
    void EKodPocztowyChange();
    void EKodPocztowy_KorChange();
    void PodpowiedzAdres(const QString& kraj, const QString& wojewodztwo, const QString& kod,
                         const QString& miasto);
    // Fills the address of the page shown from the chosen typical address; only for a
    // contractor form.
    static void WstawAdresTypowy(int id, QObject* form);

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void FormClose(TCloseAction& action) override;
    void AfterSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The checks of OK in their order; a refusal raises EQuenta.
    void checkBeforeSave();
    void prepareAdd(bool prefill);
    void prepareEdit();
    void prepareCommon();
    void setKrajPanel(QLabel* panel, const QString& symbol, const QString& fallback);
    void loadJednostkaNadrzedna();
    void refreshKontaktyButtons();
    // The web address with a scheme: the one typed, else https.
    QString webAddress() const;

    int m_placeholder = 0;
    bool m_kontaktyShown = false;
    bool m_markersLoaded = false;
    int m_loadedAccount = 0; // the default account as loaded
    int m_b2b = 0;
};

// Opens a web address of the contractor: http and https only, any other scheme is refused with a
// message. Returns whether it was handed to the system.
bool OtworzAdresWWW(const QString& address);
// The address as it is opened: a scheme typed with it stays, without one https is put before it.
QString AdresWWWZeSchematem(const QString& address);
