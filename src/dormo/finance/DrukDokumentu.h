#pragma once
// One document's printout in the output the print dialog chose: its text into the results window
// or a text file, its page onto the printer or into a PDF file.

#include <functional>

#include <QString>

class TPrinter;

void RenderDocument(int outputKind, TPrinter& printer, const QString& fileName, const std::function<QString()>& text,
                    const std::function<QString()>& html);
