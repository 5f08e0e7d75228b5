#include "dormo/vatentry/WyborVATMarza.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/vatentry/CaptionFont.h"
#include "dormo/vatregisters/VatLineRules.h"
#include "platform/editpack/PBNumEdit.h"

TWyborVATMarza::TWyborVATMarza(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("WyborVATMarza"));
    resize(527, 92);
    ObliczeniaGroupBox = new QGroupBox(this);
    ObliczeniaGroupBox->setObjectName(QStringLiteral("ObliczeniaGroupBox"));
    AktywnaCheckBox = new QCheckBox(QStringLiteral("VAT marża "), this);
    AktywnaCheckBox->setObjectName(QStringLiteral("AktywnaCheckBox"));
    AktywnaCheckBox->setGeometry(8, 0, 90, 17);
    BruttoStaticText = new QLabel(QStringLiteral("Brutto: "), ObliczeniaGroupBox);
    BruttoStaticText->setObjectName(QStringLiteral("BruttoStaticText"));
    auto makeAmount = [this](const QString& name, const QString& caption, QLabel*& label) {
        label = new QLabel(caption, ObliczeniaGroupBox);
        label->setObjectName(name + QStringLiteral("Label"));
        auto* amount = new TKwotaWWalucie(ObliczeniaGroupBox);
        amount->setObjectName(name);
        amount->KwotaWWalucieBazowejEdit->installEventFilter(this);
        amount->KwotaWWalucieObcejEdit->installEventFilter(this);
        return amount;
    };
    Sprzedaz = makeAmount(QStringLiteral("Sprzedaz"), QStringLiteral(" Sprzedaż "), SprzedazLabel);
    MinusStaticText = new QLabel(QStringLiteral("-"), ObliczeniaGroupBox);
    MinusStaticText->setObjectName(QStringLiteral("MinusStaticText"));
    Zakup = makeAmount(QStringLiteral("Zakup"), QStringLiteral(" Zakup "), ZakupLabel);
    EqualStaticText = new QLabel(QStringLiteral("="), ObliczeniaGroupBox);
    EqualStaticText->setObjectName(QStringLiteral("EqualStaticText"));
    Wynik = makeAmount(QStringLiteral("Wynik"), QStringLiteral(" Marża "), MarzaLabel);
    MarzaLabel->setObjectName(QStringLiteral("MarzaLabel"));
    KsiegujGroupBox = new QGroupBox(QStringLiteral(" Księguj "), this);
    KsiegujGroupBox->setObjectName(QStringLiteral("KsiegujGroupBox"));
    KsiegujZNettoRadioButton = new QRadioButton(QStringLiteral("Netto"), KsiegujGroupBox);
    KsiegujZNettoRadioButton->setObjectName(QStringLiteral("KsiegujZNettoRadioButton"));
    KsiegujZNettoRadioButton->setToolTip(QStringLiteral("Księguj kwotę netto marży"));
    KsiegujZNettoRadioButton->setGeometry(8, 20, 70, 18);
    KsiegujZBruttoRadioButton = new QRadioButton(QStringLiteral("Brutto"), KsiegujGroupBox);
    KsiegujZBruttoRadioButton->setObjectName(QStringLiteral("KsiegujZBruttoRadioButton"));
    KsiegujZBruttoRadioButton->setToolTip(QStringLiteral("Księguj sprzedaż brutto - VAT marża"));
    KsiegujZBruttoRadioButton->setGeometry(8, 44, 70, 18);

    Sprzedaz->OnChange = [this](QObject* sender) { OnSprzedazZakupChange(sender); };
    Zakup->OnChange = [this](QObject* sender) { OnSprzedazZakupChange(sender); };
    Wynik->OnChange = [this](QObject* sender) { OnWartoscChange(sender); };
    connect(AktywnaCheckBox, &QCheckBox::toggled, this, [this] { OnWartoscChange(AktywnaCheckBox); });
    // A button ticked by code reports as a click does; the one unticked by its partner does not
    // report again.
    connect(KsiegujZNettoRadioButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnWartoscChange(KsiegujZNettoRadioButton);
    });
    connect(KsiegujZBruttoRadioButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnWartoscChange(KsiegujZBruttoRadioButton);
    });
    refresh();
}

