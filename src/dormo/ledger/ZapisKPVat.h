#pragma once
// The entry form: the one editor of a KP_ZAPIS row for the revenue and expense ledger, the
// rental register and the flat-rate register, each with the entry's VAT part. It is created
// once and reused: every opening resets all per-entry state by value (TZapisKPVatStan), sets
// the form up for the company's kind of records and loads a new entry's defaults, the row
// chosen to copy, or the stored row to edit. The loading steps live in ZapisKPVatLoad.cpp, the
// date, deduction, settlement and currency handlers in ZapisKPVatHandlers.cpp.

#include <array>
#include <functional>
#include <optional>

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "dormo/bookkeeping/VatSettlement.h"
#include "dormo/framework/FormatkaEdit.h"
#include "dormo/vatcodes/ReceiptOptions.h"
#include "dormo/vatentry/VatPart.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TFrHistoriaDokumentu;
class TFrKlasyfikacje;
class TFrKontrahent;
class TFrPodsumowaniaWStawkach;
class TFUstalRodzTransHandl;
class TKwotaWWalucie;
class TListaKluczWartosc;
class TListaTerminPlatnosci;
class TPBNumEdit;
class TWyborKursowWalutDlaPodatkow;
class TWyborKwotyIJejRodzajuNBIN;
class TWyborRozliczenia;
class TWyborRozliczeniaZLista;
class TfrMonthYearCombo;
class TLinieVAT;
class TStrukturaZapisuVAT;
class TWyborKwotGlownych;
class TWyborMPP;
class TWyborTypuVATIOpcji;
class TWyborVATMarza;
namespace dormo::vatentry {
class TKSeFEdycja;
}
namespace Dormos {
class TWierszZapisu;
}

// Everything that belongs to one entry: ResetForm assigns a fresh value before every load, so
// nothing of the last entry survives into the next.
class TInboxLink;

struct TZapisKPVatStan
{
    bool AmountPropagation = true;
    bool Prepared = false;
    quint8 Direction = 0;
    bool EventApplied = false;
    TZapisKPVatBack AsLoaded;
    QStringList SelectedEntries;
    QString SelectedEntriesInList;
    int PrefillEventId = 0;
    int VatRegisterId = 0;
    int CorrectedEntryId = 0;
    QString CorrectedDocNumber;
    int RegisterNumber = 0;
    int RegisterNumberTP = 0;
    int CarId = 0;
    int CopiedCarId = 0;
    int ChildCarId = 0;
    bool Correction = false;
    int Vat150SourceId = 0;
    bool SettlementLoaded = false;
    bool CopyMode = false;
    bool ColumnsListReady = false;
    quint8 LinesDirection = 0;
    bool AmountsChanged = false;
    int Status = 0;
    int SettlingInternalDocId = 0;
    int FinalInvoiceId = 0;
    bool LinesGuard = false;
    bool SmallTaxpayer = false;
    bool QuarterlyVat = false;
    int DeletedRegisterEntryId = 0;
    int PreviousColumnIndex = 0;
    quint8 AdvanceStatus = 0;
    int ColumnIndexShift = 0;
    bool TermFromContractor = false;
    bool CarCostEntry = false;
    quint16 LoadYear = 0;
    int SourceObjectType = 0;
    int SourceObjectId = 0;
    // The row a copy was made from (copy mode).
    int SourceEntryId = 0;
    // A counterparty's default business event waiting to be applied by BZdarzenieClick.
    int PendingEventId = 0;
    // The entry has child VAT positions.
    bool HasPositions = false;
    // What other rows say of the entry, read in one statement once per use for the id in
    // ReferencesEntryId (0 while not read): it has child positions; a correction, a final invoice
    // or a settlement fixes its currency; an entry names it as its art. 89a source.
    int ReferencesEntryId = 0;
    bool ReferencedByPositions = false;
    bool CurrencyFixedByReferences = false;
    bool NamedAsVat150Source = false;
    // The company keeps income tax on the cash method in the working month (read once per use).
    bool CashMethodInWorkingMonth = false;
    // The last OK came from "Zapisz do bufora".
    bool ToBuffer = false;
    // The settlement decision of the last OK: 0 none, 6 update it with the chosen financial
    // document, any other value remove it.
    int SettlementAction = 0;
    // Stops the settlement amount's handler from running again from inside itself.
    bool SettlementGuard = false;
    // The counterparty the form last reacted to (a new one brings its default event).
    int SeenPartyId = 0;
    // What a new entry's classifications come from once its row is saved (its links cannot exist
    // before it): an event's, another entry's (a copy) and one chosen classification.
    int ClassificationEventId = 0;
    int ClassificationSourceId = 0;
    int ClassificationId = 0;
    // The classifications tab of a new entry keeps its choices for the save.
    bool ClassificationsStaged = false;
    // The applied event copies the description into the subject of taxation as it changes.
    bool SubjectFollowsDescription = false;
    // The link with the document inbox: the form's announced state (InboxActive, false while one
    // of its dialogs is open) and the inbox document chosen for the entry (InboxDocumentId).
    TInboxLink* Inbox = nullptr;
    // The art. 26i exemption as stored (true until the load has read it).
    bool Art26iStored = true;
    // The company's VAT settlement at the dates the form asked for, read once per use of the form
    // (the company and its VAT history cannot change while the form is open).
    QHash<QDate, Dormos::TOkresVAT> VatPeriods;
};

