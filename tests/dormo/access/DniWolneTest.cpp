// The days-off calendar as a user reaches it: the menu command, the list, the editor and what
// ends up in the table.
#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

#include "HistoryFixture.h"
#include "../mainwindow/WizardCompany.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "platform/base/Context.h"
#include "dormo/access/DniWolne.h"
#include "platform/grid/WFDBGrid.h"
#include "support/QtPrinters.h"

namespace {

class DniWolneTest : public HistoryFixture
{
protected:
    void SetUp() override
    {
        HistoryFixture::SetUp();
        // A company entered through the context switch and worked in June 2024, unless the case
        // stays outside every company, as the program starts.
        if (InACompany) {
            RegisterCompanies();
            RegisterContextCommands();
            Company = MakeWizardCompany(QStringLiteral("Kalendarz")).first;
            Window->SwitchContext(2, Company, true);
            ASSERT_EQ(Ctx->GetState(), TContext::Company);
            Window->SetCurrentMonth(2024, 6);
            ASSERT_EQ(MiesiacAktualny.Rok, 2024);
        }
        ASSERT_EQ(MiesiacAktualny.Rok, InACompany ? 2024 : 0);
        // The calendar starts from the seeded public holidays; these cases lay out their own days.
        Db().Exec(QStringLiteral("delete from KP_DNI_WOLNE"));
        Run(QStringLiteral("mListaDniWolnych"));
        List = OpenList<TFDniWolneB>(TFDniWolneB::DaysOffKind);
        ASSERT_NE(List, nullptr);
    }

    QStringList Stored()
    {
        QStringList dates;
        const auto rows = Db().Query(QStringLiteral("select DataWolna from KP_DNI_WOLNE order by DataWolna"));
        for (; rows && !rows->AtEnd(); rows->Next())
            dates << rows->Value(0).toString();
        return dates;
    }
    // What the list's "Data" cell shows on the current row.
    QString ShownDay()
    {
        // The cell's text as the list shows it, then as the list's drawing turns it.
        TWFGridModel* model = List->DBGrid->Model();
        QString text = model->index(List->DBGrid->CurrentRow(), 0).data().toString();
        QImage image(100, 20, QImage::Format_ARGB32);
        QPainter painter(&image);
        List->DBGrid->OnDrawCell(*List->DBGrid, 0, text, QRect(0, 0, 100, 20), painter);
        return text;
    }
    static std::function<void(TFDniWolne&)> Enter(QDate date, bool everyYear)
    {
        return [date, everyYear](TFDniWolne& form) {
            form.EDataWolna->setDate(date);
            form.cbCoRoku->setChecked(everyYear);
            form.BOK->click();
        };
    }

    // The company's books reach back to the year (a ledger numbered monthly, with its opening
    // stock-taking), which the status bar's month panel then moves to. The company is entered
    // again in the new year, which closes the list: it is opened again from the menu.
    void MonthOfEarlierYear(int year, int month)
    {
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:f, :r, 1)"),
                  {{QStringLiteral("f"), Company}, {QStringLiteral("r"), year}});
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, Rok, TRYB_NUMERACJI, NUMER_STARTOWY) "
                                 "values (:f, :r, 0, 1)"),
                  {{QStringLiteral("f"), Company}, {QStringLiteral("r"), year}});
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID_FIRMY, Numer, DATA) values (:f, 'BO', :d)"),
                  {{QStringLiteral("f"), Company}, {QStringLiteral("d"), QStringLiteral("%1-01-01").arg(year)}});
        ASSERT_TRUE(Window->CanChangeYear(year, month));
        Window->SetCurrentMonth(year, month);
        ASSERT_EQ(MiesiacAktualny.Rok, year);
        Run(QStringLiteral("mListaDniWolnych"));
        List = OpenList<TFDniWolneB>(TFDniWolneB::DaysOffKind);
        ASSERT_NE(List, nullptr);
    }

    bool InACompany = true;
    int Company = 0;
    TFDniWolneB* List = nullptr;
};

// The program signed in and no company entered yet: there is no accounting month.
class DniWolneOutsideTest : public DniWolneTest
{
public:
    DniWolneOutsideTest() { InACompany = false; }
};

