// Internal documents as a clerk keeps them: "Dowody wewnętrzne" from the company's menu, the
// document form with its items, refusals and numbering, the posting to the ledger through the
// entry form, the list's sum, delete and printout, and the amount in words.
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "../ledger/LedgerBrowserFixture.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/finance/DowodWewnetrzny.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/finance/DowodWewnetrznyDruk.h"
#include "dormo/finance/KwotaSlownie.h"
#include "dormo/finance/PozycjaDowoduWewnetrznego.h"
#include "dormo/finance/PozycjeDWB.h"
#include "dormo/finance/Szablony.h"
#include "dormo/finance/ZrodloDW.h"
#include "dormo/finance/ZrodloDWB.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/maintenance/ZmianyGrupowe.h"
#include "dormo/periods/Informacja.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/EditLocks.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/ReportTypes.h"
#include "support/AutoFilter.h"
#include "support/ClerkRights.h"
#include "support/EntryBuilder.h"
#include "support/PdfText.h"
#include "support/QtPrinters.h"
#include "support/SearchBaseRows.h"

namespace {

constexpr int kInternalDocumentEvent = 7001;

class InternalDocumentsTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        RegisterInternalDocuments();
        RegisterBusinessEvents();
        RegisterGroupChanges();
        LedgerBrowserFixture::SetUp();
        // Each new document starts empty, not as a copy of the current one.
        UserPreferences::DodanieKopiuje = false;
        Month(2025, 3);
        // "Pozostałe wydatki" (base column 13).
        Db().Exec(QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, KOLUMNA) values "
                                 "(:id, 0, 'Koszty biurowe', 13)"),
                  {{QStringLiteral("id"), kInternalDocumentEvent}});
        OpenList();
    }

    void OpenList()
    {
        List = OpenByCommand<TFDowodWewnetrznyB>(QStringLiteral("mDowodyWewnetrzne"));
        ASSERT_NE(List, nullptr);
    }

    // The last opened list window of the class's kind, or null.
    template <class ListWindow> static ListWindow* OpenWindowOf()
    {
        ListWindow* found = nullptr;
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == ListWindow::Kind)
                found = qobject_cast<ListWindow*>(window);
        return found;
    }
    template <class ListWindow> ListWindow* OpenByCommand(const QString& command)
    {
        RunCommand(command);
        return OpenWindowOf<ListWindow>();
    }

    QVariant Value(const QString& sql, const QVariantMap& params = {}) { return Db().Scalar(sql, params); }

    // "&Dodaj" of the items tab with the item form filled and saved.
    void AddItem(TFDowodWewnetrzny& form, const QString& text, double quantity, double price)
    {
        Ui->QueueForm<TFPozycjaDowoduWewnetrznego>([&](TFPozycjaDowoduWewnetrznego& item) {
            item.EArtykul->setText(text);
            if (item.pnIlosc->isVisibleTo(&item)) item.EIlosc->SetValue(quantity);
            item.ECena->SetValue(price);
            item.BOK->click();
        });
        form.BInsert->click();
    }

    // A document written by hand: two priced items 1.5 x 0.99 and 2 x 10.00; the step may add
    // more before OK. Returns the document's id.
    int AddDocument(const QString& number, const std::function<void(TFDowodWewnetrzny&)>& more = {})
    {
        int id = 0;
        Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
            id = form.GetObjectID();
            AddItem(form, QStringLiteral("Papier"), 1.5, 0.99);
            AddItem(form, QStringLiteral("Toner"), 2, 10.00);
            form.ENumer->setText(number);
            if (more) more(form);
            if (form.isVisible()) form.BOK->click();
        });
        List->BInsert->click();
        return id;
    }

    // "Pozycje dowodów wewnętrznych" opened from the company's menu.
    TFPozycjeDWB* OpenItems() { return OpenByCommand<TFPozycjeDWB>(QStringLiteral("mPozycjeDW")); }

    // A document written outside the forms, with one item of the given text.
    void InsertDocument(int id, int company, const QString& date, const QString& item, int source = 1)
    {
        Db().Exec(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_FIRMY, NUMER, DATA, KWOTA, ID_ZRODLA) values "
                                 "(:id, :firma, :numer, :data, 5, :zrodlo)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), company},
                   {QStringLiteral("numer"), QStringLiteral("X %1").arg(id)},
                   {QStringLiteral("data"), date},
                   {QStringLiteral("zrodlo"), source}});
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID, ID_DOWODU_WEWNETRZNEGO, TEKST, KWOTA, "
                                 "WARTOSC) values (:id, :id, :tekst, 5, 5)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("tekst"), item}});
    }

    // Marks the rows as a user does: each located and Space pressed.
    static void Mark(TFBrowser& list, const QList<int>& keys)
    {
        for (int key : keys) {
            ASSERT_TRUE(list.DBGrid->LocateKey(key)) << key;
            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(list.DBGrid, &space);
        }
    }

    QList<int> ItemsOf(int document)
    {
        QList<int> items;
        for (auto rows = Db().Query(QStringLiteral("select ID from KP_POZYCJA_DOWODU_WEWNETRZNEGO where "
                                                   "ID_DOWODU_WEWNETRZNEGO = :id order by ID"),
                                    {{QStringLiteral("id"), document}});
             !rows->AtEnd(); rows->Next())
            items << rows->Value(0).toInt();
        return items;
    }

    TFDowodWewnetrznyB* List = nullptr;
};

