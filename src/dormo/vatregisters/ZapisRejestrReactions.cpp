// How the VAT register entry form follows the user: the VAT type decides the amount group, the
// tabs, dates and boxes; the main VAT line and the VAT lines tab hold the same amounts; the
// margin, the rates and the settlement and income-tax amounts follow; "Faktura MP" and
// "Korekta do" refresh what depends on them; the primary document is looked up bound.
#include "dormo/vatregisters/ZapisRejestr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPoint>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "database/procedures/Classifications.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/bookkeeping/VatSettlement.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/finance/ListaDokumentowRozliczajacych.h"
#include "dormo/finance/ListaNotKorygujacych.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/InboxLink.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatrates/StawkiVATUE.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"

namespace {

bool OneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}
bool VatGroupType(int type) { return OneOf(type, {1, 4, 5, 6, 7, 9, 10, 11}); }
bool ZeroRateSale(int type) { return OneOf(type, {2, 3, 8}); }
bool ReverseChargePurchase(int type) { return OneOf(type, {5, 6, 7, 11}); }
bool PurchaseType(int type) { return OneOf(type, {4, 5, 6, 7, 9, 11}); }

// A change counts as the user's when it comes from a control inside the frame that the user
// is typing into.
bool Typed(const QWidget* frame, QObject* sender)
{
    const auto* widget = qobject_cast<QWidget*>(sender);
    if (!widget || !(frame == widget || frame->isAncestorOf(widget)))
        return false;
    if (const auto* edit = qobject_cast<const TPBNumEdit*>(widget))
        return edit->TakingTypedText() || edit->hasFocus();
    return widget->hasFocus();
}

} // namespace

// ---- VAT type ---------------------------------------------------------------------------------

