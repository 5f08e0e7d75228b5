// The direction of the libraries: the program's own sources keep to cmake/layers.txt, and the
// check finds each way a library can reach up in a small tree made for it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "layers/LayerCheck.h"
#include "support/QtPrinters.h"

namespace {

TEST(LayerCheckTest, TheProgramsLibrariesLinkAndIncludeOnlyLibrariesBelowThem)
{
    const QString root = QStringLiteral(DORMO_SOURCE_ROOT);
    const TLayerTable table = ReadLayerTable(root + QStringLiteral("/cmake/layers.txt"));
    // A reader that found nothing would pass every tree: the table and the libraries must be there.
    ASSERT_TRUE(table.Tier.contains(QStringLiteral("dormo_ledger")));
    const QMap<QString, TLibrary> libraries = ReadLibraries(root + QStringLiteral("/src"));
    ASSERT_TRUE(libraries.contains(QStringLiteral("dormo_ledger")));
    EXPECT_TRUE(libraries[QStringLiteral("dormo_ledger")].Sources.contains(QStringLiteral("dormo/ledger/ZapisKPVat.h")));
    EXPECT_TRUE(libraries[QStringLiteral("dormo_ledger")].Libraries.contains(QStringLiteral("dormo_finance")));

    const QStringList problems = CheckLayers(root + QStringLiteral("/src"), table);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// Two libraries, dormo_low and dormo_high above it, which each case changes in one way.
class LayerTree
{
public:
    LayerTree()
    {
        write(QStringLiteral("layers.txt"), QStringLiteral("# bottom up\n[base]\ndormo_low\n\n[top]\ndormo_high\n"));
        write(QStringLiteral("src/low/CMakeLists.txt"),
              QStringLiteral("# dormo_add_library(dormo_old SOURCES Old.cpp DEPS dormo_high)\n"
                             "dormo_add_library(dormo_low\n    SOURCES Low.cpp Low.h\n    DEPS Qt6::Core\n)\n"));
        write(QStringLiteral("src/low/Low.h"), QStringLiteral("#pragma once\n#include <QString>\n"));
        write(QStringLiteral("src/low/Low.cpp"), QStringLiteral("#include \"low/Low.h\"\n"));
        write(QStringLiteral("src/high/CMakeLists.txt"),
              QStringLiteral("dormo_add_library(dormo_high SOURCES High.cpp High.h DEPS dormo_low Qt6::Widgets)\n"));
        write(QStringLiteral("src/high/High.h"), QStringLiteral("#pragma once\n#include \"low/Low.h\"\n"));
        write(QStringLiteral("src/high/High.cpp"), QStringLiteral("#include \"high/High.h\"\n#include \"moc_High.cpp\"\n"));
    }

    void write(const QString& name, const QString& text)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    QStringList check() const
    {
        return CheckLayers(m_dir.filePath(QStringLiteral("src")), ReadLayerTable(m_dir.filePath(QStringLiteral("layers.txt"))));
    }

private:
    QTemporaryDir m_dir;
};

TEST(LayerCheckTest, ATreeThatKeepsItsLayersPasses)
{
    LayerTree tree;
    EXPECT_EQ(tree.check(), QStringList());
}

TEST(LayerCheckTest, EachWayOfReachingUpIsReportedWithItsFile)
{
    struct Case
    {
        const char* what;
        const char* file;
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"an include of the library above", "src/low/Low.cpp", "#include \"low/Low.h\"\n  #  include \"high/High.h\"\n",
         "low/Low.cpp of dormo_low (tier base) includes high/High.h of dormo_high (tier top), which lies above it"},
        {"an include of the library above, from a header", "src/low/Low.h", "#pragma once\n#include \"high/High.h\"\n",
         "low/Low.h of dormo_low (tier base) includes high/High.h of dormo_high (tier top), which lies above it"},
        {"an include by the name within the folder", "src/high/High.cpp", "#include \"High.h\"\n#include \"../low/Low.h\"\n",
         ""},
        {"a link to the library above", "src/low/CMakeLists.txt",
         "dormo_add_library(dormo_low SOURCES Low.cpp Low.h DEPS dormo_high)\n",
         "low/CMakeLists.txt: dormo_low (tier base) links dormo_high (tier top), which does not lie below it"},
        {"an include of a lower library that is not linked", "src/high/CMakeLists.txt",
         "dormo_add_library(dormo_high SOURCES High.cpp High.h PRIVATE_DEPS Qt6::Widgets)\n",
         "high/High.h of dormo_high includes low/Low.h of dormo_low, which dormo_high does not link"},
        {"a header no library lists", "src/low/Low.cpp", "#include \"low/Low.h\"\n#include \"low/Unlisted.h\"\n",
         "low/Low.cpp includes low/Unlisted.h, which no library lists among its sources"},
        {"a library left out of the table", "layers.txt", "[base]\ndormo_low\n",
         "dormo_high (high/CMakeLists.txt) is missing from the layer table"},
        {"the table in the wrong order", "layers.txt", "[top]\ndormo_high\n[base]\ndormo_low\n",
         "high/High.h of dormo_high (tier top) includes low/Low.h of dormo_low (tier base), which lies above it"},
        {"a library named twice", "layers.txt", "[base]\ndormo_low\n[top]\ndormo_high\ndormo_low\n",
         "the layer table lists dormo_low twice"},
        {"a library that no longer exists", "layers.txt", "[base]\ndormo_gone\ndormo_low\n[top]\ndormo_high\n",
         "the layer table lists dormo_gone, which no CMakeLists.txt makes"},
        {"an include that is only a comment", "src/low/Low.cpp", "#include \"low/Low.h\"\n// #include \"high/High.h\"\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerTree tree;
        tree.write(QStringLiteral("src/low/Unlisted.h"), QStringLiteral("#pragma once\n"));
        tree.write(QString::fromUtf8(c.file), QString::fromUtf8(c.text));
        const QStringList problems = tree.check();
        if (*c.problem == 0) {
            EXPECT_EQ(problems, QStringList());
            continue;
        }
        EXPECT_TRUE(problems.contains(QString::fromUtf8(c.problem))) << problems.join(u'\n').toStdString();
    }
}

} // namespace
