#pragma once
// The partner card (kind 1): one row of KP_UDZIALOWIEC, a partner or one of his co-workers,
// with its sections reached through the navigation tree on the left. Addresses, bank accounts
// and taxation rows added from the card are written on the opener's command, inside the
// transaction in which the card holds its row, so a cancelled card leaves none of them.
// Sections whose records come later show their lists and say so on their buttons.

#include <QMap>

#include "dormo/framework/FormatkaEdit.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TCzynnyPodatnikIkona;
class TFrBrowser;
class TEDeklaracjeUdzialowca;
class TFrHistoriaDokumentu;
class TPBNumEdit;
class TRachunekFr;
class TTytulUbezpieczenia;

class TFUdzialowiec : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFUdzialowiec(QWidget* owner = nullptr);
    ~TFUdzialowiec() override;

    static constexpr int Kind = 1;
    // The partner whose co-workers section opens a card; 0 otherwise. A card built while it is
    // not 0 is a co-worker card. Destroying any card sets it back to 0.
    static int IDSzefa;

    static const QString& UpdateSql();
    static const QString& InsertSql();

    bool Wspolpracownik() const { return m_coworker; }
    // Opens the section of the letter, as a click on its tree node does.
    void OtworzSekcje(QChar letter);
    // The page of the letter; null when the card has none.
    QWidget* Sekcja(QChar letter) const { return Pages.value(letter); }
    // Whether the section of the letter is offered (its tree node shown).
    bool SekcjaWidoczna(QChar letter) const;
    int KontoDlaPodatku() const { return m_taxAccount; }
    // The company through which the partner's ZUS is settled; 0 none.
    int FirmaPowiazana() const { return m_linkedCompany; }
    // The companies that may be linked in the card's month (only the given one when not 0),
    // while ZUS is settled here; 1 while it is not.
    int IloscFirmDoPowiazania(int company = 0) const;

    QTreeWidget* ftDrzewoOpcji;
    QTabWidget* PageControl;
    QMap<QChar, QWidget*> Pages;

    // Dane ogólne.
    QLineEdit* ENazwisko;
    QLineEdit* ENazwiskoPanienskie;
    QLineEdit* EImie1;
    QLineEdit* EImie2;
    QLineEdit* EImieOjca;
    QLineEdit* EImieMatki;
    QLineEdit* EMiejsceUrodzenia;
    QDateEdit* EDataUrodzenia;
    QRadioButton* BMezczyzna;
    QRadioButton* BKobieta;
    QRadioButton* rbNip;
    QRadioButton* rbPesel;
    QLineEdit* EPesel;
    QLineEdit* ENip;
    TCzynnyPodatnikIkona* CzynnyPodatnikIkona;
    QLineEdit* EObywatelstwo;
    QLineEdit* EKodObywatelstwa;
    QToolButton* btnObywatelstwo;
    QToolButton* WFFolderBtn4;
    // Dane rejestracyjne.
    QDateEdit* dtDataRejestracji;
    QComboBox* eNazwaEwidencji;
    QLineEdit* eNazwaOrganu;
    QLineEdit* eNrWEwidencji;
    QCheckBox* cbDzialZakonczona;
    QDateEdit* dtDataWykreslenia;
    QDateEdit* dtDataAktualizacjiNIP;
    QButtonGroup* GTypDokumentuDoNIP;
    QLineEdit* EDowod;
    QLineEdit* EPaszportPolski;
    QLineEdit* EPaszport;
    QLineEdit* EKartaStalegoPobytu;
    // Dane adresowe, Rachunki bankowe, Historia, Uwagi.
    TFrBrowser* frAdresy;
    TRachunekFr* frRachunki;
    TFrHistoriaDokumentu* FrHistoriaDokumentu1;
    QPlainTextEdit* EUwagi;
    // Ustawienia.
    QComboBox* EMiesiacAktualny;
    QSpinBox* ERokAktualny;
    QRadioButton* RPrzychody;
    QRadioButton* RKoszty;
    QLabel* lbRachunek;
    QLabel* ERachunek;
    QToolButton* BRachunek;
    QToolButton* WFFolderBtn1;
    QCheckBox* CRozliczajZUS;
    // On the e-declaration page.
    QCheckBox* cbAutoryzacjaPrzychodem;
    TEDeklaracjeUdzialowca* EDeklaracje;
    // The page never shown: the income-tax switches kept for older readers.
    QRadioButton* BZasadyOgolne;
    QRadioButton* BPodatekZryczaltowany;
    QRadioButton* CStandardPIT5;
    QRadioButton* CBrakWolnejPIT5;
    QRadioButton* CLiniowyPIT5;
    QCheckBox* cbZaliczkiKwartalne;
    // Sposób opodatkowania, Udziały, Współpracownicy.
    QWidget* pnAkceptacja;
    QCheckBox* cbAkceptacjaHistorii;
    TFrBrowser* frHistoria;
    TFrBrowser* frUdzialy;
    // The taxation-choice declaration of the selected share row's company (Ctrl+O).
    QPushButton* BOswiadczenie;
    QLabel* LOswiadczenie;
    TFrBrowser* frWspolpracownicy;
    // Dodatkowi płatnicy ubezp. zdrowotnego.
    TFrBrowser* frPlatnicy;
    // Świadczenia (a co-worker's card).
    TFrBrowser* frSwiadczenia;
    // Podstawy ZUS: the partner's dated contribution bases.
    TFrBrowser* frPodstawyZUS;
    // Mały ZUS Plus: the periods in force and the yearly figures.
    TFrBrowser* frMZUSPOkresy;
    TFrBrowser* frMZUSPDaneRoczne;
    // Ulga prorodzinna: the children the partner brings up (grid dbgDzieci) and the marriage
    // periods (grid dbgMalzenstwo).
    QTabWidget* pcDzieci;
    QWidget* tbDzieckoRodzic;
    QWidget* tbDzieckoMalzonek;
    TFrBrowser* frDzieci;
    TFrBrowser* frMalzenstwo;
    // The dated statuses: research and development centre periods and art. 26i days.
    TFrBrowser* frCentrumBR;
    TFrBrowser* frStatus26i;
    // The periods of exemption from tax.
    TFrBrowser* frOkresZwolnienia;
    // ZUS.
    TTytulUbezpieczenia* ETytulUbezpieczenia;
    QComboBox* ERodzaj_Dokumentu;
    QCheckBox* COEmerytalne;
    QCheckBox* CORentowe;
    QCheckBox* COChorobowe;
    QDateEdit* dtChorobowe_OdDnia;
    QCheckBox* COWypadkowe;
    QCheckBox* COZdrowotne;
    TPBNumEdit* EKrotnosc;
    QCheckBox* COWiecejPlatnikowUbezpieczenia;
    QRadioButton* BRozliczajTylkoUdzialowca;
    QRadioButton* BRozliczajUdzialowcaZFirma;
    QLabel* EFirmaPowiazana;
    QToolButton* BFirmaPowiazana;
    QToolButton* BBKDUPath;
    QLineEdit* ENazwa_Skrocona;
    QLineEdit* ERegon;
    QLineEdit* EKDUPath;
    QCheckBox* CBrakFP;
    QCheckBox* cbPrzedsUprDoMalyZUSP;
    // Współmałżonek.
    QLineEdit* EMNazwisko;
    QLineEdit* EMImie;
    QDateEdit* EMDataUrodzenia;
    QRadioButton* rbMNip;
    QRadioButton* rbMPesel;
    QLineEdit* EMNIP;
    QLineEdit* EMPesel;
    QLineEdit* EMKraj;
    QLineEdit* EMKrajKod;
    QToolButton* BKraj;
    QComboBox* EMWojewodztwo;
    QLineEdit* EMPowiat;
    QLineEdit* EMGmina;
    QLineEdit* EMUlica;
    QLineEdit* EMNrDomu;
    QLineEdit* EMNrLokalu;
    QLineEdit* EMMiejscowosc;
    QLineEdit* EMKod;
    QLineEdit* EMPoczta;
    QCheckBox* cbAdresUdzialowca;
    QCheckBox* cbRozliczajZeWspolmalzonkiem;

