// Loading the VAT register entry form: a new entry's defaults, an entry made from a ledger entry,
// the row chosen to copy, or the stored row to edit, shown exactly as stored. A frame that
// refuses a stored value raises, the form is not shown and nothing is written; a look-up that
// fails raises the same way instead of reading as "no row".
#include "dormo/vatregisters/ZapisRejestr.h"

#include <functional>

#include <QScrollBar>
#include <QScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "dormo/addresses/Kraje.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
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
#include "dormo/ledger/ListaKluczWartosc.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/VatDatePicker.h"
#include "dormo/vatentry/VatPart.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatrates/StawkiVATUE.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/tools/ListaParametrow.h"

using dormo::vatentry::VatDateMayBeUndetermined;
using dormo::vatentry::VatPart;

QVariant TFZapisRejestr::rowValue(const char* field) const { return RowValue(*RowData, field); }
QString TFZapisRejestr::rowText(const char* field) const { return RowText(*RowData, field); }
int TFZapisRejestr::rowInt(const char* field) const { return RowInt(*RowData, field); }
double TFZapisRejestr::rowFloat(const char* field) const { return RowFloat(*RowData, field); }
bool TFZapisRejestr::rowBool(const char* field) const { return RowFlag(*RowData, field); }
QDate TFZapisRejestr::rowDate(const char* field) const { return RowDate(*RowData, field); }
bool TFZapisRejestr::rowNull(const char* field) const { return RowNull(*RowData, field); }

void TFZapisRejestr::resetControls()
{
    FLoaded = false;
    FFromDefaults = false;
    FLoadedFromRow = false;
    FAmountsChanged = false;
    FToBuffer = false;
    FSplitDone = false;
    FrKontrahent->ClearParty(false);
    RozliczenieZLista->Reset();
    KursyWalut->SetDefault();
    TypVAT->Init(TWyborTypuVATIOpcji::FormVatRegister, AktualnyRejestrVAT.WariantWSTO);
    TypVAT->SetVatVariant(AktualnyRejestrVAT.WariantVAT7);
    VATMarza->Init();
    VATMarza->SetBookFrom(0);
    KwotaGlowna->Init();
    KwotaRozrachunku->Reset();
    KwotaDoDochodowego->Reset();
    MPP->Init();
    ListaTerminPlatnosci->Init();
    ListaKluczWartosc->Init(TargetCommand);
    UstalRodzTransHandl->PokazOznaczeniaKSeF(false);
    KSeF->Init();
}

