#pragma once
// The one pattern by which the program reaches a companion library or program of the maker's:
// the file is looked for in a known folder, loaded on first use and kept, each entry bound on its
// first use and kept, and released with the bridge. A library whose file or folder other users may
// write is not loaded (it could be anybody's code). The bridges of the single libraries (the
// document exchange, the common services, and those of later subsystems) hold one of these and
// add only their own file, folder, entries and messages.

#include <functional>

#include <QHash>
#include <QLibrary>
#include <QString>
#include <QStringList>

#include "platform/vcl/Exception.h"

// A failed call to load a library or find its entry: the call, what was being done, and a detail
// (empty as a rule).
class LastErrorException : public Exception
{
public:
    LastErrorException(QString call, QString description, QString detail = {},
                       SourceLocation where = SourceLocation::current());
    QString Call;
    QString Description;
    QString Detail;
};

class TCompanionLibrary
{
public:
    // folder: where the file lies; name: the library's name as messages give it (the file name
    // without ".dll"); logWord: the bridge's word for the event log's loading line (none when
    // empty); loadText: the beginning of the failed-load text, before the full path.
    TCompanionLibrary(QString folder, QString name, QString logWord, QString loadText);
    ~TCompanionLibrary();
    TCompanionLibrary(const TCompanionLibrary&) = delete;
    TCompanionLibrary& operator=(const TCompanionLibrary&) = delete;

    QString FolderBiblioteki() const { return m_folder; }
    QString SciezkaBiblioteki() const { return m_folder + u'/' + m_name + QStringLiteral(".dll"); }
    bool CzyBibliotekaIstnieje() const;
    // Missing file: EQuenta "Brak zainstalowanej biblioteki <name>.\nProszę zainstalować aktualną
    // wersję programu Velmo Dormo na tym komputerze."; a file that does not load, or one other
    // users may change: LastErrorException "LoadLibrary". Loads once.
    void ZaladujBiblioteke();
    bool IsLoaded() const { return m_library.isLoaded(); }
    // The entry, bound on first use ("Mapowanie funkcji <entry>" when it is missing).
    QFunctionPointer Bind(const char* entry);
    template <typename T> T Entry(const char* entry) { return reinterpret_cast<T>(Bind(entry)); }
    // An entry the library may lack: null when it does.
    QFunctionPointer Optional(const char* entry);
    bool IsBound(const char* entry) const { return m_entries.contains(QByteArray(entry)); }
    // Frees the library (entries are unbound).
    void Release();
    // A bridge's destructor: the library's windows closed (when it is loaded) before it is freed;
    // the program is closing, so a failure goes to the event log.
    void CloseBeforeRelease(const std::function<void()>& closeAllWindows);

    // The maker's common folder: the setting DORMO_MAKER_COMMON_DIR, by default the shared data
    // folder of the maker's programs.
    static QString CommonFolder();
    // Whether a file and the folders down to it are safe to load from: owned by the user or the
    // system, and writable by nobody else. The reason when not.
    static QString UnsafeReason(const QString& path);

private:
    QString m_folder;
    QString m_name;
    QString m_logWord;
    QString m_loadText;
    QLibrary m_library;
    QHash<QByteArray, QFunctionPointer> m_entries;
};

// Starting a companion program: the file with its arguments and working folder, not waited for,
// or waited for with the window kept painting. An empty text when it ran, else the reason.
// Tests install their own starter.
struct TRunFile
{
    using Starter = std::function<QString(const QString& program, const QStringList& arguments,
                                          const QString& folder, bool wait)>;
    static QString Run(const QString& program, const QStringList& arguments, const QString& folder, bool wait);
    static Starter SetStarter(Starter starter);
    // Starts the program, not waited for, with input on its standard input (written whole, then
    // closed: a secret passed this way never shows on a command line). The process id in *pid.
    // An empty text when it started, else the reason.
    static QString RunWithInput(const QString& program, const QStringList& arguments, const QString& folder,
                                const QByteArray& input, qint64* pid);
};