void TFZapisRejestr::TypVATChange(QObject* sender)
{
    const int type = GetVatType();
    const bool oss = TypVAT->GetWstoVariant() >= 1;
    // A document without VAT has no transaction codes.
    if (type == 0)
        UstalRodzTransHandl->SetKody(QString());
    // The company's VAT settlement at the issue date.
    const Dormos::TOkresVAT period = Dormos::OkresVAT(db(), TAktualnaFirma::ID, GetDataWystawienia());
    FSmallTaxpayer = period.MalyPodatnik;
    FQuarterlyVat = period.Kwartalny;
    const bool mp = FSmallTaxpayer;
    // The amount group; the group shown takes the amount of the one hidden.
    if (VatGroupType(type)) {
        KwotaGlowna->ShowVatGroup(true);
    } else if (ZeroRateSale(type)) {
        KwotaGlowna->ShowOtherGroup(true);
    } else if (type == 0 && oss) {
        KwotaGlowna->ShowWstoGroup(true);
    } else if (type == 0) {
        KwotaGlowna->ShowVatGroup(false);
        KwotaGlowna->ShowOtherGroup(false);
        KwotaGlowna->ShowWstoGroup(false);
    }
    const bool otherAmount = KwotaGlowna->Inna->IsNonZero();
    KwotaGlowna->SetTaxFreeEnabled(type == 3 && otherAmount);
    KwotaGlowna->MoveAmountsToShownGroup();
    if (ZeroRateSale(type))
        KwotaGlowna->SetGroupDescription(QStringLiteral("Stawka VAT 0% - ") + dormo::vatentry::NazwaTypuVAT(type));
    // The VAT lines are typed only in the VAT group, and their tab shows with it.
    const bool vatGroup = KwotaGlowna->IsVatGroup();
    LinieVAT->SetLinesEnabled(vatGroup);
    if (vatGroup)
        LinieVAT->Suma->EnableStandardRateLines();
    Zakladki->setTabVisible(Zakladki->indexOf(TabVAT), vatGroup);
    TabVAT->setEnabled(vatGroup);
    // Split payment does not apply to OSS/IOSS.
    const bool wsto = KwotaGlowna->IsWstoGroup();
    GrupaMPP->setVisible(!wsto);
    GrupaMPP->setEnabled(!wsto && FOperacjaZPoziomuKsiegi == 0);
    // The receipt date belongs to purchases; the sale date to the sales register.
    const bool purchase = PurchaseType(type);
    EDataOtrzymania->setVisible(purchase);
    EDataOtrzymania->setEnabled(FOperacjaZPoziomuKsiegi == 0 && !(!purchase && CMP->isChecked() && !mp));
    LDataOtrzymania->setVisible(purchase);
    const bool saleDate = TypVAT->VatVariant == 1;
    EData_Sprzedazy->setVisible(saleDate);
    LData_Sprzedazy->setVisible(saleDate);
    // The tax point: shown where the VAT type has one (a small taxpayer's sale has none).
    bool vatDate = false;
    if (OneOf(type, {5, 6, 7, 9, 11}) || ZeroRateSale(type))
        vatDate = true;
    else if (type == 1 || type == 10)
        vatDate = !mp;
    else if (type == 0)
        vatDate = oss;
    EDataNaliczeniaVAT->setVisible(vatDate);
    cbDataNaliczeniaVAT->setVisible(vatDate && GetDataWystawienia() >= QDate(2014, 1, 1));
    LDataPowstania->setVisible(vatDate || mp || CMP->isChecked());
    // Deduction, art. 89a and transaction codes do not apply to OSS/IOSS.
    GOdliczenia->setVisible(!wsto);
    gbVAT150->setVisible(!wsto);
    UstalRodzTransHandl->setVisible(!wsto);
    // A small taxpayer's sale is a cash VAT invoice; cash VAT is chosen only on purchases.
    if (OneOf(type, {1, 2, 3, 8, 10}) && CMP->isChecked() != mp)
        CMP->setChecked(mp);
    CMP->setEnabled(purchase && FOperacjaZPoziomuKsiegi == 0);
    // The service's name belongs to services.
    pnNazwaUslugi->setVisible(TypVAT->GetServices());
    // The not-settled default of the new VAT type.
    if (vatGroup || KwotaGlowna->IsOtherGroup())
        ApplyNotSettledDefault(sender);
    // The 90-day rule of a cash VAT domestic purchase before 2014.
    const bool b90 = type == 4 && CMP->isChecked() && GetDataWystawienia() < QDate(2014, 1, 1);
    B90->setVisible(b90);
    L90->setVisible(b90);
    // Which main lines may take amounts.
    RefreshMainLinesEnabled();
    // The kind of the settlement amount by the VAT type, unless typed by hand.
    if (KwotaRozrachunku->GetKind() != TWyborKwotyIJejRodzajuNBI::Inna)
        KwotaRozrachunku->SetKind(type != 0 && !ReverseChargePurchase(type) ? TWyborKwotyIJejRodzajuNBI::Brutto
                                                                            : TWyborKwotyIJejRodzajuNBI::Netto);
    // The amount for the income tax and the deduction controls follow.
    UpdateIncomeTaxAmount();
    RefreshDeductionControls();
}

void TFZapisRejestr::ApplyNotSettledDefault(QObject* sender)
{
    // Only a new entry typed by hand takes the default.
    if (Mode != 1 || FFromDefaults || FLoadedFromRow)
        return;
    if (FSmallTaxpayer) {
        if (RozliczenieZLista->GetNotSettled())
            RozliczenieZLista->SetNotSettled(false);
        return;
    }
    // The company's settlement options: a set bit means that kind of document is settled.
    const int options = TAktualnaFirma::Rozliczanie;
    const auto unsettled = [options](int bit) { return (options & bit) == 0; };
    bool notSettled = RozliczenieZLista->GetNotSettled();
    if (sender == CMP) {
        notSettled = unsettled(CMP->isChecked() ? 0x01 : 0x02);
    } else if (sender == FrKontrahent->BKontrahent) {
        if (FrKontrahent->PartyKind == 'W')
            notSettled = unsettled(0x10);
        else if (FrKontrahent->PartyKind == 'P')
            notSettled = unsettled(0x20);
        else if (FrKontrahent->GetPartyId() == 0)
            notSettled = unsettled(0x08);
    } else if (CMP->isChecked()) {
        notSettled = unsettled(0x01);
    }
    if (notSettled != RozliczenieZLista->GetNotSettled())
        RozliczenieZLista->SetNotSettled(notSettled);
}

// ---- amounts ----------------------------------------------------------------------------------

