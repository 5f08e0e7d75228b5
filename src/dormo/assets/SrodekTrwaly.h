#pragma once
// The card of one fixed asset or intangible (kind 31): a navigation tree beside its pages; the
// basic page with its five inner pages (acquisition, acceptance, storage, strike-off, further
// data), the depreciation rate and strategy, the checks of OK in their fixed order, and the
// pages of operations, expenditures, non-deductible amounts, payments and history. The card's writes while it is open run in the edit's
// transaction, so "Anuluj" leaves nothing behind.

#include <QString>
#include <QVariant>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/FrZapisST.h"
#include "dormo/framework/FormatkaEdit.h"
#include "platform/vcl/DateTime.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class TFrHistoriaDokumentu;
class TFrSTOperacjaB;
class TFrZapisST;
class QTableWidget;
class TWFADODataSet;
class TWFDBGrid;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TPBNumEdit;

// The printout of an asset's operations or plan ("PlanAmortyzacyjny"), on the card's typed request.
void RegisterAssetPlanReport();

class TFSrodekTrwaly : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFSrodekTrwaly(QWidget* owner = nullptr);

    QTreeWidget* ftDrzewoOpcji;
    QTabWidget* pcSrodekTrwaly;
    QWidget* TSSrodekTrwaly;
    QWidget* TSAmortyzacja;
    QWidget* TSOperacje;
    QWidget* TabWydatki;
    QWidget* tsKwotyNiepodlegajace;
    QWidget* tbPlatnosci;
    QWidget* TabHistoria;

    QLineEdit* ENazwa;
    QLineEdit* ENrInwentarzowy;
    QLineEdit* EKRST;
    QPushButton* BKRST;
    QLineEdit* ELp;
    QComboBox* ERodzaj;
    QComboBox* EStatus;
    QLineEdit* EUwagi;
    QCheckBox* cbNiePodlega24D;
    QCheckBox* cbAmorWZaw;
    QTabWidget* pcPodstawowe;
    QWidget* tsNabycie;
    QWidget* tsPrzyjecie;
    QWidget* tsPrzechowywanie;
    QWidget* tsWykreslenie;
    QWidget* tsDodatkowe;
    QDateEdit* EDataNabycia;
    QComboBox* cbSposobNabycia;
    QLineEdit* ENrDokNabycia;
    QLineEdit* ENrKSeFNabycia;
    QComboBox* ERodzajDokNabycia;
    QDateEdit* EDataPrzyjecia;
    QLineEdit* ENrDokumentuPrzyjecia;
    QComboBox* ERodzajDokPrzyjecia;
    QLabel* PMiejsce;
    QPushButton* BMiejsce;
    QDateEdit* EDataAktualizacji;
    QLabel* LDataWykreslenia;
    QDateEdit* EDataWykreslenia;
    QComboBox* EPrzyczynaWykreslenia;
    QLineEdit* ENrDokWykreslenia;
    QLineEdit* ENrKSeFZbycia;
    QComboBox* ERodzajDokWykreslenia;
    QLabel* PSamochod;
    QPushButton* BSamochodUstaw;
    QPushButton* BSamochodUsun;
    TPBNumEdit* EStopienOdliczenia;
    TPBNumEdit* EWartoscNabycia;
    // The depreciation page's rate and strategy.
    TPBNumEdit* EStawka;
    QComboBox* EMetodaAmortyzacji;
    // Opens the asset's dated rates.
    QPushButton* BStawki;
    QLabel* LStawka;
    QGroupBox* GBOkresyOdpisow;
    QRadioButton* WFRMiesieczny;
    QRadioButton* WFRKwartalny;
    QRadioButton* WFRRoczny;
    QGroupBox* GBOdpisSezonowy;
    QRadioButton* WFRKwotaCalkowita; // "&rocznego"
    QRadioButton* WFRKwotaCzesciowa; // "&miesięcznego"
    QGroupBox* GBMiesiaceOdpisow;
    // January to December (CStyczen … CGrudzien); the mask sets bit i for box i.
    QCheckBox* CMiesiace[12];
    QPushButton* WFBZaznaczWszystkie;
    QGroupBox* GBParametryAmortyzacji;
    TWFADODataSet* DSParametryAmortyzacji;
    TWFDBGrid* DBGParametryAmortyzacji;
    QPushButton* BInsert;
    QPushButton* BUpdate;
    QPushButton* BDel;
    QPushButton* BDefault;
    QGroupBox* gbLimitAmortyzacji50kE;
    QLabel* LLimitRoku;
    TPBNumEdit* neLimitRoku;
    TPBNumEdit* neLimitDlaTegoST;
    QLabel* LLimitSTDoOdpisu;
    TPBNumEdit* neLimitSTDoOdpisu;
    QPushButton* bUzyjMaksimum;
    // The operations page: the plan's summary and the operations list.
    QLabel* LWartosc;
    QLabel* LRataNapis;
    QLabel* LRata;
    QLabel* LKoniecAmortyzacji;
    TFrSTOperacjaB* FrSTOperacjaB;
    QLabel* lbOperacjePRZED; // "Operacje przed datą przyjęcia"
    QLabel* lbOperacjePO;    // "Operacje po dacie wykreślenia"
    QCheckBox* WFPlan;       // "Pokaż tylko plan amortyzacji"
    // The expenditures page.
    QLabel* lbWydatki;
    QLabel* lbWydatkiPRZED;
    QLabel* lbWydatkiPO;
    TWFADODataSet* DSWydatkiST;
    TWFDBGrid* DBGWydatkiST;
    QPushButton* BWydatkiInsert;
    QPushButton* BWydatkiUpdate;
    QPushButton* BWydatkiUsun;
    QPushButton* BWydatkiDoOperacji;
    // The amounts not counted as costs.
    TWFADODataSet* DSDotacje;
    TWFDBGrid* DBGDotacje;
    QPushButton* BDotacjeInsert;
    QPushButton* BDotacjeUpdate;
    QPushButton* BDotacjeDelete;
    // The payments: the purchase document's link and the documents settling it.
    TFrZapisST* FrZapisST;
    QTableWidget* DBGRozliczenia;
    QLineEdit* eDataWyksiegowania;
    TPBNumEdit* EPozostalo;
    // The change history of the asset.
    TFrHistoriaDokumentu* FrHistoria;

    // The printout of the plan: its report and the slots of its typed request.
    static constexpr const char* PlanReportName = "PlanAmortyzacyjny";
    enum PlanReportSlot
    {
        PlanSlotCompany = 0,
        PlanSlotYear = 1,
        PlanSlotCompanyName = 2,
        PlanSlotStreet = 3,
        PlanSlotCity = 4,
        PlanSlotOnlyPlan = 5, // in place of the list's statement: only the planned and booked instalments
        PlanSlotAsset = 6,
        PlanSlotAssetName = 7,
        PlanSlotInventory = 8,
        PlanSlotTitle = 9,
        PlanSlotFrom2007 = 10,
        PlanSlotOnlyYear = 11 // the year printed alone, 0 for every year
    };

    int IdMiejsca = -1;
    int IdSamochodu = -1;

    static constexpr const char* InsertSql =
        "insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, NR_INWENTARZOWY, LICZBA_PORZADKOWA, RODZAJ, STATUS, "
        "KOD_KST, ID_KRST, ID_MIEJSCA, DATA_AKTUALIZACJI, DATA_NABYCIA, SposobNabycia, NR_DOKUMENTU_NABYCIA, "
        "RodzajDokNabycia, KSEF_ID_Nabycia, WARTOSC_NABYCIA, STOPIEN_ODLICZ_VAT, DATA_PRZYJECIA, "
        "NR_DOKUMENTU_PRZYJECIA, RodzajDokPrzyjecia, DATA_WYKRESLENIA, PRZYCZYNA_WYKRESLENIA, "
        "NR_DOKUMENTU_WYKRESLENIA, RodzajDokWykreslenia, KSEF_ID_ZBYCIA, PRZYCZ_LIKWID, SPOSOB_AMORTYZACJI, "
        "ODPIS_SEZONOWY, SEZONY, ODPIS_SEZONOWY_SPOSOB, NIE_PODLEGA_AMORT, TRYB_ODLICZENIA, NiePodlega24D, AmorWZaw, "
        "ID_SAMOCHODU, UWAGI, DOK_NABYCIA) values (:ID, :ID_Firmy, :NAZWA, :NR_INWENTARZOWY, :LICZBA_PORZADKOWA, "
        ":RODZAJ, :STATUS, :KOD_KST, :ID_KRST, :ID_Miejsca, :DATA_AKTUALIZACJI, :DATA_NABYCIA, :SposobNabycia, "
        ":NR_DOKUMENTU_NABYCIA, :RodzajDokNabycia, :KSEF_ID_Nabycia, :WARTOSC_NABYCIA, :STOPIEN_ODLICZ_VAT, "
        ":DATA_PRZYJECIA, :NR_DOKUMENTU_PRZYJECIA, :RodzajDokPrzyjecia, :DATA_WYKRESLENIA, :PRZYCZYNA_WYKRESLENIA, "
        ":NR_DOKUMENTU_WYKRESLENIA, :RodzajDokWykreslenia, :KSEF_ID_ZBYCIA, :PRZYCZ_LIKWID, :SPOSOB_AMORTYZACJI, "
        ":ODPIS_SEZONOWY, :Sezony, :ODPIS_SEZONOWY_SPOSOB, :NIE_PODLEGA_AMORT, :TRYB_ODLICZENIA, :NiePodlega24D, "
        ":AmorWZaw, :ID_SAMOCHODU, :UWAGI, null)";
    static constexpr const char* UpdateSql =
        "update KP_SRODEK_TRWALY set ID_FIRMY = :ID_Firmy, NAZWA = :NAZWA, NR_INWENTARZOWY = :NR_INWENTARZOWY, "
        "LICZBA_PORZADKOWA = :LICZBA_PORZADKOWA, RODZAJ = :RODZAJ, STATUS = :STATUS, KOD_KST = :KOD_KST, ID_KRST = "
        ":ID_KRST, ID_MIEJSCA = :ID_Miejsca, DATA_AKTUALIZACJI = :DATA_AKTUALIZACJI, DATA_NABYCIA = :DATA_NABYCIA, "
        "SposobNabycia = :SposobNabycia, NR_DOKUMENTU_NABYCIA = :NR_DOKUMENTU_NABYCIA, RodzajDokNabycia = "
        ":RodzajDokNabycia, KSEF_ID_Nabycia = :KSEF_ID_Nabycia, WARTOSC_NABYCIA = :WARTOSC_NABYCIA, "
        "STOPIEN_ODLICZ_VAT = :STOPIEN_ODLICZ_VAT, DATA_PRZYJECIA = :DATA_PRZYJECIA, NR_DOKUMENTU_PRZYJECIA = "
        ":NR_DOKUMENTU_PRZYJECIA, RodzajDokPrzyjecia = :RodzajDokPrzyjecia, DATA_WYKRESLENIA = :DATA_WYKRESLENIA, "
        "PRZYCZYNA_WYKRESLENIA = :PRZYCZYNA_WYKRESLENIA, NR_DOKUMENTU_WYKRESLENIA = :NR_DOKUMENTU_WYKRESLENIA, "
        "RodzajDokWykreslenia = :RodzajDokWykreslenia, KSEF_ID_ZBYCIA = :KSEF_ID_ZBYCIA, PRZYCZ_LIKWID = "
        ":PRZYCZ_LIKWID, SPOSOB_AMORTYZACJI = :SPOSOB_AMORTYZACJI, ODPIS_SEZONOWY = :ODPIS_SEZONOWY, SEZONY = "
        ":Sezony, ODPIS_SEZONOWY_SPOSOB = :ODPIS_SEZONOWY_SPOSOB, NIE_PODLEGA_AMORT = :NIE_PODLEGA_AMORT, "
        "TRYB_ODLICZENIA = :TRYB_ODLICZENIA, NiePodlega24D = :NiePodlega24D, AmorWZaw = :AmorWZaw, ID_SAMOCHODU = "
        ":ID_SAMOCHODU, UWAGI = :UWAGI, DOK_NABYCIA = null where ID = :ID";

    // Rebuilds the strategy list for an acceptance date, keeping the chosen position.
    void RebuildStrategies(const TDateTime& acceptance);