TEST_F(InternalDocumentsTest, ANewDocumentStartsFromTheGeneralSourceAndTotalsItsItemsOnEveryEngine)
{
    int id = 0;
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        id = form.GetObjectID();
        EXPECT_GT(id, 0);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie Dowodu Wewnętrznego"));
        EXPECT_EQ(form.SelectedSource(), 1);
        EXPECT_EQ(form.ENazwa->text(), QStringLiteral("Dowód wewnętrzny"));
        EXPECT_EQ(form.EData->date(), QDate(2025, 3, 31));
        EXPECT_TRUE(form.BIloscCena->isChecked());
        EXPECT_TRUE(form.cbKwotaSlownie->isChecked());
        EXPECT_FALSE(form.cbZaksieguj->isChecked());
        AddItem(form, QStringLiteral("Papier"), 1.5, 0.99);
        AddItem(form, QStringLiteral("Toner"), 2, 10.00);
        // 1.485 is half a grosz up whatever binary value the product has.
        EXPECT_DOUBLE_EQ(form.EKwota->Value(), 21.49);
        // Not listed while it is being written.
        List->RefreshGrid();
        EXPECT_FALSE(List->DBGrid->HasRows());
        form.ENumer->setText(QStringLiteral("DW 1/2025"));
        form.BOK->click();
    });
    List->BInsert->click();
    ASSERT_GT(id, 0);
    const QVariantMap params{{QStringLiteral("id"), id}};
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select Kwota from KP_DOWOD_WEWNETRZNY where ID = :id"), params).toDouble(), 21.49);
    EXPECT_EQ(Value(QStringLiteral("select Numer from KP_DOWOD_WEWNETRZNY where ID = :id"), params).toString(),
              QStringLiteral("DW 1/2025"));
    EXPECT_EQ(Value(QStringLiteral("select Flaga + ID_Uzytkownika from KP_DOWOD_WEWNETRZNY where ID = :id"), params).toInt(), 0);

    // "Opis pozycji": texts with amounts, summed as they are.
    const int described = AddDocument(QStringLiteral("DW 2/2025"), [this](TFDowodWewnetrzny& form) {
        form.BOpisPozycji->click();
        AddItem(form, QStringLiteral("Czynsz"), 0, 100.50);
        EXPECT_DOUBLE_EQ(form.EKwota->Value(), 0.99 + 10.00 + 100.50);
    });
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select Kwota from KP_DOWOD_WEWNETRZNY where ID = :id"),
                           {{QStringLiteral("id"), described}})
                         .toDouble(),
                     111.49);

    // "SUMA KWOT:" of the filtered rows.
    List->RefreshGrid();
    List->BShowSum->click();
    EXPECT_TRUE(List->pnSuma->isVisibleTo(List));
    EXPECT_DOUBLE_EQ(List->ESuma->Value(), 21.49 + 111.49);
    // Another company's document is never counted.
    Db().Exec(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data, Kwota) values (99001, :f, 'X', "
                             "'2025-03-01', 1000)"),
              {{QStringLiteral("f"), Current.Company + 1000}});
    EXPECT_DOUBLE_EQ(List->SumOfFiltered(), 21.49 + 111.49);
}

TEST_F(InternalDocumentsTest, CancellingTakesBackTheAddAndTheItemChangesOfAnEdit)
{
    int id = 0;
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        id = form.GetObjectID();
        AddItem(form, QStringLiteral("Papier"), 1, 5.00);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        form.BAnuluj->click();
    });
    List->BInsert->click();
    EXPECT_GT(id, 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO")).toInt(), 0);

    id = AddDocument(QStringLiteral("DW 5"));
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja Dowodu Wewnętrznego"));
        form.BUsunPozycje->click();
        AddItem(form, QStringLiteral("Coś"), 1, 1.00);
        EXPECT_DOUBLE_EQ(form.EKwota->Value(), 1.00);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        form.BAnuluj->click();
    });
    List->BUpdate->click();
    const QVariantMap params{{QStringLiteral("id"), id}};
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_Dowodu_Wewnetrznego = :id"),
                    params)
                  .toInt(),
              2);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select Kwota from KP_DOWOD_WEWNETRZNY where ID = :id"), params).toDouble(), 21.49);
    EXPECT_EQ(Value(QStringLiteral("select Flaga from KP_DOWOD_WEWNETRZNY where ID = :id"), params).toInt(), 0);
}

TEST_F(InternalDocumentsTest, ADocumentOpenElsewhereIsRefusedAndOneLeftByADeadProgramIsTakenOver)
{
    if (TestsRunOnServer()) GTEST_SKIP() << "the server keeps its row locks itself";
    const int id = AddDocument(QStringLiteral("DW 3"));
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    const auto foreignLock = [&](const QString& host, qint64 pid) {
        Db().Exec(QStringLiteral("insert into KP_BLOKADA_REKORDU (TABELA, ID_REKORDU, WLASCICIEL, HOST, PROCES, ZYWY) "
                                 "values ('KP_DOWOD_WEWNETRZNY', :id, 'obcy', :host, :pid, :zywy)"),
                  {{QStringLiteral("id"), QString::number(id)},
                   {QStringLiteral("host"), host},
                   {QStringLiteral("pid"), pid},
                   {QStringLiteral("zywy"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
    };
    foreignLock(QStringLiteral("inny-komputer"), 4242);
    Ui->ExpectMessage(QStringLiteral("Rekord jest w trakcie edycji!"));
    List->BUpdate->click();

    // The program that held it died: its reservation is taken over.
    Db().Exec(QStringLiteral("delete from KP_BLOKADA_REKORDU"));
    foreignLock(dormo::db::editlocks::HostName(), 999999999);
    bool opened = false;
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        opened = true;
        form.BAnuluj->click();
    });
    List->BUpdate->click();
    EXPECT_TRUE(opened);
}

TEST_F(InternalDocumentsTest, OkRefusesInOrderAndADuplicateNumberIsTheUsersChoice)
{
    const int first = AddDocument(QStringLiteral("DW 7/2025"));
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        const auto refuses = [&](const QString& message) {
            Ui->ExpectMessage(message);
            form.BOK->click();
            EXPECT_TRUE(form.isVisible()) << message.toStdString();
        };
        form.ENumer->setText(QStringLiteral("DW 7/2025"));
        // Posting needs an event: the chooser opens and the user leaves it.
        form.cbZaksieguj->setChecked(true);
        Ui->QueueForm([](QDialog& chooser) { chooser.reject(); });
        refuses(QStringLiteral("musisz wybrać zdarzenie gospodarcze z listy"));
        form.cbZaksieguj->setChecked(false);
        form.CZrodlo->setCurrentIndex(-1);
        refuses(QStringLiteral("Wybierz źródło dowodu wewnętrznego!"));
        form.CZrodlo->setCurrentIndex(form.CZrodlo->findData(1));
        // "Nie" keeps the form with its number.
        Ui->QueueAnswer(QStringLiteral("W systemie już istnieje dowód wewnętrzny o tym numerze.\nCzy chcesz zapisać mimo to?"),
                        IDNO);
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ENumer->text(), QStringLiteral("DW 7/2025"));
        Ui->QueueAnswer(QStringLiteral("W systemie już istnieje dowód wewnętrzny o tym numerze"), IDYES);
        form.BOK->click();
    });
    List->BInsert->click();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where Numer = 'DW 7/2025'")).toInt(), 2);

    // A locked month refuses the edit of a document in it, for a user who may not lift locks.
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-03-01')"),
              {{QStringLiteral("f"), Current.Company}});
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(first));
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        TAktualnyUzytkownik::ID = 2001;
        Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        TAktualnyUzytkownik::ID = kAdministrator;
        form.BAnuluj->click();
    });
    List->BUpdate->click();
}

