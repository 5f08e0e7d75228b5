// Declares the shared container specializations (pch-templates.inc) to every unit that loads the
// precompiled header; the one library dormo_pch_templates defines them, and every target built
// with the header links it.
#pragma once
#include <map>
#include <utility>

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

class QTreeWidgetItem;
class QWidget;

#define DORMO_INSTANTIATE extern template
#include "pch-templates.inc"
#undef DORMO_INSTANTIATE
