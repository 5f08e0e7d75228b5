// The employees of a company as a user keeps them from "Płace" → "Pracownicy": the list of the
// company's employees in Polish order, the card with its birth date from the PESEL, its
// insurance title and its rows that a cancel takes away, the rights, the age on a day, the
// employee as a counterparty and the delete with what goes with him.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/Employees.h"
#include "dormo/addresses/Adres.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/Rachunek.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/bookkeeping/TytulUbezpieczenia.h"
#include "dormo/companyperiods/CompanyPeriods.h"
#include "dormo/companyperiods/ZawieszenieDzialalnosci.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/staff/Pracownik.h"
#include "dormo/staff/PracownikB.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "support/AutoFilter.h"
#include "support/RamkaKontrahentaHost.h"
#include "support/SignedInCompany.h"
#include "support/ZusCodeChoice.h"

namespace {

class StaffTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterAddresses();
        RegisterBankAccounts();
        RegisterContractors();
        RegisterCompanyPeriods();
        RegisterStaff();
        SignedInCompany::SetUp();
    }

    TFPracownikB* OpenEmployees()
    {
        RunCommand(QStringLiteral("mPracownicy"));
        for (QWidget* window : OpenChildWindows())
            if (auto* list = qobject_cast<TFPracownikB*>(window))
                return list;
        ADD_FAILURE() << "The employees list did not open";
        return nullptr;
    }
    int Employee(const QString& surname, const QString& name, const QVariant& born = {}, int company = 0)
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1, DATA_URODZENIA) "
                                 "values (:id, :f, :n, :i, :d)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), company != 0 ? company : Current.Company},
                   {QStringLiteral("n"), surname},
                   {QStringLiteral("i"), name},
                   {QStringLiteral("d"), born.isValid() ? born : QVariant(QMetaType(QMetaType::QString))}});
        return id;
    }
    void Employment(int id, const QVariant& hired, const QVariant& dismissed)
    {
        const QVariant none{QMetaType(QMetaType::QString)};
        Db().Exec(QStringLiteral("insert into KP_DANE_PRACOWNIKA (ID_PRACOWNIKA, ZATRUDNIENIE_DATA, ZWOLNIENIE_DATA) "
                                 "values (:id, :z, :w)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("z"), hired.isValid() ? hired : none},
                   {QStringLiteral("w"), dismissed.isValid() ? dismissed : none}});
    }
    QVariant Column(int id, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select ") + column + QStringLiteral(" from PRACOWNIK where ID_PRACOWNIKA = :id"),
                           {{QStringLiteral("id"), id}});
    }
    int Count(const QString& table, int id)
    {
        return Db().Scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ID_PRACOWNIKA = :id"),
                           {{QStringLiteral("id"), id}})
            .toInt();
    }
    static QStringList Surnames(TFPracownikB* list)
    {
        QStringList names;
        for (int row = 0; row < list->DBGrid->Model()->rowCount(); ++row)
            names << list->DBGrid->Model()->Value(row, QStringLiteral("NAZWISKO")).toString();
        return names;
    }
    // "Anuluj" of a changed card, answering its question with "Nie".
    void Cancel(TFPracownik& card)
    {
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        card.BAnuluj->click();
    }

    int m_next = 700;
};

