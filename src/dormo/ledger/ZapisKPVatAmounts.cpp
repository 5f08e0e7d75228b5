// The entry form's amounts kept in agreement while the user types: the VAT type decides which
// main amount is shown and which tabs and dates apply, the column decides the direction, and
// the main amount feeds the per-rate lines, the settlement amount, the ledger amount and the
// document totals.
#include "dormo/ledger/ZapisKPVat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include "dormo/bookkeeping/CompanyTax.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/bookkeeping/EntrySupport.h"
#include "dormo/bookkeeping/VatSettlement.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/ListaDokumentowRozliczajacych.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/ledger/Links.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatrates/StawkiVATUE.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/base/MsgBox.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"

namespace {

bool OneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

bool RateType(int type) { return OneOf(type, {1, 4, 5, 6, 7, 9, 11}); }
bool ZeroRateSale(int type) { return OneOf(type, {2, 3, 8}); }
bool SelfChargedPurchase(int type) { return OneOf(type, {5, 6, 7, 9, 11}); }
bool Purchase(int type) { return OneOf(type, {4, 5, 6, 7, 9, 11}); }

// A change counts as the user's when it comes from a control inside the frame that the user is
// typing into.
bool FromInside(const QWidget* frame, QObject* sender) { return Dormos::IsFocusedInFrame(frame, sender); }

} // namespace

void TFZapisKPVat::connectAmountHandlers()
{
    TypVAT->OnChange = [this](QObject* sender) { TypVATChange(sender); };
    connect(CKolumna, &QComboBox::activated, this, [this] { CKolumnaChange(CKolumna); });
    KwotaGlowna->OnRateChange = [this](QObject* sender) { KwotaGlownaStawkaVATChange(sender); };
    KwotaGlowna->OnAdvanced = [this](QObject* sender) { RunHandler([&] { KwotaGlownaZaawansowaneClick(sender); }); };
    KwotaGlowna->VAT->OnChange = [this](QObject* sender) { KwotaGlownaVATChange(sender); };
    KwotaGlowna->BezVAT->OnChange = [this](QObject* sender) { KwotaGlownaBezVATChange(sender); };
    KwotaGlowna->Inna->OnChange = [this](QObject* sender) { KwotaGlownaInnaChange(sender); };
    LinieVAT->Suma->OnChange = [this](QObject* sender) { LiniaVATSumaChange(sender); };
    KwotaRozrachunku->SetOnKindClick([this](QObject* sender) { KwotaRozrachunkuChange(sender); });
    KwotaDoKsiegiEdit->OnChange = [this](QObject* sender) { KwotaDoKsiegiEditChange(sender); };
    for (QRadioButton* kind : {BNetto, BBrutto})
        connect(kind, &QRadioButton::clicked, this, [this] { RodzajKwotyDoKsiegiNettoBruttoChange(); });
    connect(CPobieraj, &QCheckBox::clicked, this, [this] { RodzajKwotyDoKsiegiNettoBruttoChange(); });
    // Enter confirms a typed amount; it must not press a button of the form on the way.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button != BOK)
            button->setAutoDefault(false);
    for (TPBNumEdit* edit : {EK7, EK8, EK10, EK11, EK12, EK13, EK14, EK16, EK17, EK18, EK19})
        connect(edit, &TPBNumEdit::ValueChanged, this, [this] { EKChange(); });
    VATMarza->OnZmiana = [this](QObject* sender) { VATMarzaChange(sender); };
    KwotaGlowna->WSTO->OnChange = [this](QObject* sender) { KwotaGlownaWSTOChange(sender); };
    for (QCheckBox* box : {CMP, cbNiePodlega24d, cbNiePodlegaZUS})
        connect(box, &QCheckBox::clicked, this, [this, box] { CMPClick(box); });
    for (QCheckBox* box : {CZakupPaliwa, cbArt17bVAT})
        connect(box, &QCheckBox::clicked, this, [this, box] { CZakupPaliwaClick(box); });
    connect(BInfoKsiega, &QToolButton::clicked, this, [this] { BInfoKsiegaClick(); });
    connect(cbZaliczka, &QCheckBox::clicked, this, [this] { RunHandler([this] { cbZaliczkaClick(cbZaliczka); }); });
}

bool TFZapisKPVat::IsMultiColumnItem() const
{
    if (CKolumna->currentIndex() < 0)
        return false;
    if (TAktualnaFirma::IdRodzaju == 3)
        return CKolumna->currentText() == WieleStawek;
    if (TAktualnaFirma::IdRodzaju == 1) {
        const int column = CKolumna->currentData().toInt();
        return column == 70 || column == 100;
    }
    return false;
}