class TADOConnection;
// Copies classifications to the entry on the connection: an event's replace the entry's, another
// entry's are added; markers always, classifications of active categories only.
void KopiujKlasyfikacjeZapisu(TADOConnection& connection, int entryId, bool fromEvent, int sourceId);

class TFZapisKPVat : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFZapisKPVat(QWidget* owner = nullptr);
    ~TFZapisKPVat() override;

    static constexpr int Kind = 8;
    // The flat-rate chooser's item for an entry split over several rates.
    static const QString WieleStawek;

    TZapisKPVatStan State;

    // Page control and tabs.
    QTabWidget* Zakladki;
    QWidget* TabPodstawowe;
    QWidget* tsZaliczka;
    QWidget* TabVAT;
    QWidget* TabRejestrVAT;
    QWidget* TabPozycjeVAT;
    QWidget* TabKolumny;
    QWidget* TabInne;
    QWidget* TabKlasyfikacje;
    QWidget* TabPlatnosci;
    QWidget* TabHistoria;
    QWidget* TabUkryte;
    QWidget* TabListaKluczWartosc;
    QScrollArea* sbKwoty;

    // Basic tab: dates, numbers, description and event, column.
    QLabel* LDataKsiegowania;
    QDateEdit* EDataKsiegowania;
    QToolButton* BInfoDataKsiegowania;
    QLabel* Label4;
    QDateEdit* EDataUzyskaniaPrzychodu;
    QLabel* LNumer;
    QLineEdit* ENumer;
    QLabel* LNumerDowodu;
    QLineEdit* ENumerDowodu;
    QGroupBox* GZdarzenie;
    QLineEdit* EOpis;
    QPushButton* BZdarzenie;
    QToolButton* BInfoZdarzenie;
    QLabel* LKolumna;
    QComboBox* CKolumna;
    QToolButton* BInfoKsiega;
    QToolButton* BInfoRyczalt;
    QLineEdit* EOpisBadRozw;
    QComboBox* cbBRParagrafy;
    QCheckBox* cbZaliczka;
    QCheckBox* cbKoncowa;
    TFrKontrahent* FrKontrahent;
    TWyborTypuVATIOpcji* TypVAT;
    TWyborKwotGlownych* KwotaGlowna;
    TWyborVATMarza* VATMarza;
    TWyborRozliczenia* Rozliczenie;
    TWyborKursowWalutDlaPodatkow* KursyWalut;
    TWyborKwotyIJejRodzajuNBIN* KwotaRozrachunku;
    TFUstalRodzTransHandl* UstalRodzTransHandl;
    dormo::vatentry::TKSeFEdycja* KSeF;
    QCheckBox* CMP;
    QCheckBox* cbPITKasowy;
    QCheckBox* cbNiePodlega24d;
    QCheckBox* cbNiePodlega26i;
    QToolButton* BInfor26i;
    QCheckBox* cbArt17bVAT;
    QCheckBox* cbNiePodlegaZUS;
    QCheckBox* CZakupPaliwa;
    QGroupBox* gbKosztySamochodu;
    QLabel* lbOpisSamochodu;
    QPushButton* btnDoBufora;
    QLabel* lbDoBufora;
    QLabel* imBuforowana;
    QLabel* DataDodaniaZapisuLabel;
    QPushButton* btSkrzynkaOdbiorcza;
    QPushButton* btOtworzZalacznik;
    QPushButton* btPodgladKSeF;

    // "Lista powiązanych zaliczek".
    QTableWidget* dbListaZaliczek;
    QPushButton* BInsert;
    QPushButton* BUpdate;
    QPushButton* BDel;

    // "Kwoty w VAT": the per-rate lines.
    TLinieVAT* LinieVAT;

    // "Rejestr VAT".
    QComboBox* COdliczenieVAT;
    QLabel* xlInformacja;
    TfrMonthYearCombo* CMiesiacOdliczeniaFr;
    QWidget* pnOdliczenieWgRozrach;
    QComboBox* RGOdliczenieVATRodzajWspolczynnika;
    QDateEdit* EDataWystawienia;
    QDateEdit* EDataOtrzymania;
    QDateEdit* EDataNaliczeniaVAT;
    QLabel* LDataOtrzymania = nullptr;
    QLabel* LDataPowstania = nullptr;
    QLabel* LCtrl9 = nullptr;
    QLabel* LMiesiacOdliczenia = nullptr;
    QCheckBox* cbDataNaliczeniaVAT;
    QPushButton* B90;
    QGroupBox* GKwota;
    QRadioButton* BNetto;
    QRadioButton* BBrutto;
    QCheckBox* CPobieraj;
    TKwotaWWalucie* KwotaDoKsiegiEdit;
    TPBNumEdit* ENettoRazem1;
    TPBNumEdit* EVATRazem1;
    TPBNumEdit* EBruttoRazem1;
    QGroupBox* GDokument;
    QRadioButton* BPierwotny;
    QRadioButton* BKorygujacy;
    QLineEdit* ENumerPierwotnego;
    QToolButton* BDokumentPierwotny;
    QToolButton* BNotaKorygujaca; // the title bar's "Nota korygująca"
    QToolButton* BDokumentPierwotnyCancel;
    QCheckBox* wfcbParagonRO;
    QCheckBox* wfcbNiefiskalny;
    QCheckBox* wfcbFakturaDoParagonu;
    QGroupBox* gbVAT150;
    QLineEdit* edNrZrodlowego;
    QToolButton* btWybierzZrodlowy;
    QToolButton* btUsunDokZrodlowy;
    QCheckBox* cbNieDotyczyArt89;

    // "Pozycje VAT".
    QTableWidget* dbgPozycjeVAT;
    QPushButton* btDodajVAT;
    QPushButton* btPoprawVAT;
    QPushButton* btUsunVAT;
    QGroupBox* GDokument2;
    QRadioButton* BPierwotnyDoPodrzednych;
    QRadioButton* BKorygujacyDoPodrzednych;
    QLineEdit* ENumerPierwotnegoDoPodrzednych;
    QToolButton* BDokumentPierwotnyDoPodrzednych;
    QToolButton* BDokumentPierwotnyCancelDoPodrzednych;
    QCheckBox* wfcbParagonRODoPodrzednych;
    QCheckBox* wfcbNiefiskalnyDoPodrzednych;
    QCheckBox* wfcbFakturaDoParagonuDoPodrzednych;
    QDateEdit* EDataWystawieniaDoPodrzednych;
    QDateEdit* EDataOtrzymaniaDoPodrzednych;
    TKwotaWWalucie* EKwotaZalezne;
    TKwotaWWalucie* EKwotaRozrachunkow;
    // The positions summed per rate; follows the entry being edited.
    TFrPodsumowaniaWStawkach* FrPodsumowanieWStawkach;

    // "Kolumny" / "Stawki": one amount per ledger column or flat-rate position.
    TPBNumEdit* EK7;
    TPBNumEdit* EK8;
    TPBNumEdit* EK10;
    TPBNumEdit* EK11;
    TPBNumEdit* EK12;
    TPBNumEdit* EK13;
    TPBNumEdit* EK14;
    TPBNumEdit* EK16;
    TPBNumEdit* EK17;
    TPBNumEdit* EK18;
    TPBNumEdit* EK19;
    QLabel* LK7;
    QLabel* LK8;
    QLabel* LK10;
    QLabel* LK11;
    QLabel* LK12;
    QLabel* LK13;
    QLabel* LK14;
    QLabel* LK16;
    QLabel* LK17;
    QLabel* LK18;
    QLabel* LK19;
    QLabel* LK17Opis;
    QLabel* LK17Cel;
    QLineEdit* EOpisBadRozw2;
    QComboBox* cbBRParagrafy2;
    TPBNumEdit* EKwotySuma;
    TPBNumEdit* EPozostalo2;
    TPBNumEdit* EWartoscZVAT;
    QToolButton* BInfoRyczalt2;
    // LK7, LK8, LK10, LK11, LK12, LK14, LK17, LK13, LK16.
    std::array<QLabel*, 9> ColumnLabels{};

    // "Inne".
    TWyborMPP* MPP;
    QLineEdit* EUwagi;
    QLineEdit* EUwagiVAT;
    QCheckBox* cbNieDrukujUwagi;
    QCheckBox* cbNieDrukujUwagiVAT;
    QLineEdit* EOpisUslugi;
    QLineEdit* EPrzedmiotOpodatkowania;

    TFrKlasyfikacje* FrKlasyfikacje;
    TWyborRozliczeniaZLista* RozliczenieZLista;
    TListaTerminPlatnosci* ListaTerminPlatnosci;
    TFrHistoriaDokumentu* FrHistoriaDokumentu1;
    TKwotaWWalucie* ZaliczkaEdit;
    QLabel* LZaliczka;
    TListaKluczWartosc* ListaKluczWartosc;
    // Remarks from the dictionary and the description copied to the service description.
    QPushButton* btUwagi = nullptr;
    QPushButton* btUwagiVAT = nullptr;
    QPushButton* btUwagiPrzedmiotOpod = nullptr;
    QPushButton* btPrzepiszOpis = nullptr;
    // Explains the three receipt boxes.
    QToolButton* sbNiefiskalnyInfo = nullptr;

    // The car of the opening, as the data module's add and edit operations give it.
    void SetOpeningCar(int car) { m_openingCar = car; }

    // Entries posted from other documents (ZapisKPVatPrefill.cpp): the form is loaded as a new
    // entry on the data module's edit command and filled; the caller then adds kind 8 with the
    // prepared flag, so the opening keeps what was filled.
    void PrepareNew();
    void PrefillEntry(int eventId, const QString& description, const QString& taxationSubject, int sourceObjectId,
                      int sourceObjectType, int statusBit, int settlingInternalDocId, const QDate& date,
                      const QString& documentNumber, double amount, bool netOnly, int column);

    // State operations.
    void SetDirection(quint8 direction);
    quint8 GetDirection() const { return State.Direction; }
    void SetBookingDate(const QDate& date);
    void SetIssueDate(const QDate& date);
    void SetReceiptDate(const QDate& date);
    void SetVatDate(const QDate& date);
    QDate GetBookingDate() const;
    QDate GetIssueDate() const;
    QDate GetReceiptDate() const;
    QDate GetVatDate() const;
    QDate GetRateDate() const;
    void SetCorrection(bool correction);
    void SetCorrectedEntryId(int id);
    void SetCorrectedDocNumber(const QString& text);
    QString GetCorrectedDocNumber() const { return State.CorrectedDocNumber; }
    void SetChildCarId(int id);
    int GetChildCarId() const { return State.ChildCarId; }
    void SetVat150Source(int id);
    void SetColumn(int column);
    int GetLedgerColumn() const;
    int GetXRCol() const;
    void ClearColumnAmounts();
    // The ledger column amounts K07, K08, K10 … K14 (base numbering) an art. 24d write-off
    // document books, in that order; all 0 when the document has none.
    std::array<double, 7> LoadWriteOffColumns(int internalDocId);
    // The Polish rate of the main VAT line, by its name (none for an unknown name).
    void SetMainRate(const QString& rate);
    QString GetMainRate() const;
    int GetVatType() const;
    bool IsVatTypeEnabled() const;
    bool IsForeignCurrency() const;
    void FilterVatLines();
    // Runs work with the VAT lines' filtering held: the date handlers it sets off ask for the
    // filtering, which runs once after the work if any of them asked. Only dates may change
    // inside: what the lines are filtered by (side, correction, main rate) stays as it was.
    void FilterVatLinesOnceAfter(const std::function<void()>& work);
    void RefreshVatLinesForDate(bool force);
    void SetupForRecordsKind();
    // Labels the year's columns for the date's year (nothing for the year labelled last).
    void LabelColumnsForDate(const QDate& date);
    // The position of the ledger column in the chooser; -1 with the box "Brak kolumny ".
    int ColumnPosition(int column);
    // Research cost kinds; choosing a code missing from the list chooses the first.
    static void FillResearchKinds(QComboBox* combo);
    static void SelectResearchKind(QComboBox* combo, int code);
    // Net/gross choice and "Pobieraj" from a stored NETTOBRUTTO.
    void SetNetGross(int nettoBrutto);
    // The ledger amount (base and foreign currency).
    void SetBookAmount(double foreign, double base);

    // Loading.
    void ResetForm();
    void ApplyBusinessEvent(const QVariantList& values);
    void SelectDeductionKind(int code, bool raw);
    void LoadAdvanceStatus();
    void OpenChildPositions();
    void LoadChildTotals();
    void LoadChildSettlementTotals();
    void LoadLinkedAdvances();
    void UpdateCurrencyLock();
    // Reads what points at the entry unless it was read for its id in this use of the form.
    void readReferences();
    void applyCurrencyLock();
    QString GetFinalInvoiceRemark();

    // Handlers that loading and saving run.
    void EDataKsiegowaniaChange(QObject* sender);
    void EDataKsiegowaniaExit();
    void EDataWystawieniaChange(QObject* sender);
    void EDataOtrzymaniaChange(QObject* sender);
    void EDataNaliczeniaVATChange(QObject* sender);
    void cbDataNaliczeniaVATClick();
    void B90Click();
    void COdliczenieVATChange();
    void ENumerDowoduChange();
    void RozliczenieRozliczanyChange(QObject* sender);
    void RozliczenieTerminChange(QObject* sender);
    void RozliczenieKursWartoscChange(QObject* sender);
    void SymbolWalutyChange(QObject* sender);
    void KursVATChange(QObject* sender);
    void KursPITChange(QObject* sender);
    void TabHistoriaShow();
    void ZakladkiChange(int index);

    // Amounts, VAT type and columns kept in agreement while the user types (ZapisKPVatAmounts.cpp).
    void TypVATChange(QObject* sender);
    void CKolumnaChange(QObject* sender);
    void KwotaGlownaStawkaVATChange(QObject* sender);
    void KwotaGlownaVATChange(QObject* sender);
    void KwotaGlownaBezVATChange(QObject* sender);
    void KwotaGlownaInnaChange(QObject* sender);
    void LiniaVATSumaChange(QObject* sender);
    void KwotaRozrachunkuChange(QObject* sender);
    void RodzajKwotyDoKsiegiNettoBruttoChange();
    void KwotaDoKsiegiEditChange(QObject* sender);
    void EKChange();
    void CopySettlementAmount();
    void UpdateTotals();
    void UpdateVatLineAvailability();
    void CopyLinesToMainLine();
    void CopyMainLineToLines();
    bool CarCostsAllowed();
    // "Zaawansowane" of the main amounts: the advanced booking of a car's expense
    // (ZapisKPVatCarCosts.cpp).
    void KwotaGlownaZaawansowaneClick(QObject* sender);
    int GetChildrenAmountKind();
    // Net amount of the entry by its VAT type (base or foreign currency).
    double GetNetAmount(bool foreign);
    // The margin scheme's result amount split into the main VAT line at the main rate.
    void RecalculateMargin();
    void VATMarzaChange(QObject* sender);
    void KwotaGlownaWSTOChange(QObject* sender);
    // "VAT kasowy" and the two exclusions; a null sender is a run by code.
    void CMPClick(QObject* sender);
    void CZakupPaliwaClick(QObject* sender);
    void BInfoKsiegaClick();
    // The amount the ledger books (base or foreign currency): 0 for an advance, with the
    // advances' sum for a final invoice.
    double GetLedgerAmount(bool foreign);
    // The advances attached to this final invoice (base or foreign currency).
    double GetAdvancesSum(bool foreign);
    // The default of "Nie podlega rozliczaniu" for a new entry from the company's defaults.
    void UpdateNotSettledDefault();
    // The deduction code of a purchase (1 when no kind is chosen), 0 for a sale.
    int GetDeductionCode();
    // VAT dates, deduction controls, the VAT rate line and art. 26i (ZapisKPVatHandlers.cpp).
    bool ShowVatDates();
    void ShowDeductionControls();
    void ShowVatDatesAndDeduction();
    void ShowVatRateLine();
    void ShowArt26i();
    // The stored art. 26i exemption of the entry (false without a row); remembered for storing.
    bool LoadArt26i();
    // Stores the box when it differs from what was loaded (inserting the entry's row if needed).
    void StoreArt26i(TADOConnection& connection);
    void BInfor26iClick();
    // The settling internal document of an art. 24d entry books another amount now.
    bool WriteOffAmountDiffers();
    bool HasCorrectiveNotes();
    // The entry this correction corrects: 0 when it is none, -1 when not found, -2 when two fit.
    int FindCorrectedEntry();
    // Whether rental taxed by the flat rate passes the year's limit (with the sum and the limit);
    // refuses rates other than 8.5 % and 12.5 %.
    bool CheckRentalFlatRate(double& limit, double& sum);
    // After "Tak" to the rental limit: the part within the limit at rate 1, the excess at the higher
    // rate; an entry made when the limit was already passed books wholly at the higher rate.
    void SplitRentalOverLimit(bool crossing, double limit, double sum, double value, bool before2010);
    // "Zaliczka": the advance takes the main amount and books nothing in the ledger; a null
    // sender is a run by code.
    void cbZaliczkaClick(QObject* sender);
    // The art. 24d write-off date the list of settling documents shows.
    void UpdateWriteOffDate();

    // Advances, final invoices, primary documents, art. 89a sources and the VAT positions page
    // (ZapisKPVatLinks.cpp).
    static const QString OneRateOnly;
    static const QString OneColumnOnly;
    void cbKoncowaClick();
    void ZaliczkaEditChange();
    // "&Dodaj" of the advances page: the free advances chosen are attached to this final invoice.
    void BInsertClick();
    // "&Usuń" of the advances page: the current advance is free again at once.
    void BDelClick();
    void BPierwotnyClick();
    void BKorygujacyClick();
    void BDokumentPierwotnyClick();
    // The corrective notes of the saved entry.
    void BNotaKorygujacaClick();
    void BDokumentPierwotnyCancelClick();
    void cbNieDotyczyArt89Click();
    void btWybierzZrodlowyClick();
    void btUsunDokZrodlowyClick();
    void btDodajVATClick();
    void btPoprawVATClick();
    void btUsunVATClick();
    // The VAT-register entry form edits the positions.
    static constexpr int VatPositionKind = 102;
    // The id of the position the grid stands on, 0 with none.
    int CurrentPositionId() const;
    // The positions again from the entry's transaction, with what they decide on the form.
    void ReloadPositions(int current);
    // Files the entry's values for the position form that opens next.
    void HandDownToPosition();
    // The entry's values a VAT position made beside it (the split of the main amount) takes;
    // the caller sets the register, the amounts and the numbers.
    void PrefillVatPosition(TStrukturaZapisuVAT& position);
    // Writes the position as a child row of the entry, in the entry's transaction.
    void InsertVatPosition(const TStrukturaZapisuVAT& position);
    // The VAT type of the position the page's list stands on (-1 none), kept in AsLoaded.
    void RememberChildVatType();
    // The page's state follows whether the positions list has rows.
    void dbgPozycjeVATHaveRows();
    void dbgPozycjeVATDontHaveRows();
    // The remark for the current advance amount (the ledger remark with the advance's part).
    QString AdvanceRemark() const;
    // An advance or a final invoice spread over several columns or rates is refused (EQuenta).
    void CheckSingleColumn() const;

    // Counterparty, business events, remarks, codes and receipts (ZapisKPVatParties.cpp).
    void FormActivate();
    void BZdarzenieClick();
    void BInfoZdarzenieClick();
    // Ctrl with a keypad key (96 to 105): 96 assigns events to the digits, the rest apply one.
    void EventShortcut(int keyCode);
    void ApplyEvent(int eventId, QObject* sender, bool keepParty);
    void EOpisChange();
    void FrKontrahentEChange(QLineEdit* edit);
    void FrKontrahentBKontrahentClick();
    // The contractor's payment term for the entry's direction; with the fallback a contractor
    // without a term leaves the entry not settled.
    void ApplyContractorTerm(bool fallback);
    void EUwagiChange(QLineEdit* edit);
    void btUwagiClick(QLineEdit* target);
    void btPrzepiszOpisClick();
    void UstalRodzTransHandlAfterSelect();
    void UstalRodzTransHandlButtonWyborClick();
    void UstalRodzTransHandlButtonUsunClick();
    void wfcbFakturaDoParagonuClick();
    void wfcbParagonROClick();
    void wfcbNiefiskalnyClick();
    void wfcbParagonRODoPodrzednychClick();
    void UpdateKSeFMarker(bool always = false);
    // The user typed in the KSeF number.
    void KSeFIDEditChange();
    ReceiptOptions::Boxes receiptBoxes() const { return {wfcbFakturaDoParagonu, wfcbParagonRO, wfcbNiefiskalny}; }
    void sbNiefiskalnyInfoClick();

    // Whether a picker's date was set by the user (its tag).
    static bool UserSet(const QDateEdit* picker);
    static bool IsEmptyDate(const QDate& date);
    // The VAT date picker shows "nie określono" in place of its date.
    void SetVatDateUndetermined(bool undetermined);

