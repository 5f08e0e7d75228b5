#pragma once
// The printout of a form without its window: one layout for every form, drawn from the
// definition (modules, sections, positions with their labels and values).

#include <QString>

class QPagedPaintDevice;

namespace dormo::forms {

class TSilnikFormularzy;

void PaintForm(const TSilnikFormularzy& engine, QPagedPaintDevice& device);
// Raises FormError when the file cannot be written.
void PrintFormToPdf(const TSilnikFormularzy& engine, const QString& fileName);
// The system's default printer, no dialog: the host asked to print directly.
void PrintFormToPrinter(const TSilnikFormularzy& engine);

// A value as the printout shows it: amounts in the Polish way ("1 234,56").
QString DisplayValue(const struct FieldDefinition* field, const QString& value);

} // namespace dormo::forms
