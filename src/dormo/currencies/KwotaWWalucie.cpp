#include "dormo/currencies/KwotaWWalucie.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "dormo/vatregisters/VatLineRules.h"
#include "platform/editpack/PBNumEdit.h"

using dormo::vat::Hold;
using dormo::vat::Round2;
using dormo::vat::SameExchangeRate;

namespace {

TPBNumEdit* amountEdit(QWidget* parent, const char* name)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimals(2);
    return edit;
}

bool typedInto(const TPBNumEdit* edit)
{
    return edit->hasFocus() || edit->TakingTypedText();
}

} // namespace

TKwotaWWalucie::TKwotaWWalucie(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("KwotaWWalucie"));
    resize(130, 48);
    m_editableColor = palette().color(QPalette::Base);
    m_computedColor = palette().color(QPalette::Button);
    KwotaWWalucieObcejEdit = amountEdit(this, "KwotaWWalucieObcejEdit");
    KwotaWWalucieObcejEdit->setGeometry(0, 0, 95, 21);
    SymbolWalutyLabel = new QLabel(QStringLiteral("EUR"), this);
    SymbolWalutyLabel->setObjectName(QStringLiteral("SymbolWalutyLabel"));
    SymbolWalutyLabel->setGeometry(98, 0, 32, 21);
    KwotaWWalucieBazowejEdit = amountEdit(this, "KwotaWWalucieBazowejEdit");
    KwotaWWalucieBazowejEdit->setGeometry(0, 26, 95, 21);
    connect(KwotaWWalucieObcejEdit, &TPBNumEdit::ValueChanged, this,
            [this] { KwotaWWalucieObcejEditChange(KwotaWWalucieObcejEdit); });
    connect(KwotaWWalucieBazowejEdit, &TPBNumEdit::ValueChanged, this,
            [this] { KwotaWWalucieBazowejEditChange(KwotaWWalucieBazowejEdit); });
    SymbolWalutyLabel->clear();
    UpdateLayout();
}

TKwotaWWalucie::~TKwotaWWalucie()
{
    KwotaWWalucieObcejEdit->disconnect(this);
    KwotaWWalucieBazowejEdit->disconnect(this);
    LeaveRateSource();
}

QWidget* TKwotaWWalucie::FocusableControl()
{
    for (QWidget* control :
         {static_cast<QWidget*>(KwotaWWalucieObcejEdit), static_cast<QWidget*>(KwotaWWalucieBazowejEdit)})
        if (control->isVisible() && control->isEnabled()) return control;
    return nullptr;
}

void TKwotaWWalucie::SetBaseEditable(bool editable)
{
    if (m_baseEditable == editable) return;
    m_baseEditable = editable;
    UpdateLayout();
}

void TKwotaWWalucie::SetForeign(bool foreign)
{
    if (m_foreign == foreign) return;
    m_foreign = foreign;
    UpdateLayout();
}

void TKwotaWWalucie::SetCurrency(const QString& symbol)
{
    if (symbol == m_symbol) return;
    const bool wasForeign = m_foreign;
    m_symbol = symbol;
    SymbolWalutyLabel->setText(symbol);
    m_foreign = symbol != kBaseCurrency;
    // The number the user typed stays in the field that is visible after the switch.
    if (wasForeign && !m_foreign) {
        const double foreign = GetKwotaWWalucieObcej();
        SetAmounts(Round2(foreign * m_unitRate), foreign);
    } else if (!wasForeign && m_foreign) {
        const double base = GetKwotaWWalucieBazowej();
        SetAmounts(base, Round2(base * m_unitRate));
    }
    UpdateLayout();
}

void TKwotaWWalucie::SetRate(double unitRate)
{
    if (unitRate == m_unitRate) return;
    m_unitRate = unitRate;
    const auto force = Hold(ForceRecalculation, true);
    if (m_foreign)
        KwotaWWalucieObcejEditChange(this);
    else
        KwotaWWalucieBazowejEditChange(this);
}

