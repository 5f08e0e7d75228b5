#include "dormo/currencies/KursWalutyEdycja.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QLabel>

#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "dormo/vatregisters/VatLineRules.h"
#include "platform/editpack/PBNumEdit.h"

using dormo::vat::ExchangeRateFollower;
using dormo::vat::Hold;

TKursWalutyEdycja::TKursWalutyEdycja(QWidget* parent)
    : QFrame(parent), m_followers(*this)
{
    setObjectName(QStringLiteral("KursWalutyEdycja"));
    resize(230, 23);
    RodzajLabel = new QLabel(QStringLiteral("Rodzaj"), this);
    RodzajLabel->setObjectName(QStringLiteral("RodzajLabel"));
    RodzajLabel->setGeometry(0, 3, 30, 17);
    WartoscEdit = new TPBNumEdit(this);
    WartoscEdit->setObjectName(QStringLiteral("WartoscEdit"));
    WartoscEdit->SetDecimals(4);
    WartoscEdit->SetValue(1);
    WartoscEdit->setGeometry(32, 1, 80, 21);
    PrzelicznikLabel = new QLabel(QStringLiteral("przel."), this);
    PrzelicznikLabel->setObjectName(QStringLiteral("PrzelicznikLabel"));
    PrzelicznikLabel->setGeometry(116, 3, 34, 17);
    PrzelicznikEdit = new TPBNumEdit(this);
    PrzelicznikEdit->setObjectName(QStringLiteral("PrzelicznikEdit"));
    PrzelicznikEdit->SetDecimals(0);
    PrzelicznikEdit->SetValue(1);
    PrzelicznikEdit->setGeometry(152, 1, 76, 21);
    connect(WartoscEdit, &TPBNumEdit::ValueChanged, this, &TKursWalutyEdycja::WartoscEditChange);
    connect(PrzelicznikEdit, &TPBNumEdit::ValueChanged, this, &TKursWalutyEdycja::PrzelicznikEditChange);
    UpdateState();
}

TKursWalutyEdycja::~TKursWalutyEdycja()
{
    // The edits must not run the change handling while the frame is half destroyed.
    WartoscEdit->disconnect(this);
    PrzelicznikEdit->disconnect(this);
}

bool TKursWalutyEdycja::isCurrencyForeign() const
{
    return !m_symbol.isEmpty() && m_symbol != kBaseCurrency;
}

void TKursWalutyEdycja::ResetRate(bool setDefaults)
{
    if (!setDefaults) return;
    WartoscEdit->SetValue(m_symbol == kBaseCurrency ? 1.0 : 0.0);
    PrzelicznikEdit->SetValue(1);
}

void TKursWalutyEdycja::setEnabledIfDiffers(QWidget* widget, bool enabled)
{
    if (widget->isEnabledTo(widget->parentWidget()) != enabled) widget->setEnabled(enabled);
}

void TKursWalutyEdycja::UpdateState()
{
    const bool active = isEnabled() && isCurrencyForeign();
    for (QWidget* widget : {static_cast<QWidget*>(RodzajLabel), static_cast<QWidget*>(WartoscEdit),
                            static_cast<QWidget*>(PrzelicznikLabel), static_cast<QWidget*>(PrzelicznikEdit)})
        setEnabledIfDiffers(widget, active);
}

void TKursWalutyEdycja::SetCurrency(const QString& symbol)
{
    if (symbol == m_symbol) return;
    m_symbol = symbol;
    // The followers get the new unit rate while they still hold the old currency, so an amount
    // switched to the base currency keeps the value it had there.
    if (!isCurrencyForeign()) ResetRate(true);
    UpdateState();
    passCurrency();
}

QWidget* TKursWalutyEdycja::FocusableControl()
{
    for (QWidget* control : {static_cast<QWidget*>(WartoscEdit), static_cast<QWidget*>(PrzelicznikEdit)})
        if (control->isVisible() && control->isEnabled()) return control;
    return nullptr;
}

void TKursWalutyEdycja::Init()
{
    ResetRate(true);
    m_symbol.clear();
}

void TKursWalutyEdycja::SetRate(double value)
{
    if (value == GetRate()) return;
    ResetRate(false);
    {
        const auto programmatic = Hold(m_programmaticChange, true);
        WartoscEdit->SetValue(value);
    }
    UpdateState();
}

double TKursWalutyEdycja::GetRate() const
{
    return WartoscEdit->Value();
}

