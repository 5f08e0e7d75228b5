#include "dormo/vatregisters/LiniaVATPelna.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QPalette>

#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/editpack/PBNumEdit.h"

using dormo::vat::Hold;
using dormo::vat::Round2;
using dormo::vat::VatAmount;
using dormo::vat::VatRow;

namespace {

TPBNumEdit* lineAmountEdit(QWidget* parent, const char* name, int left, int top, const QString& fieldName)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The line lays its edits out without labels: messages name them so.
    edit->SetFieldName(fieldName);
    edit->setGeometry(left, top, 85, 19);
    edit->setFrame(false);
    return edit;
}

} // namespace

TLiniaVATPelna::TLiniaVATPelna(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("LiniaVATPelna"));
    resize(433, 48);
    m_editableColor = palette().color(QPalette::Base);
    m_computedColor = palette().color(QPalette::Button);

    NettoWWalucieObcejEdit = lineAmountEdit(this, "NettoWWalucieObcejEdit", 46, 2, QStringLiteral("Netto w walucie"));
    VATWWalucieObcejEdit = lineAmountEdit(this, "VATWWalucieObcejEdit", 138, 2, QStringLiteral("VAT w walucie"));
    BruttoWWalucieObcejEdit = lineAmountEdit(this, "BruttoWWalucieObcejEdit", 230, 2, QStringLiteral("Brutto w walucie"));
    NettoWWalucieBazowejEdit = lineAmountEdit(this, "NettoWWalucieBazowejEdit", 46, 25, QStringLiteral("Netto"));
    VATWWalucieBazowejEdit = lineAmountEdit(this, "VATWWalucieBazowejEdit", 138, 25, QStringLiteral("VAT"));
    BruttoWWalucieBazowejEdit = lineAmountEdit(this, "BruttoWWalucieBazowejEdit", 230, 25, QStringLiteral("Brutto"));
    PrzeliczajCheckbox = new QCheckBox(QStringLiteral("Licz VAT"), this);
    PrzeliczajCheckbox->setObjectName(QStringLiteral("PrzeliczajCheckbox"));
    PrzeliczajCheckbox->setGeometry(320, 25, 67, 19);
    PrzeliczajCheckbox->setChecked(true);
    SymbolWalutyLabel = new QLabel(QStringLiteral("EUR"), this);
    SymbolWalutyLabel->setObjectName(QStringLiteral("SymbolWalutyLabel"));
    SymbolWalutyLabel->move(321, 5);
    StawkaLabel = new QLabel(QStringLiteral("23 %"), this);
    StawkaLabel->setObjectName(QStringLiteral("StawkaLabel"));
    StawkaLabel->setGeometry(0, 25, 39, 21);
    StawkaLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RoznicaZZaokraglenPanel = new QFrame(this);
    RoznicaZZaokraglenPanel->setObjectName(QStringLiteral("RoznicaZZaokraglenPanel"));
    RoznicaZZaokraglenPanel->setGeometry(348, 3, 80, 19);
    RoznicaZZaokraglenPanel->setFrameShape(QFrame::Box);
    RoznicaZZaokraglenPanel->setAutoFillBackground(true);
    RoznicaZZaokraglenPanel->hide();
    RoznicaZZaokraglenLabel = new QLabel(RoznicaZZaokraglenPanel);
    RoznicaZZaokraglenLabel->setObjectName(QStringLiteral("RoznicaZZaokraglenLabel"));
    RoznicaZZaokraglenLabel->setGeometry(0, 0, 80, 19);
    RoznicaZZaokraglenLabel->setAlignment(Qt::AlignCenter);
    QFont narrow(QStringLiteral("Arial Narrow"));
    narrow.setPixelSize(11);
    RoznicaZZaokraglenLabel->setFont(narrow);
    Podkreslenie = new QFrame(this);
    Podkreslenie->setObjectName(QStringLiteral("Podkreslenie"));
    Podkreslenie->setFrameShape(QFrame::HLine);
    Podkreslenie->setFrameShadow(QFrame::Sunken);
    Podkreslenie->hide();

    setTabOrder(NettoWWalucieObcejEdit, VATWWalucieObcejEdit);
    setTabOrder(VATWWalucieObcejEdit, BruttoWWalucieObcejEdit);
    setTabOrder(BruttoWWalucieObcejEdit, NettoWWalucieBazowejEdit);
    setTabOrder(NettoWWalucieBazowejEdit, VATWWalucieBazowejEdit);
    setTabOrder(VATWWalucieBazowejEdit, BruttoWWalucieBazowejEdit);
    setTabOrder(BruttoWWalucieBazowejEdit, PrzeliczajCheckbox);

    UpdateLayout();

    const auto bind = [this](TPBNumEdit* edit, Side side, VatAmount amount) {
        connect(edit, &TPBNumEdit::ValueChanged, this, [this, edit, side, amount] { amountChanged(side, amount, edit); });
        edit->installEventFilter(this);
    };
    bind(NettoWWalucieBazowejEdit, Side::Base, VatAmount::Netto);
    bind(VATWWalucieBazowejEdit, Side::Base, VatAmount::VAT);
    bind(BruttoWWalucieBazowejEdit, Side::Base, VatAmount::Brutto);
    bind(NettoWWalucieObcejEdit, Side::Foreign, VatAmount::Netto);
    bind(VATWWalucieObcejEdit, Side::Foreign, VatAmount::VAT);
    bind(BruttoWWalucieObcejEdit, Side::Foreign, VatAmount::Brutto);
    connect(PrzeliczajCheckbox, &QCheckBox::toggled, this, [this] { calcVatClicked(); });
    PrzeliczajCheckbox->installEventFilter(this);
}

