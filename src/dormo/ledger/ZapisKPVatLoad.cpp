// Loading the entry form: a new entry's defaults, the row chosen to copy, or the stored row to
// edit. Every look-up is bound and runs on the form's command (so the rows of an open editor
// show); a look-up that fails raises, and the form does not open with amounts it could not read.
#include "dormo/ledger/ZapisKPVat.h"

#include <utility>

#include <QScrollBar>
#include <QScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/bookkeeping/EntrySupport.h"
#include "dormo/framework/InboxLink.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/finance/ListaDokumentowRozliczajacych.h"
#include "dormo/finance/ListaTerminPlatnosci.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/RowFields.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/ledger/Links.h"
#include "dormo/ledger/ListaKluczWartosc.h"
#include "dormo/periods/OptionalMessages.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/VatPart.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "dormo/vatrates/FrPodsumowaniaStawek.h"
#include "platform/db/Field.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/Lumira.h"

namespace {

// The rate code as stored, as the form reads it: code 5 on a document issued while the 6 %
// rate stood under that code (1 May 2008 to the end of 2010) is the 6 % rate.
QString loadedRateCode(const QString& stored, const QDate& issued)
{
    QString code = stored.trimmed().toUpper();
    if (code == QStringLiteral("5") && issued >= QDate(2008, 5, 1) && issued <= QDate(2010, 12, 31))
        code = QStringLiteral("6");
    return code;
}

} // namespace

using dormo::vatentry::VatPart;
using dormo::vatentry::VatDateMayBeUndetermined;

// ---- reading the record --------------------------------------------------------------------

QVariant TFZapisKPVat::rowValue(const char* field) const { return RowValue(*RowData, field); }
QString TFZapisKPVat::rowText(const char* field) const { return RowText(*RowData, field); }
int TFZapisKPVat::rowInt(const char* field) const { return RowInt(*RowData, field); }
double TFZapisKPVat::rowFloat(const char* field) const { return RowFloat(*RowData, field); }
bool TFZapisKPVat::rowBool(const char* field) const { return RowBool(*RowData, field); }
QDate TFZapisKPVat::rowDate(const char* field) const { return RowDate(*RowData, field); }
bool TFZapisKPVat::rowNull(const char* field) const { return RowNull(*RowData, field); }

// ---- the loading -----------------------------------------------------------------------------

void TFZapisKPVat::ResetForm()
{
    // Everything of the last entry goes: the state by value, then the controls.
    TInboxLink* const inbox = State.Inbox;
    State = TZapisKPVatStan{};
    State.CarId = m_openingCar;
    // The inbox link is the form's; only the document chosen for the last entry goes.
    State.Inbox = inbox;
    if (inbox)
        inbox->InboxDocumentId = 0;
    KSeF->Init();
    TitleBarArranged = false;
    // Each later use takes the next key, the one its opener's values were left under.
    if (!std::exchange(m_firstUseKeyTaken, false))
        FormKey = ListaParametrow.TakeNextKey();
    for (QDateEdit* picker : {EDataKsiegowania, EDataWystawienia, EDataOtrzymania, EDataNaliczeniaVAT}) {
        setPicker(picker, {});
        SetTag(picker, 0);
    }
    Rozliczenie->Reset();
    RozliczenieZLista->Reset();
    KursyWalut->SetDefault();
    TypVAT->Init(TWyborTypuVATIOpcji::FormLedger, -1);
    VATMarza->Init();
    // The rate lines are cleared below: the main line's reset need not be copied into them first.
    State.LinesGuard = true;
    KwotaGlowna->Init();
    MPP->Init();
    LinieVAT->Clear();
    State.LinesGuard = false;
    EUwagi->clear();
    EUwagiVAT->clear();
    FilterVatLines();
    FillResearchKinds(cbBRParagrafy);
    EOpisBadRozw->clear();
    DocumentKind = Kind;
    SetDirection(1);
    FrKontrahent->SearchDeclined = false;
    CMiesiacOdliczeniaFr->SetDate(TDateTime());
    State.VatRegisterId = 0;
    State.RegisterNumber = 0;
    State.RegisterNumberTP = 0;
    SetChildCarId(0);
    lbOpisSamochodu->clear();
    lbOpisSamochodu->setToolTip({});
    KwotaRozrachunku->Reset();
    KwotaRozrachunku->SetKind(TWyborKwotyIJejRodzajuNBI::Netto);
    FrHistoriaDokumentu1->Loaded = false;
    dbgPozycjeVAT->setRowCount(0);
    SetTag(TabPozycjeVAT, 0);
    dbListaZaliczek->setRowCount(0);
    xlInformacja->hide();
    UstalRodzTransHandl->UstawOznaczenieKSeF(0);
}

void TFZapisKPVat::PrepareForm(bool prepared)
{
    if (prepared)
        return;
    // The amounts are reset, then loaded: each edit puts in only the text it ends with.
    const TPBNumEdit::TextHold amountTexts;
    ResetForm();
    // Common start.
    const bool direct = TAktualnyUzytkownik::OperacjeBezposrednie;
    btnDoBufora->setVisible(direct);
    lbDoBufora->setVisible(direct);
    imBuforowana->setVisible(!direct);
    SetCorrectedEntryId(0);
    SetCorrection(false);
    SetCorrectedDocNumber(QString());
    SetVat150Source(0);
    LNumer->setVisible(UserPreferences::NumerujRecznie);
    ENumer->setVisible(UserPreferences::NumerujRecznie);
    Zakladki->setCurrentWidget(TabPodstawowe);
    Zakladki->setTabVisible(Zakladki->indexOf(TabKolumny), false);
    KursyWalut->setEnabled(TAktualnaFirma::ID != 0);
    cbPITKasowy->show();
    State.CashMethodInWorkingMonth = Dormos::CzyPITKasowy(TAktualnaFirma::ID, DataMiesiacaAktualnego.Date());
    cbPITKasowy->setFocusPolicy(State.CashMethodInWorkingMonth ? Qt::StrongFocus : Qt::NoFocus);
    CKolumna->setCurrentIndex(-1);

    State.CopyMode = Mode == 1 && RowData && RowData->Active() && !RowData->IsEmpty();
    SetupForRecordsKind();
    WczytajTypyOdliczenVAT(COdliczenieVAT, &db());
    COdliczenieVAT->setCurrentIndex(COdliczenieVAT->count() > 0 ? 0 : -1);
    RGOdliczenieVATRodzajWspolczynnika->setCurrentIndex(0);
    State.CarCostEntry = GetParameter(QStringLiteral("ZapisKosztySamochodu")).toBool();
    if (State.CarCostEntry && (State.CarId != 0 || State.ChildCarId != 0)) {
        GKwota->setTitle(QStringLiteral(" Kwota w Ewidencji kosztów samochodów "));
        LKolumna->show();
        CKolumna->show();
        SetColumn(14);
        CZakupPaliwa->show();
    } else {
        LKolumna->show();
        CKolumna->show();
        CZakupPaliwa->hide();
    }
    State.ColumnsListReady = false;
    const int tag = UserPreferences::KorelacjaDatWZapisie && Mode == 2 ? 1 : 0;
    for (QDateEdit* picker : {EDataWystawienia, EDataOtrzymania, EDataNaliczeniaVAT})
        SetTag(picker, tag);
    RefreshVatLinesForDate(true);
    State.AmountsChanged = false;
    FrKontrahent->ClearParty(false);
    ClearColumnAmounts();
    const bool ledger = TAktualnaFirma::IdRodzaju == 1;
    cbNiePodlega24d->setVisible(ledger && !IsEmptyDate(GetBookingDate()) && GetBookingDate() < QDate(2016, 1, 1));
    ShowArt26i();
    cbArt17bVAT->setChecked(false);
    RozliczenieZLista->Dokumenty->SetEntryId(0);
    ListaTerminPlatnosci->Init();
    ListaTerminPlatnosci->SetEntryId(0);
    ListaKluczWartosc->Init(TargetCommand);
    ListaKluczWartosc->SetEntryId(0);

    if (Mode == 1)
        loadNew();
    if (Mode == 2 || State.CopyMode)
        loadRow();
    finishLoading();
}

