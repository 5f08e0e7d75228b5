// The user's settings files: how sections and keys are found, how writes change the file on
// disk, and that two objects on one file agree.
#include <functional>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"
#include "support/QtPrinters.h"

namespace {

const char* const kSample = "; komentarz=1\n"
                            "przed=poza sekcją\n"
                            "[Kolory]\n"
                            "Skroty=32768\n"
                            "  BrowserTlo =  255  \n"
                            "Pusty=\n"
                            "bez znaku równości\n"
                            "[FORM_POS TFKontrahent]\n"
                            "Width=800\n"
                            "\n"
                            "[ BROW_POS FKontrahentB 4 Rachunki ]\n"
                            "Left=10\n"
                            "[kolory]\n"
                            "Skroty=1\n"
                            "Nowy=2\n"
                            "[Ścieżki]\n"
                            "Ćma=zażółć gęślą jaźń\n"
                            "[Inne]\n"
                            "Linia=a=b;c \"q\" \\x\n"
                            "Skroty=\n";

class IniFileTest : public ::testing::Test
{
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    void WriteFile(const QString& path, const QByteArray& content) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray ReadFile(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString SamplePath(const QByteArray& content = kSample) const
    {
        const QString path = PathOf(QStringLiteral("dormo.ini"));
        WriteFile(path, content);
        return path;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, ReadStringFindsSectionsAndKeysAsWindowsDoes)
{
    struct Case
    {
        const char* section;
        const char* key;
        QString expected;
    };
    const QString def = QStringLiteral("DEF");
    const Case cases[] = {
        {"Kolory", "Skroty", QStringLiteral("32768")},             // the first section of a name wins
        {"KOLORY", "skroty", QStringLiteral("32768")},             // letter case ignored
        {"Kolory", "BrowserTlo", QStringLiteral("255")},           // blanks around key and value dropped
        {"Kolory", "Pusty", QString()},                            // present but empty: not the default
        {"Kolory", "Nowy", def},                                   // only in the duplicate section
        {"Kolory", "bez znaku równości", def},                     // a line without '=' is no key
        {"FORM_POS TFKontrahent", "Width", QStringLiteral("800")}, // blanks inside section names
        {"form_pos tfkontrahent", "WIDTH", QStringLiteral("800")},
        {"BROW_POS FKontrahentB 4 Rachunki", "Left", QStringLiteral("10")},
        {"ŚCIEŻKI", "ćma", QStringLiteral("zażółć gęślą jaźń")}, // Polish letters, case-folded
        {"Inne", "Linia", QStringLiteral("a=b;c \"q\" \\x")},    // verbatim: no quotes or escapes removed
        {"Inne", "Brak", def},
        {"Brak", "Skroty", def},
        {"", "przed", def}, // keys before the first section belong to none
        {"Kolory", "; komentarz", def},
    };
    // The same answers for a file written on Windows: byte-order mark and CR LF line ends.
    QByteArray windows = QByteArray("\xEF\xBB\xBF") + kSample;
    windows.replace("\n", "\r\n");
    for (const QByteArray& content : {QByteArray(kSample), windows}) {
        const TIniFile ini(SamplePath(content));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.section) + " / " + c.key);
            EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), def),
                      c.expected);
        }
    }
}

TEST_F(IniFileTest, ListsSectionsKeysAndValues)
{
    const TIniFile ini(SamplePath());
    EXPECT_EQ(ini.ReadSections(),
              QStringList({"Kolory", "FORM_POS TFKontrahent", "BROW_POS FKontrahentB 4 Rachunki",
                           QStringLiteral("Ścieżki"), "Inne"}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("kolory")), QStringList({"Skroty", "BrowserTlo", "Pusty"}));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Kolory")),
              QStringList({"Skroty=32768", "BrowserTlo=255", "Pusty="}));
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("Brak")).isEmpty());

    EXPECT_TRUE(ini.SectionExists(QStringLiteral("form_pos TFKONTRAHENT")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("FORM_POS")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Kolory"), QStringLiteral("pusty")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Kolory"), QStringLiteral("Nowy")));
}

