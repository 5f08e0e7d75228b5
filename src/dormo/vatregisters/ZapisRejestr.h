#pragma once
// The VAT register entry form: one KP_ZAPIS row of a VAT register, opened from the register's
// list ("Dodaj", "Popraw", adding as a copy) or for an entry made from a ledger entry (the
// subordinate mode of the "...DoPodrzednych" parameters). Each opening makes a new form, which
// loads a new entry's defaults, the row to copy or the stored row exactly as stored, and then
// follows the user's changes: the VAT type decides the amount group, tabs and dates, the main
// VAT line and the VAT lines tab hold the same amounts, the margin, rates and settlement amount
// follow. Loading is in ZapisRejestrLoad.cpp, the reactions in ZapisRejestrReactions.cpp.

#include <QDate>
#include <QString>

#include "dormo/framework/FormatkaEdit.h"
#include "dormo/vatregisters/AktualnyRejestrVAT.h"
#include "dormo/vatcodes/ReceiptOptions.h"
#include "dormo/vatentry/VatPart.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TInboxLink;
class QTabWidget;
class QTableWidget;
class QToolButton;
namespace dormo::vatentry {
class TKSeFEdycja;
}
namespace Dormos {
class TWierszZapisu;
}
class TADOConnection;
class TFrHistoriaDokumentu;
class TFrKlasyfikacje;
class TFrKontrahent;
class TFUstalRodzTransHandl;
class TLinieVAT;
class TStrukturaZapisuVAT;
class TListaKluczWartosc;
class TListaTerminPlatnosci;
class TWyborKursowWalutDlaPodatkow;
class TWyborKwotGlownych;
class TWyborKwotyIJejRodzajuNBI;
class TWyborKwotyIJejRodzajuNBIN;
class TWyborMPP;
class TWyborRozliczeniaZLista;
class TWyborTypuVATIOpcji;
class TWyborVATMarza;
class TfrMonthYearCombo;

// The row the last split of a VAT purchase inserted ("Zaawansowane" of an entry opened for a fixed
// asset's acceptance), 0 until one is made; its opener reads it when the form has closed.
extern int OstatniWydzielonyZapisVAT;

