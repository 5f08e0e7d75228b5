// The company's cars as a user keeps them: "Samochody" of the main window, the car's card with
// its uses from their dates on, the archive, deleting, the locks of closed months, the chooser
// other windows open, and the questions other parts ask about a car.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>

#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "app/ProgramMain.h"
#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/SrodekTrwaly.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/cars/CarFunctions.h"
#include "dormo/cars/Cars.h"
#include "dormo/cars/Samochod.h"
#include "dormo/cars/SamochodB.h"
#include "dormo/cars/SamochodHistoria.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/Globals.h"
#include "dormo/ledger/Links.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/grid/WFDBGrid.h"
#include "support/AssetAcceptance.h"
#include "support/EntryBuilder.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class CarsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterProgramWindows();
        SignedInCompany::SetUp();
    }

    // The list the command opened, by its caption ("Rozliczenie jazd" opens the cars too).
    TFSamochodB* OpenCars(const QString& command = QStringLiteral("mSamochody"),
                          const QString& caption = QStringLiteral("Samochody"))
    {
        RunCommand(command);
        for (QWidget* window : OpenChildWindows())
            if (auto* list = qobject_cast<TFSamochodB*>(window); list && list->windowTitle() == caption)
                return list;
        ADD_FAILURE() << command.toStdString() << " opened no list of cars";
        return nullptr;
    }

    int Count(const QString& sql) { return Db().Scalar(sql).toInt(); }

    // A use through its form: the day and the use, saved.
    void QueueUse(const QDate& from, int use)
    {
        Ui->QueueForm<TFSamochodHistoria>([=](TFSamochodHistoria& f) {
            f.EDataOd->setDate(from);
            ASSERT_TRUE(f.UstawPrzeznaczenie(use));
            f.BOK->click();
        });
    }
    // A car added through "Dodaj" of the list with its uses; its id.
    int AddCar(TFSamochodB& list, const QString& make, const QString& registration,
               const QList<std::pair<QDate, int>>& uses = {})
    {
        Ui->QueueForm<TFSamochod>([&](TFSamochod& form) {
            form.EMarka->setText(make);
            form.ENrRejestracyjny->setText(registration);
            for (const auto& [from, use] : uses) {
                QueueUse(from, use);
                form.BHDodaj->click();
            }
            form.BOK->click();
        });
        list.BInsert->click();
        return Db()
            .Scalar(QStringLiteral("select ID from KP_SAMOCHOD where NR_REJESTRACYJNY = :nr"),
                    {{QStringLiteral("nr"), registration}})
            .toInt();
    }
    // Takes the right from the signed-in user until Restore gives it back.
    void Deny(const QString& right)
    {
        Db().Exec(QStringLiteral("update KP_DOSTEP set KOD = 'off:' || KOD where KOD = :kod"), {{QStringLiteral("kod"), right}});
    }
    void Restore() { Db().Exec(QStringLiteral("update KP_DOSTEP set KOD = substr(KOD, 5) where KOD like 'off:%'")); }
    // A month of the company locked, for a user who may not lift the locks.
    void LockMonth(const QString& firstDay)
    {
        Deny(QString::fromLatin1(kLiftLocksRight));
        Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, :d)"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("d"), firstDay}});
    }
};

