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
    // 1
    resetControls();
    // 2
    FCopyMode = Mode == 1 && RowData && RowData->Active() && !RowData->IsEmpty();
    // 3
    FPokazZaawansowane = GetParameter(QStringLiteral("PokazZaawansowane")).toBool();
    // 4 a user without the direct-operations right books into the buffer.
    const bool direct = TAktualnyUzytkownik::OperacjeBezposrednie;
    btnDoBufora->setVisible(direct);
    lbDoBufora->setVisible(direct);
    imBuforowana->setVisible(!direct);
    KursyWalut->setEnabled(true);
    // 5
    RefreshRateLines();
    // 7 direction from the register.
    if (TypVAT->VatVariant == 1) {
        SetDirection(1);
        pnNazwaUslugi->hide();
    } else {
        SetDirection(TypVAT->GetWstoVariant() >= 1 || AktualnyRejestrVAT.WariantWSTO >= 1 ? 1 : 2);
    }
    RefreshRateLines();
    // 8 margin.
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
    // 9, 10
    readParameters();
    // 11 numbers.
    const bool twoNumbers = AktualnyRejestrVAT.WariantVAT7 == 4 || AktualnyRejestrVAT.WariantVAT7 == 5;
    lbNrWNalicz->setVisible(twoNumbers);
    ENumerWNalicz->setVisible(twoNumbers);
    ENumer->setEnabled(UserPreferences::NumerujRecznie);
    ENumerWNalicz->setEnabled(UserPreferences::NumerujRecznie);
    LNumer->setText(twoNumbers ? QStringLiteral("Nr w rej należ.") : QStringLiteral("Nr w rejestrze"));
    // 12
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
    // 13.1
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
    // 13.2
    if (FOperacjaZPoziomuKsiegi == 0) {
        SetDataWystawienia(working);
        SetDataSprzedazy(working);
        SetDataOtrzymania(working);
        RozliczenieZLista->SetPaymentDate(TDateTime(working));
        BKorekta->setChecked(false);
    }
    // 13.3
    if (FOperacjaZPoziomuKsiegi != 0) {
        SetDataNaliczeniaVAT(TypVAT->VatVariant == 1 ? GetDataWystawienia() : GetDataOtrzymania());
    } else {
        SetDataNaliczeniaVAT(working);
        KursyWalut->SetPreviousWorkingDay(GetDataWystawienia());
    }
    // 13.4
    TypVAT->SetDate(TDateTime(GetDataNaliczeniaVAT()));
    cbDataNaliczeniaVAT->setChecked(true);
    EUwagi->clear();
    EOpisUslugi->clear();
    ENumer->setText(QStringLiteral("0"));
    ENumerWNalicz->setText(QStringLiteral("0"));
    // 13.5 no part of the program keeps a "Defaults" list yet; the look-up stays for its producer.
    if (!FCopyMode) {
        const QVariant defaults = GetParameter(QStringLiteral("Defaults"));
        if (defaults.isValid() && !defaults.isNull())
            FillFromDefaults(defaults.toList());
    }
    // 13.6
    SetIDDokumentuNadrzednego(ListaParametrow.GetParametr(QStringLiteral("IDDokumentuNadrzednego"), 0).toInt());
    FIDRejestruVATZapisu = 0;
    // 13.7
    if (FIDDokumentuNadrzednego != 0) {
        KwotaDoDochodowego->SetAmountKind(0);
        FrKlasyfikacje->BindToRecord(TargetCommand, QStringLiteral("KP_klasyfikacja_zapisu"),
                                     FrKlasyfikacje->RecordId() == 0 ? FIDDokumentuNadrzednego : 0, GetObjectID());
    } else {
        KwotaDoDochodowego->SetAmountKind(255);
    }
    // 13.8
    SetIDVAT150(0);
    dbgNrWRejestrach->hide();
    // 13.9 a position of a parent with several VAT positions.
    if (FOperacjaZPoziomuKsiegi != 0 && ListaParametrow.GetParametr(QStringLiteral("TypVAT"), 0).toInt() == 10)
        TypVAT->SetVatType(FDirection == 1 ? 1 : 4);
    // 13.10
    DataDodaniaZapisuLabel->clear();
}

