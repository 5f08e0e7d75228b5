#pragma once
// The context's exception handler: reports exceptions nobody else handled and writes the event
// log. The log is one UTF-8 text file in the user's state folder, one entry per line:
//   2025-03-01T09:15:02.114 [Informacja] Ładowanie konfiguracji...
// with the further lines of a multi-line text indented by four spaces. Writing never throws: the
// log is written from failure paths.

#include <QDateTime>
#include <QList>
#include <QString>

class Exception;

inline constexpr int EVENTLOG_ERROR_TYPE = 1;
inline constexpr int EVENTLOG_WARNING_TYPE = 2;
inline constexpr int EVENTLOG_INFORMATION_TYPE = 4;

struct TEventLogEntry
{
    QDateTime time;
    int type = 0;
    QString text; // lines joined with "\n"
};

class THandleException
{
public:
    // Logs the exception and shows its message in an error box captioned with text (what was
    // being done; "Błąd" when empty), detail on a line of its own below. EAbort passes silently.
    static void Do(const Exception& e, const QString& text, const QString& detail);

    // eventId and category are accepted for the callers' sake; a text file has no use for them.
    static void SaveToEventLog(const QString& text, int entryType = EVENTLOG_INFORMATION_TYPE,
                               int eventId = 0, int category = 0) noexcept;
    // An error entry: the text, then the exception's class, where it was raised and its message.
    static void SaveToEventLog(const Exception& e, const QString& text) noexcept;

    static QString EventLogPath();
    // Every entry of the log, oldest first.
    static QList<TEventLogEntry> ReadEventLog();
};

// The class name of a caught exception, as its declaration spells it.
QString ExceptionClassName(const Exception& e);
