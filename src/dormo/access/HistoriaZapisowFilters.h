#pragma once
// The filter components of the operation-history list: the kind of record, the operation, the
// period of the change, the user, and the company or partner that owns the record.

#include <QList>
#include <QPair>
#include <QString>

#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/FilterComponent.h"

// A component whose value nodes are a list of captions and values; a value becomes
// "<column>=value" (with the prefix condition first, when given).
class THistoryValueComponent : public TFilterComponent
{
public:
    THistoryValueComponent(TFilterHost* browser, const QString& caption, int id, QString column,
                           QString prefix = {});

    QTreeWidgetItem* BuildCondition(QTreeWidgetItem* node, int value, SQLInfo& info) override;
    void FillTree(TFilterHost* browser, QTreeWidgetItem* headerNode, int tag) override;
    void FillCustomFilterValues(TFFilter& dialog, int lineIndex) override;

    QList<QPair<QString, int>> Values;

protected:
    QString m_column;
    QString m_prefix;
};

class TFCTypDokumentu : public THistoryValueComponent
{
public:
    explicit TFCTypDokumentu(TFilterHost* browser);
};

class TFCRodzajOperacji : public THistoryValueComponent
{
public:
    explicit TFCRodzajOperacji(TFilterHost* browser);
};

// Users by their sign-in names.
class TFCUzytkownicy : public THistoryValueComponent
{
public:
    explicit TFCUzytkownicy(TFilterHost* browser);
};

// The companies the signed-in user may see (the administrator sees all).
class TFCFirmy : public THistoryValueComponent
{
public:
    explicit TFCFirmy(TFilterHost* browser);
};

// The partners the signed-in user may see (the administrator sees all), as "surname name".
class TFCUdzialowcy : public THistoryValueComponent
{
public:
    explicit TFCUdzialowcy(TFilterHost* browser);
};

// The owners a user may see in the history: a condition on TypWlasciciela and IDWlasciciela with
// the user's id bound to VisibleOwnersUser; empty for the administrator, who sees every owner.
// Rows without an owner (sign-ins) are always visible.
inline const QString VisibleOwnersUser = QStringLiteral("widzUzytkownik");
QString VisibleOwnersCondition(int userId);
