#pragma once
// The configuration window: the program's options in thirteen pages chosen from a tree (the
// pages' tabs are hidden). Shown, it copies the options into its controls; "Zapisz" checks the
// controls, copies them back, applies them to the main window and saves the user's settings
// file and the option table. Opened by "Interfejs" and by the closing dialog (named parameter
// "IdZakladki": the page to open on).

#include <array>

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

#include "dormo/framework/Formatka.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TEdytorPaska;
class TFMain;
class TFrSpinEdit;
class TInfoBoxFr;

// A colour swatch of the colours page: a rounded rectangle filled with the colour, framed
// black at rest, blue under the mouse, red while the colour dialog is open.
class TKolorProbka : public QFrame
{
    Q_OBJECT
public:
    TKolorProbka(QWidget* parent, const QString& name);
    QColor Fill;
    QColor Pen = Qt::black;
    // Opens the colour dialog preset to the fill; a confirmed colour becomes the fill.
    void ChooseColour();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
};

class TFKonfiguracja : public TFFormatka
{
    Q_OBJECT
public:
    explicit TFKonfiguracja(QWidget* owner = nullptr);
    ~TFKonfiguracja() override;

    // The pages in their index order, and what the tree shows for each: the node's caption
    // and level, or no node (page 9).
    static constexpr int PageCount = 13;
    struct TNode
    {
        int Page;
        const char* Caption;
        int Level;
    };
    static const std::array<TNode, 12>& Nodes();
    // The tree node of a page (null for page 9).
    QTreeWidgetItem* NodeOfPage(int page) const;

    QTreeWidget* ftDrzewoOpcji;
    QStackedWidget* PageControl;
    std::array<QWidget*, PageCount> Pages{};

    // Page 0 "Wygląd interfejsu".
    QCheckBox* COneWindow;
    QCheckBox* CNumerujZapisyRecznie;
    QCheckBox* CPokazTapete;
    QCheckBox* CWzorekNaPaskuNarzedzi;
    QCheckBox* cbUruchomPulpitInformacyjnyNaStarcie;
    // Page 1 "Kolory", in the order of the swatch list.
    TKolorProbka *SEtykieta, *SAktywny, *SBrowserNieparzysta, *SBrowserParzysta, *SBrowserNieparzysta2,
        *SBrowserParzysta2, *SBrowserTlo, *SBrowserZaznaczenieAktywne, *SBrowserZaznaczenieNieaktywne, *SBelka,
        *SDrzewkoTlo;
    QList<TKolorProbka*> Swatches;
    // Page 2 "Paski narzędzi".
    QRadioButton* rbPasekIkon;
    QRadioButton* rbWstazka;
    QCheckBox* cbMinimalizujWstazke;
    QCheckBox *CNav, *CCompany, *CPerson, *CAlways;
    QComboBox* RToolPlace;
    QWidget* pnPoprzednieMenu;
    QStackedWidget* pcParametryMenu;
    TEdytorPaska *EdToolCompany, *EdToolPerson, *EdToolNav, *EdToolAlways;
    int IconKind = 2;
    // Page 3 (browsers).
    QList<QToolButton*> ChecksBar;
    QList<QToolButton*> SortsBar;
    QRadioButton* CStrona;
    QRadioButton* CRekord;
    TFrSpinEdit* csBrowserMinSzer;
    TFrSpinEdit* csBrowserMinWys;
    TFrSpinEdit* csBrowserCzcionka;
    TInfoBoxFr* ibUwaga;
    TInfoBoxFr* ibProbka;
    // Page 4 "Program".
    QCheckBox *cbAkronimy, *CDrukujWartoscZakupu, *CKontoFirmyWgDaty, *cbInformujOKontekscie;
    QRadioButton* rbPocztaWbudowana;
    QRadioButton* rbPocztaSystemu;
    QCheckBox *cbPobierajKursyWalutZNBPAutomatycznie, *cbPobierajAutomatycznieKursyNBP,
        *cbPobierajAutomatycznieKursyECB;
    // Page 5 "Wprowadzanie danych".
    QCheckBox *CCopyOnInsert, *CCopyDates, *CCopyNrDokSprzedazy, *CCopyNrDokZakupu, *cbKopiujKodyRTH, *CKorelacjaDat,
        *cbPodpowiedzAdresu, *cbUzupelniajWojewodztwo, *cbInterwalOnIdle, *cbTerminZKontrahenta, *CCSVOtworz;
    TFrSpinEdit* edInterwalOnIdle;
    QLineEdit *ECSVListSeparator, *ECSVDecimalSeparator, *ECSVDateSeparator;
    QPushButton* BOdczytZSystemu;
    QToolButton* BInfoKopiowanieRTH;
    // Page 6 "Aktywność użytkowników": the monitoring boxes with their object types.
    QList<std::pair<QCheckBox*, int>> Monitoring;
    QLineEdit* edKatalogZrzutow;
    QToolButton* BBKDUPath;
    QComboBox* csUsuwajHistorie;
    // Page 7 "Deklaracje".
    QCheckBox *CAdresSiedzibyNaPIT5, *cbSeparator, *cbFiltrPoDacieDo, *cbWyborDeklaracji;
    QList<QRadioButton*> rgStatusPapierowych;
    TFrSpinEdit* seDokladnoscUdzialow;
    // Page 8 "E-deklaracje".
    QCheckBox *cbUzywajEDeklaracji, *cbOstrzegajOEDeklaracjach, *cbRaportEDeklaracji;
    QRadioButton* rbWalidujWylacz;
    QRadioButton* rbWalidujWlacz;
    TFrSpinEdit* seTimeOutEDeklaracji;
    TFrSpinEdit* csIleProb;
    QPushButton* btWymusTworzeniePlikow;
    // Page 9 "Alerty zadan zaplanowanych".
    QRadioButton *rbUruchomZawsze, *rbUruchomGdySieZbliza, *rbUruchomGdyDzisiaj;
    QCheckBox *cbTylkoWlasne, *cbWylaczSprawdzanieZatwierdzanie, *cbUsuwajZatwierdzonePoNDniach;
    TFrSpinEdit* seUsuwajZadaniaPo;
    // Page 10 "Wysyłka SMS".
    QLineEdit *edSMSLogin, *edSMSHaslo, *edSMSSender;
    TFrSpinEdit* edSMSTimeout;
    QComboBox* edSMSCheckStatus;
    QPushButton *btnZalogujSieDoInfoBIP, *btnZarejestrujSieWInfoBIP, *btnPlatnosciWInfoBIP, *btnSMSPokarzHaslo;
    // Page 11 "VAT".
    QCheckBox *cbNieUzywajVatMarza, *cbVATzKsiegowymi;
    TFrSpinEdit* csNiewaznyKontrahent;
    // Page 12 "Archiwizacja".
    QCheckBox *ArchiwizacjaProponujCheckBox, *ArchiwizacjaNazwaBazyCheckBox, *ArchiwizacjaDataCzasCheckBox,
        *ArchiwizacjaKompresujWFCheckBox;
    QLineEdit *ArchiwizacjaCzescStalaEdit, *ArchiwizacjaKatalogEdit, *ArchiwizacjaHasloEdit;
    QSlider* ArchiwizacjaStopienKompresjiTrackBar;
    QToolButton* ArchiwizacjaKatalogFolderBtn;

