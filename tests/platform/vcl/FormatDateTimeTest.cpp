// Formats in the letters of FormatDateTime.h: the ones the program's windows and messages use,
// turned into Qt's and applied in Polish.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include "platform/vcl/FormatDateTime.h"
#include "platform/vcl/FormatSettings.h"
#include "support/QtPrinters.h"

namespace {

TEST(FormatDateTimeTest, TheProgramsFormatsGiveWhatItsTextsShow)
{
    ResetFormatSettings();
    const QDateTime moment(QDate(2026, 12, 13), QTime(9, 5, 7, 42));
    const QDateTime march(QDate(2024, 3, 1), QTime(14, 30));
    struct Case
    {
        const char* format;
        QDateTime moment;
        const char* expected;
    };
    const Case cases[] = {
        // A month alone reads in the nominative, after a day in the genitive.
        {"mmmm yyyy", march, "marzec 2024"},
        {"mmmmm yyyy", march, "marzec 2024"},
        {"mmmm yyyyy", march, "marzec 2024"},
        {"mmmm, yyyy", moment, "grudzień, 2026"},
        {"dd mmmm, yyyy", moment, "13 grudnia, 2026"},
        {"d mmmm yyyy", march, "1 marca 2024"},
        {"dd mmmm", march, "01 marca"},
        {"yyyymmdd", moment, "20261213"},
        {"yyyymmddhhnnss", moment, "20261213090507"},
        {"yyyy-mm-dd hh:nn:ss", moment, "2026-12-13 09:05:07"},
        {"dd.mm.yyyy hh:nn:ss", march, "01.03.2024 14:30:00"},
        {"hh:nn", moment, "09:05"},
        // Right after an hour "mm" means minutes.
        {"hh:mm", moment, "09:05"},
        {"n:ss", moment, "5:07"},
        {"yy/mm/dd", moment, "26.12.13"},
        {"mmdd", moment, "1213"},
        {"hh:nn:ss.zzz", moment, "09:05:07.042"},
        // Quoted text stays, also letters Qt would read as format letters.
        {"'Dziś:' dd.mm.yyyy", moment, "Dziś: 13.12.2026"},
        {"\"Miesiąc\" mm/yyyy", moment, "Miesiąc 12.2026"},
        {"yyyy 'r.'", moment, "2026 r."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), c.moment), QString::fromUtf8(c.expected));
    }
}

TEST(FormatDateTimeTest, FormatsTurnIntoQtLettersForEditsAndParsing)
{
    struct Case
    {
        const char* format;
        const char* qt;
    };
    const Case cases[] = {
        {"yyyymmdd", "yyyyMMdd"},
        {"hh:nn", "HH:mm"},
        {"hh:mm", "HH:mm"},
        {"dd mmmm, yyyy", "dd MMMM, yyyy"},
        {"mmmm yyyy", "MMMM yyyy"},
        {"dd.mm.yy", "dd.MM.yy"},
        {"yyyy-mm-dd hh:nn:ss", "yyyy-MM-dd HH:mm:ss"},
        {"h:nn am/pm", "h:mm AP"},
        {"'Rok' yyyy", "'Rok' yyyy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(ToQtDateTimeFormat(QString::fromUtf8(c.format)), QString::fromUtf8(c.qt));
    }
    // A date typed in the converted format reads back as the same date.
    const QString qt = ToQtDateTimeFormat(QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(QDate::fromString(QStringLiteral("13.12.2026"), qt), QDate(2026, 12, 13));
}

} // namespace