void TFZapisRejestr::loadRow()
{
    const bool edit = Mode == 2;
    if (edit)
        KSeF->LoadFromFields(*RowData);
    const bool subordinate = FOperacjaZPoziomuKsiegi != 0;
    // 14.1
    FAmountsChanged = true;
    FTermFromContractorPending = false;
    // 14.2 a user without the direct-operations right may open, not save, a posted entry.
    const bool buffered = rowInt("ID_Firmy") < 0;
    const bool direct = TAktualnyUzytkownik::OperacjeBezposrednie;
    imBuforowana->setVisible(buffered || (FCopyMode && !direct));
    BOK->setEnabled(BOK->isEnabled() && (direct || buffered || FCopyMode));
    // 14.3
    if (edit)
        SetIDDokumentuNadrzednego(rowInt("IDDokumentuNadrzednego"));
    // 14.4 dates.
    if (edit || UserPreferences::DodanieKopiujeDaty) {
        SetDataSprzedazy(rowDate("Data_Zapisu"));
        if (!subordinate) {
            SetDataWystawienia(rowDate("DATA_WYSTAWIENIA_FAKTURY"));
            CMP->setChecked(rowBool("MP"));
        }
        const QDate issued = GetDataWystawienia();
        if (rowNull("Data_Naliczenia_VAT")) {
            SetDataNaliczeniaVAT(issued);
        } else {
            SetDataNaliczeniaVAT(rowDate("Data_Naliczenia_VAT"));
            if (GetDataNaliczeniaVAT() != issued)
                SetTag(EDataNaliczeniaVAT, 1);
        }
        if (issued.isValid() && issued < QDate(2014, 1, 1)) {
            cbDataNaliczeniaVAT->hide();
            cbDataNaliczeniaVAT->setChecked(true);
        } else {
            cbDataNaliczeniaVAT->show();
            cbDataNaliczeniaVAT->setChecked(!rowNull("Data_Naliczenia_VAT"));
        }
        static_cast<TVatDatePicker*>(EDataNaliczeniaVAT)->SetUndetermined(!cbDataNaliczeniaVAT->isChecked());
        if (!rowNull("DATA_PLATNOSCI"))
            RozliczenieZLista->SetPaymentDate(TDateTime(rowDate("DATA_PLATNOSCI")));
        if (!subordinate)
            SetDataOtrzymania(rowDate("Data_Odbioru_Faktury"));
        CMiesiacOdliczeniaFr->SetFirstMonth(TDateTime(rowDate("Data_Odbioru_Faktury")));
        // A stored month is a determined one: the frame's box shows it (SetDate leaves the box).
        CMiesiacOdliczeniaFr->cbOkreslony->setChecked(!rowNull("Miesiac_Odliczenia_VAT"));
        CMiesiacOdliczeniaFr->cbOkreslonyClick();
        CMiesiacOdliczeniaFr->SetDate(TDateTime(rowDate("Miesiac_Odliczenia_VAT")));
    }
    // 14.5 the VAT type and its options: a value the frame refuses stops the loading.
    RGOdliczenieVATRodzajWspolczynnika->setCurrentIndex(std::max(0, rowInt("RodzajWspolczynnika")));
    TypVAT->SetDate(TDateTime(GetDataNaliczeniaVAT()));
    TypVAT->SetVatType(rowNull("Typ_VAT") ? 0 : rowInt("Typ_VAT"));
    TypVAT->SetTriangular(rowBool("Trojstronna"));
    TypVAT->SetArt28Art100(rowBool("Art28Art100"));
    TypVAT->SetServices(rowBool("Uslugi"));
    TypVAT->SetWstoVariant(rowNull("WARIANT_WSTO") ? -1 : rowInt("WARIANT_WSTO"));
    TypVAT->SetOssType(rowNull("TYP_OSS") ? -1 : rowInt("TYP_OSS"));
    // 14.6
    SetIDVAT150(rowInt("IDVAT150"));
    cbNieDotyczyArt89->setChecked(rowInt("NieDotyczyVAT150") != 0);
    // 14.7, 14.8 counterparty.
    if (!subordinate) {
        const QString kind = rowText("Typ_Kontrahenta").trimmed();
        FrKontrahent->SetParty(rowInt("ID_Kontrahenta"), kind.isEmpty() ? 'K' : kind.at(0).toLatin1(),
                               rowText("Kontrahent_Nip").trimmed(), rowText("Kontrahent_Nazwa"),
                               rowText("Kontrahent_Adres"), rowText("Kontrahent_Kod_Kraju"));
    }
    if (FrKontrahent->PartyKind == 'K' && FrKontrahent->PartyId != 0) {
        const auto rows = db().Query(QStringLiteral("select KontrahentUE from KONTRAHENT where ID_KONTRAHENTA = :id"),
                                     {{QStringLiteral("id"), FrKontrahent->PartyId}});
        if (rows && !rows->AtEnd())
            FrKontrahent->EuContractor = rows->Value(0).toInt() != 0;
    }
    // 14.9 currency and rates as stored.
    if (const QString currency = rowText("SYM_WALUTY").trimmed(); !currency.isEmpty()) {
        KursyWalut->SetCurrency(currency);
        if (RozliczenieZLista->Kurs) {
            RozliczenieZLista->Kurs->SetRate(rowFloat("KURS_ROZLICZENIA"));
            RozliczenieZLista->Kurs->SetMultiplier(std::max(1, rowInt("PRZELICZNIK_KURSU_ROZLICZENIA")));
        }
        KursyWalut->LoadStoredRates({"KURS_PD", "PRZELICZNIK_KURSU_PD", "DATA_KURSU_PD", "STATUS_KURSU_PD"},
                                    {"KURS_VAT", "PRZELICZNIK_KURSU_VAT", "DATA_KURSU_VAT", "STATUS_KURSU_VAT"},
                                    [this](const char* name) { return rowValue(name); }, GetDataNaliczeniaVAT());
    }
    // 14.10 margin.
    VATMarza->SetActive(rowBool("Marza"));
    if (AktualnyRejestrVAT.Marza && !FCopyMode) {
        VATMarza->Sprzedaz->SetAmounts(rowFloat("MarzaSprzedaz_WAL"), rowFloat("MarzaSprzedaz"));
        VATMarza->Zakup->SetAmounts(rowFloat("MarzaZakup_WAL"), rowFloat("MarzaZakup"));
    }
    // 14.11 rates and the per-rate lines.
    const QString rateName = rowText("Kod_Stawki").trimmed().toUpper();
    KwotaGlowna->SetWstoRate(rowNull("ID_STAWKI_VAT_UE") ? nullptr : StawkiVATUE.ZnajdzPoID(rowInt("ID_STAWKI_VAT_UE")));
    {
        const bool syncing = FSyncingAmounts;
        FSyncingAmounts = true;
        const auto restore = qScopeGuard([&] { FSyncingAmounts = syncing; });
        LinieVAT->Suma->ReadFromFields(*RowData);
    }
    // 14.12 the main amount by the rate's name.
    if (edit) {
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
            KwotaGlowna->VAT->SetAmounts(rowFloat("Wartosc_Netto"), rowFloat("Wartosc_Vat"),
                                         rowFloat("Wartosc_Netto_Wal"), rowFloat("Wartosc_Vat_Wal"));
        }
    }
    // 14.13 a copy keeps the rate, not the amounts.
    if (FCopyMode) {
        LinieVAT->Clear();
        if (!rateName.isEmpty() && rateName != QStringLiteral("*"))
            SetVatRate(rateName);
        else
            KwotaGlowna->SetVatRate(StawkiVATPL.StawkaZKolumn(*RowData));
    }
    // 14.14
    KwotaGlowna->SetTaxFree(rowInt("Tax_Free") == 1);
    KwotaGlowna->SetArt17Services(rowBool("NDK_TowUsl"));
    KwotaGlowna->SetArt17Goods(!rowBool("NDK_TowUsl"));
    KwotaGlowna->SetAdvancedButtonEnabled(true);
    if (const QString country = rowText("KRAJ_ROZP_WYS").trimmed(); !country.isEmpty())
        KwotaGlowna->SetDispatchCountry(Kraje.ZnajdzKraj(country));
    cbArt17bVAT->setChecked(rowBool("Art17bVAT"));
    EData_Sprzedazy->setEnabled(true);
    RozliczenieZLista->SetNotSettled(rowBool("Nie_Rozliczaj"));
    FIDSamochodu = rowInt("ID_Samochodu");
    FLoadedFromRow = true;
    // 14.15 numbers.
    if (edit) {
        ENumer->setText(QString::number(rowInt("NR_ZAPISU_REJESTRU")));
        ENumerWNalicz->setText(QString::number(rowInt("NR_ZAPISU_REJESTRU_TP")));
        if (rowInt("Kolumna") != 0)
            EData_Sprzedazy->setEnabled(false);
        SetObjectID(rowInt("ID"));
        setWindowTitle(QStringLiteral("Edycja zapisu w Rejestrze VAT"));
    } else {
        ENumer->setText(QStringLiteral("0"));
        ENumerWNalicz->setText(QStringLiteral("0"));
        FSourceId = rowInt("ID");
        SetIDVAT150(0);
    }
    // 14.16 correction and receipt flags.
    if (!subordinate) {
        if (FCopyMode) {
            cbNieDrukujUwagi->setChecked(false);
            BKorekta->setChecked(false);
            ENumerPierwotnego->clear();
        } else {
            cbNieDrukujUwagi->setChecked(rowBool("NieDrukujUwagVAT"));
            BKorekta->setChecked(rowInt("Korekta") != 0);
            ENumerPierwotnego->setText(rowText("Nr_Dokumentu_Pierwotnego").trimmed());
        }
    }
    SetIDPierwotnego(rowInt("ID_Pierwotnego"));
    wfcbParagonRO->setChecked(rowBool("Fiskalny"));
    wfcbNiefiskalny->setChecked(rowBool("NieFiskalny"));
    wfcbFakturaDoParagonu->setChecked(rowInt("CZY_FV_DO_PAR") != 0);
    if (subordinate)
        for (QWidget* w : std::initializer_list<QWidget*>{wfcbParagonRO, wfcbNiefiskalny, wfcbFakturaDoParagonu})
            w->setEnabled(false);
    // 14.17 document number.
    const int direction = dormo::vatentry::KierunekTypuVAT(TypVAT->GetVatType());
    const bool keepNumber = edit || (direction == 1 && UserPreferences::DodanieKopiujeNrDokSprzedazy) ||
                            (direction != 1 && UserPreferences::DodanieKopiujeNrDokZakupu);
    ENumerDowodu->setText(keepNumber ? rowText("Nr_Dokumentu").trimmed() : QString());
    // 14.18
    EPrzedmiotOpodatkowania->setText(rowText("PrzedmiotOpodatkowania").trimmed());
    EUwagi->setText(rowText("UwagiVAT").trimmed());
    EOpisUslugi->setText(rowText("OpisUslugi").trimmed());
    FIDRejestruVATZapisu = FIDDokumentuNadrzednego != 0 ? rowInt("ID_REJESTRU_VAT") : 0;
    if (rowNull("KodOdliczeniaVAT"))
        COdliczenieVAT->setCurrentIndex(-1);
    else
        WybierzKodOdliczeniaVAT(COdliczenieVAT, qint16(rowInt("KodOdliczeniaVAT")));
    // 14.19 settlement and income-tax amounts.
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
    // 14.20 split payment.
    if (edit) {
        MPP->SetKind(rowInt("MPP_Rodzaj"));
        MPP->SetVatAmount(rowFloat("MPP_KwotaVAT"));
        MPP->SetMandatoryVatAmount(rowFloat("MPP_KwotaDobrowolna"));
    } else {
        MPP->Init();
    }
    // 14.21
    if (edit) {
        const QVariant added = rowValue("DataDodaniaZapisu");
        const QDateTime moment = added.typeId() == QMetaType::QDateTime
                                     ? added.toDateTime()
                                     : QDateTime::fromString(added.toString(), Qt::ISODate);
        DataDodaniaZapisuLabel->setText(added.isNull() || !moment.isValid()
                                            ? QString()
                                            : QStringLiteral("Data dodania zapisu: ") +
                                                  moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    }
    // 14.22 transaction codes.
    if (!subordinate) {
        if (edit || ProgramOptions::KopiujKodyRTH != 0)
            UstalRodzTransHandl->SetKody(rowText("RODZAJ_TRANSAKCJI_HANDLOWEJ").trimmed());
        else
            UstalRodzTransHandl->SetKody(FrKontrahent->TransactionCodes);
        UstalRodzTransHandl->Zweryfikowano = rowBool("ZWERYF_RODZ_TRANS_HAND");
    }
}

