#pragma once
// Markup pages for the message panels (the expanded details of task dialogs, markup labels):
// a message whose lines are separated by "|" (first the heading, then paragraphs) in one of ten
// styles, or the rows of a dataset as a table under their field names. The markup is the XAML
// subset of Markup.h; message lines and field names go in as they stand, so they may carry
// inline markup such as "<LineBreak/>".

#include <QString>
#include <QStringList>

class TADODataSet;

// Style 0 to 9; any other style gives the empty text. Width and height are not used.
QString BuildXamlMessage(const QString& text, int style, int width = 0, int height = 0);
QString BuildXamlMessageFromLines(const QStringList& lines, int style, int headingSize = 15,
                                  int paragraphSize = 11);

QString BuildXamlPage(const QString& content, const QString& horizontal, const QString& vertical);
QString BuildXamlGrid(int dataRows, int columns, const QString& content, const QString& vertical,
                      const QString& horizontal);
QString BuildXamlScrollBorder(const QString& content, const QString& margin, const QString& background,
                              const QString& borderBrush, int borderThickness, const QString& cornerRadius);
QString BuildXamlScrollPage(const QString& content, const QString& width, const QString& height);

// Row 0 is the header cell with the field name; a data row shows the current record's value,
// written and aligned by its type (numbers right, amounts "# ### ##0.00", booleans "TAK"/"NIE"
// and dates "yyyy-mm-dd" centred, texts left).
QString BuildXamlCell(TADODataSet& dataSet, int row, int column, const QString& fieldName);
QString BuildXamlRowCells(TADODataSet& dataSet, int row);
// The header row and one row per record, numbered through counter.
QString BuildXamlDataSetRows(TADODataSet& dataSet, int& counter);
QString BuildXamlDataSetGrid(TADODataSet& dataSet, const QString& content, const QString& horizontal,
                             const QString& vertical);
// A page with the heading above the table of the dataset's rows.
QString BuildXamlTable(TADODataSet& dataSet, const QString& heading);
// The table of the dataset's rows in a small framed scroll box.
QString BuildXamlBorderedTable(TADODataSet& dataSet);