TEST_F(InternalDocumentsTest, ASourceWithATemplateNumbersEachSaveOfTheYear)
{
    Db().Exec(QStringLiteral("insert into KP_DANE_FIRMY (ID) select :f where not exists (select 1 from KP_DANE_FIRMY "
                             "where ID = :g)"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("g"), Current.Company}});
    Db().Exec(QStringLiteral("update KP_DANE_FIRMY set RE_AUTO = 1, RE_SZABLON = 'DW #/$$$$' where ID = :f"),
              {{QStringLiteral("f"), Current.Company}});
    QStringList numbers;
    for (int i = 0; i < 2; ++i) {
        Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
            EXPECT_EQ(form.ENumer->text(), QStringLiteral("<Auto>"));
            EXPECT_FALSE(form.ENumer->isEnabled());
            AddItem(form, QStringLiteral("Papier"), 1, 2.00);
            form.BOK->click();
        });
        List->BInsert->click();
    }
    for (auto rows = Db().Query(QStringLiteral("select Numer from KP_DOWOD_WEWNETRZNY order by ID")); !rows->AtEnd();
         rows->Next())
        numbers << rows->Value(0).toString();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("DW 1/2025"), QStringLiteral("DW 2/2025")}));

    // A number typed on another document is offered the choices of a taken number; "Weź
    // następny numer" gives the next one.
    Db().Exec(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data, Kwota) values (99002, :f, "
                             "'DW 3/2025', '2025-02-01', 5)"),
              {{QStringLiteral("f"), Current.Company}});
    QString asked;
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        AddItem(form, QStringLiteral("Papier"), 1, 2.00);
        Ui->QueueForm<TFInformacja>([&](TFInformacja& dialog) {
            asked = dialog.Label2->text();
            dialog.B3->click();
        });
        form.BOK->click();
    });
    List->BInsert->click();
    EXPECT_EQ(asked, QStringLiteral("Dokument o numerze : DW 3/2025 już istnieje w systemie."));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where Numer = 'DW 4/2025'")).toInt(), 1);
}

TEST_F(InternalDocumentsTest, PostingOpensTheEntryFormPrefilledAndMarksTheDocumentPosted)
{
    const int id = AddDocument(QStringLiteral("DW 9/2025"), [&](TFDowodWewnetrzny& form) {
        DowodWewnetrznyStan().DWIdZdarzenia = kInternalDocumentEvent;
        form.ShowEvent();
        EXPECT_EQ(form.ETresc->text(), QStringLiteral("Koszty biurowe"));
        form.cbZaksieguj->setChecked(true);
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& entry) {
            EXPECT_EQ(entry.GetBookingDate(), QDate(2025, 3, 31));
            EXPECT_EQ(entry.ENumerDowodu->text(), QStringLiteral("DW 9/2025"));
            EXPECT_EQ(entry.EOpis->text(), QStringLiteral("Koszty biurowe"));
            EXPECT_EQ(entry.GetVatType(), 0);
            EXPECT_EQ(entry.GetLedgerColumn(), 13);
            entry.BOK->click();
        });
        form.BOK->click();
    });
    const QVariantMap params{{QStringLiteral("id"), id}};
    EXPECT_EQ(Value(QStringLiteral("select Zaksiegowany from KP_DOWOD_WEWNETRZNY where ID = :id"), params).toInt(), 1);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select KWOTA_ZAPISU from KP_ZAPIS where NR_DOKUMENTU = 'DW 9/2025'")).toDouble(),
                     21.49);

    // OK again with "Zaksięguj" asks before posting again; "Nie" saves without posting.
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        form.cbZaksieguj->setChecked(true);
        Ui->QueueAnswer(QStringLiteral("Ten dowód wewnętrzny został już zaksięgowany. \r\nCzy zaksięgować ponownie?"), IDNO);
        form.BOK->click();
    });
    List->BUpdate->click();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 1);

    // An art. 24d document: its entry is deleted first, with its settlements, when posted again.
    Db().Exec(QStringLiteral("update KP_ZAPIS set IDDWRozliczajacego = :id"), params);
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueAnswer(QStringLiteral("Nie powinno się zmieniać danych w tym dowodzie wewnętrznym"), TDCBF_YES_BUTTON);
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        form.cbZaksieguj->setChecked(true);
        Ui->QueueAnswer(QStringLiteral("Czy usunąć poprzedni zapis w księdze związany z tym dowodem"), IDYES);
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& entry) { entry.BOK->click(); });
        form.BOK->click();
    });
    List->BUpdate->click();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where IDDWRozliczajacego = :id"), params).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where NR_DOKUMENTU = 'DW 9/2025'")).toInt(), 1);
}

// Posting writes a ledger entry with the document: a clerk who may not add entries is told on OK,
// while the form still holds the document, and saves it unposted; an entry that cannot be written
// takes the document back with it.
TEST_F(InternalDocumentsTest, PostingIsAskedForOnOkAndAFailedEntryTakesTheDocumentBack)
{
    const auto chooseEvent = [](TFDowodWewnetrzny& form) {
        DowodWewnetrznyStan().DWIdZdarzenia = kInternalDocumentEvent;
        form.ShowEvent();
        form.cbZaksieguj->setChecked(true);
    };
    int kept = 0;
    {
        const ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.KPiR.Dod")});
        kept = AddDocument(QStringLiteral("DW 12/2025"), [&](TFDowodWewnetrzny& form) {
            chooseEvent(form);
            Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Firma / Operacje / Księga przychodów "
                                             "i rozchodów / Dodawanie\""));
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
            form.cbZaksieguj->setChecked(false);
        });
    }
    EXPECT_EQ(Value(QStringLiteral("select Numer || '/' || Zaksiegowany from KP_DOWOD_WEWNETRZNY where ID = :id"),
                    {{QStringLiteral("id"), kept}})
                  .toString(),
              QStringLiteral("DW 12/2025/0"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 0);

    const int documents = Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")).toInt();
    RefuseWrites(Db(), QStringLiteral("KP_ZAPIS"), QStringLiteral("insert"));
    Ui->ExpectMessage(QStringLiteral("odmowa"));
    AddDocument(QStringLiteral("DW 13/2025"), [&](TFDowodWewnetrzny& form) {
        chooseEvent(form);
        Ui->QueueForm<TFZapisKPVat>([](TFZapisKPVat& entry) { entry.BOK->click(); });
        form.BOK->click();
    });
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")).toInt(), documents);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_DOWODU_WEWNETRZNEGO <> :id"),
                    {{QStringLiteral("id"), kept}})
                  .toInt(),
              0);
}

