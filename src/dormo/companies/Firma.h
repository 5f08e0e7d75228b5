#pragma once
// The company edit form (kind 3): the company row with its child lists on about twenty-five
// pages reached through the navigation tree on the left. Adding makes the row at once, so every
// child list can be filled before the company is saved; cancelling an add leaves nothing.
// Pages whose content belongs to later parts of the program show their lists, and their buttons
// say the records cannot be changed yet.

#include <array>
#include <functional>

#include <QMap>

#include "dormo/framework/FormatkaEdit.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TRachunekFr;
class TUdzialyFirmy;
class TUstawieniaFirmy;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFrBrowser;
class TFrHistoriaDokumentu;
class TfrMiesiaceKsiega;

class TFFirma : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFFirma(QWidget* owner = nullptr);

    static constexpr int Kind = 3;

    // What the companies list adds to a company it creates through this form: BeforeSave is
    // asked once the OK passed the form's checks (told whether the company pays VAT), before
    // anything is written; InSave runs with the new id on the form's connection inside the
    // save's transaction, so that
    // the company and what goes with it are kept together or not at all.
    struct TNewCompanySteps
    {
        std::function<void(bool vatPayer)> BeforeSave;
        std::function<void(TADOConnection& connection, int id)> InSave;
    };
    // Set by the list while it adds a company; no form is then saved without these steps.
    static TNewCompanySteps* NewCompanySteps;

    QTreeWidget* ftDrzewoOpcji;
    QTabWidget* PageControl2;
    // The pages by their section letter (the "Pusta" page under a blank).
    QMap<QChar, QWidget*> Pages;

    // Dane ogólne.
    QLineEdit* ENazwaKrotka;
    QLineEdit* ENazwaPelna;
    QLineEdit* ENip;
    QLineEdit* ERegon;
    QLineEdit* EEORI;
    QLineEdit* EKSeFNIP;
    QLineEdit* EKSeFNr;
    QToolButton* sbKSEFInfo;
    QDateEdit* EDataRozpoczecia;
    QCheckBox* cbDzialZakonczona;
    QDateEdit* EDataZakonczenia;
    QDateEdit* EDataWDormo;
    QCheckBox* COsobaFizyczna;
    QCheckBox* CAktywna;
    QLineEdit* EReprezentant;
    QToolButton* WFFolderBtn8;
    QToolButton* WFFolderBtn13;
    QComboBox* CRodzajDzialalnosci; // hidden
    // Dane rejestracyjne.
    QDateEdit* EDataRejestracji;
    QLineEdit* EOrganRejestracyjny;
    QLineEdit* EOrganRejestracyjnyKod;
    QToolButton* BOrganRejestrowy;
    QToolButton* BOrganRejestrowyDel;
    QLineEdit* ENazwaRejestru;
    QLineEdit* ENazwaRejestruKod;
    QToolButton* BNazwaRejestru;
    QToolButton* ENazwaRejestruDel;
    QLineEdit* ENumerWRejestrze;
    // Dane adresowe and Przechowywanie dokumentacji.
    QCheckBox* cbDzialalnosci;
    QCheckBox* cbSiedziby;
    QCheckBox* cbKorespondencji;
    TFrBrowser* frAdresy;
    TRachunekFr* frRachunki;
    // "Dane z przen&iesienia": the heading, the column labels and the twelve months.
    QWidget* tsDaneZPrzeniesienia;
    QLabel* Label24;
    std::array<QLabel*, 9> lbKolumna{};
    std::array<TfrMiesiaceKsiega*, 12> frMiesiaceKsiega{};
    TFrBrowser* frDokumentacja;
    // Lists of other pages.
    // "Udziały" and "Remanenty".
    TUdzialyFirmy* Udzialy;
    TFrBrowser* frRodzajDzialalnosci;
    TFrBrowser* frHistoriaNumeracji;
    TFrBrowser* frHistoriaMP;
    TFrBrowser* frVATUE;
    TFrBrowser* frBazyJPK;
    TFrBrowser* frZawieszenia; // dbgZawieszenieDzialalnosci
    TFrBrowser* frRozliczeniaZUS; // dbgRozliczeniaZUS
    QToolButton* sbRodzajRozliczeniaZUS;
    TFrHistoriaDokumentu* FrHistoriaDokumentu1;
    QPlainTextEdit* EUwagi;
    // Rodzaj działalności.
    QWidget* pnAkceptacja;
    QCheckBox* cbAkceptacjaHistorii;
    // Ustawienia ewidencji.
    QSpinBox* ERokAktualny;
    QComboBox* EMiesiacAktualny;
    QCheckBox* CKsiega2007;
    QCheckBox* CKsiega2016;
    QToolButton* sbNumeracjaZapisow;
    QGroupBox* gb24D;
    QLabel* lbArt24d;
    QCheckBox* cbNieMonitoruj;
    QSpinBox* neMiesiac24dPDOF;
    QComboBox* cbMiesiac24dPDOF;
    QCheckBox* cbAktualizujNaBiezaco24D;
    // Deklaracje, Elektroniczne.
    QCheckBox* CAdresNaVAT;
    QCheckBox* cbDaneDoNIP2;
    QCheckBox* CUstawieniaNIPD;
    QCheckBox* CStawkiZerowe;
    QCheckBox* cbKredytPodatkowy;
    QCheckBox* cbAutoryzacjaPrzychodem;
    // VAT.
    QCheckBox* CPlatnikVAT;
    QCheckBox* CVAT_UE;
    QRadioButton* cbMarzaNetto;
    QRadioButton* cbMarzaZBrutto;
    QButtonGroup* rgDomyslnyKodMarzy;
    QCheckBox* cbDrukujVATMiesiecznie;
    QCheckBox* cbImportujVATXML;
    QLineEdit* eFolderXML;
    QToolButton* bWybierz;
    QToolButton* BInfoZdarzenie;
    QToolButton* SpeedButton91;
    QCheckBox* cbAllowVAT9802;
    QCheckBox* cbDokumentyWalutowe; // hidden
    QCheckBox* CheckBoxPominNiepotwierdzoneZPlikuXML;
    QButtonGroup* rgRCSprzedaz; // hidden
    QButtonGroup* rgRCZakup;    // hidden
    // Rozliczanie VAT.
    QCheckBox* cbZaprzestanieVAT;
    QLabel* lbZaprzestanieVAT;
    QDateEdit* dtZaprzestanieVAT;
    QDateEdit* dtDataKoncaMPKas;
    QCheckBox* cbJPK;      // hidden
    QComboBox* dtJPK;      // hidden
    // Grupa VAT.
    QCheckBox* CheckBoxUczestnikGrupyVAT;
    // ZUS.
    QLineEdit* EKDUPath;
    QToolButton* BBKDUPath;
    QGroupBox* gbDanePlatnika;
    QRadioButton* WFRBDaneWlasciciela;
    QRadioButton* WFRBDaneFirmy;
    QGroupBox* gbOdliczenieZUS;
    QRadioButton* CZUSdoDW;
    QRadioButton* CZUSdoPIT5;
    // Inne.
    QComboBox* RadioGroupAutoWyslijDokSprzDoeOrvikPo;
    QComboBox* RadioGroupAutoWyslijDokZakDoeOrvikPo;
    // The settings kept outside the company row, with their controls on the pages above.
    TUstawieniaFirmy* Ustawienia = nullptr;

    // The row the form writes: the same update for both modes, the add also marks the company
    // as kept by this program.
    static const QString& UpdateSql();
    static const QString& InsertSql();

    int IdReprezentanta() const { return m_representative; }
    // Opens the section of the letter (as a click on its node).
    void OtworzSekcje(QChar letter);

