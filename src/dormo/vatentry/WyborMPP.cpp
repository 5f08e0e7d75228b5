#include "dormo/vatentry/WyborMPP.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "dormo/core/Globals.h"
#include "platform/editpack/PBNumEdit.h"

namespace {
constexpr int FlatRateRegister = 3;
}

TWyborMPP::TWyborMPP(QWidget* parent) : QFrame(parent), KwotaVATWpisywana(TAktualnaFirma::IdRodzaju == FlatRateRegister)
{
    setObjectName(QStringLiteral("WyborMPP"));
    setToolTip(QStringLiteral("Metoda Podzielonej Płatności"));
    resize(653, 153);
    RodzajRadioGroup = new QGroupBox(QStringLiteral(" Rodzaj MPP "), this);
    RodzajRadioGroup->setObjectName(QStringLiteral("RodzajRadioGroup"));
    RodzajRadioGroup->setGeometry(4, 2, 300, 48);
    RodzajButtons = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("Brak"), QStringLiteral("Obowiązkowy"), QStringLiteral("Dobrowolny")};
    for (int kind = 0; kind < 3; ++kind) {
        auto* button = new QRadioButton(captions[kind], RodzajRadioGroup);
        button->setObjectName(QStringLiteral("RodzajRadioGroup%1").arg(kind));
        const int left[] = {8, 76, 194};
        const int width[] = {66, 116, 100};
        button->setGeometry(left[kind], 22, width[kind], 20);
        RodzajButtons->addButton(button, kind);
    }
    KwotaVATLabel = new QLabel(QStringLiteral("Kwota VAT (całkowita)"), this);
    KwotaVATLabel->setObjectName(QStringLiteral("KwotaVATLabel"));
    KwotaVATLabel->setGeometry(312, 6, 150, 16);
    KwotaVATEdit = new TPBNumEdit(this);
    KwotaVATEdit->setObjectName(QStringLiteral("KwotaVATEdit"));
    KwotaVATEdit->setGeometry(312, 24, 130, 22);
    KwotaVATLabel->setBuddy(KwotaVATEdit);
    KwotaDobrowolnaLabel = new QLabel(QStringLiteral("Kwota VAT(obowiązkowa MPP)"), this);
    KwotaDobrowolnaLabel->setObjectName(QStringLiteral("KwotaDobrowolnaLabel"));
    KwotaDobrowolnaLabel->setGeometry(466, 6, 185, 16);
    KwotaDobrowolnaEdit = new TPBNumEdit(this);
    KwotaDobrowolnaEdit->setObjectName(QStringLiteral("KwotaDobrowolnaEdit"));
    KwotaDobrowolnaEdit->setGeometry(466, 24, 130, 22);
    KwotaDobrowolnaLabel->setBuddy(KwotaDobrowolnaEdit);
    Label1 = new QLabel(QStringLiteral("Obowiązkowe - oznacza transakcję zgodną z art. 106e ust.1 pkt. 18a ustawy o VAT. "),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(4, 54, 645, 36);
    Label2 = new QLabel(QStringLiteral("Zaznaczenie opcji \"Obowiązkowe\" w przypadku dokumentów sprzedaży spowoduje "
                                       "zaznaczenie pozycji 69 w deklaracji VAT-7 lub VAT-7K"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setGeometry(4, 94, 645, 36);

    connect(RodzajButtons, &QButtonGroup::idClicked, this, [this] { RodzajRadioGroupClick(); });
    connect(KwotaVATEdit, &TPBNumEdit::ValueChanged, this, [this] { KwotaVATEditChange(); });
    connect(KwotaDobrowolnaEdit, &TPBNumEdit::ValueChanged, this, [this] { KwotaDobrowolnaEditChange(); });
    refresh();
}

void TWyborMPP::Init()
{
    SetKind(Brak);
    SetVatAmount(0);
    SetMandatoryVatAmount(0);
}

void TWyborMPP::SetKind(int kind)
{
    if (kind == GetKind())
        return;
    if (QAbstractButton* button = RodzajButtons->button(kind))
        button->setChecked(true);
    RodzajRadioGroupClick();
}

int TWyborMPP::GetKind() const
{
    return RodzajButtons->checkedId();
}

void TWyborMPP::SetVatAmount(double amount)
{
    // The edit's change handling runs from its change signal.
    if (KwotaVATEdit->Value() != amount)
        KwotaVATEdit->SetValue(amount);
}

double TWyborMPP::GetVatAmount() const
{
    return KwotaVATEdit->Value();
}

void TWyborMPP::SetMandatoryVatAmount(double amount)
{
    if (KwotaDobrowolnaEdit->Value() != amount)
        KwotaDobrowolnaEdit->SetValue(amount);
}

double TWyborMPP::GetMandatoryVatAmount() const
{
    return KwotaDobrowolnaEdit->Value();
}

bool TWyborMPP::Focused() const
{
    if (hasFocus() || KwotaVATEdit->hasFocus() || KwotaDobrowolnaEdit->hasFocus() || RodzajRadioGroup->hasFocus())
        return true;
    for (QAbstractButton* button : RodzajButtons->buttons())
        if (button->hasFocus())
            return true;
    return false;
}

void TWyborMPP::RodzajRadioGroupClick()
{
    changed(RodzajRadioGroup);
}

void TWyborMPP::KwotaVATEditChange()
{
    changed(KwotaVATEdit);
}

void TWyborMPP::KwotaDobrowolnaEditChange()
{
    changed(KwotaDobrowolnaEdit);
}

void TWyborMPP::changed(QObject* control)
{
    refresh();
    if (OnZmiana && PowiadamiajOZmianach)
        OnZmiana(control, this);
}

void TWyborMPP::refresh()
{
    const bool enabled = isEnabled();
    const int kind = GetKind();
    RodzajRadioGroup->setEnabled(enabled);
    KwotaVATEdit->setEnabled(enabled && KwotaVATWpisywana);
    KwotaDobrowolnaEdit->setEnabled(enabled && (kind == Obowiazkowy || kind == Dobrowolny));
    KwotaDobrowolnaEdit->setVisible(enabled && kind == Obowiazkowy);
    KwotaDobrowolnaLabel->setVisible(enabled && kind == Obowiazkowy);
}

void TWyborMPP::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        refresh();
}

#include "moc_WyborMPP.cpp"
