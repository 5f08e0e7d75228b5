// The list of e-declarations as a user works with it: opened from the main window under its
// right, the filing state of each declaration, the module switched off, the year filter, the two
// XML viewers, the printouts with their rights, the delete of sent declarations and the filing
// commands of an empty list.
#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/declarations/EDeklaracjaB.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/FrSpinEdit.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/framework/XMLViewer.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Folders.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/ClerkRights.h"
#include "support/GridTexts.h"
#include "support/Keyboard.h"
#include "support/OpenedList.h"
#include "support/PdfPrintout.h"
#include "support/PdfText.h"
#include "support/PrintoutChoice.h"
#include "support/SignedInCompany.h"

namespace {

const QString kEDeclarationRefused = QStringLiteral("Brak uprawnień do wykonania");
const QString kEDeclarationDeleteQuestion = QStringLiteral("Czy potwierdzasz usunięcie");
const QString kSentQuestion = QStringLiteral("Ta e-deklaracja została wysłana. Czy na pewno chcesz ją usunąć?");

// A stored declaration as the declaration register and the filing leave it.
struct Row
{
    int Id = 0;
    QString Opis;
    int Kod = 901;
    QString Okres = QStringLiteral("2024-03-01");
    QVariant DataDo;
    int Wzorzec = 2000; // the e-filed PIT-36
    QString Status;
    QString Serwer = QStringLiteral("P");
    QString Podpis = QStringLiteral("-");
    QVariant XML;
    QVariant UPO;
};

class EDeklaracjaBTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterEDeclarationList();
        RegisterPrintDialog();
        m_uzywaj = ProgramOptions::UzywajEDeklaracji;
        m_poDacieDo = ProgramOptions::FiltrPoDacieDo;
        m_rok = ProgramOptions::RokFiltraEDeklaracji;
        m_ostrzegaj = ProgramOptions::OstrzegajOEDeklaracjach;
        ProgramOptions::UzywajEDeklaracji = 1;
        ProgramOptions::OstrzegajOEDeklaracjach = 1;
        Window->UpdateMenusForContext();
        Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                                 "CzyEDeklaracja, UdzialowiecProgramFirma) values (2000, 36, 'PIT-36', 'PIT-36', "
                                 "'PIT36_TEST', 1, 1), (2001, 3, 'VAT-7', 'VAT-7', 'VAT7_PAPIER', 0, 1)"));
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        EDeklaracjeBatches() = {};
        ProgramOptions::UzywajEDeklaracji = m_uzywaj;
        ProgramOptions::FiltrPoDacieDo = m_poDacieDo;
        ProgramOptions::RokFiltraEDeklaracji = m_rok;
        ProgramOptions::OstrzegajOEDeklaracjach = m_ostrzegaj;
        SignedInCompany::TearDown();
    }

    int Add(const Row& row)
    {
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                                 "Data_Do, Nazwa, Podatnik, Wzorzec, Status_KOD, Status, Serwer_ED, RodzajPodpisu, "
                                 "E_Deklaracja, UPO) values (:id, :w, :f, 1, :od, :do_dnia, :opis, 'Pierwsza', "
                                 "'PIT-36', :kod, :status, :serwer, :podpis, :xml, :upo)"),
                  {{QStringLiteral("id"), row.Id},
                   {QStringLiteral("w"), row.Wzorzec},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("od"), row.Okres},
                   {QStringLiteral("do_dnia"), row.DataDo},
                   {QStringLiteral("opis"), row.Opis},
                   {QStringLiteral("kod"), row.Kod},
                   {QStringLiteral("status"), row.Status},
                   {QStringLiteral("serwer"), row.Serwer},
                   {QStringLiteral("podpis"), row.Podpis},
                   {QStringLiteral("xml"), row.XML},
                   {QStringLiteral("upo"), row.UPO}});
        return row.Id;
    }
    TFEDeklaracjaB* Open()
    {
        RunCommand(QStringLiteral("mEdeklaracje"));
        auto* list = OpenedList<TFEDeklaracjaB>(TFEDeklaracjaB::Kind);
        EXPECT_NE(list, nullptr);
        if (list && list->BRokFiltruj->isChecked())
            list->BRokFiltruj->click();
        return list;
    }
    QStringList Opisy(TFEDeklaracjaB* list) { return GridColumnTexts(list->DBGrid, QStringLiteral("Opis")); }
    bool Exists(int id)
    {
        return Db().Scalar(QStringLiteral("select count(*) from KP_DEKLARACJA where ID = :id"), {{QStringLiteral("id"), id}})
                   .toInt() == 1;
    }
    // The "Typ podpisu" cell of the row drawn as the grid draws it, and the text left in it.
    static std::pair<QImage, QString> DrawSignature(TFEDeklaracjaB* list, int id)
    {
        EXPECT_TRUE(list->DBGrid->LocateKey(id));
        int column = -1;
        for (int i = 0; i < list->DBGrid->Columns().size(); ++i)
            if (list->DBGrid->Columns()[i].Title == QStringLiteral("Typ podpisu"))
                column = i;
        TWFGridModel* model = list->DBGrid->Model();
        QString text =
            model->data(model->index(list->DBGrid->CurrentRow(), model->ModelColumn(column)), Qt::DisplayRole).toString();
        QImage image(24, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        list->DBGrid->OnDrawCell(*list->DBGrid, column, text, QRect(0, 0, 24, 20), painter);
        return {image, text};
    }
    static QImage Picture(TFEDeklaracjaB* list, int picture)
    {
        QImage image(24, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QString text = QStringLiteral("x");
        DataM->DrawGridIcon(*list->DBGrid, 0, text, QRect(0, 0, 24, 20), painter, 0, picture, QStringLiteral("x"), true);
        return image;
    }

private:
    int m_uzywaj = 0;
    int m_poDacieDo = 0;
    int m_rok = 0;
    int m_ostrzegaj = 1;
};

TEST_F(EDeklaracjaBTest, TheMainWindowOpensOneListUnderItsRightShowingEachDeclarationsFilingState)
{
    Add({.Id = 11, .Opis = QStringLiteral("PIT podpisany"), .Kod = 903, .Status = QStringLiteral("Podpisana, gotowa do wysłania"),
         .Serwer = QStringLiteral("T"), .Podpis = QStringLiteral("K")});
    // A paper template's declaration that went through the gateway is an e-declaration by its state.
    Add({.Id = 12, .Opis = QStringLiteral("VAT przyjęty"), .Kod = 200, .Wzorzec = 2001});
    Add({.Id = 13, .Opis = QStringLiteral("PIT papierowy"), .Kod = 0, .Podpis = QString()});
    Add({.Id = 14, .Opis = QStringLiteral("VAT papierowy"), .Kod = 800, .Wzorzec = 2001});

    TFEDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("E-deklaracje"));
    RunCommand(QStringLiteral("mEdeklaracje"));
    int open = 0;
    for (QWidget* window : OpenChildWindows())
        if (TBrowserProtocol* browser = AsBrowser(window); browser && browser->Kind() == TFEDeklaracjaB::Kind)
            ++open;
    EXPECT_EQ(open, 1) << "the second command brings the open list forward";

    // One taxpayer and template: in the order of their ids.
    EXPECT_EQ(Opisy(list), (QStringList{QStringLiteral("PIT podpisany"), QStringLiteral("VAT przyjęty"),
                                        QStringLiteral("PIT papierowy")}));
    // The text stored with the state, else the state's label.
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Status E-deklaracji")),
              (QStringList{QStringLiteral("Podpisana, gotowa do wysłania"), QStringLiteral("Przetwarzanie zakończone"),
                           QStringLiteral("Nie dotyczy")}));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("S")).value(0), QStringLiteral("T"));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nazwa skrócona")).value(0), QStringLiteral("Pierwsza"));

    // "Typ podpisu": the qualified signature's picture, a declaration without a signature its own.
    const auto [qualified, qualifiedText] = DrawSignature(list, 11);
    EXPECT_EQ(qualifiedText, QString());
    const auto [unsigned_, unsignedText] = DrawSignature(list, 12);
    EXPECT_EQ(unsignedText, QString());
    ASSERT_GT(DataM->GridIcons.size(), 40);
    EXPECT_EQ(qualified, Picture(list, 36));
    EXPECT_NE(qualified, Picture(list, 35));
    EXPECT_EQ(unsigned_, Picture(list, 40));

    // Without the right the command is refused and opens nothing.
    delete list;
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Admin.Edekl")});
    Ui->ExpectMessage(kEDeclarationRefused);
    RunCommand(QStringLiteral("mEdeklaracje"));
    EXPECT_EQ(OpenedList<TFEDeklaracjaB>(TFEDeklaracjaB::Kind), nullptr);
}