TEST_F(StaffTest, AnEmployeeAddedFromTheMenuGetsHisBirthDateFromPeselIsListedInPolishOrderAndReopensUnchanged)
{
    const int stranger = Employee(QStringLiteral("Obcy"), QStringLiteral("Jan"), {}, MakeCompany(QStringLiteral("Druga")).Company);
    Employee(QStringLiteral("Cybulski"), QStringLiteral("Adam"));
    Employee(QStringLiteral("Ćwik"), QStringLiteral("Ewa"));
    TFPracownikB* list = OpenEmployees();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->DBGrid->LocateKey(stranger));

    int saved = 0;
    Ui->QueueForm<TFPracownik>([&](TFPracownik& card) {
        EXPECT_EQ(card.windowTitle(), QStringLiteral("Dodawanie nowego pracownika"));
        EXPECT_FALSE(card.CDataUrodzenia->isChecked());
        card.ENazwisko->setText(QStringLiteral("Kowalska"));
        card.EImie1->setText(QStringLiteral("Anna"));
        card.BKobieta->setChecked(true);
        card.EPesel->setText(QStringLiteral("02270803624"));
        EXPECT_TRUE(card.CDataUrodzenia->isChecked());
        EXPECT_EQ(card.EDataUrodzenia->date(), QDate(2002, 7, 8));
        card.CZatrudnienie->setChecked(true);
        card.EZatrudnienie->setDate(QDate(2024, 2, 1));
        card.COEmerytalne->setChecked(true);
        card.COZdrowotne->setChecked(true);
        card.EZdrowotneOd->setDate(QDate(2024, 2, 1));
        saved = card.GetObjectID();
        card.BOK->click();
    });
    list->BInsert->click();
    ASSERT_GT(saved, 0);
    EXPECT_EQ(Column(saved, QStringLiteral("NAZWISKO || '/' || IMIE_1 || '/' || PESEL || '/' || DATA_URODZENIA || '/' || "
                                           "KP_TYP_EWIDENCJI || '/' || PLEC || '/' || ID_FIRMY"))
                  .toString(),
              QStringLiteral("Kowalska/Anna/02270803624/2002-07-08/1/2/") + QString::number(Current.Company));
    EXPECT_TRUE(Column(saved, QStringLiteral("NR_EWIDENCYJNY")).isNull());
    EXPECT_EQ(Surnames(list), (QStringList{QStringLiteral("Cybulski"), QStringLiteral("Ćwik"), QStringLiteral("Kowalska")}));

    ASSERT_TRUE(list->DBGrid->LocateKey(saved));
    Ui->QueueForm<TFPracownik>([&](TFPracownik& card) {
        EXPECT_EQ(card.GetObjectID(), saved);
        EXPECT_EQ(card.ENazwisko->text(), QStringLiteral("Kowalska"));
        EXPECT_EQ(card.EImie1->text(), QStringLiteral("Anna"));
        EXPECT_EQ(card.EPesel->text(), QStringLiteral("02270803624"));
        EXPECT_TRUE(card.BKobieta->isChecked());
        EXPECT_TRUE(card.rbPesel->isChecked());
        EXPECT_TRUE(card.CDataUrodzenia->isChecked());
        EXPECT_EQ(card.EDataUrodzenia->date(), QDate(2002, 7, 8));
        EXPECT_TRUE(card.CZatrudnienie->isChecked());
        EXPECT_EQ(card.EZatrudnienie->date(), QDate(2024, 2, 1));
        EXPECT_FALSE(card.CZwolnienie->isChecked());
        EXPECT_TRUE(card.COEmerytalne->isChecked());
        EXPECT_FALSE(card.CORentowe->isChecked());
        EXPECT_TRUE(card.COZdrowotne->isChecked());
        EXPECT_EQ(card.EZdrowotneOd->date(), QDate(2024, 2, 1));
        card.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Column(saved, QStringLiteral("NAZWISKO")).toString(), QStringLiteral("Kowalska"));
}