void TFZapisKPVat::TypVATChange(QObject* /*sender*/)
{
    const int type = GetVatType();
    const int variant = TypVAT->GetWstoVariant();
    // A document without VAT has no transaction codes.
    if (type == 0)
        UstalRodzTransHandl->SetKody(QString());
    // Whether the company settles as a small taxpayer at the issue date.
    const bool smallTaxpayer = vatPeriodAt(GetIssueDate()).MalyPodatnik;
    // Hide the groups first, so that the group shown takes the amount of the one hidden.
    using Group = TWyborKwotGlownych::Group;
    Group group = Group::None;
    bool keep = false;
    if (!TAktualnaFirma::PlatnikVAT)
        group = Group::WithoutVat;
    else if (RateType(type))
        group = Group::Vat;
    else if (ZeroRateSale(type))
        group = Group::Other;
    else if (type == 0 && variant > 0)
        group = Group::Wsto;
    else if (type == -1 || ((type == 0 || type == 10) && IsMultiColumnItem()))
        keep = true;
    else
        group = Group::WithoutVat;
    if (!keep) {
        if (group != Group::Vat)
            KwotaGlowna->ShowVatGroup(false);
        if (group != Group::WithoutVat)
            KwotaGlowna->ShowWithoutVatGroup(false);
        if (group != Group::Other)
            KwotaGlowna->ShowOtherGroup(false);
        if (group != Group::Wsto)
            KwotaGlowna->ShowWstoGroup(false);
        switch (group) {
        case Group::Vat: KwotaGlowna->ShowVatGroup(true); break;
        case Group::WithoutVat: KwotaGlowna->ShowWithoutVatGroup(true); break;
        case Group::Other: KwotaGlowna->ShowOtherGroup(true); break;
        case Group::Wsto: KwotaGlowna->ShowWstoGroup(true); break;
        case Group::None: break;
        }
    }
    // "Tax free" is offered for a zero-rate export with an amount.
    KwotaGlowna->SetTaxFreeEnabled(type == 3 && (KwotaGlowna->Inna->GetKwotaWWalucieBazowej() != 0 ||
                                                 KwotaGlowna->Inna->GetKwotaWWalucieObcej() != 0));
    // The caption of the amount group.
    if (type == 0)
        KwotaGlowna->SetGroupDescription(QStringLiteral("Kwota"));
    else if (type == 10)
        KwotaGlowna->SetGroupDescription(QStringLiteral("Suma pozycji VAT"));
    else if (ZeroRateSale(type))
        KwotaGlowna->SetGroupDescription(QStringLiteral("Stawka VAT 0% - ") + dormo::vatentry::NazwaTypuVAT(type));
    // "Zaawansowane" while a car's expense may be split.
    KwotaGlowna->ShowAdvancedButton(CarCostsAllowed());
    // The amount without VAT is not typed for an entry with VAT positions; the VAT rate is shown
    // with any amount group.
    KwotaGlowna->BezVAT->setEnabled(type != 10);
    KursyWalut->KursVAT->setVisible(KwotaGlowna->IsAnyGroup());
    // The VAT lines are typed only in the VAT group; "OO" belongs to sales.
    const bool vatGroup = KwotaGlowna->IsVatGroup();
    LinieVAT->SetLinesEnabled(vatGroup);
    LinieVAT->StawkaOO->setVisible(type == 1);
    if (vatGroup)
        LinieVAT->Suma->EnableStandardRateLines();
    // The tabs the VAT type needs: the VAT lines (not for a margin sale), the VAT register and the
    // VAT positions.
    const bool marginSale = VATMarza->IsMarginSale();
    auto showTab = [this](QWidget* page, bool show) {
        const int index = Zakladki->indexOf(page);
        Zakladki->setTabVisible(index, show);
        Zakladki->setTabEnabled(index, show);
    };
    showTab(TabVAT, vatGroup && !marginSale);
    showTab(TabRejestrVAT, vatGroup || KwotaGlowna->IsOtherGroup() || (type == 0 && variant > 0));
    showTab(TabPozycjeVAT, type == 10);
    // The receipt date belongs to purchases; under cash VAT it follows the settlement.
    const bool receiptShown = Purchase(type);
    EDataOtrzymania->setVisible(receiptShown);
    EDataOtrzymania->setEnabled(receiptShown || smallTaxpayer || !CMP->isChecked());
    LDataOtrzymania->setVisible(receiptShown);
    // The not-settled default of the new VAT type.
    UpdateNotSettledDefault();
    // The tax point: shown where the VAT type has one (a small taxpayer's sale has none); a small
    // taxpayer's sale is always settled.
    bool vatDateShown = false;
    if (SelfChargedPurchase(type))
        vatDateShown = true;
    else if (OneOf(type, {1, 10}))
        vatDateShown = !smallTaxpayer;
    else if (OneOf(type, {2, 3, 8}))
        vatDateShown = true;
    else
        vatDateShown = type == 0 && variant > 0;
    EDataNaliczeniaVAT->setVisible(vatDateShown);
    cbDataNaliczeniaVAT->setVisible(vatDateShown && GetIssueDate() >= QDate(2014, 1, 1));
    showTaxPointCaption(vatDateShown, smallTaxpayer);
    if (Rozliczenie->NieRozliczanyCheckbox && smallTaxpayer && type == 1) {
        Rozliczenie->SetNotSettled(false);
        Rozliczenie->NieRozliczanyCheckbox->setEnabled(false);
    } else if (Rozliczenie->NieRozliczanyCheckbox) {
        Rozliczenie->NieRozliczanyCheckbox->setEnabled(true);
    }
    // Cash VAT belongs to purchases; the margin scheme to domestic sales and purchases.
    CMP->setEnabled(Purchase(type));
    VATMarza->setEnabled(type == 1 || type == 4);
    if (!OneOf(type, {1, 4, -1}))
        VATMarza->SetActive(false);
    // The service's description and the 90-day rule of a domestic purchase.
    EOpisUslugi->setEnabled(TypVAT->GetServices());
    B90->setVisible(type == 4);
    LCtrl9->setVisible(type == 4);
    // The deduction controls; a deduction month needed with the register tab off starts at the
    // first month offered.
    ShowDeductionControls();
    if (CMiesiacOdliczeniaFr->isVisibleTo(this) && CMiesiacOdliczeniaFr->isEnabled() &&
        !Zakladki->isTabEnabled(Zakladki->indexOf(TabRejestrVAT)) && CMiesiacOdliczeniaFr->GetDate().IsEmpty())
        CMiesiacOdliczeniaFr->SetDate(CMiesiacOdliczeniaFr->FirstMonth);
    // Which VAT lines may take amounts.
    UpdateVatLineAvailability();
    // The kind of the settlement amount by the VAT type, unless typed by hand.
    KwotaRozrachunku->SetKindEnabled(type != 10);
    const bool typedByHand =
        KwotaRozrachunku->GetKind() == TWyborKwotyIJejRodzajuNBI::Inna && !KwotaRozrachunku->isHidden();
    if (!typedByHand) {
        if (OneOf(type, {1, 4, 9}))
            KwotaRozrachunku->SetKind(TWyborKwotyIJejRodzajuNBI::Brutto);
        else if (type == 10)
            KwotaRozrachunku->SetKind(GetChildrenAmountKind());
        else if (type >= 0 && type <= 11)
            KwotaRozrachunku->SetKind(TWyborKwotyIJejRodzajuNBI::Netto);
    }
    // The event's note while the event is fixed; the art. 89a group for documents with VAT.
    BInfoZdarzenie->setVisible(!BZdarzenie->isEnabled());
    gbVAT150->setVisible(type != 0);
}

