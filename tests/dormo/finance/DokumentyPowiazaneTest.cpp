// Files linked to records as users reach them: the list of one record from its editor (Ctrl and
// the documents button), the documents of a record being added, the company-wide list of the
// main window's "e-Dokumenty" with Ctrl, and opening a linked file.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include "dormo/companies/Firma.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/DokumentPowiazany.h"
#include "dormo/finance/DokumentyPowiazane.h"
#include "dormo/finance/DokumentyPowiazaneB.h"
#include "dormo/finance/ListaDokumentowPowiazanych.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/LinkedDocuments.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UrlOpener.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "support/AutoFilter.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class DokumentyPowiazaneTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterLinkedDocuments();
        RegisterContractors();
        InstallUrlOpener([this](const QUrl& url) {
            Opened << url.toLocalFile();
            return true;
        });
        Pdf = TempPath() + QStringLiteral("/faktura 1.pdf");
        Script = TempPath() + QStringLiteral("/faktura.sh");
        for (const QString& path : {Pdf, Script}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n");
        }
        QFile::setPermissions(Script, QFile::permissions(Script) | QFileDevice::ExeOwner);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        InstallUrlOpener({});
        LinkedDocumentsHooks = nullptr;
        SignedInCompany::TearDown();
    }

    // Adds a document through the list's "&Dodaj".
    void AddDocument(TFListaDokumentowPowiazanych& list, const QString& path, const QString& description = {})
    {
        Ui->QueueForm<TFDokumentPowiazany>([path, description](TFDokumentPowiazany& form) {
            form.eSciezka->setText(path);
            form.mOpis->setPlainText(description);
            form.BOK->click();
        });
        list.Lista->BInsert->click();
    }
    // The editor's documents button held with Ctrl; the step gets the list.
    void OpenList(TFFormatkaEdit& editor, std::function<void(TFListaDokumentowPowiazanych&)> step)
    {
        Ui->QueueForm<TFListaDokumentowPowiazanych>(std::move(step));
        Ui->Held = Qt::ControlModifier;
        ASSERT_FALSE(editor.BDokumentyPowiazane->isHidden());
        editor.BDokumentyPowiazane->click();
        Ui->Held = {};
    }
    QString Documents(const QString& columns, const QString& where = QStringLiteral("1 = 1"))
    {
        return Joined(Db(), QStringLiteral("select ") + columns + QStringLiteral(" from KP_DOKUMENT_POWIAZANY where ") +
                                where + QStringLiteral(" order by ID"));
    }
    QString Count(const QString& where)
    {
        return Joined(Db(), QStringLiteral("select count(*) from KP_DOKUMENT_POWIAZANY where ") + where);
    }
    TFKontrahentB* ContractorsList()
    {
        RunCommand(QStringLiteral("mKontrahenci"));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFKontrahentB*>(w)) return list;
        ADD_FAILURE() << "the contractors list did not open";
        return nullptr;
    }
    TFDokumentyPowiazaneB* CompanyWideList()
    {
        Ui->Held = Qt::ControlModifier;
        RunCommand(QStringLiteral("meDokumenty"));
        Ui->Held = {};
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFDokumentyPowiazaneB*>(w)) return list;
        ADD_FAILURE() << "the linked documents did not open";
        return nullptr;
    }
    static QStringList Column(TWFDBGrid* grid, const QString& field)
    {
        QStringList values;
        for (int row = 0; row < grid->Model()->rowCount(); ++row)
            values << grid->Model()->Value(row, field).toString();
        return values;
    }

    QString Pdf;
    QString Script;
    QStringList Opened;
};