TLiniaVATPelna::~TLiniaVATPelna()
{
    if (m_suma) m_suma->DetachFullLine(this);
    LeaveRateSource();
}

// --- the edits -------------------------------------------------------------------------------

TPBNumEdit* TLiniaVATPelna::editOf(Side side, VatAmount amount) const
{
    const bool base = side == Side::Base;
    switch (amount) {
    case VatAmount::Netto:
        return base ? NettoWWalucieBazowejEdit : NettoWWalucieObcejEdit;
    case VatAmount::VAT:
        return base ? VATWWalucieBazowejEdit : VATWWalucieObcejEdit;
    case VatAmount::Brutto:
        break;
    }
    return base ? BruttoWWalucieBazowejEdit : BruttoWWalucieObcejEdit;
}

VatRow TLiniaVATPelna::rowOf(Side side) const
{
    return {editOf(side, VatAmount::Netto)->Value(), editOf(side, VatAmount::VAT)->Value(),
            editOf(side, VatAmount::Brutto)->Value()};
}

void TLiniaVATPelna::writeIfDiffers(TPBNumEdit* edit, double value)
{
    if (edit->Value() != value) edit->SetValue(value);
}

void TLiniaVATPelna::writeRow(Side side, const VatRow& row)
{
    writeIfDiffers(editOf(side, VatAmount::Netto), row.Netto);
    writeIfDiffers(editOf(side, VatAmount::VAT), row.VAT);
    writeIfDiffers(editOf(side, VatAmount::Brutto), row.Brutto);
}

void TLiniaVATPelna::writeAndRun(Side side, VatAmount amount, double value)
{
    TPBNumEdit* edit = editOf(side, amount);
    if (edit->Value() != value)
        edit->SetValue(value); // its change handler runs
    else
        amountChanged(side, amount, this);
}

bool TLiniaVATPelna::typedInto(TPBNumEdit* edit) const
{
    return edit->hasFocus() || edit->TakingTypedText();
}