void TFZapisKPVat::CKolumnaChange(QObject* /*sender*/)
{
    const int kind = TAktualnaFirma::IdRodzaju;
    // WSTO is allowed for flat-rate companies and any ledger column but purchases of goods.
    TypVAT->SetWstoAllowed(kind == 3 || (kind == 1 && GetLedgerColumn() != 10));
    // A column the chooser cannot show is reported before anything is saved.
    State.PreviousColumnIndex = CKolumna->currentIndex();
    if (CKolumna->currentIndex() < 0)
        MsgBoxAlert(QStringLiteral("Zapis nie ma przypisanej kolumny, bądź kolumna ta jest nieprawidłowa! Przed "
                                   "zapisaniem wybierz właściwą kolumnę!"));
    // While the chooser is being filled, nothing follows the column.
    if (State.ColumnsListReady)
        return;
    // The direction the column gives: revenue columns are sales, cost columns purchases; a car's
    // entry is a purchase.
    const QString text = CKolumna->currentText();
    quint8 direction = State.Direction;
    if (State.CarId != 0) {
        direction = 2;
    } else if (kind == 1) {
        if (text.isEmpty())
            return;
        const int column = CKolumna->currentData().toInt();
        if (column == 70)
            direction = 1;
        else if (column == 100 || column > 9)
            direction = 2;
        else if (column == 7 || column == 8)
            direction = 1;
    } else if (kind == 2) {
        if (text.isEmpty())
            return;
        if (text == QStringLiteral("Przychód"))
            direction = 1;
        else if (text == QStringLiteral("Rozchód"))
            direction = 2;
    } else if (kind == 3) {
        direction = 1;
    }
    State.LinesDirection = State.Direction;
    SetDirection(direction);
    // Gross booking belongs to purchases.
    BBrutto->setEnabled(direction == 2);
    if (direction == 1)
        BNetto->setChecked(true);
    // The art. 24d and art. 26i exclusions belong to costs.
    cbNiePodlega24d->setVisible(kind == 1 && direction == 2 && GetBookingDate() < QDate(2016, 1, 1));
    ShowArt26i();
    // Deduction controls, cash VAT and the VAT lines of the new direction.
    ShowDeductionControls();
    CMPClick(nullptr);
    if (GetVatType() != 10)
        RefreshVatLinesForDate(false);
    // The columns tab: the amounts of a multi-column item or of several flat rates.
    const int tab = Zakladki->indexOf(TabKolumny);
    const std::array<TPBNumEdit*, 11> all{EK7, EK8, EK10, EK11, EK12, EK13, EK14, EK16, EK17, EK18, EK19};
    auto enable = [](std::initializer_list<TPBNumEdit*> edits, bool enabled) {
        for (TPBNumEdit* edit : edits)
            edit->setEnabled(enabled);
    };
    const int column = CKolumna->currentData().toInt();
    if (kind == 1 && (column == 70 || column == 100)) {
        Zakladki->setTabVisible(tab, true);
        Zakladki->setTabEnabled(tab, true);
        for (TPBNumEdit* edit : all)
            edit->setEnabled(false);
        if (column == 70) {
            enable({EK7, EK8}, true);
        } else {
            enable({EK10, EK11, EK13, EK14, EK17}, true);
            // Column 12 exists only in the templates that have it; the chooser is one item
            // shorter for the others.
            EK12->setEnabled(State.ColumnIndexShift == 0);
            for (QWidget* research : {static_cast<QWidget*>(LK17Opis), static_cast<QWidget*>(EOpisBadRozw2),
                                      static_cast<QWidget*>(LK17Cel), static_cast<QWidget*>(cbBRParagrafy2)})
                research->show();
        }
        KwotaDoKsiegiEdit->setEnabled(false);
    } else if (kind == 3 && text == WieleStawek) {
        Zakladki->setTabVisible(tab, true);
        Zakladki->setTabEnabled(tab, true);
        const std::array<TPBNumEdit*, 9> positions{EK7, EK8, EK10, EK11, EK12, EK14, EK17, EK18, EK19};
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const bool defined = int(i) < CKolumna->count() - 1 && !CKolumna->itemText(int(i)).isEmpty() &&
                                 CKolumna->itemText(int(i)) != WieleStawek;
            positions[i]->setEnabled(defined);
            if (i >= 6)
                positions[i]->setVisible(defined);
        }
        for (QWidget* research : {static_cast<QWidget*>(LK17Opis), static_cast<QWidget*>(EOpisBadRozw2),
                                  static_cast<QWidget*>(LK17Cel), static_cast<QWidget*>(cbBRParagrafy2)})
            research->hide();
        KwotaDoKsiegiEdit->setEnabled(false);
    } else {
        if (Zakladki->isTabVisible(tab)) {
            Zakladki->setTabVisible(tab, false);
            Zakladki->setTabEnabled(tab, false);
        }
        KwotaDoKsiegiEdit->setEnabled(true);
    }
    // A receipt more than 89 days after booking with no deduction month takes the booking date.
    if (CMiesiacOdliczeniaFr->isVisibleTo(this) && CMiesiacOdliczeniaFr->isEnabled() &&
        CMiesiacOdliczeniaFr->GetDate().IsEmpty() && GetReceiptDate() > GetBookingDate().addDays(89)) {
        SetReceiptDate(GetBookingDate());
        CMiesiacOdliczeniaFr->SetDate(CMiesiacOdliczeniaFr->FirstMonth);
    }
    // A sale of a small taxpayer is a cash VAT invoice.
    readSettlementOfDate(GetIssueDate());
    if (direction == 1)
        CMP->setChecked(State.SmallTaxpayer);
    // The VAT lines of the direction and the art. 24d write-off date.
    FilterVatLines();
    UpdateWriteOffDate();
    // "Zaawansowane" while a car's expense may be split.
    KwotaGlowna->ShowAdvancedButton(CarCostsAllowed());
    KwotaGlowna->SetAdvancedButtonEnabled(true);
    // The research description belongs to column 17.
    EOpisBadRozw->setVisible(GetLedgerColumn() == 17);
    EOpisBadRozw2->setEnabled(EK17->isEnabled());
    cbBRParagrafy2->setEnabled(EK17->isEnabled());
    EKChange();
}

