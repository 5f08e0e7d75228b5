#include "dormo/vatregisters/LiniaVATNetto.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "dormo/vatregisters/VatLineRules.h"
#include "platform/editpack/PBNumEdit.h"

using dormo::vat::Hold;
using dormo::vat::Round2;

TLiniaVATNetto::TLiniaVATNetto(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("LiniaVATNetto"));
    resize(443, 46);
    m_editableColor = palette().color(QPalette::Base);
    m_computedColor = palette().color(QPalette::Button);

    const auto amountEdit = [this](const char* name, int top, const QString& fieldName) {
        auto* edit = new TPBNumEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        // The line lays its edits out without labels: messages name them so.
        edit->SetFieldName(fieldName);
        edit->setGeometry(46, top, 85, 19);
        edit->setFrame(false);
        edit->installEventFilter(this);
        return edit;
    };
    NettoWWalucieObcejEdit = amountEdit("NettoWWalucieObcejEdit", 2, QStringLiteral("Netto w walucie"));
    NettoWWalucieBazowejEdit = amountEdit("NettoWWalucieBazowejEdit", 24, QStringLiteral("Netto"));
    StawkaLabel = new QLabel(QStringLiteral("Zero %"), this);
    StawkaLabel->setObjectName(QStringLiteral("StawkaLabel"));
    StawkaLabel->setGeometry(0, 25, 39, 19);
    StawkaLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SymbolWalutyLabel = new QLabel(QStringLiteral("EUR"), this);
    SymbolWalutyLabel->setObjectName(QStringLiteral("SymbolWalutyLabel"));
    SymbolWalutyLabel->move(136, 5);
    OpisLabel = new QLabel(QStringLiteral("Opis"), this);
    OpisLabel->setObjectName(QStringLiteral("OpisLabel"));
    OpisLabel->move(165, 18);
    Podkreslenie = new QFrame(this);
    Podkreslenie->setObjectName(QStringLiteral("Podkreslenie"));
    Podkreslenie->setFrameShape(QFrame::HLine);
    Podkreslenie->setFrameShadow(QFrame::Sunken);
    Podkreslenie->hide();
    setTabOrder(NettoWWalucieObcejEdit, NettoWWalucieBazowejEdit);

    UpdateLayout();
    connect(NettoWWalucieObcejEdit, &TPBNumEdit::ValueChanged, this,
            [this] { netChanged(true, NettoWWalucieObcejEdit); });
    connect(NettoWWalucieBazowejEdit, &TPBNumEdit::ValueChanged, this,
            [this] { netChanged(false, NettoWWalucieBazowejEdit); });
}

TLiniaVATNetto::~TLiniaVATNetto()
{
    if (m_suma) m_suma->DetachNetLine(this);
}

void TLiniaVATNetto::netChanged(bool foreignSide, QObject* sender)
{
    TPBNumEdit* own = foreignSide ? NettoWWalucieObcejEdit : NettoWWalucieBazowejEdit;
    if (isHidden() && HasAnyAmount()) show();
    if (!m_inRecalc && ((RecalcOnTyping && (own->hasFocus() || own->TakingTypedText())) || RecalcOnAnyChange)) {
        const auto events = Hold(m_eventsEnabled, false);
        const auto recalc = Hold(m_inRecalc, true);
        if (foreignSide) {
            const double base = dormo::vat::ToBase(own->Value(), m_exchangeRate);
            if (NettoWWalucieBazowejEdit->Value() != base) NettoWWalucieBazowejEdit->SetValue(base);
        } else {
            const double foreign = dormo::vat::ToForeign(own->Value(), m_exchangeRate);
            if (NettoWWalucieObcejEdit->Value() != foreign) NettoWWalucieObcejEdit->SetValue(foreign);
        }
    }
    NotifySum();
    if (OnChange && m_eventsEnabled) OnChange(sender);
}

void TLiniaVATNetto::writeAndRun(bool foreignSide, double value)
{
    TPBNumEdit* edit = foreignSide ? NettoWWalucieObcejEdit : NettoWWalucieBazowejEdit;
    if (edit->Value() != value)
        edit->SetValue(value);
    else
        netChanged(foreignSide, this);
}

void TLiniaVATNetto::RecalculateFromNet()
{
    const auto anyChange = Hold(RecalcOnAnyChange, true);
    const double base = NettoWWalucieBazowejEdit->Value();
    if (m_foreign) netChanged(true, this);
    if (NettoWWalucieBazowejEdit->Value() == base) netChanged(false, this);
}