class TFZapisRejestr : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFZapisRejestr(QWidget* owner = nullptr);
    ~TFZapisRejestr() override;

    static constexpr int Kind = 102;

    QTabWidget* Zakladki;
    QWidget* TabPodstawowe;
    QWidget* TabVAT;
    QWidget* TabInne;
    QWidget* TabKlasyfikacje;
    QWidget* TabPlatnosci;
    QWidget* TabHistoria;
    QWidget* TabListaKluczWartosc;

    // " Dane opisowe ".
    QGroupBox* DaneOpisowe;
    QLabel* LNumer;
    QLineEdit* ENumer;
    QLabel* lbNrWNalicz;
    QLineEdit* ENumerWNalicz;
    QTableWidget* dbgNrWRejestrach;
    QLineEdit* ENumerDowodu;
    QCheckBox* CMP;
    QCheckBox* BKorekta;
    QLabel* lbKorekta;
    QLineEdit* ENumerPierwotnego;
    QToolButton* BDokumentPierwotny;
    QLineEdit* EPrzedmiotOpodatkowania;
    QToolButton* btUwagiPrzedmiotOpod;
    QCheckBox* wfcbFakturaDoParagonu;
    QCheckBox* wfcbParagonRO;
    QCheckBox* wfcbNiefiskalny;
    QToolButton* sbNiefiskalnyInfo;
    QCheckBox* cbArt17bVAT;
    QToolButton* sbArt17b;
    // " Daty ".
    QGroupBox* GDaty;
    QDateEdit* EDataWystawienia;
    QLabel* LDataOtrzymania;
    QDateEdit* EDataOtrzymania;
    QLabel* LData_Sprzedazy;
    QDateEdit* EData_Sprzedazy;
    QDateEdit* EDataNaliczeniaVAT;
    QCheckBox* cbDataNaliczeniaVAT;
    QLabel* LDataPowstania;
    QPushButton* B90;
    QLabel* L90;
    dormo::vatentry::TKSeFEdycja* KSeF;
    QPushButton* btPodgladKSeF;
    // " Odliczenie VAT ".
    QGroupBox* GOdliczenia;
    QComboBox* COdliczenieVAT;
    QLabel* LMiesiacOdliczenia;
    TfrMonthYearCombo* CMiesiacOdliczeniaFr;
    QComboBox* RGOdliczenieVATRodzajWspolczynnika;
    QLabel* pnOdliczenieWgRozrach;
    // "Art 89a ustawy o VAT".
    QGroupBox* gbVAT150;
    QCheckBox* cbNieDotyczyArt89;
    QLineEdit* edNrZrodlowego;
    QToolButton* btWybierzZrodlowy;
    QToolButton* btUsunDokZrodlowy;
    // The right side of the first tab.
    TFrKontrahent* FrKontrahent;
    TWyborKursowWalutDlaPodatkow* KursyWalut;
    TWyborTypuVATIOpcji* TypVAT;
    TFUstalRodzTransHandl* UstalRodzTransHandl;
    TWyborVATMarza* VATMarza;
    TWyborKwotGlownych* KwotaGlowna;
    QWidget* GrupaKwotDoRozrachunkuiNadrzednego;
    TWyborKwotyIJejRodzajuNBI* KwotaRozrachunku;
    TWyborKwotyIJejRodzajuNBIN* KwotaDoDochodowego;

    TLinieVAT* LinieVAT;

    // "&3) Inne".
    QCheckBox* cbNieDrukujUwagi;
    QLineEdit* EUwagi;
    QToolButton* btUwagi;
    QWidget* pnNazwaUslugi;
    QLineEdit* EOpisUslugi;
    QGroupBox* GrupaMPP;
    TWyborMPP* MPP;

    TFrKlasyfikacje* FrKlasyfikacje;
    QPushButton* BPobierzZNadrzednego;
    QLabel* LBPobierzZNadrzednego;
    TWyborRozliczeniaZLista* RozliczenieZLista;
    TListaTerminPlatnosci* ListaTerminPlatnosci;
    TFrHistoriaDokumentu* FrHistoriaDokumentu1;
    TListaKluczWartosc* ListaKluczWartosc;

    QPushButton* btnDoBufora;
    QLabel* lbDoBufora;
    QPushButton* ExchangeInBoxButton;
    QPushButton* OpenAttachmentButton;
    QPushButton* AutoPodgladZalacznikaButton;
    // The link with the document inbox (its state FInboxActive and the chosen FInboxDocumentId).
    TInboxLink* Inbox = nullptr;
    QLabel* DataDodaniaZapisuLabel;
    QToolButton* BNotaKorygujaca;
    QLabel* imBuforowana;

    // Private state of one run (a new form per run).
    quint8 FDirection = 0;
    int FIDPierwotnego = 0;
    int FIDDokumentuNadrzednego = 0;
    int FIDVAT150 = 0;
    int FIDRejestruVATZapisu = 0;
    int FIDRejestruVAT = 0;
    int FIDSamochodu = 0;
    int FOperacjaZPoziomuKsiegi = 0;
    // The ledger column of the parent entry a position is made from.
    int FKolumnaDokumentuNadrzednego = 0;
    int FRodzajOperacjiSTPowiazanego = 0;
    int FIDOperacjiSTPowiazanego = 0;
    int FIDSTPowiazanego = 0;
    bool FPokazZaawansowane = false;
    bool FRecalcOnAnyChange = false;
    bool FAmountsChanged = false;
    bool FSyncingAmounts = false;
    double FMainLineNet = 0;
    bool FFromDefaults = false;
    bool FLoadedFromRow = false;
    bool FTermFromContractorPending = false;
    bool FSmallTaxpayer = false;
    bool FQuarterlyVat = false;
    int FLoadedVatType = -1;
    int FLoadedOssType = -1;
    bool FLoaded = false;
    TZapisKPVatBack FBack;
    bool FToBuffer = false;
    bool FSplitDone = false;
    bool FCopyMode = false;
    // The row a copy was made from.
    int FSourceId = 0;
    // The advanced split of the main amount was used; the row it made (0 when none).
    bool FAdvancedUsed = false;
    int FSplitRowID = 0;
    // The OK handler's answer about an existing settlement: 0 none asked, 6 update it, other
    // values remove it.
    int FSettlementDecision = 0;
    // The OK handler's "Tak" to carrying the changed net into the linked fixed-asset operation;
    // the save does it in its own transaction.
    bool m_carryNetToAsset = false;
    // The classifications chosen on the tab of a new entry wait in the session table.
    bool FClassificationsStaged = false;
    // "Zapisz do bufora" is being pressed.
    bool FBufferPress = false;
    // The settlement or income-tax amount handler is running (its own copy changes the amount).
    bool FAmountGuard = false;
    // "Faktura do paragonu" was ticked on a booked entry: its ledger amounts are zeroed by the save.
    bool FZeroLedgerOnSave = false;
    // The focus move after a party taken from the drop-down waits for the frame to finish.
    bool FFocusAfterPartyQueued = false;

    // Shared operations.
    void SetDirection(quint8 direction);
    quint8 GetDirection() const { return FDirection; }
    void RefreshRateLines();
    void RefreshForDate();
    void RefreshRegisterNumbers();
    void RefreshDeductionControls();
    void SetIDPierwotnego(int id) { FIDPierwotnego = id; }
    void SetIDDokumentuNadrzednego(int id);
    void SetIDVAT150(int id);
    void SetDataWystawienia(const QDate& date);
    void SetDataOtrzymania(const QDate& date);
    void SetDataSprzedazy(const QDate& date);
    void SetDataNaliczeniaVAT(const QDate& date);
    QDate GetDataWystawienia() const;
    QDate GetDataOtrzymania() const;
    QDate GetDataSprzedazy() const;
    QDate GetDataNaliczeniaVAT() const;
    QDate GetDocumentDate() const;
    // The Polish rate of the main VAT line by its name (none for an empty or unknown name).
    void SetVatRate(const QString& name);
    QString GetVatRate() const;
    bool IsForeignCurrency() const;
    int GetVatType() const;
    void FillFromDefaults(const QVariantList& values);
    // A copy's classifications, written under the new id once its row is stored.
    void CopySourceClassifications();
    // VAT types whose tax the buyer assesses: 5, 6, 7, 9 and 11.
    bool IsSelfAssessedPurchase() const;
    // The header of the entry onto the row of the advanced split (bound).
    void UpdateAdvancedRowHeader();
    // The entry's net into the fixed-asset operation or expenditure it is the purchase of, the
    // asset's values recomputed and its plan marked for rebuilding (bound, on the save's
    // connection).
    void CarryNetToLinkedAsset(TADOConnection& connection);

    // "Zaawansowane" of the main amounts (ZapisRejestrSplit.cpp): the VAT purchase of a fixed
    // asset's acceptance, or a car's expense.
    void KwotaGlownaZaawansowaneClick();
    void SplitForCarCosts();
    void SplitForVatPurchase();
    // Writes the split's row on the form's connection and keeps its id in FSplitRowID.
    void InsertSplitRow(const TStrukturaZapisuVAT& row);

    // Reactions (ZapisRejestrReactions.cpp).
    void TypVATChange(QObject* sender);
    void VATMarzaChange(QObject* sender);
    void KwotaGlownaStawkaVATChange(QObject* sender);
    void KwotaGlownaVATChange(QObject* sender);
    void KwotaGlownaInnaChange(QObject* sender);
    void KwotaGlownaWSTOChange(QObject* sender);
    void LiniaVATSumaChange(QObject* sender);
    void KwotaRozrachunkuChange(QObject* sender);
    void KwotaDoDochodowegoChange(QObject* sender);
    void CopyMainLineToLines();
    void CopyLinesToMainLine();
    void UpdateSettlementAmount();
    void UpdateIncomeTaxAmount();
    void RefreshMainLinesEnabled();
    void ApplyMarginToMainLine();
    void SetRecalcOnAnyChange(bool recalc);
    void ShowVatRateInfo();
    void SymbolWalutyChange(QObject* sender);
    void KursVATChange(QObject* sender);
    void KursPITChange(QObject* sender);
    void CMPClick(QObject* sender);
    void ZakladkiChange(int index);
    void EDataWystawieniaChange(QObject* sender);
    void EDataOtrzymaniaChange(QObject* sender);
    void EDataNaliczeniaVATChange(QObject* sender);
    void ApplyNotSettledDefault(QObject* sender);
    // The primary document a correction names: 0 without "Korekta do" or a number, -1 none,
    // -2 more than one, else its id. A failing read raises.
    int FindOriginalDocument();
    // Whether corrective notes name the entry; a failing read raises.
    bool HasCorrectiveNotes();

    // Commands and options (ZapisRejestrOptions.cpp).
    void EUwagiChange();
    void EPrzedmiotOpodatkowaniaChange();
    void btUwagiClick(QLineEdit* target);
    ReceiptOptions::Boxes receiptBoxes() const;
    void UpdateKSeFMarker(bool always = false);
    // The user typed in the KSeF number.
    void KSeFIDEditChange();
    // A stored entry booked in the ledger (bound read; a failing read raises).
    bool HasLedgerNumber();
    void wfcbFakturaDoParagonuClick();
    void wfcbParagonROClick();
    void wfcbNiefiskalnyClick();
    void UstalRodzTransHandlAfterSelect();
    void UstalRodzTransHandlButtonWyborClick();
    void UstalRodzTransHandlButtonUsunClick();
    // Zeroes the ledger amounts of the stored row when "Faktura do paragonu" asked for it (bound).
    void ZeroLedgerAmounts();
    void cbNieDotyczyArt89Click();
    void sbArt17bClick();
    void cbDataNaliczeniaVATClick();
    void COdliczenieVATChange();
    // The deduction kind by a defaults variant: 1, 2, 4, 5, 6 pick the first five kinds, others the first.
    void SelectDeductionByVariant(int variant);
    void SetB90Caption(const QDate& saleDate);
    void B90Click();
    void FrKontrahentBKontrahentClick();
    // The NIP of the counterparty frame changed: the frame's type-ahead, then, once a party was
    // taken from its drop-down, the input focus goes on to the first control that can take it.
    void FrKontrahentEChange();
    void FocusAfterPartyFromList();
    // The source entry of an art. 89a correction, chosen from the register's list.
    void btWybierzZrodlowyClick();