void TLiniaVATPelna::amountChanged(Side side, VatAmount amount, QObject* sender)
{
    TPBNumEdit* own = editOf(side, amount);
    if (isHidden() && HasAnyAmount()) show();
    const bool leading = (side == Side::Foreign) == m_foreign;
    if ((RecalcOnTyping && typedInto(own) && leading) || RecalcOnAnyChange) {
        const auto events = Hold(m_eventsEnabled, false);
        // Typing a VAT amount by hand switches the line to manual VAT. Only the edit's own typed
        // text counts: when Tab leaves the net for the VAT edit, the VAT the net gives arrives
        // while the VAT edit already has the focus.
        if (amount == VatAmount::VAT && sender == own && own->TakingTypedText()) SetCalcVat(false, true);
        bool& guard = side == Side::Base ? m_inBaseRecalc : m_inForeignRecalc;
        const bool& otherGuard = side == Side::Base ? m_inForeignRecalc : m_inBaseRecalc;
        if (!guard) {
            const auto held = Hold(guard, true);
            TStawkaVATBazowa* rate = GetVatRate();
            const bool applyRate = rate && (GetCalcVat() || (side == Side::Base && m_foreign));
            writeRow(side, dormo::vat::RecomputeRow(rowOf(side), amount, applyRate, rate ? rate->Mnoznik : 1,
                                                    m_fromGross));
            if (!otherGuard) {
                const auto anyChange = Hold(RecalcOnAnyChange, true);
                const Side other = side == Side::Base ? Side::Foreign : Side::Base;
                const double value = own->Value();
                const double carried = side == Side::Base ? dormo::vat::ToForeign(value, m_exchangeRate)
                                                          : dormo::vat::ToBase(value, m_exchangeRate);
                TPBNumEdit* otherEdit = editOf(other, amount);
                writeIfDiffers(otherEdit, carried);
                amountChanged(other, amount, sender);
            }
            updateRoundingDifferences();
        }
    }
    if (!m_inBaseRecalc && !m_inForeignRecalc) NotifySum();
    if (OnChange && m_eventsEnabled) OnChange(sender);
}

// --- "Licz VAT" ------------------------------------------------------------------------------

void TLiniaVATPelna::SetCalcVat(bool tick, bool silent)
{
    if (PrzeliczajCheckbox->isChecked() == tick) return;
    const auto typing = Hold(RecalcOnTyping, !silent);
    const auto anyChange = Hold(RecalcOnAnyChange, !silent);
    PrzeliczajCheckbox->setChecked(tick);
}

bool TLiniaVATPelna::GetCalcVat() const
{
    return PrzeliczajCheckbox->isChecked();
}

void TLiniaVATPelna::calcVatClicked()
{
    if (!isEnabled() || m_noVat) return;
    if (!((RecalcOnTyping && PrzeliczajCheckbox->isChecked() && PrzeliczajCheckbox->hasFocus()) || RecalcOnAnyChange))
        return;
    const bool holdsAmount = m_foreign ? (NettoWWalucieObcejEdit->Value() != 0 || BruttoWWalucieObcejEdit->Value() != 0 ||
                                          BruttoWWalucieBazowejEdit->Value() != 0)
                                       : (NettoWWalucieBazowejEdit->Value() != 0 ||
                                          BruttoWWalucieBazowejEdit->Value() != 0 || BruttoWWalucieObcejEdit->Value() != 0);
    if (!holdsAmount) return;
    QString caption = QStringLiteral("Decyzja");
    if (TStawkaVATBazowa* rate = GetVatRate()) caption += QStringLiteral(" [") + rate->NazwaWidoczna() + u']';
    // Closing the box keeps the amounts, as "Nie przeliczaj" does.
    const int answer = MsgBox(QStringLiteral("Ustawiono automatyczne liczenie VAT\nOblicz VAT na podstawie kwoty :"),
                              caption, MB_ABORTRETRYIGNORE | MB_ICONQUESTION | MB_DEFBUTTON3,
                              {QStringLiteral("Nie &przeliczaj"), QStringLiteral("&Brutto"), QStringLiteral("&Netto")});
    if (answer == IDRETRY)
        RecalculateFromGross();
    else if (answer == IDIGNORE)
        RecalculateFromNet();
    else
        PrzeliczajCheckbox->setFocus();
}

bool TLiniaVATPelna::IsConsistent()
{
    TStawkaVATBazowa* rate = GetVatRate();
    if (!rate) return false;
    return dormo::vat::IsConsistent(rowOf(m_foreign ? Side::Foreign : Side::Base), rate->Mnoznik, m_fromGross);
}

void TLiniaVATPelna::reevaluateCalcVat()
{
    SetCalcVat(!GetVatRate() || IsConsistent(), true);
}

void TLiniaVATPelna::recalculateFrom(VatAmount amount)
{
    {
        const auto anyChange = Hold(RecalcOnAnyChange, true);
        amountChanged(m_foreign ? Side::Foreign : Side::Base, amount, this);
    }
    reevaluateCalcVat();
}