TEST_F(StaffTest, TheSearchBoxMovesToTheFirstRowAtTheTextAndTheListKnowsItsPlace)
{
    // Four employees without a surname, then four of each initial in Polish order; the second
    // names are the surnames but for those without one and the "Ż" group, who have none (NULL).
    QList<int> ids;
    for (int i = 0; i < 4; ++i)
        ids << Employee(QStringLiteral("-"), QStringLiteral("Jan"));
    for (const QChar initial : QStringLiteral("ABCĆLŁSŚZŻ"))
        for (int i = 1; i <= 4; ++i)
            ids << Employee(initial + QStringLiteral("owal") + QString::number(i), QStringLiteral("Jan"));
    Db().Exec(QStringLiteral("update PRACOWNIK set NAZWISKO = '' where ID_PRACOWNIKA <= :last"), {{QStringLiteral("last"), ids[3]}});
    Db().Exec(QStringLiteral("update PRACOWNIK set IMIE_2 = NAZWISKO where ID_PRACOWNIKA between :first and :last"),
              {{QStringLiteral("first"), ids[4]}, {QStringLiteral("last"), ids[39]}});
    TFPracownikB* list = OpenEmployees();
    ASSERT_NE(list, nullptr);
    list->resize(900, 500);
    list->show();
    QCoreApplication::processEvents();
    TWFDBGrid* grid = list->DBGrid;
    TWFGridModel* model = grid->Model();
    // Small pages: a row more than five pages below those read is not read up to, the rows start
    // at it, and the list counts the rows before it.
    model->PageSize = 3;
    QHeaderView* header = grid->horizontalHeader();
    const auto sortBy = [&](int declared, bool descending) {
        const QString field = grid->Columns()[declared].FieldName;
        for (int click = 0; click < 2; ++click) {
            if (grid->DataSet()->UserSortColumn() == field && grid->DataSet()->UserSortDescending() == descending)
                break;
            const int logical = model->ModelColumn(declared);
            const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2);
            QMouseEvent press(QEvent::MouseButtonPress, at, header->viewport()->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, header->viewport()->mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &release);
        }
        ASSERT_EQ(grid->DataSet()->UserSortColumn(), field);
        ASSERT_EQ(grid->DataSet()->UserSortDescending(), descending);
    };
    struct Case
    {
        int column; // 0 surname, 2 second name
        bool descending;
        const char* typed;
        int found; // the index in ids of the row the list moves to
        int place; // rows before it in the list's order
    };
    const Case cases[] = {
        // Going up, those without a surname come first.
        {0, false, "A", 4, 4},
        {0, false, "Ć", 16, 16},
        {0, false, "Ś", 32, 32},
        {0, false, "Żowal4", 43, 43},
        // Nothing at or after the text: the list stays on its first row.
        {0, false, "Żz", 0, 0},
        // Going down they come last, the highest key first.
        {0, true, "Ż", 43, 0},
        {0, true, "A", 7, 36},
        {0, true, "0", 3, 40},
        // No second name: first going up, last going down.
        {2, false, "A", 4, 8},
        {2, false, "Ś", 32, 36},
        {2, true, "Z", 39, 0},
        {2, true, "A", 7, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.descending ? " down by " : " up by ") + std::to_string(c.column));
        sortBy(c.column, c.descending);
        // From the first row, as a list just sorted.
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
        QApplication::sendEvent(grid, &home);
        ASSERT_EQ(grid->CurrentRow(), 0);
        list->ELocate->clear();
        list->ELocate->setText(QString::fromUtf8(c.typed));
        QCoreApplication::processEvents(); // the list counts its rows once they are shown
        EXPECT_EQ(grid->CurrentKey().toInt(), ids[c.found]);
        EXPECT_EQ(model->RowsBefore() + grid->CurrentRow(), c.place);
        EXPECT_EQ(model->TotalRows(), ids.size());
    }
    // Typed key by key, each text going on from where the one before left the list: a jump far
    // down, texts among the rows it brought, after them, back before them, and the last row.
    sortBy(0, false);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(grid, &home);
    ASSERT_EQ(grid->CurrentRow(), 0);
    const struct
    {
        const char* typed;
        int found; // the index in ids, and the rows before it
    } typed[] = {{"Ś", 32}, {"Śo", 32}, {"Śowal3", 34}, {"Z", 36}, {"C", 12}, {"Ćowal2", 17}, {"Żowal4", 43}, {"Ż", 40}};
    for (const auto& t : typed) {
        SCOPED_TRACE(std::string("typed ") + t.typed);
        list->ELocate->setText(QString::fromUtf8(t.typed));
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->CurrentKey().toInt(), ids[t.found]);
        EXPECT_EQ(model->RowsBefore() + grid->CurrentRow(), t.found);
        EXPECT_EQ(model->TotalRows(), ids.size());
    }
    list->close();
}

