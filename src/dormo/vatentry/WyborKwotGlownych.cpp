#include "dormo/vatentry/WyborKwotGlownych.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "dormo/addresses/Kraje.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/vatentry/CaptionFont.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatrates/StawkiVATUE.h"
#include "dormo/vatrates/WyborStawkiVATUE.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "platform/editpack/PBNumEdit.h"

namespace {

constexpr int GroupCount = 4;
constexpr int CaptionHeight = 15;
constexpr int AsteriskRate = 1;

QLabel* caption(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromUtf8(name));
    return label;
}


} // namespace

TWyborKwotGlownych::TWyborKwotGlownych(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("WyborKwotGlownych"));
    resize(490, 116);

    VATGroupBox = new QGroupBox(QStringLiteral(" Stawka VAT "), this);
    VATGroupBox->setObjectName(QStringLiteral("VATGroupBox"));
    StawkaVATComboBox = new QComboBox(VATGroupBox);
    StawkaVATComboBox->setObjectName(QStringLiteral("StawkaVATComboBox"));
    StawkaVATComboBox->setMaxVisibleItems(10);
    StawkaVATComboBox->setGeometry(8, 20, 90, 22);
    StawkaVATPanel = new QLabel(QStringLiteral("Wszystkie"), VATGroupBox);
    StawkaVATPanel->setObjectName(QStringLiteral("StawkaVATPanel"));
    StawkaVATPanel->setFrameShape(QFrame::Panel);
    StawkaVATPanel->setAlignment(Qt::AlignCenter);
    StawkaVATPanel->setGeometry(8, 20, 90, 22);
    StawkaVATPanel->hide();
    VAT = new TLiniaVATPelna(VATGroupBox);
    VAT->setObjectName(QStringLiteral("VAT"));
    VAT->move(8, 62);
    VATNettoStaticText = caption(VATGroupBox, "VATNettoStaticText", " Netto");
    VATVATStaticText = caption(VATGroupBox, "VATVATStaticText", " VAT");
    VATBruttoStaticText = caption(VATGroupBox, "VATBruttoStaticText", " Brutto");

    BezVATGroupBox = new QGroupBox(this);
    BezVATGroupBox->setObjectName(QStringLiteral("BezVATGroupBox"));
    BezVATOpisLabel = new QLabel(BezVATGroupBox);
    BezVATOpisLabel->setObjectName(QStringLiteral("BezVATOpisLabel"));
    BezVATOpisLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BezVATOpisLabel->setGeometry(8, 30, 180, 22);
    BezVAT = new TKwotaWWalucie(BezVATGroupBox);
    BezVAT->setObjectName(QStringLiteral("BezVAT"));
    BezVAT->move(196, 30);

    InnaGroupBox = new QGroupBox(this);
    InnaGroupBox->setObjectName(QStringLiteral("InnaGroupBox"));
    InnaOpisLabel = new QLabel(InnaGroupBox);
    InnaOpisLabel->setObjectName(QStringLiteral("InnaOpisLabel"));
    InnaOpisLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InnaOpisLabel->setGeometry(8, 30, 180, 22);
    Inna = new TKwotaWWalucie(InnaGroupBox);
    Inna->setObjectName(QStringLiteral("Inna"));
    Inna->move(196, 30);
    TaxFreeCheckBox = new QCheckBox(QStringLiteral("Tax free"), InnaGroupBox);
    TaxFreeCheckBox->setObjectName(QStringLiteral("TaxFreeCheckBox"));
    TaxFreeCheckBox->setGeometry(196, 80, 100, 18);
    TaxFreeCheckBox->setEnabled(false);

    WSTOGroupBox = new QGroupBox(QStringLiteral(" OSS/IOSS "), this);
    WSTOGroupBox->setObjectName(QStringLiteral("WSTOGroupBox"));
    WyborStawkiVATUE = new TWyborStawkiVATUE(WSTOGroupBox);
    WyborStawkiVATUE->setObjectName(QStringLiteral("WyborStawkiVATUE"));
    WyborStawkiVATUE->move(8, 16);
    KrajRozpWysLabel = new QLabel(QStringLiteral("Rozp.wysył."), WSTOGroupBox);
    KrajRozpWysLabel->setObjectName(QStringLiteral("KrajRozpWysLabel"));
    KrajRozpWysComboBox = new QComboBox(WSTOGroupBox);
    KrajRozpWysComboBox->setObjectName(QStringLiteral("KrajRozpWysComboBox"));
    KrajRozpWysComboBox->setMaxVisibleItems(10);
    KrajRozpWysLabel->setBuddy(KrajRozpWysComboBox);
    WSTO = new TLiniaVATPelna(WSTOGroupBox);
    WSTO->setObjectName(QStringLiteral("WSTO"));
    WSTONettoStaticText = caption(WSTOGroupBox, "WSTONettoStaticText", " Netto");
    WSTOVATStaticText = caption(WSTOGroupBox, "WSTOVATStaticText", " VAT");
    WSTOBruttoStaticText = caption(WSTOGroupBox, "WSTOBruttoStaticText", " Brutto");

    Art17Ust1GroupBox = new QGroupBox(QStringLiteral("Art 17 ust.1, pkt "), this);
    Art17Ust1GroupBox->setObjectName(QStringLiteral("Art17Ust1GroupBox"));
    TowarRadioButton = new QRadioButton(QStringLiteral("7: towary"), Art17Ust1GroupBox);
    TowarRadioButton->setObjectName(QStringLiteral("TowarRadioButton"));
    TowarRadioButton->setGeometry(6, 16, 80, 18);
    TowarRadioButton->setChecked(true);
    UslugaRadioButton = new QRadioButton(QStringLiteral("8 :usługi"), Art17Ust1GroupBox);
    UslugaRadioButton->setObjectName(QStringLiteral("UslugaRadioButton"));
    UslugaRadioButton->setGeometry(90, 16, 80, 18);
    Art17Ust1GroupBox->hide();
    ZaawansowaneButton = new QPushButton(QStringLiteral("Zaawansowane"), this);
    ZaawansowaneButton->setObjectName(QStringLiteral("ZaawansowaneButton"));
    ZaawansowaneButton->hide();
    Art17Ust1GroupBox->raise();
    ZaawansowaneButton->raise();

    connect(ZaawansowaneButton, &QPushButton::clicked, this, &TWyborKwotGlownych::ZaawansowaneButtonClick);
    connect(TowarRadioButton, &QRadioButton::clicked, this, [this] { Art17Ust1Change(TowarRadioButton); });
    connect(UslugaRadioButton, &QRadioButton::clicked, this, [this] { Art17Ust1Change(UslugaRadioButton); });
    connect(StawkaVATComboBox, &QComboBox::activated, this, [this] { StawkaVATComboBoxSelect(StawkaVATComboBox); });
    VAT->OnRateChange = [this](QObject* sender) { VATStawkaVATChange(sender); };
    WyborStawkiVATUE->OnZmiana = [this](QObject* sender, TWyborStawkiVATUE*) { WSTOStawkaVATSelect(sender); };
    WSTO->OnRateChange = [this](QObject* sender) { WSTOStawkaVATChange(sender); };
    for (TLiniaVATPelna* line : {VAT, WSTO})
        for (TPBNumEdit* edit : {line->NettoWWalucieBazowejEdit, line->VATWWalucieBazowejEdit,
                                 line->BruttoWWalucieBazowejEdit, line->NettoWWalucieObcejEdit,
                                 line->VATWWalucieObcejEdit, line->BruttoWWalucieObcejEdit})
            edit->installEventFilter(this);
    for (int g = 0; g < GroupCount; ++g)
        box(Group(g))->hide();
    layOut();
}

