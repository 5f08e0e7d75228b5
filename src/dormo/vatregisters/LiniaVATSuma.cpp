#include "dormo/vatregisters/LiniaVATSuma.h"

#include <algorithm>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>

#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/VatLineRules.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/Exception.h"

using dormo::vat::Hold;
using dormo::vat::Round2;
using dormo::vat::VatRow;

namespace {

TPBNumEdit* sumEdit(QWidget* parent, const char* name, int left)
{
    auto* edit = new TPBNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, 0, 85, 19);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFrame(false);
    return edit;
}

double fieldAmount(TADODataSet& fields, const QString& name)
{
    TField* field = fields.FieldByName(name);
    return field->IsNull() ? 0 : field->AsFloat();
}

void setAmountParameter(TParameters& parameters, const QString& name, double value)
{
    TParameter* parameter = parameters.ParamByName(name);
    parameter->DataType = ftFloat;
    parameter->Value = value;
}

} // namespace

TLiniaVATSuma::TLiniaVATSuma(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("LiniaVATSuma"));
    resize(433, 70);
    NettoWWalucieObcejEdit = sumEdit(this, "NettoWWalucieObcejEdit", 46);
    VATWWalucieObcejEdit = sumEdit(this, "VATWWalucieObcejEdit", 138);
    BruttoWWalucieObcejEdit = sumEdit(this, "BruttoWWalucieObcejEdit", 230);
    SymbolWalutyLabel = new QLabel(this);
    SymbolWalutyLabel->setObjectName(QStringLiteral("SymbolWalutyLabel"));
    SymbolWalutyLabel->move(321, 0);
    NettoWWalucieBazowejEdit = sumEdit(this, "NettoWWalucieBazowejEdit", 46);
    VATWWalucieBazowejEdit = sumEdit(this, "VATWWalucieBazowejEdit", 138);
    BruttoWWalucieBazowejEdit = sumEdit(this, "BruttoWWalucieBazowejEdit", 230);
    RoznicaZZaokraglenLabel = new QLabel(QStringLiteral("R.Zaok."), this);
    RoznicaZZaokraglenLabel->setObjectName(QStringLiteral("RoznicaZZaokraglenLabel"));
    RoznicaZZaokraglenNettoEdit = sumEdit(this, "RoznicaZZaokraglenNettoEdit", 46);
    RoznicaZZaokraglenBruttoEdit = sumEdit(this, "RoznicaZZaokraglenBruttoEdit", 230);
    RoznicaZZaokraglenLabel->setGeometry(0, 0, 44, 19);
    SumaLabel = new QLabel(QStringLiteral("RAZEM"), this);
    SumaLabel->setObjectName(QStringLiteral("SumaLabel"));
    SumaLabel->setGeometry(0, 0, 44, 19);
    PodkreslenieGorne = new QFrame(this);
    PodkreslenieGorne->setObjectName(QStringLiteral("PodkreslenieGorne"));
    PodkreslenieGorne->setFrameShape(QFrame::HLine);
    PodkreslenieDolne = new QFrame(this);
    PodkreslenieDolne->setObjectName(QStringLiteral("PodkreslenieDolne"));
    PodkreslenieDolne->setFrameShape(QFrame::HLine);
    relayout();
    for (TPBNumEdit* edit : {NettoWWalucieBazowejEdit, BruttoWWalucieBazowejEdit, NettoWWalucieObcejEdit,
                             BruttoWWalucieObcejEdit})
        connect(edit, &TPBNumEdit::ValueChanged, this, [this] { nettoBruttoChange(); });
}

TLiniaVATSuma::~TLiniaVATSuma()
{
    // The owner may be going away as well: a last total is not reported to it.
    OnChange = nullptr;
    LeaveRateSource();
    suspended([this] {
        while (!m_lines.empty()) {
            const Line& line = m_lines.back();
            if (line.full)
                DetachFullLine(line.full);
            else
                DetachNetLine(line.net);
        }
    });
}

template <class Work> void TLiniaVATSuma::suspended(Work&& work)
{
    {
        const bool saved = m_recalcEnabled;
        SetRecalcEnabled(false);
        const auto restore = qScopeGuard([this, saved] { m_recalcEnabled = saved; });
        work();
    }
    if (m_recalcEnabled && m_recalcPending) RecalculateTotals();
}