void TFZapisKPVat::loadNew()
{
    // The new entry's id, caption, and whether its payment term comes from the contractor.
    SetMainRate(QString());
    SetObjectID(DataM->NextMaxID(8) + 1);
    QString caption = QStringLiteral("Dodawanie nowego zapisu");
    if (MiesiacAktualny.Rok == 2007)
        caption += QStringLiteral(" - ") + OpisWzoruKPiR(1, 2007);
    setWindowTitle(caption);
    State.TermFromContractor = ProgramOptions::TerminZKontrahenta != 0;
    // Every flag of a new entry starts off (no car, tax free, cash VAT, advance, final invoice,
    // exclusions or correction); the margin scheme books as the company does, the cash PIT as in the
    // working month.
    SetChildCarId(0);
    KwotaGlowna->SetTaxFree(false);
    CMP->setChecked(false);
    VATMarza->SetBookFrom(TAktualnaFirma::IdRodzaju == 3 ? 0 : TAktualnaFirma::SposobKsiegowaniaMarzy);
    VATMarza->SetActive(false);
    cbPITKasowy->setChecked(State.CashMethodInWorkingMonth);
    State.Art26iStored = false;
    for (QCheckBox* off : {cbZaliczka, cbKoncowa, cbNiePodlega24d, cbNiePodlega26i, cbArt17bVAT})
        off->setChecked(false);
    LName->clear();
    SetCorrection(false);
    BDokumentPierwotny->setEnabled(false);
    // Dates: every date of a new entry is the working date.
    const QDate working = DataMiesiacaAktualnego.Date();
    // The dates set off their handlers; the VAT lines are filtered once after the last of them.
    FilterVatLinesOnceAfter([&] {
        SetBookingDate(working);
        setPicker(EDataUzyskaniaPrzychodu, working);
        Rozliczenie->SetNotSettled(false);
        KursyWalut->SetPreviousWorkingDay(working);
        SetIssueDate(working);
        setPicker(EDataWystawieniaDoPodrzednych, working);
        setPicker(EDataOtrzymaniaDoPodrzednych, working);
        cbDataNaliczeniaVAT->setChecked(true);
        cbDataNaliczeniaVATClick();
        SetVatDate(working);
        SetReceiptDate(working);
        Rozliczenie->SetPaymentDate(TDateTime(working));
    });
    BNetto->setChecked(true);
    CPobieraj->setChecked(true);
    Rozliczenie->SetNotSettled(true);
    wfcbFakturaDoParagonu->setChecked(false);
    // VAT type: a VAT payer's entry is a VAT entry, its type, column and business event fixed while
    // VAT positions refer to it; anyone else's has no VAT.
    readReferences();
    State.HasPositions = State.ReferencedByPositions;
    if (TAktualnaFirma::PlatnikVAT) {
        TypVAT->SetVatType(1);
        TypVAT->SetVatTypeEnabled(!State.HasPositions);
        CKolumna->setEnabled(!(State.HasPositions && TAktualnaFirma::IdRodzaju != 3));
        BInfoKsiega->setVisible(!CKolumna->isEnabled());
        BZdarzenie->setEnabled(!State.HasPositions);
    } else {
        TypVAT->SetVatType(0);
        TypVAT->SetVatTypeEnabled(false);
        CKolumna->setEnabled(true);
        BInfoKsiega->hide();
        BZdarzenie->setEnabled(true);
    }
    KwotaGlowna->ShowVatGroup(GetVatType() != 0);
    KwotaGlowna->ShowWithoutVatGroup(GetVatType() == 0);
    // Amounts, description, document numbers and receipt flags start empty, on the first column
    // (a car's cost entry keeps its own).
    SetBookAmount(0, 0);
    EOpis->clear();
    if (State.CarId == 0 && CKolumna->count() > 0)
        CKolumna->setCurrentIndex(0);
    ENumerDowodu->clear();
    EPrzedmiotOpodatkowania->clear();
    SetCorrectedDocNumber(QString());
    for (QCheckBox* off : {wfcbParagonRO, wfcbNiefiskalny, wfcbParagonRODoPodrzednych, wfcbNiefiskalnyDoPodrzednych,
                           wfcbFakturaDoParagonuDoPodrzednych})
        off->setChecked(false);
    // Remarks, the service's description, the days to pay and the ledger number start empty.
    State.CopiedCarId = 0;
    EUwagi->clear();
    EUwagiVAT->clear();
    cbNieDrukujUwagi->setChecked(false);
    cbNieDrukujUwagiVAT->setChecked(false);
    EOpisUslugi->clear();
    Rozliczenie->SetDaysToPay(0);
    ENumer->setText(QStringLiteral("0"));
    // A business event chosen for the new entry fills it in; the children's totals, the settlement
    // amount, the art. 89a source and the transaction codes start from nothing.
    const QVariant defaults = GetParameter(QStringLiteral("Defaults"));
    if (defaults.isValid() && !defaults.isNull())
        ApplyBusinessEvent(defaults.toList());
    LoadChildTotals();
    LoadChildSettlementTotals();
    KwotaRozrachunku->Kwota->Clear();
    KwotaRozrachunku->SetKind(TWyborKwotyIJejRodzajuNBI::Netto);
    SetVat150Source(0);
    UstalRodzTransHandl->SetKody(QString());
    UstalRodzTransHandl->Zweryfikowano = false;
    cbNiePodlegaZUS->setChecked(false);
    DataDodaniaZapisuLabel->clear();
}

void TFZapisKPVat::loadRow()
{
    const bool edit = Mode == 2;
    const VatPart part = VatPart::Read(*RowData);
    if (edit) {
        KSeF->LoadFromFields(*RowData);
        part.RememberStored(State.AsLoaded);
    }
    confirmFlatRateYear(part.Id);
    if (!startFromRow(part.Id))
        return;
    loadStoredDates(part, edit);
    loadVatType(part);
    loadAdvance();
    loadParty(part);
    loadCurrency(part, edit);
    loadMainAmounts(edit);
    loadSplitPaymentAndCodes(part, edit);
    if (State.CopyMode) {
        // The source's classifications go to the copy right after its row is saved.
        State.ClassificationSourceId = part.Id;
        State.SettlingInternalDocId = 0;
    }
    loadNumbersAndExclusions(part, edit);
    loadSettlement(part, edit);
    loadColumns(part);
    loadCorrectionAndMargin(part);
    loadReceipts(part, edit);
    loadLedgerAmountAndRemarks(part, edit);
}

