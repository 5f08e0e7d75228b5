#include "dormo/finance/WyborRozliczenia.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/finance/ListaDokumentowRozliczajacych.h"
#include "platform/editpack/PBNumEdit.h"

TWyborRozliczenia::TWyborRozliczenia(QWidget* owner)
    : TWyborTerminuPlatnosci(owner)
{
    setObjectName(QStringLiteral("WyborRozliczenia"));
    NieRozliczanyCheckbox = new QCheckBox(QStringLiteral("Nie podlega rozliczaniu"), GrupaPlatnosci);
    NieRozliczanyCheckbox->setObjectName(QStringLiteral("NieRozliczanyCheckbox"));
    m_row->insertWidget(0, NieRozliczanyCheckbox);
    m_row->insertSpacing(1, 12);
    Kurs = new TKursWalutyEdycja(GrupaPlatnosci);
    Kurs->setObjectName(QStringLiteral("Kurs"));
    Kurs->SetKindCaption(QStringLiteral("Kurs rozliczenia"));
    m_row->addWidget(Kurs);
    setTabOrder(NieRozliczanyCheckbox, DniDoZaplatyEdit);
    // Every change of the box, also from code, is a click.
    connect(NieRozliczanyCheckbox, &QCheckBox::toggled, this,
            [this] { NieRozliczanyCheckboxClick(NieRozliczanyCheckbox); });
    UpdateControls();
}

void TWyborRozliczenia::SetNotSettled(bool notSettled)
{
    if (NieRozliczanyCheckbox->isChecked() == notSettled)
        return;
    NieRozliczanyCheckbox->setChecked(notSettled);
    UpdateControls();
}

bool TWyborRozliczenia::GetNotSettled() const
{
    return NieRozliczanyCheckbox->isChecked();
}

bool TWyborRozliczenia::IsImmediateForeignSettlement() const
{
    return IsSettled() && GetDaysToPay() == 0 && m_currency != kBaseCurrency;
}

void TWyborRozliczenia::SetEnabled(bool enabled)
{
    if (!enabled && IsSettled())
        SetSettled(false);
    setEnabled(enabled);
}

void TWyborRozliczenia::SetCurrency(const QString& symbol)
{
    if (symbol == m_currency)
        return;
    m_currency = symbol;
    Kurs->SetCurrency(symbol);
    UpdateControls();
}

void TWyborRozliczenia::NieRozliczanyCheckboxClick(QObject* sender)
{
    if (sender == NieRozliczanyCheckbox && NieRozliczanyCheckbox->isChecked() && GetDaysToPay() != 0)
        SetDaysToPay(0);
    UpdateControls();
    if (OnRozliczanyChange)
        OnRozliczanyChange(sender);
}

void TWyborRozliczenia::UpdateControls()
{
    TWyborTerminuPlatnosci::UpdateControls();
    // The base constructor runs this before the box exists.
    if (!NieRozliczanyCheckbox)
        return;
    const bool settled = IsSettled();
    const bool enabled = isEnabled();
    DniDoZaplatyEdit->setEnabled(enabled && settled);
    const bool picker = settled && (GetDaysToPay() > 0 || CalendarDroppedDown());
    DataPlatnosciEdit->setVisible(picker);
    DataPlatnosciEdit->setEnabled(enabled && picker);
    UplywaDniaLabel->setVisible(picker);
    ZaplaconoPanel->setVisible(settled && !picker);
    Kurs->setVisible(IsImmediateForeignSettlement());
}

QWidget* TWyborRozliczenia::FocusableControl()
{
    const auto focusable = [](QWidget* control) { return control->isEnabled() && !control->isHidden(); };
    for (QWidget* control : {static_cast<QWidget*>(NieRozliczanyCheckbox), static_cast<QWidget*>(DniDoZaplatyEdit),
                             static_cast<QWidget*>(DataPlatnosciEdit)})
        if (focusable(control))
            return control;
    return Kurs->FocusableControl();
}

void TWyborRozliczenia::Reset()
{
    TWyborTerminuPlatnosci::Reset();
    SetNotSettled(true);
    Kurs->ResetRate(true);
}

bool TWyborRozliczenia::Focused() const
{
    const QWidget* focus = focusWidget();
    return TWyborTerminuPlatnosci::Focused() || NieRozliczanyCheckbox->hasFocus() ||
           (focus && (focus == Kurs || Kurs->isAncestorOf(focus)) && focus->hasFocus());
}

TWyborRozliczeniaZLista::TWyborRozliczeniaZLista(QWidget* owner)
    : TWyborRozliczenia(owner)
{
    setObjectName(QStringLiteral("WyborRozliczeniaZLista"));
    Dokumenty = new TListaDokumentowRozliczajacych(this);
    Dokumenty->setObjectName(QStringLiteral("Dokumenty"));
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->addWidget(Dokumenty, 1);
}

void TWyborRozliczeniaZLista::SetCurrency(const QString& symbol)
{
    TWyborRozliczenia::SetCurrency(symbol);
    // The list's currency columns follow every time, also for the same symbol.
    Dokumenty->SetCurrency(symbol);
}

void TWyborRozliczeniaZLista::Reset()
{
    TWyborRozliczenia::Reset();
    Dokumenty->Reset();
}

#include "moc_WyborRozliczenia.cpp"
