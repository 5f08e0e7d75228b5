#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/base/Folders.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"

namespace {

QString Standard(QStandardPaths::StandardLocation location)
{
    return QDir::cleanPath(QStandardPaths::writableLocation(location));
}

struct Getter
{
    const char* name;
    QString (TFolders::*get)() const;
    QStandardPaths::StandardLocation under;
};

void PrintTo(const Getter& getter, std::ostream* os)
{
    *os << getter.name;
}

class UserFolders : public ::testing::TestWithParam<Getter>
{
};

TEST_P(UserFolders, AreCreatedAbsoluteAndWithoutATrailingSlash)
{
    const TFolders folders;
    const QString folder = (folders.*GetParam().get)();
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_TRUE(QDir::isAbsolutePath(folder));
    EXPECT_FALSE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(folder.startsWith(Standard(GetParam().under))) << folder.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UserFolders,
    ::testing::Values(Getter{"Configuration", &TFolders::GetKonfiguracjiInstancjiUzytkownika,
                             QStandardPaths::AppConfigLocation},
                      Getter{"Temporary", &TFolders::GetTymczasowyUzytkownika, QStandardPaths::TempLocation},
                      Getter{"Shared", &TFolders::GetWspolnyProdcenta, QStandardPaths::AppDataLocation},
                      Getter{"Documents", &TFolders::GetDokumentowUzytkownika,
                             QStandardPaths::DocumentsLocation}),
    [](const ::testing::TestParamInfo<Getter>& param) { return std::string(param.param.name); });

struct UserCase
{
    QString user;
    QString folder; // below the program's configuration folder
};

void PrintTo(const UserCase& c, std::ostream* os)
{
    *os << (c.user.isEmpty() ? std::string("no user") : "user " + c.user.toStdString());
}

class ConfigurationFolder : public ::testing::TestWithParam<UserCase>
{
};

TEST_P(ConfigurationFolder, IsOneFolderPerUserBelowTheProgramsOwn)
{
    TFolders folders;
    folders.SetUserName(GetParam().user);
    const QString base = Standard(QStandardPaths::AppConfigLocation);
    const QString expected = GetParam().folder.isEmpty() ? base : base + QLatin1Char('/') + GetParam().folder;
    EXPECT_EQ(folders.GetKonfiguracjiInstancjiUzytkownika(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

INSTANTIATE_TEST_SUITE_P(Users, ConfigurationFolder,
                         ::testing::Values(UserCase{QString(), QString()},
                                           UserCase{QStringLiteral("ADMIN"), QStringLiteral("ADMIN")},
                                           UserCase{QStringLiteral("Łukasz Żak"),
                                                    QStringLiteral("Łukasz Żak")},
                                           // A user name never walks out of the folder.
                                           UserCase{QStringLiteral("../../etc"), QStringLiteral(".._.._etc")},
                                           UserCase{QStringLiteral(".."), QStringLiteral("_")},
                                           UserCase{QStringLiteral("a\\b:c"), QStringLiteral("a_b_c")}));

TEST(TemporaryFolder, IsPrivateToTheUser)
{
    const QString folder = TFolders().GetTymczasowyUzytkownika();
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                                 QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
}

TEST(TemporaryFolder, RefusesALinkPlantedInItsPlace)
{
    const QString folder = TFolders().GetTymczasowyUzytkownika();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));

    EXPECT_THROW(TFolders().GetTymczasowyUzytkownika(), Exception);

    ASSERT_TRUE(QFile::remove(folder));
}

TEST(ProgramFolder, ComesFromTheEnvironmentElseFromTheSourceTree)
{
    const QByteArray saved = qgetenv("DORMO_DATA_DIR");
    QTemporaryDir data;
    qputenv("DORMO_DATA_DIR", (data.path() + QStringLiteral("/./")).toUtf8());
    EXPECT_EQ(TFolders().GetAplikacji(), data.path());

    qunsetenv("DORMO_DATA_DIR");
    const QString fromTree = TFolders().GetAplikacji();
    EXPECT_TRUE(fromTree.endsWith(QStringLiteral("/data"))) << fromTree.toStdString();

    if (!saved.isNull()) qputenv("DORMO_DATA_DIR", saved);
}

} // namespace