void TFZapisRejestr::readParameters()
{
    LName->setText(GetParameter(QStringLiteral("Rejestr_Nazwa")).toString());
    if (LName->text().isEmpty())
        LName->setText(AktualnyRejestrVAT.Nazwa);
    FRodzajOperacjiSTPowiazanego = GetParameter(QStringLiteral("RodzajOperacjiSTPowiazanego")).toInt();
    FIDOperacjiSTPowiazanego = GetParameter(QStringLiteral("IDOperacjiSTPowiazanego")).toInt();
    FIDSTPowiazanego = GetParameter(QStringLiteral("IDSTPowiazanego")).toInt();
    FOperacjaZPoziomuKsiegi = GetParameter(QStringLiteral("OperacjaZPoziomuKsiegi")).toInt();
    TypVAT->SetAutoVariant(FOperacjaZPoziomuKsiegi != 0);
    if (FOperacjaZPoziomuKsiegi == 0) {
        CMP->setChecked(false);
        return;
    }
    // Made from a ledger entry: the parent's values (program-wide, as the ledger form files
    // them), fixed.
    auto p = [](const char* name) { return ListaParametrow.GetParametr(QString::fromLatin1(name), 0); };
    ENumerDowodu->setText(p("NumerDowoduKsiegowego").toString());
    FKolumnaDokumentuNadrzednego = p("KolumnaDokumentuNadrzednego").toInt();
    SetIDPierwotnego(p("IDDokumentuPierwotnego").toInt());
    wfcbParagonRO->setChecked(p("FiskalnyDoPodrzednych").toBool());
    wfcbNiefiskalny->setVisible(wfcbParagonRO->isChecked());
    sbNiefiskalnyInfo->setVisible(!wfcbNiefiskalny->isHidden());
    wfcbNiefiskalny->setChecked(p("NieFiskalnyDoPodrzednych").toBool());
    wfcbFakturaDoParagonu->setChecked(p("FakturaDoParagonuDoPodrzednych").toBool());
    BKorekta->setChecked(p("KorygujacyDoPodrzednych").toBool());
    ENumerPierwotnego->setText(p("NumerPierwotnegoDoPodrzednych").toString());
    SetDataWystawienia(RowIsoDate(p("DataWystawieniaDoPodrzednych")));
    SetDataOtrzymania(RowIsoDate(p("DataOtrzymaniaDoPodrzednych")));
    SetDataSprzedazy(RowIsoDate(p("DataSprzedazyDoPodrzednych")));
    CMP->setChecked(p("FakturaMPDoPodrzednych").toBool());
    VATMarza->SetActive(p("MarzaDoPodrzednych").toBool());
    if (const int party = p("IDKontrahentaZKsiegi").toInt(); party != 0)
        FrKontrahent->LoadParty(party);
    if (const QVariant country = p("KontrahentKodKraju"); country.isValid())
        FrKontrahent->EKodKraju->setText(country.toString());
    if (const QString currency = p("SymbolWaluty").toString(); !currency.isEmpty()) {
        KursyWalut->SetCurrencyEnabled(false);
        KursyWalut->SetCurrency(currency);
    }
    if (RozliczenieZLista->Kurs) {
        RozliczenieZLista->Kurs->SetRate(p("KursRozliczeniaWartosc").toDouble());
        RozliczenieZLista->Kurs->SetMultiplier(std::max(1, p("KursRozliczeniaPrzelicznik").toInt()));
    }
    KursyWalut->LoadStoredRates({"KursPITWartosc", "KursPITPrzelicznik", "KursPITData", "KursPITStatus"},
                                {"KursVATWartosc", "KursVATPrzelicznik", "KursVATData", "KursVATStatus"}, p, QDate());
    GrupaMPP->setVisible(p("MPPDostepne").toBool());
    GrupaMPP->setEnabled(false);
    MPP->SetKind(p("MPPRodzaj").toInt());
    MPP->SetMandatoryVatAmount(p("MPPKwotaDobrowolna").toDouble());
    UstalRodzTransHandl->SetKody(p("WyborRodzTransHandlKody").toString());
    UstalRodzTransHandl->Zweryfikowano = p("WyborRodzTransHandlZweryfikowano").toBool();
    if (const QVariant deduction = p("OdliczenieVAT"); deduction.isValid())
        WybierzOdliczenieVAT(COdliczenieVAT, deduction.toInt(), 0);
    KSeF->LoadFromParameterList(ListaParametrow);
    for (QWidget* fixed : std::initializer_list<QWidget*>{BKorekta, ENumerPierwotnego, EDataWystawienia,
                                                         EDataOtrzymania, EData_Sprzedazy, CMP, VATMarza,
                                                         wfcbFakturaDoParagonu, wfcbParagonRO, wfcbNiefiskalny,
                                                         ENumerDowodu})
        fixed->setEnabled(false);
    BPobierzZNadrzednego->show();
    LBPobierzZNadrzednego->show();
}

void TFZapisRejestr::PrepareForm(bool /*prepared*/)
{
    // Every control back to an empty form.
    resetControls();
    // "Dodaj" with a current row copies it.
    FCopyMode = Mode == 1 && RowData && RowData->Active() && !RowData->IsEmpty();
    // Whether the caller asks for the advanced amounts.
    FPokazZaawansowane = GetParameter(QStringLiteral("PokazZaawansowane")).toBool();
    // A user without the direct-operations right books into the buffer.
    const bool direct = TAktualnyUzytkownik::OperacjeBezposrednie;
    btnDoBufora->setVisible(direct);
    lbDoBufora->setVisible(direct);
    imBuforowana->setVisible(!direct);
    KursyWalut->setEnabled(true);
    // The rate lines of the register's variant.
    RefreshRateLines();
    // Direction from the register.
    if (TypVAT->VatVariant == 1) {
        SetDirection(1);
        pnNazwaUslugi->hide();
    } else {
        SetDirection(TypVAT->GetWstoVariant() >= 1 || AktualnyRejestrVAT.WariantWSTO >= 1 ? 1 : 2);
    }
    RefreshRateLines();
    // Margin scheme: shown for a margin register and for purchases, fixed on for a margin sale.
    VATMarza->setVisible(ProgramOptions::NieUzywajMarzy == 0 && (AktualnyRejestrVAT.Marza || FDirection == 2));
    if (!VATMarza->isHidden()) {
        if (FDirection == 2) {
            VATMarza->SetActive(false);
            VATMarza->SetActiveEnabled(true);
        } else {
            VATMarza->SetActive(true);
            VATMarza->SetActiveEnabled(false);
        }
        if (AktualnyRejestrVAT.Marza)
            TypVAT->SetVatType(1);
    }
    // The register's name and what the caller passed (a ledger entry's VAT part fills the form from
    // its parent).
    readParameters();
    // Numbers: registers of both output and input VAT number an entry twice; typed by hand only when
    // the user's preference says so.
    const bool twoNumbers = AktualnyRejestrVAT.WariantVAT7 == 4 || AktualnyRejestrVAT.WariantVAT7 == 5;
    lbNrWNalicz->setVisible(twoNumbers);
    ENumerWNalicz->setVisible(twoNumbers);
    ENumer->setEnabled(UserPreferences::NumerujRecznie);
    ENumerWNalicz->setEnabled(UserPreferences::NumerujRecznie);
    LNumer->setText(twoNumbers ? QStringLiteral("Nr w rej należ.") : QStringLiteral("Nr w rejestrze"));
    // Whether the dates count as typed by the user, so that the VAT date no longer follows the issue
    // date: on an edit, as the user's preference says.
    const int tag = UserPreferences::KorelacjaDatWZapisie && Mode == 2 ? 1 : 0;
    for (QDateEdit* picker : {EDataWystawienia, EDataOtrzymania, EDataNaliczeniaVAT})
        SetTag(picker, tag);
    LinieVAT->Stawka5->setEnabled(true);

    if (Mode == 1)
        loadNew();
    if (Mode == 2 || FCopyMode)
        loadRow();
    finishLoading();
}