void TFZapisKPVat::KwotaGlownaStawkaVATChange(QObject* /*sender*/)
{
    CopyMainLineToLines();
    if (VATMarza->IsMarginSale())
        RecalculateMargin();
    UpdateVatLineAvailability();
}

void TFZapisKPVat::KwotaGlownaWSTOChange(QObject* sender)
{
    if (!State.AmountPropagation || !KwotaGlowna->IsWstoGroup() || !FromInside(KwotaGlowna, sender))
        return;
    UpdateTotals();
    CopySettlementAmount();
}

void TFZapisKPVat::VATMarzaChange(QObject* sender)
{
    // The VAT type's controls and the VAT lines follow the margin scheme.
    TypVATChange(sender);
    UpdateVatLineAvailability();
    // A margin sale books no ledger amount taken from the VAT line.
    const bool marginSale = VATMarza->IsMarginSale();
    CPobieraj->setChecked(!marginSale);
    // A margin sale is no advance and books the company's way; its VAT is worked out of the margin.
    if (marginSale) {
        cbZaliczka->setChecked(false);
        if (VATMarza->KsiegujZ == 255 && TAktualnaFirma::SposobKsiegowaniaMarzy != 0)
            VATMarza->SetBookFrom(TAktualnaFirma::SposobKsiegowaniaMarzy);
        RecalculateMargin();
    } else {
        LinieVAT->Suma->SetFromGross(false);
        KwotaGlowna->VAT->SetFromGross(false);
    }
    // The company's margin procedure code goes with the scheme. Switching it on adds the code,
    // as the VAT register's entry form does.
    const QString code = TAktualnaFirma::KodProceduryMarzy;
    if (State.Direction == 1 && !code.isEmpty() && code != QStringLiteral("----")) {
        const bool codes = UstalRodzTransHandl->CzyZawieraKody(code);
        if (marginSale && !codes)
            UstalRodzTransHandl->ZmienKody(code, QString());
        else if (!marginSale && codes && sender == VATMarza->AktywnaCheckBox)
            UstalRodzTransHandl->UsunKody(code);
    }
    // The settlement amount and the totals follow the margin like any other change of the amounts.
    CopySettlementAmount();
    UpdateTotals();
}

void TFZapisKPVat::RecalculateMargin()
{
    const double marginBase = VATMarza->Wynik->GetKwotaWWalucieBazowej();
    const double marginForeign = VATMarza->Wynik->GetKwotaWWalucieObcej();
    // The net of the margin at the main rate.
    TStawkaVATPL* rate = KwotaGlowna->GetVatRate();
    double netBase = 0;
    double netForeign = 0;
    if (rate) {
        netBase = TAlgoTools::Round(marginBase / rate->Mnoznik, 0.01);
        netForeign = TAlgoTools::Round(marginForeign / rate->Mnoznik, 0.01);
    }
    // The main VAT line takes the margin as its gross, without the VAT lines following each step.
    const bool guard = State.LinesGuard;
    State.LinesGuard = true;
    LinieVAT->Suma->SetFromGross(true);
    KwotaGlowna->VAT->SetFromGross(true);
    KwotaGlowna->VAT->SetAllAmounts(netBase, TAlgoTools::Round(marginBase - netBase, 0.01), marginBase, netForeign,
                                    TAlgoTools::Round(marginForeign - netForeign, 0.01), marginForeign);
    State.LinesGuard = guard;
    // A margin at the exempt rate has no rate; the VAT lines take the main line.
    if (rate && rate->Indeks == 1)
        KwotaGlowna->SetVatRate(nullptr);
    CopyMainLineToLines();
    // The ledger amount by the margin's booking choice.
    TLiniaVATPelna* line = KwotaGlowna->VAT;
    if (VATMarza->KsiegujZ == 1)
        SetBookAmount(line->GetNettoWWalucieObcej(), line->GetNettoWWalucieBazowej());
    else if (VATMarza->KsiegujZ == 2)
        SetBookAmount(TAlgoTools::Round(VATMarza->Sprzedaz->GetKwotaWWalucieObcej() - line->GetVATWWalucieObcej(), 0.01),
                      TAlgoTools::Round(VATMarza->Sprzedaz->GetKwotaWWalucieBazowej() - line->GetVATWWalucieBazowej(),
                                        0.01));
}

void TFZapisKPVat::CMPClick(QObject* sender)
{
    UpdateNotSettledDefault();
    ShowDeductionControls();
    if (sender == CMP && !CMP->isChecked() && !State.SmallTaxpayer)
        SetReceiptDate(GetBookingDate());
    TypVATChange(sender);
}

