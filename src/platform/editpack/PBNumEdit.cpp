#include "platform/editpack/PBNumEdit.h"

#include <bit>
#include <utility>
#include <vector>

#include <QLocale>
#include <QPointer>
#include <QScopeGuard>

namespace {

// The holds alive and the edits whose text waits for the last of them, in the order they first
// waited. Edits live in the GUI thread only.
int textHolds = 0;

std::vector<QPointer<TPBNumEdit>>& heldEdits()
{
    static std::vector<QPointer<TPBNumEdit>> edits;
    return edits;
}

} // namespace

TPBNumEdit::TextHold::TextHold()
{
    ++textHolds;
}

TPBNumEdit::TextHold::~TextHold()
{
    if (--textHolds > 0)
        return;
    // An edit gone in the meantime has nothing to show.
    for (const QPointer<TPBNumEdit>& edit : std::exchange(heldEdits(), {}))
        if (edit)
            edit->showHeldText();
}

TPBNumEdit::TPBNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, &TPBNumEdit::takeTypedText);
    showValue();
}

void TPBNumEdit::SetValue(double value)
{
    const bool changed = value != m_value;
    m_value = value;
    showValue();
    if (changed)
        Q_EMIT ValueChanged(m_value);
}

void TPBNumEdit::SetDecimals(int decimals)
{
    m_decimals = std::max(0, decimals);
    showValue();
}

void TPBNumEdit::showValue()
{
    static const QLocale pl = [] {
        QLocale polish(QLocale::Polish, QLocale::Poland);
        polish.setNumberOptions(QLocale::DefaultNumberOptions);
        return polish;
    }();
    // The same bits and decimals give the same text (-0.0 and 0.0 differ in bits, so each is
    // formatted by itself).
    if (m_formattedDecimals != m_decimals ||
        std::bit_cast<quint64>(m_formattedValue) != std::bit_cast<quint64>(m_value)) {
        m_formatted = pl.toString(m_value, 'f', m_decimals);
        m_formattedValue = m_value;
        m_formattedDecimals = m_decimals;
    }
    // An edit the user is not in that already shows the text keeps it: setting it again would
    // only lay the same text out anew (forms reset their amounts to zero many times over).
    if (!hasFocus() && (m_textHeld ? m_heldText : text()) == m_formatted)
        return;
    if (textHolds > 0) {
        m_heldText = m_formatted;
        if (!std::exchange(m_textHeld, true))
            heldEdits().emplace_back(this);
        return;
    }
    setText(m_formatted);
}

void TPBNumEdit::showHeldText()
{
    if (!std::exchange(m_textHeld, false))
        return;
    // Set even when the edit shows that text already: the text set last is what resets the
    // cursor, selection, undo and the edited mark that a later focus-out reports on.
    setText(std::exchange(m_heldText, {}));
}

void TPBNumEdit::paintEvent(QPaintEvent* event)
{
    showHeldText();
    QLineEdit::paintEvent(event);
}

void TPBNumEdit::takeTypedText()
{
    // Leaving the edit while its text is held reads the text it would show.
    showHeldText();
    QString typed = text().trimmed();
    typed.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    typed.replace(u',', u'.');
    bool ok = false;
    const double value = typed.toDouble(&ok);
    if (!ok) {
        showValue();
        return;
    }
    const auto restore = qScopeGuard([this, outer = m_takingTypedText] { m_takingTypedText = outer; });
    m_takingTypedText = true;
    SetValue(value);
}

#include "moc_PBNumEdit.cpp"
