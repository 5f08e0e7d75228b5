#pragma once
// The list printout: a list's title, its column headers and its rows, split into numbered pages.
// Text files and the results window get fixed-width columns; a printer or a PDF gets a table in a
// proportional font.

#include <QStringList>

#include "platform/reports/ReportRegistry.h"

class QPagedPaintDevice;

struct GridlowPage
{
    int Number = 0; // from 1
    QStringList Lines;
};

// The pages of the list; linesPerPage 0 gives one page without a page number.
QList<GridlowPage> GridlowPages(ReportRowSource& rows, const QString& title, const PrintParameters& layout,
                                int linesPerPage);
// The pages as one text; pages end in a form feed.
QString GridlowText(ReportRowSource& rows, const QString& title, const PrintParameters& layout);
// Draws the pages that the page range of the layout asks for onto a printer or PDF writer, as a
// table in a proportional font.
void GridlowDraw(ReportRowSource& rows, const QString& title, const PrintParameters& layout,
                 QPagedPaintDevice& device);

// The entries of the list printout.
ReportPlugin GridlowPlugin();
