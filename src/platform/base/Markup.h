#pragma once
// The program's message markup, as the message panels and task dialogs carry it: a small XAML
// subset (Page, Border, StackPanel, ScrollViewer, Grid with row and column definitions,
// TextBlock, Run, Bold, Italic, Underline, LineBreak) or plain text with such inline elements.
// Qt shows it as rich text; gradients become the colour halfway between their ends, and
// scrolling is left to the widget that shows the text.

#include <QString>

// Qt rich text for a markup text. Text that is not well-formed markup (a bare "<" or "&") is
// shown as plain text with its tags left out; line breaks and tabs are kept.
QString MarkupToRichText(const QString& markup);