void TKwotaWWalucie::SetKwotaWWalucieBazowej(double amount)
{
    if (KwotaWWalucieBazowejEdit->Value() != amount) KwotaWWalucieBazowejEdit->SetValue(amount);
}

double TKwotaWWalucie::GetKwotaWWalucieBazowej() const
{
    return KwotaWWalucieBazowejEdit->Value();
}

void TKwotaWWalucie::SetKwotaWWalucieObcej(double amount)
{
    if (KwotaWWalucieObcejEdit->Value() != amount) KwotaWWalucieObcejEdit->SetValue(amount);
}

double TKwotaWWalucie::GetKwotaWWalucieObcej() const
{
    return KwotaWWalucieObcejEdit->Value();
}

void TKwotaWWalucie::SetEditableColor(const QColor& color)
{
    if (m_editableColor == color) return;
    m_editableColor = color;
    UpdateLayout();
}

void TKwotaWWalucie::SetComputedColor(const QColor& color)
{
    if (m_computedColor == color) return;
    m_computedColor = color;
    UpdateLayout();
}

void TKwotaWWalucie::SetKwotaWWalucieBazowejProduct(double a, double b)
{
    SetKwotaWWalucieBazowej(Round2(a * b));
}

double TKwotaWWalucie::GetKwotaWWalucieBazowejAtRate(double unitRate) const
{
    return m_foreign ? Round2(GetKwotaWWalucieObcej() * unitRate) : GetKwotaWWalucieBazowej();
}

void TKwotaWWalucie::UpdateLayout()
{
    const int height = KwotaWWalucieObcejEdit->height();
    const int baseTop = m_foreign ? KwotaWWalucieObcejEdit->geometry().bottom() + 1 + 5 : 0;
    KwotaWWalucieBazowejEdit->setGeometry(KwotaWWalucieBazowejEdit->x(), baseTop, KwotaWWalucieBazowejEdit->width(),
                                          height);
    SymbolWalutyLabel->resize(SymbolWalutyLabel->width(), height);
    // Children shown or hidden here follow the frame's own visibility.
    KwotaWWalucieObcejEdit->setVisible(m_foreign);
    SymbolWalutyLabel->setVisible(m_foreign);
    QPalette palette = KwotaWWalucieBazowejEdit->palette();
    palette.setColor(QPalette::Base, m_foreign ? m_computedColor : m_editableColor);
    KwotaWWalucieBazowejEdit->setPalette(palette);
    KwotaWWalucieBazowejEdit->setEnabled(m_baseEditable && !m_foreign);
    KwotaWWalucieObcejEdit->setEnabled(m_foreign);
    resize(width(), KwotaWWalucieBazowejEdit->height() + baseTop + 1);
}

void TKwotaWWalucie::Clear()
{
    SetKwotaWWalucieBazowej(0);
    SetKwotaWWalucieObcej(0);
    UpdateLayout();
}

bool TKwotaWWalucie::IsNonZero() const
{
    return GetKwotaWWalucieBazowej() != 0 || GetKwotaWWalucieObcej() != 0;
}

void TKwotaWWalucie::SetAmounts(double foreignAmount, double baseAmount)
{
    const auto typing = Hold(m_recalcOnTyping, false);
    const auto force = Hold(ForceRecalculation, false);
    SetKwotaWWalucieBazowej(baseAmount);
    SetKwotaWWalucieObcej(foreignAmount);
}

void TKwotaWWalucie::KwotaWWalucieObcejEditChange(QObject* sender)
{
    amountChanged(KwotaWWalucieObcejEdit, KwotaWWalucieBazowejEdit, true, sender);
}

void TKwotaWWalucie::KwotaWWalucieBazowejEditChange(QObject* sender)
{
    amountChanged(KwotaWWalucieBazowejEdit, KwotaWWalucieObcejEdit, false, sender);
}