TEST_F(EDeklaracjaBTest, FilingCommandsRunTheirBatchAndASwitchedOffModuleDisablesThemForTheWindowsLife)
{
    Add({.Id = 21, .Opis = QStringLiteral("Do podpisu")});
    TFEDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);

    // Until the signer is there, the command says so; once it is, it works on the marked rows and
    // the list shows what it did.
    Ui->ExpectMessage(NotYetAvailableText(QStringLiteral("Podpisywanie deklaracji")));
    list->BPodpiszDeklaracje->click();
    QStringList signedKeys;
    EDeklaracjeBatches().Podpisz = [&](TWFDBGrid* grid) {
        signedKeys = grid->MarkedKeys();
        Db().Exec(QStringLiteral("update KP_DEKLARACJA set Status_KOD = 903, Status = 'Podpisana, gotowa do wysłania'"));
    };
    list->DBGrid->SetMarkedKeys({QStringLiteral("21")});
    list->BPodpiszDeklaracje->click();
    EXPECT_EQ(signedKeys, QStringList{QStringLiteral("21")});
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Status E-deklaracji")),
              QStringList{QStringLiteral("Podpisana, gotowa do wysłania")});

    ProgramOptions::UzywajEDeklaracji = 0;
    Ui->ExpectMessage(QStringLiteral("Moduł e-deklaracji został wyłączony"));
    list->BPodpiszDeklaracje->click();
    const auto offSoFar = [list](const char* when) {
        for (QWidget* control : std::initializer_list<QWidget*>{
                 list->BPodpiszDeklaracje, list->BWyslijMozliwe, list->BPobierzUPO, list->BDrukuj, list->LDrukujShortcut,
                 list->findChild<QLabel*>(QStringLiteral("BPodpiszDeklaracjeShortcut")),
                 list->findChild<QLabel*>(QStringLiteral("BWyslijMozliweShortcut")),
                 list->findChild<QLabel*>(QStringLiteral("BPobierzUPOShortcut"))}) {
            ASSERT_NE(control, nullptr);
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString() << ' ' << when;
        }
        for (QAction* item : {list->mPokaz()->menuAction(), list->mBlank1, list->PlikUrzdowegoPowiadczeniaOdbioru1})
            EXPECT_FALSE(item->isEnabled()) << item->text().toStdString() << ' ' << when;
    };
    offSoFar("after the alert");
    // Rows read again, and the option back on, enable none of them.
    ProgramOptions::UzywajEDeklaracji = 1;
    list->DBGrid->RefreshIt();
    offSoFar("after the rows were read again");
}