public Q_SLOTS:
    void BOKClick() override;
    // The register of a position made from a ledger entry, out of those its column and VAT kind fit; 0
    // when none fits or the user cancels the chooser.
    int ChooseSubordinateRegister();
    void BNotaKorygujacaClick();
    void BDokumentPierwotnyClick();

protected:
    void PrepareForm(bool prepared) override;
    void ApplyChanges(TParameters* parameters) override;
    void AfterSave() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildBasicTab();
    void buildOtherTabs();
    void connectHandlers();
    void resetControls();
    void readParameters();
    // The split of every VAT line by the deductible percentage: the form keeps p %, a new row the
    // rest; on any failure the lines are put back.
    void splitAmounts(double percent, bool carCosts);
    // The steps of the save, in their order; each writes its columns of the entry's row.
    int writeHeader(Dormos::TWierszZapisu& row);
    void writeMainAmount(Dormos::TWierszZapisu& row, bool oss);
    void writeDatesAndDocument(Dormos::TWierszZapisu& row);
    int writeDeductionMonth(Dormos::TWierszZapisu& row);
    void writeRegisterNumbers(Dormos::TWierszZapisu& row, TADOConnection& connection, int direction);
    void writeOtherValues(Dormos::TWierszZapisu& row, int deductionCode);
    void saveSettlement(TADOConnection& connection, int id);
    void loadNew();
    void loadRow();
    void finishLoading();
    // The steps of loading a stored row, in their order.
    void loadStoredDates(const dormo::vatentry::VatPart& part);
    void loadVatType(const dormo::vatentry::VatPart& part);
    void loadParty(const dormo::vatentry::VatPart& part);
    void loadCurrency(const dormo::vatentry::VatPart& part);
    void loadMainAmounts(const dormo::vatentry::VatPart& part, bool edit);
    void loadMainAmountByRate(const QString& rateName);
    void loadNumbers(const dormo::vatentry::VatPart& part, bool edit);
    void loadCorrectionAndReceipts(const dormo::vatentry::VatPart& part);
    void loadTextsAndDeduction(const dormo::vatentry::VatPart& part, bool edit);
    void loadSettlementAmounts();
    void loadSplitPaymentAndCodes(const dormo::vatentry::VatPart& part, bool edit);
    TADOConnection& db() const;
    QVariant rowValue(const char* field) const;
    QString rowText(const char* field) const;
    int rowInt(const char* field) const;
    double rowFloat(const char* field) const;
    bool rowBool(const char* field) const;
    QDate rowDate(const char* field) const;
    bool rowNull(const char* field) const;
};

// Registers the form as the editor of kind 102.
void RegisterVatEntryForm();