    // Shows the page (and selects its node, when it has one).
    void ShowPage(int page);
    int CurrentPage() const;

    // Handlers a user reaches by clicking.
    void rgRodzajIkonClick();
    void CCopyOnInsertClick();
    void cbUzywajEDeklaracjiClick();
    void BOdczytZSystemuClick();
    void BBKDUPathClick();
    void btnZalogujSieDoInfoBIPClick();
    void btnPlatnosciWInfoBIPClick();
    void btnZarejestrujSieWInfoBIPClick();
    void ArchiwizacjaKatalogFolderBtnClick();
    void BInfoKopiowanieRTHClick();
    // A click on the bottom panel: with Ctrl held, the year limits.
    void Panel1Click();
    void BOKClick() override;

    // The year limits, one "label\tvalue" line each, lines joined by "\r\n".
    static QString OpisLimitowRocznych();

protected:
    void DoShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    QWidget* buildAppearancePage();
    QWidget* buildColoursPage();
    QWidget* buildToolbarsPage();
    QWidget* buildBrowsersPage();
    QWidget* buildProgramPage();
    QWidget* buildDataEntryPage();
    QWidget* buildActivityPage();
    QWidget* buildDeclarationsPage();
    QWidget* buildEDeclarationsPage();
    QWidget* buildTaskAlertsPage();
    QWidget* buildSmsPage();
    QWidget* buildVatPage();
    QWidget* buildArchivePage();
    void fillControls();
    // The checks of "Zapisz"; false (with the message shown) keeps the window open.
    bool checkSeparators();
    void applyAppearance();
    void applyToolbars();
    void applyOptions();

    TFMain* m_main = nullptr;
    bool m_filled = false;
    // The automatic downloads of the NBP and ECB tables as the window found them.
    bool m_autoNbp = false;
    bool m_autoEcb = false;
    int m_shownIconKind = 2;
    bool m_smsPasswordStored = false;
    bool m_archivePasswordStored = false;
};

// Registers the window under its class name for the main window's command.
void RegisterConfiguration();
