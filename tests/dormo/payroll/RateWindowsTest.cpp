// The rate tables a user keeps from "Kartoteki": the common ZUS rates with their questions about
// the 2022 health contribution, the company's own accident rate and how the rates of a date are
// loaded with it, the income-tax scales of the years with their flat rates, and the company's
// ZUS settlement kind on the company form.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "dormo/companies/Firma.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/payroll/PayrollWindows.h"
#include "dormo/payroll/RodzajRozliczeniaZUS.h"
#include "dormo/payroll/StawkaPD.h"
#include "dormo/payroll/StawkaZUS.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "support/GridTexts.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class RateWindowsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterPayrollRates();
        SetUpDone();
    }
    void TearDown() override
    {
        for (QWidget* window : OpenChildWindows())
            delete window;
        SignedInCompany::TearDown();
    }

    template <class List> List* Open(const char* command)
    {
        RunCommand(QString::fromLatin1(command));
        for (QWidget* window : OpenChildWindows())
            if (auto* list = qobject_cast<List*>(window))
                return list;
        ADD_FAILURE() << command << " opened no list";
        return nullptr;
    }
    void Refuse(const QString& code)
    {
        Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = :kod"), {{QStringLiteral("kod"), code}});
    }
    static QStringList Column(TWFDBGrid* grid, const QString& title) { return GridColumnTexts(grid, title); }
    QVariant RateId(const char* date)
    {
        return Db().Scalar(QStringLiteral("select ID from kp_stawka_zus where DATA_OD = :d"),
                           {{QStringLiteral("d"), QString::fromLatin1(date)}});
    }
    static TDateTime Day(int year, int month, int day) { return TDateTime(QDate(year, month, day)); }
    static QDate FirstOfThisMonth()
    {
        const QDate today = QDate::currentDate();
        return QDate(today.year(), today.month(), 1);
    }
};

TEST_F(RateWindowsTest, TheCommonRatesListTheSeededRowsByDateAndEachOperationAsksItsRight)
{
    TFStawkaZUSB* list = Open<TFStawkaZUSB>("mStawkiZUSWspolne");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Stawki ZUS (wspólne)"));
    const QStringList dates = Column(list->DBGrid, QStringLiteral("Data"));
    ASSERT_GE(dates.size(), 21);
    EXPECT_EQ(dates.first(), QStringLiteral("01.01.2012"));
    EXPECT_EQ(dates.mid(1, 2), (QStringList{QStringLiteral("01.02.2012"), QStringLiteral("01.04.2012")}));
    EXPECT_EQ(Column(list->DBGrid, QStringLiteral("Wynagr. minimalne")).first(), QStringLiteral("1 500,00").replace(u' ', QChar(0xA0)))
        << Column(list->DBGrid, QStringLiteral("Wynagr. minimalne")).first().toStdString();
    ASSERT_TRUE(list->DBGrid->LocateKey(RateId("2024-07-01")));

    const struct
    {
        const char* suffix;
        const char* text;
        QPushButton* TFStawkaZUSB::*button;
    } operations[] = {{".Dod", "Dodawanie", &TFStawkaZUSB::BInsert},
                      {".Edy", "Edycja", &TFStawkaZUSB::BUpdate},
                      {".Usu", "Usuwanie", &TFStawkaZUSB::BDel}};
    const int rows = Db().Scalar(QStringLiteral("select count(*) from kp_stawka_zus")).toInt();
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.suffix);
        Refuse(QStringLiteral("KP.KartotOg.StZusWsp") + QString::fromLatin1(operation.suffix));
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Kartoteki ogólne / Stawki ZUS "
                                         "współpracujących / ") +
                          QString::fromLatin1(operation.text) + u'"');
        (list->*operation.button)->click();
    }
    // No form was shown and nothing changed.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from kp_stawka_zus")).toInt(), rows);
}