public Q_SLOTS:
    void BOKClick() override;
    void ENazwaChange();
    void BKRSTClick();
    void BMiejsceClick();
    void BSamochodUstawClick();
    void BSamochodUsunClick();
    void EStatusChange();
    void ERodzajChange();
    void EDataPrzyjeciaChange();
    // Leaving the basic page: its status and dates reach the database in the edit's transaction.
    void TSSrodekTrwalyHide();
    // Leaving the depreciation page: the rate, the strategy, the period and the months reach the
    // database.
    void TSAmortyzacjaHide();
    void EMetodaAmortyzacjiChange();
    void WFRMiesiecznyClick();
    void WFRKwartalnyClick();
    void WFRRocznyClick();
    void WFBZaznaczWszystkieClick();
    void CStyczenClick();
    void BInsertClick();
    void BUpdateClick();
    void BDelClick();
    void BDefaultClick();
    void DBGParametryAmortyzacjiReload();
    void neLimitSTDoOdpisuChange();
    void bUzyjMaksimumClick();
    void BStawkiClick();
    // "Nowy &plan amortyzacji" (Ctrl+P).
    void FrSTOperacjaBBPlanClick();
    // The plan's summary above the operations.
    void PokazPodsumowanie();
    void FrSTOperacjaBBInsertClick();
    void FrSTOperacjaBBUpdateClick();
    void FrSTOperacjaBBDelClick();
    // The printout of the operations or of the plan.
    void FrSTOperacjaBWFButton1Click();
    void WFPlanClick();
    void TSOperacjeShow();
    void BWydatkiInsertClick();
    void BWydatkiUpdateClick();
    void BWydatkiUsunClick();
    void BWydatkiDoOperacjiClick();
    void TabWydatkiShow();
    void TabWydatkiHide();
    void DBGWydatkiSTReload();
    void BDotacjeInsertClick();
    void BDotacjeUpdateClick();
    void BDotacjeDeleteClick();
    void DBGDotacjeReload();
    // The payments page's first showing for the card reads its documents.
    void tbPlatnosciShow();
    void FrZapisSTbbWybierzClick();
    void TabHistoriaShow();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;