void TFZapisRejestr::CopyMainLineToLines()
{
    if (FSyncingAmounts)
        return;
    FSyncingAmounts = true;
    const auto restore = qScopeGuard([this] { FSyncingAmounts = false; });
    LinieVAT->Clear();
    LinieVAT->Suma->CopyToRateLine(KwotaGlowna->VAT);
    FMainLineNet = KwotaGlowna->VAT->GetNettoWWalucieBazowej();
}

void TFZapisRejestr::CopyLinesToMainLine()
{
    if (FSyncingAmounts)
        return;
    FSyncingAmounts = true;
    const auto restore = qScopeGuard([this] { FSyncingAmounts = false; });
    KwotaGlowna->VAT->AssignFromSum(LinieVAT->Suma);
}

void TFZapisRejestr::KwotaGlownaStawkaVATChange(QObject* /*sender*/)
{
    CopyMainLineToLines();
    if (VATMarza->IsMarginSale())
        ApplyMarginToMainLine();
    RefreshMainLinesEnabled();
}

void TFZapisRejestr::KwotaGlownaVATChange(QObject* sender)
{
    if (!(Typed(KwotaGlowna, sender) || FRecalcOnAnyChange) || !KwotaGlowna->IsVatGroup())
        return;
    FAmountsChanged = true;
    CopyMainLineToLines();
    UpdateSettlementAmount();
    UpdateIncomeTaxAmount();
}

void TFZapisRejestr::KwotaGlownaInnaChange(QObject* sender)
{
    if (!(Typed(KwotaGlowna, sender) || FRecalcOnAnyChange) || !KwotaGlowna->IsOtherGroup())
        return;
    KwotaGlowna->SetTaxFreeEnabled(GetVatType() == 3 && KwotaGlowna->Inna->IsNonZero());
    UpdateSettlementAmount();
    UpdateIncomeTaxAmount();
}

void TFZapisRejestr::KwotaGlownaWSTOChange(QObject* sender)
{
    if (!(Typed(KwotaGlowna, sender) || FRecalcOnAnyChange) || !KwotaGlowna->IsWstoGroup())
        return;
    UpdateSettlementAmount();
    UpdateIncomeTaxAmount();
}

void TFZapisRejestr::LiniaVATSumaChange(QObject* /*sender*/)
{
    // Loading the stored lines is not a change of the amounts.
    if (!FSyncingAmounts) {
        FAmountsChanged = true;
        CopyLinesToMainLine();
        UpdateSettlementAmount();
        UpdateIncomeTaxAmount();
    }
    RefreshMainLinesEnabled();
}

void TFZapisRejestr::UpdateSettlementAmount()
{
    TKwotaWWalucie* amount = KwotaRozrachunku->Kwota;
    switch (KwotaRozrachunku->GetKind()) {
    case TWyborKwotyIJejRodzajuNBI::Netto:
        if (KwotaGlowna->IsVatGroup())
            amount->CopyNetFromLine(KwotaGlowna->VAT);
        else if (KwotaGlowna->IsOtherGroup())
            amount->CopyAmountsFrom(KwotaGlowna->Inna);
        else if (KwotaGlowna->IsWstoGroup())
            amount->CopyNetFromLine(KwotaGlowna->WSTO);
        break;
    case TWyborKwotyIJejRodzajuNBI::Brutto:
        if (KwotaGlowna->IsVatGroup())
            amount->CopyGrossFromLine(KwotaGlowna->VAT);
        else if (KwotaGlowna->IsOtherGroup())
            amount->CopyAmountsFrom(KwotaGlowna->Inna);
        else if (KwotaGlowna->IsWstoGroup())
            amount->CopyGrossFromLine(KwotaGlowna->WSTO);
        break;
    default:
        break;
    }
}

