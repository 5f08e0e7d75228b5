// The company form as a user meets it: "Popraw" on a company of the chooser, the company the
// wizard hands over without its pages, the checks of OK in their order, the navigation tree, and
// the forms of the yearly record kind and numbering opened from the form's lists.
#include <iostream>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include "dormo/companies/CompanyData.h"
#include "dormo/companies/CompanyFormRules.h"
#include "dormo/companies/CompanyTestSupport.h"
#include "dormo/companies/Firma.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/companies/HistoriaNumeracjiKsiegi.h"
#include "dormo/companies/KreatorFirmy.h"
#include "dormo/companies/ParametryDzialalnosci.h"
#include "support/EntryBuilder.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/mainwindow/ContextChecks.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/tools/SysTools.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/HelperProcess.h"
#include "support/Keyboard.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"

namespace {

const QString kFirmaPassword = QStringLiteral("Haslo-firmy-2");

class FirmaTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        NIPZKreatora.clear();
        PrzekazanoNIPZKreatora = false;
        qputenv("DORMO_ADMIN_PASSWORD", kFirmaPassword.toUtf8());
        // The procedures the context switch runs on entering a company, as the program registers them.
        RegisterContextProcedures();
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kFirmaPassword));
        ASSERT_TRUE(Window->SignedIn());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    // A company of the year as the wizard makes it: seat, partner, record kind (ledger),
    // numbering and a monthly VAT period from 1 January, kept by this program and given to
    // the administrator.
    int MakeCompany(int year, const QString& name = QStringLiteral("Testowa")) { return WizardCompany(year, name); }

    void Edit(int id, std::function<void(TFFirma&)> step, bool refused = false)
    {
        EditCompany(*Ui, id, std::move(step), refused);
    }

    QString Value(const QString& sql, int id)
    {
        return Db().Scalar(sql, {{QStringLiteral("id"), id}}).toString();
    }
    // The yearly form of the kind is given a year that is taken: OK refuses and it is closed.
    template <class Form> void YearRefused(int year, const QString& message)
    {
        Ui->ExpectMessage(message);
        Ui->QueueForm<Form>([year](Form& p) {
            p.ERok->setValue(year);
            p.BOK->click();
            p.ResetTouched();
            p.BAnuluj->click();
        });
    }
    int Count(const QString& sql, int id) { return Db().Scalar(sql, {{QStringLiteral("id"), id}}).toInt(); }
    // Enters the company as the user does: "Wybór firmy", the company's row, "Wybierz".
    void EnterCompany(int id)
    {
        Ui->QueueForm<TFFirmaB>([id](TFFirmaB& list) {
            list.DBGrid->LocateKey(id);
            list.BSelect->click();
        });
        RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
    }
    // Another program on the database tries to edit the company (or, with write, to save
    // something else); what it printed.
    QByteArray OtherClerkEdits(int id, bool write = false)
    {
        QProcess other;
        QByteArray output;
        if (!StartHelperTest(other, "FirmaOtherClerk.DISABLED_EditsTheCompany",
                             {{QStringLiteral("DORMO_COMPANY_DB"), DatabasePath()},
                              {QStringLiteral("DORMO_COMPANY_ID"), QString::number(id)},
                              {QStringLiteral("DORMO_COMPANY_WRITE"), write ? QStringLiteral("1") : QString()}}))
            return "(not started)";
        ReadHelperOutputUntil(other, output, "DORMO-RESULT");
        other.waitForFinished(-1);
        return output + other.readAllStandardOutput();
    }

    std::unique_ptr<TFMain> Window;
};