void TFZapisKPVat::confirmFlatRateYear(int rowId)
{
    // A flat-rate entry whose revenue date lies on the other side of the end of 2020 than the working
    // month (the flat rates changed then): the user may stop here.
    if (TAktualnaFirma::IdRodzaju != 3)
        return;
    const QDate revenue = RowIsoDate(db().Scalar(
        QStringLiteral("select DATA_UZYSKANIA_PRZYCHODU from KP_ZAPIS where DATA_UZYSKANIA_PRZYCHODU is not null "
                       "and ID = :id"),
        {{QStringLiteral("id"), rowId}}));
    if (revenue.isValid() && (revenue.year() <= 2020) != (MiesiacAktualny.Rok <= 2020) &&
        ShowOptionalMessage(14) == OptionalAnswerCancel)
        throw EQuenta();
}

bool TFZapisKPVat::startFromRow(int rowId)
{
    // A copy remembers its source row and starts without a research description; an edit takes
    // the row's id.
    State.TermFromContractor = ProgramOptions::TerminZKontrahenta != 0;
    if (State.CopyMode) {
        State.SourceEntryId = rowId;
        EOpisBadRozw->clear();
    } else {
        SetObjectID(rowId);
    }
    // The carried-forward summary of the period before the company came: nothing to copy. A row of
    // the buffer shows its mark; OK saves a posted row only for a user with direct operations.
    if (!rowBool("RENUMERUJ"))
        return false;
    const bool buffered = rowInt("ID_Firmy") < 0;
    const bool direct = TAktualnyUzytkownik::OperacjeBezposrednie;
    imBuforowana->setVisible(buffered || (State.CopyMode && !direct));
    if (State.CopyMode)
        BOK->setEnabled(true);
    else
        BOK->setEnabled(BOK->isEnabled() && (direct || buffered));
    // Whether VAT positions of a register refer to the entry: they fix its VAT type and column.
    readReferences();
    State.HasPositions = State.ReferencedByPositions;
    SetDirection(quint8(rowInt("KIERUNEK") == 2 ? 2 : 1));
    return true;
}

void TFZapisKPVat::loadStoredDates(const VatPart& part, bool edit)
{
    // Dates: an edit (and a copy, when the user's preference copies dates) takes the stored dates,
    // the VAT date and the deduction month; another copy keeps the working dates. The dates set
    // off their handlers; the VAT lines are filtered once after the last of them.
    const qint16 deductionCode = part.DeductionCode.value_or(0);
    FilterVatLinesOnceAfter([&] {
        if (edit || UserPreferences::DodanieKopiujeDaty) {
            CMP->setChecked(part.CashVat);
            SetIssueDate(part.Issued);
            State.LoadYear = MiesiacAktualny.Rok;
            SetBookingDate(part.Booking);
            if (!rowNull("Data_Uzyskania_Przychodu"))
                setPicker(EDataUzyskaniaPrzychodu, rowDate("Data_Uzyskania_Przychodu"));
            setPicker(EDataWystawieniaDoPodrzednych, part.Issued);
            const QDate vatDate = part.VatDateStored ? part.VatDate : part.Issued;
            SetVatDate(vatDate);
            if (vatDate.isValid() && part.Issued.isValid() && vatDate != part.Issued)
                SetTag(EDataNaliczeniaVAT, 1);
            if (!VatDateMayBeUndetermined(part.Issued)) {
                cbDataNaliczeniaVAT->hide();
                cbDataNaliczeniaVAT->setChecked(true);
            } else {
                cbDataNaliczeniaVAT->show();
                EDataNaliczeniaVAT->raise();
                cbDataNaliczeniaVAT->setChecked(part.VatDateStored);
            }
            cbDataNaliczeniaVATClick();
            SetReceiptDate(part.Received);
            Rozliczenie->SetPaymentDate(TDateTime(part.PaymentDateStored ? part.PaymentDate : part.Issued));
            WybierzKodOdliczeniaVAT(COdliczenieVAT, deductionCode);
            if (part.DeductionMonthStored) {
                // The frame gives its month only while its box is ticked: an edit keeps the stored month.
                CMiesiacOdliczeniaFr->cbOkreslony->setChecked(true);
                CMiesiacOdliczeniaFr->cbOkreslonyClick();
                CMiesiacOdliczeniaFr->SetFirstMonth(TDateTime(part.Received));
                CMiesiacOdliczeniaFr->SetDate(TDateTime(part.DeductionMonth));
            } else {
                CMiesiacOdliczeniaFr->SetDate(TDateTime());
            }
        } else {
            WybierzKodOdliczeniaVAT(COdliczenieVAT, deductionCode);
            cbDataNaliczeniaVAT->setChecked(true);
            cbDataNaliczeniaVATClick();
            CMiesiacOdliczeniaFr->SetFirstMonth(TDateTime(GetBookingDate()));
            CMiesiacOdliczeniaFr->SetDate(TDateTime(GetBookingDate()));
        }
    });
}

void TFZapisKPVat::loadVatType(const VatPart& part)
{
    // VAT type and its options; VAT positions referring to the entry fix its type.
    RGOdliczenieVATRodzajWspolczynnika->setCurrentIndex(part.CoefficientKind);
    TypVAT->SetVatTypeEnabled(TAktualnaFirma::PlatnikVAT && !State.HasPositions);
    dormo::vatentry::ShowVatType(part, *TypVAT);
}

void TFZapisKPVat::loadAdvance()
{
    // Advances: a copy starts without one; an edit shows its advance's amounts and status.
    Zakladki->setTabVisible(Zakladki->indexOf(tsZaliczka), false);
    tsZaliczka->setEnabled(false);
    State.FinalInvoiceId = 0;
    if (State.CopyMode) {
        ZaliczkaEdit->Clear();
        cbZaliczka->setText(QStringLiteral("Zaliczka"));
        SetVat150Source(0);
    } else {
        ZaliczkaEdit->SetAmounts(rowFloat("ZALICZKA_WAL"), rowFloat("ZALICZKA"));
        LoadAdvanceStatus();
    }
}

void TFZapisKPVat::loadParty(const VatPart& part)
{
    FrKontrahent->SetParty(part.PartyId, part.PartyKind, part.PartyNip, part.PartyName, part.PartyAddress,
                           part.PartyCountry);
    // A copy follows the cash method at its own booking date, unless the contractor is related to the company.
    if (State.CopyMode)
        cbPITKasowy->setChecked(Dormos::CzyPITKasowy(TAktualnaFirma::ID, GetBookingDate()) &&
                                !Dormos::CzyKontrahentPowiazanyPITKasowym(
                                    FrKontrahent->PartyKind == 'K' ? FrKontrahent->PartyId : 0, GetBookingDate()));
    else
        cbPITKasowy->setChecked(rowBool("PITKasowy"));
}