void TFZapisRejestr::UpdateIncomeTaxAmount()
{
    if (FIDDokumentuNadrzednego == 0)
        return;
    TKwotaWWalucie* amount = KwotaDoDochodowego->Kwota;
    const double r = KursyWalut->KursPIT->GetUnitRate();
    int kind = KwotaDoDochodowego->GetAmountKind();
    if (kind == TWyborKwotyIJejRodzajuNBI::Inna)
        return;
    if (kind == TWyborKwotyIJejRodzajuNBI::NabycieST) {
        if (FDirection == 2) {
            amount->SetAmounts(0, 0);
            return;
        }
        kind = TWyborKwotyIJejRodzajuNBI::Netto;
    }
    if (kind != TWyborKwotyIJejRodzajuNBI::Netto && kind != TWyborKwotyIJejRodzajuNBI::Brutto) {
        amount->SetAmounts(0, 0);
        return;
    }
    const bool gross = kind == TWyborKwotyIJejRodzajuNBI::Brutto;
    auto fromLine = [&](TLiniaVATPelna* line) {
        const double base = gross ? line->GetBruttoWWalucieBazowejPoKursie(r) : line->GetNettoWWalucieBazowejPoKursie(r);
        const double foreign = gross ? line->GetBruttoWWalucieObcej() : line->GetNettoWWalucieObcej();
        amount->SetAmounts(foreign, base);
    };
    if (KwotaGlowna->IsVatGroup()) {
        fromLine(KwotaGlowna->VAT);
    } else if (KwotaGlowna->IsOtherGroup()) {
        const TKwotaWWalucie* other = KwotaGlowna->Inna;
        const double foreign = other->GetKwotaWWalucieObcej();
        const double base = other->IsForeign() ? TAlgoTools::Round(foreign * r, 0.01) : other->GetKwotaWWalucieBazowej();
        amount->SetAmounts(foreign, base);
    } else if (KwotaGlowna->IsWstoGroup()) {
        fromLine(KwotaGlowna->WSTO);
    } else {
        amount->SetAmounts(0, 0);
    }
}

void TFZapisRejestr::RefreshMainLinesEnabled()
{
    const TStawkaVATPL* rate = KwotaGlowna->GetVatRate();
    const bool marginSale = VATMarza->IsMarginSale() && FDirection == 1;
    const bool enabled = rate && !marginSale && rate->Indeks != 1;
    KwotaGlowna->VAT->setEnabled(enabled);
    KwotaGlowna->VAT->RecalcOnTyping = enabled;
    KwotaGlowna->VAT->SetNoVat(rate && rate->Procent == 0);
    KwotaGlowna->ShowArt17Group(KwotaGlowna->IsVatGroup() && rate && rate->Indeks == 15 && GetVatType() == 1);
    const TStawkaVATUE* euRate = KwotaGlowna->GetWstoRate();
    KwotaGlowna->WSTO->setEnabled(euRate != nullptr);
    KwotaGlowna->WSTO->RecalcOnTyping = euRate != nullptr;
    KwotaGlowna->WSTO->SetNoVat(euRate && euRate->Procent == 0);
}

void TFZapisRejestr::KwotaRozrachunkuChange(QObject* /*sender*/)
{
    // The amount copied in below changes the amount again: one pass is enough.
    if (FAmountGuard)
        return;
    FAmountGuard = true;
    const auto restore = qScopeGuard([this] { FAmountGuard = false; });
    const bool typed = KwotaRozrachunku->GetKind() == TWyborKwotyIJejRodzajuNBI::Inna;
    KwotaRozrachunku->Kwota->setEnabled(typed);
    RozliczenieZLista->Dokumenty->SetAmount(IsForeignCurrency() ? KwotaRozrachunku->Kwota->GetKwotaWWalucieObcej()
                                                                : KwotaRozrachunku->Kwota->GetKwotaWWalucieBazowej());
    UpdateSettlementAmount();
}

void TFZapisRejestr::KwotaDoDochodowegoChange(QObject* /*sender*/)
{
    if (FAmountGuard)
        return;
    FAmountGuard = true;
    const auto restore = qScopeGuard([this] { FAmountGuard = false; });
    const int kind = KwotaDoDochodowego->GetAmountKind();
    KwotaDoDochodowego->Kwota->setEnabled(kind == TWyborKwotyIJejRodzajuNBI::Inna);
    TypVAT->SetFixedAssetPurchase(kind == TWyborKwotyIJejRodzajuNBI::NabycieST);
    UpdateIncomeTaxAmount();
}

void TFZapisRejestr::SetRecalcOnAnyChange(bool recalc)
{
    if (FRecalcOnAnyChange == recalc)
        return;
    FRecalcOnAnyChange = recalc;
    KwotaGlowna->VAT->RecalcOnAnyChange = recalc;
    LinieVAT->SetRecalcOnAnyChange(recalc);
}