void TLiniaVATPelna::RecalculateFromNet()
{
    recalculateFrom(VatAmount::Netto);
}

void TLiniaVATPelna::RecalculateFromGross()
{
    recalculateFrom(VatAmount::Brutto);
}

void TLiniaVATPelna::Recalculate(bool tickCalcVat)
{
    if (tickCalcVat) SetCalcVat(true, true);
    if (m_fromGross)
        RecalculateFromGross();
    else
        RecalculateFromNet();
}

void TLiniaVATPelna::SetFromGross(bool fromGross)
{
    if (m_fromGross == fromGross) return;
    m_fromGross = fromGross;
    Recalculate(false);
}

// --- rate, currency, exchange rate -----------------------------------------------------------

void TLiniaVATPelna::SetVatRate(TStawkaVATBazowa* rate)
{
    if (rate == m_rate) return;
    m_rate = rate;
    StawkaLabel->setText(rate ? rate->NazwaWidoczna() : QString());
    Recalculate(false);
    if (OnRateChange && m_eventsEnabled) OnRateChange(this);
}

TStawkaVATBazowa* TLiniaVATPelna::GetVatRate()
{
    if (!m_rate && !StawkaLabel->text().isEmpty()) {
        m_rate = StawkiVATPL.ZnajdzPoNazwie(StawkaLabel->text());
        StawkaLabel->setText(m_rate ? m_rate->NazwaWidoczna() : QString());
    }
    return m_rate;
}

void TLiniaVATPelna::SetCurrency(const QString& symbol)
{
    if (symbol == m_currencySymbol) return;
    const bool wasForeign = m_foreign;
    m_currencySymbol = symbol;
    SymbolWalutyLabel->setText(symbol);
    m_foreign = dormo::vat::IsForeignCurrency(symbol);
    const auto at = [this](double amount) { return dormo::vat::ToBase(amount, m_exchangeRate); };
    if (wasForeign && !m_foreign) {
        const VatRow f = rowOf(Side::Foreign);
        SetAllAmounts(f.Netto, f.VAT, f.Brutto, at(f.Netto), at(f.VAT), at(f.Brutto));
    } else if (!wasForeign && m_foreign) {
        const VatRow b = rowOf(Side::Base);
        SetAllAmounts(at(b.Netto), at(b.VAT), at(b.Brutto), b.Netto, b.VAT, b.Brutto);
    }
    UpdateLayout();
}

void TLiniaVATPelna::SetExchangeRate(double rate)
{
    if (rate == m_exchangeRate) return;
    m_exchangeRate = rate;
    Recalculate(false);
    if (!GetCalcVat()) {
        // A VAT typed by hand is carried into the other row at the new rate.
        const auto anyChange = Hold(RecalcOnAnyChange, true);
        amountChanged(m_foreign ? Side::Foreign : Side::Base, VatAmount::VAT, this);
    }
}

void TLiniaVATPelna::SetBaseEditable(bool editable)
{
    if (m_baseEditable == editable) return;
    m_baseEditable = editable;
    UpdateLayout();
}

void TLiniaVATPelna::SetForeign(bool foreign)
{
    if (m_foreign == foreign) return;
    m_foreign = foreign;
    UpdateLayout();
}

void TLiniaVATPelna::SetNoVat(bool noVat)
{
    if (m_noVat == noVat) return;
    m_noVat = noVat;
    if (noVat) {
        VATWWalucieBazowejEdit->SetValue(0);
        VATWWalucieObcejEdit->SetValue(0);
    }
    UpdateLayout();
}

// --- amounts ---------------------------------------------------------------------------------