template <class Work> void TLiniaVATSuma::suspendedThenTotal(Work&& work)
{
    {
        const bool saved = m_recalcEnabled;
        SetRecalcEnabled(false);
        const auto restore = qScopeGuard([this, saved] { m_recalcEnabled = saved; });
        work();
    }
    // One summation whether or not a line asked for it (a pending request is served by it).
    RecalculateTotals();
}

// --- lines -----------------------------------------------------------------------------------

bool TLiniaVATSuma::isAttached(QWidget* frame) const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [frame](const Line& l) { return l.frame == frame; });
}

void TLiniaVATSuma::attach(const Line& line)
{
    m_lines.push_back(line);
    line.baseNet->installEventFilter(this);
    line.foreignNet->installEventFilter(this);
    line.underline->show();
}

void TLiniaVATSuma::AttachFullLine(TLiniaVATPelna* line)
{
    if (line->m_suma) throw Exception(QStringLiteral("Linia VAT jest już dołączona do lini sumy!"));
    attach({line, line, line, nullptr, line->NettoWWalucieBazowejEdit, line->NettoWWalucieObcejEdit, line->Podkreslenie});
    line->m_suma = this;
}

void TLiniaVATSuma::AttachNetLine(TLiniaVATNetto* line)
{
    if (line->m_suma) throw Exception(QStringLiteral("Linia VAT jest już dołączona do lini sumy!"));
    attach({line, line, nullptr, line, line->NettoWWalucieBazowejEdit, line->NettoWWalucieObcejEdit, line->Podkreslenie});
    line->m_suma = this;
}

void TLiniaVATSuma::detach(QWidget* frame)
{
    const auto it = std::find_if(m_lines.begin(), m_lines.end(), [frame](const Line& l) { return l.frame == frame; });
    if (it == m_lines.end()) return;
    it->baseNet->removeEventFilter(this);
    it->foreignNet->removeEventFilter(this);
    it->underline->hide();
    m_lines.erase(it);
}

void TLiniaVATSuma::DetachFullLine(TLiniaVATPelna* line)
{
    if (!line || line->m_suma != this) return;
    line->m_suma = nullptr;
    detach(line);
}

void TLiniaVATSuma::DetachNetLine(TLiniaVATNetto* line)
{
    if (!line || line->m_suma != this) return;
    line->m_suma = nullptr;
    detach(line);
}

std::vector<TLiniaVATSzablon*> TLiniaVATSuma::Lines() const
{
    std::vector<TLiniaVATSzablon*> lines;
    for (const Line& l : m_lines)
        lines.push_back(l.contract);
    return lines;
}

// --- settings passed to the lines ------------------------------------------------------------

void TLiniaVATSuma::SetCurrency(const QString& symbol)
{
    if (symbol == m_currencySymbol) return;
    m_currencySymbol = symbol;
    SymbolWalutyLabel->setText(symbol);
    m_foreign = dormo::vat::IsForeignCurrency(symbol);
    relayout();
    suspended([&] {
        for (const Line& l : m_lines)
            l.contract->SetCurrency(symbol);
    });
}

void TLiniaVATSuma::SetRate(double rate)
{
    if (rate == m_exchangeRate) return;
    m_exchangeRate = rate;
    suspended([&] {
        for (const Line& l : m_lines)
            l.contract->SetExchangeRate(rate);
    });
}

void TLiniaVATSuma::SetFromGross(bool fromGross)
{
    m_fromGross = fromGross;
    suspended([&] {
        for (const Line& l : m_lines)
            if (l.full) l.full->SetFromGross(fromGross);
    });
}

// --- totals ----------------------------------------------------------------------------------

VatRow TLiniaVATSuma::totalsAtRate(double rate) const
{
    return dormo::vat::TotalsAtRate(m_foreign, m_fromGross,
                                    {NettoWWalucieBazowejEdit->Value(), VATWWalucieBazowejEdit->Value(),
                                     BruttoWWalucieBazowejEdit->Value()},
                                    {GetNettoWWalucieObcej(), GetVATWWalucieObcej(), GetBruttoWWalucieObcej()}, rate);
}