void TFZapisKPVat::CZakupPaliwaClick(QObject* sender)
{
    if (sender == CZakupPaliwa && CZakupPaliwa->isChecked() && GetVatType() != 10)
        TypVAT->SetVatType(0);
}

void TFZapisKPVat::BInfoKsiegaClick()
{
    TaskMessageBox(64,
                   QStringLiteral("Aby móc zmienić kolumnę księgi lub typ przychodu należy najpierw usunąć wszystkie "
                                  "pozycje z zakładki Pozycje VAT"),
                   QStringLiteral("Zmiana kolumny księgi lub typ przychodu jest zablokowana"));
}

double TFZapisKPVat::GetLedgerAmount(bool foreign)
{
    auto pick = [foreign](const TKwotaWWalucie* amount) {
        return foreign ? amount->GetKwotaWWalucieObcej() : amount->GetKwotaWWalucieBazowej();
    };
    if (cbZaliczka->isChecked())
        return 0;
    double amount = 0;
    if (Zakladki->isTabVisible(Zakladki->indexOf(TabKolumny)))
        amount = EKwotySuma->Value();
    else if (GetVatType() == 10)
        amount = pick(EKwotaZalezne);
    else if (KwotaGlowna->IsWithoutVatGroup())
        amount = pick(KwotaGlowna->BezVAT);
    else if (KwotaGlowna->IsWstoGroup())
        amount = foreign ? KwotaGlowna->WSTO->GetNettoWWalucieObcej() : KwotaGlowna->WSTO->GetNettoWWalucieBazowej();
    else {
        // "Pobieraj" takes the amount from the main amount as it stands, also where the amounts
        // were filled in without the handlers (a posting module's prepared entry).
        double foreignTaken = 0;
        double baseTaken = 0;
        amount = takenLedgerAmount(foreignTaken, baseTaken) ? (foreign ? foreignTaken : baseTaken)
                                                            : pick(KwotaDoKsiegiEdit);
    }
    if (cbKoncowa->isChecked())
        amount = TAlgoTools::Round(amount + GetAdvancesSum(foreign), 0.01);
    return amount;
}

double TFZapisKPVat::GetAdvancesSum(bool foreign)
{
    if (!cbKoncowa->isChecked())
        return 0;
    const QVariant sum = db().Scalar(
        foreign ? QStringLiteral("select sum(coalesce(ZALICZKA_WAL, 0)) from KP_ZAPIS where IDFryKoncowej = :id")
                : QStringLiteral("select sum(coalesce(ZALICZKA, 0)) from KP_ZAPIS where IDFryKoncowej = :id"),
        {{QStringLiteral("id"), GetObjectID()}});
    return sum.isNull() ? 0 : sum.toDouble();
}

void TFZapisKPVat::KwotaGlownaVATChange(QObject* sender)
{
    UpdateVatLineAvailability();
    if (State.AmountPropagation && KwotaGlowna->IsVatGroup() && FromInside(KwotaGlowna, sender)) {
        State.AmountsChanged = true;
        CopyMainLineToLines();
        ZaliczkaEdit->CopyFromVatLine(KwotaGlowna->VAT);
        KwotaRozrachunkuChange(this);
    }
    if (!MPP->KwotaVATWpisywana)
        MPP->SetVatAmount(KwotaGlowna->VAT->GetVATWWalucieBazowej());
}

void TFZapisKPVat::KwotaGlownaBezVATChange(QObject* sender)
{
    if (!State.AmountPropagation || !KwotaGlowna->IsWithoutVatGroup() || !FromInside(KwotaGlowna, sender))
        return;
    KwotaDoKsiegiEdit->CopyFromAmount(KwotaGlowna->BezVAT);
    ZaliczkaEdit->CopyFromAmount(KwotaGlowna->BezVAT);
    // Setting the kind runs the settlement handler as a click would.
    if (KwotaRozrachunku->GetKind() != TWyborKwotyIJejRodzajuNBI::Netto)
        KwotaRozrachunku->SetKind(TWyborKwotyIJejRodzajuNBI::Netto);
    else
        KwotaRozrachunkuChange(this);
}

void TFZapisKPVat::KwotaGlownaInnaChange(QObject* sender)
{
    if (!State.AmountPropagation || !KwotaGlowna->IsOtherGroup() || !FromInside(KwotaGlowna, sender))
        return;
    const bool any = KwotaGlowna->Inna->GetKwotaWWalucieBazowej() != 0 || KwotaGlowna->Inna->GetKwotaWWalucieObcej() != 0;
    KwotaGlowna->SetTaxFreeEnabled(any && GetVatType() == 3);
    ZaliczkaEdit->CopyFromAmount(KwotaGlowna->Inna);
    KwotaRozrachunkuChange(this);
}

void TFZapisKPVat::LiniaVATSumaChange(QObject* sender)
{
    if (State.AmountPropagation && !State.LinesGuard) {
        State.AmountsChanged = true;
        CopyLinesToMainLine();
        KwotaRozrachunkuChange(sender);
    }
    UpdateVatLineAvailability();
}

void TFZapisKPVat::KwotaRozrachunkuChange(QObject* /*sender*/)
{
    if (State.SettlementGuard)
        return;
    State.SettlementGuard = true;
    KwotaRozrachunku->Kwota->setEnabled(KwotaRozrachunku->GetKind() == TWyborKwotyIJejRodzajuNBI::Inna &&
                                        GetVatType() != 10);
    CopySettlementAmount();
    UpdateTotals();
    RodzajKwotyDoKsiegiNettoBruttoChange();
    State.SettlementGuard = false;
}

void TFZapisKPVat::RodzajKwotyDoKsiegiNettoBruttoChange()
{
    double foreign = 0;
    double base = 0;
    if (takenLedgerAmount(foreign, base))
        SetBookAmount(foreign, base);
}

