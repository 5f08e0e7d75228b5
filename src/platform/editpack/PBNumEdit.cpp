#include "platform/editpack/PBNumEdit.h"

#include <bit>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>

#include "platform/base/MsgBox.h"
#include "platform/quenta/EQuenta.h"

namespace {

// The holds alive and the edits whose text waits for the last of them, in the order they first
// waited. Edits live in the GUI thread only.
int textHolds = 0;

std::vector<QPointer<TPBNumEdit>>& heldEdits()
{
    static std::vector<QPointer<TPBNumEdit>> edits;
    return edits;
}

// Every edit alive, so that the check of a form's values need not walk the form's every object to
// find that none of its edits has anything to take or refuse. Never freed: an edit may go after
// the program's statics.
std::unordered_set<const TPBNumEdit*>& liveEdits()
{
    static auto* edits = new std::unordered_set<const TPBNumEdit*>();
    return *edits;
}

bool isUnder(const QObject* object, const QObject* root)
{
    for (const QObject* up = object->parent(); up; up = up->parent())
        if (up == root)
            return true;
    return false;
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
    liveEdits().insert(this);
}

TPBNumEdit::~TPBNumEdit()
{
    liveEdits().erase(this);
}

void TPBNumEdit::SetValue(double value)
{
    // A value set replaces a refused text.
    const bool refused = !std::exchange(m_refusedText, {}).isEmpty();
    m_refusedTooLarge = false;
    if (refused)
        m_formattedDecimals = -1;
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

std::optional<double> TPBNumEdit::ReadNumber(const QString& text)
{
    QString typed = text.trimmed();
    // A pasted amount may carry its currency.
    static const QRegularExpression currency(QStringLiteral("\\s*(zł|zl|pln)\\.?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    typed.remove(currency);
    typed.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F)).remove(u'\'');
    // An empty edit stands for nothing, that is 0; a currency alone is no amount.
    if (typed.isEmpty())
        return text.trimmed().isEmpty() ? std::optional<double>(0.0) : std::nullopt;
    // With both marks the last one is the decimal mark and the other groups thousands.
    const qsizetype comma = typed.lastIndexOf(u',');
    const qsizetype dot = typed.lastIndexOf(u'.');
    if (comma >= 0 && dot >= 0)
        typed.remove(comma > dot ? u'.' : u',');
    typed.replace(u',', u'.');
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(typed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = typed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int TPBNumEdit::MaxIntegerDigits() const
{
    if (m_maxIntegerDigits > 0)
        return m_maxIntegerDigits;
    return m_decimals > 2 ? 9 : 13;
}

namespace {

QString labelText(const QLabel* label)
{
    QString text = label->text();
    text.remove(u'&');
    text = text.trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

// The layout among the items of layout that holds widget, searched through nested layouts.
QLayout* layoutHolding(QLayout* layout, const QWidget* widget, int& index)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            index = i;
            return layout;
        }
        if (QLayout* found = layoutHolding(item->layout(), widget, index))
            return found;
    }
    return nullptr;
}

const QLabel* labelAt(QGridLayout* grid, int row, int column)
{
    if (row < 0 || column < 0)
        return nullptr;
    const QLayoutItem* item = grid->itemAtPosition(row, column);
    const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label && !labelText(label).isEmpty() ? label : nullptr;
}

} // namespace

QString TPBNumEdit::FieldName() const
{
    if (!m_fieldName.isEmpty())
        return m_fieldName;
    if (!accessibleName().isEmpty())
        return accessibleName();
    if (QWidget* parent = parentWidget()) {
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == this && !labelText(label).isEmpty())
                return labelText(label);
        int index = -1;
        QLayout* layout = layoutHolding(parent->layout(), this, index);
        if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            if (const auto* label = qobject_cast<const QLabel*>(form->labelForField(const_cast<TPBNumEdit*>(this))))
                return labelText(label);
        } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            // The label before it on its row, else the heading above it in its column.
            for (int c = column - 1; c >= 0; --c)
                if (const QLabel* label = labelAt(grid, row, c))
                    return labelText(label);
            for (int r = row - 1; r >= 0; --r)
                if (const QLabel* label = labelAt(grid, r, column))
                    return labelText(label);
        } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
            for (int i = index - 1; i >= 0; --i)
                if (const auto* label = qobject_cast<const QLabel*>(box->itemAt(i)->widget());
                    label && !labelText(label).isEmpty())
                    return labelText(label);
        }
    }
    if (!toolTip().isEmpty())
        return toolTip();
    return objectName();
}

bool TPBNumEdit::hasProblem() const
{
    return !m_refusedText.isEmpty() || m_refusedTooLarge || !std::isfinite(m_value) ||
           !(std::fabs(m_value) < std::pow(10.0, MaxIntegerDigits()));
}

QString TPBNumEdit::Problem() const
{
    if (!m_refusedText.isEmpty() && !m_refusedTooLarge)
        return QStringLiteral("W polu \"%1\" wpisano \"%2\", a to nie jest liczba.\nPopraw wartość tego pola.")
            .arg(FieldName(), m_refusedText);
    if (!hasProblem())
        return {};
    const int digits = MaxIntegerDigits();
    return QStringLiteral("Wartość w polu \"%1\" jest za duża: może mieć najwyżej %2 cyfr przed przecinkiem.")
        .arg(FieldName())
        .arg(digits);
}

bool TPBNumEdit::holdsUntakenText() const
{
    // Typing marks the edit modified; taking the text or setting a value clears the mark.
    return isModified();
}

void TPBNumEdit::CheckValues(QWidget* root)
{
    if (!root)
        return;
    // Mostly no edit of the form holds a typed text or a value it cannot give, and then there is
    // nothing to take and nothing to refuse: the form's objects are walked, in their order, only
    // when one does.
    bool anything = false;
    for (const TPBNumEdit* edit : liveEdits())
        if ((edit->holdsUntakenText() || edit->hasProblem()) && isUnder(edit, root)) {
            anything = true;
            break;
        }
    if (!anything)
        return;
    const QList<TPBNumEdit*> edits = root->findChildren<TPBNumEdit*>();
    for (TPBNumEdit* edit : edits)
        if (edit->holdsUntakenText())
            edit->takeTypedText();
    for (TPBNumEdit* edit : edits) {
        if (!edit->isVisibleTo(root) || !edit->isEnabled() || edit->isReadOnly())
            continue;
        const QString problem = edit->Problem();
        if (!problem.isEmpty())
            throw EQuenta(edit, nullptr, problem);
    }
}

void TPBNumEdit::takeTypedText()
{
    // Leaving the edit while its text is held reads the text it would show.
    showHeldText();
    setModified(false);
    // The text the edit shows for its value is no change.
    if (m_refusedText.isEmpty() && text() == m_formatted)
        return;
    const std::optional<double> value = ReadNumber(text());
    const bool tooLarge = value && !(std::fabs(*value) < std::pow(10.0, MaxIntegerDigits()));
    if (!value || tooLarge) {
        // What the user typed stays there to be corrected, and the form refuses to save while it
        // does: putting the previous value back would save a number the user never meant.
        m_refusedText = text().trimmed();
        m_refusedTooLarge = tooLarge;
        MsgBoxAlert(Problem());
        return;
    }
    const auto restore = qScopeGuard([this, outer = m_takingTypedText] { m_takingTypedText = outer; });
    m_takingTypedText = true;
    SetValue(*value);
}

#include "moc_PBNumEdit.cpp"