double TKursWalutyEdycja::GetUnitRate() const
{
    const int multiplier = GetMultiplier();
    return multiplier == 0 ? GetRate() : GetRate() / multiplier;
}

void TKursWalutyEdycja::SetMultiplier(int multiplier)
{
    if (multiplier == GetMultiplier()) return;
    ResetRate(false);
    {
        const auto programmatic = Hold(m_programmaticChange, true);
        PrzelicznikEdit->SetValue(multiplier);
    }
    UpdateState();
}

int TKursWalutyEdycja::GetMultiplier() const
{
    return int(std::trunc(PrzelicznikEdit->Value()));
}

bool TKursWalutyEdycja::IsRateMissing() const
{
    return m_symbol != kBaseCurrency && (GetRate() == 0 || GetMultiplier() == 0);
}

bool TKursWalutyEdycja::IsRateUnity() const
{
    return m_symbol != kBaseCurrency && GetRate() == 1 && GetMultiplier() == 1;
}

QString TKursWalutyEdycja::GetKindCaption() const
{
    return RodzajLabel->text();
}

void TKursWalutyEdycja::SetKindCaption(const QString& caption)
{
    RodzajLabel->setText(caption);
}

bool TKursWalutyEdycja::typedInto(const TPBNumEdit* edit)
{
    return edit->hasFocus() || edit->TakingTypedText();
}

void TKursWalutyEdycja::WartoscEditChange()
{
    rateChanged(WartoscEdit);
}

void TKursWalutyEdycja::PrzelicznikEditChange()
{
    // The multiplier is a whole number from 1 to 1 000 000 000: a typed value outside that is
    // brought back into it (which runs this handler again with the corrected value).
    if (typedInto(PrzelicznikEdit)) {
        const double typed = PrzelicznikEdit->Value();
        const double allowed = std::clamp(std::trunc(typed), 1.0, MaxMultiplier);
        if (allowed != typed) {
            PrzelicznikEdit->SetValue(allowed);
            return;
        }
    }
    rateChanged(PrzelicznikEdit);
}

void TKursWalutyEdycja::rateChanged(TPBNumEdit* sender)
{
    if (typedInto(sender) || m_programmaticChange) ResetRate(false);
    UpdateState();
    passRate();
    if (OnChange) OnChange(sender, this);
}

void TKursWalutyEdycja::passRate()
{
    const double unitRate = GetUnitRate();
    // A follower's reaction never attaches or detaches; a copy keeps the walk safe regardless.
    const std::vector<ExchangeRateFollower*> followers = m_followers.Followers();
    for (ExchangeRateFollower* follower : followers)
        follower->FollowUnitRate(unitRate);
}

void TKursWalutyEdycja::passCurrency()
{
    const std::vector<ExchangeRateFollower*> followers = m_followers.Followers();
    for (ExchangeRateFollower* follower : followers)
        follower->FollowCurrency(m_symbol);
}

void TKursWalutyEdycja::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) UpdateState();
}

void TKursWalutyEdycja::attach(ExchangeRateFollower* follower)
{
    if (follower) m_followers.Attach(*follower, m_symbol, GetUnitRate());
}

void TKursWalutyEdycja::detach(ExchangeRateFollower* follower)
{
    if (follower) m_followers.Detach(*follower);
}

void TKursWalutyEdycja::DetachFollower(ExchangeRateFollower& follower)
{
    m_followers.Detach(follower);
}

void TKursWalutyEdycja::AttachAmount(TKwotaWWalucie* amount) { attach(amount); }
void TKursWalutyEdycja::DetachAmount(TKwotaWWalucie* amount) { detach(amount); }
void TKursWalutyEdycja::AttachVatLineFull(TLiniaVATPelna* line) { attach(line); }
void TKursWalutyEdycja::DetachVatLineFull(TLiniaVATPelna* line) { detach(line); }
void TKursWalutyEdycja::AttachVatLineSum(TLiniaVATSuma* sum) { attach(sum); }
void TKursWalutyEdycja::DetachVatLineSum(TLiniaVATSuma* sum) { detach(sum); }
void TKursWalutyEdycja::AttachVatMargin(ExchangeRateFollower* margin) { attach(margin); }
void TKursWalutyEdycja::DetachVatMargin(ExchangeRateFollower* margin) { detach(margin); }

#include "moc_KursWalutyEdycja.cpp"