TEST_F(CarsTest, ACarIsAddedWithItsUseListedAndReopenedUnchanged)
{
    TFSamochodB* list = OpenCars();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Samochody"));
    EXPECT_FALSE(list->DBGrid->HasRows());

    Ui->QueueForm<TFSamochod>([&](TFSamochod& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie samochodu"));
        EXPECT_TRUE(form.cbOsobowy->isChecked());
        EXPECT_FALSE(form.cbArchiwum->isChecked());
        // The card works on the row made for it, which nobody else sees before the save.
        EXPECT_GT(form.GetObjectID(), 0);
        // Make and registration are asked for in turn.
        for (const char* expected : {"Wpisz markę samochodu.", "Wpisz numer rejestracyjny samochodu."}) {
            Ui->ExpectMessage(QString::fromUtf8(expected));
            form.BOK->click();
            ASSERT_TRUE(form.isVisible());
            form.EMarka->setText(QStringLiteral("Toyota Corolla"));
        }
        form.ENrRejestracyjny->setText(QStringLiteral("WX 12345"));
        // A use asks which one; then it is listed under the card.
        Ui->QueueForm<TFSamochodHistoria>([this](TFSamochodHistoria& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Nowe przeznaczenie pojazdu"));
            f.EDataOd->setDate(QDate(2025, 1, 1));
            Ui->ExpectMessage(QStringLiteral("Wybierz przeznaczenie pojazdu."));
            f.BOK->click();
            ASSERT_TRUE(f.UstawPrzeznaczenie(CarUse::Mieszany));
            f.BOK->click();
        });
        form.BHDodaj->click();
        EXPECT_EQ(form.dbgHistoria->Model()->rowCount(), 1);
        EXPECT_TRUE(form.BHPopraw->isEnabled());
        form.BOK->click();
    });
    list->BInsert->click();

    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_FIRMY || '|' || MARKA || '|' || NR_REJESTRACYJNY || '|' || OSOBOWY || '|' || ARCHIWUM from KP_SAMOCHOD")),
              QStringLiteral("%1|Toyota Corolla|WX 12345|1|0").arg(Current.Company));
    const int car = Db().Scalar(QStringLiteral("select ID from KP_SAMOCHOD")).toInt();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_SAMOCHODU || '|' || DATA_OD || '|' || PRZEZNACZENIE from KP_POJAZD_HISTORIA")),
              QStringLiteral("%1|2025-01-01|1").arg(car));
    ASSERT_TRUE(list->DBGrid->LocateKey(car));

    // Opened again it shows what was saved; closed unchanged it asks nothing and changes nothing.
    Ui->QueueForm<TFSamochod>([&](TFSamochod& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja samochodu"));
        EXPECT_EQ(form.EMarka->text(), QStringLiteral("Toyota Corolla"));
        EXPECT_EQ(form.ENrRejestracyjny->text(), QStringLiteral("WX 12345"));
        EXPECT_TRUE(form.cbOsobowy->isChecked());
        EXPECT_FALSE(form.cbArchiwum->isChecked());
        ASSERT_EQ(form.dbgHistoria->Model()->rowCount(), 1);
        Ui->QueueForm<TFSamochodHistoria>([](TFSamochodHistoria& f) {
            EXPECT_EQ(f.EDataOd->date(), QDate(2025, 1, 1));
            EXPECT_EQ(f.CPrzeznaczenie->currentData().toInt(), CarUse::Mieszany);
            EXPECT_EQ(f.CPrzeznaczenie->currentText(), QStringLiteral("Samochód osobowy - użytek mieszany"));
            f.BAnuluj->click();
        });
        form.BHPopraw->click();
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select MARKA || '|' || NR_REJESTRACYJNY || '|' || OSOBOWY || '|' || ARCHIWUM from KP_SAMOCHOD")),
              QStringLiteral("Toyota Corolla|WX 12345|1|0"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_POJAZD_HISTORIA")), 1);
}

TEST_F(CarsTest, ACancelledNewCardTakesItsRowAndItsUsesBack)
{
    TFSamochodB* list = OpenCars();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFSamochod>([&](TFSamochod& form) {
        form.EMarka->setText(QStringLiteral("Skoda Octavia"));
        QueueUse(QDate(2025, 1, 1), CarUse::Mieszany);
        form.BHDodaj->click();
        EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_SAMOCHOD")), 1);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_SAMOCHOD")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_POJAZD_HISTORIA")), 0);
    EXPECT_FALSE(list->DBGrid->HasRows());
    // The next car is written as any other.
    EXPECT_GT(AddCar(*list, QStringLiteral("Toyota Corolla"), QStringLiteral("WX 12345")), 0);
    EXPECT_EQ(Joined(Db(), QStringLiteral("select MARKA from KP_SAMOCHOD")), QStringLiteral("Toyota Corolla"));
}

// A program that dies with a new card open leaves no car behind: its row was never committed.
TEST_F(CarsTest, ANewCardWhoseProgramDiesLeavesNoCar)
{
    QProcess other;
    QByteArray output;
    ASSERT_TRUE(StartHelperTest(other, "CarOtherClerk.DISABLED_OpensANewCardAndDies",
                                {{QStringLiteral("DORMO_CAR_DB"), DatabasePath()},
                                 {QStringLiteral("DORMO_CAR_COMPANY"), QString::number(Current.Company)}}));
    ASSERT_TRUE(ReadHelperOutputUntil(other, output, "DORMO-OPEN")) << output.toStdString();
    EXPECT_TRUE(output.contains("DORMO-CARD ")) << output.toStdString();
    EXPECT_FALSE(output.contains("DORMO-CARD 0 ")) << output.toStdString();
    // While the card is open its row is the other program's alone.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_SAMOCHOD")), 0);
    other.kill();
    other.waitForFinished(-1);
    if (TestsRunOnServer()) {
        ASSERT_TRUE(WaitForKilledSessionsToEnd(Db()));
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_SAMOCHOD")), 0);
    TFSamochodB* list = OpenCars();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->DBGrid->HasRows());
    EXPECT_GT(AddCar(*list, QStringLiteral("Toyota Corolla"), QStringLiteral("WX 12345")), 0);
}

// The other program of the test above: "Dodaj" of the cars' list of the company, whose card
// says which row it works on and then waits until the program is killed.
TEST(CarOtherClerk, DISABLED_OpensANewCardAndDies)
{
    const QString database = qEnvironmentVariable("DORMO_CAR_DB");
    if (database.isEmpty()) GTEST_SKIP() << "run by the cars' test of a program that dies";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    TAktualnaFirma::ID = qEnvironmentVariableIntValue("DORMO_CAR_COMPANY");
    RegisterCars();
    RegisterEditForm(QStringLiteral("TFSamochod"), [](TEditFormCall&) -> QString {
        std::cout << "DORMO-CARD " << NewRecordHandOver(CarKinds::Samochod).Id << " DORMO-OPEN" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        return {};
    });
    {
        TFSamochodB list;
        list.PrepareBrowse(nullptr);
        list.BInsert->click();
    }
    StopTestProgram();
}

TEST_F(CarsTest, TheUseAtADayIsTheLatestNotAfterItAndOnlyPassengerUsesCount)
{
    TFSamochodB* list = OpenCars();
    ASSERT_NE(list, nullptr);
    const int mixedThenBusiness = AddCar(*list, QStringLiteral("Toyota Corolla"), QStringLiteral("WX 12345"),
                                         {{QDate(2025, 6, 1), CarUse::WylacznieDzialalnosc},
                                          {QDate(2025, 1, 1), CarUse::Mieszany}});
    const int van = AddCar(*list, QStringLiteral("Iveco Daily"), QStringLiteral("WX 55555"),
                           {{QDate(2025, 1, 1), CarUse::Konstrukcja}});
    const int resale = AddCar(*list, QStringLiteral("Kia Ceed"), QStringLiteral("WX 77777"),
                              {{QDate(2025, 1, 1), CarUse::DoOdsprzedazy}});
    ASSERT_GT(mixedThenBusiness, 0);
    struct Case
    {
        int car;
        QDate day;
        int use;
        bool passenger;
    };
    const Case cases[] = {
        {mixedThenBusiness, QDate(2024, 12, 31), 0, false},
        {mixedThenBusiness, QDate(2025, 1, 1), CarUse::Mieszany, true},
        {mixedThenBusiness, QDate(2025, 5, 31), CarUse::Mieszany, true},
        {mixedThenBusiness, QDate(2025, 6, 1), CarUse::WylacznieDzialalnosc, true},
        {mixedThenBusiness, QDate(2030, 1, 1), CarUse::WylacznieDzialalnosc, true},
        {van, QDate(2025, 3, 1), CarUse::Konstrukcja, false},
        {resale, QDate(2025, 3, 1), CarUse::DoOdsprzedazy, true},
        {0, QDate(2025, 3, 1), 0, false},
        {-1, QDate(2025, 3, 1), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("car %1 on %2").arg(c.car).arg(c.day.toString(Qt::ISODate)).toStdString());
        EXPECT_EQ(PrzeznaczeniePojazdu(c.car, c.day), c.use);
        EXPECT_EQ(CzyPojazdZPrzeznaczeniem(c.car, c.day), c.passenger);
    }
    // The uses named in the seed, passenger ones marked as the questions above count them.
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID || '|' || OSOBOWY from KP_POJAZD_PRZEZNACZENIE order by ID")),
              QStringLiteral("1|1,2|1,3|1,4|0"));

    // A second use of one day is refused on the form.
    ASSERT_TRUE(list->DBGrid->LocateKey(mixedThenBusiness));
    Ui->QueueForm<TFSamochod>([&](TFSamochod& form) {
        Ui->QueueForm<TFSamochodHistoria>([this](TFSamochodHistoria& f) {
            f.EDataOd->setDate(QDate(2025, 6, 1));
            ASSERT_TRUE(f.UstawPrzeznaczenie(CarUse::Mieszany));
            Ui->ExpectMessage(QStringLiteral("Przeznaczenie pojazdu od dnia 01.06.2025 jest już określone."));
            f.BOK->click();
            f.ResetTouched();
            f.BAnuluj->click();
        });
        form.BHDodaj->click();
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(PrzeznaczeniePojazdu(mixedThenBusiness, QDate(2025, 6, 1)), CarUse::WylacznieDzialalnosc);
}

TEST_F(CarsTest, AnArchivedCarStaysListedAndIsNamedWhenAsked)
{
    TFSamochodB* list = OpenCars();
    ASSERT_NE(list, nullptr);
    const int car = AddCar(*list, QStringLiteral("Toyota Corolla"), QStringLiteral("WX 12345"));
    EXPECT_FALSE(CzySamochodWArchiwum(car, true));
    Ui->QueueForm<TFSamochod>([](TFSamochod& form) {
        form.cbArchiwum->setChecked(true);
        form.BOK->click();
    });
    ASSERT_TRUE(list->DBGrid->LocateKey(car));
    list->BUpdate->click();
    list->RefreshGrid();
    EXPECT_TRUE(list->DBGrid->LocateKey(car));
    EXPECT_EQ(Count(QStringLiteral("select ARCHIWUM from KP_SAMOCHOD")), 1);

    EXPECT_TRUE(CzySamochodWArchiwum(car, false));
    Ui->ExpectMessage(QStringLiteral("Samochód Toyota Corolla WX 12345 jest przeniesiony do archiwum!"));
    EXPECT_TRUE(CzySamochodWArchiwum(car, true));
    // Another company's question is about its own cars.
    const TestCompany other = MakeCompany(QStringLiteral("Druga"));
    EnterCompany(other.Company);
    EXPECT_FALSE(CzySamochodWArchiwum(car, true));
}

TEST_F(CarsTest, DeletingACarIsRefusedWhileRecordsNameItAndTakesItsUsesOtherwise)
{
    TFSamochodB* list = OpenCars();
    ASSERT_NE(list, nullptr);
    const int entry = AddCar(*list, QStringLiteral("Toyota Corolla"), QStringLiteral("WX 1"));
    const int buffered = AddCar(*list, QStringLiteral("Toyota Yaris"), QStringLiteral("WX 2"));
    const int asset = AddCar(*list, QStringLiteral("Toyota Camry"), QStringLiteral("WX 3"));
    const int unused = AddCar(*list, QStringLiteral("Toyota Aygo"), QStringLiteral("WX 4"), {{QDate(2025, 1, 1), 1}});
    EntryBuilder::Main(7001, Current.Company, QDate(2024, 4, 2)).Car(entry).Write(Db());
    EntryBuilder::Buffered(7002, Current.Company, QDate(2024, 4, 2)).Car(buffered).Write(Db());
    Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, ID_SAMOCHODU) values (1, :f, "
                             "'Samochód służbowy', :car)"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("car"), asset}});
    const struct
    {
        int car;
        const char* refusal;
    } refused[] = {
        {entry, "Nie można usunąć samochodu Toyota Corolla WX 1: wskazują go zapisy księgi lub rejestrów VAT."},
        {buffered, "Nie można usunąć samochodu Toyota Yaris WX 2: wskazują go zapisy księgi lub rejestrów VAT."},
        {asset, "Nie można usunąć samochodu Toyota Camry WX 3: jest przypisany do środka trwałego \"Samochód służbowy\"."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.car);
        ASSERT_TRUE(list->DBGrid->LocateKey(c.car));
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
        Ui->ExpectMessage(QString::fromUtf8(c.refusal));
        list->BDel->click();
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_SAMOCHOD where ID = :id"),
                              {{QStringLiteral("id"), c.car}})
                      .toInt(),
                  1);
    }
    ASSERT_TRUE(list->DBGrid->LocateKey(unused));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    list->BDel->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select NR_REJESTRACYJNY from KP_SAMOCHOD order by NR_REJESTRACYJNY")),
              QStringLiteral("WX 1,WX 2,WX 3"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_POJAZD_HISTORIA")), 0);
    EXPECT_FALSE(list->DBGrid->LocateKey(unused));
}