void TFZapisRejestr::finishLoading()
{
    const bool edit = Mode == 2;
    const bool subordinate = FOperacjaZPoziomuKsiegi != 0;
    const QString heldCodes = UstalRodzTransHandl->GetKody();
    // 15.1
    UstalRodzTransHandl->setEnabled(FIDDokumentuNadrzednego == 0 && !subordinate);
    // 15.2
    if (TypVAT->VatVariant != 1) {
        LData_Sprzedazy->hide();
        EData_Sprzedazy->hide();
    }
    // 15.4, 15.5 the kinds of documents of the register.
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
    // 15.6
    RefreshDeductionControls();
    RefreshForDate();
    // 15.7
    RozliczenieZLista->Dokumenty->SetEntryId(GetObjectID());
    ListaTerminPlatnosci->SetEntryId(GetObjectID());
    ListaKluczWartosc->SetEntryId(GetObjectID());
    // 15.8 the snapshot of an edited entry.
    if (edit) {
        TZapisRejestrBack& b = FBack;
        b.DniDoZaplaty = RozliczenieZLista->GetDaysToPay();
        b.Kierunek = qint8(FDirection);
        b.KwotaRozrachunku = KwotaRozrachunku->Kwota->GetKwotaWWalucieBazowej();
        b.KwotaRozrachunkuWal = KwotaRozrachunku->Kwota->GetKwotaWWalucieObcej();
        b.KwotaRozrachunku2 = b.KwotaRozrachunku;
        b.KwotaRozrachunkuWal2 = b.KwotaRozrachunkuWal;
        b.TypKontrahenta = QString(QChar::fromLatin1(FrKontrahent->PartyKind));
        b.IDKontrahenta = FrKontrahent->PartyId;
        b.DataPlatnosci = RozliczenieZLista->GetPaymentDate().Date();
        b.DataNaliczeniaVAT = GetDataNaliczeniaVAT();
        b.DataOtrzymania = GetDataOtrzymania();
        const QDate month = rowDate("Miesiac_Odliczenia_VAT");
        b.MiesiacOdliczenia = month.isValid() ? QDate(month.year(), month.month(), 1) : QDate();
        b.KursRozliczenia = RozliczenieZLista->Kurs ? RozliczenieZLista->Kurs->GetRate() : 0;
        b.PrzelicznikKursuRozliczenia = RozliczenieZLista->Kurs ? RozliczenieZLista->Kurs->GetMultiplier() : 0;
        b.KSeFModyfikowany = rowBool("KSeF_Modyfikowany");
        b.WartoscNetto = rowFloat("Wartosc_Netto");
        b.WartoscVat = rowFloat("Wartosc_Vat");
    }
    // 15.9
    Zakladki->setCurrentWidget(TabPodstawowe);
    // Each entry starts at the top of its first page, not where the last one was left.
    if (auto* page = TabPodstawowe->findChild<QScrollArea*>(QStringLiteral("sbPodstawowe")))
        page->verticalScrollBar()->setValue(0);
    (ENumerDowodu->isEnabled() ? static_cast<QWidget*>(ENumerDowodu) : EPrzedmiotOpodatkowania)->setFocus();
    // 15.10
    CMPClick(nullptr);
    TypVATChange(nullptr);
    // 15.11 receipt flags belong to sales.
    const bool sale = FDirection == 1;
    wfcbParagonRO->setVisible(sale);
    if (!sale) {
        wfcbParagonRO->setChecked(false);
        wfcbNiefiskalny->setChecked(false);
    }
    wfcbNiefiskalny->setVisible(sale && wfcbParagonRO->isChecked());
    sbNiefiskalnyInfo->setVisible(!wfcbNiefiskalny->isHidden());
    // 15.13
    Zakladki->setTabVisible(Zakladki->indexOf(TabHistoria), true);
    FrHistoriaDokumentu1->Loaded = false;
    // 15.14
    if (FIDDokumentuNadrzednego != 0) {
        KwotaDoDochodowego->show();
    } else {
        KwotaDoDochodowego->hide();
        KwotaDoDochodowego->Reset();
        KwotaDoDochodowego->SetAmountKind(255);
    }
    // 15.15
    FIDRejestruVAT = FIDRejestruVATZapisu != 0 ? FIDRejestruVATZapisu : AktualnyRejestrVAT.Id;
    FLoaded = true;
    RefreshRegisterNumbers();
    // 15.16 a copy's classifications name the new entry, which does not exist until it is
    // saved: the form keeps the source (FSourceId) and CopySourceClassifications writes them
    // with the row, so a cancel leaves none.
    // 15.18
    KwotaGlowna->ShowAdvancedButton((FPokazZaawansowane || TAktualnaFirma::IdRodzaju == 3) &&
                                    !KwotaGlowna->IsWstoGroup() && FDirection == 2);
    // 15.19 payment terms and key/value pairs save at once: only for a stored entry.
    ListaTerminPlatnosci->setEnabled(true);
    for (QPushButton* add : ListaTerminPlatnosci->findChildren<QPushButton*>(QStringLiteral("BInsert")))
        add->setEnabled(edit);
    for (QPushButton* add : ListaKluczWartosc->findChildren<QPushButton*>(QStringLiteral("BInsert")))
        add->setEnabled(edit);
    // 15.20
    FLoadedVatType = TypVAT->GetVatType();
    FLoadedOssType = TypVAT->GetOssType();
    // 15.21 KSeF markers: offered while the document has no KSeF number.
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