TEST_F(EDeklaracjaBTest, TheYearFilterTakesItsYearFromTheSpinOnlyAndKeepsItForTheNextWindow)
{
    ProgramOptions::RokFiltraEDeklaracji = 2023;
    Add({.Id = 31, .Opis = QStringLiteral("maj 2023"), .Okres = QStringLiteral("2023-05-01")});
    Add({.Id = 32, .Opis = QStringLiteral("marzec 2024"), .Okres = QStringLiteral("2024-03-01")});
    Add({.Id = 33, .Opis = QStringLiteral("grudzień 2023 - luty 2024"), .Okres = QStringLiteral("2023-12-01"),
         .DataDo = QStringLiteral("2024-02-29")});
    TFEDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->seRokFiltracji->isEnabled());
    EXPECT_EQ(Opisy(list).size(), 3);

    ActivateForKeys(list);
    PressKey(list, Qt::Key_F9);
    EXPECT_TRUE(list->BRokFiltruj->isChecked());
    EXPECT_TRUE(list->seRokFiltracji->isEnabled());
    EXPECT_EQ(Opisy(list), (QStringList{QStringLiteral("maj 2023"), QStringLiteral("grudzień 2023 - luty 2024")}));

    // Digits typed into the year are dropped; the arrows change it.
    list->seRokFiltracji->Edit->setFocus();
    for (const QChar digit : QStringLiteral("1999"))
        PressKey(list, Qt::Key_0 + digit.digitValue(), Qt::NoModifier, QString(digit));
    EXPECT_EQ(list->seRokFiltracji->GetValue(), 2023);
    EXPECT_EQ(list->seRokFiltracji->Edit->text(), QStringLiteral("2023"));
    list->seRokFiltracji->UpDownUp->click();
    EXPECT_EQ(ProgramOptions::RokFiltraEDeklaracji, 2024);
    EXPECT_EQ(Opisy(list), QStringList{QStringLiteral("marzec 2024")});

    QPointer<TFEDeklaracjaB> closing(list);
    list->close();
    EXPECT_EQ(TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("RokFiltraEDeklaracji"), 0, TOpcjeSystemowe::KindNumber,
                                             TOpcjeSystemowe::ScopeProgram, 0, 0)
                  .toInt(),
              2024);
    delete closing.data();

    // The next window: the stored year, and the period's end decides once FiltrPoDacieDo is on.
    ProgramOptions::FiltrPoDacieDo = 1;
    list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->seRokFiltracji->GetValue(), 2024);
    list->BRokFiltruj->click();
    EXPECT_EQ(Opisy(list), (QStringList{QStringLiteral("marzec 2024"), QStringLiteral("grudzień 2023 - luty 2024")}));
}