void TKwotaWWalucie::amountChanged(TPBNumEdit* changed, TPBNumEdit* other, bool fromForeign, QObject* sender)
{
    if (isHidden() && IsNonZero()) show();
    if (!m_recomputing && ((m_recalcOnTyping && typedInto(changed)) || ForceRecalculation)) {
        const auto events = Hold(m_fireEvents, false);
        const auto guard = Hold(m_recomputing, true);
        const double value = changed->Value();
        double computed = 0;
        if (fromForeign)
            computed = Round2(value * m_unitRate);
        else
            computed = m_unitRate == 0 ? 0 : Round2(value / m_unitRate);
        if (other->Value() != computed) other->SetValue(computed);
    }
    if (OnChange && m_fireEvents) OnChange(sender);
}

void TKwotaWWalucie::copyFrom(bool sourceForeign, double sourceRate, double sourceBase, double sourceForeignAmount)
{
    if (m_foreign && sourceForeign) {
        if (!SameExchangeRate(m_unitRate, sourceRate)) {
            const auto force = Hold(ForceRecalculation, true);
            // An unchanged amount still needs its base valued at this frame's rate.
            if (GetKwotaWWalucieObcej() != sourceForeignAmount)
                SetKwotaWWalucieObcej(sourceForeignAmount);
            else
                KwotaWWalucieObcejEditChange(this);
        } else {
            const auto typing = Hold(m_recalcOnTyping, false);
            const auto force = Hold(ForceRecalculation, false);
            SetKwotaWWalucieBazowej(sourceBase);
            SetKwotaWWalucieObcej(sourceForeignAmount);
        }
        return;
    }
    const auto force = Hold(ForceRecalculation, true);
    if (GetKwotaWWalucieBazowej() != sourceBase)
        SetKwotaWWalucieBazowej(sourceBase);
    else
        KwotaWWalucieBazowejEditChange(this);
}

void TKwotaWWalucie::CopyAmountsFrom(const TKwotaWWalucie* source)
{
    if (source)
        copyFrom(source->m_foreign, source->m_unitRate, source->GetKwotaWWalucieBazowej(),
                 source->GetKwotaWWalucieObcej());
}

void TKwotaWWalucie::CopyNetFromLine(TLiniaVATPelna* line)
{
    if (line)
        copyFrom(line->Foreign(), line->ExchangeRate(), line->GetNettoWWalucieBazowej(), line->GetNettoWWalucieObcej());
}

void TKwotaWWalucie::CopyVatFromLine(TLiniaVATPelna* line)
{
    if (line)
        copyFrom(line->Foreign(), line->ExchangeRate(), line->GetVATWWalucieBazowej(), line->GetVATWWalucieObcej());
}

void TKwotaWWalucie::CopyGrossFromLine(TLiniaVATPelna* line)
{
    if (line)
        copyFrom(line->Foreign(), line->ExchangeRate(), line->GetBruttoWWalucieBazowej(),
                 line->GetBruttoWWalucieObcej());
}

void TKwotaWWalucie::CopyNetFromNetLine(TLiniaVATNetto* line)
{
    if (line)
        copyFrom(line->Foreign(), line->ExchangeRate(), line->GetNettoWWalucieBazowej(), line->GetNettoWWalucieObcej());
}

void TKwotaWWalucie::CopyNetFromSum(const TLiniaVATSuma* sum)
{
    if (sum)
        copyFrom(sum->IsForeign(), sum->ExchangeRate(), sum->GetNettoWWalucieBazowej(), sum->GetNettoWWalucieObcej());
}

bool TKwotaWWalucie::Focused() const
{
    return hasFocus() || KwotaWWalucieObcejEdit->hasFocus() || KwotaWWalucieBazowejEdit->hasFocus();
}

void TKwotaWWalucie::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) UpdateLayout();
}

#include "moc_KwotaWWalucie.cpp"
