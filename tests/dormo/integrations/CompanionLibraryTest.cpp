// The companion libraries as a user reaches them from the main window: "Import dokumentów" and
// "Skrzynka odbiorcza portalu eOrvik" with and without the document-exchange library, the rights,
// the context switch that closes the library's windows and hands it the new context, the closing
// of the program, and the attachment preview of the common service library. The libraries are
// the stand-in the tests build, installed into a folder of the test.
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Messaging.h"
#include "dormo/integrations/DormoExchange.h"
#include "dormo/integrations/VelmoCommon.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/ClerkRights.h"
#include "support/EntryBuilder.h"
#include "support/SignedInCompany.h"
#include "CompanionFixture.h"

namespace {

const QString kMissingExchange = QStringLiteral(
    "Brak zainstalowanej biblioteki Qnt.Velmo.Dormo.ExportedAPI.\nProszę zainstalować aktualną wersję programu Velmo "
    "Dormo na tym komputerze.");

class CompanionLibraryTest : public CompanionFixture
{
};

TEST_F(CompanionLibraryTest, WithoutTheLibraryTheCommandsSayItAndTheLibraryInstalledLaterWorksAtOnce)
{
    Ui->ExpectMessage(kMissingExchange);
    RunCommand(QStringLiteral("mImportDokumentow"));
    Ui->ExpectMessage(kMissingExchange);
    RunCommand(QStringLiteral("mVelmoExchangeInBox"));
    EXPECT_EQ(TestMessages(), (QStringList{kMissingExchange, kMissingExchange}));
    EXPECT_FALSE(Window->GetDormoExchange()->IsLoaded());

    // Installed while the program runs: the import of the data-source window brings two entries
    // in as one import of the company.
    Install(COMPANION_STUB_FULL);
    for (int id : {41, 42, 43})
        EntryBuilder::Main(id, Current.Company, QDate(2024, 4, 2)).Write(Db());
    qputenv("DORMO_STUB_IMPORT_ENTRIES", "41,43");
    RunCommand(QStringLiteral("mImportDokumentow"));
    const QList<Call> calls = Journal();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].Entry, QStringLiteral("ShowDataSourceForm"));
    EXPECT_EQ(calls[0].Owner, quintptr(Window->winId()));
    EXPECT_EQ(calls[0].Element(QStringLiteral("CompanyId")), QString::number(Current.Company));
    EXPECT_EQ(calls[0].Element(QStringLiteral("AccountingDate")),
              QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_FIRMY from KP_IMPORT_INFORMACJA_O_TRANSAKCJI")),
              QString::number(Current.Company));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID from KP_ZAPIS where ID_TRANSAKCJI = (select ID_TRANSAKCJI from "
                                          "KP_IMPORT_INFORMACJA_O_TRANSAKCJI) order by ID")),
              QStringLiteral("41,43"));
    EXPECT_EQ(TestMessages().size(), 2);
}

TEST_F(CompanionLibraryTest, AUserWithoutTheInboxRightIsRefusedBeforeAnythingLoads)
{
    Install(COMPANION_STUB_FULL);
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Inne.SkrzOdbEx")});
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    RunCommand(QStringLiteral("mVelmoExchangeInBox"));
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_FALSE(Window->HasDormoExchange());
    EXPECT_EQ(TestMessages().size(), 1);
}