// The two questions of 2022 on OK, by the row's date, health deduction and cost limit; each row
// added through the list's form, every question answered "Tak".
TEST_F(RateWindowsTest, SavingARowAsksAboutTheHealthContributionOf2022ByItsDate)
{
    TFStawkaZUSB* list = Open<TFStawkaZUSB>("mStawkiZUSWspolne");
    ASSERT_NE(list, nullptr);
    const QString deduction =
        QStringLiteral("Od 1 stycznia 2022 składka zdrowotna odliczona wynosi 0%.\nCzy zmienić wartość na 0?");
    const QString limit = QStringLiteral("Do 31 maja 2022 limit zaliczenia składki zdrowotnej do kosztów uzyskania "
                                         "przychodów wynosi 0.\nCzy zmienić wartość na 0?");
    const struct
    {
        QDate date;
        double deducted, limit;
        QStringList asked;
        double savedDeducted, savedLimit;
    } cases[] = {
        {QDate(2021, 3, 1), 7.75, 0.0, {}, 7.75, 0.0},
        // "Tak" to the first question ends the check: the limit stays.
        {QDate(2022, 3, 1), 7.75, 500.0, {deduction}, 0.0, 500.0},
        {QDate(2022, 5, 31), 0.0, 500.0, {limit}, 0.0, 0.0},
        {QDate(2022, 6, 1), 0.0, 500.0, {}, 0.0, 500.0},
    };
    const bool copies = UserPreferences::DodanieKopiuje;
    UserPreferences::DodanieKopiuje = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const qsizetype before = TestMessages().size();
        Ui->QueueForm<TFStawkaZUS>([&](TFStawkaZUS& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowych stawek ZUS"));
            form.EData_Od->setDate(c.date);
            EXPECT_FALSE(form.LabelName->isHidden());
            EXPECT_EQ(form.LabelName->text(), QStringLiteral("Data rozpoczęcia obowiązywania stawek:"));
            EXPECT_EQ(form.LName->text(), c.date.toString(QStringLiteral("dd.MM.yyyy")));
            form.EEmerytalne->SetValue(19.52);
            form.EZdrowotne2->SetValue(c.deducted);
            form.ELimitOdliczeniaZUSZ->SetValue(c.limit);
            for (const QString& question : c.asked)
                Ui->QueueAnswer(question, IDYES);
            form.BOK->click();
            EXPECT_FALSE(form.isVisible());
        });
        list->BInsert->click();
        EXPECT_EQ(TestMessages().mid(before), c.asked);
        const auto row = Db().Query(QStringLiteral("select ZDROWOTNE_O, LimitOdliczeniaZUSZ, EMERYTALNE from "
                                                   "kp_stawka_zus where DATA_OD = :d order by ID desc"),
                                    {{QStringLiteral("d"), c.date.toString(Qt::ISODate)}});
        ASSERT_FALSE(row->AtEnd());
        EXPECT_DOUBLE_EQ(row->Value(0).toDouble(), c.savedDeducted);
        EXPECT_DOUBLE_EQ(row->Value(1).toDouble(), c.savedLimit);
        EXPECT_DOUBLE_EQ(row->Value(2).toDouble(), 19.52);
    }
    UserPreferences::DodanieKopiuje = copies;
}

TEST_F(RateWindowsTest, AnAddCopyingTheSelectedRowStartsWithItsRatesInThisMonth)
{
    TFStawkaZUSB* list = Open<TFStawkaZUSB>("mStawkiZUSWspolne");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(RateId("2024-07-01")));
    const bool copies = UserPreferences::DodanieKopiuje;
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy);
        UserPreferences::DodanieKopiuje = copy;
        Ui->QueueForm<TFStawkaZUS>([&](TFStawkaZUS& form) {
            EXPECT_EQ(form.EData_Od->date(), FirstOfThisMonth());
            EXPECT_EQ(form.EPlaca_Minimalna->Value(), copy ? 4300.0 : 0.0);
            EXPECT_EQ(form.EEmerytalne->Value(), copy ? 19.52 : 0.0);
            EXPECT_EQ(form.EWynagrodzenie_Za_IV_Kw->Value(), copy ? 7767.85 : 0.0);
            EXPECT_EQ(form.lbPrognozowaneWynagrodzenie->text(),
                      QStringLiteral("Prognozowane przeciętne wynagrodzenie na rok ") +
                          QString::number(FirstOfThisMonth().year()));
            form.BAnuluj->click();
        });
        list->BInsert->click();
    }
    UserPreferences::DodanieKopiuje = copies;
    EXPECT_TRUE(RateId(qPrintable(FirstOfThisMonth().toString(Qt::ISODate))).isNull());
}

