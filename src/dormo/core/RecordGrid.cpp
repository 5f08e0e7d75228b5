// What the record operations do with a list's grid.
#include <QCoreApplication>
#include <QKeyEvent>

#include "dormo/core/RecordOperations.h"
#include "platform/grid/WFDBGrid.h"

QString GridCurrentKey(TWFDBGrid* grid)
{
    if (!grid) return {};
    const QVariant key = grid->CurrentKey();
    return key.isValid() && !key.isNull() ? key.toString() : QString();
}

QStringList GridMarkedKeys(TWFDBGrid* grid)
{
    return grid ? grid->MarkedKeys() : QStringList();
}

int GridCopyFlag(TWFDBGrid* grid)
{
    const QVariant flag = grid ? grid->property(kGridCopyFlag) : QVariant();
    return flag.isValid() ? flag.toInt() : 1;
}

void GridRefreshOnId(TWFDBGrid* grid, const QString& id)
{
    if (!grid) return;
    grid->RefreshIt();
    grid->LocateKey(id);
}

void GridMove(TWFDBGrid* grid, int direction)
{
    if (!grid || (direction != 1 && direction != 2)) return;
    QKeyEvent press(QEvent::KeyPress, direction == 1 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &press);
}