TEST_F(InternalDocumentsTest, DeletingAPostedDocumentWarnsAndTakesItsEntryAlong)
{
    const int kept = AddDocument(QStringLiteral("DW 10"));
    const int posted = AddDocument(QStringLiteral("DW 11"));
    EntryBuilder::Main(9001, Current.Company, QDate(2025, 3, 31))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("DW 11"))
        .Set(QStringLiteral("Typ_Obiektu_Powiazanego"), 23)
        .Set(QStringLiteral("ID_Obiektu_Powiazanego"), posted)
        .Write(Db());
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(posted));
    // "&Anuluj" changes nothing.
    Ui->QueueAnswer(QStringLiteral("Ta operacja spowoduje usunięcie niektórych zapisów w księdze"), TDCBF_CANCEL_BUTTON);
    List->BDel->click();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 1);
    Ui->QueueAnswer(QStringLiteral("Ta operacja spowoduje usunięcie niektórych zapisów w księdze"), TDCBF_OK_BUTTON);
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    List->BDel->click();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where ID = :id"), {{QStringLiteral("id"), posted}})
                  .toInt(),
              0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID_Dowodu_Wewnetrznego = :id"),
                    {{QStringLiteral("id"), posted}})
                  .toInt(),
              0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where ID = :id"), {{QStringLiteral("id"), kept}})
                  .toInt(),
              1);
}

// The search base describes every saved document (the history of internal documents is not
// monitored), keeps one row per document with its latest values and keeps it after a deletion.
TEST_F(InternalDocumentsTest, ASavedDocumentIsDescribedOnceKeptCurrentAndOutlivesItsDeletion)
{
    const int id = AddDocument(QStringLiteral("DW 5/2025"));
    ASSERT_GT(id, 0);
    const QString owner =
        QStringLiteral("1|") + Value(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :f"),
                                     {{QStringLiteral("f"), Current.Company}})
                                   .toString();
    EXPECT_EQ(DescribedAs(Db(), 23, id), owner + QStringLiteral("|DW 5/2025|20250331|21.49|Administrator"));

    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        form.ENumer->setText(QStringLiteral("DW 6/2025"));
        AddItem(form, QStringLiteral("Koperty"), 1, 3.51);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible()) << "the document was not saved";
    });
    List->BUpdate->click();
    EXPECT_EQ(DescribedAs(Db(), 23, id), owner + QStringLiteral("|DW 6/2025|20250331|25.00|Administrator"));
    EXPECT_TRUE(MetricHolds(Db(), 23, id, QStringLiteral("dw 6/2025")));

    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    List->BDel->click();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where ID = :id"),
                    {{QStringLiteral("id"), id}})
                  .toInt(),
              0);
    EXPECT_EQ(DescribedAs(Db(), 23, id), owner + QStringLiteral("|DW 6/2025|20250331|25.00|Administrator"));
}

