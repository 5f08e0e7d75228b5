#pragma once
// A settings file in the INI format the program's user files have always had: "[section]" lines
// followed by "key=value" lines. Sections and keys are found regardless of letter case, blanks
// around keys and values are dropped, values are kept as written (no quoting, no escapes) and
// lines starting with ';' are comments. Every call sees the file as it is on disk (a file
// unchanged since it was last read is not read again) and every write goes straight to disk
// (atomically), so two objects on one file never disagree. A missing
// file reads as empty; the first write creates it and its folder. The file is UTF-8.

#include <QString>
#include <QStringList>

class TIniFile
{
public:
    explicit TIniFile(QString fileName);

    const QString& FileName() const { return m_fileName; }

    // The value of the key, or def when the section or the key is missing. A key written with an
    // empty value reads as empty, not as the default.
    QString ReadString(const QString& section, const QString& ident, const QString& def) const;
    // Line breaks in the value are written as blanks: they would end the line and could forge
    // keys or sections.
    void WriteString(const QString& section, const QString& ident, const QString& value);

    // A decimal integer; def when missing or not a number.
    int ReadInteger(const QString& section, const QString& ident, int def) const;
    void WriteInteger(const QString& section, const QString& ident, int value);

    // Stored as 1 and 0; any integer other than 0 reads as true, a non-number as def.
    bool ReadBool(const QString& section, const QString& ident, bool def) const;
    void WriteBool(const QString& section, const QString& ident, bool value);

    // The keys of a section in file order.
    QStringList ReadSection(const QString& section) const;
    // The section names in file order, each once.
    QStringList ReadSections() const;
    // The "key=value" lines of a section, blanks around '=' dropped.
    QStringList ReadSectionValues(const QString& section) const;
    // The value of the key among lines ReadSectionValues gave (one read of the file for several
    // keys), or def when the key is not there.
    static QString ValueIn(const QStringList& sectionValues, const QString& ident, const QString& def = {});

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;

    // Removes the section with all its keys.
    void EraseSection(const QString& section);
    // Removes the key from the section.
    void DeleteKey(const QString& section, const QString& ident);

    // Writes are already on disk; kept for callers that flush explicitly.
    void UpdateFile() {}

private:
    QStringList Load() const;
    void Save(const QStringList& lines) const;

    QString m_fileName;
};