void TFZapisRejestr::loadNew()
{
    // The new entry's id, caption and defaults; a form opened from a ledger entry keeps the
    // parent's document number.
    EData_Sprzedazy->setEnabled(true);
    SetObjectID(DataM->NextMaxID(8) + 1);
    FTermFromContractorPending = ProgramOptions::TerminZKontrahenta != 0;
    setWindowTitle(QStringLiteral("Dodawanie nowego zapisu do Rejestru VAT"));
    KwotaGlowna->SetTaxFree(false);
    TypVAT->SetArt28Art100(false);
    TypVAT->SetServices(false);
    if (FOperacjaZPoziomuKsiegi == 0)
        ENumerDowodu->clear();
    RozliczenieZLista->SetNotSettled(true);
    const QDate working = DataMiesiacaAktualnego.Date();
    // Dates of an entry of its own: the working date.
    if (FOperacjaZPoziomuKsiegi == 0) {
        SetDataWystawienia(working);
        SetDataSprzedazy(working);
        SetDataOtrzymania(working);
        RozliczenieZLista->SetPaymentDate(TDateTime(working));
        BKorekta->setChecked(false);
    }
    // The VAT date: from the parent's issue (sales) or receipt date, else the working date.
    if (FOperacjaZPoziomuKsiegi != 0) {
        SetDataNaliczeniaVAT(TypVAT->VatVariant == 1 ? GetDataWystawienia() : GetDataOtrzymania());
    } else {
        SetDataNaliczeniaVAT(working);
        KursyWalut->SetPreviousWorkingDay(GetDataWystawienia());
    }
    // The VAT type's rules at the VAT date; remarks and numbers start empty.
    TypVAT->SetDate(TDateTime(GetDataNaliczeniaVAT()));
    cbDataNaliczeniaVAT->setChecked(true);
    EUwagi->clear();
    EOpisUslugi->clear();
    ENumer->setText(QStringLiteral("0"));
    ENumerWNalicz->setText(QStringLiteral("0"));
    // Defaults of a business event: no part of the program keeps a "Defaults" list yet; the
    // look-up stays for its producer.
    if (!FCopyMode) {
        const QVariant defaults = GetParameter(QStringLiteral("Defaults"));
        if (defaults.isValid() && !defaults.isNull())
            FillFromDefaults(defaults.toList());
    }
    // The parent document the caller names.
    SetIDDokumentuNadrzednego(ListaParametrow.GetParametr(QStringLiteral("IDDokumentuNadrzednego"), 0).toInt());
    FIDRejestruVATZapisu = 0;
    // Under a parent document the entry's amount goes to the income tax and its classifications
    // are the parent's; otherwise it has no such amount.
    if (FIDDokumentuNadrzednego != 0) {
        KwotaDoDochodowego->SetAmountKind(0);
        FrKlasyfikacje->BindToRecord(TargetCommand, QStringLiteral("KP_klasyfikacja_zapisu"),
                                     FrKlasyfikacje->RecordId() == 0 ? FIDDokumentuNadrzednego : 0, GetObjectID());
    } else {
        KwotaDoDochodowego->SetAmountKind(255);
    }
    // No art. 89a source yet, nor numbers in other registers.
    SetIDVAT150(0);
    dbgNrWRejestrach->hide();
    // A position of a parent with several VAT positions.
    if (FOperacjaZPoziomuKsiegi != 0 && ListaParametrow.GetParametr(QStringLiteral("TypVAT"), 0).toInt() == 10)
        TypVAT->SetVatType(FDirection == 1 ? 1 : 4);
    // A new entry has no date of adding yet.
    DataDodaniaZapisuLabel->clear();
}

