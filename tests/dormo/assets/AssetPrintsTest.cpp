// The register's printouts and chart as a user reaches them from "Ewidencja środków trwałych":
// "&Drukuj" offers the register, an asset's card, the yearly write-offs and (by year) the use of
// the one-off limit, each behind its own right; "&Grafika" draws the chosen months' booked
// depreciation.
#include <memory>

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/assets/Assets.h"
#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/SumowanieAmortyzacji.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/MiesiacRok.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/ledger/WykresRoczny.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Printer.h"
#include "support/ClerkRights.h"
#include "support/OpenedList.h"
#include "support/PdfPrintout.h"
#include "support/PdfText.h"
#include "support/PrintoutChoice.h"
#include "support/SignedInCompany.h"

namespace {

const QString kRegister = QStringLiteral("Ewidencja środków trwałych");
const QString kCard = QStringLiteral("Karta środka trwałego");
const QString kSums = QStringLiteral("Roczne odpisy amortyzacyjne");
const QString kLimit50 = QStringLiteral("Wykorzystanie limitu amortyzacji 50 000 €");
const QString kLimit100 = QStringLiteral("Wykorzystanie limitu amortyzacji 100 000 €");
const QString kRefused = QStringLiteral("Brak uprawnień do wykonania operacji");

class AssetPrintsTest : public SignedInCompany
{
public:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterAssets();
        RegisterPrintDialog();
        RegisterYearlyChart();
        Db().Exec(QStringLiteral("insert into kp_st_miejsce (id, id_firmy, nazwa_miejsca) values (1, :f, 'Hala')"),
                  {{QStringLiteral("f"), Current.Company}});
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    TFSrodekTrwalyB* OpenAssets()
    {
        RunCommand(QStringLiteral("mSrodkiTrwale"));
        return OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    }
    // An asset accepted on the day at the value with its acceptance operation and its rate;
    // method 1 linear, 3 one-off.
    int Asset(const QString& name, const QString& accepted, double value, double rate, int method = 1,
              const QString& kst = QStringLiteral("491"))
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, NR_INWENTARZOWY, KOD_KST, "
                                 "LICZBA_PORZADKOWA, RODZAJ, STATUS, DATA_NABYCIA, DATA_PRZYJECIA, DATA_AKTUALIZACJI, "
                                 "NR_DOKUMENTU_NABYCIA, ID_MIEJSCA, SPOSOB_AMORTYZACJI, WARTOSC_PRZYJECIA) values (:id, "
                                 ":f, :n, 'INW/7', :kst, :id, 1, 1, :d, :d, :d, 'FV 7/2024', 1, :m, :v)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), name},
                   {QStringLiteral("kst"), kst}, {QStringLiteral("d"), accepted}, {QStringLiteral("m"), method},
                   {QStringLiteral("v"), value}});
        Operation(id, 1, accepted, value);
        Db().Exec(QStringLiteral("insert into KP_stawka_amortyzacyjna (id_srodka, od_dnia, stawka, mnoznik) values (:id, "
                                 ":d, :s, 1)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("d"), accepted}, {QStringLiteral("s"), rate}});
        return id;
    }
    void Operation(int asset, int kind, const QString& date, double value, int method = 1)
    {
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI, "
                                 "NR_DOWODU, ID_METODY_AMORTYZACJI) values (:a, :k, :d, :v, :n, :m)"),
                  {{QStringLiteral("a"), asset}, {QStringLiteral("k"), kind}, {QStringLiteral("d"), date},
                   {QStringLiteral("v"), value}, {QStringLiteral("n"), QStringLiteral("AM %1/%2").arg(asset).arg(date)},
                   {QStringLiteral("m"), method}});
    }
    // Booked instalments (kind 3) of the amount at the end of each month from..to, both included.
    void Booked(int asset, QDate from, const QDate& to, double amount)
    {
        for (; from <= to; from = from.addMonths(1))
            Operation(asset, 3, QDate(from.year(), from.month(), from.daysInMonth()).toString(Qt::ISODate), -amount);
    }
    // "&Drukuj" with the chooser answered; returns the captions it offered.
    std::shared_ptr<QStringList> Print(TFSrodekTrwalyB& list, const QString& caption)
    {
        auto shown = QueuePrintoutChoice(*Ui, caption);
        list.BDrukuj->click();
        return shown;
    }
    QString PrintToPdf(TFSrodekTrwalyB& list, const QString& caption, const QString& name)
    {
        QueuePrintoutChoice(*Ui, caption);
        const QString pdf = QueueStandardPdf(*Ui, TempPath(), name);
        list.BDrukuj->click();
        const PdfText text = PdfText::Read(pdf);
        EXPECT_TRUE(text.Error.isEmpty()) << text.Error.toStdString();
        // Amounts are grouped with a non-breaking space.
        return text.All().replace(QChar(0xa0), u' ');
    }
    // The yearly write-offs statement of the range as the results window shows it (empty when no
    // statement came).
    QString Sums(TFSrodekTrwalyB& list, const QDate& from, const QDate& to, const QString& expectedMessage = {})
    {
        QString statement;
        QueuePrintoutChoice(*Ui, kSums);
        Ui->QueueForm<TFSumowanieAmortyzacji>([&](TFSumowanieAmortyzacji& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sumowanie odpisów amortyzacyjnych"));
            dialog.EDataOd->setDate(from);
            dialog.EDataDo->setDate(to);
            if (expectedMessage.isEmpty()) {
                Ui->QueueForm<TFWyniki>([&](TFWyniki& window) {
                    EXPECT_EQ(window.windowTitle(), QStringLiteral("Sumowanie amortyzacji"));
                    statement = window.Memo->toPlainText();
                    window.reject();
                });
            } else {
                Ui->ExpectMessage(expectedMessage);
            }
            dialog.BOK->click();
        });
        list.BDrukuj->click();
        return statement.replace(QChar(0xa0), u' ');
    }

