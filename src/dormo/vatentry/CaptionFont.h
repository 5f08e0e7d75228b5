#pragma once
// The caption of an amount turns bold while one of its edits has the focus.

#include <QLabel>

namespace dormo::vatentry {

inline void SetCaptionBold(QLabel* label, bool bold)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

} // namespace dormo::vatentry
