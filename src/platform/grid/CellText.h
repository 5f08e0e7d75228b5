#pragma once
// A list cell drawn with its text laid out once.
//
// The style's own drawing of an item lays the text out several times over (to size the text
// rectangle, to see whether it must be elided, to draw it), and that is most of what painting a
// page of a list costs. A cell whose text fits on one line is drawn here instead: the style draws
// the cell itself (background, selection) and the text is laid out once and drawn where the style
// would have put it.

#include <QStyleOptionViewItem>

class QPainter;

// Draws the cell of `option` (its text set) and returns true when its text fits on one line of
// the cell; otherwise draws nothing and returns false, leaving the cell to the style (eliding,
// wrapping, pictures, check boxes, right-to-left text, the focus frame drawn over the text, a
// selection drawn around the text only).
bool PaintOneLineCell(QPainter* painter, const QStyleOptionViewItem& option);

// Where a cell's text stands: the cell less the style's margins at its sides.
QRect CellTextRect(const QStyleOptionViewItem& option);

// Whether a line of the cell's text is wider than the room the cell gives it.
bool CellTextIsCut(const QStyleOptionViewItem& option);