void TLiniaVATNetto::SetVatRate(TStawkaVATBazowa* rate)
{
    if (rate == m_rate) return;
    m_rate = rate;
    StawkaLabel->setText(rate ? rate->NazwaWidoczna() : QString());
    RecalculateFromNet();
    if (OnRateChange && m_eventsEnabled) OnRateChange(this);
}

TStawkaVATBazowa* TLiniaVATNetto::GetVatRate()
{
    if (!m_rate && !StawkaLabel->text().isEmpty()) {
        m_rate = StawkiVATPL.ZnajdzPoNazwie(StawkaLabel->text());
        StawkaLabel->setText(m_rate ? m_rate->NazwaWidoczna() : QString());
    }
    return m_rate;
}

void TLiniaVATNetto::SetCurrency(const QString& symbol)
{
    if (symbol == m_currencySymbol) return;
    const bool wasForeign = m_foreign;
    m_currencySymbol = symbol;
    SymbolWalutyLabel->setText(symbol);
    m_foreign = dormo::vat::IsForeignCurrency(symbol);
    if (wasForeign && !m_foreign) {
        const double foreign = NettoWWalucieObcejEdit->Value();
        SetAmounts(foreign, Round2(foreign * m_exchangeRate));
    } else if (!wasForeign && m_foreign) {
        const double base = NettoWWalucieBazowejEdit->Value();
        SetAmounts(Round2(base * m_exchangeRate), base);
    }
    UpdateLayout();
}

void TLiniaVATNetto::SetExchangeRate(double rate)
{
    if (rate == m_exchangeRate) return;
    m_exchangeRate = rate;
    const auto anyChange = Hold(RecalcOnAnyChange, true);
    netChanged(m_foreign, this);
}

void TLiniaVATNetto::SetBaseEditable(bool editable)
{
    if (m_baseEditable == editable) return;
    m_baseEditable = editable;
    UpdateLayout();
}

void TLiniaVATNetto::SetForeign(bool foreign)
{
    if (m_foreign == foreign) return;
    m_foreign = foreign;
    UpdateLayout();
}

void TLiniaVATNetto::SetNettoWWalucieBazowej(double value)
{
    if (NettoWWalucieBazowejEdit->Value() != value) NettoWWalucieBazowejEdit->SetValue(value);
}

double TLiniaVATNetto::GetNettoWWalucieBazowej()
{
    return NettoWWalucieBazowejEdit->Value();
}

void TLiniaVATNetto::SetNettoWWalucieObcej(double value)
{
    if (NettoWWalucieObcejEdit->Value() != value) NettoWWalucieObcejEdit->SetValue(value);
}

double TLiniaVATNetto::GetNettoWWalucieObcej()
{
    return NettoWWalucieObcejEdit->Value();
}

void TLiniaVATNetto::SetNettoWWalucieBazowejPoKursie(double amount, double rate)
{
    SetNettoWWalucieBazowej(Round2(amount * rate));
}

double TLiniaVATNetto::GetNettoWWalucieBazowejPoKursie(double rate)
{
    return m_foreign ? Round2(GetNettoWWalucieObcej() * rate) : GetNettoWWalucieBazowej();
}

void TLiniaVATNetto::SetAmounts(double netBase, double netForeign)
{
    {
        const auto typing = Hold(RecalcOnTyping, false);
        const auto anyChange = Hold(RecalcOnAnyChange, false);
        NettoWWalucieBazowejEdit->SetValue(netBase);
        NettoWWalucieObcejEdit->SetValue(netForeign);
    }
    NotifySum();
}

void TLiniaVATNetto::Clear()
{
    NettoWWalucieObcejEdit->SetValue(0);
    NettoWWalucieBazowejEdit->SetValue(0);
    UpdateLayout();
}

bool TLiniaVATNetto::HasAnyAmount()
{
    return NettoWWalucieBazowejEdit->Value() != 0 || NettoWWalucieObcejEdit->Value() != 0;
}

void TLiniaVATNetto::takeOver(TStawkaVATBazowa* rate, bool sourceForeign, double sourceRate, double netBase,
                              double netForeign)
{
    SetVatRate(rate);
    if (m_foreign && sourceForeign && dormo::vat::SameExchangeRate(m_exchangeRate, sourceRate)) {
        const auto typing = Hold(RecalcOnTyping, false);
        const auto anyChange = Hold(RecalcOnAnyChange, false);
        NettoWWalucieBazowejEdit->SetValue(netBase);
        NettoWWalucieObcejEdit->SetValue(netForeign);
    } else {
        const auto anyChange = Hold(RecalcOnAnyChange, true);
        if (m_foreign && sourceForeign)
            writeAndRun(true, netForeign);
        else
            writeAndRun(false, netBase);
    }
    NotifySum();
}

