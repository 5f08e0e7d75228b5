#include "platform/tools/SecretBox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>


#ifdef Q_OS_UNIX
#include <cerrno>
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

// The installation's key, made (0600, exclusively) when there is none yet.
void loadKey(Key& key)
{
    const QString path = dormo::SecretBox::KeyFilePath();
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            randombytes_buf(key.data(), crypto_secretbox_KEYBYTES);
            size_t written = 0;
            while (written < crypto_secretbox_KEYBYTES) {
                const ssize_t n = ::write(fd, key.data() + written, crypto_secretbox_KEYBYTES - written);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                written += static_cast<size_t>(n);
            }
            const bool ok = written == crypto_secretbox_KEYBYTES && ::fsync(fd) == 0;
            ::close(fd);
            if (!ok) {
                ::unlink(native.constData());
                keyFailure(path, QStringLiteral("nie można zapisać pliku"));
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
void loadKey(Key& key)
{
    const QString path = dormo::SecretBox::KeyFilePath();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (bytes.size() != crypto_secretbox_KEYBYTES) keyFailure(path, QStringLiteral("plik jest uszkodzony"));
        memcpy(key.data(), bytes.constData(), crypto_secretbox_KEYBYTES);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        keyFailure(path, QStringLiteral("nie można zapisać pliku"));
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    randombytes_buf(key.data(), crypto_secretbox_KEYBYTES);
    file.write(reinterpret_cast<const char*>(key.data()), crypto_secretbox_KEYBYTES);
}
#endif

} // namespace

namespace dormo {

QString SecretBox::KeyFilePath()
{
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
    loadKey(key);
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
    loadKey(key);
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
