#pragma once
// Numbers in list cells, written by a display format of the lists' kind: "#,##0.00" (grouped
// thousands, two decimals), "0.0000" (four decimals), "#0.00 %" (text after the number kept as it
// stands). In the format, "," asks for grouped thousands, "." starts the decimals, a "0" after it
// is a decimal always written and a "#" one written only when it is not a trailing zero. Text
// before and after the placeholders is written as it stands. The number is written as Polish
// readers expect it: a decimal comma and a space between thousands.

#include <QString>

QString FormatNumber(double value, const QString& format);