TEST_F(EDeklaracjaBTest, TheViewersTellWhatIsMissingAndShowTheReceiptFromAPrivateFileRemovedAfterwards)
{
    Add({.Id = 41, .Opis = QStringLiteral("bez XML")});
    Add({.Id = 42, .Opis = QStringLiteral("puste UPO"), .Kod = 200, .XML = QStringLiteral("<Deklaracja/>"),
         .UPO = QStringLiteral("   ")});
    Add({.Id = 43, .Opis = QStringLiteral("z UPO"), .Kod = 200, .XML = QStringLiteral("<Deklaracja/>"),
         .UPO = QStringLiteral(" <Potwierdzenie><Numer>12</Numer></Potwierdzenie> ")});
    TFEDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);

    struct Case
    {
        int Id;
        QAction* Item;
        QString Message;
    };
    for (const Case& c : {Case{41, list->mBlank1, QStringLiteral("Dokument XML nie został utworzony")},
                          Case{42, list->PlikUrzdowegoPowiadczeniaOdbioru1,
                               QStringLiteral("Nie uzyskano Urzędowego Poświadczenie Odbioru")}}) {
        ASSERT_TRUE(list->DBGrid->LocateKey(c.Id));
        c.Item->trigger();
        EXPECT_EQ(TestMessages().value(TestMessages().size() - 1), c.Message);
    }

    QString shown;
    QString file;
    ASSERT_TRUE(list->DBGrid->LocateKey(43));
    Ui->QueueForm<TFXMLViewer>([&](TFXMLViewer& viewer) {
        shown = viewer.CppWebBrowser1->toPlainText();
        const QDir temp(TFolders().GetTymczasowyUzytkownika());
        for (const QFileInfo& folder : temp.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(folder.filePath() + QStringLiteral("/00000043.upo"))) {
                file = folder.filePath() + QStringLiteral("/00000043.upo");
                EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                   QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
                          QFile::Permissions());
            }
        viewer.reject();
    });
    list->PlikUrzdowegoPowiadczeniaOdbioru1->trigger();
    EXPECT_EQ(shown, QStringLiteral("<Potwierdzenie>\n  <Numer>12</Numer>\n</Potwierdzenie>\n"));
    ASSERT_FALSE(file.isEmpty()) << "the receipt was not written as 00000043.upo in a folder of its own";
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).path()));
}

