// Moving entries between a company's records and its buffer with their history, the default
// business events, a declaration's XML in the viewer and the text before a separator.
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "dormo/core/Configuration.h"
#include "dormo/framework/XMLViewer.h"
#include "dormo/ledger/BufferMoves.h"
#include "platform/base/Folders.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"

namespace {

using namespace Dormos;

class BufferMovesTest : public LedgerInCompany
{
protected:
    void SetUp() override
    {
        LedgerInCompany::SetUp();
        EnterLedgerCompany(7);
        AddCompany(9);
        EntryBuilder::Main(15, 7, QDate(2024, 3, 1)).Write(Db());
        EntryBuilder::Main(16, 7, QDate(2024, 3, 2)).Write(Db());
        EntryBuilder::Main(17, 9, QDate(2024, 3, 2)).Write(Db());
        // The sign-in and the entry into the company have their history rows already.
        HistoryBefore = Db().Scalar(QStringLiteral("select coalesce(max(ID), 0) from KP_HISTORIA")).toInt();
    }
    void TearDown() override
    {
        ProgramOptions::SetHistoryFlag(8, 0);
        LedgerInCompany::TearDown();
    }
    // The history rows the test wrote.
    QString History()
    {
        return Joined(Db(), QStringLiteral("select IDTypu || '/' || IDOryginalu || '/' || NrDokumentu || '/' || "
                                           "ZapisDoBufora || '/' || IDWlasciciela from KP_HISTORIA where ID > %1 "
                                           "order by ID")
                                .arg(HistoryBefore));
    }

    int HistoryBefore = 0;
};

TEST_F(BufferMovesTest, MovingEntriesToTheBufferAndBackFlipsTheirCompanyAndRecordsTheMove)
{
    ProgramOptions::SetHistoryFlag(8, 1);
    PrzeniesZapisyDoBufora({15, 16}, false, true);
    EXPECT_EQ(Column(15, QStringLiteral("ID_FIRMY")).toInt(), -7);
    EXPECT_EQ(Column(16, QStringLiteral("ID_FIRMY")).toInt(), -7);
    EXPECT_EQ(Column(16, QStringLiteral("id_firmy_abs")).toInt(), 7);
    EXPECT_EQ(History(), QStringLiteral("8/15/FV/15/-1/7,8/16/FV/16/-1/7"));

    ProgramOptions::SetHistoryFlag(8, 0);
    PrzeniesZapisyDoBufora({15}, true, true);
    EXPECT_EQ(Column(15, QStringLiteral("ID_FIRMY")).toInt(), 7);
    EXPECT_EQ(History(), QStringLiteral("8/15/FV/15/-1/7,8/16/FV/16/-1/7"));

    ProgramOptions::SetHistoryFlag(8, 1);
    PrzeniesZapisyDoBufora({16}, true, true);
    EXPECT_EQ(History(), QStringLiteral("8/15/FV/15/-1/7,8/16/FV/16/-1/7,8/16/FV/16/1/7"));
}

TEST_F(BufferMovesTest, AnotherCompanysEntryNeverMovesAndAFailedMoveChangesNothing)
{
    ProgramOptions::SetHistoryFlag(8, 1);
    PrzeniesZapisyDoBufora({17}, false, true);
    EXPECT_EQ(Column(17, QStringLiteral("ID_FIRMY")).toInt(), 9);
    EXPECT_EQ(History(), QString());

    RefuseWrites(Db(), QStringLiteral("KP_ZAPIS"), QStringLiteral("update"));
    EXPECT_THROW(PrzeniesZapisyDoBufora({15, 16}, false, true), Exception);
    EXPECT_EQ(Column(15, QStringLiteral("ID_FIRMY")).toInt(), 7);
    EXPECT_EQ(History(), QString());
}

TEST_F(BufferMovesTest, DefaultEventsOfPostingKinds)
{
    Db().Exec(QStringLiteral("insert into KP_DANE_FIRMY (ID, ID_ZDARZENIA_ZUS, ID_ZDARZENIA_DETAL) values (7, 44, 55)"));
    EXPECT_EQ(PobierzIdZdarzeniaDomyslnego(4), 44);
    EXPECT_EQ(PobierzIdZdarzeniaDomyslnego(14), 44);
    EXPECT_EQ(PobierzIdZdarzeniaDomyslnego(5, 7), 55);
    EXPECT_EQ(PobierzIdZdarzeniaDomyslnego(6), 0);
    EXPECT_EQ(PobierzIdZdarzeniaDomyslnego(4, 9), 0);
}

TEST_F(BufferMovesTest, ADeclarationsXmlIsShownFromAPrivateFileRemovedAfterwards)
{
    Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, UdzialowiecProgramFirma) values (9001, 508, 0)"));
    Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, E_DEKLARACJA) values "
                             "(42, 9001, 0, '<Deklaracja><Pole>1</Pole></Deklaracja>'), (43, 9001, 0, '')"));
    QString shownFile;
    Ui->QueueForm<TFXMLViewer>([&shownFile](TFXMLViewer& viewer) {
        EXPECT_TRUE(viewer.CppWebBrowser1->toPlainText().contains(QStringLiteral("<Pole>1</Pole>")));
        // In a folder of its own that only the user may enter.
        const QDir temp(TFolders().GetTymczasowyUzytkownika());
        QStringList files;
        for (const QString& folder : temp.entryList({QStringLiteral("xml-*")}, QDir::Dirs))
            if (QFileInfo::exists(temp.filePath(folder + QStringLiteral("/00000042.xml"))))
                files << temp.filePath(folder + QStringLiteral("/00000042.xml"));
        ASSERT_EQ(files.size(), 1);
        shownFile = files.first();
        EXPECT_EQ(QFileInfo(QFileInfo(shownFile).path()).permissions() &
                      (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther | QFile::ExeGroup),
                  QFile::Permissions());
        viewer.WFBitBtn1->click();
    });
    PokazXMLEDeklaracji(42);
    EXPECT_FALSE(shownFile.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(shownFile));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(shownFile).path()));

    Ui->ExpectMessage(QStringLiteral("Dokument XML nie został utworzony"));
    PokazXMLEDeklaracji(43);
}

TEST(TextBeforeSeparator, CutsAtTheFirstSeparator)
{
    EXPECT_EQ(TextBeforeSeparator(QStringLiteral("PL123|reszta|dalej"), QStringLiteral("|")), QStringLiteral("PL123"));
    EXPECT_EQ(TextBeforeSeparator(QStringLiteral("bez separatora"), QStringLiteral("|")), QStringLiteral("bez separatora"));
    EXPECT_EQ(TextBeforeSeparator(QStringLiteral("|na początku"), QStringLiteral("|")), QString());
}

} // namespace
