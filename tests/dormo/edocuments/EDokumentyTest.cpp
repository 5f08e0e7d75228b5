// The e-documents as users reach them: the documents of a ledger entry from its editor, of an
// entry from the ledger's and a VAT register's lists, the company's documents from the main
// window, a folder of files imported for the company, and the report of an official receipt.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include "../ledger/LedgerBrowserFixture.h"
#include "../vatregisters/VatRegisterMenu.h"
#include "dormo/edocuments/EDokumenty.h"
#include "dormo/edocuments/EDokumentyStore.h"
#include "dormo/edocuments/EDokumentyTools.h"
#include "dormo/finance/DokumentyPowiazane.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/UrlOpener.h"
#include "support/ClerkRights.h"

namespace edocuments {

class EDokumentyTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        RegisterVatRegisterWindows();
        RegisterLinkedDocuments();
        RegisterEDocuments();
        LedgerBrowserFixture::SetUp();
        InstallUrlOpener([this](const QUrl& url) {
            const QString path = url.toLocalFile();
            Opened << path;
            // What the desktop's program would read, while it reads it.
            QFile file(path);
            OpenedBytes << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>"));
            return true;
        });
        Faktura = Write(QStringLiteral("faktura.pdf"), "%PDF-1.4 faktura\n");
        Month(2025, 3);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        InstallUrlOpener({});
        LedgerBrowserFixture::TearDown();
    }

    QString Write(const QString& name, const QByteArray& bytes, const QString& folder = {})
    {
        const QString dir = folder.isEmpty() ? TempPath() : folder;
        QDir().mkpath(dir);
        QFile file(dir + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    static QStringList Names(const TFEDokumenty& window, int column = 0)
    {
        QStringList names;
        for (int row = 0; row < window.Lista->topLevelItemCount(); ++row)
            names << window.Lista->topLevelItem(row)->text(column);
        return names;
    }
    QString Stored(const QString& columns = QStringLiteral("NAZWA"))
    {
        return Joined(Db(), QStringLiteral("select ") + columns + QStringLiteral(" from KP_EDOKUMENT order by ID"));
    }
    // The entry's editor from the ledger's list ("Popraw"); the step gets it open.
    void EditEntry(int id, std::function<void(TFZapisKPVat&)> step)
    {
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->DBGrid->LocateKey(id));
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            step(form);
        });
        list->BUpdate->click();
        EXPECT_TRUE(shown);
    }
    // The editor's documents button; the step gets the documents window.
    void EntryDocuments(TFZapisKPVat& form, std::function<void(TFEDokumenty&)> step)
    {
        bool shown = false;
        Ui->QueueForm<TFEDokumenty>([&](TFEDokumenty& window) {
            shown = true;
            step(window);
            window.BZamknij->click();
        });
        ASSERT_FALSE(form.BDokumentyPowiazane->isHidden());
        form.BDokumentyPowiazane->click();
        EXPECT_TRUE(shown);
    }
    void Add(TFEDokumenty& window, const QString& path)
    {
        Ui->QueueFile(path);
        window.BDodaj->click();
    }

    QString Faktura;
    QStringList Opened;
    QList<QByteArray> OpenedBytes;
};