TEST_F(EDeklaracjaBTest, PrintoutsPrintTheFilteredListOrTheReceiptEachUnderItsOwnRight)
{
    ProgramOptions::RokFiltraEDeklaracji = 2024;
    Add({.Id = 51, .Opis = QStringLiteral("Przetwarzana 2024"), .Kod = 300});
    Add({.Id = 52, .Opis = QStringLiteral("Przyjęta 2024"), .Kod = 200, .XML = QStringLiteral("<Deklaracja/>"),
         .UPO = QStringLiteral("<Potwierdzenie><NumerReferencyjny>ab12</NumerReferencyjny></Potwierdzenie>")});
    Add({.Id = 53, .Opis = QStringLiteral("Stara 2022"), .Okres = QStringLiteral("2022-01-01")});
    TFEDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    list->BRokFiltruj->click();

    const auto shown = QueuePrintoutChoice(*Ui, QStringLiteral("Zestawienie e-deklaracji"));
    const QString pdf = QueueStandardPdf(*Ui, TempPath(), QStringLiteral("edeklaracje"));
    list->BDrukuj->click();
    EXPECT_EQ(shown->mid(1), (QStringList{QStringLiteral("Zestawienie e-deklaracji"),
                                          QStringLiteral("Urzędowe Poświadczenie Odbioru dla tej deklaracji")}));
    const PdfText text = PdfText::Read(pdf);
    ASSERT_TRUE(text.Error.isEmpty()) << text.Error.toStdString();
    const QString all = text.All();
    for (const QString& part : {QStringLiteral("Zestawienie e-deklaracji"), QStringLiteral("Przetwarzana 2024"),
                                QStringLiteral("Przyjęta 2024")})
        EXPECT_TRUE(all.contains(part)) << part.toStdString() << '\n' << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Stara 2022")));

    // The receipt: only for a declaration accepted by the gateway.
    ASSERT_TRUE(list->DBGrid->LocateKey(51));
    QueuePrintoutChoice(*Ui, QStringLiteral("Urzędowe Poświadczenie Odbioru dla tej deklaracji"));
    list->BDrukuj->click();
    EXPECT_EQ(TestMessages().value(TestMessages().size() - 1),
              QStringLiteral("Brak Urzędowego Potwierdzenia Odbioru dla tej deklaracji"));
    ASSERT_TRUE(list->DBGrid->LocateKey(52));
    QString receipt;
    QueuePrintoutChoice(*Ui, QStringLiteral("Urzędowe Poświadczenie Odbioru dla tej deklaracji"));
    Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
        receipt = results.Memo->toPlainText();
        results.done(1);
    });
    list->BDrukuj->click();
    EXPECT_TRUE(receipt.contains(QStringLiteral("NumerReferencyjny: ab12"))) << receipt.toStdString();

    // Each right refuses on its own: the chooser, the list's printout, the receipt.
    struct Case
    {
        QString Right;
        QString Choice; // empty: the chooser does not open
    };
    for (const Case& c : {Case{QStringLiteral("KP.Admin.Edekl.Druk"), QString()},
                          Case{QStringLiteral("KP.Admin.Edekl.Druk.ZestawienieED"), QStringLiteral("Zestawienie e-deklaracji")},
                          Case{QStringLiteral("KP.Admin.Edekl.Druk.UPO"),
                               QStringLiteral("Urzędowe Poświadczenie Odbioru dla tej deklaracji")}}) {
        ClerkWithout clerk(Db(), {c.Right});
        if (!c.Choice.isEmpty())
            QueuePrintoutChoice(*Ui, c.Choice);
        Ui->ExpectMessage(kEDeclarationRefused);
        list->BDrukuj->click();
        EXPECT_TRUE(TestMessages().value(TestMessages().size() - 1).contains(kEDeclarationRefused)) << c.Right.toStdString();
    }
}