public Q_SLOTS:
    void BOKClick() override;
    void ENazwaKrotkaChange();
    void ENazwaKrotkaExit();
    void COsobaFizycznaClick(QObject* sender);
    void CPlatnikVATClick();
    void CVAT_UEClick();
    void cbDzialZakonczonaClick();
    void CKsiega2007Click();
    void CRodzajDzialalnosciChange();
    void EDataRozpoczeciaChange();
    void EDataWDormoChange();
    void cbNieMonitorujClick();
    void cbImportujVATXMLClick();
    void cbZaprzestanieVATClick();
    void cbJPKClick();
    void AdresyFiltrClick();
    void WFFolderBtn8Click();
    void WFFolderBtn13Click();
    void BBKDUPathClick();
    void bWybierzClick();
    void BInfoClick();
    void BInfoButtonClick() override;
    // After the seat address changed: the documentation places copied from it follow.
    void KopiujSiedzibeDoDokumentacji(int addressId);
    void sbKSEFInfoClick();
    void sbRodzajRozliczeniaZUSClick();
    void BInfoZdarzenieClick();
    void SpeedButton91Click();
    void sbNumeracjaZapisowClick();
    void RodzajDzialalnosciZmieniony();
    void UsunRodzajDzialalnosci();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;
    void FormClose(TCloseAction& action) override;
    void DoShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* addPage(const QString& caption);
    void addNode(QTreeWidgetItem* parent, const QString& caption);
    void buildPages();
    TFrBrowser* addList(QWidget* page, const char* name, int kind, const QString& source, const QString& order);
    void setUpLists();
    void refreshPeriodSection();
    // The carried-forward amounts of the year of entry, on the form's connection.
    void wczytajPrzeniesienie();
    void zapiszPrzeniesienie();
    void refuse(QChar section, QWidget* focus, const QString& text);

    int m_representative = 0;
    int m_loadedAuto24D = 0;
    int m_loadedAccount = 0;
    bool m_historyLoaded = false;
    // Whether the VAT end picker holds a date (stored or chosen); an empty one takes today.
    bool m_vatEndSet = false;
};

// Registers the company form and the forms of its yearly lists.
void RegisterCompanyForms();