TEST_F(EDokumentyTest, AFileAttachedToALedgerEntryStaysWithItOpensAsAPrivateCopyAndGoesWithItsLastLink)
{
    EntryBuilder::Main(5, Current.Company, QDate(2025, 3, 10)).Write(Db());
    QString privateFolder;
    EditEntry(5, [&](TFZapisKPVat& form) {
        EntryDocuments(form, [&](TFEDokumenty& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("E-dokumenty"));
            EXPECT_TRUE(Names(window).isEmpty());
            EXPECT_FALSE(window.BOtworz->isEnabled());
            Add(window, Faktura);
            EXPECT_EQ(Names(window), QStringList{QStringLiteral("faktura.pdf")});
            EXPECT_EQ(window.Lista->topLevelItem(0)->text(1), QStringLiteral("0"));
            // Opened from a copy of its own in a folder only the user may enter.
            window.BOtworz->click();
            ASSERT_EQ(Opened.size(), 1);
            EXPECT_EQ(OpenedBytes.value(0), QByteArray("%PDF-1.4 faktura\n"));
            EXPECT_NE(Opened[0], Faktura);
            EXPECT_EQ(QFileInfo(Opened[0]).fileName(), QStringLiteral("faktura.pdf"));
            privateFolder = window.PrivateFolder();
            EXPECT_TRUE(Opened[0].startsWith(privateFolder + u'/'));
            EXPECT_EQ((QFileInfo(privateFolder).permissions() & 0x0077).toInt(), 0);
        });
        // Attached while the entry is edited, the document is saved with the entry.
        form.BOK->click();
    });
    EXPECT_FALSE(privateFolder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(privateFolder)) << "the private copy outlived its window";
    EXPECT_EQ(Stored(QStringLiteral("NAZWA || '/' || ROZMIAR || '/' || ID_FIRMY || '/' || DODAL")),
              QStringLiteral("faktura.pdf/17/%1/%2").arg(Current.Company).arg(TAktualnyUzytkownik::ID));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select lower(TABELA) || '/' || KLUCZ || '/' || ID_REKORDU from KP_EDOKUMENT_OBIEKT")),
              QStringLiteral("kp_zapis/id/5"));

    // Another record holds the same document: removing it from the entry keeps the bytes for
    // that record; removing it there takes them.
    Db().Exec(QStringLiteral("insert into KP_EDOKUMENT_OBIEKT (ID_DOKUMENTU, TABELA, KLUCZ, ID_REKORDU, RODZAJ, ID_FIRMY) "
                             "select ID, 'FIRMA', 'id_firmy', :f, 13, :f from KP_EDOKUMENT"),
              {{QStringLiteral("f"), Current.Company}});
    EditEntry(5, [&](TFZapisKPVat& form) {
        EntryDocuments(form, [&](TFEDokumenty& window) {
            // Shown again when the entry is opened again.
            EXPECT_EQ(Names(window), QStringList{QStringLiteral("faktura.pdf")});
            Ui->QueueAnswer(QStringLiteral("Czy usunąć dokument „faktura.pdf”?"), IDNO);
            window.BUsun->click();
            EXPECT_EQ(Names(window).size(), 1);
            Ui->QueueAnswer(QStringLiteral("Czy usunąć dokument „faktura.pdf”?"), IDYES);
            window.BUsun->click();
            EXPECT_TRUE(Names(window).isEmpty());
        });
        form.BOK->click();
    });
    EXPECT_EQ(Stored(), QStringLiteral("faktura.pdf"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select TABELA from KP_EDOKUMENT_OBIEKT")), QStringLiteral("FIRMA"));
    TEDokumentyStore::Remove(Db().Scalar(QStringLiteral("select ID from KP_EDOKUMENT")).toInt(),
                             Db().Scalar(QStringLiteral("select ID from KP_EDOKUMENT_OBIEKT")).toInt());
    EXPECT_EQ(Stored(), QString());
}

TEST_F(EDokumentyTest, TheListsOfEntriesAndTheMainWindowShowTheSameDocumentsAndTheCompanyViewNamesTheirRecords)
{
    const int sales = Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = 'Sprzedaż'"),
                                  {{QStringLiteral("f"), Current.Company}})
                          .toInt();
    ASSERT_NE(sales, 0);
    EntryBuilder::Main(7, Current.Company, QDate(2025, 3, 12)).InRegister(sales, 1, QDate(2025, 3, 12)).Write(Db());
    // The ledger's "&E-dokumenty" (also Ctrl+E) attaches to the current entry.
    TFZapisKPVatB* ledger = OpenLedger();
    ASSERT_NE(ledger, nullptr);
    ASSERT_FALSE(ledger->BEDokumenty->isHidden());
    ASSERT_TRUE(ledger->DBGrid->LocateKey(7));
    Ui->QueueForm<TFEDokumenty>([&](TFEDokumenty& window) {
        Add(window, Faktura);
        window.BZamknij->click();
    });
    ledger->BEDokumenty->click();
    // The VAT register's list of the same entry shows it, filed under the entry's table.
    TFZapisRejestrB* registerList = OpenRegisterFromMenu(*Window, QStringLiteral("Sprzedaż"));
    ASSERT_NE(registerList, nullptr);
    ASSERT_TRUE(registerList->DBGrid->LocateKey(7));
    Ui->QueueForm<TFEDokumenty>([&](TFEDokumenty& window) {
        EXPECT_EQ(Names(window), QStringList{QStringLiteral("faktura.pdf")});
        Add(window, Write(QStringLiteral("umowa.txt"), "umowa"));
        window.BZamknij->click();
    });
    registerList->BEDokumenty->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select RODZAJ from KP_EDOKUMENT_OBIEKT order by ID")), QStringLiteral("0,3"));

    // The main window's "e-Dokumenty": every document of the company with its record; a file
    // added here belongs to the company alone. "Zapisz jako" writes the stored bytes.
    const QString saved = TempPath() + QStringLiteral("/kopia.txt");
    Ui->QueueForm<TFEDokumenty>([&](TFEDokumenty& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("e-Dokumenty firmy ") + TAktualnaFirma::Nazwa);
        EXPECT_EQ(Names(window, 0), (QStringList{QStringLiteral("umowa.txt"), QStringLiteral("faktura.pdf")}));
        EXPECT_EQ(Names(window, 4), (QStringList{QStringLiteral("zapis 7"), QStringLiteral("zapis 7")}));
        Add(window, Write(QStringLiteral("wyciąg.csv"), "a;b"));
        EXPECT_EQ(Names(window, 4).first(), QStringLiteral("firma"));
        window.Lista->setCurrentItem(window.Lista->topLevelItem(1));
        Ui->QueueFile(saved);
        window.BZapiszJako->click();
        EXPECT_EQ(Ui->Requests().last().caption, QStringLiteral("Zapisz dokument jako"));
        window.BZamknij->click();
    });
    RunCommand(QStringLiteral("meDokumenty"));
    QFile copy(saved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("umowa"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select count(*) from KP_EDOKUMENT_OBIEKT")), QStringLiteral("2"));

    // Without the right to linked documents the command is refused before anything opens.
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Ud.DokPow")});
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    RunCommand(QStringLiteral("meDokumenty"));
}

TEST_F(EDokumentyTest, ATypeTheRegistryDoesNotHoldStoresNothing)
{
    int documentId = 0;
    Ui->ExpectMessage(QStringLiteral("Brak browsera ID = 9999"));
    EXPECT_EQ(EDokumentyImportFile(9999, 5, Faktura, documentId, -1), 0);
    EXPECT_EQ(documentId, -1);
    Ui->ExpectMessage(QStringLiteral("Brak browsera ID = 9999"));
    EXPECT_FALSE(EDokumentyShowObjectDocuments(9999, 5, 255));
    EXPECT_EQ(Stored(), QString());
    // A file that cannot be read fails the attach with its cause and stores nothing.
    EXPECT_THROW(EDokumentyImportFile(8, 5, TempPath() + QStringLiteral("/brak.pdf"), documentId, -1), Exception);
    EXPECT_EQ(Stored(), QString());
}

TEST_F(EDokumentyTest, AFolderOfFilesIsImportedForTheCompanyFileByFileAndCancelKeepsWhatWasStored)
{
    Ui->ExpectMessage(QStringLiteral("Nie znaleziono folderu ") + TempPath() +
                      QStringLiteral("/brak.\nPrzerwano tworzenie deklaracji!"));
    EXPECT_EQ(EDokumentyImportFolder(TempPath() + QStringLiteral("/brak"), QStringLiteral("XML")), QString());
    EXPECT_TRUE(Ui->Progresses().isEmpty());

    const QString folder = TempPath() + QStringLiteral("/jpk");
    Write(QStringLiteral("JPK_V7M_03.xml"), "<JPK/>", folder);
    Write(QStringLiteral("JPK_FA_03.XML"), "<JPK_FA/>", folder);
    Write(QStringLiteral("opis.pdf"), "%PDF", folder);
    const struct
    {
        bool cancel;
        const char* result;
        const char* stored;
    } cases[] = {
        {true, "Przerwano import. Zaimportowano plików: 1 z 2.", "JPK_FA_03.XML"},
        {false, "Zaimportowano plików: 2.", "JPK_FA_03.XML,JPK_FA_03.XML,JPK_V7M_03.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        const qsizetype before = Ui->Progresses().size();
        if (c.cancel)
            Ui->QueueCancel();
        EXPECT_EQ(EDokumentyImportFolder(folder, QStringLiteral("XML")), QString::fromUtf8(c.result));
        EXPECT_EQ(Joined(Db(), QStringLiteral("select NAZWA from KP_EDOKUMENT where ID_FIRMY = :f order by NAZWA, ID")
                                   .replace(QStringLiteral(":f"), QString::number(Current.Company))),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(Ui->Progresses().mid(before).value(0),
                  QStringLiteral("Import dokumentów: Trwa importowanie danych z zewnętrznych plików JPK XML\n"
                                 "JPK_FA_03.XML (1 z 2)"));
    }
    EXPECT_EQ(Joined(Db(), QStringLiteral("select count(*) from KP_EDOKUMENT_OBIEKT")), QStringLiteral("0"));
}

TEST_F(EDokumentyTest, AFileOfTenMegabytesComesBackByteForByte)
{
    EntryBuilder::Main(5, Current.Company, QDate(2025, 3, 10)).Write(Db());
    QByteArray bytes(10 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(199);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / int(sizeof(quint32)));
    bytes[0] = '\0';
    const QString big = Write(QStringLiteral("skan.tif"), bytes);
    int documentId = 0;
    ASSERT_EQ(EDokumentyImportFile(8, 5, big, documentId, -1), 1);
    EXPECT_GT(documentId, 0);
    EXPECT_EQ(TEDokumentyStore::Bytes(documentId), bytes);
    // A stored copy that no longer matches its checksum is refused rather than handed out.
    Db().Exec(QStringLiteral("update KP_EDOKUMENT set SHA256 = '00' where ID = :id"), {{QStringLiteral("id"), documentId}});
    EXPECT_THROW(TEDokumentyStore::Bytes(documentId), Exception);
}

TEST_F(EDokumentyTest, TheReceiptReportShowsTheReceiptsFieldsAndItsXmlAndAnEmptyReceiptShowsNothing)
{
    EXPECT_FALSE(EDokumentyShowUpoReport(QString(), QStringLiteral("<Deklaracja/>")));
    const QString upo = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Potwierdzenie><NazwaPodmiotuPrzyjmujacego>Ministerstwo Finansów"
        "</NazwaPodmiotuPrzyjmujacego><NumerReferencyjny>0f1e2d3c</NumerReferencyjny>"
        "<DataWplyniecia>2025-04-20T10:11:12</DataWplyniecia></Potwierdzenie>");
    QString text;
    Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
        text = results.Memo->toPlainText();
        EXPECT_EQ(results.windowTitle(), QStringLiteral("Urzędowe Poświadczenie Odbioru"));
        results.done(1);
    });
    EXPECT_TRUE(EDokumentyShowUpoReport(upo, QStringLiteral("<Deklaracja><Kod>VAT-7</Kod></Deklaracja>")));
    EXPECT_EQ(text, QStringLiteral("URZĘDOWE POŚWIADCZENIE ODBIORU\n\n"
                                   "NazwaPodmiotuPrzyjmujacego: Ministerstwo Finansów\n"
                                   "NumerReferencyjny: 0f1e2d3c\n"
                                   "DataWplyniecia: 2025-04-20T10:11:12\n"
                                   "Data przyjęcia: 2025-04-20, godzina przyjęcia: 10:11:12\n\n"
                                   "XML poświadczenia:\n"
                                   "<Potwierdzenie>\n"
                                   "  <NazwaPodmiotuPrzyjmujacego>Ministerstwo Finansów</NazwaPodmiotuPrzyjmujacego>\n"
                                   "  <NumerReferencyjny>0f1e2d3c</NumerReferencyjny>\n"
                                   "  <DataWplyniecia>2025-04-20T10:11:12</DataWplyniecia>\n"
                                   "</Potwierdzenie>\n\n"
                                   "XML dokumentu:\n"
                                   "<Deklaracja>\n"
                                   "  <Kod>VAT-7</Kod>\n"
                                   "</Deklaracja>"));
    // A receipt that is no XML is told, not shown half.
    EXPECT_THROW(EDokumentyShowUpoReport(QStringLiteral("<Potwierdzenie>"), QString()), Exception);
}

TEST_F(EDokumentyTest, TheFilingEntriesAreNotAvailableUntilTheSignerAndTheGatewayFillThem)
{
    Ui->ExpectMessage(QStringLiteral("Podpisywanie e-deklaracji"));
    EXPECT_EQ(EDokumentySignFiles(TempPath(), QStringLiteral("00000001.xml"), QStringLiteral(".signed")), QString());
    QString gateway;
    EDokumentyFiling().ReceiveUpo = [&](const QString& reference, const QString& g, int) {
        gateway += g;
        return reference + QStringLiteral(":200");
    };
    EXPECT_EQ(EDokumentyReceiveUpo(QStringLiteral("ref"), true, 1000), QStringLiteral("ref:200"));
    EXPECT_EQ(EDokumentyReceiveUpo(QStringLiteral("ref"), false, 1000), QStringLiteral("ref:200"));
    EXPECT_EQ(gateway, QStringLiteral("01"));
}

} // namespace edocuments