// ---- margin -----------------------------------------------------------------------------------

void TFZapisRejestr::ApplyMarginToMainLine()
{
    const double mb = VATMarza->Wynik->GetKwotaWWalucieBazowej();
    const double mf = VATMarza->Wynik->GetKwotaWWalucieObcej();
    TStawkaVATPL* rate = KwotaGlowna->GetVatRate();
    double nb = 0;
    double nf = 0;
    if (rate) {
        nb = TAlgoTools::Round(mb / rate->Mnoznik, 0.01);
        nf = TAlgoTools::Round(mf / rate->Mnoznik, 0.01);
    }
    LinieVAT->Suma->SetFromGross(true);
    KwotaGlowna->VAT->SetFromGross(true);
    KwotaGlowna->VAT->SetAllAmounts(nb, TAlgoTools::Round(mb - nb, 0.01), mb, nf, TAlgoTools::Round(mf - nf, 0.01), mf);
    if (rate && rate->Indeks == 1)
        KwotaGlowna->SetVatRate(nullptr);
    CopyMainLineToLines();
}

void TFZapisRejestr::VATMarzaChange(QObject* sender)
{
    TypVATChange(sender);
    RefreshMainLinesEnabled();
    const bool marginSale = VATMarza->IsMarginSale() && FDirection == 1;
    if (marginSale) {
        ApplyMarginToMainLine();
    } else {
        LinieVAT->Suma->SetFromGross(false);
        KwotaGlowna->VAT->SetFromGross(false);
    }
    if (FDirection != 1)
        return;
    const QString own = TAktualnaFirma::KodProceduryMarzy;
    if (own.isEmpty())
        return;
    if (marginSale)
        UstalRodzTransHandl->ZmienKody(own, QString());
    else if (UstalRodzTransHandl->IndeksKodu(QStringLiteral("MR_UZ")) != -1 &&
             UstalRodzTransHandl->IndeksKodu(QStringLiteral("MR_T")) != -1)
        UstalRodzTransHandl->UsunKody(own);
}

// ---- currency and rates -------------------------------------------------------------------------

void TFZapisRejestr::SymbolWalutyChange(QObject* /*sender*/)
{
    RozliczenieZLista->SetCurrency(KursyWalut->GetCurrency());
    ShowVatRateInfo();
}

void TFZapisRejestr::KursVATChange(QObject* /*sender*/) { ShowVatRateInfo(); }

void TFZapisRejestr::KursPITChange(QObject* /*sender*/) { UpdateIncomeTaxAmount(); }

void TFZapisRejestr::ShowVatRateInfo()
{
    if (!IsForeignCurrency()) {
        LinieVAT->SetInfo(QString());
        return;
    }
    const TKursWalutyZDataEdycja* rate = KursyWalut->KursVAT;
    LinieVAT->SetInfo(QStringLiteral(" Kurs dla podatku VAT: ") + QLocale(QLocale::Polish).toString(rate->GetRate(), 'f', 4) +
                      QStringLiteral(" PLN za ") + QString::number(rate->GetMultiplier()) + u' ' +
                      KursyWalut->GetCurrency());
}

// ---- "Faktura MP", "Korekta do", dates and deduction --------------------------------------------

void TFZapisRejestr::CMPClick(QObject* sender)
{
    // The not-settled default and the deduction controls follow cash VAT.
    ApplyNotSettledDefault(sender);
    RefreshDeductionControls();
    // The original document is named only for a correction.
    ENumerPierwotnego->setEnabled(BKorekta->isChecked() && FOperacjaZPoziomuKsiegi == 0);
    BDokumentPierwotny->setEnabled(BKorekta->isChecked());
    // Cash VAT switched off: the receipt date is the issue date again.
    if (sender == CMP && !CMP->isChecked() && !FSmallTaxpayer)
        SetDataOtrzymania(GetDataWystawienia());
    // Corrective documents offer their own rates.
    RefreshRateLines();
    TypVATChange(sender);
}