void TFZapisRejestr::loadRow()
{
    const bool edit = Mode == 2;
    const VatPart part = VatPart::Read(*RowData);
    if (edit) {
        KSeF->LoadFromFields(*RowData);
        part.RememberStored(FBack);
    }
    // A loaded row's amounts count as changed; its payment term is its own, not the contractor's.
    FAmountsChanged = true;
    FTermFromContractorPending = false;
    // A user without the direct-operations right may open, not save, a posted entry.
    const bool buffered = rowInt("ID_Firmy") < 0;
    const bool direct = TAktualnyUzytkownik::OperacjeBezposrednie;
    imBuforowana->setVisible(buffered || (FCopyMode && !direct));
    BOK->setEnabled(BOK->isEnabled() && (direct || buffered || FCopyMode));
    // The parent document of an edited entry.
    if (edit)
        SetIDDokumentuNadrzednego(rowInt("IDDokumentuNadrzednego"));
    if (edit || UserPreferences::DodanieKopiujeDaty)
        loadStoredDates(part);
    loadVatType(part);
    loadParty(part);
    loadCurrency(part);
    loadMainAmounts(part, edit);
    loadNumbers(part, edit);
    loadCorrectionAndReceipts(part);
    loadTextsAndDeduction(part, edit);
    loadSettlementAmounts();
    loadSplitPaymentAndCodes(part, edit);
}

void TFZapisRejestr::loadStoredDates(const VatPart& part)
{
    // Dates: an edit (and a copy, when the user's preference copies dates) takes the stored ones;
    // the parent's own dates stay those of a position under a ledger entry.
    const bool subordinate = FOperacjaZPoziomuKsiegi != 0;
    SetDataSprzedazy(part.Booking);
    if (!subordinate) {
        SetDataWystawienia(part.Issued);
        CMP->setChecked(part.CashVat);
    }
    const QDate issued = GetDataWystawienia();
    if (!part.VatDateStored) {
        SetDataNaliczeniaVAT(issued);
    } else {
        SetDataNaliczeniaVAT(part.VatDate);
        if (GetDataNaliczeniaVAT() != issued)
            SetTag(EDataNaliczeniaVAT, 1);
    }
    if (!VatDateMayBeUndetermined(issued)) {
        cbDataNaliczeniaVAT->hide();
        cbDataNaliczeniaVAT->setChecked(true);
    } else {
        cbDataNaliczeniaVAT->show();
        cbDataNaliczeniaVAT->setChecked(part.VatDateStored);
    }
    static_cast<TVatDatePicker*>(EDataNaliczeniaVAT)->SetUndetermined(!cbDataNaliczeniaVAT->isChecked());
    if (part.PaymentDateStored)
        RozliczenieZLista->SetPaymentDate(TDateTime(part.PaymentDate));
    if (!subordinate)
        SetDataOtrzymania(part.Received);
    CMiesiacOdliczeniaFr->SetFirstMonth(TDateTime(part.Received));
    // A stored month is a determined one: the frame's box shows it (SetDate leaves the box).
    CMiesiacOdliczeniaFr->cbOkreslony->setChecked(part.DeductionMonthStored);
    CMiesiacOdliczeniaFr->cbOkreslonyClick();
    CMiesiacOdliczeniaFr->SetDate(TDateTime(part.DeductionMonth));
}

void TFZapisRejestr::loadVatType(const VatPart& part)
{
    // The VAT type and its options: a value the frame refuses stops the loading.
    RGOdliczenieVATRodzajWspolczynnika->setCurrentIndex(part.CoefficientKind);
    TypVAT->SetDate(TDateTime(GetDataNaliczeniaVAT()));
    dormo::vatentry::ShowVatType(part, *TypVAT);
    // The art. 89a source.
    SetIDVAT150(part.Vat150SourceId);
    cbNieDotyczyArt89->setChecked(part.Vat150NotApplicable);
}

void TFZapisRejestr::loadParty(const VatPart& part)
{
    // Counterparty (the parent's under a ledger entry), and its EU flag.
    if (FOperacjaZPoziomuKsiegi == 0)
        FrKontrahent->SetParty(part.PartyId, part.PartyKind, part.PartyNip, part.PartyName, part.PartyAddress,
                               part.PartyCountry);
    if (FrKontrahent->PartyKind == 'K' && FrKontrahent->PartyId != 0) {
        const auto rows = db().Query(QStringLiteral("select KontrahentUE from KONTRAHENT where ID_KONTRAHENTA = :id"),
                                     {{QStringLiteral("id"), FrKontrahent->PartyId}});
        if (rows && !rows->AtEnd())
            FrKontrahent->EuContractor = rows->Value(0).toInt() != 0;
    }
}

void TFZapisRejestr::loadCurrency(const VatPart& part)
{
    // Currency and rates as stored.
    if (part.Currency.isEmpty())
        return;
    KursyWalut->SetCurrency(part.Currency);
    if (RozliczenieZLista->Kurs) {
        RozliczenieZLista->Kurs->SetRate(part.SettlementRate);
        RozliczenieZLista->Kurs->SetMultiplier(part.SettlementRateMultiplier);
    }
    KursyWalut->LoadStoredRates({"KURS_PD", "PRZELICZNIK_KURSU_PD", "DATA_KURSU_PD", "STATUS_KURSU_PD"},
                                {"KURS_VAT", "PRZELICZNIK_KURSU_VAT", "DATA_KURSU_VAT", "STATUS_KURSU_VAT"},
                                [this](const char* name) { return rowValue(name); }, GetDataNaliczeniaVAT());
}

