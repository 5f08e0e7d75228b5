// The numbers of an entry being saved: the ledger number by the booking date (the revenue date in
// the flat-rate register) in the month or year of the numbering, the register numbers in the
// register's period, per car; and two programs saving at once never taking the same number.
#include <iostream>
#include <set>
#include <string>

#include <QProcess>

#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "database/procedures/LedgerNumbering.h"
#include "dormo/core/Data.h"
#include "dormo/ledger/PrintPreparation.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"

namespace {

using dormo::database::EntryNumbers;

constexpr int kLedgerCompany = 7;

class NumberingTest : public LedgerFixture
{
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        AddCompany(kLedgerCompany);
    }
    // The procedure as the entry form calls it.
    EntryNumbers Next(int registerId, const QDate& booked, const QDate& vat = {}, const QDate& deduction = {},
                      int car = 0, const QDate& revenue = {})
    {
        const auto date = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
        auto rows = Db().ExecProc(QStringLiteral("KP_NrKsiegowaniaPobierz"),
                                  {kLedgerCompany, registerId, car, date(booked), date(vat), date(revenue), date(deduction)});
        EXPECT_TRUE(rows && !rows->AtEnd());
        return {rows->Value(0).toInt(), rows->Value(1).toInt(), rows->Value(2).toInt()};
    }
    // Saves an entry with the numbers the procedure gave, as the form does.
    int Save(int id, const QDate& booked)
    {
        const int number = Next(0, booked).ledger;
        EntryBuilder::Main(id, kLedgerCompany, booked).LedgerNumber(number).Write(Db());
        return number;
    }
};