// Editing a posted document warns first, by "Popraw" and by a double click on its row alike:
// "Nie" opens nothing, "Tak" opens the document.
TEST_F(InternalDocumentsTest, EditingAPostedDocumentWarnsFirstByPoprawAndByADoubleClick)
{
    const int posted = AddDocument(QStringLiteral("DW 12"));
    EntryBuilder::Main(9002, Current.Company, QDate(2025, 3, 31))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("KP 12"))
        .Set(QStringLiteral("Typ_Obiektu_Powiazanego"), 23)
        .Set(QStringLiteral("ID_Obiektu_Powiazanego"), posted)
        .Write(Db());
    List->RefreshGrid();
    const QString warning = QStringLiteral("Ten dowód wewnętrzny jest zaksięgowany i powiązany z zapisem nr KP 12 .");
    struct Way
    {
        const char* name;
        std::function<void()> edit;
    };
    const Way ways[] = {
        {"Popraw", [this] { List->BUpdate->click(); }},
        {"a double click", [this] { Q_EMIT List->DBGrid->doubleClicked(List->DBGrid->currentIndex()); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(List->DBGrid->LocateKey(posted));
        // No form is queued: a form shown after "Nie" fails the test.
        Ui->QueueAnswer(warning, TDCBF_NO_BUTTON);
        way.edit();
        EXPECT_EQ(Ui->Requests().constLast().caption, QStringLiteral("Uwaga!"));
        bool shown = false;
        Ui->QueueAnswer(warning, TDCBF_YES_BUTTON);
        Ui->QueueForm<TFDowodWewnetrzny>([&shown](TFDowodWewnetrzny& form) {
            shown = true;
            form.BAnuluj->click();
        });
        way.edit();
        EXPECT_TRUE(shown) << "\"Tak\" did not open the document";
    }
}

TEST_F(InternalDocumentsTest, ThePrintoutStatesTheAmountInWords)
{
    const int id = AddDocument(QStringLiteral("DW 12"));
    ReportRecord record = NewReportRecord();
    record[0] = id;
    record[1] = QStringLiteral("Dowód wewnętrzny");
    record[2] = QStringLiteral("DW 12");
    record[7] = 1;
    record[8] = 21.49;
    const QString text = InternalDocumentText(Db(), record, true);
    EXPECT_TRUE(text.contains(QStringLiteral("Kwota słownie: dwadzieścia jeden złotych czterdzieści dziewięć groszy")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Toner"))) << text.toStdString();
}

// "Drukuj" prints the current document, and only for a user with the right to the printout.
TEST_F(InternalDocumentsTest, DrukujPrintsTheCurrentDocumentOnlyWithTheRightToItsPrintout)
{
    RegisterPrintDialog(); // as the program does
    const int id = AddDocument(QStringLiteral("DW 13"));
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    const QString pdf = TempPath() + QStringLiteral("/dowod");
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) {
        d.CPDF->setChecked(true);
        d.BDoPliku->click();
    });
    Ui->QueueFile(pdf);
    List->BDrukuj->click();
    const PdfText text = PdfText::Read(pdf + QStringLiteral(".pdf"));
    ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
    EXPECT_TRUE(text.All().contains(QStringLiteral("DW 13"))) << text.All().toStdString();

    // Without the right the user is refused and no print dialog opens (none is queued).
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Rap.DowWewn'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Raporty / Dowody wewnętrzne\""));
    List->BDrukuj->click();
}

TEST_F(InternalDocumentsTest, ACompanysOwnSourceTitlesItsDocumentsAndSourcesInUseOrSharedAreKept)
{
    TFZrodloDWB* sources = OpenByCommand<TFZrodloDWB>(QStringLiteral("mZrodlaDowodowWewnetrznych"));
    ASSERT_NE(sources, nullptr);
    Ui->QueueForm<TFZrodloDW>([](TFZrodloDW& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego źródła"));
        form.ENazwa->setText(QStringLiteral("Koszty biura"));
        form.EEkstraOpis->setText(QStringLiteral("DW biuro"));
        form.BOK->click();
    });
    sources->BInsert->click();
    auto row = Db().Query(QStringLiteral("select ID, ID_FIRMY, TYP, SZABLON from KP_ZRODLO_DW where NAZWA = 'Koszty biura'"));
    ASSERT_FALSE(row->AtEnd());
    const int own = row->Value(0).toInt();
    EXPECT_EQ(row->Value(1).toInt(), Current.Company);
    EXPECT_TRUE(row->Value(2).isNull());
    EXPECT_EQ(row->Value(3).toString(), QStringLiteral("#/$$$$"));
    row.reset();

    // Offered at once in a new document, whose title it gives.
    const int id = AddDocument(QStringLiteral("B 1"), [&](TFDowodWewnetrzny& form) {
        const int index = form.CZrodlo->findData(own);
        ASSERT_GE(index, 0);
        form.CZrodlo->setCurrentIndex(index);
        EXPECT_EQ(form.ENazwa->text(), QStringLiteral("DW biuro"));
    });
    EXPECT_EQ(Value(QStringLiteral("select ID_Zrodla from KP_DOWOD_WEWNETRZNY where ID = :id"), {{QStringLiteral("id"), id}})
                  .toInt(),
              own);

    // A shared source and a source in use stay.
    sources->RefreshGrid();
    ASSERT_TRUE(sources->DBGrid->LocateKey(1));
    Ui->ExpectMessage(QStringLiteral("Nie można usunąć źródła wbudowanego!"));
    sources->BDel->click();
    ASSERT_TRUE(sources->DBGrid->LocateKey(own));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    Ui->ExpectMessage(QStringLiteral("należą do niego dowody wewnętrzne"));
    sources->BDel->click();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZRODLO_DW where ID in (1, :id)"), {{QStringLiteral("id"), own}})
                  .toInt(),
              2);
    // An unused one of the company goes.
    Db().Exec(QStringLiteral("insert into KP_ZRODLO_DW (ID, ID_FIRMY, NAZWA, SZABLON) values (990, :f, 'Zbędne', '#')"),
              {{QStringLiteral("f"), Current.Company}});
    sources->RefreshGrid();
    ASSERT_TRUE(sources->DBGrid->LocateKey(990));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    sources->BDel->click();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZRODLO_DW where ID = 990")).toInt(), 0);
}

TEST_F(InternalDocumentsTest, TheItemsListShowsTheCompanysItemsAndAGroupChangeSetsTheMarkerOfTheMarkedOnes)
{
    const int first = AddDocument(QStringLiteral("DW 1"));
    const int second = AddDocument(QStringLiteral("DW 2"));
    InsertDocument(880001, Current.Company + 500, QStringLiteral("2025-03-10"), QStringLiteral("Obca firma"));
    InsertDocument(880002, Current.Company, QStringLiteral("2024-12-30"), QStringLiteral("Zeszły rok"));
    const QList<int> items = ItemsOf(first) + ItemsOf(second);
    ASSERT_EQ(items.size(), 4);

    TFPozycjeDWB* list = OpenItems();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Titles(*list), (QStringList{"Numer", "Data DW", "Ilość", "Kwota", "Kontrahent", "NIP", "Źródło", "Opis",
                                          "Dodatkowy wyróżnik"}));
    EXPECT_EQ(list->BUpdate->text(), QStringLiteral("&Edycja"));
    EXPECT_TRUE(list->BInsert->isHidden());
    EXPECT_TRUE(list->BDel->isHidden());
    EXPECT_FALSE(list->BOperacje00->isHidden());
    // Another company's item is never listed; F9 leaves last year's out.
    QList<int> listed = ListedKeys(*list);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (QList<int>{items[0], items[1], items[2], items[3], 880002}));
    EXPECT_EQ(list->BRokFiltruj->toolTip(), QStringLiteral("Pokaż tylko aktualny rok (data dowodu)  <F9>"));
    list->BRokFiltruj->click();
    ASSERT_TRUE(list->BRokFiltruj->isChecked());
    listed = ListedKeys(*list);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, items);
    ASSERT_TRUE(list->DBGrid->LocateKey(items[1]));
    EXPECT_EQ(list->DBGrid->CurrentValue(QStringLiteral("NazwaZrodla")).toString(),
              Value(QStringLiteral("select NAZWA from KP_ZRODLO_DW where ID = 1")).toString());
    EXPECT_EQ(list->DBGrid->CurrentValue(QStringLiteral("Tekst")).toString(),
              QStringLiteral("Toner"));

    // Nothing marked: nothing to change.
    Ui->ExpectMessage(QStringLiteral("Nie zaznaczono żadnych zapisów do zmiany."));
    list->BOperacje00->click();

    // Three items of two documents get the contributions marker; the fourth keeps "brak".
    const QList<int> changed{items[0], items[1], items[2]};
    Mark(*list, changed);
    ASSERT_EQ(list->DBGrid->MarkedCount(), 3);
    Ui->QueueForm<TFZmianyGrupowe>([&](TFZmianyGrupowe& dialog) {
        EXPECT_EQ(dialog.pcAll->currentWidget()->objectName(), QStringLiteral("tbPDW"));
        EXPECT_EQ(dialog.rbPDW->ItemIndex(), 0);
        ASSERT_EQ(dialog.lbPDW->count(), 2);
        EXPECT_EQ(dialog.lbPDW->item(0)->text(), QStringLiteral("Brak"));
        EXPECT_EQ(dialog.lbPDW->currentItem(), nullptr);
        // The preview shows the marked items, with their marker in words.
        ASSERT_EQ(dialog.dbPDW->Model()->rowCount(), 3);
        // "wybierz z listy" without a choice is refused with nothing changed.
        dialog.rbPDW->SetItemIndex(1);
        Ui->ExpectMessage(QStringLiteral("Wybierz z listy rodzaj wyróżnika dodatkowego pozycji dowodu wewnętrznego."));
        dialog.BOK->click();
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_POZYCJA_DOWODU_WEWNETRZNEGO where Dodatkowe = 1")).toInt(), 0);
        dialog.lbPDW->setCurrentRow(1);
        dialog.BOK->click();
        // The preview is read again at once.
        for (int row = 0; row < dialog.dbPDW->Model()->rowCount(); ++row)
            EXPECT_EQ(dialog.dbPDW->Model()->Value(row, QStringLiteral("DodatkoweTxt")).toString(),
                      QStringLiteral("Składki ZUS podatnika lub współpracownika zaliczone do KUP"));
        // "Wykonaj" leaves the dialog open for a further change.
        ASSERT_TRUE(dialog.isVisible());
        Ui->QueueAnswer(QStringLiteral("Czy zlikwidować zaznaczenie wierszy?"), IDYES);
        dialog.BAnuluj->click();
    });
    list->BOperacje00->click();
    EXPECT_EQ(list->DBGrid->MarkedCount(), 0);
    for (int id : items)
        EXPECT_EQ(Value(QStringLiteral("select Dodatkowe from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID = :id"),
                        {{QStringLiteral("id"), id}})
                      .toInt(),
                  changed.contains(id) ? 1 : 0)
            << id;

    // "pozostaw bez zmian" changes nothing; the marks may stay for a further change.
    Mark(*list, {items[3]});
    Ui->QueueForm<TFZmianyGrupowe>([](TFZmianyGrupowe& dialog) {
        dialog.BOK->click();
        dialog.BAnuluj->click();
    });
    Ui->QueueAnswer(QStringLiteral("Czy zlikwidować zaznaczenie wierszy?"), IDNO);
    list->BOperacje00->click();
    EXPECT_EQ(list->DBGrid->MarkedCount(), 1);
    EXPECT_EQ(Value(QStringLiteral("select Dodatkowe from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID = :id"),
                    {{QStringLiteral("id"), items[3]}})
                  .toInt(),
              0);
    list->DBGrid->SetMarkedKeys({});

    // The marker's filter finds exactly the three, the source's filter all of the year.
    ChooseAutoFilterValue(*list, QStringLiteral("Dodatkowy wyróźnik"), QStringLiteral("Składki ZUS podatnika zal. do KUP"));
    listed = ListedKeys(*list);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, changed);
    ChooseAutoFilterValue(*list, QStringLiteral("Źródło"), 1);
    listed = ListedKeys(*list);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, items);
}