void TFZapisRejestr::loadMainAmounts(const VatPart& part, bool edit)
{
    // Margin.
    VATMarza->SetActive(rowBool("Marza"));
    if (AktualnyRejestrVAT.Marza && !FCopyMode) {
        VATMarza->Sprzedaz->SetAmounts(rowFloat("MarzaSprzedaz_WAL"), rowFloat("MarzaSprzedaz"));
        VATMarza->Zakup->SetAmounts(rowFloat("MarzaZakup_WAL"), rowFloat("MarzaZakup"));
    }
    // Rates and the per-rate lines.
    const QString rateName = rowText("Kod_Stawki").trimmed().toUpper();
    KwotaGlowna->SetWstoRate(rowNull("ID_STAWKI_VAT_UE") ? nullptr : StawkiVATUE.ZnajdzPoID(rowInt("ID_STAWKI_VAT_UE")));
    {
        const bool syncing = FSyncingAmounts;
        FSyncingAmounts = true;
        const auto restore = qScopeGuard([&] { FSyncingAmounts = syncing; });
        LinieVAT->Suma->ReadFromFields(*RowData);
    }
    // The main amount by the rate's name.
    if (edit)
        loadMainAmountByRate(rateName);
    // A copy keeps the rate, not the amounts.
    if (FCopyMode) {
        LinieVAT->Clear();
        if (!rateName.isEmpty() && rateName != QStringLiteral("*"))
            SetVatRate(rateName);
        else
            KwotaGlowna->SetVatRate(StawkiVATPL.StawkaZKolumn(*RowData));
    }
    // Tax free, art. 17 kinds, dispatch country, art. 17b, settlement and car.
    KwotaGlowna->SetTaxFree(part.TaxFree);
    KwotaGlowna->SetArt17Services(part.Art17Services);
    KwotaGlowna->SetArt17Goods(!part.Art17Services);
    KwotaGlowna->SetAdvancedButtonEnabled(true);
    if (const QString country = rowText("KRAJ_ROZP_WYS").trimmed(); !country.isEmpty())
        KwotaGlowna->SetDispatchCountry(Kraje.ZnajdzKraj(country));
    cbArt17bVAT->setChecked(part.Art17b);
    EData_Sprzedazy->setEnabled(true);
    RozliczenieZLista->SetNotSettled(part.NotSettled);
    FIDSamochodu = part.CarId;
    FLoadedFromRow = true;
}

void TFZapisRejestr::loadMainAmountByRate(const QString& rateName)
{
    TypVATChange(nullptr);
    if (rateName == QStringLiteral("0E")) {
        KwotaGlowna->Inna->SetAmounts(rowFloat("Wartosc_Netto_Wal"), rowFloat("Wartosc_Netto"));
    } else if (rateName.isEmpty()) {
        if (KwotaGlowna->IsWstoGroup()) {
            KwotaGlowna->WSTO->SetForeignAmounts(rowFloat("Wartosc_Netto_Wal"), rowFloat("Wartosc_Vat_Wal"));
            UpdateSettlementAmount();
        } else {
            KwotaGlowna->ShowWithoutVatGroup(true);
            KwotaGlowna->BezVAT->SetAmounts(rowFloat("Wartosc_Netto_Wal"), rowFloat("Wartosc_Netto"));
        }
    } else if (rateName != QStringLiteral("*")) {
        const bool syncing = FSyncingAmounts;
        FSyncingAmounts = true;
        const auto restore = qScopeGuard([&] { FSyncingAmounts = syncing; });
        RefreshRateLines();
        SetVatRate(rateName);
        KwotaGlowna->VAT->SetAmounts(rowFloat("Wartosc_Netto"), rowFloat("Wartosc_Vat"), rowFloat("Wartosc_Netto_Wal"),
                                     rowFloat("Wartosc_Vat_Wal"));
    }
}

void TFZapisRejestr::loadNumbers(const VatPart& part, bool edit)
{
    // Numbers: an edit's own; a copy starts unnumbered, remembers its source and has no art. 89a
    // source.
    if (edit) {
        ENumer->setText(QString::number(rowInt("NR_ZAPISU_REJESTRU")));
        ENumerWNalicz->setText(QString::number(rowInt("NR_ZAPISU_REJESTRU_TP")));
        if (rowInt("Kolumna") != 0)
            EData_Sprzedazy->setEnabled(false);
        SetObjectID(part.Id);
        setWindowTitle(QStringLiteral("Edycja zapisu w Rejestrze VAT"));
    } else {
        ENumer->setText(QStringLiteral("0"));
        ENumerWNalicz->setText(QStringLiteral("0"));
        FSourceId = part.Id;
        SetIDVAT150(0);
    }
}

