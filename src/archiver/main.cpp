// dormo-archiver: the program's backup at closing and the restore of its archives.
//   dormo-archiver tryb=1 inf=<file>                 backup with the settings of the INI file
//                                                    (deleted once read); the archive's password,
//                                                    if any, on standard input
//   dormo-archiver --przywroc <archive> --do <target> restore into a new file or an empty server
//                                                    database; asks for the archive's password when
//                                                    it is protected (read from standard input)

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QMessageBox>
#include <QMutex>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include "archiver/Archiver.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kTitle = QStringLiteral("Velmo Dormo - kopia zapasowa bazy danych");

// Standard input to its end, one trailing line break dropped: the program writes the password
// and closes the pipe.
QString readSecret(bool prompt)
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        if (!prompt)
            return {};
        std::fputs("Hasło archiwum: ", stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    QByteArray text = terminal ? in.readLine() : in.readAll();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    if (text.endsWith('\n'))
        text.chop(1);
    if (text.endsWith('\r'))
        text.chop(1);
    return QString::fromUtf8(text);
}

int restore(const QStringList& arguments)
{
    const qsizetype from = arguments.indexOf(QStringLiteral("--przywroc"));
    const qsizetype to = arguments.indexOf(QStringLiteral("--do"));
    if (from < 0 || to < 0 || from + 1 >= arguments.size() || to + 1 >= arguments.size()) {
        std::fputs("Użycie: dormo-archiver --przywroc <archiwum.zip> --do <nowy plik bazy | postgresql://…/pusta_baza>\n",
                   stderr);
        return 2;
    }
    try {
        dormo::archiver::Restore(arguments.at(from + 1), arguments.at(to + 1), [] { return readSecret(true); });
    } catch (const Exception& e) {
        QTextStream(stderr) << QStringLiteral("Nie przywrócono kopii: ") << e.Message << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << QStringLiteral("Przywrócono kopię do ") << arguments.at(to + 1) << Qt::endl;
    return 0;
}

int backup(QApplication& application, const QString& iniFile)
{
    dormo::archiver::ArchiveSettings settings;
    try {
        settings = dormo::archiver::ReadSettingsFile(iniFile);
    } catch (const Exception& e) {
        QMessageBox::critical(nullptr, kTitle, e.Message);
        return 1;
    }
    const QString password = readSecret(false);

    QProgressDialog dialog(QStringLiteral("Kopiowanie bazy danych %1...").arg(settings.Baza),
                           QStringLiteral("Anuluj"), 0, 0);
    dialog.setObjectName(QStringLiteral("FArchiwizacja"));
    dialog.setWindowTitle(kTitle);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);

    dormo::archiver::Cancel cancel;
    QMutex mutex;
    QString step;
    int percent = -1;
    std::atomic<bool> finished{false};
    dormo::archiver::BackupResult result;
    QString failure;
    auto* cancelButton = new QPushButton(QStringLiteral("Anuluj"), &dialog);
    cancelButton->setObjectName(QStringLiteral("Anuluj"));
    dialog.setCancelButton(cancelButton);
    QObject::connect(&dialog, &QProgressDialog::canceled, [&] {
        dialog.setLabelText(QStringLiteral("Przerywanie..."));
        cancelButton->setEnabled(false);
        cancel.Request();
    });
    std::thread worker([&] {
        try {
            result = dormo::archiver::Backup(
                settings, password, QDateTime::currentDateTime(),
                [&](const QString& text, int done) {
                    QMutexLocker lock(&mutex);
                    step = text;
                    percent = done;
                },
                cancel);
        } catch (const Exception& e) {
            failure = e.Message;
        }
        finished = true;
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (finished) {
            application.quit();
            return;
        }
        QMutexLocker lock(&mutex);
        if (!step.isEmpty() && !cancel.Requested())
            dialog.setLabelText(step);
        dialog.setMaximum(percent < 0 ? 0 : 100);
        if (percent >= 0)
            dialog.setValue(percent);
    });
    watch.start(100);
    dialog.show();
    application.exec();
    worker.join();
    dialog.hide();
    if (!failure.isEmpty()) {
        QMessageBox::critical(nullptr, kTitle, QStringLiteral("Nie wykonano kopii zapasowej.\n") + failure);
        return 1;
    }
    return result.Cancelled ? 3 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.contains(QStringLiteral("--przywroc"))) {
        QCoreApplication application(argc, argv);
        return restore(arguments);
    }
    QApplication application(argc, argv);
    QString iniFile;
    bool backupMode = false;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("tryb=1"))
            backupMode = true;
        else if (argument.startsWith(QLatin1String("inf=")))
            iniFile = argument.mid(4);
    }
    if (!backupMode || iniFile.isEmpty()) {
        QMessageBox::critical(nullptr, kTitle,
                              QStringLiteral("Program uruchamia Velmo Dormo przy zamykaniu: tryb=1 inf=<plik ustawień>.\n"
                                             "Przywracanie kopii: dormo-archiver --przywroc <archiwum> --do <baza>"));
        return 2;
    }
    return backup(application, iniFile);
}
