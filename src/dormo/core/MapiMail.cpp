#include "dormo/core/MapiMail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "platform/base/Context.h"
#include "platform/vcl/Exception.h"

namespace {

// Copies of attachments stay until the program ends: the client may read them later.
class AttachmentFolders
{
public:
    ~AttachmentFolders()
    {
        for (const QString& folder : m_folders) QDir(folder).removeRecursively();
    }
    void Add(const QString& folder) { m_folders.append(folder); }

private:
    QStringList m_folders;
};

AttachmentFolders& attachmentFolders()
{
    static AttachmentFolders folders;
    return folders;
}

QString TempFolder()
{
    return Ctx ? Ctx->Folders().GetTymczasowyUzytkownika() : QDir::tempPath();
}

// A display name never becomes a path of its own.
QString SafeFileName(const QString& name)
{
    QString safe = name.trimmed();
    for (QChar& c : safe)
        if (c.unicode() < 32 || c == QLatin1Char('/') || c == QLatin1Char('\\')) c = QLatin1Char('_');
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String("..")) safe = QStringLiteral("zalacznik");
    return safe;
}

QString AttachmentCopy(const QString& path, const QString& name)
{
    QTemporaryDir folder(TempFolder() + QStringLiteral("/poczta-XXXXXX"));
    if (!folder.isValid())
        throw Exception(QStringLiteral("Niemożna otworzyć pliku załącznika '") + path + QLatin1Char('\''));
    folder.setAutoRemove(false);
    attachmentFolders().Add(folder.path());
    const QString copy = folder.filePath(SafeFileName(name));
    if (!QFile::copy(path, copy))
        throw Exception(QStringLiteral("Niemożna otworzyć pliku załącznika '") + path + QLatin1Char('\''));
    return copy;
}

} // namespace

QString NewPrivateTempFile(const QString& stem, const QString& extension)
{
    QTemporaryFile file(TempFolder() + QLatin1Char('/') + stem + QStringLiteral("_XXXXXX") + extension);
    file.setAutoRemove(false);
    if (!file.open())
        throw Exception(QStringLiteral("Nie można utworzyć pliku tymczasowego w folderze ") + TempFolder() +
                        QStringLiteral(": ") + file.errorString());
    return file.fileName();
}

void SendMapiMail(const QString& recipient, const QString& subject, const QString& body,
                  const QString& attachmentPath, const QString& attachmentName)
{
    // The recipient is the last argument: one that could pass for an option is refused.
    if (recipient.trimmed().startsWith(QLatin1Char('-')) || recipient.contains(QLatin1Char('\n')))
        throw Exception(QStringLiteral("Odbiorca wiadomości '") + recipient + QStringLiteral("' jest niepoprawny"));
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                          QStringLiteral("--body"), body};
    if (!attachmentPath.isEmpty()) {
        if (!QFileInfo(attachmentPath).isFile())
            throw Exception(QStringLiteral("Plik załącznika '") + attachmentPath + QStringLiteral("' nieistnienie"));
        const QString attached =
            attachmentName.isEmpty() ? attachmentPath : AttachmentCopy(attachmentPath, attachmentName);
        arguments << QStringLiteral("--attach") << QFileInfo(attached).absoluteFilePath();
    }
    if (!recipient.trimmed().isEmpty()) arguments << recipient.trimmed();

    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral("xdg-email"), arguments);
    if (!client.waitForStarted(10000))
        throw Exception(QStringLiteral("Wystąpił błąd podczas uruchamiania klienta poczty (xdg-email): ") +
                        client.errorString());
    // The client's own window may stay open; xdg-email returns once it has handed the message on.
    if (!client.waitForFinished(60000)) {
        client.kill();
        client.waitForFinished(1000);
        throw Exception(QStringLiteral("Klient poczty nie może utworzyć nowej wiadomości"));
    }
    if (client.exitStatus() != QProcess::NormalExit)
        throw Exception(QStringLiteral("Klient poczty nie może utworzyć nowej wiadomości"));
    switch (client.exitCode()) {
    case 0: return;
    case 2:
        throw Exception(QStringLiteral("Plik załącznika '") + attachmentPath + QStringLiteral("' nieistnienie"));
    case 3:
    case 4: throw Exception(QStringLiteral("Klient poczty nie może utworzyć nowej wiadomości"));
    case 5:
        throw Exception(QStringLiteral("Niemożna otworzyć pliku załącznika '") + attachmentPath + QLatin1Char('\''));
    default:
        throw Exception(QStringLiteral("Klient poczty zwrócił błąd ") + QString::number(client.exitCode()));
    }
}
