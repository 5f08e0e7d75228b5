#pragma once
// The queries of the record pickers: a statement of the program's own text with its values
// bound, read on the editing connection (so a picker of an open editor sees the editor's
// uncommitted rows). A failing statement is written to the event log and reads as empty, as the
// query object does.

#include <memory>

#include <QString>
#include <QVariantMap>

class Tex;

std::unique_ptr<Tex> OpenPickerQuery(const QString& sql, const QVariantMap& values);

// Whether the text is a plain column name (letters, digits, "_", an alias with "."): the
// column names the pickers put into their statements must be.
bool IsPlainColumnName(const QString& name);