TEST_F(IniFileTest, IntegersAndBooleansFallBackToTheDefaultWhenNotANumber)
{
    struct Case
    {
        const char* stored; // nullptr: no such key
        int asInteger;      // with default -7
        bool asBool;        // with default true
    };
    const Case cases[] = {
        {"12", 12, true},          {" -5 ", -5, true}, {"0", 0, false},     {"2", 2, true},
        {"abc", -7, true},         {"", -7, true},     {"0x10", -7, true},  {"True", -7, true},
        {"99999999999", -7, true}, {"1.5", -7, true},  {nullptr, -7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        const QString path = PathOf(QStringLiteral("numbers.ini"));
        QFile::remove(path);
        TIniFile ini(path);
        if (c.stored)
            ini.WriteString(QStringLiteral("Inne"), QStringLiteral("Klucz"), QString::fromUtf8(c.stored));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("Inne"), QStringLiteral("Klucz"), -7), c.asInteger);
        EXPECT_EQ(ini.ReadBool(QStringLiteral("Inne"), QStringLiteral("Klucz"), true), c.asBool);
    }
}

TEST_F(IniFileTest, BooleansAndIntegersAreWrittenAsDecimalNumbers)
{
    const QString path = PathOf(QStringLiteral("numbers.ini"));
    TIniFile ini(path);
    ini.WriteBool(QStringLiteral("Inne"), QStringLiteral("JednoOknoWatku"), false);
    ini.WriteBool(QStringLiteral("Inne"), QStringLiteral("CSVOtworz"), true);
    ini.WriteInteger(QStringLiteral("Kolory"), QStringLiteral("BrowserTlo"), -16777201);
    EXPECT_EQ(ReadFile(path),
              QByteArray("[Inne]\nJednoOknoWatku=0\nCSVOtworz=1\n[Kolory]\nBrowserTlo=-16777201\n"));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Inne"), QStringLiteral("JednoOknoWatku"), true));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Kolory"), QStringLiteral("BrowserTlo"), 0), -16777201);
}

