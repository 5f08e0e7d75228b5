#pragma once
// The marker of stale results a calculating form shows on its title bar from a change of an input
// until the calculation ran ("imBuforowana"): left of the photo button, one pixel apart, hidden.

#include <QToolButton>

#include "dormo/framework/Formatka.h"

inline QToolButton* NewStaleMarker(TFFormatka& form)
{
    auto* marker = new QToolButton(form.sbPhoto->parentWidget());
    marker->setObjectName(QStringLiteral("imBuforowana"));
    marker->setText(QStringLiteral("!"));
    marker->setToolTip(QStringLiteral("Obliczenia mogą być nieaktualne. Kliknij, żeby przeliczyć"));
    marker->setAutoRaise(true);
    marker->resize(form.sbPhoto->size());
    marker->move(form.sbPhoto->x() - marker->width() - 1, form.sbPhoto->y());
    marker->hide();
    return marker;
}