TEST_F(StaffTest, AWrongPeselWarnsLeavesNoBirthDateAndTheCardStillSaves)
{
    TFPracownikB* list = OpenEmployees();
    ASSERT_NE(list, nullptr);
    int saved = 0;
    Ui->QueueForm<TFPracownik>([&](TFPracownik& card) {
        card.ENazwisko->setText(QStringLiteral("Smith"));
        card.EImie1->setText(QStringLiteral("John"));
        card.EPesel->setText(QStringLiteral("0227080362"));
        card.CDataUrodzenia->setChecked(true);
        Ui->ExpectMessage(QStringLiteral("Uwaga! Prawdopodobnie numer PESEL 44051401358"));
        card.EPesel->setText(QStringLiteral("44051401358"));
        EXPECT_FALSE(card.CDataUrodzenia->isChecked());
        saved = card.GetObjectID();
        card.BOK->click();
    });
    list->BInsert->click();
    ASSERT_GT(saved, 0);
    EXPECT_EQ(Column(saved, QStringLiteral("PESEL")).toString(), QStringLiteral("44051401358"));
    EXPECT_TRUE(Column(saved, QStringLiteral("DATA_URODZENIA")).isNull());
    // Without a birth date there is no age, never 0 years.
    EXPECT_EQ(WiekPracownika(saved, QDate(2026, 1, 1)), std::nullopt);
}

TEST_F(StaffTest, TheListAndTheAddNeedTheirRightsAndARefusalOpensNoCard)
{
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Fm.Op.Plac.Prac.Dod'"));
    TFPracownikB* list = OpenEmployees();
    ASSERT_NE(list, nullptr);
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Firma / Operacje / Płace / Pracownicy / "
                                     "Dodawanie\""));
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from PRACOWNIK")).toInt(), 0);
    delete list;

    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Fm.Op.Plac.Prac'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Firma / Operacje / Płace / Pracownicy\""));
    RunCommand(QStringLiteral("mPracownicy"));
    EXPECT_TRUE(OpenChildWindows().isEmpty());
}

TEST_F(StaffTest, TheInsuranceTitleWalksItsListsAndIsSavedWithTheCard)
{
    struct Case
    {
        const char* second; // from list 14, or null to cancel it
        const char* third;  // from list 15
        const char* result;
    } cases[] = {{"0", "0", "011000"}, {nullptr, nullptr, "011000"}};
    const auto pick = [this](const char* code) { QueueZusCodeChoice(*Ui, code); };
    TFPracownikB* list = OpenEmployees();
    ASSERT_NE(list, nullptr);
    int saved = 0;
    Ui->QueueForm<TFPracownik>([&](TFPracownik& card) {
        card.ENazwisko->setText(QStringLiteral("Nowak"));
        card.EImie1->setText(QStringLiteral("Jan"));
        for (const Case& c : cases) {
            card.ETytulUbezpieczenia->KodEdit->clear();
            pick("0110");
            pick(c.second);
            if (c.second)
                pick(c.third);
            card.ETytulUbezpieczenia->PodmiotPodstawowyButton->click();
            EXPECT_EQ(card.ETytulUbezpieczenia->KodEdit->text(), QString::fromLatin1(c.result));
        }
        card.CZatrudnienie->setChecked(true);
        card.EZatrudnienie->setDate(QDate(2024, 3, 1));
        card.CZwolnienie->setChecked(true);
        card.EZwolnienie->setDate(QDate(2024, 2, 1));
        Ui->ExpectMessage(QStringLiteral("Data zwolnienia nie może być wcześniejsza od daty zatrudnienia!"));
        card.BOK->click();
        card.CZwolnienie->setChecked(false);
        saved = card.GetObjectID();
        card.BOK->click();
    });
    list->BInsert->click();
    ASSERT_GT(saved, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select TYTUL_UBEZPIECZENIA_KOD || '/' || ZATRUDNIENIE_DATA || '/' || "
                                         "coalesce(ZWOLNIENIE_DATA, '-') from KP_DANE_PRACOWNIKA where ID_PRACOWNIKA = :id"),
                          {{QStringLiteral("id"), saved}})
                  .toString(),
              QStringLiteral("011000/2024-03-01/-"));
}