// The library is loaded once and each entry bound once; a library without the inbox entry says
// which entry it lacks, and its other window still opens.
TEST_F(CompanionLibraryTest, EntriesAreBoundOnceAndAMissingEntryIsNamed)
{
    Install(COMPANION_STUB_FULL);
    RunCommand(QStringLiteral("mVelmoExchangeInBox"));
    RunCommand(QStringLiteral("mVelmoExchangeInBox"));
    EXPECT_EQ(Entries(), (QStringList{"ShowInBox", "ShowInBox"}));
    EXPECT_TRUE(Window->GetDormoExchange()->IsLoaded());
    EXPECT_TRUE(TestMessages().isEmpty());

    // The same with the common library, whose loading is written to the event log.
    Install(COMPANION_STUB_FULL, true);
    NewLogLines();
    Window->GetVelmoCommon()->PokazZalacznikDokumentu(5);
    Window->GetVelmoCommon()->PokazZalacznikDokumentu(6);
    EXPECT_EQ(NewLogLines().filter(QStringLiteral("VelmoCommon:Ładowanie biblioteki ")).size(), 1);

    Window.reset();
    EXPECT_EQ(Entries().mid(2), (QStringList{"OpenPreviewAttachment", "OpenPreviewAttachment", "CloseAllWindows",
                                             "CloseAllWindows"}))
        << "closing the program closes the library's windows before it frees the library";
}

TEST_F(CompanionLibraryTest, ALibraryWithoutAnEntryNamesItAndOneOthersMayChangeIsNotLoaded)
{
    Install(COMPANION_STUB_NOINBOX);
    Ui->ExpectMessage(QStringLiteral("Mapowanie funkcji ShowInBox"));
    RunCommand(QStringLiteral("mVelmoExchangeInBox"));
    RunCommand(QStringLiteral("mImportDokumentow"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("ShowDataSourceForm")});
    EXPECT_EQ(TestMessages().size(), 1);

    // A library folder other users may write could hold anybody's code: it is refused.
    const QString common = Folder(QStringLiteral("maker/Common"));
    Install(COMPANION_STUB_FULL, true);
    ASSERT_TRUE(QFile::setPermissions(common, QFile::permissions(common) | QFile::WriteOther));
    try {
        Window->GetVelmoCommon()->PokazZalacznikDokumentu(5);
        ADD_FAILURE() << "a library others may change was loaded";
    } catch (const LastErrorException& e) {
        EXPECT_EQ(e.Call, QStringLiteral("LoadLibrary"));
        EXPECT_TRUE(e.Description.startsWith(QStringLiteral("Ładowanie biblioteki ") + common));
        EXPECT_TRUE(e.Detail.contains(QStringLiteral("inni użytkownicy")));
    }
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("ShowDataSourceForm")});

    // A file that is no library fails to load, and says which file.
    ASSERT_TRUE(QFile::setPermissions(common, QFile::permissions(common) & ~QFile::WriteOther));
    QFile broken(common + QStringLiteral("/Qnt.Velmo.Common.ExportedAPI.dll"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("to nie jest biblioteka");
    broken.close();
    try {
        Window->GetVelmoCommon()->PokazZalacznikDokumentu(5);
        ADD_FAILURE() << "a broken library was taken for loaded";
    } catch (const LastErrorException& e) {
        EXPECT_EQ(e.Call, QStringLiteral("LoadLibrary"));
        EXPECT_EQ(e.Description, QStringLiteral("Ładowanie biblioteki ") + broken.fileName());
    }
}

// Companion programs start in the folder given, waited for or not.
TEST_F(CompanionLibraryTest, AProgramStartsInItsFolderAndAWaitLastsUntilItEnds)
{
    const QString folder = Folder(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(TRunFile::Run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("pwd > started.txt")}, folder,
                            true),
              QString());
    QFile started(folder + QStringLiteral("/started.txt"));
    ASSERT_TRUE(started.open(QIODevice::ReadOnly)) << "the wait ended before the program";
    EXPECT_EQ(QDir(QString::fromLocal8Bit(started.readAll().trimmed())).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_FALSE(TRunFile::Run(Folder(QStringLiteral("brak-programu")), {}, folder, false).isEmpty());
}

TEST_F(CompanionLibraryTest, TheSwitchClosesTheInboxWindowsOnlyAfterTheInboxWasUsedAndGivesItTheNewContext)
{
    Install(COMPANION_STUB_FULL);
    const TestCompany second = MakeCompany(QStringLiteral("Druga"));
    // Neither a switch before any use nor the import alone makes the switch close windows.
    EnterCompany(second.Company);
    EXPECT_FALSE(Window->HasDormoExchange());
    RunCommand(QStringLiteral("mImportDokumentow"));
    EnterCompany(Current.Company);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("ShowDataSourceForm")});

    RunCommand(QStringLiteral("mVelmoExchangeInBox"));
    EnterCompany(second.Company);
    Month(2024, 6);
    EnterCompany(second.Company);
    RunCommand(QStringLiteral("mVelmoExchangeInBox"));
    const QList<Call> calls = Journal();
    EXPECT_EQ(Entries(), (QStringList{"ShowDataSourceForm", "ShowInBox", "CloseAllWindows", "CloseAllWindows",
                                      "ShowInBox"}));
    EXPECT_EQ(calls.constLast().Element(QStringLiteral("CompanyId")), QString::number(second.Company));
    EXPECT_EQ(calls.constLast().Element(QStringLiteral("AccountingPeriod")), QStringLiteral("6"));
    EXPECT_EQ(calls.constLast().Element(QStringLiteral("FiscalYear")), QStringLiteral("2024"));
    EXPECT_TRUE(TestMessages().isEmpty());
}