TEST_F(IniFileTest, WritesChangeOnlyTheirOwnLines)
{
    const QByteArray before = "; ustawienia\n"
                              "[Kolory]\n"
                              "Skroty = 32768\n"
                              "Wheel=1\n"
                              "\n"
                              "[FORM_POS TFKontrahent]\n"
                              "Width=800\n"
                              "[Kolory]\n"
                              "Wheel=5\n";
    struct Case
    {
        const char* name;
        std::function<void(TIniFile&)> change;
        QByteArray after;
    };
    const Case cases[] = {
        {"replacing a value keeps the key's place and the other lines",
         [](TIniFile& ini) { ini.WriteString("kolory", "SKROTY", "1"); },
         "; ustawienia\n[Kolory]\nSKROTY=1\nWheel=1\n\n[FORM_POS "
         "TFKontrahent]\nWidth=800\n[Kolory]\nWheel=5\n"},
        {"a new key goes after the section's last key, before its blank lines",
         [](TIniFile& ini) { ini.WriteString("Kolory", "Nowy", "x"); },
         "; ustawienia\n[Kolory]\nSkroty = 32768\nWheel=1\nNowy=x\n\n[FORM_POS TFKontrahent]\nWidth=800\n"
         "[Kolory]\nWheel=5\n"},
        {"a new key of the last section goes at the end",
         [](TIniFile& ini) { ini.WriteString("FORM_POS TFKontrahent", "Height", "600"); },
         "; ustawienia\n[Kolory]\nSkroty = 32768\nWheel=1\n\n[FORM_POS TFKontrahent]\nWidth=800\nHeight=600\n"
         "[Kolory]\nWheel=5\n"},
        {"a new section goes at the end of the file",
         [](TIniFile& ini) { ini.WriteString("BROW_POS FKontrahentB 4", "Left", "10"); },
         before + "[BROW_POS FKontrahentB 4]\nLeft=10\n"},
        {"writing the value a key already has leaves its line as it was",
         [](TIniFile& ini) { ini.WriteString("kolory", "SKROTY", "32768"); }, before},
        {"an empty value is written as such", [](TIniFile& ini) { ini.WriteString("Kolory", "Wheel", ""); },
         "; ustawienia\n[Kolory]\nSkroty = 32768\nWheel=\n\n[FORM_POS "
         "TFKontrahent]\nWidth=800\n[Kolory]\nWheel=5\n"},
        {"line breaks in a value cannot forge a section",
         [](TIniFile& ini) { ini.WriteString("Kolory", "Wheel", "2\r\n[Admin]\nHaslo=x"); },
         "; ustawienia\n[Kolory]\nSkroty = 32768\nWheel=2  [Admin] Haslo=x\n\n[FORM_POS "
         "TFKontrahent]\nWidth=800\n"
         "[Kolory]\nWheel=5\n"},
        {"deleting a key leaves the rest", [](TIniFile& ini) { ini.DeleteKey("Kolory", "skroty"); },
         "; ustawienia\n[Kolory]\nWheel=1\n\n[FORM_POS TFKontrahent]\nWidth=800\n[Kolory]\nWheel=5\n"},
        {"deleting a missing key changes nothing", [](TIniFile& ini) { ini.DeleteKey("Kolory", "Brak"); },
         before},
        {"erasing a section removes every section of the name",
         [](TIniFile& ini) { ini.EraseSection("KOLORY"); },
         "; ustawienia\n[FORM_POS TFKontrahent]\nWidth=800\n"},
        {"erasing a missing section changes nothing", [](TIniFile& ini) { ini.EraseSection("Brak"); },
         before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = SamplePath(before);
        TIniFile ini(path);
        c.change(ini);
        EXPECT_EQ(ReadFile(path), c.after);
    }
}

TEST_F(IniFileTest, AMissingFileReadsAsEmptyAndTheFirstWriteCreatesItWithItsFolder)
{
    const QString path = PathOf(QStringLiteral("Jan Kowalski/konfiguracja/dormo.ini"));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Kolory"), QStringLiteral("Skroty"), QStringLiteral("32768")),
              QStringLiteral("32768"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Kolory")));
    ini.DeleteKey(QStringLiteral("Kolory"), QStringLiteral("Skroty"));
    ini.EraseSection(QStringLiteral("Kolory"));
    EXPECT_FALSE(QFile::exists(path)) << "reads and removals create no file";

    ini.WriteString(QStringLiteral("Ścieżki"), QStringLiteral("Ćma"), QStringLiteral("zażółć"));
    EXPECT_EQ(ReadFile(path), QStringLiteral("[Ścieżki]\nĆma=zażółć\n").toUtf8()) << "UTF-8 on disk";
}

TEST_F(IniFileTest, TwoObjectsOnOneFileSeeEachOthersWrites)
{
    const QString path = PathOf(QStringLiteral("dormo.ini"));
    TIniFile first(path);
    TIniFile second(path);
    first.WriteString(QStringLiteral("Inne"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(second.ReadString(QStringLiteral("Inne"), QStringLiteral("A"), QString()), QStringLiteral("1"));
    second.WriteString(QStringLiteral("Inne"), QStringLiteral("B"), QStringLiteral("2"));
    first.WriteString(QStringLiteral("Inne"), QStringLiteral("A"), QStringLiteral("3"));
    EXPECT_EQ(ReadFile(path), QByteArray("[Inne]\nA=3\nB=2\n"));
}

// A file that has stood still is read once and kept; whatever another program then does to it
// on disk is still seen: rewritten in place at the same size, replaced, or removed.
TEST_F(IniFileTest, AKeptFileIsReadAgainOnceAnotherProgramChangesIt)
{
    const struct
    {
        const char* change;
        std::function<void(const QString&)> apply;
        const char* expected;
    } cases[] = {
        {"rewritten in place, same size",
         [this](const QString& path) { WriteFile(path, QByteArrayLiteral("[Inne]\nA=2\n")); }, "2"},
        {"replaced by a renamed file",
         [this](const QString& path) {
             WriteFile(path + QStringLiteral(".new"), QByteArrayLiteral("[Inne]\nA=3\n"));
             QFile::remove(path);
             QFile::rename(path + QStringLiteral(".new"), path);
         },
         "3"},
        {"removed", [](const QString& path) { QFile::remove(path); }, "brak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const QString path = SamplePath(QByteArrayLiteral("[Inne]\nA=1\n"));
        // Changed long ago: the first reading keeps it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        file.close();
        const TIniFile ini(path);
        ASSERT_EQ(ini.ReadString(QStringLiteral("Inne"), QStringLiteral("A"), QStringLiteral("brak")),
                  QStringLiteral("1"));
        c.apply(path);
        EXPECT_EQ(ini.ReadString(QStringLiteral("Inne"), QStringLiteral("A"), QStringLiteral("brak")),
                  QString::fromLatin1(c.expected));
    }
}

TEST_F(IniFileTest, AWriteThatCannotReachTheDiskRaisesAndLeavesNoFile)
{
    // A plain file where the folder should be.
    const QString blocker = PathOf(QStringLiteral("plik"));
    WriteFile(blocker, "x");
    TIniFile ini(blocker + QStringLiteral("/dormo.ini"));
    EXPECT_THROW(ini.WriteString(QStringLiteral("Inne"), QStringLiteral("A"), QStringLiteral("1")),
                 Exception);
    EXPECT_EQ(ReadFile(blocker), QByteArray("x"));
}

} // namespace