QGroupBox* TWyborKwotGlownych::box(Group group) const
{
    switch (group) {
    case Group::Vat: return VATGroupBox;
    case Group::WithoutVat: return BezVATGroupBox;
    case Group::Other: return InnaGroupBox;
    case Group::Wsto: return WSTOGroupBox;
    case Group::None: break;
    }
    return nullptr;
}

void TWyborKwotGlownych::Init()
{
    ShowVatGroup(false);
    ShowWithoutVatGroup(false);
    ShowOtherGroup(false);
    ShowWstoGroup(false);
    ShowAdvancedButton(false);
    SetTaxFree(false);
    ShowArt17Group(false);
    SetArt17Services(false);
    SetArt17Goods(false);
    BezVATOpisLabel->clear();
    InnaOpisLabel->clear();
    VAT->Clear();
    WSTO->Clear();
    BezVAT->Clear();
    Inna->Clear();
    WyborStawkiVATUE->Init();
    for (QWidget* holder : std::initializer_list<QWidget*>{VAT, WSTO, BezVAT, Inna})
        holder->setEnabled(true);
    SetVatRate(nullptr);
    SetWstoRate(nullptr);
    Kraje.WypelnijListe(KrajRozpWysComboBox);
    layOut();
}

QWidget* TWyborKwotGlownych::FocusableControl()
{
    if (IsVatGroup()) {
        if (!StawkaVATComboBox->isHidden() && StawkaVATComboBox->isEnabled())
            return StawkaVATComboBox;
        return VAT->GetFocusControl();
    }
    if (IsWithoutVatGroup())
        return BezVAT->FocusableControl();
    if (IsOtherGroup())
        return Inna->FocusableControl();
    if (IsWstoGroup())
        return WSTO->GetFocusControl();
    return nullptr;
}