void TFZapisKPVat::loadCurrency(const VatPart& part, bool edit)
{
    // Currency, with the settlement rate of an edit.
    if (part.Currency.isEmpty())
        return;
    KursyWalut->SetCurrency(part.Currency);
    if (edit && Rozliczenie->Kurs) {
        Rozliczenie->Kurs->SetRate(part.SettlementRate);
        Rozliczenie->Kurs->SetMultiplier(part.SettlementRateMultiplier);
    }
    // An edited entry keeps the income-tax and VAT rates it was booked at, whatever the rate
    // tables hold for their days now; a copy takes the rates of its own dates.
    if (edit)
        KursyWalut->LoadStoredRates({"KURS_PD", "PRZELICZNIK_KURSU_PD", "DATA_KURSU_PD", "STATUS_KURSU_PD"},
                                    {"KURS_VAT", "PRZELICZNIK_KURSU_VAT", "DATA_KURSU_VAT", "STATUS_KURSU_VAT"},
                                    [this](const char* name) { return rowValue(name); }, GetBookingDate());
}

void TFZapisKPVat::loadMainAmounts(bool edit)
{
    // Rates and amounts: an edit shows its amounts in the group its rate code belongs to (another
    // group, without VAT, or a rate); a copy takes the rate alone.
    const QString code = loadedRateCode(rowText("Kod_Stawki"), rowDate("DATA_WYSTAWIENIA_FAKTURY"));
    LinieVAT->Suma->ReadFromFields(*RowData);
    auto showGroup = [this](int group) {
        KwotaGlowna->ShowVatGroup(group == 0);
        KwotaGlowna->ShowWithoutVatGroup(group == 1);
        KwotaGlowna->ShowOtherGroup(group == 2);
    };
    if (!edit) {
        LinieVAT->Clear();
        if (code.isEmpty() || code == QStringLiteral("*"))
            KwotaGlowna->SetVatRate(StawkiVATPL.StawkaZKolumn(*RowData));
        else
            SetMainRate(code);
        return;
    }
    if (code == QStringLiteral("0E") || (code == QStringLiteral("NP") && rowBool("Uslugi"))) {
        // The group is shown first: a group shown takes the amounts of the one hidden.
        showGroup(2);
        KwotaGlowna->Inna->SetAmounts(rowFloat("Wartosc_Netto_Wal"), rowFloat("Wartosc_Netto"));
    } else if (code.isEmpty() || code == QStringLiteral("?") || rowBool("Bez_VAT")) {
        showGroup(1);
        KwotaGlowna->BezVAT->SetAmounts(rowFloat("KWOTA_ZAPISU_WAL"), rowFloat("KWOTA_ZAPISU"));
    } else if (code != QStringLiteral("*")) {
        showGroup(0);
        State.LinesGuard = true;
        FilterVatLines();
        SetMainRate(code);
        KwotaGlowna->VAT->SetAmounts(rowFloat("Wartosc_Netto"), rowFloat("Wartosc_Vat"),
                                     rowFloat("Wartosc_Netto_Wal"), rowFloat("Wartosc_Vat_Wal"));
        State.LinesGuard = false;
    }
}

void TFZapisKPVat::loadSplitPaymentAndCodes(const VatPart& part, bool edit)
{
    // Split payment, and when an edited entry was added.
    dormo::vatentry::ShowSplitPayment(part, *MPP, edit);
    if (edit)
        DataDodaniaZapisuLabel->setText(part.AddedCaption);
    // Transaction codes: the row's own for an edit (and a copy, when the options copy them),
    // otherwise the counterparty's.
    if (edit || ProgramOptions::KopiujKodyRTH != 0)
        UstalRodzTransHandl->SetKody(part.TransactionCodes);
    else
        UstalRodzTransHandl->SetKody(FrKontrahent->TransactionCodes);
    UstalRodzTransHandl->Zweryfikowano = part.CodesVerified;
}

void TFZapisKPVat::loadNumbersAndExclusions(const VatPart& part, bool edit)
{
    // An edit's caption, ledger and register numbers, exclusions, status, print flags, car and
    // art. 89a source; a copy starts unnumbered, with status 0.
    if (edit) {
        QString caption = QStringLiteral("Edycja zapisu");
        if (MiesiacAktualny.Rok == 2007)
            caption += QStringLiteral(" - ") + OpisWzoruKPiR(1, 2007);
        setWindowTitle(caption);
        SetChildCarId(0);
        State.AmountsChanged = true;
        ENumer->setText(QString::number(rowInt("NR_ZAPISU_KSIEGI")));
        State.RegisterNumber = rowInt("NR_ZAPISU_REJESTRU");
        State.RegisterNumberTP = rowInt("NR_ZAPISU_REJESTRU_TP");
        State.VatRegisterId = rowInt("ID_REJESTRU_VAT");
        cbNiePodlega24d->setChecked(rowBool("NiePodlega24d"));
        cbNiePodlega26i->setChecked(LoadArt26i());
        cbArt17bVAT->setChecked(part.Art17b);
        State.Status = rowInt("STATUS");
        cbNieDrukujUwagi->setChecked(rowBool("NieDrukujUwag"));
        cbNieDrukujUwagiVAT->setChecked(part.NoVatRemarksPrint);
        State.SettlingInternalDocId = rowInt("IDDWRozliczajacego");
        State.CarId = part.CarId;
        SetVat150Source(part.Vat150SourceId);
        cbNieDotyczyArt89->setChecked(part.Vat150NotApplicable);
        cbNiePodlegaZUS->setChecked(rowBool("NiePodlegaZUS"));
        if (!rowNull("RodzajBadRozw"))
            SelectResearchKind(cbBRParagrafy, rowInt("RodzajBadRozw"));
    } else {
        ENumer->setText(QStringLiteral("0"));
        State.Status = 0;
        State.Art26iStored = false;
    }
    // VAT positions referring to the entry fix its column, business event and second document.
    CKolumna->setEnabled(!(State.HasPositions && TAktualnaFirma::IdRodzaju != 3));
    BInfoKsiega->setVisible(!CKolumna->isEnabled());
    BZdarzenie->setEnabled(!State.HasPositions);
    GDokument2->setEnabled(!State.HasPositions);
}

void TFZapisKPVat::loadSettlement(const VatPart& part, bool edit)
{
    // Settlement: its amount (or the one given for booking the entry again) and whether it is
    // settled; cash VAT, art. 17 kinds, tax free and fuel.
    const double again = GetParameter(QStringLiteral("PowtorneKsiegowanieLP")).toDouble();
    if (again != 0)
        KwotaRozrachunku->Kwota->SetAmounts(0, again);
    else
        KwotaRozrachunku->Kwota->SetAmounts(part.SettlementForeign, part.Settlement);
    Rozliczenie->SetNotSettled(part.NotSettled);
    RozliczenieRozliczanyChange(this);
    State.SettlementLoaded = true;
    CMP->setChecked(part.CashVat);
    KwotaGlowna->SetArt17Services(part.Art17Services);
    KwotaGlowna->SetArt17Goods(!part.Art17Services);
    KwotaGlowna->SetTaxFree(part.TaxFree);
    CZakupPaliwa->setChecked(rowInt("Zakup_Paliwa") != 0);
    // The document number of a copy follows the copied row's own direction.
    const bool keepNumber = edit || (State.Direction == 1 && UserPreferences::DodanieKopiujeNrDokSprzedazy) ||
                            (State.Direction == 2 && UserPreferences::DodanieKopiujeNrDokZakupu);
    ENumerDowodu->setText(keepNumber ? part.DocumentNumber : QString());
}