TEST_F(InternalDocumentsTest, ItemsAndDocumentsLeadToEachOtherAndAnItemIsEditedInItsForm)
{
    const int first = AddDocument(QStringLiteral("DW 1"));
    const int second = AddDocument(QStringLiteral("DW 2"));
    const int third = AddDocument(QStringLiteral("DW 3"));
    TFPozycjeDWB* items = OpenItems();
    ASSERT_NE(items, nullptr);

    // Both items of the first document and one of the second: each document opens once.
    const QList<int> firstItems = ItemsOf(first);
    Mark(*items, {firstItems[0], firstItems[1], ItemsOf(second)[0]});
    items->mPokazDW->trigger();
    TFDowodWewnetrznyB* opened = OpenWindowOf<TFDowodWewnetrznyB>();
    ASSERT_NE(opened, nullptr);
    QList<int> documents = ListedKeys(*opened);
    std::sort(documents.begin(), documents.end());
    EXPECT_EQ(documents, (QList<int>{first, second}));

    // "Pozycje dowodu" of the documents list: the items of the marked documents.
    if (opened != List) opened->close();
    List->RefreshGrid();
    Mark(*List, {third});
    List->mPokazPozycje->trigger();
    QList<int> shown = ListedKeys(*items);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, ItemsOf(third));

    // "&Edycja" opens the item in its form, laid out for the document's kind.
    items->DBGrid->SetMarkedKeys({});
    ASSERT_TRUE(items->DBGrid->LocateKey(ItemsOf(third)[1]));
    Ui->QueueForm<TFPozycjaDowoduWewnetrznego>([](TFPozycjaDowoduWewnetrznego& item) {
        EXPECT_EQ(item.EArtykul->text(), QStringLiteral("Toner"));
        EXPECT_TRUE(item.pnIlosc->isVisibleTo(&item));
        item.EArtykul->setText(QStringLiteral("Toner czarny"));
        item.ECena->SetValue(12.00);
        item.BOK->click();
    });
    items->BUpdate->click();
    // The document's amount follows its items: 1.49 + 2 x 12.00.
    EXPECT_NEAR(Value(QStringLiteral("select KWOTA from KP_DOWOD_WEWNETRZNY where ID = :id"), {{QStringLiteral("id"), third}})
                    .toDouble(),
                25.49, 0.001);
    EXPECT_EQ(Value(QStringLiteral("select TEKST from KP_POZYCJA_DOWODU_WEWNETRZNEGO where ID = :id"),
                    {{QStringLiteral("id"), ItemsOf(third)[1]}})
                  .toString(),
              QStringLiteral("Toner czarny"));
}

TEST_F(InternalDocumentsTest, TheListsDeleteAndEditAskTheDatabaseAboutTheMonthsReversals)
{
    struct Restore
    {
        ~Restore()
        {
            dormo::db::RegisterProcedure({QStringLiteral("KP_CzySaZapisyDoWyksiegowania"),
                                          {QStringLiteral("@IDFirmy"), QStringLiteral("@Data"), QStringLiteral("@Tryb")},
                                          [](dormo::db::ProcedureCall&) {}});
        }
    } restore;
    QList<QStringList> calls;
    dormo::db::RegisterProcedure({QStringLiteral("KP_CzySaZapisyDoWyksiegowania"),
                                  {QStringLiteral("@IDFirmy"), QStringLiteral("@Data"), QStringLiteral("@Tryb")},
                                  [&calls](dormo::db::ProcedureCall& call) {
                                      calls << QStringList{call.Arg(QStringLiteral("@IDFirmy")).toString(),
                                                           call.Arg(QStringLiteral("@Data")).toString(),
                                                           call.Arg(QStringLiteral("@Tryb")).toString()};
                                  }});
    const int id = AddDocument(QStringLiteral("DW 1"));
    List->RefreshGrid();
    const QStringList expected{QString::number(Current.Company), QStringLiteral("2025-03-31"), QStringLiteral("6")};

    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueForm<TFDowodWewnetrzny>([](TFDowodWewnetrzny& form) {
        // A document keeps linked documents.
        EXPECT_FALSE(form.BDokumentyPowiazane->isHidden());
        form.BAnuluj->click();
    });
    List->BUpdate->click();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.last(), expected);

    // Asked whatever the delete did: refused here, then done.
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDNO);
    List->BDel->click();
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    List->BDel->click();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls.last(), expected);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where ID = :id"), {{QStringLiteral("id"), id}})
                  .toInt(),
              0);
}