void TLiniaVATNetto::AssignFromLine(TLiniaVATPelna* source)
{
    if (!source) return;
    takeOver(source->GetVatRate(), source->Foreign(), source->ExchangeRate(), source->GetNettoWWalucieBazowej(),
             source->GetNettoWWalucieObcej());
}

void TLiniaVATNetto::AssignFromNetLine(TLiniaVATNetto* source)
{
    if (!source) return;
    takeOver(source->GetVatRate(), source->m_foreign, source->m_exchangeRate, source->GetNettoWWalucieBazowej(),
             source->GetNettoWWalucieObcej());
}

void TLiniaVATNetto::AssignFromSum(TLiniaVATSuma* source)
{
    if (!source) return;
    takeOver(source->sumRate, source->IsForeign(), source->ExchangeRate(), source->NettoWWalucieBazowejEdit->Value(),
             source->GetNettoWWalucieObcej());
}

void TLiniaVATNetto::SetEditableColor(const QColor& color)
{
    if (m_editableColor == color) return;
    m_editableColor = color;
    UpdateLayout();
}

void TLiniaVATNetto::SetComputedColor(const QColor& color)
{
    if (m_computedColor == color) return;
    m_computedColor = color;
    UpdateLayout();
}

void TLiniaVATNetto::UpdateLayout()
{
    const int t = m_suma ? 5 : 0;
    const int h = NettoWWalucieObcejEdit->height();
    const int baseTop = t + (m_foreign ? h + 5 : 0);
    NettoWWalucieObcejEdit->move(NettoWWalucieObcejEdit->x(), t);
    SymbolWalutyLabel->move(SymbolWalutyLabel->x(), t);
    SymbolWalutyLabel->resize(SymbolWalutyLabel->width(), h);
    NettoWWalucieBazowejEdit->setGeometry(NettoWWalucieBazowejEdit->x(), baseTop, NettoWWalucieBazowejEdit->width(), h);
    NettoWWalucieObcejEdit->setVisible(m_foreign);
    SymbolWalutyLabel->setVisible(m_foreign);
    QPalette p = NettoWWalucieBazowejEdit->palette();
    p.setColor(QPalette::Base, m_foreign ? m_computedColor : m_editableColor);
    NettoWWalucieBazowejEdit->setPalette(p);
    NettoWWalucieBazowejEdit->setEnabled(isEnabled() && m_baseEditable && !m_foreign);
    NettoWWalucieObcejEdit->setEnabled(isEnabled() && m_foreign);
    const int height = NettoWWalucieBazowejEdit->height() + baseTop + (m_suma ? 5 : 0) + 1;
    resize(width(), height);
    StawkaLabel->move(StawkaLabel->x(), height / 2 - StawkaLabel->height() / 2);
    OpisLabel->move(OpisLabel->x(), height / 2 - OpisLabel->height() / 2);
    Podkreslenie->setGeometry(0, height - 1, width(), 1);
}

void TLiniaVATNetto::NotifySum()
{
    if ((RecalcOnTyping || RecalcOnAnyChange) && m_suma) m_suma->RecalculateTotals();
}

QWidget* TLiniaVATNetto::GetFocusControl()
{
    const auto canFocus = [](QWidget* w) { return w->isEnabled() && w->isVisibleTo(w->window()); };
    if (canFocus(NettoWWalucieObcejEdit)) return NettoWWalucieObcejEdit;
    if (canFocus(NettoWWalucieBazowejEdit)) return NettoWWalucieBazowejEdit;
    return nullptr;
}

bool TLiniaVATNetto::IsFocused() const
{
    return hasFocus() || NettoWWalucieObcejEdit->hasFocus() || NettoWWalucieBazowejEdit->hasFocus();
}

void TLiniaVATNetto::setVisible(bool visible)
{
    const bool wasHidden = isHidden();
    QFrame::setVisible(visible);
    if (wasHidden != isHidden() && m_suma) m_suma->RestackLines();
}

void TLiniaVATNetto::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) UpdateLayout();
}

bool TLiniaVATNetto::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        QFont font = StawkaLabel->font();
        font.setBold(event->type() == QEvent::FocusIn || IsFocused());
        StawkaLabel->setFont(font);
    }
    return QFrame::eventFilter(watched, event);
}

#include "moc_LiniaVATNetto.cpp"