public Q_SLOTS:
    void BOKClick() override;
    // "Zapisz do bufora": the same checks, the entry saved into the buffer.
    void btnDoBuforaClick();
    void BInfoDataKsiegowaniaClick();
    void BInfoRyczaltClick();
    void NotAvailableClick();

protected:
    void PrepareForm(bool prepared) override;
    void ApplyChanges(TParameters* parameters) override;
    void FormClose(TCloseAction& action) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* e) override;
    void AfterSave() override;
    bool FormKeyDown(QKeyEvent* event) override;

private:
    void connectPartyHandlers();
    bool applyPartyDefaultEvent(const QString& caption, const QString& refusal);
    void partyTyped();
    void focusAfterParty();
    // The VAT register the entry belongs to (0 for none, with a notice when none fits).
    int ChooseVatRegister(TADOConnection& connection, int company, int direction, int column);
    void buildBasicTab();
    void buildRegisterTab();
    void buildOtherTabs();
    void connectHandlers();
    void connectAmountHandlers();
    void connectLinkHandlers();
    // The entry made the parent of the deductible and the non-deductible VAT position of a car's
    // expense, both numbered and written now; their cost amounts are given.
    void splitIntoCarPositions(int registerId, const QDate& deductionMonth, double percent, double limit,
                               double deductedCost, double otherCost);
    // The id of an entry of this entry's counterparty chosen from the ledger list, under the
    // extra condition (0 when none was chosen); the marked ids come back in marked. Without a
    // counterparty the refusal is shown and the counterparty list opens (nullopt).
    std::optional<int> ChooseEntryOfParty(const QString& refusal, const QString& condition, QVariantMap values,
                                          const QString& initialKey, QStringList* marked);
    // The chosen item is one of the items that spread the entry over several columns or rates.
    bool IsMultiColumnItem() const;
    // The ledger amount "Pobieraj" takes from the main amount (net or gross at the income-tax
    // rate); false when it takes none.
    bool takenLedgerAmount(double& foreign, double& base);
    // The caption of the tax point: the picker stands for the words after the colon while shown.
    void showTaxPointCaption(bool pickerShown, bool smallTaxpayer);
    // The loading of a new entry, of a stored row (edited or copied), and what both end with.
    void loadNew();
    void loadRow();
    void finishLoading();
    // The steps of loading a stored row, in their order.
    void confirmFlatRateYear(int rowId);
    bool startFromRow(int rowId);
    void loadStoredDates(const dormo::vatentry::VatPart& part, bool edit);
    void loadVatType(const dormo::vatentry::VatPart& part);
    void loadAdvance();
    void loadParty(const dormo::vatentry::VatPart& part);
    void loadCurrency(const dormo::vatentry::VatPart& part, bool edit);
    void loadMainAmounts(bool edit);
    void loadSplitPaymentAndCodes(const dormo::vatentry::VatPart& part, bool edit);
    void loadNumbersAndExclusions(const dormo::vatentry::VatPart& part, bool edit);
    void loadSettlement(const dormo::vatentry::VatPart& part, bool edit);
    void loadColumns(const dormo::vatentry::VatPart& part);
    void loadCorrectionAndMargin(const dormo::vatentry::VatPart& part);
    void loadReceipts(const dormo::vatentry::VatPart& part, bool edit);
    void loadLedgerAmountAndRemarks(const dormo::vatentry::VatPart& part, bool edit);
    // The steps of the save, in their order; each writes its columns of the entry's row.
    struct SavedAmounts
    {
        double Net = 0;
        double Vat = 0;
        double NetForeign = 0;
        double VatForeign = 0;
    };
    struct SavedDates
    {
        QDate Booking;
        QDate Issued;
        QDate VatDate;
        bool VatDateSet = false;
        QDate DeductionMonth;
    };
    void writeHeader(Dormos::TWierszZapisu& row, int company, bool toBuffer, quint8 direction);
    SavedAmounts writeMainAmounts(Dormos::TWierszZapisu& row);
    int writeDirection(Dormos::TWierszZapisu& row);
    SavedDates writeDates(Dormos::TWierszZapisu& row);
    void writeDocument(Dormos::TWierszZapisu& row, quint8 direction);
    void writeNumbers(Dormos::TWierszZapisu& row, TADOConnection& connection, int company, int registerId,
                      int kierunek, const SavedDates& dates, bool toBuffer);
    void writeLedgerAmountAndColumns(Dormos::TWierszZapisu& row, int column);
    void writeSettlementAndRates(Dormos::TWierszZapisu& row, const SavedAmounts& amounts);
    void writeOtherValues(Dormos::TWierszZapisu& row, const QDate& booking);
    void afterRowWritten(TADOConnection& connection, int company, bool toBuffer, const QDate& issued);
    void setPicker(QDateEdit* picker, const QDate& date);
    void readSettlementOfDate(const QDate& date);
    // The company's VAT settlement at the date, remembered for this use of the form.
    Dormos::TOkresVAT vatPeriodAt(const QDate& date);
    TADOConnection& db() const;
    QVariant rowValue(const char* field) const;
    QString rowText(const char* field) const;
    int rowInt(const char* field) const;
    double rowFloat(const char* field) const;
    bool rowBool(const char* field) const;
    QDate rowDate(const char* field) const;
    bool rowNull(const char* field) const;
    TPBNumEdit* columnEdit(int column) const;
    TPBNumEdit* rateEdit(int position) const;

    int m_openingCar = 0;
    // The base form took the key of the first use when it was made: values left for a form that
    // is being made wait under that key, so the first reset keeps it.
    bool m_firstUseKeyTaken = true;
    // Set while FilterVatLinesOnceAfter holds the filtering, and when a handler asked for it then.
    bool m_vatFilterHeld = false;
    bool m_vatFilterAsked = false;
    // OK is being pressed through "Zapisz do bufora".
    bool m_bufferPress = false;
    bool m_partyCheckQueued = false;
};

// Registers the form with the edit-form factory for object types 8, 103 and 143.
void RegisterEntryForm();
// The one form of the program (null until the first opening).
TFZapisKPVat* EntryForm();
// The one form, made now when it was not yet (for the postings that prefill it).
TFZapisKPVat* CreatedEntryForm(QWidget* owner);