void TFZapisKPVat::loadColumns(const VatPart& part)
{
    // Corrected entry, description, subject and column: an entry spread over several columns (over
    // several rates, of a flat-rate company) shows each amount on the columns tab.
    SetCorrectedEntryId(part.CorrectedEntryId);
    EOpis->setText(rowText("Opis_Zdarzenia").trimmed());
    EPrzedmiotOpodatkowania->setText(part.Subject);
    if (!State.CarCostEntry) {
        const int column = rowInt("Kolumna");
        if (rowNull("Kolumna2") || State.CopyMode) {
            SetColumn(column);
        } else {
            if (TAktualnaFirma::IdRodzaju == 3)
                CKolumna->setCurrentIndex(CKolumna->findText(WieleStawek));
            else
                CKolumna->setCurrentIndex(State.ColumnIndexShift + (column < 10 ? 8 : 9));
            Zakladki->setTabVisible(Zakladki->indexOf(TabKolumny), true);
            for (int i = 1; i <= 9; ++i) {
                const QByteArray columnField = i == 1 ? QByteArray("Kolumna") : "Kolumna" + QByteArray::number(i);
                const QByteArray amountField = "wartosc_kolumny" + QByteArray::number(i);
                const int target = rowInt(columnField.constData());
                const double amount = rowFloat(amountField.constData());
                if (target == 0 || amount == 0)
                    continue;
                TPBNumEdit* amountEdit = TAktualnaFirma::IdRodzaju == 3 ? rateEdit(target) : columnEdit(target);
                if (amountEdit)
                    amountEdit->SetValue(amount);
            }
        }
    }
    // Research and development description.
    if (TAktualnaFirma::IdRodzaju == 1 && GetLedgerColumn() == 17) {
        if (!State.CopyMode)
            EOpisBadRozw->setText(rowText("OpisBadRozw"));
    } else if (!EK17->isHidden()) {
        EOpisBadRozw2->setText(rowText("OpisBadRozw"));
    }
    // The column decides the direction, the VAT dates and the deduction controls, as when the user chose it.
    CKolumnaChange(CKolumna);
    if (Mode == 2)
        State.CopiedCarId = part.CarId;
}

void TFZapisKPVat::loadCorrectionAndMargin(const VatPart& part)
{
    // Correction and its original document's number (a copy is no correction), and the margin
    // scheme with the amounts of a sale.
    if (State.CopyMode) {
        SetCorrection(false);
        SetCorrectedDocNumber(QString());
    } else {
        SetCorrection(part.Correction == 1);
        SetCorrectedDocNumber(part.CorrectedDocNumber);
    }
    VATMarza->SetActive(rowBool("Marza"));
    if (State.Direction == 1) {
        if (!State.CopyMode) {
            VATMarza->Sprzedaz->SetAmounts(rowFloat("MarzaSprzedaz_WAL"), rowFloat("MarzaSprzedaz"));
            VATMarza->Zakup->SetAmounts(rowFloat("MarzaZakup_WAL"), rowFloat("MarzaZakup"));
        }
        VATMarza->SetBookFrom(rowInt("SPOSOB_KSIEGOWANIA_MARZY"));
    }
}

void TFZapisKPVat::loadReceipts(const VatPart& part, bool edit)
{
    // Receipt flags: an edit's own, a copy's only when the options copy the codes.
    const bool receipts = edit || ProgramOptions::KopiujKodyRTH != 0;
    wfcbParagonRO->setChecked(receipts && part.Fiscal);
    wfcbNiefiskalny->setChecked(receipts && part.NonFiscal);
    wfcbFakturaDoParagonu->setChecked(receipts && part.InvoiceToReceipts);
    wfcbParagonRODoPodrzednych->setChecked(wfcbParagonRO->isChecked());
    wfcbNiefiskalnyDoPodrzednych->setChecked(wfcbNiefiskalny->isChecked());
    wfcbFakturaDoParagonuDoPodrzednych->setChecked(wfcbFakturaDoParagonu->isChecked());
    // The codes decide the receipt boxes ("RO WEW" leaves them all unticked).
    UstalRodzTransHandlAfterSelect();
}

void TFZapisKPVat::loadLedgerAmountAndRemarks(const VatPart& part, bool edit)
{
    // Net or gross, the ledger amount (an advance invoice's is its advance) and the remarks of an
    // edit; a copy of a purchase deducted by code 4 keeps net or gross, and its settlement starts
    // empty.
    if (edit) {
        SetNetGross(rowInt("NettoBrutto"));
        if (cbZaliczka->isChecked()) {
            // The currency and its rates, loaded since, worked the advance's amounts out again: an
            // advance keeps the amounts it was booked with.
            ZaliczkaEdit->SetAmounts(rowFloat("ZALICZKA_WAL"), rowFloat("ZALICZKA"));
            SetBookAmount(rowFloat("Zaliczka_WAL"), rowFloat("Zaliczka"));
        } else
            SetBookAmount(rowFloat("Kwota_Zapisu_WAL"), rowFloat("Kwota_Zapisu"));
        EUwagi->setText(rowText("Uwagi"));
        EUwagiVAT->setText(part.VatRemarks);
        EOpisUslugi->setText(part.ServiceDescription);
    } else {
        if (State.Direction == 2 && PobierzOdliczenieVAT(COdliczenieVAT) == 4)
            SetNetGross(rowInt("NettoBrutto"));
        KwotaRozrachunku->Kwota->Clear();
        KwotaRozrachunku->SetKind(TWyborKwotyIJejRodzajuNBI::Netto);
        SetVat150Source(0);
    }
}