private:
    // Add mode opened by the acceptance wizard: the values it gathered.
    void takeWizardValues(const TDanePrzyjeciaST& handed);
    void buildBasicPage();
    void buildExpendituresPage();
    void buildAmountsPage();
    void buildPaymentsAndHistoryPages();
    // The acceptance's purchase link as the card opens, and as OK writes it (edit mode).
    void preparePaymentsPage();
    void savePurchaseLink();
    // The values the amount form reads, for the row being added (edit false) or edited.
    void setAmountParameters();
    void wireOperations();
    // After an operation changed: the values again, the list, the summary.
    void operationsChanged();
    // KP_STObliczWartosci, then the negative-balance alert and the limit's state.
    void recalculate();
    // The warnings about rows dated outside the asset's life.
    void markOutOfLife();
    // The year's threshold of expenditures, and what the expenditures of the year exceed it by.
    void readThreshold(bool tell);
    void computeOverThreshold();
    enum class OfferFrom
    {
        LeavingPage,
        Button,
        Ok
    };
    void offerExpenditureMove(OfferFrom from);
    void setOperationParameters(bool edit);
    bool struckOff() const;
    void buildDepreciationPage();
    void loadPlace();
    void loadCar();
    void showPage(QWidget* page, QWidget* inner = nullptr);
    // The OK's questions about the amount within the yearly one-off limit: none typed, or changed
    // on a stored asset (its plan may be made again).
    void confirmLimitAmount();
    // The OK's questions about a car with a passenger car's purpose and the limits of an asset
    // without one.
    void confirmCarRules();
    bool passengerCarStrategyAllowed() const;
    bool oneOffStrategy() const;
    TADOConnection* db() const;
    // The asset's rate row of the latest from-date: the one the card shows and writes.
    QVariant rateRowInForce() const;
    void buildOperationsPage();
    void prepareDepreciationPage();
    void loadRate();
    // The boxes' months as a mask, and the write-off period 1..3 (0 when none is chosen).
    int currentMask() const;
    int currentPeriod() const;
    void setMonths(int mask, bool enabled);
    void enableSeasonal();
    // The strategy falls back to "Liniowa" without running its handler again.
    void fallBackToLinear();
    // The one-off limit of the acceptance year into the limit box.
    void refreshLimit(const TDateTime& acceptance);
    bool missingCoefficients();
    void attachStrategy(bool on);

    // The yearly threshold of expenditures (0: none) and the sum of the year's expenditures above
    // it (0: not above).
    double m_prog = 0.0;
    double m_nadProgiem = 0.0;
    bool m_wydatkiZaproponowane = false;
    TLimitJednorazowy m_limit;
    bool m_limitChanged = false;
    bool m_strategyAttached = false;

    int m_sezony = 4095;
    int m_odpisSezonowy = 1;
    bool m_odpisSezonowySposob = true;
    double m_niePodlegaAmort = 0.0;
    int m_trybOdliczenia = 0;
    QString m_przyczLikwid;
    // The strike-off data typed while the status was not "Wykreślony", given back when it is.
    QString m_pamietanaPrzyczyna;
    QString m_pamietanyNumer;
    TDateTime m_dataPrzyjeciaPrzyOtwarciu;
    QWidget* m_lastPage = nullptr;
    // Page changes run the page-leave writes only once the card is filled.
    bool m_ready = false;
    // While OK runs, its own page changes tell nothing about pages not built yet.
    bool m_inOk = false;
    TSettlingDocumentsPage m_settling;
    bool m_paymentsLoaded = false;
};