void TLiniaVATPelna::SetNettoWWalucieBazowej(double value) { writeIfDiffers(NettoWWalucieBazowejEdit, value); }
double TLiniaVATPelna::GetNettoWWalucieBazowej() { return NettoWWalucieBazowejEdit->Value(); }
void TLiniaVATPelna::SetNettoWWalucieObcej(double value) { writeIfDiffers(NettoWWalucieObcejEdit, value); }
double TLiniaVATPelna::GetNettoWWalucieObcej() { return NettoWWalucieObcejEdit->Value(); }
void TLiniaVATPelna::SetNettoWWalucieBazowejPoKursie(double amount, double rate)
{
    writeIfDiffers(NettoWWalucieBazowejEdit, Round2(amount * rate));
}
double TLiniaVATPelna::GetNettoWWalucieBazowejPoKursie(double rate)
{
    if (!m_foreign) return GetNettoWWalucieBazowej();
    if (!m_fromGross) return Round2(GetNettoWWalucieObcej() * rate);
    return Round2(GetBruttoWWalucieBazowejPoKursie(rate) - GetVATWWalucieBazowejPoKursie(rate));
}
void TLiniaVATPelna::SetVATWWalucieBazowej(double value) { writeIfDiffers(VATWWalucieBazowejEdit, value); }
double TLiniaVATPelna::GetVATWWalucieBazowej() { return VATWWalucieBazowejEdit->Value(); }
void TLiniaVATPelna::SetVATWWalucieObcej(double value) { writeIfDiffers(VATWWalucieObcejEdit, value); }
double TLiniaVATPelna::GetVATWWalucieObcej() { return VATWWalucieObcejEdit->Value(); }
void TLiniaVATPelna::SetVATWWalucieBazowejPoKursie(double amount, double rate)
{
    writeIfDiffers(VATWWalucieBazowejEdit, Round2(amount * rate));
}
double TLiniaVATPelna::GetVATWWalucieBazowejPoKursie(double rate)
{
    return m_foreign ? Round2(GetVATWWalucieObcej() * rate) : GetVATWWalucieBazowej();
}
void TLiniaVATPelna::SetBruttoWWalucieBazowej(double value) { writeIfDiffers(BruttoWWalucieBazowejEdit, value); }
double TLiniaVATPelna::GetBruttoWWalucieBazowej() { return BruttoWWalucieBazowejEdit->Value(); }
void TLiniaVATPelna::SetBruttoWWalucieObcej(double value) { writeIfDiffers(BruttoWWalucieObcejEdit, value); }
double TLiniaVATPelna::GetBruttoWWalucieObcej() { return BruttoWWalucieObcejEdit->Value(); }
void TLiniaVATPelna::SetBruttoWWalucieBazowejPoKursie(double amount, double rate)
{
    writeIfDiffers(BruttoWWalucieBazowejEdit, Round2(amount * rate));
}
double TLiniaVATPelna::GetBruttoWWalucieBazowejPoKursie(double rate)
{
    if (!m_foreign) return GetBruttoWWalucieBazowej();
    if (m_fromGross) return Round2(GetBruttoWWalucieObcej() * rate);
    return Round2(GetNettoWWalucieBazowejPoKursie(rate) + GetVATWWalucieBazowejPoKursie(rate));
}

bool TLiniaVATPelna::HasAnyAmount()
{
    return !rowOf(Side::Base).IsZero() || !rowOf(Side::Foreign).IsZero();
}

void TLiniaVATPelna::Clear()
{
    NettoWWalucieBazowejEdit->SetValue(0);
    BruttoWWalucieBazowejEdit->SetValue(0);
    VATWWalucieBazowejEdit->SetValue(0);
    NettoWWalucieObcejEdit->SetValue(0);
    BruttoWWalucieObcejEdit->SetValue(0);
    VATWWalucieObcejEdit->SetValue(0);
    SetCalcVat(true, true);
    updateRoundingDifferences();
    UpdateLayout();
}

void TLiniaVATPelna::SetAllAmounts(double netBase, double vatBase, double grossBase, double netForeign,
                                   double vatForeign, double grossForeign)
{
    {
        const auto typing = Hold(RecalcOnTyping, false);
        const auto anyChange = Hold(RecalcOnAnyChange, false);
        NettoWWalucieBazowejEdit->SetValue(netBase);
        VATWWalucieBazowejEdit->SetValue(vatBase);
        BruttoWWalucieBazowejEdit->SetValue(grossBase);
        NettoWWalucieObcejEdit->SetValue(netForeign);
        VATWWalucieObcejEdit->SetValue(vatForeign);
        BruttoWWalucieObcejEdit->SetValue(grossForeign);
        reevaluateCalcVat();
        updateRoundingDifferences();
    }
    NotifySum();
}