public Q_SLOTS:
    void BOKClick() override;
    void ENazwiskoChange();
    void EPeselChange();
    void EDataUrodzeniaChange();
    void EMPeselChange();
    void EMDataUrodzeniaChange();
    void ENipChange();
    void EDowodChange();
    void btnObywatelstwoClick();
    void WFFolderBtn4Click();
    void BKrajClick();
    void cbDzialZakonczonaClick();
    void cbAdresUdzialowcaClick();
    void CRozliczajZUSClick();
    void COChorobowaClick();
    void BFirmaPowiazanaClick();
    void BBKDUPathClick();
    void COWiecejPlatnikowUbezpieczeniaClick();
    void BRachunekClick();
    void WFFolderBtn1Click();
    void BOswiadczenieClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void FormClose(TCloseAction& action) override;
    bool FormKeyDown(QKeyEvent* event) override;

private:
    QWidget* addPage(const QString& caption);
    void buildTree();
    void buildPages();
    // A co-worker's card keeps only her own data: the rows of the partner's settings go, labels
    // included, and her insurances lead the ZUS page.
    void reduceToCoworker();
    TFrBrowser* addList(QWidget* page, const char* name, int kind, const QString& source, const QString& key,
                        const QString& order);
    void setUpLists();
    void showTaxAccount();
    void refuse(QChar section, QWidget* focus, const QString& text);
    void applySectionVisibility();
    // The symbols' country names in the order of the symbols, read with bound values.
    QStringList countryNames(const QStringList& symbols) const;
    QDate cardMonth() const;
    // The companies in which the partner holds a share above 0 by their latest stock-taking
    // dated on or before the first day of the card's month; a failed read raises.
    QList<int> qualifyingCompanies(int company = 0) const;
    QString companyName(int company) const;
    void UstalJedynaFirme();
    void WybierzFirmePowiazana();
    // The ZUS switch; byClick when the user clicked the switch itself.
    void rozliczajZUS(bool byClick);
    void enableZusControls(bool settled, int companies);

    bool m_coworker = false;
    // Form rows that belong to a partner alone (a field widget or a field layout each).
    QList<std::pair<QFormLayout*, QObject*>> m_partnerRows;
    QFormLayout* m_zusForm = nullptr;
    bool m_loading = false;
    bool m_historyLoaded = false;
    // Set in add mode until the first entry into the PESEL field.
    bool m_peselCaret = false;
    int m_taxAccount = 0;
    int m_linkedCompany = 0;
    int m_defaultAccount = 0;
};

// Registers the partner card for kind 1.
void RegisterPartners();
