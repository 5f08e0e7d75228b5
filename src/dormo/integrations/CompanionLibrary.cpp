#include "dormo/integrations/CompanionLibrary.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>

#include "platform/base/Folders.h"
#include "platform/base/HandleException.h"
#include "platform/quenta/EQuenta.h"

LastErrorException::LastErrorException(QString call, QString description, QString detail, SourceLocation where)
    : Exception(description.trimmed() + QStringLiteral(" (") + call + u')' +
                    (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail),
                where),
      Call(std::move(call)), Description(std::move(description)), Detail(std::move(detail))
{
}

TCompanionLibrary::TCompanionLibrary(QString folder, QString name, QString logWord, QString loadText)
    : m_folder(std::move(folder)), m_name(std::move(name)), m_logWord(std::move(logWord)),
      m_loadText(std::move(loadText))
{
}

TCompanionLibrary::~TCompanionLibrary()
{
    Release();
}

QString TCompanionLibrary::CommonFolder()
{
    const QString configured = qEnvironmentVariable("DORMO_MAKER_COMMON_DIR");
    return configured.isEmpty() ? TFolders().GetWspolnyProdcenta() : QDir::cleanPath(configured);
}

bool TCompanionLibrary::CzyBibliotekaIstnieje() const
{
    return QFileInfo(SciezkaBiblioteki()).isFile();
}

QString TCompanionLibrary::UnsafeReason(const QString& path)
{
    const uid_t me = geteuid();
    QString current = QFileInfo(path).absoluteFilePath();
    // The file, then every folder above it: a folder others may write lets them swap the file.
    while (!current.isEmpty()) {
        struct stat info{};
        if (::stat(QFile::encodeName(current).constData(), &info) != 0)
            return QStringLiteral("Nie można odczytać praw do ") + current;
        const bool sticky = S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
        if (info.st_uid != me && info.st_uid != 0)
            return current + QStringLiteral(" należy do innego użytkownika");
        if ((info.st_mode & (S_IWGRP | S_IWOTH)) && !sticky)
            return current + QStringLiteral(" mogą zmieniać inni użytkownicy");
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        current = parent;
    }
    return QString();
}

void TCompanionLibrary::ZaladujBiblioteke()
{
    if (!CzyBibliotekaIstnieje())
        throw EQuenta(QStringLiteral("Brak zainstalowanej biblioteki ") + m_name +
                      QStringLiteral(".\nProszę zainstalować aktualną wersję programu Velmo Dormo na tym komputerze."));
    if (m_library.isLoaded())
        return;
    const QString path = SciezkaBiblioteki();
    if (!m_logWord.isEmpty())
        THandleException::SaveToEventLog(m_logWord + QStringLiteral(":Ładowanie biblioteki ") + path);
    const QString unsafe = UnsafeReason(path);
    if (!unsafe.isEmpty())
        throw LastErrorException(QStringLiteral("LoadLibrary"), m_loadText + path, unsafe);
    m_library.setFileName(path);
    if (!m_library.load())
        throw LastErrorException(QStringLiteral("LoadLibrary"), m_loadText + path, m_library.errorString());
}

QFunctionPointer TCompanionLibrary::Bind(const char* entry)
{
    const QByteArray name(entry);
    const auto bound = m_entries.constFind(name);
    if (bound != m_entries.cend())
        return *bound;
    const QFunctionPointer function = m_library.isLoaded() ? m_library.resolve(entry) : nullptr;
    if (!function)
        throw LastErrorException(QStringLiteral("GetProcAddress"),
                                 QStringLiteral("Mapowanie funkcji ") + QString::fromLatin1(name));
    m_entries.insert(name, function);
    return function;
}

QFunctionPointer TCompanionLibrary::Optional(const char* entry)
{
    return m_library.isLoaded() && m_library.resolve(entry) ? Bind(entry) : nullptr;
}

void TCompanionLibrary::CloseBeforeRelease(const std::function<void()>& closeAllWindows)
{
    if (!m_library.isLoaded())
        return;
    try {
        closeAllWindows();
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Zamykanie okien biblioteki ") + m_name);
    }
}

void TCompanionLibrary::Release()
{
    m_entries.clear();
    if (m_library.isLoaded() && !m_library.unload())
        THandleException::SaveToEventLog(QStringLiteral("Nie udało się zwolnić biblioteki ") +
                                             m_library.fileName() + QStringLiteral(": ") + m_library.errorString(),
                                         EVENTLOG_WARNING_TYPE);
}

// ---- programs -----------------------------------------------------------------------------------

namespace {

QString startProgram(const QString& program, const QStringList& arguments, const QString& folder, bool wait)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!wait)
        return process.startDetached() ? QString() : process.errorString();
    process.start();
    if (!process.waitForStarted())
        return process.errorString();
    // The window keeps painting while the program runs; the user cannot start anything else.
    QWidget* window = QApplication::activeWindow();
    if (window)
        window->setEnabled(false);
    while (process.state() != QProcess::NotRunning) {
        process.waitForFinished(100);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (window)
        window->setEnabled(true);
    return QString();
}

TRunFile::Starter& starter()
{
    static TRunFile::Starter current = &startProgram;
    return current;
}

} // namespace

QString TRunFile::Run(const QString& program, const QStringList& arguments, const QString& folder, bool wait)
{
    return starter()(program, arguments, folder, wait);
}

TRunFile::Starter TRunFile::SetStarter(Starter replacement)
{
    Starter previous = starter();
    starter() = replacement ? std::move(replacement) : Starter(&startProgram);
    return previous;
}

QString TRunFile::RunWithInput(const QString& program, const QStringList& arguments, const QString& folder,
                               const QByteArray& input, qint64* pid)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return QString::fromLocal8Bit(strerror(errno));
    // The whole input goes into the pipe before the start, so nothing here waits for the program;
    // a pipe holds far more than the few bytes of a password.
    const int capacity = fcntl(pipeEnds[1], F_GETPIPE_SZ);
    QString failure;
    if (capacity < 0 || input.size() >= capacity)
        failure = QStringLiteral("Zbyt dużo danych dla wejścia programu ") + program;
    for (qsizetype written = 0; failure.isEmpty() && written < input.size();) {
        const ssize_t n = write(pipeEnds[1], input.constData() + written, size_t(input.size() - written));
        if (n < 0 && errno != EINTR)
            failure = QString::fromLocal8Bit(strerror(errno));
        written += n > 0 ? n : 0;
    }
    close(pipeEnds[1]);
    if (!failure.isEmpty()) {
        close(pipeEnds[0]);
        return failure;
    }
    const QByteArray file = QFile::encodeName(program);
    const QByteArray workingFolder = QFile::encodeName(folder);
    std::vector<QByteArray> texts{file};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    if (!folder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.constData());
    pid_t started = 0;
    const int result = posix_spawn(&started, file.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[0]);
    if (result != 0)
        return QString::fromLocal8Bit(strerror(result));
    if (pid)
        *pid = started;
    return {};
}