TEST_F(StaffTest, TheAgeCountsWholeYearsAndIsUnknownWithoutABirthDate)
{
    struct Case
    {
        QDate born;
        QDate day;
        std::optional<int> age;
    } cases[] = {
        {QDate(1998, 3, 15), QDate(2024, 3, 14), 25},
        {QDate(1998, 3, 15), QDate(2024, 3, 15), 26},
        // Born on 29 February: in a common year the birthday is the last day of February
        // (art. 112 of the Civil Code: a term in years ends on the month's last day).
        {QDate(2000, 2, 29), QDate(2026, 2, 27), 25},
        {QDate(2000, 2, 29), QDate(2026, 2, 28), 26},
        {QDate(2000, 2, 29), QDate(2028, 2, 28), 27},
        {QDate(2000, 2, 29), QDate(2028, 2, 29), 28},
        {QDate(2000, 2, 29), QDate(1999, 1, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.born.toString(Qt::ISODate) + u' ' + c.day.toString(Qt::ISODate)).toStdString());
        EXPECT_EQ(dormo::database::AgeOnDay(c.born, c.day), c.age);
        const int id = Employee(QStringLiteral("Wiek"), QStringLiteral("Jan"), c.born.toString(Qt::ISODate));
        EXPECT_EQ(WiekPracownika(id, c.day), c.age);
    }
    EXPECT_EQ(WiekPracownika(Employee(QStringLiteral("Bez daty"), QStringLiteral("Jan")), QDate(2024, 1, 1)), std::nullopt);
    EXPECT_EQ(WiekPracownika(99999, QDate(2024, 1, 1)), std::nullopt);
}

TEST_F(StaffTest, ANewCardCancelledAfterAnAddressAndAnAccountLeavesNoneOfThem)
{
    TFPracownikB* list = OpenEmployees();
    ASSERT_NE(list, nullptr);
    int id = 0;
    Ui->QueueForm<TFPracownik>([&](TFPracownik& card) {
        id = card.GetObjectID();
        card.ENazwisko->setText(QStringLiteral("Zając"));
        card.EImie1->setText(QStringLiteral("Piotr"));
        // A home address names the employee's tax office.
        const int office = Db().Scalar(QStringLiteral("select min(ID_URZEDU) from URZEDY")).toInt();
        Ui->QueueForm<TFAdres>([office](TFAdres& address) {
            address.IDUrzedu = office;
            address.dtDataOd->setDate(QDate(2024, 1, 1));
            address.EMiejscowosc->setText(QStringLiteral("Wrocław"));
            address.EUlica->setText(QStringLiteral("Rynek"));
            address.ENrDomu->setText(QStringLiteral("1"));
            address.EKodPocztowy->setText(QStringLiteral("50-101"));
            address.EPoczta->setText(QStringLiteral("Wrocław"));
            address.BOK->click();
        });
        card.frAdresy->BInsert->click();
        // A new person's address is written for each of its three types.
        EXPECT_EQ(card.frAdresy->DBGrid->Model()->rowCount(), 3);
        Ui->QueueForm<TFRachunek>([&](TFRachunek& account) {
            EXPECT_EQ(account.ContextType, bankaccounts::KindEmployee);
            EXPECT_EQ(account.ContextID, id);
            account.UstawNumer(QStringLiteral("61109010140000071219812874"));
            account.BOK->click();
        });
        card.frRachunki->BInsert->click();
        EXPECT_EQ(card.Connection()->Scalar(QStringLiteral("select count(*) from RACHUNEK_PRACOWNIKA where ID_PRACOWNIKA = :id"),
                                            {{QStringLiteral("id"), id}})
                      .toInt(),
                  1);
        Cancel(card);
    });
    list->BInsert->click();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Count(QStringLiteral("PRACOWNIK"), id), 0);
    EXPECT_EQ(Count(QStringLiteral("ADRESY_PRACOWNIKA"), id), 0);
    EXPECT_EQ(Count(QStringLiteral("RACHUNEK_PRACOWNIKA"), id), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_NOWY_REKORD")).toInt(), 0);
}