// The library's inbox, given the program's message registry, is the messenger's partner: it
// announces itself, receives what the program sends, and closes with the context switch.
TEST_F(CompanionLibraryTest, TheLibrarysInboxTalksWithTheMessenger)
{
    Install(COMPANION_STUB_FULL);
    RunCommand(QStringLiteral("mVelmoExchangeInBox"));
    TMessaging* messenger = Window->Messaging();
    EXPECT_NE(messenger->InboxWindow, 0u);
    EXPECT_TRUE(NewLogLines().contains(QStringLiteral("Otwarto okno skrzynki odbiorczej")));
    messenger->NotifyFormRect(nullptr, 100, 50, 900, 650);
    messenger->Sender()->Deliver();
    const Call received = Journal().constLast();
    EXPECT_EQ(received.Entry, QStringLiteral("Message"));
    EXPECT_EQ(received.Owner, quintptr(InboxMessage::WindowRect));
    EnterCompany(Current.Company);
    EXPECT_EQ(messenger->InboxWindow, 0u) << "the switch closed the inbox, which said so";
    EXPECT_TRUE(NewLogLines().contains(QStringLiteral("Zamknięto okno skrzynki odbiorczej")));
    EXPECT_TRUE(TestMessages().isEmpty());
}

// Which attachment the preview asks the library to show.
class AttachmentPreviewTest : public CompanionLibraryTest
{
protected:
    void Buffered(int document, int entry, const QList<std::tuple<QVariant, int, QVariant>>& attachments)
    {
        Db().Exec(QStringLiteral("insert into BUF_DOKUMENT (ID_BUF_DOKUMENT, PRG_KOD) values (:d, 2)"),
                  {{QStringLiteral("d"), document}});
        Db().Exec(QStringLiteral("insert into BUF_FK_DOKUMENT (ID_BUF_DOKUMENT, ID_DOKUMENTU_FK) values (:d, :e)"),
                  {{QStringLiteral("d"), document}, {QStringLiteral("e"), entry}});
        for (const auto& [id, image, format] : attachments)
            Db().Exec(QStringLiteral("insert into BUF_ZALACZNIK (ID_BUF_ZALACZNIK, ID_BUF_DOKUMENT, OBRAZ_GRAFICZNY, "
                                     "FORMAT_DANYCH) values (:z, :d, :o, :f)"),
                      {{QStringLiteral("z"), id}, {QStringLiteral("d"), document}, {QStringLiteral("o"), image},
                       {QStringLiteral("f"), format}});
    }
    void EDocument(int id, int entry, const QString& name)
    {
        Db().Exec(QStringLiteral("insert into KP_EDOKUMENT (ID, ID_FIRMY, NAZWA, RODZAJ, ROZMIAR, SHA256, DANE, DODAL, "
                                 "DODANO) values (:id, :f, :n, 0, 1, '', :b, 1, '2024-04-02 10:00:00')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), name},
                   {QStringLiteral("b"), QByteArray("x")}});
        Db().Exec(QStringLiteral("insert into KP_EDOKUMENT_OBIEKT (ID, ID_DOKUMENTU, TABELA, KLUCZ, ID_REKORDU, RODZAJ, "
                                 "ID_FIRMY) values (:id, :id, 'KP_ZAPIS', 'ID', :e, 0, :f)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("e"), entry}, {QStringLiteral("f"), Current.Company}});
    }
    // The two ids of the library's last preview, "buffer,e-document"; empty without a preview.
    QString Previewed()
    {
        const QList<Call> calls = Journal();
        if (calls.isEmpty() || calls.constLast().Entry != QStringLiteral("OpenPreviewAttachment"))
            return QString();
        const Call& call = calls.constLast();
        QStringList ids;
        for (const QString& name : {QStringLiteral("Id_Buf_Zalacznik"), QStringLiteral("Id_Dokumentu_Podstawowego")}) {
            const qsizetype at = call.Context.indexOf(QStringLiteral("<Name>") + name + QStringLiteral("</Name>"));
            const qsizetype value = call.Context.indexOf(QStringLiteral("<Value>"), at) + 7;
            ids << call.Context.mid(value, call.Context.indexOf(u'<', value) - value);
        }
        return ids.join(u',');
    }
};

TEST_F(AttachmentPreviewTest, TheBufferComesFirstThenTheEDocumentsAndNothingFoundStillAsksTheLibrary)
{
    Install(COMPANION_STUB_FULL, true);
    Buffered(1, 101, {{501, 0, QStringLiteral("PDF")}});
    EDocument(801, 101, QStringLiteral("faktura.pdf"));
    Buffered(2, 102, {{602, 0, QStringLiteral("PDF")}, {601, 1, QStringLiteral("XML")}});
    Buffered(3, 103, {{611, 0, QStringLiteral("XML")}, {612, 0, QVariant()}});
    Buffered(4, 104, {{QVariant(), 1, QStringLiteral("PDF")}});
    EDocument(802, 104, QStringLiteral("opis.txt"));
    EDocument(803, 104, QStringLiteral("skan.png"));
    struct Case
    {
        int entry;
        QString ids;
    };
    const QList<Case> cases{
        {101, QStringLiteral("501,0")}, // buffer attachment and e-document: the buffer's alone
        {102, QStringLiteral("601,0")}, // the graphic attachment first
        {103, QStringLiteral("612,0")}, // then the smallest format, none counting as ''
        {104, QStringLiteral("0,803")}, // no buffer id: the e-documents, an invoice's image first
        {105, QStringLiteral("0,0")},   // nothing anywhere: the library still answers
    };
    for (const Case& c : cases) {
        Window->PreviewAttachment(c.entry);
        EXPECT_EQ(Previewed(), c.ids) << "entry " << c.entry;
    }
    const QStringList log = NewLogLines();
    EXPECT_EQ(log.filter(QStringLiteral("brakuje załącznika")),
              QStringList{QStringLiteral("VelmoVelmoCommon:Dla dokumentu ID(105) brakuje załącznika w buforze i "
                                         "e-Dokumentach")});
    EXPECT_EQ(log.filter(QStringLiteral("Uruchamianie podglądu")).constLast(),
              QStringLiteral("VelmoVelmoCommon:Uruchamianie podglądu załącznika ID w buforze (0) w e-Dokumentach (0) dla "
                             "dokumentu ID(105)"));
    // The additional parameters belong to one call only.
    EXPECT_FALSE(Window->GetVelmoCommon()->Context().GetXML().contains("AdditionalParameters"));
    EXPECT_TRUE(Window->GetAutoPreviewAttachment()) << "the button's preview switches the automatic one on";

    // With the business-link service switched off nothing is shown.
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("Pontivo"), 0, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeProgram, 0, 0);
    const qsizetype before = Journal().size();
    Window->PreviewAttachment(101);
    EXPECT_EQ(Journal().size(), before);
    EXPECT_TRUE(TestMessages().isEmpty());
}

} // namespace