bool TFZapisKPVat::takenLedgerAmount(double& foreign, double& base)
{
    if (!CPobieraj->isChecked() || GetVatType() == 0)
        return false;
    const double rate = KursyWalut->KursPIT->GetUnitRate();
    foreign = 0;
    base = 0;
    if (KwotaGlowna->IsVatGroup()) {
        TLiniaVATPelna* line = KwotaGlowna->VAT;
        if (BBrutto->isChecked()) {
            base = line->GetBruttoWWalucieBazowejPoKursie(rate);
            foreign = line->GetBruttoWWalucieObcej();
        } else {
            base = line->GetNettoWWalucieBazowejPoKursie(rate);
            foreign = line->GetNettoWWalucieObcej();
        }
    } else if (KwotaGlowna->IsWithoutVatGroup() || KwotaGlowna->IsOtherGroup()) {
        const TKwotaWWalucie* amount = KwotaGlowna->IsWithoutVatGroup() ? KwotaGlowna->BezVAT : KwotaGlowna->Inna;
        foreign = amount->GetKwotaWWalucieObcej();
        base = IsForeignCurrency() ? TAlgoTools::Round(foreign * rate, 0.01) : amount->GetKwotaWWalucieBazowej();
    }
    return true;
}

void TFZapisKPVat::KwotaDoKsiegiEditChange(QObject* sender)
{
    if (!State.AmountPropagation || !FromInside(KwotaDoKsiegiEdit, sender))
        return;
    KwotaGlowna->BezVAT->CopyFromAmount(KwotaDoKsiegiEdit);
    if (CPobieraj->isChecked())
        CPobieraj->setChecked(false);
    ZaliczkaEdit->CopyFromAmount(KwotaGlowna->BezVAT);
}

void TFZapisKPVat::EKChange()
{
    double sum = 0;
    for (TPBNumEdit* edit : {EK7, EK8, EK10, EK11, EK12, EK13, EK14, EK16, EK17, EK18, EK19})
        if (edit->isEnabledTo(TabKolumny))
            sum += edit->Value();
    sum = TAlgoTools::Round(sum, 0.01);
    EKwotySuma->SetValue(sum);
    EPozostalo2->SetValue(TAlgoTools::Round(EWartoscZVAT->Value() - sum, 0.01));
    if (cbZaliczka->isChecked())
        ZaliczkaEdit->SetAmounts(0, sum);
    if (GetVatType() == 0 && Rozliczenie->IsSettled() && TAktualnaFirma::IdRodzaju == 3 &&
        CKolumna->currentText() == WieleStawek)
        KwotaRozrachunku->Kwota->SetAmounts(0, sum);
    CopySettlementAmount();
}

void TFZapisKPVat::CopySettlementAmount()
{
    const int kind = KwotaRozrachunku->GetKind();
    if (kind != TWyborKwotyIJejRodzajuNBI::Netto && kind != TWyborKwotyIJejRodzajuNBI::Brutto)
        return;
    const bool gross = kind == TWyborKwotyIJejRodzajuNBI::Brutto;
    TKwotaWWalucie* target = KwotaRozrachunku->Kwota;
    const bool positions = Zakladki->isTabVisible(Zakladki->indexOf(TabPozycjeVAT));
    if (gross && VATMarza->IsMarginSale())
        target->CopyFromAmount(VATMarza->Sprzedaz);
    else if (positions)
        target->CopyFromAmount(EKwotaRozrachunkow);
    else if (KwotaGlowna->IsVatGroup() || KwotaGlowna->IsWstoGroup()) {
        TLiniaVATPelna* line = KwotaGlowna->IsVatGroup() ? KwotaGlowna->VAT : KwotaGlowna->WSTO;
        if (gross)
            target->SetAmounts(line->GetBruttoWWalucieObcej(), line->GetBruttoWWalucieBazowej());
        else
            target->SetAmounts(line->GetNettoWWalucieObcej(), line->GetNettoWWalucieBazowej());
    } else if (KwotaGlowna->IsWithoutVatGroup())
        target->CopyFromAmount(KwotaGlowna->BezVAT);
    else if (KwotaGlowna->IsOtherGroup())
        target->CopyFromAmount(KwotaGlowna->Inna);
}

void TFZapisKPVat::UpdateTotals()
{
    const double rate = KursyWalut->KursPIT->GetUnitRate();
    double net = 0;
    double vat = 0;
    double gross = 0;
    if (KwotaGlowna->IsVatGroup() || KwotaGlowna->IsWstoGroup()) {
        TLiniaVATPelna* line = KwotaGlowna->IsVatGroup() ? KwotaGlowna->VAT : KwotaGlowna->WSTO;
        net = line->GetNettoWWalucieBazowejPoKursie(rate);
        vat = line->GetVATWWalucieBazowejPoKursie(rate);
        gross = line->GetBruttoWWalucieBazowejPoKursie(rate);
    } else if (KwotaGlowna->IsWithoutVatGroup() || KwotaGlowna->IsOtherGroup()) {
        const TKwotaWWalucie* amount = KwotaGlowna->IsWithoutVatGroup() ? KwotaGlowna->BezVAT : KwotaGlowna->Inna;
        net = IsForeignCurrency() ? TAlgoTools::Round(amount->GetKwotaWWalucieObcej() * rate, 0.01)
                                  : amount->GetKwotaWWalucieBazowej();
        gross = net;
    }
    ENettoRazem1->SetValue(net);
    EVATRazem1->SetValue(vat);
    EBruttoRazem1->SetValue(gross);
}