void TWyborKwotGlownych::ShowVatGroup(bool show)
{
    showGroup(Group::Vat, show);
}

void TWyborKwotGlownych::ShowWithoutVatGroup(bool show)
{
    showGroup(Group::WithoutVat, show);
}

void TWyborKwotGlownych::ShowOtherGroup(bool show)
{
    showGroup(Group::Other, show);
}

void TWyborKwotGlownych::ShowWstoGroup(bool show)
{
    showGroup(Group::Wsto, show);
}

bool TWyborKwotGlownych::IsVatGroup() const
{
    return !VATGroupBox->isHidden();
}

bool TWyborKwotGlownych::IsWithoutVatGroup() const
{
    return !BezVATGroupBox->isHidden();
}

bool TWyborKwotGlownych::IsOtherGroup() const
{
    return !InnaGroupBox->isHidden();
}

bool TWyborKwotGlownych::IsWstoGroup() const
{
    return !WSTOGroupBox->isHidden();
}

bool TWyborKwotGlownych::IsAnyGroup() const
{
    return IsVatGroup() || IsWithoutVatGroup() || IsOtherGroup() || IsWstoGroup();
}

void TWyborKwotGlownych::showGroup(Group group, bool show)
{
    std::array<bool, GroupCount> before{};
    for (int g = 0; g < GroupCount; ++g)
        before[std::size_t(g)] = !box(Group(g))->isHidden();
    const bool wasShown = before[std::size_t(group)];
    box(group)->setVisible(show);
    if (show)
        for (int g = 0; g < GroupCount; ++g)
            if (Group(g) != group)
                box(Group(g))->hide();
    for (int g = 0; g < GroupCount; ++g)
        if (before[std::size_t(g)] && box(Group(g))->isHidden()) {
            PreviousGroup = Group(g);
            break;
        }
    // A hidden group keeps its amount until the next group is shown: then it moves there.
    if (show && !wasShown)
        moveAmount(PreviousGroup, group);
    layOut();
}

void TWyborKwotGlownych::moveAmount(Group from, Group to)
{
    if (from == Group::None || from == to)
        return;
    auto lineTakes = [](TLiniaVATPelna* line, TKwotaWWalucie* amount) {
        line->AssignFromAmount(*amount);
        line->Recalculate(true);
        amount->Clear();
    };
    auto lineTakesLine = [](TLiniaVATPelna* line, TLiniaVATPelna* source) {
        line->AssignFromLine(source);
        line->Recalculate(true);
        source->Clear();
    };
    auto amountTakesLine = [](TKwotaWWalucie* amount, TLiniaVATPelna* line) {
        amount->CopyFromVatLine(line);
        line->Clear();
    };
    auto amountTakes = [](TKwotaWWalucie* amount, TKwotaWWalucie* source) {
        amount->CopyFromAmount(source);
        source->Clear();
    };
    switch (to) {
    case Group::Vat:
        if (from == Group::WithoutVat) lineTakes(VAT, BezVAT);
        else if (from == Group::Other) lineTakes(VAT, Inna);
        else if (from == Group::Wsto) lineTakesLine(VAT, WSTO);
        break;
    case Group::WithoutVat:
        if (from == Group::Vat) amountTakesLine(BezVAT, VAT);
        else if (from == Group::Other) amountTakes(BezVAT, Inna);
        else if (from == Group::Wsto) amountTakesLine(BezVAT, WSTO);
        break;
    case Group::Other:
        if (from == Group::Vat) amountTakesLine(Inna, VAT);
        else if (from == Group::WithoutVat) amountTakes(Inna, BezVAT);
        else if (from == Group::Wsto) amountTakesLine(Inna, WSTO);
        break;
    case Group::Wsto:
        if (from == Group::Vat) lineTakesLine(WSTO, VAT);
        else if (from == Group::WithoutVat) lineTakes(WSTO, BezVAT);
        else if (from == Group::Other) lineTakes(WSTO, Inna);
        break;
    case Group::None: break;
    }
}

