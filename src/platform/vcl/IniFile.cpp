#include "platform/vcl/IniFile.h"

#include <optional>

#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>

#include "platform/vcl/Exception.h"

namespace {

struct Entry
{
    QString key;
    QString value;
};

// The lines of one section: its header and the first line after it (the next header or the end).
struct Span
{
    qsizetype header = -1;
    qsizetype end = -1;

    bool Found() const { return header >= 0; }
};

bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line is read in place: the look-ups scan every line of a file and copy only what they return.
std::optional<QStringView> SectionOf(QStringView line)
{
    const QStringView t = line.trimmed();
    if (!t.startsWith(u'[')) return std::nullopt;
    const qsizetype close = t.lastIndexOf(u']');
    if (close < 1) return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

struct EntryView
{
    QStringView key;
    QStringView value;
};

std::optional<EntryView> EntryViewOf(QStringView line)
{
    const QStringView t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || SectionOf(t)) return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0) return std::nullopt;
    return EntryView{t.left(eq).trimmed(), t.mid(eq + 1).trimmed()};
}

std::optional<Entry> EntryOf(QStringView line)
{
    const std::optional<EntryView> view = EntryViewOf(line);
    if (!view) return std::nullopt;
    return Entry{view->key.toString(), view->value.toString()};
}

// Only the first section of a name counts, as a duplicate further down is never read.
Span FindSection(const QStringList& lines, QStringView section)
{
    Span span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QStringView> name = SectionOf(lines[i]);
        if (!name) continue;
        if (span.Found()) {
            span.end = i;
            return span;
        }
        if (SameName(*name, section)) span.header = i;
    }
    if (span.Found()) span.end = lines.size();
    return span;
}

qsizetype FindKey(const QStringList& lines, const Span& span, QStringView ident)
{
    if (!span.Found()) return -1;
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const std::optional<EntryView> entry = EntryViewOf(lines[i]);
        if (entry && SameName(entry->key, ident)) return i;
    }
    return -1;
}

QList<Entry> EntriesOf(const QStringList& lines, const QString& section)
{
    QList<Entry> entries;
    const Span span = FindSection(lines, section);
    if (!span.Found()) return entries;
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        std::optional<Entry> entry = EntryOf(lines[i]);
        if (!entry) continue;
        const bool seen = std::any_of(entries.cbegin(), entries.cend(),
                                      [&](const Entry& e) { return SameName(e.key, entry->key); });
        if (!seen) entries.append(std::move(*entry));
    }
    return entries;
}

// A line break inside a name or value would end its line and start a forged one.
QString OneLine(const QString& text)
{
    QString result = text;
    result.replace(u'\r', u' ');
    result.replace(u'\n', u' ');
    return result.trimmed();
}

std::optional<QString> Find(const QStringList& lines, const QString& section, const QString& ident)
{
    const qsizetype k = FindKey(lines, FindSection(lines, section), ident);
    if (k < 0) return std::nullopt;
    return EntryViewOf(lines[k])->value.toString();
}

// The lines of a file as last read, kept so that the many settings a window reads (its grids'
// columns, its place, the user's preferences) come from one reading of the file. A kept copy is
// used only while the file on disk is the same file of the same size and time of change, and
// only once that time lies clearly before the reading: a write within the clock's coarse tick
// after the reading could keep both the size and the time, so such a file is read again until
// it has stood still for a while.
struct Stamp
{
    qint64 size = -1;
    qint64 changedNs = 0;
    quint64 inode = 0;
    bool operator==(const Stamp&) const = default;
};

struct Kept
{
    Stamp stamp;
    QStringList lines;
};

constexpr qint64 kSettledNs = 2'000'000'000;

std::optional<Stamp> StampOf(const QString& fileName)
{
    struct stat st{};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0) return std::nullopt;
    return Stamp{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                 quint64(st.st_ino)};
}

qint64 NowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1'000'000;
}

QMutex keptLock;
QHash<QString, Kept>& keptFiles()
{
    static QHash<QString, Kept> files;
    return files;
}