void TFZapisKPVat::UpdateVatLineAvailability()
{
    auto* rate = KwotaGlowna->GetVatRate();
    const bool marginSale = VATMarza->IsMarginSale();
    KwotaGlowna->VAT->setEnabled(rate && rate->Indeks != 1 && !marginSale);
    KwotaGlowna->VAT->SetNoVat(rate && rate->Procent == 0);
    KwotaGlowna->ShowArt17Group(KwotaGlowna->IsVatGroup() && rate && rate->Indeks == 15 && GetVatType() == 1);
    auto* euRate = KwotaGlowna->GetWstoRate();
    KwotaGlowna->WSTO->setEnabled(euRate != nullptr);
    KwotaGlowna->WSTO->SetNoVat(euRate && euRate->Procent == 0);
}

void TFZapisKPVat::CopyLinesToMainLine()
{
    if (State.LinesGuard)
        return;
    State.LinesGuard = true;
    KwotaGlowna->VAT->AssignFromSum(LinieVAT->Suma);
    State.LinesGuard = false;
}

void TFZapisKPVat::CopyMainLineToLines()
{
    if (State.LinesGuard)
        return;
    State.LinesGuard = true;
    LinieVAT->Clear();
    LinieVAT->Suma->CopyToRateLine(KwotaGlowna->VAT);
    State.LinesGuard = false;
}

bool TFZapisKPVat::CarCostsAllowed()
{
    // Without the car register no company has a car.
    return State.Direction == 2 && GetVatType() != 10 && GetXRCol() != 0 && Dormos::PowiazanieZarejestrowane(22) &&
           Dormos::CzyDokumentMa(22, TAktualnaFirma::ID, &db()) != 0;
}

int TFZapisKPVat::GetChildrenAmountKind()
{
    // One kind shared by every position is the entry's kind; none or a mix is typed by hand.
    const auto rows = db().Query(
        QStringLiteral("select distinct RodzajKwotyRozrach from KP_ZAPIS where IDDokumentuNadrzednego = :id and "
                       "IDDokumentuNadrzednego <> 0"),
        {{QStringLiteral("id"), GetObjectID()}});
    int kind = TWyborKwotyIJejRodzajuNBI::Inna;
    int count = 0;
    for (; rows && !rows->AtEnd(); rows->Next(), ++count)
        kind = rows->Value(0).toInt();
    return count == 1 ? kind : int(TWyborKwotyIJejRodzajuNBI::Inna);
}

double TFZapisKPVat::GetNetAmount(bool foreign)
{
    const int type = GetVatType();
    auto pick = [foreign](const TKwotaWWalucie* amount) {
        return foreign ? amount->GetKwotaWWalucieObcej() : amount->GetKwotaWWalucieBazowej();
    };
    if (type == 0)
        return pick(KwotaGlowna->BezVAT);
    if (ZeroRateSale(type))
        return pick(KwotaGlowna->Inna);
    if (type == 10 || type >= 12)
        return 0;
    return foreign ? KwotaGlowna->VAT->GetNettoWWalucieObcej() : KwotaGlowna->VAT->GetNettoWWalucieBazowej();
}

void TFZapisKPVat::UpdateNotSettledDefault()
{
    if (Mode != 1 || State.EventApplied || State.SettlementLoaded || !Rozliczenie->NieRozliczanyCheckbox)
        return;
    const int type = GetVatType();
    bool notSettled = false;
    if (State.SmallTaxpayer && type != 0) {
        notSettled = false;
    } else {
        int bit = type == 0 ? 4 : CMP->isChecked() ? 1 : 2;
        if (FrKontrahent->GetPartyId() == 0)
            bit = 8;
        else if (FrKontrahent->PartyKind == 'P')
            bit = 32;
        else if (FrKontrahent->PartyKind == 'W')
            bit = 16;
        notSettled = (State.Status & 0xC0) != 0 || (TAktualnaFirma::Rozliczanie & bit) == 0;
    }
    if (Rozliczenie->GetNotSettled() != notSettled)
        Rozliczenie->SetNotSettled(notSettled);
}

int TFZapisKPVat::GetDeductionCode()
{
    if (State.Direction != 2)
        return 0;
    return COdliczenieVAT->currentIndex() < 0 ? 1 : PobierzOdliczenieVAT(COdliczenieVAT);
}

bool TFZapisKPVat::WriteOffAmountDiffers()
{
    if (Mode != 2 || State.SettlingInternalDocId == 0 || (State.Status & (1 << 4)) == 0)
        return false;
    const auto rows = db().Query(QStringLiteral("select KWOTA from KP_DOWOD_WEWNETRZNY where ZAKSIEGOWANY = 1 and ID = :id"),
                                 {{QStringLiteral("id"), State.SettlingInternalDocId}});
    if (!rows || rows->AtEnd())
        return false;
    // Compared to the grosz: scaling by 100 and truncating turned 0.29 into 28.
    return TAlgoTools::Round(rows->Value(0).toDouble(), 0.01) !=
           TAlgoTools::Round(KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej(), 0.01);
}

bool TFZapisKPVat::HasCorrectiveNotes()
{
    return db().Scalar(QStringLiteral("select count(*) from KP_NOTY_KORYGUJACE where ID_ZAPISU = :id"),
                       {{QStringLiteral("id"), GetObjectID()}})
               .toInt() != 0;
}

int TFZapisKPVat::FindCorrectedEntry()
{
    const QString number = GetCorrectedDocNumber().trimmed();
    if (!State.Correction || number.isEmpty())
        return 0;
    QVariantMap values{{QStringLiteral("firma"), TAktualnaFirma::ID},
                       {QStringLiteral("dzien"), GetBookingDate().toString(Qt::ISODate)},
                       {QStringLiteral("numer"), number}};
    QString sql;
    if (State.Direction == 1) {
        sql = QStringLiteral("select ID from KP_ZAPIS where KIERUNEK = 1 and ID_FIRMY = :firma and DATA_ZAPISU <= :dzien "
                             "and NR_DOKUMENTU = :numer limit 2");
    } else {
        sql = QStringLiteral("select ID from KP_ZAPIS where KIERUNEK = 2 and ID_FIRMY = :firma and DATA_ZAPISU <= :dzien "
                             "and ID_KONTRAHENTA = :kontrahent and NR_DOKUMENTU = :numer limit 2");
        values.insert(QStringLiteral("kontrahent"), FrKontrahent->GetPartyId());
    }
    const auto rows = db().Query(sql, values);
    int found = -1;
    int count = 0;
    for (; rows && !rows->AtEnd(); rows->Next(), ++count)
        found = rows->Value(0).toInt();
    return count >= 2 ? -2 : found;
}