void TFZapisRejestr::loadCorrectionAndReceipts(const VatPart& part)
{
    // Correction and receipt flags: a copy is no correction; under a ledger entry they are the
    // parent's, fixed.
    const bool subordinate = FOperacjaZPoziomuKsiegi != 0;
    if (!subordinate) {
        if (FCopyMode) {
            cbNieDrukujUwagi->setChecked(false);
            BKorekta->setChecked(false);
            ENumerPierwotnego->clear();
        } else {
            cbNieDrukujUwagi->setChecked(part.NoVatRemarksPrint);
            BKorekta->setChecked(part.Correction != 0);
            ENumerPierwotnego->setText(part.CorrectedDocNumber);
        }
    }
    SetIDPierwotnego(part.CorrectedEntryId);
    wfcbParagonRO->setChecked(part.Fiscal);
    wfcbNiefiskalny->setChecked(part.NonFiscal);
    wfcbFakturaDoParagonu->setChecked(part.InvoiceToReceipts);
    if (subordinate)
        for (QWidget* w : std::initializer_list<QWidget*>{wfcbParagonRO, wfcbNiefiskalny, wfcbFakturaDoParagonu})
            w->setEnabled(false);
}

void TFZapisRejestr::loadTextsAndDeduction(const VatPart& part, bool edit)
{
    // Document number: an edit's own; a copy's when the user's preference for its direction
    // copies it.
    const int direction = dormo::vatentry::KierunekTypuVAT(TypVAT->GetVatType());
    const bool keepNumber = edit || (direction == 1 && UserPreferences::DodanieKopiujeNrDokSprzedazy) ||
                            (direction != 1 && UserPreferences::DodanieKopiujeNrDokZakupu);
    ENumerDowodu->setText(keepNumber ? part.DocumentNumber : QString());
    // Subject, remarks, the service's description, the register of a position under a parent
    // document, and the deduction code.
    EPrzedmiotOpodatkowania->setText(part.Subject);
    EUwagi->setText(part.VatRemarks.trimmed());
    EOpisUslugi->setText(part.ServiceDescription.trimmed());
    FIDRejestruVATZapisu = FIDDokumentuNadrzednego != 0 ? rowInt("ID_REJESTRU_VAT") : 0;
    if (!part.DeductionCode)
        COdliczenieVAT->setCurrentIndex(-1);
    else
        WybierzKodOdliczeniaVAT(COdliczenieVAT, *part.DeductionCode);
}

void TFZapisRejestr::loadSettlementAmounts()
{
    // Settlement and income-tax amounts: a copy's settlement starts empty, counted from the net.
    if (FCopyMode) {
        KwotaRozrachunku->Reset();
        KwotaRozrachunku->SetKind(TWyborKwotyIJejRodzajuNBI::Netto);
    } else {
        KwotaRozrachunku->SetKind(rowNull("RodzajKwotyRozrach") ? TWyborKwotyIJejRodzajuNBI::None
                                                                 : rowInt("RodzajKwotyRozrach"));
        KwotaRozrachunku->Kwota->SetAmounts(rowFloat("WARTOSC_WAL"), rowFloat("WARTOSC"));
    }
    KwotaDoDochodowego->SetAmountKind(rowNull("RodzajKwotyDoNadrzednego") ? 255
                                                                          : quint8(rowInt("RodzajKwotyDoNadrzednego")));
    KwotaDoDochodowego->Kwota->SetAmounts(rowFloat("KwotaDoNadrzednego_WAL"), rowFloat("KwotaDoNadrzednego"));
}

void TFZapisRejestr::loadSplitPaymentAndCodes(const VatPart& part, bool edit)
{
    // Split payment, and when an edited entry was added.
    dormo::vatentry::ShowSplitPayment(part, *MPP, edit);
    if (edit)
        DataDodaniaZapisuLabel->setText(part.AddedCaption);
    // Transaction codes: the row's own for an edit (and a copy, when the options copy them),
    // otherwise the counterparty's; under a ledger entry the parent's.
    if (FOperacjaZPoziomuKsiegi != 0)
        return;
    if (edit || ProgramOptions::KopiujKodyRTH != 0)
        UstalRodzTransHandl->SetKody(part.TransactionCodes);
    else
        UstalRodzTransHandl->SetKody(FrKontrahent->TransactionCodes);
    UstalRodzTransHandl->Zweryfikowano = part.CodesVerified;
}