void TLiniaVATPelna::SetAmounts(double netBase, double vatBase, double netForeign, double vatForeign)
{
    SetAllAmounts(netBase, vatBase, Round2(netBase + vatBase), netForeign, vatForeign, Round2(netForeign + vatForeign));
}

void TLiniaVATPelna::SetForeignAmounts(double netForeign, double vatForeign)
{
    const double x = m_exchangeRate;
    SetAllAmounts(Round2(netForeign * x), Round2(vatForeign * x), Round2((netForeign + vatForeign) * x), netForeign,
                  vatForeign, Round2(netForeign + vatForeign));
}

// --- taking amounts from another object ------------------------------------------------------

void TLiniaVATPelna::takeOver(const Handover& source, bool netOnly)
{
    if (m_foreign && source.foreign && dormo::vat::SameExchangeRate(m_exchangeRate, source.exchangeRate)) {
        {
            const auto typing = Hold(RecalcOnTyping, false);
            const auto anyChange = Hold(RecalcOnAnyChange, false);
            if (netOnly) {
                VATWWalucieBazowejEdit->SetValue(0);
                BruttoWWalucieBazowejEdit->SetValue(0);
                NettoWWalucieBazowejEdit->SetValue(source.base.Netto);
                VATWWalucieObcejEdit->SetValue(0);
                BruttoWWalucieObcejEdit->SetValue(0);
                NettoWWalucieObcejEdit->SetValue(source.foreignRow.Netto);
            } else {
                NettoWWalucieBazowejEdit->SetValue(source.base.Netto);
                VATWWalucieBazowejEdit->SetValue(source.base.VAT);
                BruttoWWalucieBazowejEdit->SetValue(source.base.Brutto);
                NettoWWalucieObcejEdit->SetValue(source.foreignRow.Netto);
                VATWWalucieObcejEdit->SetValue(source.foreignRow.VAT);
                BruttoWWalucieObcejEdit->SetValue(source.foreignRow.Brutto);
                SetRoznicaZZaokraglenNetto(source.differences.Netto);
                SetRoznicaZZaokraglenBrutto(source.differences.Brutto);
            }
        }
    } else {
        const auto anyChange = Hold(RecalcOnAnyChange, true);
        // A foreign line takes the foreign amounts and values them at its own rate.
        const Side side = m_foreign && source.foreign ? Side::Foreign : Side::Base;
        const VatRow& row = side == Side::Foreign ? source.foreignRow : source.base;
        if (netOnly) {
            writeAndRun(side, VatAmount::VAT, 0);
            writeAndRun(side, VatAmount::Brutto, 0);
            writeAndRun(side, VatAmount::Netto, row.Netto);
        } else {
            writeAndRun(side, VatAmount::Netto, row.Netto);
            writeAndRun(side, VatAmount::VAT, row.VAT);
            writeAndRun(side, VatAmount::Brutto, row.Brutto);
        }
    }
    reevaluateCalcVat();
    if (netOnly) updateRoundingDifferences();
    NotifySum();
}

void TLiniaVATPelna::AssignFromLine(TLiniaVATPelna* source)
{
    if (!source) return;
    SetCalcVat(false, true);
    SetVatRate(source->GetVatRate());
    takeOver({source->m_foreign, source->m_exchangeRate, source->rowOf(Side::Base), source->rowOf(Side::Foreign),
              {source->m_rzn, source->m_rzb}},
             false);
}

void TLiniaVATPelna::AssignFromNetLine(TLiniaVATNetto* source)
{
    if (!source) return;
    SetCalcVat(false, true);
    SetVatRate(source->GetVatRate());
    takeOver({source->Foreign(), source->ExchangeRate(),
              {source->GetNettoWWalucieBazowej(), 0, source->GetNettoWWalucieBazowej()},
              {source->GetNettoWWalucieObcej(), 0, source->GetNettoWWalucieObcej()},
              {}},
             true);
}

