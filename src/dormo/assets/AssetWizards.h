#pragma once
// What the fixed-asset wizards share: the kind of the VAT entry they register a purchase with,
// the guard of their handlers and the wrapped texts of their pages.

#include <exception>

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QString>

#include "dormo/core/Application.h"

namespace AssetWizards {

inline constexpr int VatEntryKind = 102;

// Calls a handler of a wizard: a failure is shown and the wizard stays open with its
// transaction, so "Anuluj" still takes back everything of the run.
template <class F> void Guarded(QObject* sender, F&& handler)
{
    try {
        handler();
    } catch (...) {
        HandleApplicationException(sender, std::current_exception());
    }
}

inline QLabel* Text(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The page step places after (1) or before (-1) the current one in the wizard's order; null past
// either end.
inline QWidget* PageFrom(const QList<QWidget*>& order, QWidget* current, int step)
{
    const qsizetype i = order.indexOf(current);
    const qsizetype j = i + step;
    return i >= 0 && j >= 0 && j < order.size() ? order[j] : nullptr;
}

// The plan page's "Generuj plan amortyzacyjny", ticked, added to its layout.
inline QCheckBox* PlanBox(QWidget* page, QBoxLayout* layout)
{
    auto* box = new QCheckBox(QStringLiteral("Generuj plan amortyzacyjny"), page);
    box->setObjectName(QStringLiteral("CBPlan"));
    box->setChecked(true);
    layout->addWidget(box);
    return box;
}

// The closing text of the last page, added to its layout.
inline QLabel* StopText(QWidget* page, QBoxLayout* layout)
{
    QLabel* text = Text(page, QString());
    text->setObjectName(QStringLiteral("LStop"));
    layout->addWidget(text);
    return text;
}

} // namespace AssetWizards