void TFZapisRejestr::finishLoading()
{
    const bool edit = Mode == 2;
    const bool subordinate = FOperacjaZPoziomuKsiegi != 0;
    const QString heldCodes = UstalRodzTransHandl->GetKody();
    // Transaction codes are chosen only on an entry of its own.
    UstalRodzTransHandl->setEnabled(FIDDokumentuNadrzednego == 0 && !subordinate);
    // The date of sale belongs to output registers.
    if (TypVAT->VatVariant != 1) {
        LData_Sprzedazy->hide();
        EData_Sprzedazy->hide();
    }
    // The kinds of documents of the register: corrections only, or both with the button to tell.
    const int documents = AktualnyRejestrVAT.RodzajDokumentu;
    if (!subordinate) {
        BKorekta->setVisible(documents == 3);
        if (documents != 3)
            BKorekta->setChecked(documents == 2);
    }
    if (documents != 3 && documents != 2 && ENumerPierwotnego->text().isEmpty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{lbKorekta, ENumerPierwotnego, BDokumentPierwotny})
            w->hide();
    } else {
        lbKorekta->show();
        ENumerPierwotnego->show();
        BDokumentPierwotny->show();
        if (!subordinate) {
            ENumerPierwotnego->setEnabled(BKorekta->isChecked());
            BDokumentPierwotny->setEnabled(true);
        }
    }
    // Deduction controls and rate lines at the loaded dates.
    RefreshDeductionControls();
    RefreshForDate();
    // The settlement, payment terms and key-value lists follow the entry's id.
    RozliczenieZLista->Dokumenty->SetEntryId(GetObjectID());
    ListaTerminPlatnosci->SetEntryId(GetObjectID());
    ListaKluczWartosc->SetEntryId(GetObjectID());
    // The snapshot of an edited entry as loaded, which the save compares with.
    if (edit) {
        // The stored KSeF mark, net, VAT and deduction month were kept by loadRow.
        FBack.DaysToPay = RozliczenieZLista->GetDaysToPay();
        FBack.Direction = FDirection;
        dormo::vatentry::RememberSettlement(FBack, *RozliczenieZLista, *KwotaRozrachunku->Kwota,
                                           FrKontrahent->PartyKind, FrKontrahent->PartyId);
        FBack.VatDate = GetDataNaliczeniaVAT();
        FBack.ReceiptDate = GetDataOtrzymania();
    }
    // The form opens on its first tab at the document number (at the subject when the number is
    // fixed).
    Zakladki->setCurrentWidget(TabPodstawowe);
    // Each entry starts at the top of its first page, not where the last one was left.
    if (auto* page = TabPodstawowe->findChild<QScrollArea*>(QStringLiteral("sbPodstawowe")))
        page->verticalScrollBar()->setValue(0);
    (ENumerDowodu->isEnabled() ? static_cast<QWidget*>(ENumerDowodu) : EPrzedmiotOpodatkowania)->setFocus();
    // Cash VAT and the VAT type bring their dependent controls in line with what was loaded.
    CMPClick(nullptr);
    TypVATChange(nullptr);
    // Receipt flags belong to sales.
    const bool sale = FDirection == 1;
    wfcbParagonRO->setVisible(sale);
    if (!sale) {
        wfcbParagonRO->setChecked(false);
        wfcbNiefiskalny->setChecked(false);
    }
    wfcbNiefiskalny->setVisible(sale && wfcbParagonRO->isChecked());
    sbNiefiskalnyInfo->setVisible(!wfcbNiefiskalny->isHidden());
    // The document's history is read again when its tab shows.
    Zakladki->setTabVisible(Zakladki->indexOf(TabHistoria), true);
    FrHistoriaDokumentu1->Loaded = false;
    // The amount for the income tax belongs to a position under a parent document.
    if (FIDDokumentuNadrzednego != 0) {
        KwotaDoDochodowego->show();
    } else {
        KwotaDoDochodowego->hide();
        KwotaDoDochodowego->Reset();
        KwotaDoDochodowego->SetAmountKind(255);
    }
    // The register the entry belongs to, and its numbers in other registers.
    FIDRejestruVAT = FIDRejestruVATZapisu != 0 ? FIDRejestruVATZapisu : AktualnyRejestrVAT.Id;
    FLoaded = true;
    RefreshRegisterNumbers();
    // A copy's classifications name the new entry, which does not exist until it is
    // saved: the form keeps the source (FSourceId) and CopySourceClassifications writes them
    // with the row, so a cancel leaves none.
    // Advanced amounts on purchases, when asked for or in a flat-rate company.
    KwotaGlowna->ShowAdvancedButton((FPokazZaawansowane || TAktualnaFirma::IdRodzaju == 3) &&
                                    !KwotaGlowna->IsWstoGroup() && FDirection == 2);
    // Payment terms and key/value pairs save at once: only for a stored entry.
    ListaTerminPlatnosci->setEnabled(true);
    for (QPushButton* add : ListaTerminPlatnosci->findChildren<QPushButton*>(QStringLiteral("BInsert")))
        add->setEnabled(edit);
    for (QPushButton* add : ListaKluczWartosc->findChildren<QPushButton*>(QStringLiteral("BInsert")))
        add->setEnabled(edit);
    // The VAT and OSS types as loaded, which a change of type compares with.
    FLoadedVatType = TypVAT->GetVatType();
    FLoadedOssType = TypVAT->GetOssType();
    // KSeF markers: offered while the document has no KSeF number.
    UstalRodzTransHandl->PokazOznaczeniaKSeF(KSeF->GetKSeFID().isEmpty());
    UstalRodzTransHandl->UstawOznaczenieKSeF(Mode == 1 && !FCopyMode && GetDataNaliczeniaVAT() >= QDate(2026, 2, 1) ? 1
                                                                                                                  : 0);
    if (edit || FCopyMode || subordinate)
        UstalRodzTransHandl->SetKody(heldCodes);
    SetB90Caption(GetDataSprzedazy());
}