void TFZapisKPVat::finishLoading()
{
    const bool edit = Mode == 2;
    // The booking date's follow-ups run as when the user leaves it; the form opens on its first tab
    // at the booking date.
    EDataKsiegowaniaExit();
    Zakladki->setCurrentWidget(TabPodstawowe);
    // The form is reused: each entry starts at the top of its first page, not where the last
    // one was left.
    sbKwoty->verticalScrollBar()->setValue(0);
    EDataKsiegowania->setFocus();
    if (State.CarId != 0) {
        EDataUzyskaniaPrzychodu->hide();
        Label4->hide();
    }
    ENumerDowoduChange();
    if (!edit)
        EDataKsiegowaniaChange(this);
    else
        FrKontrahent->AddressDate = GetBookingDate();
    ListaTerminPlatnosci->SetEntryId(GetObjectID());
    ListaKluczWartosc->SetEntryId(GetObjectID());
    // The snapshot of an edited entry as loaded, which the save compares with.
    if (edit) {
        TZapisKPVatBack& s = State.AsLoaded;
        s.DaysToPay = Rozliczenie->GetDaysToPay();
        s.Direction = State.Direction;
        s.Value = rowFloat("WARTOSC");
        s.ValueWal = rowFloat("WARTOSC_WAL");
        LoadChildTotals();
        LoadChildSettlementTotals();
        s.VatType = qint8(GetVatType());
        dormo::vatentry::RememberSettlement(s, *Rozliczenie, *KwotaRozrachunku->Kwota, FrKontrahent->PartyKind,
                                           FrKontrahent->PartyId);
        // The stored KSeF mark, net, VAT and deduction month were kept by loadRow.
        s.BookingDate = GetBookingDate();
        s.VatDate = GetVatDate();
        s.ReceiptDate = GetReceiptDate();
    } else {
        State.AsLoaded.BookingDate = {};
        State.AsLoaded.VatDate = {};
        State.AsLoaded.ReceiptDate = {};
        State.AsLoaded.DeductionMonth = {};
    }
    // "VAT kasowy" brings the not-settled default, the deduction controls and the VAT type's rules in line
    // with what was loaded; not a click of the user, so the receipt date stays.
    CMPClick(nullptr);
    // The counterparty's EU flag.
    if ((edit || State.CopyMode) && FrKontrahent->PartyKind == 'K' && FrKontrahent->PartyId != 0) {
        const QVariant eu = db().Scalar(QStringLiteral("select KontrahentUE from KONTRAHENT where ID_KONTRAHENTA = :id"),
                                        {{QStringLiteral("id"), FrKontrahent->PartyId}});
        FrKontrahent->EuContractor = eu.toInt() != 0;
    }
    // The document's history is read again when its tab shows.
    FrHistoriaDokumentu1->Loaded = false;
    // An entry made by an art. 24d operation: the user is warned before changing it.
    if (edit && (State.Status & (1 << 4)) != 0) {
        const int answer = ShowTaskDialog(
            48, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
            QStringLiteral("Nie powinno się zmieniać danych w tym dokumencie, jeśli nie jest to absolutnie "
                           "konieczne.\r\nCzy kontynuować?"),
            QStringLiteral("Uwaga!"),
            QStringLiteral("Ten zapis powstał jako konsekwencja wprowadzenia zmian w ustawie o PDOF zawartych w art "
                           "24d. Nieprzemyślane zmiany tego zapisu mogą spowodować poważne rozbieżności w zapisach "
                           "księgowych, które potem może być trudno odnaleźć i skorygować."),
            QStringLiteral("Powiedz mi więcej"),
            QStringLiteral(
                "Objaśnienia do ostrzeżenia o edycji\n\n"
                "Zapisy tego rodzaju powstają, gdy koszt nie został zapłacony w terminie i zgodnie z art. 24d "
                "ustawy o PDOF trzeba go wyłączyć z kosztów (albo przywrócić po zapłacie).\n\n"
                "Program tworzy je z dowodu wewnętrznego księgowanego na koniec miesiąca, którego kwoty wynikają "
                "z nierozliczonych dokumentów kosztowych.\n\n"
                "Edycja takiego zapisu jest możliwa, ale ryzykowna: zmienione kwoty nie będą odpowiadać dowodowi "
                "wewnętrznemu ani dokumentom, z których powstał.\n\n"
                "Kwoty należy zmieniać w tym dowodzie wewnętrznym; odnajdzie go menu kontekstowe listy zapisów "
                "księgi."));
        if (answer != IDYES)
            throw EQuenta(QStringLiteral("Zaniechano edycji"));
    }
    // The children's totals, the references and the currency lock as loaded.
    LoadChildTotals();
    LoadChildSettlementTotals();
    readReferences();
    applyCurrencyLock();
    // Opened to delete one of its register entries: the VAT positions' tab shows with that one
    // selected.
    State.DeletedRegisterEntryId = GetParameter(QStringLiteral("UsuwanieZapisuRejestru")).toInt();
    if (edit && State.DeletedRegisterEntryId != 0) {
        OpenChildPositions();
        SetTag(TabPozycjeVAT, 1);
        for (int r = 0; r < dbgPozycjeVAT->rowCount(); ++r)
            if (dbgPozycjeVAT->item(r, 0) && dbgPozycjeVAT->item(r, 0)->data(Qt::UserRole).toInt() ==
                                                 State.DeletedRegisterEntryId)
                dbgPozycjeVAT->selectRow(r);
        Zakladki->setCurrentWidget(TabPozycjeVAT);
    }
    // Cars are not kept yet; the art. 89a source chooser is free unless another entry names this one.
    gbKosztySamochodu->setVisible(false);
    const bool source = !State.NamedAsVat150Source;
    for (QWidget* w : std::initializer_list<QWidget*>{edNrZrodlowego, btWybierzZrodlowy, btUsunDokZrodlowy})
        w->setEnabled(source);
    // The kind of an edit's settlement amount.
    if (edit)
        KwotaRozrachunku->SetAmountKind(quint8(std::max(0, rowInt("RodzajKwotyRozrach"))));
    // Loaded: payment terms and key-value pairs save at once, so only a stored entry takes them.
    State.Prepared = true;
    ListaTerminPlatnosci->Terminy->BInsert->setEnabled(edit);
    ListaKluczWartosc->InsertButton->setEnabled(edit);
    // KSeF markers: a new entry with a VAT date from February 2026 on is marked "BFK".
    if (Mode == 1 && !State.CopyMode) {
        UstalRodzTransHandl->PokazOznaczeniaKSeF(true);
        UstalRodzTransHandl->UstawOznaczenieKSeF(GetVatDate() >= QDate(2026, 2, 1) ? 1 : 0);
    } else {
        const QString codes = UstalRodzTransHandl->GetKody();
        UstalRodzTransHandl->PokazOznaczeniaKSeF(KSeF->GetKSeFID().isEmpty());
        UstalRodzTransHandl->SetKody(codes);
    }
}

// ---- loading operations ----------------------------------------------------------------------

void TFZapisKPVat::SelectDeductionKind(int code, bool raw)
{
    int position = code;
    if (!raw) {
        switch (code) {
        case 2: position = 1; break;
        case 4: position = 2; break;
        case 5: position = 3; break;
        case 6: position = 4; break;
        default: position = 0; break;
        }
    }
    COdliczenieVAT->setCurrentIndex(position < COdliczenieVAT->count() ? position : -1);
}