TEST_F(StaffTest, TheDefaultAccountSetOnTheCardIsTheOneATransferProposes)
{
    const int id = Employee(QStringLiteral("Lis"), QStringLiteral("Adam"));
    Db().Exec(QStringLiteral("insert into RACHUNEK_PRACOWNIKA (ID_RACHUNKU, ID_PRACOWNIKA, NUMER_RACHUNKU, LK, NRB) values "
                             "(501, :id, '109010140000071219812874', '61', 1), (502, :id, '102010260000042270201111', "
                             "'49', 1)"),
              {{QStringLiteral("id"), id}});
    TFPracownikB* list = OpenEmployees();
    ASSERT_NE(list, nullptr);
    // Without a default the first account serves.
    EXPECT_EQ(Dormos::PobierzRachunekPodmiotu(Db(), id, QStringLiteral("P"), 0, TDateTime(), false), 501);
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueForm<TFPracownik>([&](TFPracownik& card) {
        ASSERT_TRUE(card.frRachunki->DBGrid->LocateKey(502));
        card.frRachunki->DomyslneButton->click();
        card.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Column(id, QStringLiteral("ID_RACHUNKU")).toInt(), 502);
    EXPECT_EQ(Dormos::PobierzRachunekPodmiotu(Db(), id, QStringLiteral("P"), 0, TDateTime(), false), 502);
    EXPECT_EQ(CzytelnyNumerRachunku(Db(), 502, QStringLiteral("P"), 0), QStringLiteral("49 102010260000042270201111"));
}

TEST_F(StaffTest, TheCounterpartyFrameChoosesAnEmployeeWithHisAddressAtTheDate)
{
    const int id = Employee(QStringLiteral("Kowalska"), QStringLiteral("Anna"));
    Db().Exec(QStringLiteral("update PRACOWNIK set PESEL = '02270803624', KP_TYP_EWIDENCJI = 1 where ID_PRACOWNIKA = :id"),
              {{QStringLiteral("id"), id}});
    for (const auto& [from, street] : {std::pair{"2020-01-01", "Stara"}, std::pair{"2024-05-01", "Nowa"}})
        Db().Exec(QStringLiteral("insert into ADRESY_PRACOWNIKA (ID_ADRESY_PRAC, ID_PRACOWNIKA, TYP_ADRESU, KP_DATA_OD, "
                                 "MIEJSCOWOSC, ULICA, NR_DOMU, KOD_POCZTOWY, POCZTA) select coalesce(max(ID_ADRESY_PRAC), 0) "
                                 "+ 1, :id, 'Z', :od, 'Kraków', :ulica, '3', '30-001', 'Kraków' from ADRESY_PRACOWNIKA"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("od"), QString::fromLatin1(from)},
                   {QStringLiteral("ulica"), QString::fromLatin1(street)}});
    Month(2024, 4);
    TFTestRamkaKontrahenta host;
    host.Pokaz();
    TFrKontrahent& frame = *host.Ramka;
    frame.AddressDate = QDate(2024, 4, 30);
    frame.BP->click();
    Ui->QueueForm<TFPracownikB>([id](TFPracownikB& chooser) {
        ASSERT_TRUE(chooser.DBGrid->LocateKey(id));
        chooser.BSelect->click();
    });
    frame.BKontrahent->click();
    EXPECT_EQ(frame.PartyKind, 'P');
    EXPECT_EQ(frame.PartyId, id);
    EXPECT_EQ(frame.ENazwa->text(), QStringLiteral("Kowalska Anna"));
    EXPECT_EQ(frame.ENip->text(), QStringLiteral("P:02270803624"));
    EXPECT_EQ(frame.EAdres->text(), QStringLiteral("Stara 3, 30-001 Kraków"));
}