void TFZapisRejestr::EDataWystawieniaChange(QObject* sender)
{
    RozliczenieZLista->SetBaseDate(TDateTime(GetDataWystawienia()));
    if (sender == EDataWystawienia) {
        const Dormos::TOkresVAT period = Dormos::OkresVAT(db(), TAktualnaFirma::ID, GetDataWystawienia());
        FSmallTaxpayer = period.MalyPodatnik;
        FQuarterlyVat = period.Kwartalny;
        SetTag(EDataWystawienia, 1);
        if (EData_Sprzedazy->isEnabled())
            SetDataSprzedazy(GetDataWystawienia());
        if (TagOf(EDataNaliczeniaVAT) == 0 || GetDataWystawienia() < QDate(2014, 1, 1))
            SetDataNaliczeniaVAT(GetDataWystawienia());
        RefreshRegisterNumbers();
    }
    FrKontrahent->AddressDate = GetDataWystawienia();
    if (!FLoaded && sender != EDataWystawienia && sender != EData_Sprzedazy)
        return;
    TypVATChange(sender);
    if (sender == EData_Sprzedazy)
        RefreshRateLines();
    RefreshDeductionControls();
    if (sender == EDataWystawienia && EDataWystawienia->hasFocus())
        KursyWalut->SetPreviousWorkingDay(GetDataWystawienia());
}

void TFZapisRejestr::EDataOtrzymaniaChange(QObject* sender)
{
    if (sender == EDataOtrzymania)
        SetTag(EDataOtrzymania, 1);
    CMiesiacOdliczeniaFr->SetFirstMonth(TDateTime(GetDataOtrzymania()));
    RefreshRateLines();
}

void TFZapisRejestr::EDataNaliczeniaVATChange(QObject* sender)
{
    if (sender == EDataNaliczeniaVAT)
        SetTag(EDataNaliczeniaVAT, 1);
    TypVAT->SetDate(TDateTime(GetDataNaliczeniaVAT()));
}

void TFZapisRejestr::RefreshDeductionControls()
{
    const int type = GetVatType();
    const bool s = FSmallTaxpayer;
    bool kindShown = false;
    bool month = false;
    bool automatic = false;
    if (type == 4) {
        kindShown = true;
        month = !s && !CMP->isChecked();
        automatic = s || CMP->isChecked();
    } else if (OneOf(type, {5, 6, 7, 9, 11})) {
        kindShown = true;
        month = true;
    }
    const int code = PobierzKodOdliczeniaVAT(COdliczenieVAT);
    if (code == 400 || code == 401 || code == 402) {
        month = false;
        automatic = false;
    }
    COdliczenieVAT->setVisible(kindShown);
    pnOdliczenieWgRozrach->setVisible(automatic);
    CMiesiacOdliczeniaFr->setVisible(month);
    LMiesiacOdliczenia->setVisible(month);
    const int index = COdliczenieVAT->currentIndex();
    RGOdliczenieVATRodzajWspolczynnika->setVisible(
        kindShown && index >= 0 && InfoOdliczeniaVATPozycji(COdliczenieVAT, index).MaRodzajWspolczynnika);
}

// ---- tabs ---------------------------------------------------------------------------------------

void TFZapisRejestr::ZakladkiChange(int index)
{
    QWidget* page = Zakladki->widget(index);
    if (page == TabKlasyfikacje) {
        const bool subordinateAdd = FOperacjaZPoziomuKsiegi != 0 && Mode == 1;
        if (FrKlasyfikacje->RecordId() != GetObjectID() || FrKlasyfikacje->Command() != TargetCommand) {
            // A new entry's row does not exist yet: what is chosen here waits for its save.
            FClassificationsStaged = Mode == 1;
            FrKlasyfikacje->BindToRecord(TargetCommand,
                                         FClassificationsStaged
                                             ? dormo::database::PrepareNewEntryLinks(db(), GetObjectID())
                                             : QStringLiteral("KP_klasyfikacja_zapisu"),
                                         subordinateAdd ? FIDDokumentuNadrzednego : 0, GetObjectID());
        }
        FrKlasyfikacje->ShowCopyFromParent(FOperacjaZPoziomuKsiegi != 0);
    } else if (page == TabHistoria) {
        FrHistoriaDokumentu1->ShowHistory(GetObjectID(), Kind);
    } else if (page == TabPlatnosci) {
        RozliczenieZLista->Dokumenty->SetEntryId(GetObjectID());
    }
}

