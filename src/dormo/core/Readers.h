#pragma once
// Reading a row into variables and controls by a pattern of one type letter per column:
// A/S text, B boolean, C/T a control's text, D date-time, F floating value, I integer,
// N 1/0 from a boolean (-1 for NULL), V a numeric edit. Letters are case-insensitive; a
// pattern may be shorter than the row, never longer.

#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

#include <QString>

#include "platform/vcl/DateTime.h"

class QWidget;
class TADOCommand;
class TADODataSet;
class TPBNumEdit;

// Where one column goes; the letter says how it is converted.
using ResultPlace = std::variant<QString*, bool*, QWidget*, TDateTime*, double*, int*, TPBNumEdit*>;
using ResultPlaces = std::vector<ResultPlace>;

// Stores the dataset's current row in the places.
void ReadRowByPattern(const ResultPlaces& places, const QString& pattern, TADODataSet& dataSet);

// Opens the statement (on the command's connection, or that of the data module's EC) and
// stores its first row; null when it returns no row. A statement that fails raises its error.
std::unique_ptr<TADODataSet> GetSQLResults(TADOCommand* command, const QString& sql, const QString& pattern,
                                           const ResultPlaces& places);
// The next row; at the end frees the dataset, nulls the variable and returns false.
bool GetNextSQLResults(std::unique_ptr<TADODataSet>& dataSet, const QString& pattern, const ResultPlaces& places);
// As GetSQLResults on the editing connection, under the hourglass.
std::unique_ptr<TADODataSet> GetEditSQLResults(TADOCommand* command, const QString& sql, const QString& pattern,
                                               const ResultPlaces& places);
