#include "dormo/finance/WyborKwotyIJejRodzaju.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dormo/currencies/KwotaWWalucie.h"

TWyborKwotyIJejRodzajuNBI::TWyborKwotyIJejRodzajuNBI(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("WyborKwotyIJejRodzajuNBI"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Grupa = new QGroupBox(QStringLiteral(" Kwota "), this);
    Grupa->setObjectName(QStringLiteral("Grupa"));
    outer->addWidget(Grupa);
    m_grid = new QGridLayout(Grupa);
    m_grid->setContentsMargins(6, 2, 6, 2);
    const auto radio = [this](const char* name, const QString& text) {
        auto* button = new QRadioButton(text, Grupa);
        button->setObjectName(QLatin1String(name));
        connectKind(button);
        return button;
    };
    NettoRadioButton = radio("NettoRadioButton", QStringLiteral("Netto"));
    BruttoRadioButton = radio("BruttoRadioButton", QStringLiteral("Brutto"));
    InnaRadioButton = radio("InnaRadioButton", QStringLiteral("Inna"));
    Kwota = new TKwotaWWalucie(Grupa);
    Kwota->setObjectName(QStringLiteral("Kwota"));
    m_grid->addWidget(NettoRadioButton, 0, 0);
    m_grid->addWidget(BruttoRadioButton, 1, 0);
    m_grid->addWidget(InnaRadioButton, 2, 0);
    m_grid->addWidget(Kwota, 0, 2, 3, 1, Qt::AlignTop | Qt::AlignRight);
    m_grid->setColumnStretch(2, 1);
}

void TWyborKwotyIJejRodzajuNBI::connectKind(QRadioButton* button)
{
    // A selection, by the user or from code, is a click; a button going off is not.
    connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
        if (on && m_onKindClick)
            m_onKindClick(button);
    });
}

QList<QRadioButton*> TWyborKwotyIJejRodzajuNBI::KindButtons() const
{
    return {NettoRadioButton, BruttoRadioButton, InnaRadioButton};
}

void TWyborKwotyIJejRodzajuNBI::clear(const QList<QRadioButton*>& buttons)
{
    for (QRadioButton* button : buttons) {
        // Auto-exclusive buttons do not go off by themselves.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

QWidget* TWyborKwotyIJejRodzajuNBI::FocusableControl()
{
    for (QRadioButton* button : KindButtons())
        if (button->isEnabled() && !button->isHidden())
            return button;
    return Kwota->FocusableControl();
}

void TWyborKwotyIJejRodzajuNBI::SetKindEnabled(bool enabled)
{
    for (QRadioButton* button : {NettoRadioButton, BruttoRadioButton, InnaRadioButton})
        button->setEnabled(enabled);
}

bool TWyborKwotyIJejRodzajuNBI::GetKindEnabled() const
{
    return NettoRadioButton->isEnabled();
}

void TWyborKwotyIJejRodzajuNBI::SetKind(int kind)
{
    const QList<QRadioButton*> three{NettoRadioButton, BruttoRadioButton, InnaRadioButton};
    if (kind >= Netto && kind <= Inna)
        three[kind]->setChecked(true);
    else if (kind == None)
        clear(three);
}

int TWyborKwotyIJejRodzajuNBI::GetKind() const
{
    if (NettoRadioButton->isChecked()) return Netto;
    if (BruttoRadioButton->isChecked()) return Brutto;
    if (InnaRadioButton->isChecked()) return Inna;
    return None;
}

void TWyborKwotyIJejRodzajuNBI::SetOnKindClick(KindClick handler)
{
    m_onKindClick = std::move(handler);
}

void TWyborKwotyIJejRodzajuNBI::Reset()
{
    SetKind(Netto);
    Kwota->Clear();
}

TWyborKwotyIJejRodzajuNBIN::TWyborKwotyIJejRodzajuNBIN(QWidget* owner)
    : TWyborKwotyIJejRodzajuNBI(owner)
{
    setObjectName(QStringLiteral("WyborKwotyIJejRodzajuNBIN"));
    NabycieSTRadioButton = new QRadioButton(QStringLiteral("Nabycie Środka Trwałego"), Grupa);
    NabycieSTRadioButton->setObjectName(QStringLiteral("NabycieSTRadioButton"));
    connectKind(NabycieSTRadioButton);
    // Netto and Brutto in the first column, Inna and the asset purchase in the second.
    m_grid->removeWidget(InnaRadioButton);
    m_grid->removeWidget(Kwota);
    m_grid->addWidget(InnaRadioButton, 0, 1);
    m_grid->addWidget(NabycieSTRadioButton, 1, 1);
    m_grid->addWidget(Kwota, 0, 2, 3, 1, Qt::AlignTop | Qt::AlignRight);
    setTabOrder(NettoRadioButton, BruttoRadioButton);
    setTabOrder(BruttoRadioButton, InnaRadioButton);
    setTabOrder(InnaRadioButton, NabycieSTRadioButton);
    setTabOrder(NabycieSTRadioButton, Kwota);
}

QList<QRadioButton*> TWyborKwotyIJejRodzajuNBIN::KindButtons() const
{
    return {NettoRadioButton, BruttoRadioButton, InnaRadioButton, NabycieSTRadioButton};
}

QWidget* TWyborKwotyIJejRodzajuNBIN::FocusableControl()
{
    return TWyborKwotyIJejRodzajuNBI::FocusableControl();
}

void TWyborKwotyIJejRodzajuNBIN::SetKindEnabled(bool enabled)
{
    TWyborKwotyIJejRodzajuNBI::SetKindEnabled(enabled);
    NabycieSTRadioButton->setEnabled(enabled);
}

void TWyborKwotyIJejRodzajuNBIN::SetAmountKind(quint8 kind)
{
    const QList<QRadioButton*> four = KindButtons();
    if (kind <= NabycieST)
        four[kind]->setChecked(true);
    else if (kind == 255)
        clear(four);
}

int TWyborKwotyIJejRodzajuNBIN::GetAmountKind() const
{
    const QList<QRadioButton*> four = KindButtons();
    for (int kind = 0; kind < four.size(); ++kind)
        if (four[kind]->isChecked())
            return kind;
    return None;
}

void TWyborKwotyIJejRodzajuNBIN::SetAssetPurchaseEnabled(bool enabled)
{
    if (!enabled && NabycieSTRadioButton->isChecked())
        clear({NabycieSTRadioButton});
    NabycieSTRadioButton->setEnabled(enabled);
}

#include "moc_WyborKwotyIJejRodzaju.cpp"