double TLiniaVATSuma::GetNettoAtRate(double rate) const { return totalsAtRate(rate).Netto; }
double TLiniaVATSuma::GetVATAtRate(double rate) const { return totalsAtRate(rate).VAT; }
double TLiniaVATSuma::GetBruttoAtRate(double rate) const { return totalsAtRate(rate).Brutto; }
double TLiniaVATSuma::GetNettoWWalucieBazowej() const { return GetNettoAtRate(m_exchangeRate); }
double TLiniaVATSuma::GetVATWWalucieBazowej() const { return GetVATAtRate(m_exchangeRate); }
double TLiniaVATSuma::GetBruttoWWalucieBazowej() const { return GetBruttoAtRate(m_exchangeRate); }
double TLiniaVATSuma::GetNettoWWalucieObcej() const { return NettoWWalucieObcejEdit->Value(); }
double TLiniaVATSuma::GetVATWWalucieObcej() const { return VATWWalucieObcejEdit->Value(); }
double TLiniaVATSuma::GetBruttoWWalucieObcej() const { return BruttoWWalucieObcejEdit->Value(); }
double TLiniaVATSuma::GetRoznicaZZaokraglenNetto() const { return RoznicaZZaokraglenNettoEdit->Value(); }
double TLiniaVATSuma::GetRoznicaZZaokraglenBrutto() const { return RoznicaZZaokraglenBruttoEdit->Value(); }

void TLiniaVATSuma::SetRecalcEnabled(bool enabled)
{
    if (enabled == m_recalcEnabled) return;
    m_recalcEnabled = enabled;
    if (!enabled) m_recalcPending = false;
}

void TLiniaVATSuma::RecalculateTotals()
{
    if (!m_recalcEnabled) {
        m_recalcPending = true;
        return;
    }
    sumRate = nullptr;
    VatRow base, foreign;
    double rzn = 0, rzb = 0;
    int counted = 0;
    {
        const auto hold = Hold(m_recalcEnabled, false);
        for (const Line& l : m_lines) {
            if (!l.contract->HasAnyAmount()) continue;
            ++counted;
            base.Netto += l.contract->GetNettoWWalucieBazowej();
            base.VAT += l.contract->GetVATWWalucieBazowej();
            base.Brutto += l.contract->GetBruttoWWalucieBazowej();
            foreign.Netto += l.contract->GetNettoWWalucieObcej();
            foreign.VAT += l.contract->GetVATWWalucieObcej();
            foreign.Brutto += l.contract->GetBruttoWWalucieObcej();
            if (l.full) {
                rzn += l.full->RoznicaZZaokraglenNetto();
                rzb += l.full->RoznicaZZaokraglenBrutto();
            }
            if (!sumRate) sumRate = l.contract->GetVatRate();
        }
    }
    if (counted > 1) sumRate = StawkiVATPL.ZnajdzPoIndeksie(1);
    {
        const auto events = Hold(m_eventsEnabled, false);
        NettoWWalucieBazowejEdit->SetValue(Round2(base.Netto));
        VATWWalucieBazowejEdit->SetValue(Round2(base.VAT));
        BruttoWWalucieBazowejEdit->SetValue(Round2(base.Brutto));
        NettoWWalucieObcejEdit->SetValue(Round2(foreign.Netto));
        VATWWalucieObcejEdit->SetValue(Round2(foreign.VAT));
        BruttoWWalucieObcejEdit->SetValue(Round2(foreign.Brutto));
        RoznicaZZaokraglenNettoEdit->SetValue(Round2(rzn));
        RoznicaZZaokraglenBruttoEdit->SetValue(Round2(rzb));
    }
    m_recalcPending = false;
    nettoBruttoChange();
}

void TLiniaVATSuma::nettoBruttoChange()
{
    if (OnChange && m_eventsEnabled) OnChange(this);
}

// --- lines shown, cleared and enabled --------------------------------------------------------

void TLiniaVATSuma::ClearLines()
{
    suspended([this] {
        for (const Line& l : m_lines)
            l.contract->Clear();
    });
    relayout();
}

void TLiniaVATSuma::FilterLines(int side, bool corrective, bool keepEmpty, const QDate& date)
{
    {
        const auto stacking = Hold(m_stackingEnabled, false);
        suspended([&] {
            for (const Line& l : m_lines) {
                TStawkaVATBazowa* rate = l.contract->GetVatRate();
                bool passes = rate && (keepEmpty || l.contract->HasAnyAmount());
                if (passes) passes = side == 1 ? rate->DlaSprzedazy : side == 2 ? rate->DlaZakupu : false;
                if (passes) passes = corrective ? rate->Korygujace : rate->Pierwotne;
                if (passes && !rate->ObowiazujeW(date, side == 1)) passes = l.contract->HasAnyAmount();
                if (!passes) l.contract->Clear();
                l.frame->setVisible(passes);
            }
        });
    }
    RestackLines();
}