TWyborVATMarza::~TWyborVATMarza()
{
    LeaveRateSource();
}

void TWyborVATMarza::Init()
{
    SetActive(false);
    refresh();
    Sprzedaz->Clear();
    Zakup->Clear();
    Wynik->Clear();
    untickBookingButtons();
}

void TWyborVATMarza::SetActive(bool active)
{
    if (active == IsActive())
        return;
    AktywnaCheckBox->setChecked(active);
    refresh();
}

bool TWyborVATMarza::IsActive() const
{
    return !isHidden() && AktywnaCheckBox->isChecked();
}

void TWyborVATMarza::SetActiveEnabled(bool enabled)
{
    if (enabled == IsActiveEnabled())
        return;
    AktywnaCheckBox->setEnabled(enabled);
    refresh();
}

bool TWyborVATMarza::IsActiveEnabled() const
{
    return !isHidden() && AktywnaCheckBox->isEnabledTo(const_cast<TWyborVATMarza*>(this));
}

bool TWyborVATMarza::IsMarginSale() const
{
    return IsActive() && Kierunek == 1;
}

bool TWyborVATMarza::IsMarginPurchase() const
{
    return IsActive() && Kierunek == 2;
}

void TWyborVATMarza::SetDirection(int direction)
{
    if (direction == Kierunek)
        return;
    Kierunek = std::uint8_t(direction);
    refresh();
}

void TWyborVATMarza::SetBookFrom(int bookFrom)
{
    if (bookFrom != KsiegujZ) {
        KsiegujZ = std::uint8_t(bookFrom);
        // The booking group shows for the stored choice first, so ticking its button reads back
        // the same choice.
        refresh();
        if (KsiegujZ == 1 && !KsiegujZNettoRadioButton->isChecked())
            KsiegujZNettoRadioButton->setChecked(true);
        if (KsiegujZ == 2 && !KsiegujZBruttoRadioButton->isChecked())
            KsiegujZBruttoRadioButton->setChecked(true);
        if (KsiegujZ == 0)
            untickBookingButtons();
    }
    refresh();
}

void TWyborVATMarza::SetCurrency(const QString& symbol)
{
    Sprzedaz->SetCurrency(symbol);
    Zakup->SetCurrency(symbol);
    Wynik->SetCurrency(symbol);
    refresh();
}

void TWyborVATMarza::SetRate(double unitRate)
{
    Sprzedaz->SetRate(unitRate);
    Zakup->SetRate(unitRate);
    Wynik->SetRate(unitRate);
}

QWidget* TWyborVATMarza::FocusableControl()
{
    if (Sprzedaz->isEnabled())
        return Sprzedaz->FocusableControl();
    if (AktywnaCheckBox->isEnabled())
        return AktywnaCheckBox;
    return nullptr;
}

void TWyborVATMarza::OnSprzedazZakupChange(QObject*)
{
    if (!IsMarginSale())
        return;
    const double saleBase = Sprzedaz->GetKwotaWWalucieBazowej();
    const double purchaseBase = Zakup->GetKwotaWWalucieBazowej();
    const double saleForeign = Sprzedaz->GetKwotaWWalucieObcej();
    const double purchaseForeign = Zakup->GetKwotaWWalucieObcej();
    // Both amounts are to the grosz: the difference is taken to the grosz too, so no binary
    // remainder of the subtraction reaches the margin.
    double marginBase = dormo::vat::Round2(saleBase - purchaseBase);
    double marginForeign = dormo::vat::Round2(saleForeign - purchaseForeign);
    // A purchase dearer than the sale gives no margin; a correction (a sale or purchase that is
    // not positive) keeps its negative margin.
    if ((marginBase < 0 && saleBase > 0 && purchaseBase > 0) ||
        (marginForeign < 0 && saleForeign > 0 && purchaseForeign > 0)) {
        marginBase = 0;
        marginForeign = 0;
    }
    if (Wynik->GetKwotaWWalucieBazowej() != marginBase)
        Wynik->SetKwotaWWalucieBazowej(marginBase);
    if (Wynik->GetKwotaWWalucieObcej() != marginForeign)
        Wynik->SetKwotaWWalucieObcej(marginForeign);
}

