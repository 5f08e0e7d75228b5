#include "platform/vcl/FormatSettings.h"

QChar DecimalSeparator = u',';
QChar ThousandSeparator = QChar(0x00A0);
QChar ListSeparator = u';';
QChar DateSeparator = u'.';
QString ShortDateFormat = QStringLiteral("dd.MM.yyyy");
QString LongTimeFormat = QStringLiteral("HH:mm:ss");

void ResetFormatSettings()
{
    DecimalSeparator = u',';
    ThousandSeparator = QChar(0x00A0);
    ListSeparator = u';';
    DateSeparator = u'.';
    ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    LongTimeFormat = QStringLiteral("HH:mm:ss");
}