void TFZapisKPVat::ApplyBusinessEvent(const QVariantList& values)
{
    State.EventApplied = true;
    auto at = [&values](int position) { return position < values.size() ? values[position] : QVariant(); };
    auto given = [&](int position) { return at(position).isValid() && !at(position).isNull() && at(position) != QVariant(QString()); };
    if (given(1))
        State.CarId = at(1).toInt();
    if (given(2))
        CMP->setChecked(at(2).toInt() != 0);
    if (given(16))
        SetDirection(at(16).toString() == QStringLiteral("s") ? 1 : 2);
    if (State.Direction == 2 && given(28))
        SelectDeductionKind(at(28).toInt(), false);
    if (given(3))
        CZakupPaliwa->setChecked(at(3).toInt() != 0);
    if (given(4))
        EUwagi->setText(at(4).toString());
    if (given(8) || given(11)) {
        const QString kind = at(9).toString();
        FrKontrahent->SetParty(at(8).toInt(), kind.isEmpty() ? 'K' : kind.at(0).toLatin1(), at(10).toString(),
                               at(11).toString(), at(12).toString(), QString());
    }
    if (given(13))
        EOpis->setText(at(13).toString());
    if (given(14))
        KwotaGlowna->SetTaxFree(at(14).toInt() != 0);
    if (given(17))
        SetBookingDate(at(17).toDate());
    if (given(18)) {
        SetIssueDate(at(18).toDate());
        SetVatDate(at(18).toDate());
    }
    if (given(30))
        Rozliczenie->SetNotSettled(at(30).toInt() != 0);
    if (given(21))
        SetReceiptDate(at(21).toDate());
    if (given(20))
        Rozliczenie->SetPaymentDate(TDateTime(at(20).toDate()));
    if (given(23))
        ENumerDowodu->setText(at(23).toString());
    if (given(25))
        SetNetGross(at(25).toInt());
    if (given(26))
        SetBookAmount(0, at(26).toDouble());
    if (given(27))
        SetCorrection(at(27).toInt() != 0);
    // The event's and the chosen classification go to the new entry with its saved row, so a
    // cancelled entry leaves none.
    if (TAktualnaFirma::IdRodzaju != 3) {
        if (given(31))
            State.ClassificationEventId = at(31).toInt();
        if (given(32) && at(32).toInt() != 0)
            State.ClassificationId = at(32).toInt();
    }
    if (TAktualnaFirma::IdRodzaju != 3) {
        if (given(41))
            SetColumn(at(41).toInt());
    } else if (!given(43)) {
        if (given(41))
            CKolumna->setCurrentIndex(at(41).toInt() - 1);
    } else {
        CKolumna->setCurrentIndex(CKolumna->findText(WieleStawek));
        for (int p = 41; p <= 51; p += 2)
            if (given(p) && at(p).toInt() != 0)
                if (TPBNumEdit* edit = rateEdit(at(p).toInt()))
                    edit->SetValue(at(p + 1).toDouble());
    }
    if (given(24) && TypVAT->IsVatTypeEnabled())
        TypVAT->SetVatType(at(24).toInt());
    TypVAT->SetTriangular(at(81).toInt() == 1);
    if (given(87) && at(87).toInt() >= 0 && at(87).toInt() < 31)
        State.Status |= 1 << at(87).toInt();
    if (given(8) && at(8).toInt() != 0) {
        const QVariant eu = db().Scalar(QStringLiteral("select KontrahentUE from KONTRAHENT where ID_KONTRAHENTA = :id"),
                                        {{QStringLiteral("id"), at(8).toInt()}});
        if (eu.isValid())
            FrKontrahent->EuContractor = eu.toInt() != 0;
    }
}

void TFZapisKPVat::LoadAdvanceStatus()
{
    State.AdvanceStatus = quint8(rowInt("STATUS_ZALICZKI"));
    State.FinalInvoiceId = rowInt("IDFryKoncowej");
    const QSignalBlocker quietFinal(cbKoncowa);
    const QSignalBlocker quietAdvance(cbZaliczka);
    const int tab = Zakladki->indexOf(tsZaliczka);
    switch (State.AdvanceStatus) {
    case 1:
        cbKoncowa->setChecked(true);
        cbZaliczka->setChecked(false);
        cbZaliczka->setText(QStringLiteral("Zaliczka"));
        cbKoncowa->show();
        Zakladki->setTabVisible(tab, true);
        tsZaliczka->setEnabled(true);
        ZaliczkaEdit->Clear();
        ZaliczkaEdit->setEnabled(false);
        LZaliczka->setEnabled(false);
        break;
    case 2:
        cbKoncowa->setChecked(false);
        cbZaliczka->setChecked(true);
        cbZaliczka->setText(QStringLiteral("Zaliczka"));
        cbKoncowa->show();
        Zakladki->setTabVisible(tab, false);
        tsZaliczka->setEnabled(false);
        ZaliczkaEdit->setEnabled(true);
        LZaliczka->setEnabled(true);
        break;
    case 3: {
        const QString number = db().Scalar(QStringLiteral("select NR_DOKUMENTU from KP_ZAPIS where ID = :id"),
                                           {{QStringLiteral("id"), State.FinalInvoiceId}})
                                   .toString();
        cbKoncowa->setChecked(false);
        cbZaliczka->setChecked(true);
        cbZaliczka->setText(QStringLiteral("Zal. rozliczona-dok. końc. nr ") + number);
        cbKoncowa->hide();
        ZaliczkaEdit->setEnabled(true);
        LZaliczka->setEnabled(true);
        break;
    }
    default:
        cbKoncowa->setChecked(false);
        cbZaliczka->setChecked(false);
        cbZaliczka->setText(QStringLiteral("Zaliczka"));
        cbKoncowa->show();
        Zakladki->setTabVisible(tab, false);
        tsZaliczka->setEnabled(false);
        ZaliczkaEdit->Clear();
        ZaliczkaEdit->setEnabled(false);
        LZaliczka->setEnabled(false);
        break;
    }
}

void TFZapisKPVat::OpenChildPositions()
{
    if (TagOf(TabPozycjeVAT) != 0)
        return;
    const bool foreign = IsForeignCurrency();
    const QString currency = KursyWalut->GetCurrency();
    struct Column
    {
        const char* field;
        QString title;
        bool amount;
        bool foreignOnly;
    };
    const Column columns[] = {
        {"NR_ZAPISU_REJESTRU", QStringLiteral("Nr w rej.VAT"), false, false},
        {"DATA_NALICZENIA_VAT", QStringLiteral("Data VAT"), false, false},
        {"MIESIAC_ODLICZENIA_VAT", QStringLiteral("Data naliczenia"), false, false},
        {"TYP_VAT", QStringLiteral("Typ VAT"), false, false},
        {"WARTOSC_NETTO", QStringLiteral("Netto"), true, false},
        {"WARTOSC_NETTO_WAL", QStringLiteral("Netto ") + currency, true, true},
        {"WARTOSC_VAT", QStringLiteral("VAT"), true, false},
        {"WARTOSC_VAT_WAL", QStringLiteral("VAT ") + currency, true, true},
        {"ODLICZENIE", QStringLiteral("Odliczenie"), false, false},
        {"REJESTR", QStringLiteral("Rej VAT"), false, false},
        {"KWOTA_DO_PD", QStringLiteral("Kwota do PD"), true, false},
        {"KWOTA_DO_PD_WAL", QStringLiteral("Kwota do PD ") + currency, true, true},
        {"WARTOSC", QStringLiteral("Do rozrach"), true, false},
        {"WARTOSC_WAL", QStringLiteral("Do rozrach ") + currency, true, true},
    };
    QList<const Column*> shown;
    for (const Column& c : columns)
        if (foreign || !c.foreignOnly)
            shown.append(&c);
    dbgPozycjeVAT->clear();
    dbgPozycjeVAT->setColumnCount(int(shown.size()));
    QStringList titles;
    for (const Column* c : shown)
        titles << c->title;
    dbgPozycjeVAT->setHorizontalHeaderLabels(titles);
    const auto rows = db().Query(QStringLiteral("select * from KP_V_DOKUMENTY_PODRZEDNE where IDDokumentuNadrzednego = "
                                                ":id order by ID"),
                                 {{QStringLiteral("id"), GetObjectID()}});
    dbgPozycjeVAT->setRowCount(0);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    for (int r = 0; !rows->AtEnd(); rows->Next(), ++r) {
        dbgPozycjeVAT->insertRow(r);
        for (int c = 0; c < shown.size(); ++c) {
            const QVariant value = rows->Value(rows->ColumnIndex(QString::fromLatin1(shown[c]->field)));
            auto* item = new QTableWidgetItem(shown[c]->amount && !value.isNull()
                                                  ? polish.toString(value.toDouble(), 'f', 2)
                                                  : value.toString());
            if (shown[c]->amount)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0)
                item->setData(Qt::UserRole, rows->Value(rows->ColumnIndex(QStringLiteral("ID"))));
            dbgPozycjeVAT->setItem(r, c, item);
        }
    }
    if (dbgPozycjeVAT->rowCount() > 0)
        dbgPozycjeVATHaveRows();
    else
        dbgPozycjeVATDontHaveRows();
}