// ---- corrective note and the primary document ---------------------------------------------------

void TFZapisRejestr::BNotaKorygujacaClick()
{
    TInboxLink::TBusy busy(Inbox);
    RunHandler([this] {
        if (!TFListaNotKorygujacych::ConfirmDocumentDate(GetDataWystawienia()))
            throw EQuenta();
        ListaParametrow.AddParametr(QStringLiteral("IDDokumentu"), GetObjectID());
        ListaParametrow.AddParametr(QStringLiteral("AdresKontrahenta"), FrKontrahent->EAdres->text());
        ListaParametrow.AddParametr(QStringLiteral("NIPKontrahenta"), FrKontrahent->GetNip());
        ListaParametrow.AddParametr(QStringLiteral("Kontrahent"), FrKontrahent->ENazwa->text());
        ListaParametrow.AddParametr(QStringLiteral("NumerFaktury"), ENumerDowodu->text());
        ListaParametrow.AddParametr(QStringLiteral("DataFaktury"), GetDataWystawienia());
        ListaParametrow.AddParametr(QStringLiteral("KierunekFaktury02"), FDirection == 1 ? QStringLiteral("1")
                                                                                         : QStringLiteral("2"));
        TFListaNotKorygujacych::Show(this);
    });
}

void TFZapisRejestr::BDokumentPierwotnyClick()
{
    TInboxLink::TBusy busy(Inbox);
    RunHandler([this] {
        if (FrKontrahent->GetPartyId() == 0) {
            MsgBoxStop(QStringLiteral("Przed wyborem dokumentu pierwotnego należy wybrać kontrahenta!"));
            Zakladki->setCurrentWidget(TabPodstawowe);
            FrKontrahent->BKontrahentClick();
            return;
        }
        ListaParametrow.AddParametr(QStringLiteral("NrRejestruVAT"),
                                    FIDDokumentuNadrzednego != 0 ? FIDRejestruVATZapisu : AktualnyRejestrVAT.Id);
        ListaParametrow.AddParametr(QStringLiteral("DataDokumentuKorygujacego"), GetDataWystawienia());
        ListaParametrow.AddParametr(QStringLiteral("NIPKontrahenta"), FrKontrahent->GetNip());
        ListaParametrow.AddParametr(QStringLiteral("IDBiezacegoZapisu"), GetObjectID());
        const int key = DataM->SelectFromBrowser(Kind, QString::number(FIDPierwotnego)).toInt();
        if (key == 0)
            return;
        SetIDPierwotnego(key);
        const auto rows = db().Query(QStringLiteral("select NR_DOKUMENTU from KP_ZAPIS where ID = :id"),
                                     {{QStringLiteral("id"), key}});
        if (rows && !rows->AtEnd())
            ENumerPierwotnego->setText(rows->Value(0).toString().trimmed());
    });
}

