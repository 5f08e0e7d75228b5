#include "dormo/framework/DateSectionOnClick.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

bool TDateSectionOnClick::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease) return QObject::eventFilter(watched, event);
    // The field's text is its inner line edit: the click lands there.
    auto* line = qobject_cast<QLineEdit*>(watched);
    auto* edit = line ? qobject_cast<QDateTimeEdit*>(line->parent()) : nullptr;
    if (!edit || edit->isReadOnly() || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    // A part the user dragged over stays as chosen.
    if (!line->hasSelectedText() && edit->currentSection() != QDateTimeEdit::NoSection)
        edit->setSelectedSection(edit->currentSection());
    return QObject::eventFilter(watched, event);
}