TEST_F(CarsTest, AUseInALockedMonthIsNeitherAddedNorMovedNorRemoved)
{
    TFSamochodB* list = OpenCars();
    ASSERT_NE(list, nullptr);
    const int car = AddCar(*list, QStringLiteral("Toyota Corolla"), QStringLiteral("WX 12345"),
                           {{QDate(2025, 1, 1), CarUse::Mieszany}, {QDate(2025, 6, 1), CarUse::WylacznieDzialalnosc}});
    LockMonth(QStringLiteral("2025-01-01"));
    const QString refusal = QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego");
    ASSERT_TRUE(list->DBGrid->LocateKey(car));
    Ui->QueueForm<TFSamochod>([&](TFSamochod& form) {
        // A new use dated in January.
        Ui->QueueForm<TFSamochodHistoria>([&](TFSamochodHistoria& f) {
            f.EDataOd->setDate(QDate(2025, 1, 15));
            ASSERT_TRUE(f.UstawPrzeznaczenie(CarUse::WylacznieDzialalnosc));
            Ui->ExpectMessage(refusal);
            f.BOK->click();
            ASSERT_TRUE(f.isVisible());
            // In an open month it is taken.
            f.EDataOd->setDate(QDate(2025, 3, 1));
            f.BOK->click();
        });
        form.BHDodaj->click();
        ASSERT_EQ(form.dbgHistoria->Model()->rowCount(), 3);
        // June's use moved into January, and January's out of it.
        for (const auto& [from, to] : {std::pair{QDate(2025, 6, 1), QDate(2025, 1, 20)},
                                       std::pair{QDate(2025, 1, 1), QDate(2025, 2, 1)}}) {
            ASSERT_TRUE(form.dbgHistoria->LocateKey(
                Db().Scalar(QStringLiteral("select ID_KP_POJAZD_HISTORIA from KP_POJAZD_HISTORIA where DATA_OD = :d"),
                            {{QStringLiteral("d"), from.toString(Qt::ISODate)}})));
            Ui->QueueForm<TFSamochodHistoria>([&, to = to](TFSamochodHistoria& f) {
                f.EDataOd->setDate(to);
                Ui->ExpectMessage(refusal);
                f.BOK->click();
                f.ResetTouched();
                f.BAnuluj->click();
            });
            form.BHPopraw->click();
        }
        // January's use is not removed either.
        Ui->ExpectMessage(QStringLiteral("Wybrany do usunięcia zapis znajduje się w okresie zablokowanym"));
        form.BHUsun->click();
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select DATA_OD || '|' || PRZEZNACZENIE from KP_POJAZD_HISTORIA order by DATA_OD")),
              QStringLiteral("2025-01-01|1,2025-03-01|2,2025-06-01|2"));
}

TEST_F(CarsTest, TheChooserOffersTheCompanysOwnCarsAndAnswersZeroWhenClosed)
{
    TFSamochodB* list = OpenCars();
    ASSERT_NE(list, nullptr);
    const int own = AddCar(*list, QStringLiteral("Toyota Corolla"), QStringLiteral("WX 12345"));
    list->close();
    const TestCompany other = MakeCompany(QStringLiteral("Druga"));
    EnterCompany(other.Company);
    TFSamochodB* otherList = OpenCars();
    ASSERT_NE(otherList, nullptr);
    const int foreign = AddCar(*otherList, QStringLiteral("Fiat Panda"), QStringLiteral("KR 1"));
    otherList->close();
    EnterCompany(Current.Company);

    // The fixed-asset card chooses its car from the list.
    RunCommand(QStringLiteral("mSrodkiTrwale"));
    TFSrodekTrwalyB* assets = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (TBrowserProtocol* b = AsBrowser(window); b && b->Kind() == AssetKinds::SrodekTrwaly)
            assets = qobject_cast<TFSrodekTrwalyB*>(window);
    ASSERT_NE(assets, nullptr);
    AddAssetThroughWizard(*Ui, *assets, [&](TFSrodekTrwaly& card) {
        Ui->QueueForm<TFSamochodB>([&](TFSamochodB& chooser) {
            EXPECT_FALSE(chooser.DBGrid->LocateKey(foreign));
            ASSERT_TRUE(chooser.DBGrid->LocateKey(own));
            chooser.BSelect->click();
        });
        card.BSamochodUstaw->click();
        EXPECT_EQ(card.PSamochod->text(), QStringLiteral("Toyota Corolla WX 12345"));
        // Closed without a choice, the chooser leaves the car chosen before.
        Ui->QueueForm<TFSamochodB>([](TFSamochodB& chooser) { chooser.BClose->click(); });
        card.BSamochodUstaw->click();
        EXPECT_EQ(card.PSamochod->text(), QStringLiteral("Toyota Corolla WX 12345"));
        card.BAnuluj->click();
    });
    Ui->QueueForm<TFSamochodB>([](TFSamochodB& chooser) { chooser.BClose->click(); });
    EXPECT_EQ(DataM->SelectFromBrowser(CarKinds::Samochod, QStringLiteral("0")), QStringLiteral("0"));
}

TEST_F(CarsTest, TheCompanyHasAVehicleFromItsFirstCar)
{
    EXPECT_EQ(Dormos::CzyDokumentMa(22, Current.Company), 0);
    TFSamochodB* list = OpenCars();
    ASSERT_NE(list, nullptr);
    const int car = AddCar(*list, QStringLiteral("Toyota Corolla"), QStringLiteral("WX 12345"));
    EXPECT_EQ(Dormos::CzyDokumentMa(22, Current.Company), car);
    // Another company's car does not count.
    EXPECT_EQ(Dormos::CzyDokumentMa(22, Current.Company + 1000), 0);
}

TEST_F(CarsTest, TheTripCommandsListTheCarsAndSayTheRestIsNotAvailable)
{
    TFSamochodB* trips = OpenCars(QStringLiteral("mRozliczenieJazd"), QStringLiteral("Rozliczenie jazd"));
    ASSERT_NE(trips, nullptr);
    EXPECT_EQ(trips->windowTitle(), QStringLiteral("Rozliczenie jazd"));
    const int car = AddCar(*trips, QStringLiteral("Toyota Corolla"), QStringLiteral("WX 12345"));
    AddCar(*trips, QStringLiteral("Audi A4"), QStringLiteral("WX 2"));
    EXPECT_TRUE(trips->DBGrid->LocateKey(car));
    // Another working month reads the cars again on the car the user stood on.
    Month(2024, 5);
    EXPECT_EQ(trips->DBGrid->Model()->rowCount(), 2);
    EXPECT_EQ(trips->DBGrid->CurrentKey().toInt(), car);
    ASSERT_NE(trips->BPrzejazdy, nullptr);
    for (QPushButton* button : {trips->BPrzejazdy, trips->BObliczPrzebiegi}) {
        Ui->ExpectMessage(QStringLiteral("Funkcja „") + button->text().remove(u'&') +
                          QStringLiteral("” nie jest jeszcze dostępna w tej wersji programu."));
        button->click();
    }
    // The plain list is a window of its own, without the trips.
    TFSamochodB* cars = OpenCars();
    ASSERT_NE(cars, nullptr);
    EXPECT_NE(cars, trips);
    EXPECT_EQ(cars->BPrzejazdy, nullptr);
    const struct
    {
        const char* command;
        const char* caption;
    } held[] = {{"mStawkiZaKilometr", "Stawki za kilometr"}, {"miPrzejazdyTypowe", "Przejazdy typowe"}};
    for (const auto& c : held) {
        SCOPED_TRACE(c.command);
        Ui->ExpectMessage(QStringLiteral("Funkcja „") + QString::fromUtf8(c.caption) +
                          QStringLiteral("” nie jest jeszcze dostępna w tej wersji programu."));
        RunCommand(QString::fromLatin1(c.command));
    }
}

TEST_F(CarsTest, TheCarsStandUnderTheirRights)
{
    Deny(QStringLiteral("KP.Fm.KartotFirm.Sam"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Firma / Kartoteki firmy / Samochody\""));
    RunCommand(QStringLiteral("mSamochody"));
    for (QWidget* window : OpenChildWindows())
        EXPECT_EQ(qobject_cast<TFSamochodB*>(window), nullptr);
    Restore();
    Deny(QStringLiteral("KP.Fm.KartotFirm.Sam.Dod"));
    TFSamochodB* list = OpenCars();
    ASSERT_NE(list, nullptr);
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Firma / Kartoteki firmy / Samochody / "
                                     "Dodawanie\""));
    list->BInsert->click();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_SAMOCHOD")), 0);
}

} // namespace

