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
#include <QTabWidget>
#include <QToolButton>

#include "dormo/bookkeeping/VatSettlement.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/ledger/Links.h"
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
// typing into; amounts copied by code name their own edits too, but nobody types there.
bool FromInside(const QWidget* frame, QObject* sender)
{
    const auto* widget = qobject_cast<QWidget*>(sender);
    if (!widget || !frame->isAncestorOf(widget))
        return false;
    if (const auto* edit = qobject_cast<const TPBNumEdit*>(widget))
        return edit->TakingTypedText() || edit->hasFocus();
    return widget->hasFocus();
}

} // namespace

void TFZapisKPVat::connectAmountHandlers()
{
    TypVAT->OnChange = [this](QObject* sender) { TypVATChange(sender); };
    connect(CKolumna, &QComboBox::activated, this, [this] { CKolumnaChange(CKolumna); });
    KwotaGlowna->OnRateChange = [this](QObject* sender) { KwotaGlownaStawkaVATChange(sender); };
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
    // 1
    if (type == 0)
        UstalRodzTransHandl->SetKody(QString());
    // 2
    const bool smallTaxpayer = Dormos::OkresVAT(db(), TAktualnaFirma::ID, GetIssueDate()).MalyPodatnik;
    // 3: hide the groups first, so that the group shown takes the amount of the one hidden.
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
    // 4
    KwotaGlowna->SetTaxFreeEnabled(type == 3 && (KwotaGlowna->Inna->GetKwotaWWalucieBazowej() != 0 ||
                                                 KwotaGlowna->Inna->GetKwotaWWalucieObcej() != 0));
    // 5
    if (type == 0)
        KwotaGlowna->SetGroupDescription(QStringLiteral("Kwota"));
    else if (type == 10)
        KwotaGlowna->SetGroupDescription(QStringLiteral("Suma pozycji VAT"));
    else if (ZeroRateSale(type))
        KwotaGlowna->SetGroupDescription(QStringLiteral("Stawka VAT 0% - ") + dormo::vatentry::NazwaTypuVAT(type));
    // 6
    KwotaGlowna->ShowAdvancedButton(CarCostsAllowed());
    // 7
    KwotaGlowna->BezVAT->setEnabled(type != 10);
    KursyWalut->KursVAT->setVisible(KwotaGlowna->IsAnyGroup());
    // 8
    const bool vatGroup = KwotaGlowna->IsVatGroup();
    LinieVAT->SetLinesEnabled(vatGroup);
    LinieVAT->StawkaOO->setVisible(type == 1);
    if (vatGroup)
        LinieVAT->Suma->EnableStandardRateLines();
    // 9
    const bool marginSale = VATMarza->IsMarginSale();
    auto showTab = [this](QWidget* page, bool show) {
        const int index = Zakladki->indexOf(page);
        Zakladki->setTabVisible(index, show);
        Zakladki->setTabEnabled(index, show);
    };
    showTab(TabVAT, vatGroup && !marginSale);
    showTab(TabRejestrVAT, vatGroup || KwotaGlowna->IsOtherGroup() || (type == 0 && variant > 0));
    showTab(TabPozycjeVAT, type == 10);
    // 10
    const bool receiptShown = Purchase(type);
    EDataOtrzymania->setVisible(receiptShown);
    EDataOtrzymania->setEnabled(receiptShown || smallTaxpayer || !CMP->isChecked());
    // 12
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
    if (Rozliczenie->NieRozliczanyCheckbox && smallTaxpayer && type == 1) {
        Rozliczenie->SetNotSettled(false);
        Rozliczenie->NieRozliczanyCheckbox->setEnabled(false);
    } else if (Rozliczenie->NieRozliczanyCheckbox) {
        Rozliczenie->NieRozliczanyCheckbox->setEnabled(true);
    }
    // 13
    CMP->setEnabled(Purchase(type));
    VATMarza->setEnabled(type == 1 || type == 4);
    if (!OneOf(type, {1, 4, -1}))
        VATMarza->SetActive(false);
    // 14
    EOpisUslugi->setEnabled(TypVAT->GetServices());
    B90->setVisible(type == 4);
    // 16
    UpdateVatLineAvailability();
    // 17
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
    // 18
    BInfoZdarzenie->setVisible(!BZdarzenie->isEnabled());
    gbVAT150->setVisible(type != 0);
}

void TFZapisKPVat::CKolumnaChange(QObject* /*sender*/)
{
    const int kind = TAktualnaFirma::IdRodzaju;
    // 1
    TypVAT->SetWstoAllowed(kind == 3 || (kind == 1 && GetLedgerColumn() != 10));
    // 2
    State.PreviousColumnIndex = CKolumna->currentIndex();
    if (CKolumna->currentIndex() < 0)
        MsgBoxAlert(QStringLiteral("Zapis nie ma przypisanej kolumny, bądź kolumna ta jest nieprawidłowa! Przed "
                                   "zapisaniem wybierz właściwą kolumnę!"));
    // 3
    if (State.ColumnsListReady)
        return;
    // 4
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
    // 5
    BBrutto->setEnabled(direction == 2);
    if (direction == 1)
        BNetto->setChecked(true);
    // 6
    cbNiePodlega24d->setVisible(kind == 1 && direction == 2 && GetBookingDate() < QDate(2016, 1, 1));
    const bool art26i = kind == 1 && Rozliczenie->GetPaymentDate().Date() >= QDate(2020, 1, 1);
    cbNiePodlega26i->setVisible(art26i);
    BInfor26i->setVisible(art26i);
    // 7
    TypVATChange(nullptr);
    if (GetVatType() != 10)
        RefreshVatLinesForDate(false);
    // 8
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
    // 10
    readSettlementOfDate(GetIssueDate());
    if (direction == 1)
        CMP->setChecked(State.SmallTaxpayer);
    // 12
    FilterVatLines();
    // 13
    KwotaGlowna->ShowAdvancedButton(CarCostsAllowed());
    KwotaGlowna->SetAdvancedButtonEnabled(true);
    // 14
    EOpisBadRozw->setVisible(GetLedgerColumn() == 17);
    EOpisBadRozw2->setEnabled(EK17->isEnabled());
    cbBRParagrafy2->setEnabled(EK17->isEnabled());
    EKChange();
}

void TFZapisKPVat::KwotaGlownaStawkaVATChange(QObject* /*sender*/)
{
    CopyMainLineToLines();
    UpdateVatLineAvailability();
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
    if (!CPobieraj->isChecked() || GetVatType() == 0)
        return;
    const double rate = KursyWalut->KursPIT->GetUnitRate();
    double foreign = 0;
    double base = 0;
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
    SetBookAmount(foreign, base);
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
    // Enter confirms a typed amount; it must not press a button of the form on the way.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button != BOK)
            button->setAutoDefault(false);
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
        QStringLiteral("select distinct RodzajKwotyRozrach from KP_ZAPIS where IDDokumentuNadrzednego = :id"),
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