TEST_F(NumberingTest, LedgerNumbersFollowTheYearOrTheMonthOfTheNumbering)
{
    Numbering(kLedgerCompany, 2023, false);
    Numbering(kLedgerCompany, 2024, true);
    Numbering(kLedgerCompany, 2025, false, 50);
    struct Case
    {
        int id;
        QDate booked;
        int number;
    };
    const Case cases[] = {
        // 2023 yearly: 1, 2, 3 across months.
        {1, QDate(2023, 1, 10), 1}, {2, QDate(2023, 2, 1), 2}, {3, QDate(2023, 12, 31), 3},
        // 2024 monthly: each month starts again.
        {4, QDate(2024, 1, 31), 1}, {5, QDate(2024, 1, 2), 2}, {6, QDate(2024, 2, 1), 1}, {7, QDate(2024, 2, 29), 2},
        // 2025 yearly from 50.
        {8, QDate(2025, 3, 1), 50}, {9, QDate(2025, 4, 1), 51},
        // An entry on the last day of its year or month still counts for an earlier day after it.
        {10, QDate(2023, 6, 30), 4}, {11, QDate(2024, 2, 10), 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Save(c.id, c.booked), c.number) << c.id;
}

TEST_F(NumberingTest, BufferedEntriesNeverCountAndChildrenCountOnlyForTheRegister)
{
    Numbering(kLedgerCompany, 2024, false);
    AddRegister(3, kLedgerCompany, 1);
    const QDate march(2024, 3, 10);
    EntryBuilder::Main(1, kLedgerCompany, march).LedgerNumber(4).InRegister(3, 2, march).Write(Db());
    // A buffered entry with numbers of its own, and a child position numbered in the register.
    EntryBuilder::Buffered(2, kLedgerCompany, march).LedgerNumber(9).InRegister(3, 9, march).Write(Db());
    EntryBuilder::Child(3, 1, kLedgerCompany, march).LedgerNumber(7).InRegister(3, 5, march).Write(Db());
    const EntryNumbers next = Next(3, march, march);
    EXPECT_EQ(next.ledger, 5);
    EXPECT_EQ(next.registerNumber, 6);
    EXPECT_EQ(next.registerSecond, 0);
    // Without a register there is no register number.
    EXPECT_EQ(Next(0, march, march).registerNumber, 0);
}

TEST_F(NumberingTest, RegisterNumbersFollowTheRegistersPeriodAndDate)
{
    AddRegister(3, kLedgerCompany, 1);          // sales, per VAT period
    AddRegister(4, kLedgerCompany, 2);          // purchases: by the deduction month
    AddRegister(5, kLedgerCompany, 4);          // both sides: VAT date and a second number
    AddRegister(6, kLedgerCompany, 1, 2, 100);  // sales, yearly from 100
    QuarterlyVat(kLedgerCompany, QStringLiteral("2024-04-01"));
    const QDate jan(2024, 1, 20), feb(2024, 2, 20), may(2024, 5, 20), jun(2024, 6, 20);
    EntryBuilder::Main(1, kLedgerCompany, jan).InRegister(3, 1, jan).Write(Db());
    EntryBuilder::Main(2, kLedgerCompany, may).InRegister(3, 1, may).Write(Db());
    EntryBuilder::Main(3, kLedgerCompany, jan).InRegister(4, 1, {}, QDate(2024, 2, 1)).Write(Db());
    EntryBuilder::Main(4, kLedgerCompany, jan).InRegister(5, 1, jan, QDate(2024, 1, 1)).Set(QStringLiteral("NR_ZAPISU_REJESTRU_TP"), 3).Write(Db());
    EntryBuilder::Main(5, kLedgerCompany, jan).InRegister(6, 120, jan).Write(Db());
    EntryBuilder::Main(6, kLedgerCompany, jan).InRegister(3, 8, jan).Car(11).Write(Db());
    struct Case
    {
        const char* what;
        int registerId;
        QDate booked, vat, deduction;
        int car;
        int number, second;
    };
    const Case cases[] = {
        {"monthly VAT: February starts again", 3, feb, feb, {}, 0, 1, 0},
        {"January goes on", 3, jan, jan, {}, 0, 2, 0},
        {"quarterly VAT from April: June follows May", 3, jun, jun, {}, 0, 2, 0},
        {"the VAT date decides, not the booking date", 3, jun, jan, {}, 0, 2, 0},
        {"purchases by the deduction month", 4, jan, jan, QDate(2024, 2, 1), 0, 2, 0},
        {"no deduction month: the booking date", 4, jan, {}, {}, 0, 1, 0},
        {"variant 4 gives its second number", 5, jan, jan, QDate(2024, 1, 1), 0, 2, 4},
        {"yearly from the start number", 6, jun, jun, {}, 0, 121, 0},
        {"a car numbers apart", 3, jan, jan, {}, 11, 9, 0},
        {"another car starts at 1", 3, jan, jan, {}, 12, 1, 0},
    };
    for (const Case& c : cases) {
        const EntryNumbers next = Next(c.registerId, c.booked, c.vat, c.deduction, c.car);
        EXPECT_EQ(next.registerNumber, c.number) << c.what;
        EXPECT_EQ(next.registerSecond, c.second) << c.what;
    }
}

TEST_F(NumberingTest, TheFlatRateRegisterNumbersByTheRevenueDate)
{
    AddCompany(8, 3);
    Numbering(8, 2024, true);
    EntryBuilder::Main(1, 8, QDate(2024, 4, 2)).Set(QStringLiteral("Data_Uzyskania_Przychodu"), QDate(2024, 3, 30)).LedgerNumber(6).Write(Db());
    auto rows = Db().ExecProc(QStringLiteral("KP_NrKsiegowaniaPobierz"),
                              {8, 0, 0, QDate(2024, 4, 2), QVariant(), QDate(2024, 3, 31), QVariant()});
    ASSERT_TRUE(rows && !rows->AtEnd());
    EXPECT_EQ(rows->Value(0).toInt(), 7);
    rows = Db().ExecProc(QStringLiteral("KP_NrKsiegowaniaPobierz"),
                         {8, 0, 0, QDate(2024, 3, 31), QVariant(), QDate(2024, 4, 1), QVariant()});
    EXPECT_EQ(rows->Value(0).toInt(), 1);
}

TEST_F(NumberingTest, TheCarCostLinesTakeTheirNumbersThroughTheSharedOperation)
{
    AddRegister(4, kLedgerCompany, 2);
    EntryBuilder::Main(1, kLedgerCompany, QDate(2024, 1, 5)).InRegister(4, 3, {}, QDate(2024, 1, 1)).Car(11).Write(Db());
    int ledger = -1, registerNumber = -1;
    Dormos::PobierzNrKsiegowania(kLedgerCompany, 4, 11, TDateTime(QDate(2024, 1, 5)), TDateTime(QDate(2024, 1, 5)),
                                 TDateTime(QDate(2024, 1, 5)), TDateTime(QDate(2024, 1, 1)), ledger, registerNumber);
    EXPECT_EQ(registerNumber, 4);
    EXPECT_EQ(ledger, 1);
}

const char* const kSaverHelper = "LedgerSaver.DISABLED_SavesEntriesForTheOtherProgram";
constexpr int kEntriesEach = 40;

// Saves entries as the form does: in a transaction, the number from the procedure, then the row.
QList<int> saveNumberedEntries(int firstId)
{
    QList<int> numbers;
    TADOConnection& db = *DataM->EditConnection;
    for (int i = 0; i < kEntriesEach; ++i) {
        db.BeginTrans();
        const EntryNumbers next = dormo::database::NextEntryNumbers(db, kLedgerCompany, 0, 0, QDate(2024, 6, 1 + i % 28),
                                                                    {}, {}, {});
        EntryBuilder::Main(firstId + i, kLedgerCompany, QDate(2024, 6, 1 + i % 28)).LedgerNumber(next.ledger).Write(db);
        db.CommitTrans();
        numbers << next.ledger;
    }
    return numbers;
}

TEST_F(NumberingTest, TwoProgramsSavingAtOnceNeverTakeTheSameLedgerNumber)
{
    Numbering(kLedgerCompany, 2024, false);
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(StartHelperTest(helper, kSaverHelper, {{QStringLiteral("DORMO_LEDGER_DB"), DatabasePath()}}));
    QByteArray output;
    ASSERT_TRUE(ReadHelperOutputUntil(helper, output, "DORMO-READY"));
    helper.write("go\n");
    helper.waitForBytesWritten(-1);
    const QList<int> mine = saveNumberedEntries(1000);
    ASSERT_TRUE(ReadHelperOutputUntil(helper, output, "DORMO-DONE"));
    helper.waitForFinished(-1);
    std::set<int> all(mine.begin(), mine.end());
    const qsizetype start = output.indexOf("DORMO-NUMBERS ");
    ASSERT_GE(start, 0);
    for (const QByteArray& number : output.mid(start + 14, output.indexOf('\n', start) - start - 14).trimmed().split(','))
        all.insert(number.toInt());
    EXPECT_EQ(all.size(), std::size_t(2 * kEntriesEach));
    EXPECT_EQ(*all.rbegin(), 2 * kEntriesEach);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(distinct NR_ZAPISU_KSIEGI) from KP_ZAPIS")).toInt(),
              2 * kEntriesEach);
}

// The other program of the test above.
TEST(LedgerSaver, DISABLED_SavesEntriesForTheOtherProgram)
{
    const QString database = qEnvironmentVariable("DORMO_LEDGER_DB");
    if (database.isEmpty())
        GTEST_SKIP() << "run by TwoProgramsSavingAtOnceNeverTakeTheSameLedgerNumber";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    std::cout << "DORMO-READY" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    QStringList numbers;
    for (const int number : saveNumberedEntries(5000))
        numbers << QString::number(number);
    std::cout << "DORMO-NUMBERS " << numbers.join(u',').toStdString() << std::endl;
    std::cout << "DORMO-DONE" << std::endl;
    StopTestProgram();
}

} // namespace