TEST_F(DokumentyPowiazaneTest, TheCompanyFormListsTheCompanysDocumentsAndOpensOnlyFilesThatAreDocuments)
{
    Ui->QueueForm<TFFirma>([this](TFFirma& company) {
        OpenList(company, [this](TFListaDokumentowPowiazanych& list) {
            EXPECT_EQ(list.windowTitle(), QStringLiteral("Lista dokumentów powiązanych"));
            EXPECT_EQ(list.BAnuluj->text(), QStringLiteral("Zamknij"));
            EXPECT_TRUE(list.BOK->isHidden());
            EXPECT_FALSE(list.Lista->BUpdate->isEnabled());
            EXPECT_FALSE(list.BOtworz->isEnabled());
            // An empty path is refused and the form stays with what was typed; the chooser
            // offers every file.
            Ui->QueueForm<TFDokumentPowiazany>([this](TFDokumentPowiazany& form) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego dokumentu powiązanego "));
                EXPECT_EQ(form.LSciezka->text(), QStringLiteral("Scieżka"));
                form.mOpis->setPlainText(QStringLiteral("Umowa najmu"));
                Ui->ExpectMessage(QStringLiteral("Wkaż lokalizację dokumentu powiązanego"));
                form.BOK->click();
                EXPECT_TRUE(form.isVisible());
                EXPECT_EQ(form.mOpis->toPlainText(), QStringLiteral("Umowa najmu"));
                Ui->QueueFile(Pdf);
                form.BSciezka->click();
                EXPECT_EQ(Ui->Requests().last().filter, QStringLiteral("Wszystkie pliki (*.*)"));
                EXPECT_EQ(form.eSciezka->text(), Pdf);
                form.BOK->click();
            });
            list.Lista->BInsert->click();
            AddDocument(list, Script);
            AddDocument(list, TempPath() + QStringLiteral("/brak.pdf"));
            AddDocument(list, QStringLiteral("   "));
            TWFDBGrid* grid = list.Lista->DBGrid;
            EXPECT_EQ(grid->Columns()[0].Title, QStringLiteral("Scieżka"));
            EXPECT_EQ(grid->Columns()[2].Title, QStringLiteral("Data "));
            EXPECT_EQ(Column(grid, QStringLiteral("Opis")).first(), QStringLiteral("Umowa najmu"));
            EXPECT_TRUE(list.BOtworz->isEnabled());
            // Only an existing document opens, with the desktop's program; a program or script,
            // a missing file and a path of blanks are refused with the reason.
            const struct
            {
                int row;
                const char* refusal;
            } cases[] = {{0, nullptr},
                         {1, "Plik jest programem lub skryptem i nie zostanie uruchomiony"},
                         {2, "Nie odnaleziono pliku"},
                         {3, "Nie odnaleziono pliku"}};
            for (const auto& c : cases) {
                grid->setCurrentIndex(grid->Model()->index(c.row, 0));
                if (c.refusal) Ui->ExpectMessage(QString::fromUtf8(c.refusal));
                list.BOtworz->click();
            }
            EXPECT_EQ(Opened, QStringList{Pdf});
            list.BAnuluj->click();
        });
        company.BOK->click();
    });
    DataM->UpdateRecordById(3, QString::number(Current.Company));
    EXPECT_EQ(Documents(QStringLiteral("IDTabeli || '/' || IDZapisu || '/' || IDFirmyUdzialowca || '/' || CzyFirma"),
                        QStringLiteral("Sciezka = '") + Pdf + u'\''),
              QStringLiteral("3/%1/%1/1").arg(Current.Company));
    EXPECT_EQ(Documents(QStringLiteral("CechaDokumentu"), QStringLiteral("Sciezka = '") + Pdf + u'\''),
              QStringLiteral("Pierwsza"));
}

TEST_F(DokumentyPowiazaneTest, AContractorBeingAddedKeepsItsOwnDocumentsUntilItIsSaved)
{
    TFKontrahentB* contractors = ContractorsList();
    ASSERT_NE(contractors, nullptr);
    // A cancelled add: its document is linked to nothing, and no later contractor takes it.
    Ui->QueueForm<TFKontrahent>([this](TFKontrahent& form) {
        OpenList(form, [this](TFListaDokumentowPowiazanych& list) {
            AddDocument(list, Pdf, QStringLiteral("porzucony"));
            EXPECT_EQ(list.Lista->DBGrid->Model()->rowCount(), 1);
            list.BAnuluj->click();
        });
        form.reject();
    });
    contractors->BInsert->click();
    EXPECT_EQ(Count(QStringLiteral("IDTabeli = 4 and IDZapisu <> 0")), QStringLiteral("0"));

    int added = 0;
    Ui->QueueForm<TFKontrahent>([&](TFKontrahent& form) {
        OpenList(form, [this](TFListaDokumentowPowiazanych& list) {
            // Nothing of the cancelled add shows here.
            EXPECT_EQ(list.Lista->DBGrid->Model()->rowCount(), 0);
            AddDocument(list, Pdf, QStringLiteral("umowa"));
            list.BAnuluj->click();
        });
        form.ENazwaKrotka->setText(QStringLiteral("FV 1'2025"));
        form.ENazwaPelna->setPlainText(QStringLiteral("O'Brien sp. z o.o."));
        form.COdbiorca->setChecked(true);
        form.BOK->click();
    });
    contractors->BInsert->click();
    added = contractors->LastEditResult.toInt();
    ASSERT_GT(added, 0);
    // Saved, the document carries the contractor's id and its name as typed.
    EXPECT_EQ(Documents(QStringLiteral("Opis || '|' || CechaDokumentu"),
                        QStringLiteral("IDTabeli = 4 and IDZapisu = ") + QString::number(added)),
              QStringLiteral("umowa|FV 1'2025"));

    // Deleting the contractor deletes its documents, never the files.
    contractors->DBGrid->LocateKey(added);
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego kontrahenta?"), IDYES);
    contractors->BDel->click();
    EXPECT_EQ(Count(QStringLiteral("IDTabeli = 4 and IDZapisu = ") + QString::number(added)),
              QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(Pdf));
}

