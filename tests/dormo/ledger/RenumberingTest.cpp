// The renumbering of a company's records (KP_RenumerujZapisy): the book by its month or year from
// the year's start number in the chosen same-day ordering, locked months keeping their numbers,
// and the VAT registers by their own period and date; then the duplicate checks that follow it.
#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "database/procedures/LedgerNumbering.h"
#include "support/QtPrinters.h"

namespace {

constexpr int kCompany = 7;

class RenumberingTest : public LedgerFixture
{
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        AddCompany(kCompany);
    }
    void Renumber(int registerId, const QDate& from, int ordering)
    {
        Db().ExecProc(QStringLiteral("KP_RenumerujZapisy"), {kCompany, registerId, from.toString(Qt::ISODate), ordering});
    }
    // An entry of the book: its document, column (7 a sale, 10 a purchase) and when it was entered.
    void Entry(int id, const QDate& booked, const QString& document, int column, const QString& entered, int number = 0)
    {
        EntryBuilder::Main(id, kCompany, booked)
            .Set(QStringLiteral("NR_DOKUMENTU"), document)
            .Set(QStringLiteral("KOLUMNA"), column)
            .LedgerNumber(number)
            .Write(Db());
        Db().Exec(QStringLiteral("update KP_ZAPIS set DataDodaniaZapisu = :d where ID = :id"),
                  {{QStringLiteral("d"), entered}, {QStringLiteral("id"), id}});
    }
    // The IDs in the order of their book numbers (posted rows with a number), and the numbers.
    QString BookOrder(const QString& from, const QString& to)
    {
        return Joined(Db(), QStringLiteral("select ID || ':' || NR_ZAPISU_KSIEGI from KP_ZAPIS where ID_FIRMY = %1 and "
                                           "DATA_ZAPISU >= '%2' and DATA_ZAPISU <= '%3' order by NR_ZAPISU_KSIEGI, ID")
                                .arg(kCompany)
                                .arg(from, to));
    }
    void Lock(const QString& month)
    {
        Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (CzyFirma, IDFirmy, Data) values (1, :f, :d)"),
                  {{QStringLiteral("f"), kCompany}, {QStringLiteral("d"), month}});
    }
};