// The rows serve every company, yet one dated in a locked month of the current company is kept,
// the current row and the marked ones alike.
TEST_F(RateWindowsTest, ARowInALockedMonthOfTheCompanyIsNotDeleted)
{
    TFStawkaZUSB* list = Open<TFStawkaZUSB>("mStawkiZUSWspolne");
    ASSERT_NE(list, nullptr);
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, "
                             "'2024-07-01')"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Refuse(QStringLiteral("KP.Narz.EdyOkrZablok"));
    ASSERT_TRUE(list->DBGrid->LocateKey(RateId("2024-07-01")));
    Ui->ExpectMessage(QStringLiteral("Wybrany zapis (zapisy) znajduje się w okresie zablokowanym"));
    list->BDel->click();
    list->DBGrid->SetMarkedKeys({RateId("2024-01-01").toString(), RateId("2024-07-01").toString()});
    Ui->ExpectMessage(QStringLiteral("Wśród zaznaczonych zapisów znaleziono takie, których data znajduje się w "
                                     "okresie zablokowanym"));
    list->BDel->click();
    EXPECT_FALSE(RateId("2024-07-01").isNull());
    EXPECT_FALSE(RateId("2024-01-01").isNull());

    // A row of an open month goes.
    list->DBGrid->SetMarkedKeys({});
    ASSERT_TRUE(list->DBGrid->LocateKey(RateId("2024-01-01")));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranej stawki?"), IDYES);
    list->BDel->click();
    EXPECT_TRUE(RateId("2024-01-01").isNull());
}

// The company's own rate entered in its list of "Kartoteki", then the rates of dates read as a
// payroll calculation reads them.
TEST_F(RateWindowsTest, TheCompanysOwnAccidentRateReplacesTheCommonOneFromItsDate)
{
    TFStawkaWypadkowegoB* list = Open<TFStawkaWypadkowegoB>("mStawkiZUSIndywidualne");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Stawki ubezp. wypadkowego (dla tej firmy)"));
    Ui->QueueForm<TFStawkaWypadkowego>([](TFStawkaWypadkowego& form) {
        form.EData_Od->setDate(QDate(2025, 4, 1));
        form.EWartosc->SetValue(0.93);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    EXPECT_EQ(Column(list->DBGrid, QStringLiteral("Obowiązuje od")), QStringList{QStringLiteral("01.04.2025")});
    EXPECT_DOUBLE_EQ(TStawkiZUS(Day(2025, 3, 31)).Wypadkowe, 1.67);
    EXPECT_DOUBLE_EQ(TStawkiZUS(Day(2025, 4, 1)).Wypadkowe, 0.93);

    // An older own rate, and a common row of 2002: the own rate applies from 2003 on only, then
    // also where it is older than the common row.
    Db().Exec(QStringLiteral("insert into kp_stawka_wypadkowa (id_firmy, Data_OD, wartosc) values (:f, '2002-06-01', "
                             "0.50)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Db().Exec(QStringLiteral("insert into kp_stawka_zus (DATA_OD, EMERYTALNE, WYPADKOWE, Wynagrodzenie_Minimalne) "
                             "values ('2002-09-01', 19.52, 2.00, 760)"));
    // Two rows of one date: the one written later holds, on either engine.
    for (const char* minimum : {"5000", "5100"})
        Db().Exec(QStringLiteral("insert into kp_stawka_zus (DATA_OD, WYPADKOWE, Wynagrodzenie_Minimalne) values "
                                 "('2031-01-01', 1.67, %1)")
                      .arg(QString::fromLatin1(minimum)));
    const struct
    {
        TDateTime date;
        double accident, minimum;
    } cases[] = {
        {Day(2002, 12, 31), 2.00, 760.00}, {Day(2003, 1, 1), 0.50, 760.00},
        {Day(2024, 6, 30), 0.50, 4242.00}, {Day(2024, 7, 1), 0.50, 4300.00},
        {Day(2025, 3, 31), 0.50, 4666.00}, {Day(2025, 4, 1), 0.93, 4666.00},
        {Day(2031, 1, 1), 0.93, 5100.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.Date().toString(Qt::ISODate).toStdString());
        const TStawkiZUS rates(c.date);
        EXPECT_DOUBLE_EQ(rates.Wypadkowe, c.accident);
        EXPECT_DOUBLE_EQ(rates.Wynagrodzenie_Minimalne, c.minimum);
        EXPECT_EQ(rates.Data, c.date);
    }
}

// A date without rates, or rates that cannot be read, stops what is being calculated; the
// record keeps the rates and the date it had.
TEST_F(RateWindowsTest, NoRatesAtTheDateStopTheCalculationAndKeepTheRecord)
{
    TStawkiZUS rates(Day(2024, 7, 1));
    rates.UstawDate(Day(2024, 7, 1));
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken);
        if (broken)
            Db().Exec(QStringLiteral("alter table kp_stawka_wypadkowa rename to kp_stawka_wypadkowa_x"));
        try {
            rates.UstawDate(broken ? Day(2024, 1, 1) : Day(2011, 12, 31));
            ADD_FAILURE() << "the rates loaded";
        } catch (const EQuenta& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!"));
        }
        EXPECT_EQ(rates.Data, Day(2024, 7, 1));
        EXPECT_DOUBLE_EQ(rates.Wynagrodzenie_Minimalne, 4300.00);
    }
    EXPECT_FALSE(NewLogLines().filter(QStringLiteral("StawkiZUS::Wczytaj")).isEmpty());
    Db().Exec(QStringLiteral("alter table kp_stawka_wypadkowa_x rename to kp_stawka_wypadkowa"));

    TStawkiZUS copy;
    copy.Data = Day(2020, 1, 1);
    TStawkiZUS::KopiujStawki(copy, rates);
    EXPECT_EQ(copy.Data, Day(2020, 1, 1));
    EXPECT_DOUBLE_EQ(copy.Wynagrodzenie_Minimalne, 4300.00);
    EXPECT_DOUBLE_EQ(copy.Emerytalne, 19.52);
}

