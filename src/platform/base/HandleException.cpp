#include "platform/base/HandleException.h"

#include <cstdlib>
#include <limits>
#include <cxxabi.h>
#include <typeinfo>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/vcl/Exception.h"

namespace {

const QString indent = QStringLiteral("    ");

// Worker threads log too.
QMutex logMutex;

struct EntryTypeName
{
    int type;
    const char* name;
};

const EntryTypeName entryTypeNames[] = {
    {EVENTLOG_ERROR_TYPE, "Błąd"},
    {EVENTLOG_WARNING_TYPE, "Ostrzeżenie"},
    {EVENTLOG_INFORMATION_TYPE, "Informacja"},
};

QString TypeName(int type)
{
    for (const EntryTypeName& entry : entryTypeNames)
        if (entry.type == type) return QString::fromUtf8(entry.name);
    return QString::number(type);
}

int TypeOf(const QString& name)
{
    for (const EntryTypeName& entry : entryTypeNames)
        if (name == QString::fromUtf8(entry.name)) return entry.type;
    return name.toInt();
}

// The lines of a text, whichever of CR LF, CR or LF ends them.
QStringList Lines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

// The local time of an entry to the millisecond (as Qt::ISODateWithMs writes it). The text up to
// the second is kept for the second it was made for, so the entries of one moment (a start-up
// writes a score of them) convert the time to local time once; a change of the offset falls on
// a whole second.
QString EntryTime(qint64 msecsSinceEpoch)
{
    thread_local qint64 second = std::numeric_limits<qint64>::min();
    thread_local QString upToSecond;
    const qint64 s = msecsSinceEpoch / 1000 - (msecsSinceEpoch % 1000 < 0 ? 1 : 0);
    if (s != second) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(s * 1000);
        const QDate d = local.date();
        const QTime t = local.time();
        upToSecond = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                                       t.minute(), t.second());
        second = s;
    }
    return upToSecond + QString::asprintf(".%03d", int(msecsSinceEpoch - s * 1000));
}

QByteArray FormatEntry(qint64 msecsSinceEpoch, int type, const QString& text)
{
    QString entry = EntryTime(msecsSinceEpoch) + QStringLiteral(" [") + TypeName(type) + QStringLiteral("] ");
    const QStringList lines = Lines(text);
    entry += lines.first() + QLatin1Char('\n');
    for (qsizetype i = 1; i < lines.size(); ++i)
        entry += indent + lines[i] + QLatin1Char('\n');
    return entry.toUtf8();
}

void Append(const QByteArray& entry)
{
    const QString path = THandleException::EventLogPath();
    QMutexLocker lock(&logMutex);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(entry) != entry.size() ||
        !file.flush())
        qWarning("Event log %s not written: %s", qPrintable(path), entry.constData());
}

} // namespace

QString ExceptionClassName(const Exception& e)
{
    const char* mangled = typeid(e).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}

void THandleException::Do(const Exception& e, const QString& text, const QString& detail)
{
    if (dynamic_cast<const EAbort*>(&e)) return;
    QStringList logged{text, detail};
    logged.removeAll(QString());
    SaveToEventLog(e, logged.join(QLatin1Char('\n')));
    // Objects that were not exceptions of our hierarchy arrive without a message.
    QStringList shown{e.Message.isEmpty() ? QStringLiteral("Wystąpił nieoczekiwany błąd.") : e.Message,
                      detail};
    shown.removeAll(QString());
    MsgBox(shown.join(QLatin1Char('\n')), text.isEmpty() ? QStringLiteral("Błąd") : text,
           MB_OK | MB_ICONSTOP);
}

void THandleException::SaveToEventLog(const QString& text, int entryType, int eventId, int category) noexcept
{
    Q_UNUSED(eventId);
    Q_UNUSED(category);
    try {
        Append(FormatEntry(QDateTime::currentMSecsSinceEpoch(), entryType, text));
    } catch (...) {
        // Logging runs on failure paths; it must not add a failure of its own.
    }
}

void THandleException::SaveToEventLog(const Exception& e, const QString& text) noexcept
{
    try {
        QString entry = text.isEmpty() ? QString() : QString(text + QLatin1Char('\n'));
        entry += ExceptionClassName(e) + QStringLiteral(" (") + e.SourceFile() + QLatin1Char(':') +
                 QString::number(e.SourceLine()) + QStringLiteral("): ") + e.Message;
        SaveToEventLog(entry, EVENTLOG_ERROR_TYPE);
    } catch (...) {
    }
}

QString THandleException::EventLogPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/dormo-events.log");
}

QList<TEventLogEntry> THandleException::ReadEventLog()
{
    static const QRegularExpression head(QStringLiteral("^(\\S+) \\[([^\\]]*)\\] (.*)$"));
    QList<TEventLogEntry> entries;
    QMutexLocker lock(&logMutex);
    QFile file(EventLogPath());
    if (!file.open(QIODevice::ReadOnly)) return entries;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(indent) && !entries.isEmpty()) {
            entries.last().text += QLatin1Char('\n') + line.mid(indent.size());
            continue;
        }
        const QRegularExpressionMatch match = head.match(line);
        if (match.hasMatch())
            entries.append({QDateTime::fromString(match.captured(1), Qt::ISODateWithMs),
                            TypeOf(match.captured(2)), match.captured(3)});
    }
    return entries;
}