TEST_F(DokumentyPowiazaneTest, TheCompanyWideListShowsTheOwnersDocumentsByKindAndLeadsToTheirRecords)
{
    const int company = Current.Company;
    const int partner = Current.Partner;
    // A company document, a contractor's, a partner's whose id may equal the company's, and one of
    // a company with the partner's id.
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (900, :f, 'Dostawca')"),
              {{QStringLiteral("f"), company}});
    Db().Exec(QStringLiteral("insert into KP_DOKUMENT_POWIAZANY (IDTabeli, IDZapisu, IDFirmyUdzialowca, CzyFirma, Sciezka, "
                             "Opis, DataWprowadzenia, CechaDokumentu) values "
                             "(3, :f, :f, 1, :pdf, 'firmowy', '2025-03-01', 'Pierwsza'), "
                             "(4, 900, :f, 1, :pdf, 'kontrahenta', '2025-03-02', 'Dostawca'), "
                             "(1, :u, :u, 0, :pdf, 'udziałowca', '2025-03-03', ''), "
                             "(3, :u, :u, 1, :pdf, 'innej firmy', '2025-03-04', '')"),
              {{QStringLiteral("f"), company}, {QStringLiteral("u"), partner}, {QStringLiteral("pdf"), Pdf}});
    TFDokumentyPowiazaneB* list = CompanyWideList();
    ASSERT_NE(list, nullptr);
    TWFDBGrid* grid = list->DBGrid;
    QStringList titles;
    for (const auto& column : grid->Columns())
        titles << column.Title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Ścieżka"), QStringLiteral("Opis"), QStringLiteral("Powiązanie z "),
                                   QStringLiteral("Nr dokumentu"), QStringLiteral("Data dokumentu Velmo Dormo")}));
    const QStringList expected = company == partner ? QStringList{QStringLiteral("firmowy"), QStringLiteral("kontrahenta"),
                                                                  QStringLiteral("innej firmy")}
                                                    : QStringList{QStringLiteral("firmowy"), QStringLiteral("kontrahenta")};
    EXPECT_EQ(Column(grid, QStringLiteral("Opis")), expected);
    EXPECT_EQ(Column(grid, QStringLiteral("Tabela")).mid(0, 2), (QStringList{QStringLiteral("Firma"), QStringLiteral("Kontrahent")}));

    // "Rodzaj dokumentu" keeps the contractors' documents.
    ChooseAutoFilterValue(*list, QStringLiteral("Rodzaj dokumentu"), QStringLiteral("Kontrahent"));
    EXPECT_EQ(Column(grid, QStringLiteral("Opis")), QStringList{QStringLiteral("kontrahenta")});

    // "pozycję w programie" opens the contractors list on the contractor.
    list->mBlank1->trigger();
    TFKontrahentB* contractors = nullptr;
    for (QWidget* w : OpenChildWindows())
        if (auto* found = qobject_cast<TFKontrahentB*>(w)) contractors = found;
    ASSERT_NE(contractors, nullptr);
    EXPECT_EQ(Column(contractors->DBGrid, QStringLiteral("nazwa")), QStringList{QStringLiteral("Dostawca")});

    // Opening needs its own right.
    list->BOtworz->click();
    EXPECT_EQ(Opened, QStringList{Pdf});
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Fm.KartotFirm.DokPow.OtwDokPow'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    list->BOtworz->click();
    EXPECT_EQ(Opened.size(), 1);
    delete list;

    // In the partner's context only the partner's documents show.
    Window->SwitchContext(1, partner, true);
    ASSERT_EQ(TAktualnyUdzialowiec::ID, partner);
    TFDokumentyPowiazaneB* partners = CompanyWideList();
    ASSERT_NE(partners, nullptr);
    EXPECT_EQ(Column(partners->DBGrid, QStringLiteral("Opis")), QStringList{QStringLiteral("udziałowca")});
}

} // namespace