bool TFZapisKPVat::CheckRentalFlatRate(double& limit, double& sum)
{
    const int year = MiesiacAktualny.Rok;
    // Only from 2010 to 2017, and not for an item over the limit.
    if (year >= 2010 && year <= 2017)
        return false;
    const QString item = CKolumna->currentText();
    if (year > 2017 && item.contains(QStringLiteral(">100")))
        return false;
    // Only rental taxed at a flat rate ("RN" in the working month's year).
    if (Dormos::IdRodzaju(db(), TAktualnaFirma::ID, QStringLiteral("RN"), QDate(year, MiesiacAktualny.Miesiac, 1)) != 1)
        return false;
    // Rental taxed at a flat rate is booked at 8.5 % or 12.5 % only.
    const std::array<TPBNumEdit*, 9> rates{EK7, EK8, EK10, EK11, EK12, EK14, EK17, EK18, EK19};
    for (std::size_t i = 0; i < rates.size(); ++i) {
        const Stawka& rate = TStawkiRyczaltu::Stawki[i];
        if (!rate.Zdefiniowana || rates[i]->Value() == 0)
            continue;
        if (TAlgoTools::Round(rate.Wartosc, 0.01) != 8.5 && TAlgoTools::Round(rate.Wartosc, 0.01) != 12.5)
            throw EQuenta(
                QStringLiteral("Najem opodatkowany ryczałtem może mieć zapisy wyłącznie w stawkach 8.5% lub 12.5%"));
    }
    // The rest of the booking date's year.
    const int bookingYear = GetBookingDate().year();
    sum += db().Scalar(QStringLiteral("select coalesce(sum(KWOTA_ZAPISU), 0) from KP_ZAPIS where ID_FIRMY = :firma and "
                                      "DATA_ZAPISU >= :od and DATA_ZAPISU < :do and ID <> :id"),
                       {{QStringLiteral("firma"), TAktualnaFirma::ID},
                        {QStringLiteral("od"), QDate(bookingYear, 1, 1).toString(Qt::ISODate)},
                        {QStringLiteral("do"), QDate(bookingYear + 1, 1, 1).toString(Qt::ISODate)},
                        {QStringLiteral("id"), GetObjectID()}})
               .toDouble();
    // The year's limit: 4,000 euro at the year's rate before 2010, then 100,000 zł (doubled when the
    // company says so).
    if (year < 2010) {
        const QVariant euro = db().Scalar(QStringLiteral("select KURS_EUR * 4000 from KP_ST_WARTOSC where ROK = :rok"),
                                          {{QStringLiteral("rok"), year}});
        limit = euro.toDouble();
    } else {
        limit = TPodatkiFirmy::GetPodwojnyLimit85() ? 200000 : 100000;
    }
    // Passed unless the item is the tax-free one.
    return sum > limit && !item.contains(QStringLiteral("Wolny"));
}

void TFZapisKPVat::SplitRentalOverLimit(bool crossing, double limit, double sum, double value, bool before2010)
{
    auto itemOfRate = [this](int position) {
        return CKolumna->findText(TStawkiRyczaltu::Stawki[std::size_t(position - 1)].EtykietaOpis);
    };
    if (crossing) {
        // As choosing "Wiele stawek" does: the rates tab with the year's rate edits.
        CKolumna->setCurrentIndex(CKolumna->findText(WieleStawek));
        CKolumnaChange(CKolumna);
        const int tab = Zakladki->indexOf(TabKolumny);
        Zakladki->setTabVisible(tab, true);
        Zakladki->setTabEnabled(tab, true);
        EWartoscZVAT->SetValue(GetVatType() == 10 ? EKwotaZalezne->GetKwotaWWalucieBazowej()
                                                  : KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej());
        EKChange();
        const double within = TAlgoTools::Round(limit - (sum - value), 0.01);
        EK7->SetValue(within);
        (before2010 ? EK12 : EK18)->SetValue(TAlgoTools::Round(value - within, 0.01));
        EKChange();
        return;
    }
    if (before2010) {
        CKolumna->setCurrentIndex(itemOfRate(5));
        return;
    }
    // The total is read before the amounts are cleared, so the higher rate takes all of it.
    const double total = EKwotySuma->Value();
    ClearColumnAmounts();
    EK18->SetValue(total);
    CKolumna->setCurrentIndex(itemOfRate(8));
}

void TFZapisKPVat::UpdateWriteOffDate()
{
    TDateTime date;
    const QString item = CKolumna->currentText();
    bool costColumn = false;
    for (const char* part : {"10", "11", "13", "16", "Zakup"})
        costColumn = costColumn || item.contains(QLatin1String(part));
    if (TAktualnaFirma::IdRodzaju == 1 && !Rozliczenie->GetNotSettled() && Rozliczenie->GetDaysToPay() > 0 &&
        !State.ToBuffer && costColumn && GetBookingDate() >= QDate(2013, 1, 1) &&
        RozliczenieZLista->Dokumenty->GetRemaining() > 0)
        date = TDateTime(Dormos::TerminKorekty24dPDOF(GetBookingDate(), Rozliczenie->GetPaymentDate().Date()));
    RozliczenieZLista->Dokumenty->SetReversalDate(date);
}