TEST_F(DniWolneTest, ARecurringDayIsStoredIn1980ListedForAllYearsAndEditedInTheAccountingYear)
{
    Ui->QueueForm<TFDniWolne>([](TFDniWolne& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodanie daty"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("Dzień wolny"));
        EXPECT_EQ(form.EDataWolna->date(), QDate::currentDate());
        EXPECT_FALSE(form.cbCoRoku->isChecked());
        Enter(QDate(2023, 12, 25), true)(form);
    });
    List->BInsert->click();
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("1980-12-25")});
    EXPECT_EQ(ShownDay(), QStringLiteral("[wszystkie lata] 25.12"));

    // Edited in an accounting month of 2024 and saved unchanged.
    Ui->QueueForm<TFDniWolne>([](TFDniWolne& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja daty"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("Dzień wolny"));
        EXPECT_EQ(form.EDataWolna->date(), QDate(2024, 12, 25));
        EXPECT_TRUE(form.cbCoRoku->isChecked());
        form.BOK->click();
    });
    List->BUpdate->click();
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("1980-12-25")});

    // Unticked: a day of this year only.
    Ui->QueueForm<TFDniWolne>([](TFDniWolne& form) {
        form.cbCoRoku->setChecked(false);
        form.BOK->click();
    });
    List->BUpdate->click();
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("2024-12-25")});
    EXPECT_EQ(ShownDay(), QStringLiteral("25.12.2024"));
}

TEST_F(DniWolneTest, DatesAsTypedAndTheRecurring29February)
{
    struct Case
    {
        const char* what;
        QDate typed;
        bool everyYear;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"one-time day", QDate(2024, 11, 11), false, "2024-11-11", "11.11.2024"},
        {"typed in 1980", QDate(1980, 5, 1), false, "1980-05-01", "[wszystkie lata] 01.05"},
        {"29 February every year", QDate(2024, 2, 29), true, "1980-02-29", "[wszystkie lata] 29.02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Db().Exec(QStringLiteral("delete from KP_DNI_WOLNE"));
        List->RefreshGrid();
        Ui->QueueForm<TFDniWolne>(Enter(c.typed, c.everyYear));
        List->BInsert->click();
        EXPECT_EQ(Stored(), QStringList{QString::fromLatin1(c.stored)});
        EXPECT_EQ(ShownDay(), QString::fromLatin1(c.shown));
    }

    // The recurring 29 February opened in a common year shows the 28th, still every year, and
    // saved unchanged it stays the 29th.
    ASSERT_NO_FATAL_FAILURE(MonthOfEarlierYear(2023, 3));
    Ui->QueueForm<TFDniWolne>([](TFDniWolne& form) {
        EXPECT_EQ(form.EDataWolna->date(), QDate(2023, 2, 28));
        EXPECT_TRUE(form.cbCoRoku->isChecked());
        form.BOK->click();
    });
    List->BUpdate->click();
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("1980-02-29")});
}

TEST_F(DniWolneOutsideTest, OutsideACompanyARecurringDayIsEditedInTheCurrentYearAndKeepsItsDay)
{
    Db().Exec(QStringLiteral("insert into KP_DNI_WOLNE (DataWolna) values ('1980-12-24')"));
    List->RefreshGrid();
    Ui->QueueForm<TFDniWolne>([](TFDniWolne& form) {
        EXPECT_EQ(form.EDataWolna->date(), QDate(QDate::currentDate().year(), 12, 24));
        EXPECT_TRUE(form.cbCoRoku->isChecked());
        form.BOK->click();
    });
    List->BUpdate->click();
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("1980-12-24")});
}

TEST_F(DniWolneTest, ADateEnteredTwiceIsRefusedAndTheFormStaysOpen)
{
    Db().Exec(QStringLiteral("insert into KP_DNI_WOLNE (DataWolna) values ('2024-11-11'), ('1980-12-25')"));
    List->RefreshGrid();
    const struct
    {
        QDate typed;
        bool everyYear;
    } cases[] = {{QDate(2024, 11, 11), false}, {QDate(2031, 12, 25), true}};
    for (const auto& c : cases) {
        bool shownAgain = false;
        Ui->ExpectMessage(QStringLiteral("Ta data została już wprowadzona"));
        Ui->QueueForm<TFDniWolne>(Enter(c.typed, c.everyYear));
        Ui->QueueForm<TFDniWolne>([&shownAgain, &c](TFDniWolne& form) {
            shownAgain = form.EDataWolna->date() == c.typed;
            form.BAnuluj->click();
        });
        List->BInsert->click();
        EXPECT_TRUE(shownAgain);
        EXPECT_EQ(Stored(), (QStringList{QStringLiteral("1980-12-25"), QStringLiteral("2024-11-11")}));
    }
}

} // namespace