TEST_F(EDeklaracjaBTest, DeletingASentDeclarationNeedsItsRightAndTheWarningWhileUnsentOnesAskOnlyTheUsualQuestion)
{
    Add({.Id = 61, .Opis = QStringLiteral("Wysłana"), .Kod = 200});
    Add({.Id = 62, .Opis = QStringLiteral("Niewysłana"), .Kod = 901});
    Add({.Id = 63, .Opis = QStringLiteral("Wysłana druga"), .Kod = 301});
    TFEDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    // The popup offers "Usuń" though the list has no delete button.
    QMenu* menu = list->BrowserMenu();
    QMetaObject::invokeMethod(menu, "aboutToShow");
    EXPECT_TRUE(list->mUsun->isVisible());
    EXPECT_FALSE(list->mDodaj->isVisible());

    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Admin.Edekl.OpDeklWysl")});
        list->DBGrid->SetMarkedKeys({QStringLiteral("61")});
        Ui->ExpectMessage(kEDeclarationRefused);
        list->mUsun->trigger();
        EXPECT_TRUE(Exists(61));
        // An unsent row needs no such right: only the usual question.
        list->DBGrid->SetMarkedKeys({});
        ASSERT_TRUE(list->DBGrid->LocateKey(62));
        Ui->QueueAnswer(kEDeclarationDeleteQuestion, IDYES);
        list->mUsun->trigger();
        EXPECT_FALSE(Exists(62));
        // The current row sent, none marked: the right is asked for the row the delete takes.
        ASSERT_TRUE(list->DBGrid->LocateKey(63));
        Ui->ExpectMessage(kEDeclarationRefused);
        list->mUsun->trigger();
        EXPECT_TRUE(Exists(63));
    }

    list->DBGrid->SetMarkedKeys({QStringLiteral("61")});
    Ui->QueueAnswer(kSentQuestion, IDNO);
    list->mUsun->trigger();
    EXPECT_TRUE(Exists(61));
    Ui->QueueAnswer(kSentQuestion, IDYES);
    Ui->QueueAnswer(kEDeclarationDeleteQuestion, IDYES);
    list->mUsun->trigger();
    EXPECT_FALSE(Exists(61));
    EXPECT_EQ(Opisy(list), QStringList{QStringLiteral("Wysłana druga")});

    // With the warning switched off only the usual question is asked.
    ProgramOptions::OstrzegajOEDeklaracjach = 0;
    ASSERT_TRUE(list->DBGrid->LocateKey(63));
    Ui->QueueAnswer(kEDeclarationDeleteQuestion, IDYES);
    list->mUsun->trigger();
    EXPECT_FALSE(Exists(63));
}

TEST_F(EDeklaracjaBTest, AnEmptyListDisablesSigningAndSendingButNotTheReceipts)
{
    TFEDeklaracjaB* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->BWyslijMozliwe->isEnabled());
    EXPECT_FALSE(list->BPodpiszDeklaracje->isEnabled());
    EXPECT_TRUE(list->BPobierzUPO->isEnabled());
    Add({.Id = 71, .Opis = QStringLiteral("Nowa")});
    list->DBGrid->RefreshIt();
    EXPECT_TRUE(list->BWyslijMozliwe->isEnabled());
    EXPECT_TRUE(list->BPodpiszDeklaracje->isEnabled());
}

} // namespace