void TLiniaVATSuma::ShowOnlyFilledLines()
{
    {
        const auto stacking = Hold(m_stackingEnabled, false);
        suspended([&] {
            for (const Line& l : m_lines) {
                const bool shown = l.contract->GetVatRate() && l.contract->HasAnyAmount();
                if (!shown) l.contract->Clear();
                l.frame->setVisible(shown);
            }
        });
    }
    RestackLines();
}

void TLiniaVATSuma::EnableStandardRateLines()
{
    suspended([&] {
        for (const Line& l : m_lines) {
            TStawkaVATBazowa* rate = l.contract->GetVatRate();
            if (!l.frame->isHidden() && rate && rate->Podstawowa) l.frame->setEnabled(true);
        }
    });
}

void TLiniaVATSuma::RestackLines()
{
    if (!m_stackingEnabled) return;
    const auto stacking = Hold(m_stackingEnabled, false);
    suspended([&] {
        int top = 0;
        for (const Line& l : m_lines) {
            if (l.frame->isHidden()) continue;
            l.frame->move(l.frame->x(), top);
            top += l.frame->height();
        }
    });
}

void TLiniaVATSuma::CopyToRateLine(TLiniaVATPelna* source)
{
    if (!source || !source->GetVatRate()) return;
    TStawkaVATBazowa* rate = source->GetVatRate();
    suspendedThenTotal([&] {
        for (const Line& l : m_lines) {
            if (l.frame == source) continue;
            TStawkaVATBazowa* own = l.contract->GetVatRate();
            if (own && CzyTaSamaStawka(*own, *rate)) l.contract->AssignFromLine(source);
        }
    });
}

void TLiniaVATSuma::FillRateCombo(QComboBox* combo, bool onlyVisible)
{
    const QString shown = combo->currentText();
    combo->clear();
    int select = -1;
    suspended([&] {
        for (const Line& l : m_lines) {
            TStawkaVATBazowa* rate = l.contract->GetVatRate();
            if (!rate) continue;
            const bool take = onlyVisible ? !l.frame->isHidden() : rate->Aktywna && !rate->Nazwa.isEmpty();
            if (!take) continue;
            combo->addItem(rate->NazwaWidoczna(), QVariant::fromValue(static_cast<void*>(rate)));
            if (!shown.isEmpty() && shown == rate->NazwaWidoczna()) select = combo->count() - 1;
        }
    });
    combo->setCurrentIndex(select);
}

// --- the entry row ---------------------------------------------------------------------------

void TLiniaVATSuma::WriteToParameters(TParameters& parameters)
{
    suspended([&] {
        for (const Line& l : m_lines) {
            TStawkaVATBazowa* rate = l.contract->GetVatRate();
            if (!rate || !l.contract->HasAnyAmount()) continue;
            if (!rate->DlaSprzedazy && !rate->DlaZakupu) continue;
            if (rate->Kolumna.isEmpty())
                throw Exception(QStringLiteral("Stawka VAT '") + rate->NazwaWidoczna() +
                                QStringLiteral("' nie posiada kolumny w tabeli"));
            const QString net = QStringLiteral("N") + rate->Kolumna;
            const QString vat = QStringLiteral("V") + rate->Kolumna;
            // A line with an amount writes all its columns: a tax that rounds to nothing is 0,00
            // in its column, never a column left empty beside the net.
            const auto put = [&](const QString& name, double value) { setAmountParameter(parameters, name, value); };
            put(net, l.contract->GetNettoWWalucieBazowej());
            if (l.full) put(vat, l.contract->GetVATWWalucieBazowej());
            put(net + QStringLiteral("_WAL"), l.contract->GetNettoWWalucieObcej());
            if (l.full) put(vat + QStringLiteral("_WAL"), l.contract->GetVATWWalucieObcej());
        }
    });
}