TEST_F(StaffTest, ASuspensionOverlappingAKnownEmploymentIsRefusedAndAnOpenOneOnlyAlerts)
{
    const int hired = Employee(QStringLiteral("Stały"), QStringLiteral("Jan"));
    Employment(hired, QStringLiteral("2024-01-01"), QStringLiteral("2024-06-30"));
    const auto suspend = [this](const QDate& from, const QDate& to, bool saves) {
        ListaParametrow.AddParametr(QStringLiteral("IDFirmy"), Current.Company);
        Ui->QueueForm<TFZawieszenieDzialalnosci>([&](TFZawieszenieDzialalnosci& form) {
            form.EDataOd->setDate(from);
            form.CDataDo->setChecked(true);
            form.EDataDo->setDate(to);
            form.BOK->click();
        });
        // A refused period keeps the form open: it is cancelled.
        if (!saves)
            Ui->QueueForm<TFZawieszenieDzialalnosci>([this](TFZawieszenieDzialalnosci& form) {
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                form.BAnuluj->click();
            });
        DataM->InsertRecord(193, nullptr, DataM->EditCommand, true, false);
    };
    Ui->ExpectMessage(QStringLiteral("Okres zawieszenia działalności pokrywa się z okresem zatrudnienia pracownika. Nie "
                                     "można zapisać takiego okresu zawieszenia!"));
    suspend(QDate(2024, 5, 1), QDate(2024, 7, 31), false);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAWIESZ")).toInt(), 0);

    // After the dismissal it saves; an employee without a dismissal date only brings the alert.
    suspend(QDate(2024, 7, 1), QDate(2024, 8, 31), true);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAWIESZ")).toInt(), 1);
    Employment(Employee(QStringLiteral("Otwarty"), QStringLiteral("Jan")), QStringLiteral("2024-01-01"), {});
    Ui->ExpectMessage(QStringLiteral("Ponieważ nie wszystkie daty zatrudnienia lub zwolnienia pracowników są wypełnione"));
    suspend(QDate(2024, 10, 1), QDate(2024, 11, 30), true);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAWIESZ")).toInt(), 2);
}

TEST_F(StaffTest, DeletingIsRefusedWhileATableNamesTheEmployeeElseItTakesHisRowsInOneGo)
{
    const int id = Employee(QStringLiteral("Usuwany"), QStringLiteral("Jan"));
    Employment(id, QStringLiteral("2024-01-01"), {});
    Db().Exec(QStringLiteral("insert into RACHUNEK_PRACOWNIKA (ID_RACHUNKU, ID_PRACOWNIKA, NUMER_RACHUNKU, LK) values "
                             "(601, :id, '109010140000071219812874', '61')"),
              {{QStringLiteral("id"), id}});
    Db().Exec(QStringLiteral("insert into ADRESY_PRACOWNIKA (ID_ADRESY_PRAC, ID_PRACOWNIKA, TYP_ADRESU, KP_DATA_OD) values "
                             "(601, :id, 'M', '2024-01-01')"),
              {{QStringLiteral("id"), id}});
    Db().Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (1, :f, '1/2024', "
                             "'2024-01-31')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA) values "
                             "(1, :id, 1, 1)"),
              {{QStringLiteral("id"), id}});

    TFPracownikB* list = OpenEmployees();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    Ui->ExpectMessage(QStringLiteral("Nie można usunąć pracownika Usuwany Jan. Pracownik jest wskazany w: listach płac."));
    list->BDel->click();
    EXPECT_EQ(Count(QStringLiteral("PRACOWNIK"), id), 1);

    Db().Exec(QStringLiteral("delete from KP_POZYCJA_LISTY_PLAC"));
    Db().Exec(QStringLiteral("insert into KP_PPK_PRACOWNIK (ID_PRACOWNIKA, DATA_PRZYSTAPIENIA) values (:id, '2024-01-01')"),
              {{QStringLiteral("id"), id}});
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    list->BDel->click();
    for (const char* table :
         {"PRACOWNIK", "KP_DANE_PRACOWNIKA", "RACHUNEK_PRACOWNIKA", "ADRESY_PRACOWNIKA", "KP_PPK_PRACOWNIK"})
        EXPECT_EQ(Count(QString::fromLatin1(table), id), 0) << table;
}