void TFZapisKPVat::LoadChildTotals()
{
    if (GetVatType() != 10) {
        EKwotaZalezne->Clear();
        FrPodsumowanieWStawkach->Zaznaczone.clear();
        return;
    }
    const auto row = db().Query(QStringLiteral("select sum(coalesce(KwotaDoNadrzednego, 0)) as Kwota, "
                                               "sum(coalesce(KwotaDoNadrzednego_WAL, 0)) as KwotaWal, "
                                               "sum(coalesce(MPP_KwotaVAT, 0)) as MPP_KwotaVAT from KP_ZAPIS "
                                               "where IDDokumentuNadrzednego = :id and IDDokumentuNadrzednego <> 0"),
                                {{QStringLiteral("id"), GetObjectID()}});
    if (row->AtEnd() || row->Value(0).isNull())
        EKwotaZalezne->Clear();
    else
        EKwotaZalezne->SetAmounts(row->Value(1).toDouble(), row->Value(0).toDouble());
    // The strip sums the positions together (none: an id that matches nothing) for this entry.
    QList<int> positions;
    for (auto ids = db().Query(QStringLiteral("select ID from KP_ZAPIS where IDDokumentuNadrzednego = :id and "
                                              "IDDokumentuNadrzednego <> 0 order by ID"),
                               {{QStringLiteral("id"), GetObjectID()}});
         ids && !ids->AtEnd(); ids->Next())
        positions << ids->Value(0).toInt();
    if (positions.isEmpty()) positions << 0;
    FrPodsumowanieWStawkach->Zaznaczone.clear();
    FrPodsumowanieWStawkach->sbZaznaczone->setChecked(true);
    FrPodsumowanieWStawkach->UstawZapis(positions, QString::number(GetObjectID()), false);
}

void TFZapisKPVat::LoadChildSettlementTotals()
{
    if (GetVatType() != 10) {
        EKwotaRozrachunkow->Clear();
        return;
    }
    const auto row = db().Query(QStringLiteral("select sum(coalesce(WARTOSC, 0)) as Kwota, sum(coalesce(WARTOSC_WAL, 0)) "
                                               "as KwotaWal from KP_V_DOKUMENTY_PODRZEDNE where "
                                               "IDDokumentuNadrzednego = :id"),
                                {{QStringLiteral("id"), GetObjectID()}});
    if (row->AtEnd() || row->Value(0).isNull()) {
        EKwotaRozrachunkow->Clear();
    } else {
        EKwotaRozrachunkow->SetAmounts(row->Value(1).toDouble(), row->Value(0).toDouble());
        KwotaRozrachunku->Kwota->CopyAmountsFrom(EKwotaRozrachunkow);
    }
}

void TFZapisKPVat::LoadLinkedAdvances()
{
    dbListaZaliczek->setRowCount(0);
    if (!cbKoncowa->isChecked())
        return;
    dbListaZaliczek->setColumnCount(5);
    dbListaZaliczek->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Numer dokumentu"),
                                                QStringLiteral("Kwota"), QStringLiteral("Waluta"),
                                                QStringLiteral("Kwota w walucie")});
    const auto rows = db().Query(QStringLiteral("select DATA_ZAPISU, NR_DOKUMENTU, ZALICZKA, SYM_WALUTY, ZALICZKA_WAL, "
                                                "ID from KP_ZAPIS where STATUS_ZALICZKI = 3 and IDFryKoncowej = :id "
                                                "order by DATA_ZAPISU, ID"),
                                 {{QStringLiteral("id"), GetObjectID()}});
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    for (int r = 0; !rows->AtEnd(); rows->Next(), ++r) {
        dbListaZaliczek->insertRow(r);
        for (int c = 0; c < 5; ++c) {
            const QVariant value = rows->Value(c);
            const bool amount = c == 2 || c == 4;
            auto* item = new QTableWidgetItem(amount ? polish.toString(value.toDouble(), 'f', 2)
                                              : c == 0 ? RowIsoDate(value).toString(QStringLiteral("dd.MM.yyyy"))
                                                       : value.toString());
            if (amount)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0)
                item->setData(Qt::UserRole, rows->Value(5));
            dbListaZaliczek->setItem(r, c, item);
        }
    }
    EUwagi->setText(GetFinalInvoiceRemark());
}

QString TFZapisKPVat::GetFinalInvoiceRemark()
{
    QStringList numbers;
    const auto rows = db().Query(QStringLiteral("select NR_DOKUMENTU from KP_ZAPIS where IDFryKoncowej = :id "
                                                "order by NR_DOKUMENTU"),
                                 {{QStringLiteral("id"), GetObjectID()}});
    for (; !rows->AtEnd(); rows->Next())
        numbers << rows->Value(0).toString();
    return numbers.isEmpty() ? QString() : QStringLiteral("Faktura końcowa dla ") + numbers.join(QStringLiteral(", "));
}

void TFZapisKPVat::readReferences()
{
    const int id = GetObjectID();
    if (State.ReferencesEntryId == id && id != 0)
        return;
    // Positions (19), the corrected entry or a correction of it (3, 4), advances of a final
    // invoice (1), settlements (2) and an art. 89a entry naming it (24), in one statement.
    const QList<int> answers = Dormos::CzyDokumentMa({19, 3, 4, 1, 2, 24}, id, &db());
    State.ReferencedByPositions = answers[0] != 0;
    State.CurrencyFixedByReferences = answers[0] != 0 || answers[1] != 0 || answers[2] != 0 || answers[3] != 0 ||
                                      answers[4] != 0;
    State.NamedAsVat150Source = answers[5] != 0;
    State.ReferencesEntryId = id;
}

void TFZapisKPVat::applyCurrencyLock()
{
    KursyWalut->SetCurrencyEnabled(!State.CurrencyFixedByReferences);
}

void TFZapisKPVat::UpdateCurrencyLock()
{
    // The links changed: read them again.
    State.ReferencesEntryId = 0;
    readReferences();
    applyCurrencyLock();
}