TEST_F(InternalDocumentsTest, SharedSourcesKeepTheirNamesAndAreNeverDeletedAndOwnOnesStayWithTheirCompany)
{
    TFZrodloDWB* sources = OpenByCommand<TFZrodloDWB>(QStringLiteral("mZrodlaDowodowWewnetrznych"));
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(Titles(*sources), (QStringList{"Nazwa", "Tekst nagłówka", "Wbudowany"}));
    Db().Exec(QStringLiteral("insert into KP_ZRODLO_DW (ID, ID_FIRMY, NAZWA, SZABLON) values (991, :f, 'Obce', '#')"),
              {{QStringLiteral("f"), Current.Company + 500}});
    Db().Exec(QStringLiteral("insert into KP_ZRODLO_DW (ID, ID_FIRMY, NAZWA, SZABLON) values (992, :f, 'Własne', '#')"),
              {{QStringLiteral("f"), Current.Company}});
    sources->RefreshGrid();
    const QList<int> listed = ListedKeys(*sources);
    EXPECT_FALSE(listed.contains(991));
    EXPECT_TRUE(listed.contains(992));
    EXPECT_TRUE(listed.contains(1));

    // The shared source's header text changes for everyone; its name is greyed.
    ASSERT_TRUE(sources->DBGrid->LocateKey(1));
    EXPECT_TRUE(sources->DBGrid->CurrentValue(QStringLiteral("Wbudowany")).toBool());
    const QString name = Value(QStringLiteral("select NAZWA from KP_ZRODLO_DW where ID = 1")).toString();
    Ui->QueueForm<TFZrodloDW>([](TFZrodloDW& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja nazwy źródła"));
        EXPECT_FALSE(form.ENazwa->isEnabled());
        form.EEkstraOpis->setText(QStringLiteral("Dowód ogólny"));
        form.BOK->click();
    });
    sources->BUpdate->click();
    EXPECT_EQ(Value(QStringLiteral("select EKSTRAOPIS from KP_ZRODLO_DW where ID = 1")).toString(), QStringLiteral("Dowód ogólny"));
    EXPECT_EQ(Value(QStringLiteral("select NAZWA from KP_ZRODLO_DW where ID = 1")).toString(), name);

    // A shared source among the marked rows: refused before anything is asked, nothing goes.
    Mark(*sources, {992, 1});
    ASSERT_EQ(sources->DBGrid->MarkedCount(), 2);
    Ui->ExpectMessage(QStringLiteral("Nie można usunąć źródła wbudowanego!"));
    sources->BDel->click();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZRODLO_DW where ID in (1, 992)")).toInt(), 2);

    // A new document offers the shared and own sources only, and starts with the header text.
    AddDocument(QStringLiteral("DW 1"), [](TFDowodWewnetrzny& form) {
        EXPECT_EQ(form.ENazwa->text(), QStringLiteral("Dowód ogólny"));
        EXPECT_GE(form.CZrodlo->findData(992), 0);
        EXPECT_LT(form.CZrodlo->findData(991), 0);
    });

    // The company's own source is numbered by hand until it is set up.
    Ui->QueueForm<TFSzablony>([](TFSzablony& templates) {
        TFSzablony::Row* own = templates.RowOf(992);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->LSzablon->text(), QStringLiteral("Numeracja ręczna"));
        EXPECT_EQ(templates.RowOf(991), nullptr);
        templates.BAnuluj->click();
    });
    RegisterNumberingTemplates();
    RunCommand(QStringLiteral("mSzablonyNumeracjiDokumentow"));
}