void TWyborVATMarza::OnWartoscChange(QObject* sender)
{
    // A choice not made yet (255) stays not made until a button is ticked, so the booking group
    // of a new margin sale shows before the user has chosen.
    const bool netto = KsiegujZNettoRadioButton->isChecked();
    const bool brutto = KsiegujZBruttoRadioButton->isChecked();
    if (KsiegujZ != 255 || netto || brutto) {
        if (KsiegujGroupBox->isHidden())
            KsiegujZ = 0;
        else
            KsiegujZ = netto ? 1 : brutto ? 2 : 0;
    }
    refresh();
    if (!IsMarginSale()) {
        for (TKwotaWWalucie* amount : {Sprzedaz, Zakup, Wynik})
            if (amount->IsNonZero())
                amount->Clear();
    }
    if (OnZmiana && PowiadamiajOZmianach)
        OnZmiana(sender);
}

void TWyborVATMarza::untickBookingButtons()
{
    for (QRadioButton* button : {KsiegujZNettoRadioButton, KsiegujZBruttoRadioButton}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void TWyborVATMarza::refresh()
{
    const bool sale = IsMarginSale();
    const bool saleDirection = Kierunek == 1;
    for (QWidget* control : std::initializer_list<QWidget*>{BruttoStaticText, SprzedazLabel, Sprzedaz, MinusStaticText,
                                                            ZakupLabel, Zakup, EqualStaticText, MarzaLabel, Wynik,
                                                            KsiegujGroupBox, KsiegujZNettoRadioButton,
                                                            KsiegujZBruttoRadioButton}) {
        control->setEnabled(sale);
        control->setVisible(saleDirection);
    }
    KsiegujGroupBox->setVisible(saleDirection && KsiegujZ != 0);
    // Layout: the calculation takes the width the booking group leaves.
    const int groupWidth = 90;
    KsiegujGroupBox->setGeometry(width() - groupWidth, 6, groupWidth, height() - 6);
    const int calcRight = KsiegujGroupBox->isHidden() ? width() : KsiegujGroupBox->x() - 4;
    ObliczeniaGroupBox->setGeometry(0, 8, calcRight, height() - 8);
    const int amountTop = 30;
    const int amountWidth = std::max(60, (calcRight - 60) / 3);
    int x = 50;
    for (auto [label, amount] : {std::pair{SprzedazLabel, Sprzedaz}, {ZakupLabel, Zakup}, {MarzaLabel, Wynik}}) {
        amount->setGeometry(x, amountTop, amountWidth - 12, amount->height());
        label->setGeometry(x, amountTop - 16, amountWidth - 12, 15);
        x += amountWidth;
    }
    auto centre = [](QLabel* text, const TKwotaWWalucie* amount, int left) {
        const int textHeight = text->sizeHint().height();
        text->setGeometry(left, amount->y() + amount->height() / 2 - textHeight / 2 + 1, 40, textHeight);
    };
    centre(BruttoStaticText, Sprzedaz, 6);
    centre(MinusStaticText, Zakup, Zakup->x() - 10);
    centre(EqualStaticText, Wynik, Wynik->x() - 10);
    AktywnaCheckBox->raise();
}

void TWyborVATMarza::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    refresh();
}

QLabel* TWyborVATMarza::labelOf(QObject* edit) const
{
    if (edit == Sprzedaz->KwotaWWalucieBazowejEdit || edit == Sprzedaz->KwotaWWalucieObcejEdit)
        return SprzedazLabel;
    if (edit == Zakup->KwotaWWalucieBazowejEdit || edit == Zakup->KwotaWWalucieObcejEdit)
        return ZakupLabel;
    if (edit == Wynik->KwotaWWalucieBazowejEdit || edit == Wynik->KwotaWWalucieObcejEdit)
        return MarzaLabel;
    return nullptr;
}

bool TWyborVATMarza::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        if (QLabel* label = labelOf(watched))
            dormo::vatentry::SetCaptionBold(label, event->type() == QEvent::FocusIn);
    return QFrame::eventFilter(watched, event);
}

#include "moc_WyborVATMarza.cpp"