// --- income-tax scales --------------------------------------------------------------------------

TEST_F(RateWindowsTest, TheScaleListShowsYearsFromZeroAndWarnsBeforeEditing2022)
{
    Db().Exec(QStringLiteral("insert into KP_STAWKA_PD (ROK, WARTOSC_OD, STAWKA, WARTOSC_PLUS) values (2032, 1000, 12, "
                             "0)"));
    TFStawkaPDB* list = Open<TFStawkaPDB>("mStawkiPodatkuDochodowego");
    ASSERT_NE(list, nullptr);
    const QStringList years = Column(list->DBGrid, QStringLiteral("Rok"));
    EXPECT_TRUE(years.contains(QStringLiteral("2022")));
    EXPECT_FALSE(years.contains(QStringLiteral("2032")));
    ASSERT_TRUE(list->DBGrid->LocateKey(2022));
    Ui->QueueAnswer(QStringLiteral("W przypadku roku 2022 nie należy zmieniać stawki 17% na 12%, jak wynikałoby to z "
                                   "ustaw związanych z Polskim Ładem.\nProgram w tym roku zmienia stawkę podatku "
                                   "automatycznie w zależności od daty listy płac, rachunku umowy cywilno-prawnej itd."),
                    IDOK);
    Ui->QueueForm<TFStawkiPD>([&](TFStawkiPD& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja zestawu stawek podatku dochodowego"));
        EXPECT_EQ(form.ERok->value(), 2022);
        EXPECT_FALSE(form.ERok->isEnabled());
        EXPECT_EQ(Column(form.frProgi->DBGrid, QStringLiteral("Stawka")),
                  (QStringList{QStringLiteral("12,00"), QStringLiteral("32,00")}));
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(TestMessages().size(), 1);
}

// A new year: the threshold form refuses years up to 2000, OK refuses a year without a threshold
// from 0, and a year without flat rates saves their row of nulls.
TEST_F(RateWindowsTest, ANewYearNeedsAThresholdFromZeroAndKeepsItsFlatRatesEmpty)
{
    TFStawkaPDB* list = Open<TFStawkaPDB>("mStawkiPodatkuDochodowego");
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFStawkiPD>([&](TFStawkiPD& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego zestawu stawek podatku dochodowego"));
        EXPECT_EQ(form.ERok->maximum(), QDate::currentDate().year() + 5);
        for (const int year : {0, 2000}) {
            form.ERok->setValue(year);
            Ui->QueueAnswer(QStringLiteral("Uwaga!\nWybierz rok większy od 2000"), IDOK);
            form.frProgi->BInsert->click();
        }
        form.ERok->setValue(2030);
        for (int n = 0; n < 9; ++n) {
            EXPECT_FALSE(form.CStawka[size_t(n)]->isEnabled()) << n;
            EXPECT_FALSE(form.EStawka[size_t(n)]->isEnabled()) << n;
            EXPECT_EQ(form.LStawka[size_t(n)]->text(), QStringLiteral("-")) << n;
        }
        const auto threshold = [&](double from, double rate, double plus) {
            Ui->QueueForm<TFStawkaPD>([=](TFStawkaPD& one) {
                EXPECT_EQ(one.windowTitle(), QStringLiteral("Dodawanie nowej stawki"));
                one.EWartosc_Od->SetValue(from);
                one.EStawka->SetValue(rate);
                one.EWartosc_Plus->SetValue(plus);
                one.BOK->click();
            });
            form.frProgi->BInsert->click();
        };
        threshold(120000, 32, 10800);
        EXPECT_FALSE(form.ERok->isEnabled());
        Ui->QueueAnswer(QStringLiteral("Brak progu zaczynającego się od wartości 0"), IDOK);
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        threshold(0, 12, -3600);
        EXPECT_EQ(Column(form.frProgi->DBGrid, QStringLiteral("OD")).size(), 2);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_STAWKA_PD where ROK = 2030")).toInt(), 2);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_STAWKA_RYCZALTU where ROK = 2030 and STAWKA1 is null "
                                         "and STAWKA5 is null and STAWKA9 is null")).toInt(),
              1);
    EXPECT_TRUE(Column(list->DBGrid, QStringLiteral("Rok")).contains(QStringLiteral("2030")));

    // "Anuluj" leaves no threshold of the year it entered.
    Ui->QueueForm<TFStawkiPD>([&](TFStawkiPD& form) {
        form.ERok->setValue(2029);
        Ui->QueueForm<TFStawkaPD>([](TFStawkaPD& one) {
            one.EStawka->SetValue(12);
            one.BOK->click();
        });
        form.frProgi->BInsert->click();
        EXPECT_EQ(Column(form.frProgi->DBGrid, QStringLiteral("OD")).size(), 1);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_STAWKA_PD where ROK = 2029")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_STAWKA_RYCZALTU where ROK = 2029")).toInt(), 0);
}