void TWyborKwotGlownych::MoveAmountsToShownGroup()
{
    if (IsVatGroup()) {
        for (TKwotaWWalucie* amount : {Inna, BezVAT})
            if (amount->IsNonZero()) {
                SetVatRate(nullptr);
                VAT->AssignFromAmount(*amount);
                amount->Clear();
            }
        if (WSTO->HasAnyAmount()) {
            SetVatRate(nullptr);
            VAT->AssignFromLine(WSTO);
            WSTO->Clear();
        }
    } else if (IsOtherGroup() || IsWithoutVatGroup()) {
        TKwotaWWalucie* shown = IsOtherGroup() ? Inna : BezVAT;
        TKwotaWWalucie* other = IsOtherGroup() ? BezVAT : Inna;
        if (VAT->HasAnyAmount()) {
            shown->CopyFromVatLine(VAT);
            VAT->Clear();
        }
        if (other->IsNonZero()) {
            shown->CopyFromAmount(other);
            other->Clear();
        }
        if (WSTO->HasAnyAmount()) {
            shown->CopyFromVatLine(WSTO);
            WSTO->Clear();
        }
    } else if (IsWstoGroup()) {
        if (VAT->HasAnyAmount()) {
            SetWstoRate(nullptr);
            WSTO->AssignFromLine(VAT);
            VAT->Clear();
        }
        for (TKwotaWWalucie* amount : {BezVAT, Inna})
            if (amount->IsNonZero()) {
                SetWstoRate(nullptr);
                WSTO->AssignFromAmount(*amount);
                amount->Clear();
            }
    }
    layOut();
}

void TWyborKwotGlownych::SetVatRate(TStawkaVATPL* rate)
{
    if (rate != VAT->GetVatRate()) {
        int found = -1;
        for (int i = 0; rate && i < StawkaVATComboBox->count(); ++i)
            if (StawkaVATComboBox->itemData(i).toInt() == rate->Indeks) {
                found = i;
                break;
            }
        StawkaVATComboBox->setCurrentIndex(found);
        VAT->SetVatRate(rate);
    }
    const bool all = rate && rate->Indeks == AsteriskRate;
    StawkaVATComboBox->setVisible(!all);
    StawkaVATPanel->setVisible(all);
    StawkaVATComboBoxSelect(StawkaVATComboBox);
}

TStawkaVATPL* TWyborKwotGlownych::GetVatRate() const
{
    if (StawkaVATComboBox->isHidden())
        return StawkiVATPL.ZnajdzPoIndeksie(AsteriskRate);
    const int index = StawkaVATComboBox->currentIndex();
    if (index < 0)
        return nullptr;
    return StawkiVATPL.ZnajdzPoIndeksie(StawkaVATComboBox->itemData(index).toInt());
}

bool TWyborKwotGlownych::HasSeveralRates() const
{
    const TStawkaVATPL* rate = GetVatRate();
    return rate && rate->Indeks == AsteriskRate;
}

void TWyborKwotGlownych::SetWstoRate(TStawkaVATUE* rate)
{
    if (rate == WSTO->GetVatRate())
        return;
    WSTO->SetVatRate(rate);
    WyborStawkiVATUE->SetRate(rate);
}

TStawkaVATUE* TWyborKwotGlownych::GetWstoRate() const
{
    return WyborStawkiVATUE->GetRate();
}

void TWyborKwotGlownych::SetTaxFree(bool taxFree)
{
    TaxFreeCheckBox->setChecked(taxFree);
}

bool TWyborKwotGlownych::GetTaxFree() const
{
    return TaxFreeCheckBox->isChecked();
}

void TWyborKwotGlownych::SetTaxFreeEnabled(bool enabled)
{
    TaxFreeCheckBox->setEnabled(enabled);
}

void TWyborKwotGlownych::setRadio(QRadioButton* button, bool checked)
{
    // Unticking an exclusive button needs the exclusivity off for the moment.
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(true);
}

void TWyborKwotGlownych::ShowArt17Group(bool show)
{
    Art17Ust1GroupBox->setVisible(show);
    if (!show) {
        setRadio(TowarRadioButton, false);
        setRadio(UslugaRadioButton, false);
    }
    layOut();
}

void TWyborKwotGlownych::SetArt17Services(bool services)
{
    setRadio(UslugaRadioButton, services);
}

bool TWyborKwotGlownych::IsArt17Services() const
{
    return UslugaRadioButton->isChecked();
}

void TWyborKwotGlownych::SetArt17Goods(bool goods)
{
    setRadio(TowarRadioButton, goods);
}

void TWyborKwotGlownych::ShowAdvancedButton(bool show)
{
    ZaawansowaneButton->setVisible(show);
    layOut();
}

void TWyborKwotGlownych::SetAdvancedButtonEnabled(bool enabled)
{
    ZaawansowaneButton->setEnabled(enabled);
}

void TWyborKwotGlownych::SetGroupDescription(const QString& text)
{
    if (IsWithoutVatGroup())
        BezVATOpisLabel->setText(text);
    else if (IsOtherGroup())
        InnaOpisLabel->setText(text);
}

