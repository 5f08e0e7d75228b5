#include "dormo/vatrates/WyborStawkiVATUE.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "dormo/addresses/Kraje.h"
#include "dormo/vatrates/StawkiVATUE.h"

TWyborStawkiVATUE::TWyborStawkiVATUE(QWidget* owner)
    : QFrame(owner)
{
    setObjectName(QStringLiteral("WyborStawkiVATUE"));
    resize(274, 21);
    KrajLabel = new QLabel(QStringLiteral("Kraj"), this);
    KrajLabel->setObjectName(QStringLiteral("KrajLabel"));
    KrajComboBox = new QComboBox(this);
    KrajComboBox->setObjectName(QStringLiteral("KrajComboBox"));
    KrajComboBox->setMaxVisibleItems(10);
    KrajComboBox->setMinimumWidth(128);
    KrajLabel->setBuddy(KrajComboBox);
    StawkaVATLabel = new QLabel(QStringLiteral("Stawka"), this);
    StawkaVATLabel->setObjectName(QStringLiteral("StawkaVATLabel"));
    StawkaVATComboBox = new QComboBox(this);
    StawkaVATComboBox->setObjectName(QStringLiteral("StawkaVATComboBox"));
    StawkaVATComboBox->setMaxVisibleItems(10);
    StawkaVATComboBox->setMinimumWidth(66);
    StawkaVATLabel->setBuddy(StawkaVATComboBox);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(KrajLabel);
    layout->addWidget(KrajComboBox, 1);
    layout->addWidget(StawkaVATLabel);
    layout->addWidget(StawkaVATComboBox);
    connect(KrajComboBox, &QComboBox::activated, this, &TWyborStawkiVATUE::KrajComboBoxSelect);
    connect(StawkaVATComboBox, &QComboBox::activated, this, &TWyborStawkiVATUE::StawkaVATComboBoxSelect);
}

void TWyborStawkiVATUE::Init()
{
    {
        const QSignalBlocker quietCountries(KrajComboBox);
        const QSignalBlocker quietRates(StawkaVATComboBox);
        KrajComboBox->clear();
        StawkaVATComboBox->clear();
    }
    StawkiVATUE.WypelnijKraje(KrajComboBox);
    SetRate(nullptr);
}

void TWyborStawkiVATUE::SetRate(const TStawkaVATUE* rate)
{
    const TKraj* kraj = rate ? rate->KrajStawki : nullptr;
    const TKraj* wybrany = WybranyKraj();
    if (kraj && (!wybrany || wybrany->SymKraju != kraj->SymKraju))
        WybierzKraj(kraj);
    else if (!kraj && wybrany)
        KrajComboBox->setCurrentIndex(-1);
    OdswiezStawki();
    for (int i = 0; rate && i < StawkaVATComboBox->count(); ++i) {
        const auto* item = static_cast<const TStawkaVATUE*>(StawkaVATComboBox->itemData(i).value<void*>());
        if (TStawkiVATUE::CzyTaSamaStawkaUE(item, rate)) {
            StawkaVATComboBox->setCurrentIndex(i);
            break;
        }
    }
    zmiana(this);
}

TStawkaVATUE* TWyborStawkiVATUE::GetRate() const
{
    const int index = StawkaVATComboBox->currentIndex();
    return index < 0 ? nullptr : static_cast<TStawkaVATUE*>(StawkaVATComboBox->itemData(index).value<void*>());
}

int TWyborStawkiVATUE::GetRateId() const
{
    const TStawkaVATUE* rate = GetRate();
    return rate ? rate->Id : -1;
}

void TWyborStawkiVATUE::WybierzKraj(const TKraj* kraj)
{
    if (kraj) TKraje::WybierzWLiscie(KrajComboBox, kraj->SymKraju);
}

TKraj* TWyborStawkiVATUE::WybranyKraj() const
{
    const int index = KrajComboBox->currentIndex();
    return index < 0 ? nullptr : static_cast<TKraj*>(KrajComboBox->itemData(index).value<void*>());
}

void TWyborStawkiVATUE::OdswiezStawki()
{
    if (const TKraj* kraj = WybranyKraj()) {
        StawkiVATUE.WypelnijStawki(StawkaVATComboBox, kraj);
        return;
    }
    const QSignalBlocker quiet(StawkaVATComboBox);
    StawkaVATComboBox->clear();
}

void TWyborStawkiVATUE::KrajComboBoxSelect()
{
    OdswiezStawki();
}

void TWyborStawkiVATUE::StawkaVATComboBoxSelect()
{
    zmiana(StawkaVATComboBox);
}

void TWyborStawkiVATUE::zmiana(QObject* sender)
{
    if (OnZmiana && OnZmianaWlaczone) OnZmiana(sender, this);
}

#include "moc_WyborStawkiVATUE.cpp"