private:
    int m_next = 0;
};

TEST_F(AssetPrintsTest, TheChooserOffersTheLimitPrintoutByTheYearsLimit)
{
    struct Case
    {
        int year;
        QString limit; // empty: no fourth printout
    };
    const Case cases[] = {
        {2006, {}}, {2007, kLimit50}, {2009, kLimit100}, {2010, kLimit100},
        {2012, kLimit50}, {2016, kLimit50}, {2017, kLimit50}, {2025, kLimit50},
    };
    // The printouts need a row to print.
    Asset(QStringLiteral("Koparka"), QStringLiteral("2005-03-15"), 24000, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        if (c.year < 2007)
            Ui->ExpectMessage(QStringLiteral("Nie wprowadzono sposobu numeracji zapisów księgowych na rok 2006"));
        Month(c.year, 6);
        TFSrodekTrwalyB* list = OpenAssets();
        ASSERT_NE(list, nullptr);
        const auto shown = Print(*list, {});
        QStringList expected{QStringLiteral("Wydruki środków trwałych"), kRegister, kCard, kSums};
        if (!c.limit.isEmpty())
            expected << c.limit;
        EXPECT_EQ(*shown, expected);
    }
}

TEST_F(AssetPrintsTest, TheRegisterPrintsTheAssetsTheListShowsWithWhatTheActRequires)
{
    Month(2025, 6);
    const int machine = Asset(QStringLiteral("Koparka"), QStringLiteral("2024-03-15"), 24000, 20);
    Booked(machine, QDate(2024, 4, 1), QDate(2025, 6, 1), 400);
    // Struck off by sale in 2023: the year view leaves it out.
    const int sold = Asset(QStringLiteral("Stara prasa"), QStringLiteral("2020-01-10"), 9000, 10, 1, QStringLiteral("410"));
    Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set STATUS = 3, DATA_WYKRESLENIA = '2023-05-31', "
                             "PRZYCZYNA_WYKRESLENIA = 'S' where ID = :id"),
              {{QStringLiteral("id"), sold}});
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);

    QString all = PrintToPdf(*list, kRegister, QStringLiteral("wszystkie"));
    for (const QString& part : {QStringLiteral("Koparka"), QStringLiteral("491"), QStringLiteral("FV 7/2024"),
                                QStringLiteral("2024-03-15"), QStringLiteral("24000,00"), QStringLiteral("20,00"),
                                // the year's write-offs (January to June) and those since acceptance
                                QStringLiteral("2400,00"), QStringLiteral("6000,00"), QStringLiteral("Stara prasa"),
                                QStringLiteral("2023-05-31"), QStringLiteral("Sprzedaż"),
                                QStringLiteral("Ewidencja środków trwałych")})
        EXPECT_TRUE(all.contains(part)) << part.toStdString() << '\n' << all.toStdString();

    // F9: only the assets in use this year, on the list and on the printout.
    list->BRokFiltruj->click();
    ASSERT_EQ(list->DBGrid->Model()->rowCount(), 1);
    all = PrintToPdf(*list, kRegister, QStringLiteral("rok"));
    EXPECT_TRUE(all.contains(QStringLiteral("Koparka"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Stara prasa"))) << all.toStdString();
}

TEST_F(AssetPrintsTest, TheCardIsThatOfTheAssetUnderTheCursorWithItsBookedInstalments)
{
    Month(2024, 12);
    const int machine = Asset(QStringLiteral("Koparka"), QStringLiteral("2024-03-15"), 24000, 20);
    Booked(machine, QDate(2024, 4, 1), QDate(2024, 6, 1), 400);
    // Planned instalments are not booked yet.
    Operation(machine, 4, QStringLiteral("2024-07-31"), -777);
    const int other = Asset(QStringLiteral("Laptop"), QStringLiteral("2024-05-10"), 6000, 30);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    // The laptop is marked, the cursor stands on the machine.
    list->DBGrid->SetMarkedKeys({QString::number(other)});
    ASSERT_TRUE(list->DBGrid->LocateKey(machine));

    const QString all = PrintToPdf(*list, kCard, QStringLiteral("karta"));
    for (const QString& part : {QStringLiteral("Karta środka trwałego nr"), QStringLiteral("Koparka"),
                                QStringLiteral("24 000,00"), QStringLiteral("20 %"), QStringLiteral("400,00"),
                                QStringLiteral("30.04.2024"), QStringLiteral("30.06.2024"), QStringLiteral("1200,00")})
        EXPECT_TRUE(all.contains(part)) << part.toStdString() << '\n' << all.toStdString();
    for (const QString& part : {QStringLiteral("Laptop"), QStringLiteral("777")})
        EXPECT_FALSE(all.contains(part)) << part.toStdString();
}

TEST_F(AssetPrintsTest, TheLimitPrintoutListsTheYearsOneOffWriteOffsAgainstTheYearsLimit)
{
    Month(2025, 6);
    const int oneOff = Asset(QStringLiteral("Ciągnik"), QStringLiteral("2025-02-10"), 30000, 100, 3);
    Operation(oneOff, 13, QStringLiteral("2025-02-28"), -30000, 3);
    const int linear = Asset(QStringLiteral("Koparka"), QStringLiteral("2025-03-15"), 24000, 20);
    Booked(linear, QDate(2025, 4, 1), QDate(2025, 5, 1), 400);
    Db().Exec(QStringLiteral("update KP_ST_WARTOSC set AMORTYZACJA50KE = 215000 where ROK = 2025"));
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const QString all = PrintToPdf(*list, kLimit50, QStringLiteral("limit"));
    for (const QString& part : {QStringLiteral("Wykorzystanie limitu amortyzacji 50 000 € w roku 2025"),
                                QStringLiteral("Ciągnik"), QStringLiteral("30000,00"), QStringLiteral("215000,00"),
                                QStringLiteral("185000,00")})
        EXPECT_TRUE(all.contains(part)) << part.toStdString() << '\n' << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Koparka"))) << all.toStdString();
}

TEST_F(AssetPrintsTest, TheYearlyWriteOffsAreSummedByMonthWithYearSubtotalsAndARunningTotal)
{
    Month(2025, 6);
    const int machine = Asset(QStringLiteral("Koparka"), QStringLiteral("2024-03-15"), 24000, 20);
    Booked(machine, QDate(2024, 4, 1), QDate(2024, 7, 1), 400);
    // No write-off in August 2024.
    Booked(machine, QDate(2024, 9, 1), QDate(2025, 3, 1), 400);
    const int laptop = Asset(QStringLiteral("Laptop"), QStringLiteral("2024-05-10"), 6000, 30);
    Operation(laptop, 12, QStringLiteral("2024-12-31"), -150); // taken over
    Operation(laptop, 4, QStringLiteral("2025-04-30"), -999);  // planned only
    // Another company's write-offs stay out.
    const TestCompany other = MakeCompany(QStringLiteral("Obca"));
    Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, STATUS, DATA_PRZYJECIA, "
                             "WARTOSC_PRZYJECIA) values (900, :f, 'Obcy', 1, '2024-01-01', 1000)"),
              {{QStringLiteral("f"), other.Company}});
    Operation(900, 3, QStringLiteral("2024-05-31"), -55);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);

    // The dialog starts at the first and the last write-off, both boxes ticked; moving "Od" away
    // clears its box and moving it back ticks it again.
    QueuePrintoutChoice(*Ui, kSums);
    Ui->QueueForm<TFSumowanieAmortyzacji>([](TFSumowanieAmortyzacji& dialog) {
        EXPECT_EQ(dialog.EDataOd->date(), QDate(2024, 4, 30));
        EXPECT_EQ(dialog.EDataDo->date(), QDate(2025, 3, 31));
        EXPECT_TRUE(dialog.cbOdPoczatku->isChecked());
        EXPECT_TRUE(dialog.cbDoKonca->isChecked());
        dialog.EDataOd->setDate(QDate(2024, 6, 1));
        EXPECT_FALSE(dialog.cbOdPoczatku->isChecked());
        dialog.cbOdPoczatku->click();
        EXPECT_EQ(dialog.EDataOd->date(), QDate(2024, 4, 30));
        EXPECT_TRUE(dialog.cbOdPoczatku->isChecked());
        dialog.EDataDo->setDate(QDate(2024, 12, 31));
        EXPECT_FALSE(dialog.cbDoKonca->isChecked());
        dialog.EDataDo->setDate(QDate(2025, 3, 31));
        EXPECT_TRUE(dialog.cbDoKonca->isChecked());
        dialog.BAnuluj->click();
    });
    list->BDrukuj->click();

    // Within 2024: the months with write-offs, one subtotal and the same total.
    QString text = Sums(*list, QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Suma odpisów amortyzacyjnych środków trwałych firmy\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" za okres 2024-01-01 do 2024-12-31"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("   2024.04                  400,00             400,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("   2024.12                  550,00           3 350,00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("2024.08"))) << "a month without write-offs";
    EXPECT_FALSE(text.contains(QStringLiteral("2024.05                  455"))) << "another company's write-off";
    EXPECT_EQ(text.count(QStringLiteral("Razem za rok")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("   Razem za rok 2024      3 350,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("             Ogółem       3 350,00"))) << text.toStdString();

    // Over two years: 2024's subtotal before January 2025, and the running total goes on.
    text = Sums(*list, QDate(2024, 11, 1), QDate(2025, 6, 30));
    const int subtotal = text.indexOf(QStringLiteral("Razem za rok 2024        950,00"));
    const int january = text.indexOf(QStringLiteral("2025.01"));
    EXPECT_GE(subtotal, 0) << text.toStdString();
    EXPECT_LT(subtotal, january) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("   2025.01                  400,00           1 350,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("   Razem za rok 2025      1 200,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("             Ogółem       2 150,00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("2025.04"))) << "a planned instalment";

    // A range without write-offs tells so and writes nothing.
    EXPECT_TRUE(Sums(*list, QDate(2023, 1, 1), QDate(2023, 12, 31),
                     QStringLiteral("Brak zaksięgowanych rat amortyzacyjnych w zadanym okresie"))
                    .isEmpty());
}

TEST_F(AssetPrintsTest, ACompanyWithoutWriteOffsStartsTheSumAt1900AndIsTold)
{
    Month(2025, 6);
    Asset(QStringLiteral("Koparka"), QStringLiteral("2025-03-15"), 24000, 20);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    QueuePrintoutChoice(*Ui, kSums);
    Ui->QueueForm<TFSumowanieAmortyzacji>([this](TFSumowanieAmortyzacji& dialog) {
        EXPECT_EQ(dialog.EDataOd->date(), QDate(1900, 1, 1));
        EXPECT_EQ(dialog.EDataDo->date(), QDate(1900, 1, 1));
        Ui->ExpectMessage(QStringLiteral("Brak zaksięgowanych rat amortyzacyjnych w zadanym okresie"));
        dialog.BOK->click();
    });
    list->BDrukuj->click();
}

TEST_F(AssetPrintsTest, TheChartDrawsTheChosenMonthsBookedDepreciation)
{
    Month(2025, 6);
    const int machine = Asset(QStringLiteral("Koparka"), QStringLiteral("2024-03-15"), 24000, 20);
    Booked(machine, QDate(2024, 4, 1), QDate(2025, 4, 1), 400);
    const int laptop = Asset(QStringLiteral("Laptop"), QStringLiteral("2025-01-10"), 6000, 30);
    Booked(laptop, QDate(2025, 2, 1), QDate(2025, 2, 1), 150);
    Operation(laptop, 4, QStringLiteral("2025-05-31"), -150); // planned, not drawn
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);

    Ui->QueueForm<TFMonthQuestion>([](TFMonthQuestion& months) {
        for (int m = 0; m < 12; ++m)
            months.Months[m]->setChecked(m < 6);
        months.BOK->click();
    });
    const auto shown = QueuePrintoutChoice(*Ui, QStringLiteral("Amortyzacja środków trwałych"));
    QList<TMiesiacWykresu> bars;
    QString title;
    Ui->QueueForm<TFWykresRoczny>([&](TFWykresRoczny& chart) {
        bars = chart.Miesiace;
        title = chart.Tytul;
        EXPECT_EQ(chart.Legenda, QStringLiteral("Amortyzacja"));
        chart.reject();
    });
    list->BGrafika->click();
    EXPECT_EQ(*shown, (QStringList{QStringLiteral("Graficzna prezentacja danych"),
                                   QStringLiteral("Amortyzacja środków trwałych")}));
    EXPECT_TRUE(title.endsWith(QStringLiteral("Amortyzacja środków trwałych - zestawienie roczne za rok 2025")))
        << title.toStdString();
    ASSERT_EQ(bars.size(), 6);
    const double expected[] = {400, 550, 400, 400, 0, 0};
    for (int m = 0; m < 6; ++m) {
        EXPECT_EQ(bars[m].Miesiac, m + 1);
        EXPECT_DOUBLE_EQ(bars[m].Przychod, expected[m]) << "month " << m + 1;
    }
}

TEST_F(AssetPrintsTest, ThePrintoutsAlsoGoToThePreview)
{
    Month(2025, 6);
    const int oneOff = Asset(QStringLiteral("Ciągnik"), QStringLiteral("2025-02-10"), 30000, 100, 3);
    Operation(oneOff, 13, QStringLiteral("2025-02-28"), -30000, 3);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    Printer().Printers = {QStringLiteral("Testowa")};
    Printer().PrinterIndex = 0;
    for (const QString& printout : {kRegister, kCard, kLimit50}) {
        SCOPED_TRACE(printout.toStdString());
        QueuePrintoutChoice(*Ui, printout);
        Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) { d.BPodglad->click(); });
        QString shown;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& w) {
            shown = w.Memo->toPlainText();
            w.done(1);
        });
        list->BDrukuj->click();
        EXPECT_TRUE(shown.contains(QStringLiteral("Ciągnik")) || shown.contains(QStringLiteral("Ciagnik")))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("30000,00"))) << shown.toStdString();
    }
}