void TFZapisRejestr::FillFromDefaults(const QVariantList& values)
{
    FFromDefaults = true;
    auto at = [&values](int i) { return i < values.size() ? values.at(i) : QVariant(); };
    SetDirection(at(16).toString() == QStringLiteral("s") ? 1 : 2);
    CMP->setChecked(at(2).toBool());
    EUwagi->setText(at(4).toString());
    if (at(8).toInt() != 0) {
        const QString kind = at(9).toString();
        FrKontrahent->SetParty(at(8).toInt(), kind.isEmpty() ? 'K' : kind.at(0).toLatin1(), at(10).toString(),
                               at(11).toString(), at(12).toString(), QString());
    }
    KwotaGlowna->SetTaxFree(at(14).toBool());
    for (const auto& [position, setter] :
         std::initializer_list<std::pair<int, void (TFZapisRejestr::*)(const QDate&)>>{
             {17, &TFZapisRejestr::SetDataSprzedazy},
             {18, &TFZapisRejestr::SetDataWystawienia},
             {21, &TFZapisRejestr::SetDataOtrzymania}})
        if (const QDate date = RowIsoDate(at(position)); date.isValid())
            (this->*setter)(date);
    RozliczenieZLista->SetNotSettled(!at(30).toBool());
    if (const QDate payment = RowIsoDate(at(20)); payment.isValid())
        RozliczenieZLista->SetPaymentDate(TDateTime(payment));
    ENumerDowodu->setText(at(23).toString());
    if (at(24).isValid())
        TypVAT->SetVatType(at(24).toInt());
    TypVAT->SetTriangular(at(79).toInt() == 1);
    BKorekta->setChecked(at(27).toBool());
    if (FDirection == 2 && at(28).isValid())
        SelectDeductionByVariant(at(28).toInt());
    // The event's and the chosen classification, bound.
    if (TAktualnaFirma::IdRodzaju != 3 && at(31).toInt() != 0)
        db().Exec(QStringLiteral("insert into kp_klasyfikacja_zapisu (id, id_klasyfikacji) select :id, id_klasyfikacji "
                                 "from kp_klasyfikacja_zdarzenia where id = :zdarzenie"),
                  {{QStringLiteral("id"), GetObjectID()}, {QStringLiteral("zdarzenie"), at(31).toInt()}});
    if (at(32).toInt() != 0)
        db().Exec(QStringLiteral("insert into kp_klasyfikacja_zapisu (id, id_klasyfikacji) values (:id, :klasyfikacja)"),
                  {{QStringLiteral("id"), GetObjectID()}, {QStringLiteral("klasyfikacja"), at(32).toInt()}});
    LinieVAT->Clear();
    RefreshForDate();
    struct RateSlot
    {
        TLiniaVATPelna* line;
        int net;
        int vat;
    };
    const RateSlot full[] = {{LinieVAT->Stawka22, 53, 54}, {LinieVAT->Stawka12, 55, 56}, {LinieVAT->Stawka7, 57, 58},
                             {LinieVAT->Stawka6, 59, 60},  {LinieVAT->Stawka3, 61, 62},  {LinieVAT->Stawka23, 71, 72},
                             {LinieVAT->Stawka8, 73, 74},  {LinieVAT->Stawka5, 75, 76},  {LinieVAT->Stawka4, 77, 78}};
    for (const RateSlot& s : full)
        if (!at(s.net).toString().isEmpty() || !at(s.vat).toString().isEmpty())
            s.line->SetAmounts(at(s.net).toDouble(), at(s.vat).toDouble(), 0, 0);
    const std::pair<TLiniaVATNetto*, int> net[] = {
        {LinieVAT->Stawka0, 63}, {LinieVAT->StawkaZW, 67}, {LinieVAT->StawkaNP, 69}, {LinieVAT->StawkaOO, 86}};
    for (const auto& [line, position] : net)
        if (!at(position).toString().isEmpty())
            line->SetAmounts(at(position).toDouble(), 0);
    if (!at(65).toString().isEmpty())
        KwotaGlowna->Inna->SetAmounts(0, at(65).toDouble());
    LinieVAT->Suma->RecalculateTotals();
    VATMarza->SetActive(at(82).toInt() != 0);
    if (VATMarza->IsMarginSale()) {
        VATMarza->Zakup->SetAmounts(0, at(83).toDouble());
        VATMarza->Sprzedaz->SetAmounts(0, at(84).toDouble());
    } else {
        VATMarza->Zakup->Clear();
        VATMarza->Sprzedaz->Clear();
    }
}
