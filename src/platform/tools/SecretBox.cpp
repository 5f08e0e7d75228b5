#include "platform/tools/SecretBox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>


#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QLatin1String kPrefix("sb1:");

// The key in memory that libsodium wipes when it goes.
class Key
{
public:
    Key() { sodium_memzero(m_bytes, sizeof m_bytes); }
    ~Key() { sodium_memzero(m_bytes, sizeof m_bytes); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    unsigned char* data() { return m_bytes; }
    const unsigned char* data() const { return m_bytes; }

private:
    unsigned char m_bytes[crypto_secretbox_KEYBYTES];
};

QString& keyPathOverride()
{
    static QString path;
    return path;
}

QString missingKeyText(const QString& path)
{
    return QStringLiteral("Brak pliku klucza szyfrującego ") + path;
}

void requireSodium()
{
    if (sodium_init() < 0) throw Exception(QStringLiteral("Nie można zainicjować biblioteki szyfrującej"));
}

[[noreturn]] void keyFailure(const QString& path, const QString& why)
{
    throw Exception(QStringLiteral("Klucz szyfrujący ") + path + QStringLiteral(": ") + why);
}

#ifdef Q_OS_UNIX
// Reads exactly the key's size; anything else is a damaged key file.
void readKey(int fd, const QString& path, Key& key)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        keyFailure(path, QStringLiteral("nie jest zwykłym plikiem"));
    if (info.st_uid != ::getuid()) keyFailure(path, QStringLiteral("należy do innego użytkownika"));
    // The key file must stay readable by its owner alone.
    if ((info.st_mode & 077) != 0) ::fchmod(fd, S_IRUSR | S_IWUSR);
    size_t got = 0;
    while (got < crypto_secretbox_KEYBYTES) {
        const ssize_t n = ::read(fd, key.data() + got, crypto_secretbox_KEYBYTES - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    unsigned char extra = 0;
    if (got != crypto_secretbox_KEYBYTES || ::read(fd, &extra, 1) != 0)
        keyFailure(path, QStringLiteral("plik jest uszkodzony"));
}

// The installation's key, made (0600, exclusively) when there is none yet and create is set.
void loadKey(Key& key, bool create)
{
    const QString path = dormo::SecretBox::KeyFilePath();
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT && !create) throw dormo::ESecretKeyMissing(missingKeyText(path));
    if (fd < 0 && errno == ENOENT) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            keyFailure(path, QStringLiteral("nie można utworzyć folderu ") + QFileInfo(path).absolutePath());
        fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            randombytes_buf(key.data(), crypto_secretbox_KEYBYTES);
            // Owner-only whatever the creation mask made of the mode, and checked, as an
            // exported key is: a key others may read is no key.
            struct stat info {};
            const bool ownerOnly = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::fstat(fd, &info) == 0 &&
                                   (info.st_mode & 0777) == (S_IRUSR | S_IWUSR);
            size_t written = 0;
            while (ownerOnly && written < crypto_secretbox_KEYBYTES) {
                const ssize_t n = ::write(fd, key.data() + written, crypto_secretbox_KEYBYTES - written);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                written += static_cast<size_t>(n);
            }
            const int saved = errno;
            const bool ok = ownerOnly && written == crypto_secretbox_KEYBYTES && ::fsync(fd) == 0;
            ::close(fd);
            if (!ok) {
                ::unlink(native.constData());
                keyFailure(path, ownerOnly ? QStringLiteral("nie można zapisać pliku (") +
                                                 QString::fromLocal8Bit(::strerror(saved ? saved : EIO)) + u')'
                                           : QStringLiteral("nie można nadać plikowi uprawnień tylko dla właściciela"));
            }
            return;
        }
        // Another process made it meanwhile: read that one.
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) keyFailure(path, QStringLiteral("nie można otworzyć pliku"));
    try {
        readKey(fd, path, key);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}
#else
void loadKey(Key& key, bool create)
{
    const QString path = dormo::SecretBox::KeyFilePath();
    QFile file(path);
    if (!create && !file.exists()) throw dormo::ESecretKeyMissing(missingKeyText(path));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (bytes.size() != crypto_secretbox_KEYBYTES) keyFailure(path, QStringLiteral("plik jest uszkodzony"));
        memcpy(key.data(), bytes.constData(), crypto_secretbox_KEYBYTES);
        return;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        keyFailure(path, QStringLiteral("nie można utworzyć folderu ") + QFileInfo(path).absolutePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        keyFailure(path, QStringLiteral("nie można zapisać pliku (") + file.errorString() + u')');
    randombytes_buf(key.data(), crypto_secretbox_KEYBYTES);
    // Checked as an exported key is: owner-only, every byte written.
    if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(reinterpret_cast<const char*>(key.data()), crypto_secretbox_KEYBYTES) != crypto_secretbox_KEYBYTES ||
        !file.flush()) {
        const QString why = file.errorString();
        file.close();
        QFile::remove(path);
        keyFailure(path, QStringLiteral("nie można zapisać pliku (") + why + u')');
    }
}
#endif

} // namespace