// Keeps the lines read or written at the stamp, unless the file changed too recently to tell a
// later write of the same size and time from this one.
void Keep(const QString& fileName, const std::optional<Stamp>& stamp, const QStringList& lines)
{
    QMutexLocker lock(&keptLock);
    if (stamp && stamp->changedNs + kSettledNs < NowNs())
        keptFiles().insert(fileName, Kept{*stamp, lines});
    else
        keptFiles().remove(fileName);
}

} // namespace

TIniFile::TIniFile(QString fileName) : m_fileName(std::move(fileName)) {}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const
{
    return Find(Load(), section, ident).value_or(def);
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    QStringList lines = Load();
    const QString key = OneLine(ident);
    const QString text = OneLine(value);
    const Span span = FindSection(lines, section);
    // A value the file already holds is not written again (nor the line made for it).
    const qsizetype k = FindKey(lines, span, key);
    if (k >= 0 && EntryViewOf(lines[k])->value == text) return;
    const QString line = key + u'=' + text;
    if (!span.Found()) {
        lines << u'[' + OneLine(section) + u']' << line;
    } else if (k >= 0) {
        lines[k] = line;
    } else {
        // After the section's last key, before the blank lines that separate it from the next.
        qsizetype at = span.end;
        while (at > span.header + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, line);
    }
    Save(lines);
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int def) const
{
    const std::optional<QString> text = Find(Load(), section, ident);
    if (!text) return def;
    bool ok = false;
    const int value = text->toInt(&ok, 10);
    return ok ? value : def;
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool def) const
{
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    for (const Entry& e : EntriesOf(Load(), section))
        keys << e.key;
    return keys;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (const QString& line : Load()) {
        const std::optional<QStringView> name = SectionOf(line);
        if (name && !names.contains(*name, Qt::CaseInsensitive)) names << name->toString();
    }
    return names;
}

QString TIniFile::ValueIn(const QStringList& sectionValues, const QString& ident, const QString& def)
{
    for (const QString& line : sectionValues)
        if (line.section(u'=', 0, 0).compare(ident, Qt::CaseInsensitive) == 0)
            return line.section(u'=', 1);
    return def;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    QStringList values;
    for (const Entry& e : EntriesOf(Load(), section))
        values << e.key + u'=' + e.value;
    return values;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FindSection(Load(), section).Found();
}

bool TIniFile::ValueExists(const QString& section, const QString& ident) const
{
    return Find(Load(), section, ident).has_value();
}

void TIniFile::EraseSection(const QString& section)
{
    QStringList lines = Load();
    bool changed = false;
    // Every section of the name goes, so that none turns up in its place.
    for (Span span = FindSection(lines, section); span.Found(); span = FindSection(lines, section)) {
        lines.remove(span.header, span.end - span.header);
        changed = true;
    }
    if (changed) Save(lines);
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    QStringList lines = Load();
    bool changed = false;
    for (qsizetype k = FindKey(lines, FindSection(lines, section), ident); k >= 0;
         k = FindKey(lines, FindSection(lines, section), ident)) {
        lines.removeAt(k);
        changed = true;
    }
    if (changed) Save(lines);
}

QStringList TIniFile::Load() const
{
    const std::optional<Stamp> before = StampOf(m_fileName);
    if (!before) {
        Keep(m_fileName, std::nullopt, {});
        return {};
    }
    {
        QMutexLocker lock(&keptLock);
        const auto kept = keptFiles().constFind(m_fileName);
        if (kept != keptFiles().constEnd() && kept->stamp == *before) return kept->lines;
    }
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Kept only when nothing changed the file while it was read.
    Keep(m_fileName, StampOf(m_fileName) == before ? before : std::nullopt, lines);
    return lines;
}

void TIniFile::Save(const QStringList& lines) const
{
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QSaveFile file(m_fileName);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        QByteArray data = lines.join(u'\n').toUtf8();
        if (!lines.isEmpty()) data += '\n';
        ok = file.write(data) == data.size() && file.commit();
    }
    if (!ok) {
        Keep(m_fileName, std::nullopt, {});
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + m_fileName);
    }
    Keep(m_fileName, StampOf(m_fileName), lines);
}
