#pragma once
// A summing tree as the user reads it: an amount cell (thousands grouped with a no-break space,
// read as a plain one), a node with everything below it, the top rows.

#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

inline QString SummingCell(const QTreeWidgetItem* node, int column)
{
    return node->text(column).replace(QChar(0x00A0), u' ').trimmed();
}

// The node and everything below it, one line each: the name indented by the depth under the
// node, then the cells 1 … cells.
inline QStringList SummingSubtree(const QTreeWidgetItem* node, int cells, int depth = 0)
{
    QStringList parts{QString(depth * 2, u' ') + node->text(0)};
    for (int c = 1; c <= cells; ++c)
        parts << SummingCell(node, c);
    QStringList lines{parts.join(QStringLiteral(" | "))};
    for (int i = 0; i < node->childCount(); ++i)
        lines << SummingSubtree(node->child(i), cells, depth + 1);
    return lines;
}