void TFZapisRejestr::btWybierzZrodlowyClick()
{
    TInboxLink::TBusy busy(Inbox);
    const int party = FrKontrahent->GetPartyId();
    if (party == 0) {
        if (FOperacjaZPoziomuKsiegi != 0) {
            MsgBoxStop(QStringLiteral("Przed wyborem dokumentu należy wybrać kontrahenta z poziomu dokumentu głównego!"));
            return;
        }
        MsgBoxStop(QStringLiteral("Przed wyborem dokumentu należy wybrać kontrahenta!"));
        Zakladki->setCurrentWidget(TabPodstawowe);
        FrKontrahent->BKontrahentClick();
        return;
    }
    // The register is settled before any parameter is filed: parameters left behind would go to
    // whichever window opens next.
    const int registerId = AktualnyRejestrVAT.Id != 0 ? AktualnyRejestrVAT.Id : FIDRejestruVATZapisu;
    if (registerId == 0) {
        MsgBox(QStringLiteral("Nie można na tym etapie jednoznacznie określić rejestru, z którego wskazany ma być "
                              "dokument pierwotny. Zapisz ten dokument, a następnie spróbuj ponownie."),
               QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    ListaParametrow.AddParametr(QStringLiteral("ParametrWyboruZapisu"),
                                TWarunekWyboruZapisu::ZapisyKontrahenta(FDirection, party, GetObjectID(),
                                                                        TWarunekWyboruZapisu::BezKorektArt89a(), {})
                                    .ToVariant());
    ListaParametrow.AddParametr(QStringLiteral("IDBiezacegoZapisu"), GetObjectID());
    ListaParametrow.AddParametr(QStringLiteral("Wariant_Vat7"), AktualnyRejestrVAT.WariantVAT7);
    ListaParametrow.AddParametr(QStringLiteral("NrRejestruVAT"), registerId);
    ListaParametrow.AddParametr(QStringLiteral("DataDokumentuKorygujacego"), GetDataWystawienia());
    ListaParametrow.AddParametr(QStringLiteral("NIPKontrahenta"), FrKontrahent->GetNip());
    const int key = DataM->SelectFromBrowser(Kind, QString::number(FIDVAT150)).toInt();
    if (key != 0)
        SetIDVAT150(key);
}

void TFZapisRejestr::FrKontrahentEChange()
{
    // The drop-down of matching parties takes the form's width and height from just under the
    // tab row (the frame adds its own place within the page).
    const QWidget* page = FrKontrahent->parentWidget();
    FrKontrahent->PopupLeft = mapToGlobal(QPoint(0, 0)).x();
    FrKontrahent->PopupTopOffset = (page ? page->mapToGlobal(QPoint(0, 0)).y() : 0) + 5;
    FrKontrahent->PopupBottom = height();
    FrKontrahent->EChange(FrKontrahent->ENip);
    if (!FrKontrahent->SelectingFromList || FFocusAfterPartyQueued)
        return;
    // The list puts the party's texts in one by one: the focus moves once it is done.
    FFocusAfterPartyQueued = true;
    QTimer::singleShot(0, this, [this] {
        FFocusAfterPartyQueued = false;
        RunHandler([this] { FocusAfterPartyFromList(); });
    });
}

void TFZapisRejestr::FocusAfterPartyFromList()
{
    for (QWidget* next : {KursyWalut->FocusableControl(), TypVAT->FocusableControl(), VATMarza->FocusableControl(),
                          KwotaGlowna->FocusableControl()})
        if (next && next->isEnabled() && next->isVisible() && next->focusPolicy() != Qt::NoFocus) {
            next->setFocus();
            return;
        }
    Zakladki->setCurrentWidget(TabVAT);
}

int TFZapisRejestr::FindOriginalDocument()
{
    const QString number = ENumerPierwotnego->text().trimmed();
    if (!BKorekta->isChecked() || number.isEmpty())
        return 0;
    // Bound: the typed number never becomes part of the statement.
    QVariantMap params{{QStringLiteral("firma"), TAktualnaFirma::ID}, {QStringLiteral("numer"), number}};
    QString sql;
    if (FDirection == 1 || TypVAT->GetWstoVariant() >= 1) {
        sql = QStringLiteral("select ID from KP_ZAPIS where KIERUNEK = 1 and ID_FIRMY = :firma and "
                             "DATA_WYSTAWIENIA_FAKTURY <= :data and NR_DOKUMENTU = :numer");
        params.insert(QStringLiteral("data"), GetDataWystawienia());
    } else {
        sql = QStringLiteral("select ID from KP_ZAPIS where KIERUNEK = 2 and ID_FIRMY = :firma and "
                             "DATA_ODBIORU_FAKTURY <= :data and ID_KONTRAHENTA = :kontrahent and NR_DOKUMENTU = :numer");
        params.insert(QStringLiteral("data"), GetDataOtrzymania());
        params.insert(QStringLiteral("kontrahent"), FrKontrahent->GetPartyId());
    }
    const auto rows = db().Query(sql + QStringLiteral(" order by ID"), params);
    int found = 0;
    int id = -1;
    for (; rows && !rows->AtEnd() && found < 2; rows->Next(), ++found)
        id = rows->Value(0).toInt();
    return found == 0 ? -1 : found == 2 ? -2 : id;
}

bool TFZapisRejestr::HasCorrectiveNotes()
{
    return db()
               .Scalar(QStringLiteral("select count(*) from KP_NOTY_KORYGUJACE where ID_ZAPISU = :id"),
                       {{QStringLiteral("id"), GetObjectID()}})
               .toInt() != 0;
}
