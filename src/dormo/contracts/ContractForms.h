#pragma once
// Small pieces the contract's windows and printouts share.

#include <QDate>
#include <QString>
#include <QVariant>

#include "platform/quenta/EQuenta.h"
#include "platform/reports/ReportTypes.h"

namespace dormo::contracts {

template <class W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Abandons an OK: the form stays open with its data and nothing more is shown.
[[noreturn]] inline void AbandonOk()
{
    throw EQuenta(QString());
}

// A slot of a printout's record; empty past its end.
inline QVariant ReportSlot(const ReportRecord& record, int index)
{
    return index < record.size() ? record.at(index) : QVariant();
}

// A stored date as a printout writes it, "dd.MM.yyyy"; empty when none.
inline QString PrintedDate(const QVariant& value)
{
    const QDate date = QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace dormo::contracts