// "Pracujący w okresie" with March 2026 the accounting month: an employee counts when he was
// employed on some day of the period, in the period's own year, whatever the month numbers of his
// hiring and dismissal; the dismissed and the others have nodes of their own.
TEST_F(StaffTest, WorkingInAPeriodSelectsThoseEmployedOnSomeDayOfIt)
{
    Month(2026, 3);
    Employment(Employee(QStringLiteral("Grudniowy"), QStringLiteral("Jan")), QStringLiteral("2025-12-01"), {});
    Employment(Employee(QStringLiteral("Majowy"), QStringLiteral("Adam")), QStringLiteral("2023-01-10"),
               QStringLiteral("2024-05-31"));
    // Dismissed on the first day of March: he worked that day.
    Employment(Employee(QStringLiteral("Marcowy"), QStringLiteral("Ewa")), QStringLiteral("2025-01-01"),
               QStringLiteral("2026-03-01"));
    Employment(Employee(QStringLiteral("Kwietniowy"), QStringLiteral("Ola")), QStringLiteral("2026-04-01"), {});
    Employee(QStringLiteral("Bezdaty"), QStringLiteral("Jan")); // no employment row

    TFPracownikB* list = OpenEmployees();
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("Pracujący w okresie"));
    ASSERT_NE(head, nullptr);
    QStringList captions;
    for (int i = 0; i < head->childCount(); ++i)
        captions << head->child(i)->text(0);
    EXPECT_EQ(captions, (QStringList{"Bieżący tydzień", "Bieżący miesiąc", "Aktualny miesiąc", "Aktualny rok",
                                     "Dowolny miesiąc aktualnego roku", "Zwolniony (kiedykolwiek)", "Niezwolniony "}));
    struct Case
    {
        const char* node;
        QStringList surnames;
    };
    const Case cases[] = {
        {"Aktualny miesiąc", {"Grudniowy", "Marcowy"}},
        {"Marzec", {"Grudniowy", "Marcowy"}},
        {"Kwiecień", {"Grudniowy", "Kwietniowy"}},
        {"Aktualny rok", {"Grudniowy", "Kwietniowy", "Marcowy"}},
        {"Zwolniony (kiedykolwiek)", {"Majowy", "Marcowy"}},
        {"Niezwolniony ", {"Bezdaty", "Grudniowy", "Kwietniowy"}},
        // The months' own node gives no condition.
        {"Dowolny miesiąc aktualnego roku", {"Bezdaty", "Grudniowy", "Kwietniowy", "Majowy", "Marcowy"}},
    };
    for (const Case& c : cases) {
        ChooseAutoFilterValue(*list, QStringLiteral("Pracujący w okresie"), QString::fromUtf8(c.node));
        ListedKeys(*list);
        QStringList shown = Surnames(list);
        shown.sort();
        EXPECT_EQ(shown, c.surnames) << c.node;
    }
    list->close();

    // The week and the calendar month at a fixed moment: Sunday 15.03.2026 belongs to the week of
    // 16 to 22 March; the calendar month is that of the day, in its year.
    const QDateTime sunday(QDate(2026, 3, 15), QTime(10, 0));
    const QDate december(2025, 12, 1);
    struct Moment
    {
        int value;
        const char* hired;
        const char* dismissed;
        bool counted;
    };
    const Moment moments[] = {
        {10, "2026-03-22", nullptr, true},        {10, "2026-03-23", nullptr, false},
        {10, "2020-01-01", "2026-03-15", false},  {10, "2020-01-01", "2026-03-16", true},
        {20, "2026-03-31", nullptr, true},        {20, "2025-03-01", "2025-03-31", false},
        {20, "2024-02-01", "2026-03-01", true},   {30, "2025-12-31", nullptr, true},
        {30, "2024-12-01", "2024-12-31", false},  {200, "2025-12-31", "2026-01-01", true},
        {200, "2025-01-01", "2025-12-31", false},
    };
    for (const Moment& m : moments) {
        SQLInfo info;
        const QString condition = TFCOkresy::EmploymentCondition(m.value, sunday, m.value == 200 ? QDate(2026, 1, 1)
                                                                                                 : december,
                                                                 info);
        QVariantMap params = info.Params;
        params.insert(QStringLiteral("z"), QString::fromLatin1(m.hired));
        params.insert(QStringLiteral("w"), m.dismissed ? QVariant(QString::fromLatin1(m.dismissed))
                                                       : QVariant(QMetaType(QMetaType::QString)));
        const int count = Db().Scalar(QStringLiteral("select count(*) from (select cast(:z as varchar(10)) as "
                                                     "ZATRUDNIENIE_DATA, cast(:w as varchar(10)) as ZWOLNIENIE_DATA) D "
                                                     "where ") + condition,
                                      params)
                              .toInt();
        EXPECT_EQ(count == 1, m.counted) << m.value << ' ' << m.hired;
    }
}

} // namespace