bool TWyborKwotGlownych::SetDispatchCountry(const TKraj* country)
{
    if (!country || !KrajRozpWysComboBox)
        return false;
    for (int i = 0; i < KrajRozpWysComboBox->count(); ++i) {
        const auto* item = static_cast<const TKraj*>(KrajRozpWysComboBox->itemData(i).value<void*>());
        if (item && item->SymKraju == country->SymKraju) {
            KrajRozpWysComboBox->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

TKraj* TWyborKwotGlownych::GetDispatchCountry() const
{
    const int index = KrajRozpWysComboBox->currentIndex();
    return index < 0 ? nullptr : static_cast<TKraj*>(KrajRozpWysComboBox->itemData(index).value<void*>());
}

void TWyborKwotGlownych::ZaawansowaneButtonClick()
{
    if (OnAdvanced)
        OnAdvanced(ZaawansowaneButton);
}

void TWyborKwotGlownych::Art17Ust1Change(QObject* sender)
{
    if (OnArt17Change)
        OnArt17Change(sender);
}

void TWyborKwotGlownych::StawkaVATComboBoxSelect(QObject* sender)
{
    VAT->SetVatRate(GetVatRate());
    if (OnRateChange)
        OnRateChange(sender);
}

void TWyborKwotGlownych::VATStawkaVATChange(QObject*)
{
    SetVatRate(dynamic_cast<TStawkaVATPL*>(VAT->GetVatRate()));
}

void TWyborKwotGlownych::WSTOStawkaVATSelect(QObject* sender)
{
    WSTO->SetVatRate(WyborStawkiVATUE->GetRate());
    if (OnRateChange)
        OnRateChange(sender);
}

void TWyborKwotGlownych::WSTOStawkaVATChange(QObject*)
{
    SetWstoRate(dynamic_cast<TStawkaVATUE*>(WSTO->GetVatRate()));
}

QLabel* TWyborKwotGlownych::captionOf(QObject* edit) const
{
    for (auto [line, net, vat, gross] :
         {std::tuple{VAT, VATNettoStaticText, VATVATStaticText, VATBruttoStaticText},
          std::tuple{WSTO, WSTONettoStaticText, WSTOVATStaticText, WSTOBruttoStaticText}}) {
        if (edit == line->NettoWWalucieBazowejEdit || edit == line->NettoWWalucieObcejEdit)
            return net;
        if (edit == line->VATWWalucieBazowejEdit || edit == line->VATWWalucieObcejEdit)
            return vat;
        if (edit == line->BruttoWWalucieBazowejEdit || edit == line->BruttoWWalucieObcejEdit)
            return gross;
    }
    return nullptr;
}

bool TWyborKwotGlownych::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        if (QLabel* label = captionOf(watched))
            dormo::vatentry::SetCaptionBold(label, event->type() == QEvent::FocusIn);
    return QFrame::eventFilter(watched, event);
}

void TWyborKwotGlownych::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layOut();
}

void TWyborKwotGlownych::layOut()
{
    for (int g = 0; g < GroupCount; ++g)
        box(Group(g))->setGeometry(0, 0, width(), height());
    const int right = width() - 8;
    Art17Ust1GroupBox->setGeometry(right - 180, 4, 180, 40);
    ZaawansowaneButton->setGeometry(right - 100, 8, 100, 24);
    KrajRozpWysLabel->setGeometry(WyborStawkiVATUE->x() + WyborStawkiVATUE->width() + 8, 16, 70, 15);
    KrajRozpWysComboBox->setGeometry(KrajRozpWysLabel->x(), 32, 140, 22);
    WSTO->move(8, std::max(62, KrajRozpWysComboBox->y() + KrajRozpWysComboBox->height() + CaptionHeight + 4));
    // Each line's column captions stand right above it.
    for (auto [line, net, vat, gross] :
         {std::tuple{VAT, VATNettoStaticText, VATVATStaticText, VATBruttoStaticText},
          std::tuple{WSTO, WSTONettoStaticText, WSTOVATStaticText, WSTOBruttoStaticText}}) {
        const int top = line->y() - CaptionHeight - 1;
        for (auto [label, edit] : {std::pair{net, line->NettoWWalucieBazowejEdit},
                                   std::pair{vat, line->VATWWalucieBazowejEdit},
                                   std::pair{gross, line->BruttoWWalucieBazowejEdit}})
            label->setGeometry(line->x() + edit->x(), top, edit->width(), CaptionHeight);
    }
}

#include "moc_WyborKwotGlownych.cpp"
