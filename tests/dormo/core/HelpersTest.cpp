// The shared helpers: starting files, GUIDs on request, quoting, memo lines, grid layouts and
// date cells.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include "dormo/core/Helpers.h"
#include "platform/base/Context.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

TEST(Quoting, QuoteWithDoublesTheQuoteCharacterInsideTheText)
{
    EXPECT_EQ(QuoteWith(QStringLiteral("abc"), u'\''), QStringLiteral("'abc'"));
    EXPECT_EQ(QuoteWith(QStringLiteral("O'Brien"), u'\''), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(QuoteWith(QStringLiteral("x'; delete from T; --"), u'\''),
              QStringLiteral("'x''; delete from T; --'"));
    EXPECT_EQ(QuoteWith(QStringLiteral("a\"b"), u'"'), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(QuoteWith(QString(), u'\''), QStringLiteral("''"));
}

class QuotedLiteral : public FreshDatabase
{
};

TEST_F(QuotedLiteral, ReadsBackUnchangedWhateverTheTextHolds)
{
    const QString hostile = QStringLiteral("O'Brien'); drop table KP_UZYTKOWNIK; --");
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ") + QuoteWith(hostile, u'\'')).toString(), hostile);
}

TEST(Quoting, ReplaceQuotesAndEncloseWith)
{
    EXPECT_EQ(ReplaceQuotes(QStringLiteral("it's 'x'"), u'`'), QStringLiteral("it`s `x`"));
    EXPECT_EQ(EncloseWith(QStringLiteral("1,2"), QStringLiteral("("), QStringLiteral(")")),
              QStringLiteral("(1,2)"));
}

TEST(MemoLines, EveryLineWithTheFragmentIsReplaced)
{
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("Host=a\nPort=1\nHost=b"));
    ReplaceOrAddMemoLine(&memo, QStringLiteral("Host="), QStringLiteral("Host=c"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Host=c\nPort=1\nHost=c"));
}

TEST(MemoLines, ALineNoLineContainsIsAppended)
{
    QPlainTextEdit memo;
    ReplaceOrAddMemoLine(&memo, QStringLiteral("Host="), QStringLiteral("Host=c"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Host=c"));
    ReplaceOrAddMemoLine(&memo, QStringLiteral("Port="), QStringLiteral("Port=2"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Host=c\nPort=2"));
}

// A window with a tree, a table inside a frame, a table without a name and a list grid that
// never started.
struct LayoutWindow
{
    LayoutWindow()
    {
        window.setObjectName(QStringLiteral("FProba"));
        tree = new QTreeWidget(&window);
        tree->setObjectName(QStringLiteral("drzewo"));
        tree->setColumnCount(3);
        auto* frame = new QFrame(&window);
        table = new QTableWidget(2, 3, new QWidget(frame));
        table->setObjectName(QStringLiteral("tabela"));
        unnamed = new QTableWidget(1, 2, &window);
        grid = new TWFDBGrid(&window);
        grid->setObjectName(QStringLiteral("siatka"));
    }
    QWidget window;
    QTreeWidget* tree;
    QTableWidget* table;
    QTableWidget* unnamed;
    TWFDBGrid* grid;
};

TEST(GridLayouts, TheTablesAndTreesOfAWindowAndItsFramesComeBackAsTheUserLeftThem)
{
    QTemporaryDir folder;
    const QString usersFile = TWFDBGrid::IniFile;
    TWFDBGrid::IniFile = folder.path() + QStringLiteral("/sylvo.ini");
    {
        LayoutWindow first;
        first.tree->header()->resizeSection(1, 140);
        first.tree->header()->moveSection(2, 0);
        first.table->horizontalHeader()->resizeSection(0, 77);
        first.table->setColumnHidden(2, true);
        first.unnamed->horizontalHeader()->resizeSection(0, 99);
        SaveGridLayouts(&first.window);
    }
    LayoutWindow second;
    LoadGridLayouts(&second.window);
    EXPECT_EQ(second.tree->header()->logicalIndex(0), 2);
    EXPECT_EQ(second.tree->header()->logicalIndex(1), 0);
    EXPECT_EQ(second.tree->header()->sectionSize(1), 140);
    EXPECT_EQ(second.table->horizontalHeader()->sectionSize(0), 77);
    EXPECT_TRUE(second.table->isColumnHidden(2));
    EXPECT_NE(second.unnamed->horizontalHeader()->sectionSize(0), 99) << "a view without a name has no layout";
    // Only the two named views were written: the grid that never started keeps what it had.
    EXPECT_EQ(TIniFile(TWFDBGrid::IniFile).ReadSections(),
              QStringList({QStringLiteral("FProba.drzewo"), QStringLiteral("FProba.tabela")}));

    // The hidden column, shown again, gets a width of its own.
    second.table->setColumnHidden(2, false);
    EXPECT_GT(second.table->horizontalHeader()->sectionSize(2), 0);
    TWFDBGrid::IniFile = usersFile;
}

struct DateCellCase
{
    TFieldType type;
    const char* format;
    QVariant value;
    const char* expected;
};

void PrintTo(const DateCellCase& c, std::ostream* os)
{
    *os << "type " << c.type << " format [" << c.format << "] value " << c.value.toString().toStdString();
}

class DateCells : public ::testing::TestWithParam<DateCellCase>
{
};

TEST_P(DateCells, ShowTheValueInTheColumnsFormatOrTheDefaultOne)
{
    const DateCellCase& c = GetParam();
    QString text = QStringLiteral("before");
    GetDateFieldText(c.type, QString::fromUtf8(c.format), c.value, text);
    EXPECT_EQ(text, QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, DateCells,
    ::testing::Values(DateCellCase{ftDate, "", QVariant(), ""},
                      DateCellCase{ftDate, "", QVariant(QDate(2024, 3, 5)), "05.03.2024"},
                      DateCellCase{ftDate, "", QVariant(QStringLiteral("2024-03-05")), "05.03.2024"},
                      DateCellCase{ftDate, "MMMM yyyy", QVariant::fromValue(TDateTime::FromDate(2024, 3, 5)),
                                   "marca 2024"},
                      DateCellCase{ftTime, "", QVariant(QStringLiteral("1899-12-30 14:05:09")), "14:05:09"},
                      DateCellCase{ftDateTime, "", QVariant(QDateTime(QDate(2024, 3, 5), QTime(8, 0, 1))),
                                   "05.03.2024 08:00:01"},
                      DateCellCase{ftDate, "", QVariant(QStringLiteral("nie data")), ""},
                      DateCellCase{ftDate, "", QVariant(42), ""},
                      // Other columns keep their text.
                      DateCellCase{ftString, "", QVariant(QDate(2024, 3, 5)), "before"},
                      DateCellCase{ftInteger, "", QVariant(7), "before"}));

class NewGuid : public FreshDatabase
{
};

TEST_F(NewGuid, ThreePlusSignsBecomeANewGuidInAnEditOrAMemo)
{
    QLineEdit edit(QStringLiteral("+++"));
    const QString guid = FillNewGuid(&edit);
    static const QRegularExpression shape(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(shape.match(guid).hasMatch()) << guid.toStdString();
    EXPECT_EQ(edit.text(), guid);

    QPlainTextEdit memo(QStringLiteral("+++"));
    const QString second = FillNewGuid(&memo);
    EXPECT_EQ(memo.toPlainText(), second);
    EXPECT_NE(second, guid);
}

TEST_F(NewGuid, AnyOtherTextOrControlIsLeftAlone)
{
    for (const QString& text : {QStringLiteral("+++ "), QStringLiteral("++"), QStringLiteral("a+++")}) {
        QLineEdit edit(text);
        EXPECT_EQ(FillNewGuid(&edit), QString());
        EXPECT_EQ(edit.text(), text);
    }
    QWidget other;
    EXPECT_EQ(FillNewGuid(&other), QString());
}

// Starting files: the desktop's associations are read from folders the test owns, so no
// program of the machine is ever started.
class RunFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* name :
             {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CURRENT_DESKTOP"})
            m_saved.append({name, qgetenv(name)});
        qputenv("XDG_DATA_DIRS", Path("share").toUtf8());
        qputenv("XDG_CONFIG_DIRS", Path("etc").toUtf8());
        qputenv("XDG_DATA_HOME", Path("home/share").toUtf8());
        qputenv("XDG_CONFIG_HOME", Path("home/config").toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        QDir().mkpath(Path("home/share/applications"));
        QDir().mkpath(Path("home/config"));
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    QString Path(const char* relative) const { return m_dir.path() + u'/' + QString::fromUtf8(relative); }

    QString Write(const char* relative, const QByteArray& content, bool executable = false) const
    {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    static QString ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static QString MessageOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const Exception& e) {
            return e.Message;
        }
        return QStringLiteral("(no exception)");
    }

private:
    QTemporaryDir m_dir;
    QList<std::pair<const char*, QByteArray>> m_saved;
};

TEST_F(RunFileTest, AMissingFileOrFolderIsNamedInTheMessage)
{
    const QString missing = Path("nothing.txt");
    EXPECT_EQ(MessageOf([&] { RunFile(missing, QString(), false, false); }),
              QStringLiteral("Plik który próbowano uruchomić nie istnieje: ") + missing);
    const QString noFolder = Path("no/such/folder/a.txt");
    EXPECT_EQ(MessageOf([&] { RunFile(noFolder, QString(), true, false); }),
              QStringLiteral("Nie znaleziono ścieżki do pliku: ") + noFolder +
                  QStringLiteral(". Brak takiego folderu."));
}

TEST_F(RunFileTest, ADocumentWithoutAnAssociatedProgramNamesItsExtension)
{
    const QString document = Write("raport.xyzq", "dane");
    EXPECT_EQ(
        MessageOf([&] { RunFile(document, QString(), false, false); }),
        QStringLiteral("Nie można odnaleźć aplikacji do otwarcia pliku typu .xyzq, lub powiązanie aplikacji "
                       "z tym typem pliku jest niepoprawne"));
}

TEST_F(RunFileTest, AProgramRunsInItsFolderWithTheParametersAndTheWaitLastsUntilItEnds)
{
    const QString script =
        Write("bin/zapisz.sh", "#!/bin/sh\npwd > wynik.txt\necho \"$1|$2\" >> wynik.txt\n", true);
    QWidget mainWindow;
    Ctx = new TContext();
    Ctx->SetParentForm(&mainWindow);
    EXPECT_TRUE(RunFile(script, QStringLiteral("pierwszy \"drugi z odstępem\""), true, false));
    EXPECT_TRUE(mainWindow.isEnabled());
    delete Ctx;
    Ctx = nullptr;
    EXPECT_EQ(ReadAll(Path("bin/wynik.txt")),
              QDir(Path("bin")).canonicalPath() + QStringLiteral("\npierwszy|drugi z odstępem\n"));
}

TEST_F(RunFileTest, ADocumentOpensInTheDefaultApplicationOfItsType)
{
    const QString document = Write("dok/umowa.xyzq", "treść");
    const QString copy = Path("kopia.txt");
    const QString opener = Write("bin/otworz.sh", "#!/bin/sh\ncp \"$1\" \"" + copy.toUtf8() + "\"\n", true);
    Write("home/share/applications/dormo-otworz.desktop",
          "[Desktop Entry]\nType=Application\nName=Otwórz\nExec=" + opener.toUtf8() + " %f\n");
    // Every file type descends from application/octet-stream.
    Write("home/config/mimeapps.list",
          "[Default Applications]\napplication/octet-stream=dormo-otworz.desktop;\n");

    EXPECT_TRUE(RunFile(document, QString(), true, false));
    EXPECT_EQ(ReadAll(copy), QStringLiteral("treść"));
}

TEST_F(RunFileTest, AnAssociationWhoseProgramIsMissingCountsAsNone)
{
    const QString document = Write("umowa.xyzq", "treść");
    Write("home/share/applications/dormo-brak.desktop",
          "[Desktop Entry]\nType=Application\nExec=/nie/ma/takiego/programu %f\n");
    Write("home/share/applications/mimeinfo.cache",
          "[MIME Cache]\napplication/octet-stream=dormo-brak.desktop;\n");
    EXPECT_TRUE(MessageOf([&] {
                    RunFile(document, QString(), false, false);
                }).startsWith(QStringLiteral("Nie można odnaleźć aplikacji do otwarcia pliku typu .xyzq")));
}

TEST_F(RunFileTest, WithoutWaitTheCallReturnsWhileTheProgramStillRunsAndLeavesTheWindowEnabled)
{
    // The program runs until the test lets it end (or gives up after ten seconds), so a call that
    // waited for it would come back only after it wrote "koniec".
    const QString script = Write("bin/czeka.sh",
                                 "#!/bin/sh\nd=$(dirname \"$0\")\ni=0\n"
                                 "while [ ! -f \"$d/pusc\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                                 "touch \"$d/koniec\"\n",
                                 true);
    const QString folder = QFileInfo(script).absolutePath();
    QWidget mainWindow;
    Ctx = new TContext();
    Ctx->SetParentForm(&mainWindow);
    EXPECT_TRUE(RunFile(script, QString(), false, true));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/koniec")));
    EXPECT_TRUE(mainWindow.isEnabled());
    QFile release(folder + QStringLiteral("/pusc"));
    EXPECT_TRUE(release.open(QIODevice::WriteOnly));
    release.close();
    delete Ctx;
    Ctx = nullptr;
}

} // namespace

// A month/year pair as its first day, the SQL literals of its first and last day and its short
// year: the end of a leap February, and a year whose two digits begin with 0.
TEST(MonthYear, GivesTheMonthsFirstAndLastDayAndTheShortYear)
{
    struct Case
    {
        std::uint16_t month;
        std::uint16_t year;
        QDate first;
        const char* firstSql;
        const char* endSql;
        const char* shortYear;
    };
    const Case cases[] = {
        {7, 2022, QDate(2022, 7, 1), "'2022-07-01'", "'2022-07-31'", "'22"},
        {2, 2024, QDate(2024, 2, 1), "'2024-02-01'", "'2024-02-29'", "'24"},
        {12, 2009, QDate(2009, 12, 1), "'2009-12-01'", "'2009-12-31'", "'09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstSql);
        const TMiesiacAktualny pair{c.month, c.year};
        EXPECT_EQ(MonthYearToDate(pair).Date(), c.first);
        EXPECT_EQ(MonthYearToSqlDate(pair), QString::fromLatin1(c.firstSql));
        EXPECT_EQ(MonthYearEndToSqlDate(pair), QString::fromLatin1(c.endSql));
        EXPECT_EQ(MonthYearToShortYearText(pair), QString::fromLatin1(c.shortYear));
    }
}

// The description of a command the log gets: the text, then each parameter in order, with the
// markers of a value never given and of a NULL, and a mask in place of a secret; any format but
// 1 leaves nothing, whatever the text held before.
TEST(CommandDescription, NamesTheTextAndEachParameterButNoSecret)
{
    DeclareSecretParameter(QStringLiteral("HASLOS"));
    using Values = QList<QPair<QString, QVariant>>;
    const QVariant null = QVariant(QMetaType::fromType<QString>());
    struct Case
    {
        const char* name;
        QString sql;
        Values values; // assigned after the text; a parameter left out was never given a value
        int format;
        QString expected;
    };
    const QString update = QStringLiteral("update KP_UZYTKOWNIK set NAZWA = :NAZWA, HASLOS = coalesce(:HASLOS, "
                                          "HASLOS), IMIE = :IMIE where ID = :ID");
    const Case cases[] = {
        {"no parameters", QStringLiteral("select 1"), {}, 1, QStringLiteral("select 1\r\n")},
        {"values, a NULL and one never given", update,
         {{QStringLiteral("NAZWA"), QStringLiteral("Jan")}, {QStringLiteral("IMIE"), null}, {QStringLiteral("ID"), 13}},
         1,
         update + QStringLiteral("\r\nNAZWA : Jan\r\nHASLOS :  BRAK \r\nIMIE :  - \r\nID : 13\r\n")},
        {"a secret masked", update,
         {{QStringLiteral("NAZWA"), QStringLiteral("Jan")}, {QStringLiteral("HASLOS"), QStringLiteral("$argon2$tajne")},
          {QStringLiteral("IMIE"), QStringLiteral("Jan")}, {QStringLiteral("ID"), 13}},
         1, update + QStringLiteral("\r\nNAZWA : Jan\r\nHASLOS : ") + kSecretMask +
                QStringLiteral("\r\nIMIE : Jan\r\nID : 13\r\n")},
        {"a secret NULL says so", update, {{QStringLiteral("HASLOS"), null}}, 1,
         update + QStringLiteral("\r\nNAZWA :  BRAK \r\nHASLOS :  - \r\nIMIE :  BRAK \r\nID :  BRAK \r\n")},
        {"a date as the database takes it", QStringLiteral("select :D"),
         {{QStringLiteral("D"), QVariant::fromValue(TDateTime(QDate(2025, 3, 1)))}}, 1,
         QStringLiteral("select :D\r\nD : 2025-03-01\r\n")},
        {"format 0", update, {{QStringLiteral("NAZWA"), QStringLiteral("Jan")}}, 0, QString()},
        {"format 2", QStringLiteral("select 1"), {}, 2, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TADOCommand command;
        command.SetCommandText(c.sql);
        for (const auto& [name, value] : c.values)
            command.Parameters()->ParamByName(name)->Value = value;
        QString text = QStringLiteral("tekst sprzed wywołania");
        EXPECT_EQ(CommandParametersText(&command, c.format, text), c.expected);
        EXPECT_EQ(text, c.expected);
    }
}