TEST_F(AssetPrintsTest, EachPrintoutsRightRefusesOnItsOwn)
{
    Month(2025, 6);
    Asset(QStringLiteral("Koparka"), QStringLiteral("2024-03-15"), 24000, 20);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* right;
        QString printout; // empty: the chooser itself is refused
    };
    const Case cases[] = {
        {"KP.Rap.ST", {}},
        {"KP.Rap.ST.Wykaz", kRegister},
        {"KP.Rap.ST.Karta", kCard},
        {"KP.Rap.ST.SumyRat", kSums},
        {"KP.Rap.ST.WykLim50kEUR", kLimit50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        ClerkWithout clerk(Db(), {QString::fromLatin1(c.right)});
        std::shared_ptr<QStringList> shown;
        if (!c.printout.isEmpty())
            shown = QueuePrintoutChoice(*Ui, c.printout);
        // Nothing is printed: no print dialog and no statement are queued.
        Ui->ExpectMessage(kRefused);
        list->BDrukuj->click();
        if (shown) {
            EXPECT_FALSE(shown->isEmpty());
        }
    }
    // Without the right of one printout the others still print.
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Rap.ST.Karta")});
    const QString all = PrintToPdf(*list, kRegister, QStringLiteral("bez-karty"));
    EXPECT_TRUE(all.contains(QStringLiteral("Koparka")));
}

} // namespace