void TLiniaVATSuma::ReadFromFields(TADODataSet& fields)
{
    suspendedThenTotal([&] {
        for (const Line& l : m_lines) {
            TStawkaVATBazowa* rate = l.contract->GetVatRate();
            if (!rate) continue;
            if (rate->Kolumna.isEmpty())
                throw Exception(QStringLiteral("Stawka VAT '") + rate->NazwaWidoczna() +
                                QStringLiteral("' nie posiada ustalonej kolumny w tabeli"));
            const QString net = QStringLiteral("N") + rate->Kolumna;
            const QString vat = QStringLiteral("V") + rate->Kolumna;
            if (l.full)
                l.full->SetAmounts(fieldAmount(fields, net), fieldAmount(fields, vat),
                                   fieldAmount(fields, net + QStringLiteral("_WAL")),
                                   fieldAmount(fields, vat + QStringLiteral("_WAL")));
            else
                l.net->SetAmounts(fieldAmount(fields, net), fieldAmount(fields, net + QStringLiteral("_WAL")));
            l.frame->setVisible(l.contract->HasAnyAmount());
        }
    });
}

void TLiniaVATSuma::AdjustLinesForDate(TLiniaVATPelna*, TLiniaVATPelna*, const QDate&, TLiniaVATPelna*) {}

// --- keys and layout -------------------------------------------------------------------------

bool TLiniaVATSuma::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) netEditKeyDown(watched);
    }
    return QFrame::eventFilter(watched, event);
}

bool TLiniaVATSuma::netEditKeyDown(QObject* sender)
{
    bool moved = false;
    suspended([&] {
        bool passed = false;
        for (const Line& l : m_lines) {
            if (l.frame->isHidden() || !l.frame->isEnabled()) continue;
            if (passed) {
                const bool foreign = l.full ? l.full->Foreign() : l.net->Foreign();
                (foreign ? l.foreignNet : l.baseNet)->setFocus();
                moved = true;
                return;
            }
            if (l.frame->isAncestorOf(qobject_cast<QWidget*>(sender))) passed = true;
        }
    });
    return moved;
}

void TLiniaVATSuma::relayout()
{
    const int h = NettoWWalucieObcejEdit->height();
    const int baseTop = m_foreign ? h + 5 : 0;
    const int roundingTop = baseTop + h + 5;
    for (QWidget* w : {static_cast<QWidget*>(NettoWWalucieObcejEdit), static_cast<QWidget*>(VATWWalucieObcejEdit),
                       static_cast<QWidget*>(BruttoWWalucieObcejEdit), static_cast<QWidget*>(SymbolWalutyLabel)})
        w->setGeometry(w->x(), 0, w->width(), h);
    for (QWidget* w : {static_cast<QWidget*>(NettoWWalucieBazowejEdit), static_cast<QWidget*>(VATWWalucieBazowejEdit),
                       static_cast<QWidget*>(BruttoWWalucieBazowejEdit)})
        w->setGeometry(w->x(), baseTop, w->width(), h);
    for (QWidget* w : {static_cast<QWidget*>(RoznicaZZaokraglenLabel), static_cast<QWidget*>(RoznicaZZaokraglenNettoEdit),
                       static_cast<QWidget*>(RoznicaZZaokraglenBruttoEdit)})
        w->setGeometry(w->x(), roundingTop, w->width(), h);
    const int height = roundingTop + h + 1;
    resize(width(), height);
    for (QWidget* w : {static_cast<QWidget*>(NettoWWalucieObcejEdit), static_cast<QWidget*>(VATWWalucieObcejEdit),
                       static_cast<QWidget*>(BruttoWWalucieObcejEdit), static_cast<QWidget*>(SymbolWalutyLabel),
                       static_cast<QWidget*>(RoznicaZZaokraglenLabel), static_cast<QWidget*>(RoznicaZZaokraglenNettoEdit),
                       static_cast<QWidget*>(RoznicaZZaokraglenBruttoEdit)})
        w->setVisible(m_foreign);
    const QColor baseColour = m_foreign ? palette().color(QPalette::Button) : palette().color(QPalette::Base);
    for (TPBNumEdit* edit : {NettoWWalucieBazowejEdit, VATWWalucieBazowejEdit, BruttoWWalucieBazowejEdit}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, baseColour);
        edit->setPalette(p);
    }
    SumaLabel->move(SumaLabel->x(), (baseTop + h) / 2 - SumaLabel->height() / 2);
    PodkreslenieGorne->setGeometry(0, 0, width(), 1);
    PodkreslenieDolne->setGeometry(0, height - 1, width(), 1);
}

#include "moc_LiniaVATSuma.cpp"