namespace dormo {

void SecretBox::SetKeyFilePath(const QString& path)
{
    keyPathOverride() = path.trimmed();
}

bool SecretBox::KeyPresent()
{
    return QFileInfo::exists(KeyFilePath());
}

QString SecretBox::KeyFingerprint()
{
    requireSodium();
    Key key;
    loadKey(key, false);
    // A keyed hash of a fixed text: it tells keys apart without saying anything of the key.
    static const QByteArray context("velmo-dormo: klucz sekretow bazy");
    unsigned char check[crypto_generichash_BYTES];
    crypto_generichash(check, sizeof check, reinterpret_cast<const unsigned char*>(context.constData()),
                       static_cast<unsigned long long>(context.size()), key.data(), crypto_secretbox_KEYBYTES);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(check), sizeof check).toHex());
}

namespace {

// Writes the key's bytes to path, readable and writable by its owner only, replacing the file
// at once (a reader never sees half a key).
void writeKeyFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString temporary = path + QStringLiteral(".nowy");
    QFile::remove(temporary);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        const QString why = file.errorString();
        file.close();
        QFile::remove(temporary);
        keyFailure(path, QStringLiteral("nie można zapisać pliku (") + why + u')');
    }
    file.close();
    QFile::remove(path);
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        keyFailure(path, QStringLiteral("nie można zapisać pliku"));
    }
}

QByteArray keyBytes()
{
    Key key;
    loadKey(key, false);
    return QByteArray(reinterpret_cast<const char*>(key.data()), crypto_secretbox_KEYBYTES);
}

} // namespace

void SecretBox::ExportKey(const QString& path)
{
    requireSodium();
    QByteArray bytes = keyBytes();
    writeKeyFile(path, bytes);
    sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
}

QString SecretBox::ImportKey(const QString& path)
{
    requireSodium();
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) keyFailure(path, QStringLiteral("nie można otworzyć pliku"));
    QByteArray bytes = source.read(crypto_secretbox_KEYBYTES + 1);
    if (bytes.size() != crypto_secretbox_KEYBYTES) {
        sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
        keyFailure(path, QStringLiteral("to nie jest plik klucza"));
    }
    QString keptAside;
    const QString target = KeyFilePath();
    if (KeyPresent()) {
        QByteArray current = keyBytes();
        const bool same = current == bytes;
        sodium_memzero(current.data(), static_cast<size_t>(current.size()));
        if (same) {
            sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
            return {};
        }
        keptAside = target + QStringLiteral(".old");
        QFile::remove(keptAside);
        if (!QFile::rename(target, keptAside)) keyFailure(target, QStringLiteral("nie można odłożyć dotychczasowego klucza"));
    }
    writeKeyFile(target, bytes);
    sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    return keptAside;
}

QString SecretBox::KeyFilePath()
{
    if (!keyPathOverride().isEmpty()) return QDir::cleanPath(keyPathOverride());
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                           QStringLiteral("/secrets.key"));
}

bool SecretBox::IsSealed(const QString& text)
{
    return text.startsWith(kPrefix);
}

QString SecretBox::Seal(const QString& plain)
{
    if (plain.isEmpty()) return {};
    requireSodium();
    Key key;
    loadKey(key, true);
    QByteArray message = plain.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), out, key.data());
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return kPrefix + QString::fromLatin1(box.toBase64());
}

QString SecretBox::Open(const QString& sealed)
{
    if (!IsSealed(sealed)) throw ESecretUnreadable(QStringLiteral("Wartość nie jest zaszyfrowana"));
    const QByteArray box = QByteArray::fromBase64(sealed.mid(kPrefix.size()).toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype header = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (box.size() < header)
        throw ESecretUnreadable(QStringLiteral("Zaszyfrowana wartość jest uszkodzona"));
    requireSodium();
    Key key;
    loadKey(key, false);
    const auto* in = reinterpret_cast<const unsigned char*>(box.constData());
    QByteArray message(box.size() - header, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()), in + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), in,
                                   key.data()) != 0)
        throw ESecretUnreadable(QStringLiteral("Nie można odszyfrować wartości kluczem z pliku ") + KeyFilePath() +
                        QStringLiteral(" (wartość zapisana innym kluczem lub zmieniona)"));
    QString plain = QString::fromUtf8(message);
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return plain;
}

} // namespace dormo