// The base totals taken are those of the sum's edits, the sum of its lines' own base amounts
// (what the per-rate columns store), not the foreign totals valued again at the rate: a line
// that takes over the sum of a single line then equals that line to the grosz.
void TLiniaVATPelna::AssignFromSum(TLiniaVATSuma* source)
{
    if (!source) return;
    SetCalcVat(false, true);
    SetVatRate(source->sumRate);
    takeOver({source->IsForeign(),
              source->ExchangeRate(),
              {source->NettoWWalucieBazowejEdit->Value(), source->VATWWalucieBazowejEdit->Value(),
               source->BruttoWWalucieBazowejEdit->Value()},
              {source->GetNettoWWalucieObcej(), source->GetVATWWalucieObcej(), source->GetBruttoWWalucieObcej()},
              {source->GetRoznicaZZaokraglenNetto(), source->GetRoznicaZZaokraglenBrutto()}},
             false);
}

void TLiniaVATPelna::AssignFromAmount(const dormo::vat::CurrencyAmountSource& amount)
{
    SetCalcVat(false, true);
    takeOver({amount.InForeignCurrency(), amount.UnitRate(), {amount.BaseAmount(), 0, amount.BaseAmount()},
              {amount.ForeignAmount(), 0, amount.ForeignAmount()}, {}},
             true);
}

TLiniaVATPelna& TLiniaVATPelna::operator=(TLiniaVATPelna& source)
{
    AssignFromLine(&source);
    return *this;
}

TLiniaVATPelna& TLiniaVATPelna::operator=(TLiniaVATSuma& source)
{
    AssignFromSum(&source);
    return *this;
}

TLiniaVATPelna& TLiniaVATPelna::operator=(const dormo::vat::CurrencyAmountSource& source)
{
    AssignFromAmount(source);
    return *this;
}

// --- rounding differences --------------------------------------------------------------------

void TLiniaVATPelna::updateRoundingDifferences()
{
    const auto d = dormo::vat::RoundingDifferencesOf(m_foreign, rowOf(Side::Foreign), rowOf(Side::Base), m_exchangeRate);
    m_rzn = d.Netto;
    m_rzb = d.Brutto;
    showRoundingDifferences();
}

void TLiniaVATPelna::showRoundingDifferences()
{
    const dormo::vat::RoundingDifferences d{m_rzn, m_rzb};
    const QString text = dormo::vat::RoundingDifferenceText(d);
    m_roundingHint = dormo::vat::RoundingDifferenceHint(d);
    RoznicaZZaokraglenLabel->setText(text);
    // A tip set again tells the widget anew; lines are cleared and refilled many times per entry.
    const auto tip = [](QWidget* widget, const QString& shown) {
        if (widget->toolTip() != shown) widget->setToolTip(shown);
    };
    tip(RoznicaZZaokraglenLabel, text);
    tip(RoznicaZZaokraglenPanel,
        text.isEmpty() ? QString() : QStringLiteral("Różnica z zaokrągleń\n") + m_roundingHint);
    RoznicaZZaokraglenPanel->setVisible(!text.isEmpty());
}

void TLiniaVATPelna::SetRoznicaZZaokraglenNetto(double value)
{
    if (m_rzn == value) return;
    m_rzn = value;
    showRoundingDifferences();
}

void TLiniaVATPelna::SetRoznicaZZaokraglenBrutto(double value)
{
    if (m_rzb == value) return;
    m_rzb = value;
    showRoundingDifferences();
}

// --- layout ----------------------------------------------------------------------------------

void TLiniaVATPelna::SetEditableColor(const QColor& color)
{
    if (m_editableColor == color) return;
    m_editableColor = color;
    UpdateLayout();
}

void TLiniaVATPelna::SetComputedColor(const QColor& color)
{
    if (m_computedColor == color) return;
    m_computedColor = color;
    UpdateLayout();
}