TEST_F(RenumberingTest, TheThreeOrderingsPutOneDaysEntriesInTheirOrder)
{
    Numbering(kCompany, 2024, true);
    const QDate day(2024, 5, 14);
    // Two sales and three purchases, entered out of the order of their numbers.
    Entry(1, day, QStringLiteral("FZ/3"), 10, QStringLiteral("2024-05-14 09:00:00.000"));
    Entry(2, day, QStringLiteral("FS/2"), 7, QStringLiteral("2024-05-14 09:05:00.000"));
    Entry(3, day, QStringLiteral("FZ/1"), 10, QStringLiteral("2024-05-14 09:10:00.000"));
    Entry(4, day, QStringLiteral("FS/1"), 7, QStringLiteral("2024-05-14 09:15:00.000"));
    Entry(5, day, QStringLiteral("FZ/2"), 10, QStringLiteral("2024-05-14 08:00:00.000"));
    // An earlier day goes first whatever the ordering.
    Entry(6, QDate(2024, 5, 2), QStringLiteral("ZZ/9"), 10, QStringLiteral("2024-05-20 10:00:00.000"));
    const struct
    {
        int ordering;
        const char* order;
    } cases[] = {
        {1, "6:1 4:2 2:3 3:4 5:5 1:6"}, // by document number (FS before FZ)
        {2, "6:1 5:2 1:3 2:4 3:5 4:6"}, // in order of entry
        {3, "6:1 4:2 2:3 5:4 1:5 3:6"}, // sales by number, then purchases in order of entry
    };
    for (const auto& c : cases) {
        Renumber(0, QDate(2024, 5, 1), c.ordering);
        EXPECT_EQ(BookOrder(QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")),
                  QString::fromLatin1(c.order).replace(u' ', u','))
            << c.ordering;
    }
}

TEST_F(RenumberingTest, TheBookIsRenumberedOverItsMonthOrFromTheYearsStartNumber)
{
    Numbering(kCompany, 2024, false, 120);
    Numbering(kCompany, 2025, true);
    // 2024 yearly from 120: the whole year, whichever month the run starts from.
    Entry(1, QDate(2024, 3, 5), QStringLiteral("A/1"), 7, QStringLiteral("2024-03-05"), 7);
    Entry(2, QDate(2024, 1, 9), QStringLiteral("A/2"), 7, QStringLiteral("2024-01-09"), 3);
    Entry(3, QDate(2024, 11, 30), QStringLiteral("A/3"), 7, QStringLiteral("2024-11-30"), 1);
    // Rows that carry no number: the carried-forward summary, the buffer, a child position.
    Entry(4, QDate(2024, 1, 1), QStringLiteral("BO"), 7, QStringLiteral("2024-01-01"), 0);
    Db().Exec(QStringLiteral("update KP_ZAPIS set RENUMERUJ = 0 where ID = 4"));
    EntryBuilder::Buffered(5, kCompany, QDate(2024, 2, 1)).LedgerNumber(0).Write(Db());
    EntryBuilder::Child(6, 2, kCompany, QDate(2024, 1, 9)).LedgerNumber(0).Write(Db());
    // 2025 monthly: each month starts at 1; only the month holding the date is renumbered.
    Entry(7, QDate(2025, 2, 3), QStringLiteral("B/1"), 7, QStringLiteral("2025-02-03"), 5);
    Entry(8, QDate(2025, 2, 1), QStringLiteral("B/2"), 7, QStringLiteral("2025-02-01"), 9);
    Entry(9, QDate(2025, 3, 1), QStringLiteral("B/3"), 7, QStringLiteral("2025-03-01"), 4);
    // Another company's entry of the same day is never touched.
    AddCompany(8);
    EntryBuilder::Main(10, 8, QDate(2024, 3, 5)).LedgerNumber(44).Write(Db());

    Renumber(0, QDate(2024, 6, 1), 1);
    Renumber(0, QDate(2025, 2, 1), 1);
    const struct
    {
        int id;
        int number;
    } expected[] = {{2, 120}, {1, 121}, {3, 122}, {4, 0}, {5, 0}, {6, 0}, {8, 1}, {7, 2}, {9, 4}, {10, 44}};
    for (const auto& e : expected)
        EXPECT_EQ(Column(e.id, QStringLiteral("NR_ZAPISU_KSIEGI")).toInt(), e.number) << e.id;
    Renumber(0, QDate(2025, 3, 1), 1);
    EXPECT_EQ(Column(9, QStringLiteral("NR_ZAPISU_KSIEGI")).toInt(), 1) << "March starts again at 1";
    // Buffered rows are never renumbered: the company id must be the posted one.
    EXPECT_THROW(Db().ExecProc(QStringLiteral("KP_RenumerujZapisy"), {-kCompany, 0, QStringLiteral("2024-01-01"), 1}),
                 std::exception);
}

TEST_F(RenumberingTest, LockedMonthsKeepTheirNumbersAndTheCheckFindsTheDuplicate)
{
    Numbering(kCompany, 2024, false);
    Entry(1, QDate(2024, 1, 10), QStringLiteral("A/1"), 7, QStringLiteral("2024-01-10"), 1);
    Entry(2, QDate(2024, 3, 10), QStringLiteral("A/3"), 7, QStringLiteral("2024-03-10"), 2);
    Entry(3, QDate(2024, 4, 10), QStringLiteral("A/4"), 7, QStringLiteral("2024-04-10"), 3);
    // A February entry added after March was locked and printed.
    Entry(4, QDate(2024, 2, 10), QStringLiteral("A/2"), 7, QStringLiteral("2024-05-01"), 4);
    Lock(QStringLiteral("2024-03-01"));
    EXPECT_EQ(dormo::database::DuplicateLedgerNumber(Db(), kCompany, 2024), std::nullopt);
    Renumber(0, QDate(2024, 2, 1), 1);
    EXPECT_EQ(BookOrder(QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")),
              QStringLiteral("1:1,2:2,4:2,3:4"))
        << "March keeps 2, April holds its place after it";
    EXPECT_EQ(dormo::database::DuplicateLedgerNumber(Db(), kCompany, 2024), 2);
    EXPECT_EQ(dormo::database::DuplicateLedgerNumber(Db(), kCompany, 2023), std::nullopt);
}

TEST_F(RenumberingTest, RegistersFollowTheirPeriodDateAndSecondNumber)
{
    AddRegister(3, kCompany, 1);         // sales, per VAT period, by the VAT date
    AddRegister(4, kCompany, 2);         // purchases, by the deduction month
    AddRegister(5, kCompany, 4);         // acquisitions: VAT date and a second number by deduction
    AddRegister(6, kCompany, 1, 2, 100); // sales, yearly from 100
    QuarterlyVat(kCompany, QStringLiteral("2024-01-01"));
    const QDate jan(2024, 1, 20), feb(2024, 2, 5), apr(2024, 4, 2);
    const auto entry = [this](int id, int registerId, const QDate& booked, const QDate& vat, const QDate& deduction,
                              int number, const char* document) {
        EntryBuilder::Main(id, kCompany, booked)
            .InRegister(registerId, number, vat, deduction)
            .Set(QStringLiteral("NR_DOKUMENTU"), QString::fromLatin1(document))
            .Write(Db());
    };
    entry(1, 3, feb, feb, {}, 7, "S/1");
    entry(2, 3, jan, jan, {}, 7, "S/2");
    entry(3, 3, apr, apr, {}, 9, "S/3");                  // the next quarter: untouched
    entry(4, 3, jan, jan, {}, 5, "S/4");
    EntryBuilder::Buffered(5, kCompany, jan).InRegister(3, 0, jan).Write(Db()); // the buffer: no number
    entry(6, 4, apr, jan, QDate(2024, 2, 1), 8, "Z/1");   // deducted in February: in the quarter
    entry(7, 4, jan, jan, QDate(2024, 4, 1), 8, "Z/2");   // deducted in April: not
    entry(8, 4, jan, jan, {}, 6, "Z/3");                  // deduction not determined: no number
    entry(9, 5, jan, feb, QDate(2024, 3, 1), 3, "W/1");
    entry(10, 5, jan, jan, QDate(2024, 1, 1), 3, "W/2");
    entry(11, 6, apr, apr, {}, 1, "R/1");
    entry(12, 6, jan, jan, {}, 1, "R/2");
    Db().Exec(QStringLiteral("update KP_ZAPIS set NR_ZAPISU_REJESTRU_TP = 4 where ID in (9, 10)"));

    const QDate quarter(2024, 1, 1);
    for (const int registerId : {3, 4, 5, 6})
        Renumber(registerId, quarter, 1);
    const struct
    {
        int id;
        int number;
        int second;
    } expected[] = {{2, 1, 0}, {4, 2, 0},  {1, 3, 0},  {3, 9, 0},   {5, 0, 0},   {6, 1, 0},
                    {7, 8, 0}, {8, 0, 0},  {10, 1, 1}, {9, 2, 2},   {12, 100, 0}, {11, 101, 0}};
    for (const auto& e : expected) {
        EXPECT_EQ(Column(e.id, QStringLiteral("NR_ZAPISU_REJESTRU")).toInt(), e.number) << e.id;
        EXPECT_EQ(Column(e.id, QStringLiteral("NR_ZAPISU_REJESTRU_TP")).toInt(), e.second) << e.id;
    }
    // By order of entry the same quarter reads otherwise; the duplicate check finds none.
    Db().Exec(QStringLiteral("update KP_ZAPIS set DataDodaniaZapisu = '2024-01-01 04:00:00.000' where ID = 2"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set DataDodaniaZapisu = '2024-01-01 03:00:00.000' where ID = 4"));
    Renumber(3, quarter, 2);
    EXPECT_EQ(Column(4, QStringLiteral("NR_ZAPISU_REJESTRU")).toInt(), 1);
    EXPECT_EQ(Column(2, QStringLiteral("NR_ZAPISU_REJESTRU")).toInt(), 2);
    EXPECT_EQ(dormo::database::DuplicateRegisterNumber(Db(), kCompany, 3, true, quarter, QDate(2024, 3, 31)),
              std::nullopt);
    // A locked February keeps its number: the quarter then holds it twice.
    Lock(QStringLiteral("2024-02-01"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set NR_ZAPISU_REJESTRU = 1 where ID = 1"));
    Renumber(3, quarter, 1);
    EXPECT_EQ(dormo::database::DuplicateRegisterNumber(Db(), kCompany, 3, true, quarter, QDate(2024, 3, 31)), 1);
}

} // namespace
