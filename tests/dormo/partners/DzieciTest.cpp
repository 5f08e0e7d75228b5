// The child relief: the list of children reached from "Dzieci udziałowców" with its rights and the
// surname similarity, the child form with its checks and its periods written in its transaction,
// the not-studying periods fitted to the reason and the birthdays, and the partner card's links to
// children and marriage periods.
#include <functional>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/companies/CompanyData.h"
#include "dormo/access/RightsModel.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/WybierzUsunFr.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/partners/DzieciB.h"
#include "dormo/partners/Dziecko.h"
#include "dormo/partners/DzieckoOkresy.h"
#include "dormo/partners/Udzialowiec.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/SqlFunctions.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "PartnerFixture.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"

namespace {

const QString kChildPassword = QStringLiteral("Haslo-dzieci-1");

void PressChildKey(QWidget* window, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

class ChildRelief : public PartnerWindows
{
protected:
    TFDzieciB* OpenList()
    {
        RunOfferedCommand(*Window, QStringLiteral("mDzieciUdzialowcow"));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFDzieciB*>(w))
                return list;
        ADD_FAILURE() << "The list of children did not open";
        return nullptr;
    }

    int AddChild(const QString& surname, const QString& name, const QDate& born)
    {
        return Db()
            .Scalar(QStringLiteral("insert into KP_DZIECI (NAZWISKO, IMIE, PESEL, DataUrodzenia, NaukaPo18) values "
                                   "(:n, :i, :p, :d, 1) returning ID"),
                    {{QStringLiteral("n"), surname},
                     {QStringLiteral("i"), name},
                     {QStringLiteral("p"), TWalidator::PESEL::Make(born, QStringLiteral("0002"))},
                     {QStringLiteral("d"), born}})
            .toInt();
    }

    // What another workstation sees committed: a connection of its own.
    int CommittedRows(const QString& table)
    {
        const QString sql = QStringLiteral("select count(*) from ") + table;
        if (TestsRunOnServer()) {
            TADOConnection other;
            other.SetConnectionString(Db().ConnectionString());
            return other.Scalar(sql).toInt();
        }
        int count = -1;
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other workstation"));
            other.setDatabaseName(DatabasePath());
            EXPECT_TRUE(other.open());
            QVariant handle = other.driver()->handle();
            dormo::db::InstallSqliteExtensions(*static_cast<void**>(handle.data()));
            QSqlQuery q(other);
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            if (q.next())
                count = q.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other workstation"));
        return count;
    }

};

TEST(ChildBirthdays, EighteenthAndTwentyFifthBirthdaysMoveALeapDayToTheTwentyEighth)
{
    const struct
    {
        QDate born;
        int years;
        QDate expected;
    } cases[] = {
        {QDate(2004, 5, 15), 18, QDate(2022, 5, 15)},
        {QDate(2004, 5, 15), 25, QDate(2029, 5, 15)},
        {QDate(2004, 2, 29), 18, QDate(2022, 2, 28)},
        {QDate(2004, 2, 29), 25, QDate(2029, 2, 28)},
        {QDate(2004, 2, 29), 20, QDate(2024, 2, 29)},
        {QDate(2030, 3, 1), -25, QDate(2005, 3, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RocznicaUrodzin(c.born, c.years), c.expected) << c.born.toString(Qt::ISODate).toStdString();
}

TEST_F(ChildRelief, ANewChildIsCheckedBeforeItIsSavedAndItsPeselFollowsTheBirthDate)
{
    TFDzieciB* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Dzieci udziałowców"));
    EXPECT_EQ(list->BInstynkt->toolTip(), QStringLiteral("Podobieństwo nazwisk    <F8>"));

    const QString peselOf1March = TWalidator::PESEL::Make(QDate(2010, 3, 1), QStringLiteral("0002"));
    const struct
    {
        QString surname, name, pesel;
        QDate born;
        QString refusal;
    } refusals[] = {
        {{}, {}, {}, QDate(2010, 3, 1), QStringLiteral("Proszę wpisać nazwisko")},
        {QStringLiteral("Kowalska"), {}, {}, QDate(2010, 3, 1), QStringLiteral("Proszę wpisać imie")},
        {QStringLiteral("Kowalska"), QStringLiteral("Anna"), {}, QDate(2010, 3, 1),
         QStringLiteral("Proszę wpisać numer PESEL")},
        {QStringLiteral("Kowalska"), QStringLiteral("Anna"), QStringLiteral("10030100021"), QDate(2010, 3, 1),
         QStringLiteral("Numer PESEL jest nieprawidłowy")},
    };
    bool opened = false;
    Ui->QueueForm<TFDziecko>([&](TFDziecko& form) {
        opened = true;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie danych dziecka"));
        EXPECT_EQ(form.EDataUrodzenia->date(), QDate::currentDate().addYears(-25));
        EXPECT_EQ(form.EPESEL->text(), QString());
        // "12" becomes the six date digits; eleven digits keep their last five.
        form.EPESEL->setText(QStringLiteral("12"));
        form.EDataUrodzenia->setDate(QDate(2010, 3, 1));
        EXPECT_EQ(form.EPESEL->text(), QStringLiteral("102301"));
        form.EPESEL->setText(QStringLiteral("44051401359"));
        form.EDataUrodzenia->setDate(QDate(2010, 3, 2));
        EXPECT_EQ(form.EPESEL->text(), QStringLiteral("10230201359"));
        for (const auto& r : refusals) {
            form.ENazwisko->setText(r.surname);
            form.EImie->setText(r.name);
            form.EDataUrodzenia->setDate(r.born);
            form.EPESEL->setText(r.pesel);
            Ui->ExpectMessage(r.refusal);
            form.BOK->click();
            EXPECT_TRUE(form.isVisible()) << r.refusal.toStdString();
        }
        EXPECT_EQ(form.LName->text(), QStringLiteral("Kowalska Anna"));
        // A whole valid PESEL typed gives the birth date it encodes, so the two cannot disagree.
        form.EDataUrodzenia->setDate(QDate(2010, 3, 2));
        form.EPESEL->setText(peselOf1March);
        EXPECT_EQ(form.EDataUrodzenia->date(), QDate(2010, 3, 1));
        EXPECT_EQ(form.EPESEL->text(), peselOf1March);
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(Joined(Db(), QStringLiteral("select NAZWISKO || ' ' || IMIE || ' ' || PESEL from KP_DZIECI")),
              QStringLiteral("Kowalska Anna ") + peselOf1March);
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nazwisko")), QStringList{QStringLiteral("Kowalska")});

    // Without the right to add, the list refuses before any form opens.
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.KartotOg.Dzieci.Dod'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DZIECI")).toInt(), 1);
}

TEST_F(ChildRelief, CancellingANewChildLeavesNeitherTheChildNorThePeriodsTypedMeanwhile)
{
    TFDzieciB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFDziecko>([&](TFDziecko& form) {
        form.EDataUrodzenia->setDate(QDate(2004, 5, 15));
        form.PageControl1->setCurrentWidget(form.tbNaukaPo18);
        Ui->QueueForm<TFDzieckoNieuk>([](TFDzieckoNieuk& period) {
            period.rgPrzyczyna->button(0)->click();
            period.EDataOd->setDate(QDate(2022, 9, 1));
            period.rgPrzyczyna->button(0)->click();
            period.BOK->click();
        });
        form.frDzieckoNieuk->BInsert->click();
        EXPECT_EQ(GridColumnTexts(form.frDzieckoNieuk->DBGrid, QStringLiteral("Przyczyna")),
                  QStringList{QStringLiteral("przerwa w nauce")});
        form.PageControl1->setCurrentWidget(form.TabSheet1);
        Ui->QueueForm<TFDzieckoRenta>([](TFDzieckoRenta& period) {
            period.EDataOd->setDate(QDate(2020, 5, 10));
            period.BOK->click();
        });
        form.frRentaZasilek->BInsert->click();
        EXPECT_EQ(GridColumnTexts(form.frRentaZasilek->DBGrid, QStringLiteral("Do dnia")),
                  QStringList{TFDzieckoOkres::NieOkreslono});
        // Nothing is committed while the form is open: a program stopped now leaves no row.
        EXPECT_EQ(CommittedRows(QStringLiteral("KP_DZIECI")), 0);
        EXPECT_EQ(CommittedRows(QStringLiteral("KP_DZIECKO_NIEUK")), 0);
        EXPECT_EQ(CommittedRows(QStringLiteral("KP_DZIECKO_RENTA")), 0);
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
    for (const char* table : {"KP_DZIECI", "KP_DZIECKO_NIEUK", "KP_DZIECKO_RENTA"})
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(table)).toInt(), 0)
            << table;
}

TEST_F(ChildRelief, SimilarSurnamesAreThoseOfThePartnerButForTheLastLetter)
{
    for (const char* surname : {"Kowalski", "Kowalska", "Kowal", "Kowalskiego", "Nowak", "O'Neila"})
        AddChild(QString::fromUtf8(surname), QStringLiteral("Ewa"), QDate(2010, 3, 1));
    TFDzieciB* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nazwisko")).size(), 6);
    PressChildKey(list, Qt::Key_F8);
    EXPECT_TRUE(list->BInstynkt->isChecked());
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nazwisko")),
              (QStringList{QStringLiteral("Kowalska"), QStringLiteral("Kowalski")}));
    PressChildKey(list, Qt::Key_F8);
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nazwisko")).size(), 6);

    // Closed with the button down, the list opens the next time filtered.
    PressChildKey(list, Qt::Key_F8);
    list->BClose->click();
    delete list;
    list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BInstynkt->isChecked());
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nazwisko")).size(), 2);

    // The partner's surname is a value: a quote works, and LIKE's own characters match themselves.
    const struct
    {
        QString partner;
        QStringList listed;
    } cases[] = {
        {QStringLiteral("O'Neill"), {QStringLiteral("O'Neila")}},
        {QStringLiteral("Kowa_ski"), {}},
        {QStringLiteral("KOWALSKA"), {QStringLiteral("Kowalska"), QStringLiteral("Kowalski")}},
    };
    for (const auto& c : cases) {
        TAktualnyUdzialowiec::Nazwisko = c.partner;
        list->BInstynktClick();
        EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nazwisko")), c.listed) << c.partner.toStdString();
    }
}

TEST_F(ChildRelief, NotStudyingPeriodsFitTheReasonAndTheChildsBirthdays)
{
    const struct
    {
        QDate born;
        int reason; // -1 none
        QDate start;
        QDate end; // invalid: as the reason fitted it
        QDate fittedStart, fittedEnd;
        QString refusal;
    } cases[] = {
        {QDate(2004, 5, 15), 0, QDate(2022, 3, 3), {}, QDate(2022, 5, 15), QDate(2022, 5, 31), {}},
        {QDate(2004, 5, 15), 1, QDate(2028, 3, 3), {}, QDate(2028, 1, 1), QDate(2028, 12, 31), {}},
        {QDate(2004, 5, 15), 1, QDate(2029, 3, 3), {}, QDate(2029, 1, 1), QDate(2029, 5, 15), {}},
        // An end after the 25th birthday is accepted, a start after it is not.
        {QDate(2004, 5, 15), 1, QDate(2029, 3, 3), QDate(2029, 8, 31), {}, {}, {}},
        {QDate(2004, 5, 15), 1, QDate(2029, 5, 16), QDate(2029, 8, 31), {}, {},
         QStringLiteral("Data początkowa nie może być późniejsza niż data ukończenia 25 lat przez dziecko")},
        // A child born on 29 February turns 18 on 28 February.
        {QDate(2004, 2, 29), 0, QDate(2022, 2, 28), QDate(2022, 2, 28), {}, {}, {}},
        {QDate(2004, 2, 29), 0, QDate(2022, 2, 27), QDate(2022, 2, 28), {}, {},
         QStringLiteral("Data początkowa nie może być wcześniejsza niż data ukończenia 18 lat przez uczące się "
                        "dziecko")},
        // No reason and an early start: only the date message.
        {QDate(2004, 5, 15), -1, QDate(2021, 1, 1), QDate(2021, 1, 31), {}, {},
         QStringLiteral("Data początkowa nie może być wcześniejsza niż data ukończenia 18 lat przez uczące się "
                        "dziecko")},
        {QDate(2004, 5, 15), -1, QDate(2023, 1, 1), QDate(2023, 1, 31), {}, {},
         QStringLiteral("Wybierz przyczynę zawieszenia prawa do ulgi")},
    };
    TFDzieciB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFDziecko>([&](TFDziecko& form) {
        form.PageControl1->setCurrentWidget(form.tbNaukaPo18);
        int saved = 0;
        for (const auto& c : cases) {
            const std::string name = c.born.toString(Qt::ISODate).toStdString() + " " +
                                     c.start.toString(Qt::ISODate).toStdString();
            form.EDataUrodzenia->setDate(c.born);
            Ui->QueueForm<TFDzieckoNieuk>([&](TFDzieckoNieuk& period) {
                if (c.fittedStart.isValid()) {
                    // Typed first, then fitted by the choice of the reason.
                    period.EDataOd->setDate(c.start);
                    period.rgPrzyczyna->button(c.reason)->click();
                    EXPECT_EQ(period.EDataOd->date(), c.fittedStart) << name;
                    EXPECT_EQ(period.EDataDo->date(), c.fittedEnd) << name;
                } else {
                    if (c.reason >= 0)
                        period.rgPrzyczyna->button(c.reason)->click();
                    period.EDataOd->setDate(c.start);
                    period.EDataDo->setDate(c.end);
                }
                const int shown = Ui->Messages().size();
                if (!c.refusal.isEmpty())
                    Ui->ExpectMessage(c.refusal);
                period.BOK->click();
                if (!c.refusal.isEmpty()) {
                    EXPECT_EQ(Ui->Messages().size(), shown + 1) << name;
                    EXPECT_TRUE(period.isVisible()) << name;
                    period.ResetTouched();
                    period.BAnuluj->click();
                } else {
                    ++saved;
                }
            });
            form.frDzieckoNieuk->BInsert->click();
        }
        EXPECT_EQ(GridColumnTexts(form.frDzieckoNieuk->DBGrid, QStringLiteral("Od dnia")).size(), saved);
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
}

TEST_F(ChildRelief, ThePartnerCardKeepsTheChildrenAndTheMarriagePeriods)
{
    const int child = AddChild(QStringLiteral("Kowalska"), QStringLiteral("Ewa"), QDate(2010, 3, 1));
    bool opened = false;
    Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
        opened = true;
        // A parent link needs a child; the child's birth date starts it, 18 years on ends it.
        Ui->QueueForm<TFDzieckoRodzic>([&](TFDzieckoRodzic& link) {
            EXPECT_EQ(link.windowTitle(), QStringLiteral("Dodawanie danych dziecka"));
            EXPECT_EQ(link.EUdzialPodatnika->Value(), 100.0);
            Ui->ExpectMessage(QStringLiteral("Wybierz dziecko z listy"));
            link.BOK->click();
            ASSERT_TRUE(link.isVisible());
            link.WybierzUsunDziecko->SetSelectedKey(QString::number(child));
            EXPECT_EQ(link.EDataOd->date(), QDate(2010, 3, 1));
            EXPECT_EQ(link.EDataDo->date(), QDate(2028, 3, 1));
            EXPECT_FALSE(link.cbDataDo->isChecked());
            EXPECT_EQ(link.EDataDo->text(), TFDzieckoOkres::NieOkreslono);
            link.EUdzialPodatnika->SetValue(50);
            link.BOK->click();
        });
        card.frDzieci->BInsert->click();
        EXPECT_EQ(GridColumnTexts(card.frDzieci->DBGrid, QStringLiteral("Nazwisko i imię")),
                  QStringList{QStringLiteral("KOWALSKA Ewa")});
        EXPECT_EQ(GridColumnTexts(card.frDzieci->DBGrid, QStringLiteral("Do dnia")), QStringList{TFDzieckoOkres::NieOkreslono});
        EXPECT_EQ(GridColumnTexts(card.frDzieci->DBGrid, QStringLiteral("% odlicz.")), QStringList{QStringLiteral("50,00%")});

        // A marriage period: ticking the box proposes the day after the start.
        Ui->QueueForm<TFDzieckoMalzonek>([&](TFDzieckoMalzonek& marriage) {
            marriage.EDataOd->setDate(QDate(2015, 6, 1));
            marriage.cbDataDo->click();
            EXPECT_EQ(marriage.EDataDo->date(), QDate(2015, 6, 2));
            marriage.EDataDo->setDate(QDate(2020, 6, 30));
            marriage.EDataOd->setDate(QDate(2021, 1, 1));
            Ui->ExpectMessage(QStringLiteral("Data końcowa nie może być wcześniejsza, niż data początkowa"));
            marriage.BOK->click();
            ASSERT_TRUE(marriage.isVisible());
            marriage.EDataOd->setDate(QDate(2015, 6, 1));
            marriage.BOK->click();
        });
        card.frMalzenstwo->BInsert->click();
        // Reopened, it shows its end with the box ticked.
        Ui->QueueForm<TFDzieckoMalzonek>([&](TFDzieckoMalzonek& marriage) {
            EXPECT_EQ(marriage.windowTitle(), QStringLiteral("Edycja danych"));
            EXPECT_TRUE(marriage.cbDataDo->isChecked());
            EXPECT_EQ(marriage.EDataDo->date(), QDate(2020, 6, 30));
            EXPECT_EQ(marriage.EDataOd->date(), QDate(2015, 6, 1));
            // An open end is no date: it is not compared with the start.
            marriage.cbDataDo->click();
            marriage.EDataOd->setDate(QDate(2030, 1, 1));
            marriage.BOK->click();
        });
        card.frMalzenstwo->BUpdate->click();
        EXPECT_EQ(GridColumnTexts(card.frMalzenstwo->DBGrid, QStringLiteral("Do dnia")), QStringList{TFDzieckoOkres::NieOkreslono});
        card.BOK->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mDaneOsobowe"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_DZIECKA || ' ' || coalesce(cast(DataDo as varchar(20)), 'NULL') || ' ' "
                                          "|| cast(cast(UdzialPodatnika as integer) as varchar(10)) from KP_DZIECI_RODZICE "
                                          "where ID_RODZICA = ") +
                            QString::number(Partner)),
              QString::number(child) + QStringLiteral(" NULL 50"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select coalesce(cast(DataDo as varchar(20)), 'NULL') from KP_DZIECKO_MALZONEK")),
              QStringLiteral("NULL"));
}

} // namespace