// The flat rates of a year with a row: a rate without a text is never editable and stays null,
// an unticked rate is saved as null, a changed one as typed.
TEST_F(RateWindowsTest, TheFlatRatesOfAYearSaveWhatIsTickedAndNullsTheRest)
{
    TFStawkaPDB* list = Open<TFStawkaPDB>("mStawkiPodatkuDochodowego");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(2021));
    Ui->QueueForm<TFStawkiPD>([&](TFStawkiPD& form) {
        EXPECT_FALSE(form.CStawka[4]->isEnabled());
        EXPECT_EQ(form.LStawka[4]->text(), QStringLiteral("-"));
        EXPECT_EQ(form.LStawka[0]->text(), QStringLiteral("Usługi, najem do 100 000 zł"));
        EXPECT_TRUE(form.CStawka[8]->isChecked());
        EXPECT_EQ(form.EStawka[8]->Value(), 15.0);
        form.CStawka[8]->click();
        EXPECT_FALSE(form.EStawka[8]->isEnabled());
        EXPECT_EQ(form.EStawka[8]->Value(), 0.0);
        form.EStawka[0]->SetValue(8.0);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BUpdate->click();
    const auto row = Db().Query(QStringLiteral("select STAWKA1, STAWKA5, STAWKA9, STAWKA3 from KP_STAWKA_RYCZALTU where "
                                               "ROK = 2021"));
    ASSERT_FALSE(row->AtEnd());
    EXPECT_DOUBLE_EQ(row->Value(0).toDouble(), 8.0);
    EXPECT_TRUE(row->Value(1).isNull());
    EXPECT_TRUE(row->Value(2).isNull());
    EXPECT_DOUBLE_EQ(row->Value(3).toDouble(), 3.0);
}

// --- the settlement kind on the company form ----------------------------------------------------

TEST_F(RateWindowsTest, TheCompanyFormKeepsOneSettlementKindAYearAndAsksBeforeChangingOneWithLists)
{
    EXPECT_EQ(TAktualnaFirma::GetRCA(Day(2024, 6, 30)), -1);
    const auto addYear = [this](TFFirma& company, int year, bool above, const QString& refusal) {
        Ui->QueueForm<TFRodzajRozliczeniaZUS>([=, this](TFRodzajRozliczeniaZUS& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie daty"));
            EXPECT_EQ(form.ItemIndex(), 0);
            form.dtMiesiacRok->csRok->SetValue(year);
            (above ? form.rbPowyzej20 : form.rbDo20)->setChecked(true);
            if (!refusal.isEmpty())
                Ui->QueueAnswer(refusal, IDOK);
            form.BOK->click();
            EXPECT_EQ(form.isVisible(), !refusal.isEmpty());
            if (form.isVisible()) {
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                form.BAnuluj->click();
            }
        });
        company.frRozliczeniaZUS->BInsert->click();
    };
    const auto change = [this](TFFirma& company, int year, bool above, int answer) {
        ASSERT_TRUE(company.frRozliczeniaZUS->DBGrid->LocateKey(
            Db().Scalar(QStringLiteral("select ID from KP_RCA_HISTORIA where DataOd = :d"),
                        {{QStringLiteral("d"), QStringLiteral("%1-01-01").arg(year)}})));
        Ui->QueueForm<TFRodzajRozliczeniaZUS>([=, this](TFRodzajRozliczeniaZUS& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja roku"));
            (above ? form.rbPowyzej20 : form.rbDo20)->setChecked(true);
            if (answer != 0)
                Ui->QueueAnswer(QStringLiteral("W firmie istnieją już listy płac z datą późniejszą"), answer);
            form.BOK->click();
            EXPECT_EQ(form.isVisible(), answer == IDNO);
            if (form.isVisible()) {
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                form.BAnuluj->click();
            }
        });
        company.frRozliczeniaZUS->BUpdate->click();
    };
    Ui->QueueForm<TFFirma>([&](TFFirma& company) {
        company.OtworzSekcje(u'Z');
        addYear(company, 2024, false, {});
        addYear(company, 2024, true, QStringLiteral("W bazie istnieje już wpis za ten okres"));
        addYear(company, 2023, true, {});
        EXPECT_EQ(Column(company.frRozliczeniaZUS->DBGrid, QStringLiteral("Od roku")),
                  (QStringList{QStringLiteral("2023"), QStringLiteral("2024")}));
        EXPECT_EQ(Column(company.frRozliczeniaZUS->DBGrid, QStringLiteral("Liczba pracowników")),
                  (QStringList{QStringLiteral("> 20"), QStringLiteral("<= 20")}));
        // Without payroll lists a change asks nothing; with one dated in the year it asks first.
        change(company, 2024, true, 0);
        DataM->EditConnection->Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID_FIRMY, DATA_LISTY) values (:f, "
                                                   "'2024-03-31')"),
                                    {{QStringLiteral("f"), TAktualnaFirma::ID}});
        change(company, 2024, false, IDNO);
        change(company, 2024, false, IDYES);
        company.BOK->click();
        EXPECT_FALSE(company.isVisible());
    });
    RunCommand(QStringLiteral("mDaneFirmy"));
    const struct
    {
        TDateTime date;
        int rca;
    } cases[] = {{Day(2022, 12, 31), -1}, {Day(2023, 1, 1), 1}, {Day(2023, 12, 31), 1}, {Day(2024, 1, 1), 0},
                 {Day(2026, 5, 1), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TAktualnaFirma::GetRCA(c.date), c.rca) << c.date.Date().toString(Qt::ISODate).toStdString();
}

} // namespace