void TLiniaVATPelna::UpdateLayout()
{
    const int t = m_suma ? 5 : 0;
    const int h = NettoWWalucieObcejEdit->height();
    const int baseTop = t + (m_foreign ? h + 5 : 0);
    for (QWidget* w : {static_cast<QWidget*>(NettoWWalucieObcejEdit), static_cast<QWidget*>(VATWWalucieObcejEdit),
                       static_cast<QWidget*>(BruttoWWalucieObcejEdit), static_cast<QWidget*>(SymbolWalutyLabel),
                       static_cast<QWidget*>(RoznicaZZaokraglenPanel)}) {
        w->move(w->x(), t);
        w->resize(w->width(), h);
    }
    for (QWidget* w : {static_cast<QWidget*>(NettoWWalucieBazowejEdit), static_cast<QWidget*>(VATWWalucieBazowejEdit),
                       static_cast<QWidget*>(BruttoWWalucieBazowejEdit), static_cast<QWidget*>(PrzeliczajCheckbox)}) {
        w->move(w->x(), baseTop);
        w->resize(w->width(), h);
    }
    for (QWidget* w : {static_cast<QWidget*>(NettoWWalucieObcejEdit), static_cast<QWidget*>(VATWWalucieObcejEdit),
                       static_cast<QWidget*>(BruttoWWalucieObcejEdit), static_cast<QWidget*>(SymbolWalutyLabel)})
        w->setVisible(m_foreign);
    for (TPBNumEdit* edit : {NettoWWalucieBazowejEdit, VATWWalucieBazowejEdit, BruttoWWalucieBazowejEdit}) {
        const QColor wanted = m_foreign ? m_computedColor : m_editableColor;
        QPalette p = edit->palette();
        // A palette that already holds the colour in every group is not set again (setting a
        // palette resolves it against the parents' and tells every child).
        bool held = true;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            held = held && p.isBrushSet(group, QPalette::Base) && p.color(group, QPalette::Base) == wanted;
        if (held)
            continue;
        p.setColor(QPalette::Base, wanted);
        edit->setPalette(p);
    }
    const bool e = isEnabled();
    NettoWWalucieBazowejEdit->setEnabled(e && m_baseEditable && !m_foreign);
    VATWWalucieBazowejEdit->setEnabled(e && m_baseEditable && !m_foreign && !m_noVat);
    BruttoWWalucieBazowejEdit->setEnabled(e && m_baseEditable && !m_foreign && !m_noVat);
    NettoWWalucieObcejEdit->setEnabled(e && m_foreign);
    VATWWalucieObcejEdit->setEnabled(e && m_foreign && !m_noVat);
    BruttoWWalucieObcejEdit->setEnabled(e && m_foreign && !m_noVat);
    PrzeliczajCheckbox->setEnabled(e && (m_baseEditable || m_foreign) && !m_noVat);
    PrzeliczajCheckbox->setVisible(e && !m_noVat);
    const int height = NettoWWalucieBazowejEdit->height() + baseTop + (m_suma ? 5 : 0) + 1;
    resize(width(), height);
    StawkaLabel->move(StawkaLabel->x(), height / 2 - StawkaLabel->height() / 2);
    Podkreslenie->setGeometry(0, height - 1, width(), 1);
}

void TLiniaVATPelna::NotifySum()
{
    if ((RecalcOnTyping || RecalcOnAnyChange) && m_suma) m_suma->RecalculateTotals();
}

QWidget* TLiniaVATPelna::GetFocusControl()
{
    const auto canFocus = [](QWidget* w) { return w->isEnabled() && w->isVisibleTo(w->window()) && w->focusPolicy() != Qt::NoFocus; };
    if (canFocus(NettoWWalucieObcejEdit)) return NettoWWalucieObcejEdit;
    if (canFocus(NettoWWalucieBazowejEdit)) return NettoWWalucieBazowejEdit;
    return nullptr;
}

bool TLiniaVATPelna::IsFocused() const
{
    if (hasFocus() || PrzeliczajCheckbox->hasFocus()) return true;
    for (TPBNumEdit* edit : {NettoWWalucieObcejEdit, VATWWalucieObcejEdit, BruttoWWalucieObcejEdit,
                             NettoWWalucieBazowejEdit, VATWWalucieBazowejEdit, BruttoWWalucieBazowejEdit})
        if (edit->hasFocus()) return true;
    return false;
}

void TLiniaVATPelna::setVisible(bool visible)
{
    const bool wasHidden = isHidden();
    QFrame::setVisible(visible);
    if (wasHidden != isHidden() && m_suma) m_suma->RestackLines();
}

void TLiniaVATPelna::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) UpdateLayout();
}

bool TLiniaVATPelna::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        QFont bold = StawkaLabel->font();
        bold.setBold(event->type() == QEvent::FocusIn || IsFocused());
        StawkaLabel->setFont(bold);
    }
    return QFrame::eventFilter(watched, event);
}

#include "moc_LiniaVATPelna.cpp"
