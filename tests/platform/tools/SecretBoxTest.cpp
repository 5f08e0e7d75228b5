#include <QFile>
#include <QFileInfo>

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
