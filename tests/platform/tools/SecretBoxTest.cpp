#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/tools/SecretBox.h"
#include "support/QtPrinters.h"

using dormo::SecretBox;

namespace {

QByteArray keyBytes()
{
    QFile file(SecretBox::KeyFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeKey(const QByteArray& bytes)
{
    QFile file(SecretBox::KeyFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST(SecretBoxTest, SealedTextsOpenToWhatWasSealedAndNeverHoldItInClear)
{
    const QString cases[] = {QStringLiteral("x"), QStringLiteral("Zażółć gęślą jaźń 'hasło' \"1\""),
                             QString(5000, QLatin1Char('k')), QStringLiteral("sb1:not sealed at all")};
    for (const QString& plain : cases) {
        const QString sealed = SecretBox::Seal(plain);
        EXPECT_TRUE(SecretBox::IsSealed(sealed));
        if (plain.size() >= 8) { // a shorter text could turn up in the encoded form by chance
            EXPECT_FALSE(sealed.contains(plain.left(8))) << plain.left(20).toStdString();
        }
        EXPECT_EQ(SecretBox::Open(sealed), plain);
        // A fresh nonce every time: the same secret never looks the same twice.
        EXPECT_NE(SecretBox::Seal(plain), sealed);
    }
    EXPECT_EQ(SecretBox::Seal(QString()), QString());
    EXPECT_FALSE(SecretBox::IsSealed(QStringLiteral("hasło")));
}

TEST(SecretBoxTest, KeyFileIsMadeOnFirstUseForItsOwnerOnly)
{
    QFile::remove(SecretBox::KeyFilePath());
    const QString sealed = SecretBox::Seal(QStringLiteral("tajne"));
    const QFileInfo info(SecretBox::KeyFilePath());
    ASSERT_TRUE(info.exists());
    EXPECT_EQ(info.size(), 32);
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther |
                                    QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    // The same key is used from then on.
    const QByteArray key = keyBytes();
    EXPECT_EQ(SecretBox::Open(SecretBox::Seal(QStringLiteral("a"))), QStringLiteral("a"));
    EXPECT_EQ(keyBytes(), key);
    EXPECT_EQ(SecretBox::Open(sealed), QStringLiteral("tajne"));

    // A key file others could read is closed to them when it is next used.
    QFile::setPermissions(SecretBox::KeyFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    SecretBox::Open(sealed);
    EXPECT_FALSE(QFileInfo(SecretBox::KeyFilePath()).permissions() & QFile::ReadOther);
}

// A new key that cannot be made whole and owner-only fails the sealing with the reason, and
// leaves no key file behind; one made under a creation mask that would leave it unwritable is
// still exactly owner-only.
TEST(SecretBoxTest, ANewKeyThatCannotBeWrittenFailsTheSealingWithItsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    mode_t mask = 0;
    const struct
    {
        const char* name;
        QString keyPath;
        std::function<void()> before; // the workstation's trouble, undone by after
        std::function<void()> after;
        const char* reason; // empty: the key is made
    } cases[] = {
        {"folder that cannot be made", QStringLiteral("/proc/dormo-bez-folderu/secrets.key"), [] {}, [] {},
         "nie można utworzyć folderu"},
        {"disk refuses the bytes", dir.filePath(QStringLiteral("pelny/secrets.key")),
         [] {
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit none{0, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &none);
         },
         [] {
             rlimit all{RLIM_INFINITY, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &all);
         },
         "nie można zapisać pliku"},
        {"creation mask without write", dir.filePath(QStringLiteral("maska/secrets.key")),
         [&dir, &mask] {
             QDir().mkpath(dir.filePath(QStringLiteral("maska")));
             mask = ::umask(0277);
         },
         [&mask] { ::umask(mask); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SecretBox::SetKeyFilePath(c.keyPath);
        c.before();
        QString failure;
        try {
            SecretBox::Seal(QStringLiteral("tajne"));
        } catch (const Exception& e) {
            failure = e.Message;
        }
        c.after();
        if (*c.reason) {
            EXPECT_TRUE(failure.startsWith(QStringLiteral("Klucz szyfrujący ") + c.keyPath + QStringLiteral(": ") +
                                           QString::fromUtf8(c.reason)))
                << failure.toStdString();
            EXPECT_FALSE(QFileInfo::exists(c.keyPath));
        } else {
            EXPECT_EQ(failure, QString());
            const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                              QFile::WriteOther | QFile::ExeOther;
            EXPECT_EQ(QFileInfo(c.keyPath).permissions() & everyone, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    SecretBox::SetKeyFilePath(QString());
}

TEST(SecretBoxTest, ChangedFormsAndOtherKeysAreRefusedWithoutShowingTheSecret)
{
    const QString secret = QStringLiteral("Hasło-do-SMS-42");
    const QString sealed = SecretBox::Seal(secret);

    QString changed = sealed;
    const qsizetype at = changed.size() - 5;
    changed[at] = changed[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const QString broken[] = {changed, QStringLiteral("sb1:"), QStringLiteral("sb1:@@@"), QStringLiteral("plain")};
    for (const QString& form : broken)
        EXPECT_THROW(SecretBox::Open(form), dormo::ESecretUnreadable) << form.toStdString();

    // A database moved to an installation with another key.
    const QByteArray key = keyBytes();
    writeKey(QByteArray(32, '\x11'));
    try {
        SecretBox::Open(sealed);
        ADD_FAILURE() << "opened with another key";
    } catch (const dormo::ESecretUnreadable& e) {
        EXPECT_FALSE(e.Message.contains(secret));
        EXPECT_TRUE(e.Message.contains(SecretBox::KeyFilePath()));
    }
    // A damaged key file is not taken for a key.
    writeKey(QByteArray(7, '\x01'));
    EXPECT_THROW(SecretBox::Seal(secret), Exception);
    writeKey(key);
    EXPECT_EQ(SecretBox::Open(sealed), secret);
}