TEST_F(InternalDocumentsTest, ThePropertiesPanelShowsTheDocumentItsItemsAndThePostedEntriesOfItsNumber)
{
    // Three documents numbered "DW 7" of the contractor 55: posted, not posted, and posted with
    // no contractor; a fourth of a source that no longer exists.
    const auto document = [&](int id, int posted, const QVariant& contractor, int source) {
        Db().Exec(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_FIRMY, NUMER, DATA, KWOTA, ID_ZRODLA, "
                                 "ID_KONTRAHENTA, TYP_KONTRAHENTA, KONTRAHENT_NAZWA, KONTRAHENT_NIP, OPIS1, ZAKSIEGOWANY) "
                                 "values (:id, :firma, 'DW 7', '2025-03-10', 12.5, :zrodlo, :kontrahent, 'K', 'Hurtownia', "
                                 "'5260001246', 'Materiały', :zaksiegowany)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), Current.Company},
                   {QStringLiteral("zrodlo"), source},
                   {QStringLiteral("kontrahent"), contractor},
                   {QStringLiteral("zaksiegowany"), posted}});
    };
    document(770001, 1, 55, 1);
    document(770002, 0, 55, 1);
    document(770003, 1, QVariant(QMetaType::fromType<int>()), 1);
    document(770004, 1, 55, 999);
    const struct
    {
        int id;
        const char* text;
        const char* unit;
        double quantity, amount;
    } items[] = {{3, "Papier", "", 0, 2.5}, {1, "Toner", "szt", 2.5, 10}, {2, "", "", 0, 0}};
    for (const auto& item : items)
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID, ID_DOWODU_WEWNETRZNEGO, NR_POZYCJI, "
                                 "TEKST, JEDNOSTKA_MIARY, ILOSC, KWOTA, WARTOSC) values (:id, 770001, :nr, :tekst, "
                                 ":jm, :ilosc, :kwota, :kwota)"),
                  {{QStringLiteral("id"), 770100 + item.id},
                   {QStringLiteral("nr"), item.id},
                   {QStringLiteral("tekst"), QString::fromUtf8(item.text)},
                   {QStringLiteral("jm"), QString::fromUtf8(item.unit)},
                   {QStringLiteral("ilosc"), item.quantity},
                   {QStringLiteral("kwota"), item.amount}});
    // The contractor's entry of that number belongs to the posted document; one of another
    // contractor or another number does not.
    const auto entry = [&](int id, const QString& number, int contractor) {
        EntryBuilder::Main(id, Current.Company, QDate(2025, 3, 10))
            .Set(QStringLiteral("NR_DOKUMENTU"), number)
            .Set(QStringLiteral("ID_KONTRAHENTA"), contractor)
            .Set(QStringLiteral("Typ_Kontrahenta"), QStringLiteral("K"))
            .Write(Db());
    };
    entry(9101, QStringLiteral("DW 7"), 55);
    entry(9102, QStringLiteral("DW 7"), 56);
    entry(9103, QStringLiteral("DW 8"), 55);
    List->RefreshGrid();

    TFrWlasciwosciObiektu& panel = *List->FrWlasciwosciObiektu;
    const auto show = [&](int id) {
        EXPECT_TRUE(List->DBGrid->LocateKey(id)) << id;
        if (panel.Timer->isActive())
            panel.TimerTimer();
    };
    const auto row = [&](const QString& caption) -> QTreeWidgetItem* {
        for (QTreeWidgetItem* r : panel.Rows)
            if (r->text(0) == caption)
                return r;
        return nullptr;
    };
    const auto children = [](QTreeWidgetItem* parent) {
        QStringList texts;
        for (int i = 0; parent && i < parent->childCount(); ++i)
            texts << QString(parent->child(i)->text(0) + u'=' + parent->child(i)->text(1)).replace(QChar(0xA0), u' ');
        return texts;
    };

    ASSERT_TRUE(List->DBGrid->LocateKey(770001));
    EXPECT_TRUE(panel.isHidden());
    List->BWlasciwosciObiektu->click();
    EXPECT_FALSE(panel.isHidden());
    panel.TimerTimer();
    ASSERT_EQ(panel.pgTabela->topLevelItemCount(), 1);
    EXPECT_EQ(panel.pgTabela->topLevelItem(0)->text(0), QStringLiteral("Dowód wewnętrzny (DW)"));
    ASSERT_NE(row(QStringLiteral("Źródło DW")), nullptr);
    EXPECT_EQ(row(QStringLiteral("Opis"))->text(1), QStringLiteral("Materiały"));
    EXPECT_EQ(row(QStringLiteral("Numer"))->text(1), QStringLiteral("DW 7"));
    EXPECT_EQ(row(QStringLiteral("Data"))->text(1), QStringLiteral("2025-03-10"));
    EXPECT_EQ(row(QStringLiteral("Zaksięgowany"))->text(1), QStringLiteral("TAK"));
    EXPECT_EQ(children(row(QStringLiteral("Kontrahent"))),
              (QStringList{QStringLiteral("Nazwa=Hurtownia"), QStringLiteral("Nr IP=5260001246"),
                           QStringLiteral("Kod kraju=")}));
    // The items in their order, the quantity and unit after the text where there is one.
    EXPECT_EQ(row(QStringLiteral("Pozycje DW"))->text(1), QStringLiteral("3"));
    EXPECT_EQ(children(row(QStringLiteral("Pozycje DW"))),
              (QStringList{QStringLiteral("Toner 2,5000 szt=10,00 "), QStringLiteral("<Brak nazwy>=0,00 "),
                           QStringLiteral("Papier=2,50 ")}));
    ASSERT_NE(row(QStringLiteral("Zapis pierwotny [9101]")), nullptr);
    EXPECT_EQ(row(QStringLiteral("Zapis pierwotny [9101]"))->parent(), row(QStringLiteral("Pozostałe")));
    EXPECT_EQ(row(QStringLiteral("Zapis pierwotny [9102]")), nullptr);
    EXPECT_EQ(row(QStringLiteral("Zapis pierwotny [9103]")), nullptr);

    // Not posted, or with no contractor: no entries; no items still shows "Pozycje DW" with 0.
    for (int id : {770002, 770003}) {
        show(id);
        ASSERT_NE(row(QStringLiteral("Pozycje DW")), nullptr) << id;
        EXPECT_EQ(row(QStringLiteral("Pozycje DW"))->text(1), QStringLiteral("0"));
        EXPECT_EQ(row(QStringLiteral("Zapis pierwotny [9101]")), nullptr) << id;
    }
    EXPECT_EQ(row(QStringLiteral("Zaksięgowany"))->text(1), QStringLiteral("TAK"));
    show(770002);
    EXPECT_EQ(row(QStringLiteral("Zaksięgowany"))->text(1), QStringLiteral("NIE"));
    // A document whose source is gone shows nothing.
    show(770004);
    EXPECT_EQ(panel.pgTabela->topLevelItemCount(), 0);

    const QString section = List->PositionSection();
    List->close();
    EXPECT_EQ(DataM->ReadIni(section, QStringLiteral("BWlasciwosciObiektu"), QString()), QStringLiteral("1"));
    OpenList();
    EXPECT_FALSE(List->FrWlasciwosciObiektu->isHidden());
    EXPECT_TRUE(List->BWlasciwosciObiektu->isChecked());
}

TEST(KwotaSlownie, NamesZlotyAndGroszInTheFormTheNumberTakes)
{
    const struct
    {
        double amount;
        const char* words;
    } cases[] = {
        {1, "jeden złoty"},
        {2, "dwa złote"},
        {5, "pięć złotych"},
        {12, "dwanaście złotych"},
        {22, "dwadzieścia dwa złote"},
        {112, "sto dwanaście złotych"},
        {1000000, "milion złotych"},
        {0, "zero złotych"},
        {0.01, "zero złotych jeden grosz"},
        {0.02, "zero złotych dwa grosze"},
        {0.05, "zero złotych pięć groszy"},
        {0.22, "zero złotych dwadzieścia dwa grosze"},
        {21.49, "dwadzieścia jeden złotych czterdzieści dziewięć groszy"},
        {2345.678, "dwa tysiące trzysta czterdzieści pięć złotych sześćdziesiąt osiem groszy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dormos::KwotaSlownie(c.amount), QString::fromUtf8(c.words)) << c.amount;
}

} // namespace
