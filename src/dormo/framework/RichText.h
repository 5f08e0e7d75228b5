#pragma once
// Rich text written as RTF (Qt reads RTF nowhere and writes it nowhere): paragraphs with their
// alignment, and runs with their font, size, bold, italic, underline and colour.

#include <QByteArray>

class QTextDocument;

QByteArray DocumentToRtf(const QTextDocument& document);