TEST_F(FirmaTest, PoprawOnAWizardCompanyShowsTheYearsKindAndOkSavesWithAHistoryRow)
{
    const int year = QDate::currentDate().year();
    // The chooser's "Popraw" of a company the wizard made.
    Ui->QueueForm<TFFirmaB>([this](TFFirmaB& list) {
        Ui->QueueForm<TFKreatorFirmy>([](TFKreatorFirmy& k) {
            k.TrybAutomatyczny->setChecked(true);
            for (int i = 0; i < 3 && !k.StronaKoncowa(); ++i)
                k.Dalej->trigger();
            k.Zakoncz->trigger();
        });
        list.BInsert->click();
        list.BClose->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
    const int id = Db().Scalar(QStringLiteral("select max(ID_FIRMY) from FIRMA")).toInt();
    ASSERT_GT(id, 0);
    const QString name = Value(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"), id);
    // The year's kind is taken from the history, not from the row: the row says ledger, the
    // history flat rate.
    Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set KP_ID_Rodzaju = 3 where IDFirmy = :id"),
              {{QStringLiteral("id"), id}});
    TOpcjeSystemowe::ZapiszOpcje(TSysTools::Monit(3), 1, TOpcjeSystemowe::KindNumber, 0, 0, 0);
    Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
        list.DBGrid->LocateKey(id);
        Ui->QueueForm<TFFirma>([&](TFFirma& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Edycja danych firmy ") + name);
            EXPECT_EQ(f.CRodzajDzialalnosci->currentText(), QStringLiteral("Ryczałt"));
            EXPECT_EQ(f.ERokAktualny->value(), year);
            EXPECT_TRUE(f.frAdresy->BUpdate->isEnabled());
            {
                // The address kind tells the addresses apart: it shows without scrolling.
                for (QTabWidget* tabs : f.findChildren<QTabWidget*>())
                    for (int i = 0; i < tabs->count(); ++i)
                        if (tabs->widget(i)->isAncestorOf(f.frAdresy)) tabs->setCurrentIndex(i);
                TWFDBGrid* addresses = f.frAdresy->DBGrid;
                ASSERT_TRUE(addresses->isVisible());
                const QHeaderView* header = addresses->horizontalHeader();
                int kind = -1;
                for (int c = 0; c < addresses->model()->columnCount(); ++c)
                    if (addresses->model()->headerData(c, Qt::Horizontal).toString() == u"Typ adresu") kind = c;
                ASSERT_GE(kind, 0);
                EXPECT_FALSE(header->isSectionHidden(kind));
                EXPECT_GE(header->sectionViewportPosition(kind), 0);
                EXPECT_LE(header->sectionViewportPosition(kind) + header->sectionSize(kind),
                          addresses->viewport()->width());
            }
            f.ENazwaPelna->setText(QStringLiteral("Pełna nazwa po zmianie"));
            f.EKSeFNIP->setText(QStringLiteral("5260250274"));
            f.EKSeFNr->setText(QStringLiteral("12345"));
            f.BOK->click();
        });
        list.BUpdate->click();
        list.BClose->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
    EXPECT_EQ(Value(QStringLiteral("select NAZWA_PELNA || '/' || IDENTYFIKATOR_KSEF || '/' || KP_ID_RODZAJU || '/' || "
                                   "DORMO from FIRMA where ID_FIRMY = :id"),
                    id),
              QStringLiteral("Pełna nazwa po zmianie/5260250274-12345/3/1"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_HISTORIA where IDTypu = 3 and IDOryginalu = :id and "
                                   "TypOperacji = 0"),
                    id),
              1);
    // The history page lists that change.
    Edit(id, [](TFFirma& f) {
        f.OtworzSekcje(u'H');
        EXPECT_EQ(f.FrHistoriaDokumentu1->DBGrid->Model()->rowCount(), 1);
        f.ResetTouched();
        f.BAnuluj->click();
    });
}

// The chooser edits a company without a transaction of its own; its form still holds the
// company, so the second clerk's editor in another program is refused instead of saving over
// the first one's changes, and the company is free again once the form is closed.
TEST_F(FirmaTest, PoprawInTheChooserHoldsTheCompanyAgainstAnotherProgram)
{
    const int id = MakeCompany(QDate::currentDate().year(), QStringLiteral("Wspólna"));
    QByteArray otherClerk;
    Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
        list.DBGrid->LocateKey(id);
        Ui->QueueForm<TFFirma>([&](TFFirma& f) {
            otherClerk = OtherClerkEdits(id);
            f.ENazwaPelna->setText(QStringLiteral("Zmiana pierwszego"));
            f.BOK->click();
        });
        list.BUpdate->click();
        list.BClose->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
    EXPECT_TRUE(otherClerk.contains("DORMO-RESULT Rekord jest aktualnie zablokowany!")) << otherClerk.toStdString();
    EXPECT_EQ(Value(QStringLiteral("select NAZWA_PELNA from FIRMA where ID_FIRMY = :id"), id),
              QStringLiteral("Zmiana pierwszego"));
    otherClerk = OtherClerkEdits(id);
    EXPECT_TRUE(otherClerk.contains("DORMO-RESULT edited")) << otherClerk.toStdString();

    // The other way round: the chooser's "Popraw" says the company is held and opens no form.
    Db().Exec(QStringLiteral("insert into KP_BLOKADA_REKORDU (TABELA, ID_REKORDU, WLASCICIEL, HOST, PROCES, ZYWY) "
                             "values ('FIRMA', :id, 'obcy', 'inny-komputer', 4242, :zywy)"),
              {{QStringLiteral("id"), QString::number(id)},
               {QStringLiteral("zywy"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
    Ui->ExpectMessage(QStringLiteral("Rekord jest aktualnie zablokowany!"));
    Ui->QueueForm<TFFirmaB>([id](TFFirmaB& list) {
        list.DBGrid->LocateKey(id);
        list.BUpdate->click();
        list.BClose->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
    EXPECT_TRUE(Ui->Messages().contains(QStringLiteral("Rekord jest aktualnie zablokowany!")));
    EXPECT_EQ(Value(QStringLiteral("select NAZWA_PELNA from FIRMA where ID_FIRMY = :id"), id),
              QStringLiteral("Zmiana pierwszego"));
}

// The other program of the tests above: edits the company as "Dane firmy" does, or saves a
// row of its own, and says what happened.
TEST(FirmaOtherClerk, DISABLED_EditsTheCompany)
{
    const QString database = qEnvironmentVariable("DORMO_COMPANY_DB");
    if (database.isEmpty()) GTEST_SKIP() << "run by the company tests of two programs";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    if (!qEnvironmentVariable("DORMO_COMPANY_WRITE").isEmpty()) {
        try {
            DataM->EditConnection->Exec(
                QStringLiteral("insert into KP_DSA_STATUS (IDUzytkownika, IDOpcji) values (1000001, 99)"));
            std::cout << "DORMO-RESULT written" << std::endl;
        } catch (const EADOError& e) {
            std::cout << "DORMO-RESULT " << e.Message.toStdString() << std::endl;
        }
        StopTestProgram();
        return;
    }
    RegisterEditForm(QStringLiteral("TFFirma"), [](TEditFormCall&) {
        std::cout << "DORMO-RESULT edited" << std::endl;
        return QString();
    });
    try {
        DataM->UpdateRecordById(3, qEnvironmentVariable("DORMO_COMPANY_ID"));
    } catch (const EADOError& e) {
        std::cout << "DORMO-RESULT " << e.Message.toStdString() << std::endl;
    }
    RegisterEditForm(QStringLiteral("TFFirma"), {});
    StopTestProgram();
}

TEST_F(FirmaTest, CompanyDataOfTheMainWindowOpensTheCurrentCompany)
{
    const int id = MakeCompany(QDate::currentDate().year(), QStringLiteral("Bieżąca"));
    EnterCompany(id);
    ASSERT_EQ(TAktualnaFirma::ID, id);
    Ui->QueueForm<TFFirma>([](TFFirma& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Edycja danych firmy Bieżąca"));
        // Opened outside a list: no moving to the next or previous record.
        EXPECT_FALSE(f.BNastepnyRekord->isEnabled());
        f.ResetTouched();
        f.BAnuluj->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mDaneFirmy"));
}

// A clerk who only looks at the company's data holds no lock on the database: another program
// saves meanwhile, on either engine.
TEST_F(FirmaTest, LookingAtTheCompanyDataLetsAnotherProgramSave)
{
    const int id = MakeCompany(QDate::currentDate().year(), QStringLiteral("Oglądana"));
    EnterCompany(id);
    ASSERT_EQ(TAktualnaFirma::ID, id);
    QByteArray otherClerk;
    Ui->QueueForm<TFFirma>([&](TFFirma& f) {
        f.OtworzSekcje(u'H');
        otherClerk = OtherClerkEdits(id, true);
        f.ResetTouched();
        f.BAnuluj->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mDaneFirmy"));
    EXPECT_TRUE(otherClerk.contains("DORMO-RESULT written")) << otherClerk.toStdString();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DSA_STATUS where IDOpcji = 99")).toInt(), 1);
}

TEST_F(FirmaTest, WizardWithoutItsPagesAddsARowAtOnceAndCancelLeavesNothing)
{
    MakeCompany(2025);
    // A deleted company's id stays taken: the change history remembers it.
    Db().Exec(QStringLiteral("insert into KP_HISTORIA (ID, IDTypu, TypOperacji, IDOryginalu, DataModyfikacji) values "
                             "(900001, 3, 2, 500, '2025-01-01')"));
    int added = 0;
    Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
        Ui->QueueForm<TFKreatorFirmy>([](TFKreatorFirmy& k) {
            k.TrybBezKreatora->setChecked(true);
            k.edNIP->setText(QStringLiteral("7740001454"));
            for (int i = 0; i < 3 && !k.StronaKoncowa(); ++i)
                k.Dalej->trigger();
            k.Zakoncz->trigger();
        });
        Ui->QueueForm<TFFirma>([&](TFFirma& f) {
            added = f.GetObjectID();
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Dodawanie nowej firmy"));
            EXPECT_EQ(f.ENip->text(), QStringLiteral("7740001454"));
            EXPECT_FALSE(PrzekazanoNIPZKreatora);
            EXPECT_EQ(Value(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"), added),
                      QStringLiteral("Nowa firma (%1) ").arg(added));
            // Child rows written while the form is open: an address (through a stand-in of the
            // address form, on the command it is given) and the year's record kind.
            RegisterEditForm(EditFormClassOf(15), [&added](TEditFormCall& call) {
                call.command->Connection()->Exec(
                    QStringLiteral("insert into ADRESY_FIRMY (ID_ADRESY_FIRMY, ID_FIRMY, TYP_ADRESU, KP_DATA_OD, "
                                   "MIEJSCOWOSC) values (7001, :id, 'S', '2025-01-01', 'Gdańsk')"),
                    {{QStringLiteral("id"), added}});
                return QStringLiteral("7001");
            });
            f.frAdresy->BInsert->click();
            EXPECT_TRUE(f.frAdresy->BUpdate->isEnabled());
            RegisterEditForm(EditFormClassOf(15), nullptr);
            Ui->QueueForm<TFParametryDzialalnosci>([](TFParametryDzialalnosci& p) {
                EXPECT_EQ(p.IDFirmy() > 0, true);
                p.BOK->click();
            });
            f.frRodzajDzialalnosci->BInsert->click();
            EXPECT_TRUE(f.frRodzajDzialalnosci->BUpdate->isEnabled());
            f.ResetTouched();
            f.BAnuluj->click();
        });
        list.BInsert->click();
        list.BClose->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mWyborFirmy"));
    EXPECT_EQ(added, 501);
    for (const char* table : {"FIRMA where ID_FIRMY", "KP_HISTORIA_DZIALALNOSCI where IDFirmy", "ADRESY_FIRMY where ID_FIRMY",
                              "KP_NOWY_REKORD where ID_TYPU = 3 and ID_REKORDU"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ") + QString::fromLatin1(table) + QStringLiteral(" = :id"),
                        added),
                  0);
    }
}

TEST_F(FirmaTest, ChangingTheSeatUpdatesTheDocumentationPlacesCopiedFromIt)
{
    const int id = MakeCompany(2025);
    const int seat = Db().Scalar(QStringLiteral("select ID_ADRESY_FIRMY from ADRESY_FIRMY where ID_FIRMY = :id and "
                                                "TYP_ADRESU = 'S'"),
                                 {{QStringLiteral("id"), id}})
                         .toInt();
    Db().Exec(QStringLiteral("insert into ADRESY_FIRMY (ID_ADRESY_FIRMY, ID_FIRMY, TYP_ADRESU, KP_DATA_OD, MIEJSCOWOSC, "
                             "ID_URZEDU_SKARBOWEGO) values (7101, :id, 'R', '2025-01-01', 'Warszawa', :zrodlo), "
                             "(7102, :id, 'R', '2025-01-01', 'Radom', 0)"),
              {{QStringLiteral("id"), id}, {QStringLiteral("zrodlo"), -seat}});
    // A stand-in of the address form moves the seat to another town.
    RegisterEditForm(EditFormClassOf(15), [](TEditFormCall& call) {
        call.command->Connection()->Exec(QStringLiteral("update ADRESY_FIRMY set MIEJSCOWOSC = 'Kraków', ULICA = "
                                                        "'Długa' where TYP_ADRESU = 'S'"));
        return QStringLiteral("1");
    });
    Edit(id, [seat](TFFirma& f) {
        f.frAdresy->DBGrid->LocateKey(seat);
        f.frAdresy->BUpdate->click();
        EXPECT_EQ(f.frDokumentacja->DBGrid->Model()->rowCount(), 2);
        f.BOK->click();
    });
    RegisterEditForm(EditFormClassOf(15), nullptr);
    EXPECT_EQ(Value(QStringLiteral("select MIEJSCOWOSC || '/' || ULICA from ADRESY_FIRMY where ID_ADRESY_FIRMY = 7101"), 0),
              QStringLiteral("Kraków/Długa"));
    // A place of its own is left alone.
    EXPECT_EQ(Value(QStringLiteral("select MIEJSCOWOSC from ADRESY_FIRMY where ID_ADRESY_FIRMY = 7102"), 0),
              QStringLiteral("Radom"));
}

struct OkCase
{
    const char* what;
    std::function<void(int id)> database;      // before the form opens
    std::function<void(TFFirma&)> form;         // before OK
    QString message;                            // the refusal, empty when OK saves
    QList<std::pair<QString, int>> answers;     // the questions OK asks and their answers
    std::function<void(TFFirma&)> afterRefusal; // what the refused form shows
    QString stored;                             // the row after a save
};

TEST_F(FirmaTest, OkChecksRefuseInTheirOrderAndSaveWhatTheyDecide)
{
    const auto sql = [this](const char* text) {
        return [this, text](int id) { Db().Exec(QString::fromUtf8(text), {{QStringLiteral("id"), id}}); };
    };
    const auto periods = [this](QList<std::tuple<const char*, int, int>> rows) {
        return [this, rows](int id) {
            Db().Exec(QStringLiteral("delete from HistoriaMP where id_firmy = :id"), {{QStringLiteral("id"), id}});
            static int key = 9000;
            for (const auto& [date, mp, quarterly] : rows)
                Db().Exec(QStringLiteral("insert into HistoriaMP (id_historiamp, id_firmy, kp_data_od, mp, kwartalny_vat) "
                                         "values (:k, :id, :d, :mp, :q)"),
                          {{QStringLiteral("k"), ++key}, {QStringLiteral("id"), id}, {QStringLiteral("d"), QString::fromLatin1(date)},
                           {QStringLiteral("mp"), mp}, {QStringLiteral("q"), quarterly}});
        };
    };
    const auto start = [](QDate date) { return [date](TFFirma& f) { f.EDataRozpoczecia->setDate(date); }; };
    const auto ksef = [](const char* nip, const char* nr) {
        return [nip, nr](TFFirma& f) {
            f.EKSeFNIP->setText(QString::fromLatin1(nip));
            f.EKSeFNr->setText(QString::fromLatin1(nr));
        };
    };
    const auto none = [](int) {};
    const auto nothing = [](TFFirma&) {};
    const QString year2007 = QStringLiteral("W związku z wejściem w życie rozporządzenia Ministra Finansów w sprawie "
                                            "sposobu prowadzenia księgi przychodów i rozchodów, które przewiduje wybór "
                                            "sposobu prowadzenia księgi założonej  przed 15 marca 2007");
    const OkCase cases[] = {
        {"no record kind for the year", sql("delete from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id"), nothing,
         QStringLiteral("Nie określono rodzaju działalności dla roku 2007!"), {},
         [](TFFirma& f) { EXPECT_EQ(f.PageControl2->currentWidget(), f.Pages.value(u'n')); }, {}},
        {"no numbering for the year", sql("delete from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id"), nothing,
         QStringLiteral("Nie określono sposobu numeracji ewidencji księgowej dla roku 2007 !\t   "), {},
         [](TFFirma& f) { EXPECT_EQ(f.PageControl2->currentWidget(), f.Pages.value(u's')); }, {}},
        {"KSeF 10 + 5", none, [&](TFFirma& f) { start(QDate(2007, 3, 16))(f); ksef("5260250274", "12345")(f); }, {},
         {}, {}, QStringLiteral("5260250274-12345")},
        {"KSeF 10 + empty", none, ksef("5260250274", ""),
         QStringLiteral("Identyfikator KSeF musi mieć postać XXXXXXXXXX-YYYYY."), {},
         [](TFFirma& f) { EXPECT_EQ(f.PageControl2->currentWidget(), f.Pages.value(u'o')); }, {}},
        {"KSeF empty + 5", none, ksef("", "12345"),
         QStringLiteral("Identyfikator KSeF musi mieć postać XXXXXXXXXX-YYYYY."), {}, nothing, {}},
        {"KSeF both empty", none, [&](TFFirma& f) { start(QDate(2007, 3, 16))(f); ksef("", "")(f); }, {}, {}, {},
         QStringLiteral("")},
        {"2007 ledger undecided", none, start(QDate(2007, 3, 15)), year2007, {},
         [](TFFirma& f) { EXPECT_EQ(f.PageControl2->currentWidget(), f.Pages.value(u's')); }, {}},
        {"2008 with the 2007 ledger undecided", none,
         [&](TFFirma& f) { start(QDate(2007, 3, 15))(f); f.ERokAktualny->setValue(2008); }, {}, {}, {},
         QStringLiteral("")},
        {"small taxpayer before October 2002", periods({{"2002-09-01", 1, 0}}), start(QDate(2007, 3, 16)),
         QStringLiteral("Podatnik nie może być Małym Podatnikiem przed 1 października 2002 roku!"), {},
         [](TFFirma& f) { EXPECT_EQ(f.PageControl2->currentWidget(), f.Pages.value(u'T')); }, {}},
        {"a change within the year, Nie", periods({{"2020-01-01", 0, 0}, {"2020-06-01", 0, 1}}),
         start(QDate(2007, 3, 16)), QString(), {{QStringLiteral("Następuje zmiana sposobu rozliczania podatku VAT w obrębie roku!"), IDNO}}, nothing, {}},
        {"a change within the year, Tak", periods({{"2020-01-01", 0, 0}, {"2020-06-01", 0, 1}}),
         start(QDate(2007, 3, 16)), {}, {{QStringLiteral("Następuje zmiana sposobu rozliczania podatku VAT w obrębie roku!"), IDYES}}, {}, QStringLiteral("")},
        {"two rows with equal flags", periods({{"2020-01-01", 0, 1}, {"2022-01-01", 0, 1}}), start(QDate(2007, 3, 16)),
         QStringLiteral("Typ rozliczenia VAT musi pokazywać zmiany rozliczenia VAT w czasie!"), {}, nothing, {}},
        {"invalid NIP of a VAT payer, Nie", none,
         [&](TFFirma& f) {
             start(QDate(2007, 3, 16))(f);
             f.CPlatnikVAT->setChecked(true);
             f.ENip->setText(QStringLiteral("1234567890"));
         },
         QString(), {{QStringLiteral("Numer NIP jest niepoprawny."), IDNO}}, [](TFFirma& f) { EXPECT_EQ(f.PageControl2->currentWidget(), f.Pages.value(u'o')); }, {}},
        {"invalid NIP of a VAT payer, Tak", none,
         [&](TFFirma& f) {
             start(QDate(2007, 3, 16))(f);
             f.CPlatnikVAT->setChecked(true);
             f.ENip->setText(QStringLiteral("1234567890"));
         },
         {}, {{QStringLiteral("Numer NIP jest niepoprawny."), IDYES}}, {}, QStringLiteral("")},
    };
    int n = 0;
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = MakeCompany(2007, QStringLiteral("Firma%1").arg(++n));
        Db().Exec(QStringLiteral("update FIRMA set KP_Ksiega_2007 = null, KP_DATA_ROZP_DZIAL = '2007-01-01' where "
                                 "ID_FIRMY = :id"),
                  {{QStringLiteral("id"), id}});
        c.database(id);
        const bool saves = !c.stored.isNull();
        if (!c.message.isEmpty())
            Ui->ExpectMessage(c.message);
        for (const auto& [question, answer] : c.answers)
            Ui->QueueAnswer(question, answer);
        Edit(
            id,
            [&](TFFirma& f) {
                c.form(f);
                f.BOK->click();
                if (!saves && c.afterRefusal)
                    c.afterRefusal(f);
            },
            !saves);
        if (saves)
            EXPECT_EQ(Value(QStringLiteral("select coalesce(IDENTYFIKATOR_KSEF, '-') from FIRMA where ID_FIRMY = :id"), id),
                      c.stored);
        else
            EXPECT_EQ(Value(QStringLiteral("select coalesce(IDENTYFIKATOR_KSEF, '-') from FIRMA where ID_FIRMY = :id"), id),
                      QStringLiteral("-"));
    }
}

TEST_F(FirmaTest, TheStartOfActivityDecidesTheLedgerFormsOnOk)
{
    struct Case
    {
        QDate start;
        const char* stored; // KP_Ksiega_2007 / KP_Ksiega_2016
    };
    const Case cases[] = {{QDate(2007, 3, 15), "-/-"}, {QDate(2007, 3, 16), "1/-"}, {QDate(2016, 4, 7), "1/-"},
                          {QDate(2016, 4, 8), "1/1"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        const int id = MakeCompany(2017, QStringLiteral("Start%1").arg(++n));
        Db().Exec(QStringLiteral("update FIRMA set KP_Ksiega_2007 = null, KP_Ksiega_2016 = null, KP_DATA_ROZP_DZIAL = "
                                 "'2007-01-01' where ID_FIRMY = :id"),
                  {{QStringLiteral("id"), id}});
        Edit(id, [&](TFFirma& f) {
            f.EDataRozpoczecia->setDate(c.start);
            f.BOK->click();
        });
        EXPECT_EQ(Value(QStringLiteral("select coalesce(cast(KP_Ksiega_2007 as varchar(2)), '-') || '/' || "
                                       "coalesce(cast(KP_Ksiega_2016 as varchar(2)), '-') from FIRMA where ID_FIRMY = :id"),
                        id),
                  QString::fromLatin1(c.stored));
    }
}

TEST_F(FirmaTest, NodesOpenTheirPagesAndSectionsFollowTheVatBoxes)
{
    const int id = MakeCompany(2025);
    ListaParametrow.AddParametr(QStringLiteral("KeyToPressOnFirma"), QStringLiteral("s"));
    Edit(id, [](TFFirma& f) {
        EXPECT_EQ(f.PageControl2->tabText(f.PageControl2->currentIndex()), QStringLiteral("U&stawienia ewidencji"));
        // A node of each letter opens its page; letters are told apart by case.
        const std::pair<const char*, const char*> nodes[] = {
            {"Dane <u>r</u>ejestracyjne", "Dane &rejestracyjne"}, {"Rachunki <u>b</u>ankowe", "Rachunki &bankowe"},
            {"<u>B</u>azy JPK", "&Bazy JPK"},                 {"Rodzaj działal<u>n</u>ości", "Rodzaj działal&ności"},
            {"Ewidencje księgowe", "Pusta"},                  {"<u>I</u>nne", "&Inne"}};
        for (const auto& [node, page] : nodes) {
            SCOPED_TRACE(node);
            const auto found = f.ftDrzewoOpcji->findItems(QString::fromUtf8(node), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1);
            f.ftDrzewoOpcji->clearSelection();
            found.first()->setSelected(true);
            EXPECT_EQ(f.PageControl2->tabText(f.PageControl2->currentIndex()), QString::fromUtf8(page));
        }
        const auto visible = [&f](const char* caption) {
            for (int i = 0; i < f.PageControl2->count(); ++i)
                if (f.PageControl2->tabText(i) == QString::fromUtf8(caption))
                    return f.PageControl2->isTabVisible(i);
            return false;
        };
        // The wizard's company is no VAT payer here.
        f.CPlatnikVAT->setChecked(false);
        f.CPlatnikVATClick();
        EXPECT_FALSE(visible("Rozliczanie VA&T"));
        EXPECT_FALSE(visible("Staw&ki VAT"));
        EXPECT_FALSE(f.CVAT_UE->isEnabled());
        f.CPlatnikVAT->click();
        EXPECT_TRUE(visible("Rozliczanie VA&T"));
        EXPECT_TRUE(visible("Staw&ki VAT"));
        EXPECT_FALSE(visible("VAT-U&E"));
        f.CVAT_UE->click();
        EXPECT_TRUE(visible("VAT-U&E"));
        f.CPlatnikVAT->click();
        EXPECT_FALSE(visible("VAT-U&E"));
        EXPECT_FALSE(f.CVAT_UE->isChecked());
        // The number part of the KSeF identifier takes digits and a few signs, no letters.
        f.EKSeFNr->clear();
        for (const QChar c : QStringLiteral("1a-Z.")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(f.EKSeFNr, &press);
        }
        EXPECT_EQ(f.EKSeFNr->text(), QStringLiteral("1-."));
        f.ResetTouched();
        f.BAnuluj->click();
    });
}

// Where the focus goes on Tab matters to a user who types the company's data in: from the tree
// Tab must reach each control of the page shown, in the order they stand, and come back.
TEST_F(FirmaTest, TabFromTheTreeGoesThroughThePageShownInReadingOrderAndBack)
{
    const int id = MakeCompany(2025);
    Edit(id, [](TFFirma& f) {
        ActivateForKeys(&f);
        for (QTreeWidgetItemIterator node(f.ftDrzewoOpcji); *node; ++node) {
            if ((*node)->isHidden())
                continue;
            f.ftDrzewoOpcji->setCurrentItem(*node);
            f.ftDrzewoOpcji->setFocus();
            QWidget* page = f.PageControl2->currentWidget();
            SCOPED_TRACE(page->objectName().toStdString());
            const QList<QWidget*> walk = TabWalk(&f);
            EXPECT_EQ(QApplication::focusWidget(), f.ftDrzewoOpcji) << Names(walk).join(u' ').toStdString();
            QSet<QWidget*> expected;
            for (QWidget* w : page->findChildren<QWidget*>())
                if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                    expected.insert(w);
            EXPECT_EQ(QSet<QWidget*>(walk.begin(), walk.end()), expected) << Names(walk).join(u' ').toStdString();
            // Each control stands below the one before it, or further right on its row.
            for (int i = 1; i < walk.size(); ++i) {
                const QRect before(walk[i - 1]->mapTo(page, QPoint()), walk[i - 1]->size());
                const QRect now(walk[i]->mapTo(page, QPoint()), walk[i]->size());
                const bool sameRow = now.top() <= before.center().y() && before.center().y() <= now.bottom();
                EXPECT_TRUE(now.top() > before.center().y() || (sameRow && now.left() > before.left()))
                    << walk[i - 1]->objectName().toStdString() << " then " << walk[i]->objectName().toStdString();
            }
        }
        f.ResetTouched();
        f.BAnuluj->click();
    });
}

// The information buttons of the form's pages tell when their options count, each in its box.
TEST_F(FirmaTest, InformationButtonsShowTheirNotes)
{
    const int id = MakeCompany(2025);
    struct Case
    {
        const char* button;
        int answer;
        const char* mainInstruction;
        const char* content;
        UiIcon icon;
        bool details;
    };
    const Case cases[] = {
        {"BInfoZdarzenie", IDOK, "Wskazany folder musi być unikalny dla każdej firmy!",
         "w przeciwnym razie import danych zawartych w plikach nie zostanie poprawnie wykonany.", UiIcon::Warning, false},
        {"sbNettoNieodliczone", IDOK, "Opcja brana pod uwagę tylko dla okresów, w którym nie jest sporządzany plik JPK",
         "\r\nW pozostalych okresach wartości netto są mnożone przez współczynnik oraz prewspółczynnik odliczenia VAT.",
         UiIcon::Information, false},
        {"sbKorektaDoFVDoParag", IDOK,
         "Opcja brana pod uwagę tylko dla okresów, w którym nie jest sporządzany plik JPK",
         "Ze względu na konieczność zachowania spójności między deklaracją VAT-7 (lub VAT-7K) z plikiem JPK, \r\n",
         UiIcon::Information, false},
        {"SpeedButton91", IDOK, "Informacja", "\tDla mikro- i małych przedsiębiorstw jest to 1 stycznia 2018 roku. ",
         UiIcon::Information, true},
    };
    Edit(id, [&](TFFirma& f) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            auto* button = f.findChild<QAbstractButton*>(QString::fromLatin1(c.button));
            ASSERT_NE(button, nullptr);
            Ui->QueueAnswer(QString::fromUtf8(c.mainInstruction), c.answer);
            button->click();
            const ScriptedUi::Shown shown = Ui->Requests().last();
            EXPECT_EQ(shown.kind, UiKind::TaskDialog);
            EXPECT_EQ(shown.mainInstruction, QString::fromUtf8(c.mainInstruction));
            EXPECT_TRUE(shown.text.contains(QString::fromUtf8(c.content))) << shown.text.toStdString();
            EXPECT_EQ(shown.icon, c.icon);
            EXPECT_EQ(shown.expanderCaption.isEmpty(), !c.details);
        }
        // The art. 24d note follows its group: shown for an activity begun before 2016.
        f.EDataWDormo->setDate(QDate(2015, 6, 1));
        f.EDataRozpoczecia->setDate(QDate(2015, 3, 1));
        EXPECT_FALSE(f.lbArt24d->isHidden());
        EXPECT_EQ(f.lbArt24d->text(), QStringLiteral("Informacje i objaśnienia - patrz ramka obok =>"));
        f.EDataRozpoczecia->setDate(QDate(2016, 3, 1));
        EXPECT_TRUE(f.lbArt24d->isHidden());
        EXPECT_TRUE(f.gb24D->isHidden());
        f.ResetTouched();
        f.BAnuluj->click();
    });
}

// The yearly record kinds: every caption whole and the two flags that need it explained.
TEST_F(FirmaTest, TheRecordKindListShowsItsCaptionsWholeWithTheirHints)
{
    const int id = MakeCompany(2025);
    Edit(id, [](TFFirma& f) {
        TWFDBGrid* grid = f.frRodzajDzialalnosci->DBGrid;
        QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << title.toStdString();
        }
        const auto hint = [grid](const char* field) {
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (grid->Columns().value(grid->Model()->DeclaredColumn(c)).FieldName == QLatin1String(field))
                    return grid->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
            return QStringLiteral("<no column>");
        };
        EXPECT_EQ(hint("PodwojnyLimit85"), QStringLiteral("Podwójny limit kwoty uprawniającej do księgowania "
                                                         "przychodów z najmu w stawce 8.5% np. dla małżonków"));
        EXPECT_EQ(hint("PITKasowy"), QStringLiteral("PIT Kasowy - od 2025 roku"));
        EXPECT_EQ(hint("Rok"), QString());
        f.ResetTouched();
        f.BAnuluj->click();
    });
}

// The keys shown over a list's buttons on the form's pages work while the list has the focus:
// Ins adds, F2 opens the row, Del asks before it deletes.
TEST_F(FirmaTest, InsF2AndDelWorkInTheListsOfTheForm)
{
    const int id = MakeCompany(2025);
    Edit(id, [this](TFFirma& f) {
        ActivateForKeys(&f);
        TFrBrowser* list = f.frHistoriaNumeracji;
        f.PageControl2->setCurrentWidget(list->parentWidget());
        list->DBGrid->setFocus();
        ASSERT_TRUE(list->DBGrid->HasRows());
        QStringList opened;
        for (const int key : {int(Qt::Key_Insert), int(Qt::Key_F2)}) {
            Ui->QueueForm<TFHistoriaNumeracjiKsiegi>([&opened](TFHistoriaNumeracjiKsiegi& p) {
                opened << p.windowTitle();
                p.BAnuluj->click();
            });
            PressKey(&f, key);
            list->DBGrid->setFocus();
        }
        EXPECT_EQ(opened.size(), 2);
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego rekordu?"), IDNO);
        Ui->ExpectMessage(QStringLiteral("Czy potwierdzasz usunięcie wybranego rekordu?"));
        PressKey(&f, Qt::Key_Delete);
        EXPECT_TRUE(list->DBGrid->HasRows());
        f.ResetTouched();
        f.BAnuluj->click();
    });
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id"), id), 1);
}

TEST_F(FirmaTest, AHistoryToVerifyOpensTheRecordKindsAndOkClearsTheRequest)
{
    const int id = MakeCompany(2025);
    Db().Exec(QStringLiteral("update FIRMA set KP_HISTORIA = 1 where ID_FIRMY = :id"), {{QStringLiteral("id"), id}});
    WeryfikujHistorieDzialalnosci = true;
    Edit(id, [](TFFirma& f) {
        EXPECT_EQ(f.PageControl2->currentWidget(), f.Pages.value(u'n'));
        EXPECT_TRUE(f.pnAkceptacja->isVisibleTo(&f));
        f.cbAkceptacjaHistorii->setChecked(true);
        f.BOK->click();
    });
    EXPECT_FALSE(WeryfikujHistorieDzialalnosci);
    Edit(id, [](TFFirma& f) {
        EXPECT_FALSE(f.pnAkceptacja->isVisibleTo(&f));
        f.ResetTouched();
        f.BAnuluj->click();
    });
}

TEST_F(FirmaTest, DatesThatMayBeEmptyShowAndSaveAsStored)
{
    const int id = MakeCompany(2025);
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_KONCA_VAT = null, KP_DataKoncaMPKas = null, KP_DATA_ZAK_DZIAL = "
                             "null where ID_FIRMY = :id"),
              {{QStringLiteral("id"), id}});
    const QString row = QStringLiteral("select coalesce(KP_DATA_KONCA_VAT, '-') || '/' || coalesce(KP_DataKoncaMPKas, "
                                       "'-') || '/' || coalesce(KP_DATA_ZAK_DZIAL, '-') from FIRMA where ID_FIRMY = :id");
    Edit(id, [](TFFirma& f) {
        EXPECT_FALSE(f.cbZaprzestanieVAT->isChecked());
        EXPECT_TRUE(f.dtZaprzestanieVAT->isHidden());
        EXPECT_EQ(f.dtDataKoncaMPKas->date(), QDate(2014, 12, 31));
        EXPECT_FALSE(f.cbDzialZakonczona->isChecked());
        f.BOK->click();
    });
    EXPECT_EQ(Value(row, id).remove(QStringLiteral("T00:00:00")), QStringLiteral("-/2014-12-31/-"));
    Edit(id, [](TFFirma& f) {
        f.cbZaprzestanieVAT->click();
        EXPECT_FALSE(f.dtZaprzestanieVAT->isHidden());
        EXPECT_EQ(f.dtZaprzestanieVAT->date(), QDate::currentDate());
        f.dtZaprzestanieVAT->setDate(QDate(2025, 6, 30));
        f.cbDzialZakonczona->click();
        EXPECT_EQ(f.EDataZakonczenia->date(), QDate::currentDate());
        f.EDataZakonczenia->setDate(QDate(2025, 12, 31));
        f.BOK->click();
    });
    EXPECT_EQ(Value(row, id).remove(QStringLiteral("T00:00:00")), QStringLiteral("2025-06-30/2014-12-31/2025-12-31"));
    // Opened again, the form shows what was saved.
    Edit(id, [](TFFirma& f) {
        EXPECT_TRUE(f.cbZaprzestanieVAT->isChecked());
        EXPECT_EQ(f.dtZaprzestanieVAT->date(), QDate(2025, 6, 30));
        EXPECT_EQ(f.EDataZakonczenia->date(), QDate(2025, 12, 31));
        f.ResetTouched();
        f.BAnuluj->click();
    });
}

struct FirmaKindCase
{
    const char* what;
    int year;
    int kind; // list index
    bool rental, doubled, rcxs, pit;
    const char* stored; // Rok/kind/rental/RC_XS/doubled/PIT
    const char* listed;
    bool otherCompany = false; // a second company, whose years are still free
};

TEST_F(FirmaTest, YearlyRecordKindKeepsItsFlagsConsistentAndAYearOnce)
{
    const int id = MakeCompany(2021);
    const int other = MakeCompany(2021, QStringLiteral("Druga"));
    const int next = NajwyzszyRokHistorii();
    const FirmaKindCase cases[] = {
        {"2022 flat rate, to the ledger from July", 2022, 2, false, false, true, false, "2022/3/0/1/0/0",
         "Ryczałt => KPiR"},
        {"2022 flat rate with rental: no switch", 2022, 2, true, false, true, false, "2022/3/1/0/0/0", "Ryczałt", true},
        {"flat rate with rental outside 2022: no switch", 2023, 2, true, true, true, false, "2023/3/1/0/1/0", "Ryczałt"},
        {"doubled limit without rental", 2024, 2, false, true, false, false, "2024/3/0/0/0/0", "Ryczałt"},
        {"cash PIT of the ledger", 2025, 0, false, false, false, true, "2025/1/0/0/0/1",
         "Księga przychodów i rozchodów"},
        {"rental keeps no cash PIT", next, 1, true, true, false, true, "", "Najem"},
    };
    for (const FirmaKindCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int company = c.otherCompany ? other : id;
        Edit(company, [&](TFFirma& f) {
            f.ERokAktualny->setValue(c.year);
            Ui->QueueForm<TFParametryDzialalnosci>([&](TFParametryDzialalnosci& p) {
                EXPECT_EQ(p.ERok->maximum(), next);
                p.ERok->setValue(c.year);
                p.CRodzajDzialalnosci->setCurrentIndex(c.kind);
                if (c.kind == 2) {
                    p.cbNajemRyczalt->setChecked(c.rental);
                    p.cbNajemRyczaltClick();
                    p.cbPodwojnyLimit->setChecked(c.doubled);
                    if (p.cbRC_XS->isEnabled())
                        p.cbRC_XS->setChecked(c.rcxs);
                    if (c.rcxs && !c.rental && c.year == 2022)
                        Ui->ExpectMessage(QStringLiteral("W związku ze zmianą sposobu opodatkowania"));
                    EXPECT_EQ(p.cbRC_XS->isEnabled(), c.year == 2022 && !c.rental);
                } else {
                    p.cbPodwojnyLimit->setChecked(c.doubled);
                }
                (c.kind == 0 ? p.cbPITKasowyX : p.cbPITKasowyRC)->setChecked(c.pit);
                if (c.kind != 1) {
                    EXPECT_EQ((c.kind == 0 ? p.cbPITKasowyX : p.cbPITKasowyRC)->isEnabled(), c.year >= MinYearPITKasowy());
                }
                p.BOK->click();
            });
            f.frRodzajDzialalnosci->BInsert->click();
            // The kind of the form's year follows the list.
            EXPECT_EQ(f.frRodzajDzialalnosci->DBGrid->CurrentValue(QStringLiteral("NAZWA_DZIALALNOSCI")).toString(),
                      QString::fromUtf8(c.listed));
            EXPECT_EQ(f.CRodzajDzialalnosci->currentIndex(), c.kind);
            f.BOK->click();
        });
        if (*c.stored)
            EXPECT_EQ(Value(QStringLiteral("select Rok || '/' || KP_ID_Rodzaju || '/' || KP_RYCZALT_JAKO_NAJEM || '/' || "
                                           "RC_XS || '/' || PodwojnyLimit85 || '/' || PITKasowy from "
                                           "KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id and Rok = ") +
                                QString::number(c.year),
                            company),
                      QString::fromLatin1(c.stored));
        else
            EXPECT_EQ(Value(QStringLiteral("select KP_RYCZALT_JAKO_NAJEM || '/' || PodwojnyLimit85 || '/' || PITKasowy "
                                           "from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id and Rok = ") +
                                QString::number(c.year),
                            company),
                      QStringLiteral("0/0/0"));
    }
    // A second row of a year is refused, also when an edit moves a row onto it.
    Edit(id, [&](TFFirma& f) {
        YearRefused<TFParametryDzialalnosci>(2022, QStringLiteral("Rodzaj działalności w tym roku został już określony"));
        f.frRodzajDzialalnosci->BInsert->click();
        YearRefused<TFParametryDzialalnosci>(2022, QStringLiteral("Rodzaj działalności w tym roku został już określony"));
        f.frRodzajDzialalnosci->DBGrid->LocateKey(
            Db().Scalar(QStringLiteral("select ID from KP_HISTORIA_DZIALALNOSCI where Rok = 2023")).toInt());
        f.frRodzajDzialalnosci->BUpdate->click();
        f.ResetTouched();
        f.BAnuluj->click();
    });
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id and Rok = 2022"), id), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id and Rok = 2023"), id), 1);
    // Deleting the row of the form's year leaves the kind of the latest earlier year.
    Edit(id, [&](TFFirma& f) {
        f.ERokAktualny->setValue(2025);
        f.RodzajDzialalnosciZmieniony();
        EXPECT_EQ(f.CRodzajDzialalnosci->currentIndex(), 0);
        f.frRodzajDzialalnosci->DBGrid->LocateKey(
            Db().Scalar(QStringLiteral("select ID from KP_HISTORIA_DZIALALNOSCI where Rok = 2025")).toInt());
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego rekordu?"), IDYES);
        f.frRodzajDzialalnosci->BDel->click();
        EXPECT_EQ(f.CRodzajDzialalnosci->currentIndex(), 2);
        f.BOK->click();
    });
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :id and Rok = 2025"), id), 0);
}

TEST_F(FirmaTest, NumberingMonthlyStartsAtOneAndAYearOnce)
{
    const int id = MakeCompany(2021);
    Edit(id, [&](TFFirma& f) {
        Ui->QueueForm<TFHistoriaNumeracjiKsiegi>([](TFHistoriaNumeracjiKsiegi& p) {
            EXPECT_TRUE(p.rbRoczna->isChecked());
            p.ERok->setValue(2023);
            p.ENumerStartowy->setValue(250);
            p.rbMiesieczna->click();
            EXPECT_FALSE(p.ENumerStartowy->isEnabled());
            p.BOK->click();
        });
        f.frHistoriaNumeracji->BInsert->click();
        EXPECT_EQ(f.frHistoriaNumeracji->DBGrid->CurrentValue(QStringLiteral("TRYB_NUMERACJI")).toString(),
                  QStringLiteral("miesięczna"));
        Ui->QueueForm<TFHistoriaNumeracjiKsiegi>([](TFHistoriaNumeracjiKsiegi& p) {
            p.ERok->setValue(2024);
            p.ENumerStartowy->setValue(250);
            p.BOK->click();
        });
        f.frHistoriaNumeracji->BInsert->click();
        const QString taken = QStringLiteral("Rodzaj numeracji w tym roku został już określony");
        YearRefused<TFHistoriaNumeracjiKsiegi>(2023, taken);
        f.frHistoriaNumeracji->BInsert->click();
        // Also an edit may not move the 2024 row onto 2023.
        YearRefused<TFHistoriaNumeracjiKsiegi>(2023, taken);
        f.frHistoriaNumeracji->DBGrid->LocateKey(
            Db().Scalar(QStringLiteral("select ID from KP_HISTORIA_NUMERACJI_KSIEGI where ROK = 2024")).toInt());
        f.frHistoriaNumeracji->BUpdate->click();
        f.BOK->click();
    });
    for (const auto& [year, stored] : {std::pair{2023, "1:1"}, std::pair{2024, "2:250"}})
        EXPECT_EQ(Value(QStringLiteral("select TRYB_NUMERACJI || ':' || NUMER_STARTOWY from KP_HISTORIA_NUMERACJI_KSIEGI "
                                       "where IDFirmy = :id and ROK = ") +
                            QString::number(year),
                        id),
                  QString::fromLatin1(stored));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id and ROK = 2023"),
                    id),
              1);
}

TEST_F(FirmaTest, NumberingOfAYearWithEntriesInItOrLaterAsksFirst)
{
    const int id = MakeCompany(2021);
    EntryBuilder::Main(900001, id, QDate(2026, 2, 10)).Write(Db());
    const QString question = QStringLiteral(
        "W roku 2025 (lub później) zostały już wprowadzone zapisy do ewidencji.\nEwentualna zmiana sposobu numeracji "
        "dokumentów wymaga późniejszego uruchomienia operacji renumeracji.\nCzy chcesz kontynuować?");
    const QString rows = QStringLiteral("select count(*) from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id and ROK = ");
    Edit(id, [&](TFFirma& f) {
        // "Nie" keeps the form open with what was typed; "Tak" saves it.
        Ui->QueueForm<TFHistoriaNumeracjiKsiegi>([&](TFHistoriaNumeracjiKsiegi& p) {
            p.ERok->setValue(2025);
            p.ENumerStartowy->setValue(40);
            Ui->QueueAnswer(question, IDNO);
            p.BOK->click();
        });
        Ui->QueueForm<TFHistoriaNumeracjiKsiegi>([&](TFHistoriaNumeracjiKsiegi& p) {
            EXPECT_EQ(p.ERok->value(), 2025);
            EXPECT_EQ(p.ENumerStartowy->value(), 40);
            EXPECT_EQ(Count(rows + QStringLiteral("2025"), id), 0);
            Ui->QueueAnswer(question, IDYES);
            p.BOK->click();
        });
        f.frHistoriaNumeracji->BInsert->click();
        EXPECT_EQ(Count(rows + QStringLiteral("2025"), id), 1);
        // Entries only before the year: no question.
        Db().Exec(QStringLiteral("update KP_ZAPIS set DATA_ZAPISU = '2024-02-10' where ID = 900001"));
        Ui->QueueForm<TFHistoriaNumeracjiKsiegi>([](TFHistoriaNumeracjiKsiegi& p) {
            p.ERok->setValue(2026);
            p.BOK->click();
        });
        f.frHistoriaNumeracji->BInsert->click();
        f.BOK->click();
    });
    EXPECT_EQ(Count(rows + QStringLiteral("2026"), id), 1);
    EXPECT_EQ(Value(QStringLiteral("select NUMER_STARTOWY from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :id and "
                                   "ROK = 2025"),
                    id),
              QStringLiteral("40"));
}

} // namespace
