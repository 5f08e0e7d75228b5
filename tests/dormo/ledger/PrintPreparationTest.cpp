// Before a printout of the ledger or the flat-rate register: the date range chosen in its dialog,
// the print data and the renumbering of the range, and the ledger columns of each year's template.
#include <QDateEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "database/procedures/LedgerTemplates.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/ledger/PrintPreparation.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"

namespace {

using namespace Dormos;

class PrintPreparationTest : public LedgerFixture
{
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        AddCompany(7);
        AddCompany(8, 3);
    }
    void TearDown() override
    {
        // The real procedures back for the next test.
        for (const auto& [name, procedure] : m_saved)
            dormo::db::RegisterProcedure(procedure);
        LedgerFixture::TearDown();
    }
    // Replaces a procedure with one that records its call as "name owner,from,to".
    void Record(const QString& name)
    {
        m_saved.emplace_back(name, *dormo::db::FindProcedure(name));
        dormo::db::Procedure recorder = m_saved.back().second;
        recorder.body = [this, name](dormo::db::ProcedureCall& call) {
            QStringList args{name + u' ' + call.Arg(QStringLiteral("@IDWlasciciela")).toString()};
            args << call.DateArg(QStringLiteral("@DataOd")).Date().toString(Qt::ISODate)
                 << call.DateArg(QStringLiteral("@DataDo")).Date().toString(Qt::ISODate);
            Calls << args.join(u',');
        };
        dormo::db::RegisterProcedure(recorder);
    }
    // The user's way: the range asked, then the preparation on confirmation.
    bool PrintLedger(int owner, bool flatRate)
    {
        TOkresWydruku range;
        if (!AskDateRange(owner, 2024, range, 100))
            return false;
        return flatRate ? AktualizujIPrzenumerujRC(owner, range.Od, range.Do)
                        : AktualizujIPrzenumerujX(owner, range.Od, range.Do);
    }
    void QueueRange(const QDate& from, const QDate& to)
    {
        Ui->QueueForm<TFZakresDat>([from, to](TFZakresDat& form) {
            form.EDataOd->setDate(from);
            form.EDataDo->setDate(to);
            form.BOK->click();
        });
    }

    QStringList Calls;

private:
    std::vector<std::pair<QString, dormo::db::Procedure>> m_saved;
};

TEST_F(PrintPreparationTest, TheRangeChosenDecidesWhatIsUpdatedAndRenumbered)
{
    for (const char* name : {"KP_X_Update", "KP_X_Renumeracja", "KP_RC_Update", "KP_RC_Renumeracja"})
        Record(QString::fromLatin1(name));
    const QDate from(2024, 3, 15), to(2024, 4, 30);
    QueueRange(from, to);
    EXPECT_TRUE(PrintLedger(7, false));
    QueueRange(from, to);
    EXPECT_TRUE(PrintLedger(8, true));
    QueueRange(from, to);
    EXPECT_TRUE(PrintLedger(-7, false));
    Ui->QueueForm<TFZakresDat>([](TFZakresDat& form) { form.BAnuluj->click(); });
    EXPECT_FALSE(PrintLedger(7, false));
    EXPECT_EQ(Calls, (QStringList{QStringLiteral("KP_X_Update 7,2024-01-01,2024-04-30"),
                                  QStringLiteral("KP_X_Renumeracja 7,2024-03-15,2024-04-30"),
                                  QStringLiteral("KP_RC_Update 8,2024-03-15,2024-04-30"),
                                  QStringLiteral("KP_RC_Renumeracja 8,2024-03-15,2024-04-30"),
                                  QStringLiteral("KP_X_Update -7,2024-01-01,2024-04-30"),
                                  QStringLiteral("KP_X_Renumeracja -7,2024-03-15,2024-04-30")}));
}

TEST_F(PrintPreparationTest, TheDialogRefusesARangeThatIsBackwardsOrOutsideTheYear)
{
    Ui->QueueForm<TFZakresDat>([](TFZakresDat& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zakres dat"));
        form.EDataOd->setDate(QDate(2024, 5, 1));
        form.EDataDo->setDate(QDate(2024, 4, 1));
        form.BOK->click();
        EXPECT_FALSE(form.result() == QDialog::Accepted);
        form.EDataDo->setDate(QDate(2025, 1, 1));
        form.BOK->click();
        form.EDataDo->setDate(QDate(2024, 12, 31));
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Data początkowa nie może być późniejsza niż data końcowa."));
    Ui->ExpectMessage(QStringLiteral("Zakres dat musi obejmować dni roku 2024."));
    TOkresWydruku range;
    ASSERT_TRUE(AskDateRange(7, 2024, range, 0));
    EXPECT_EQ(range.Od, QDate(2024, 5, 1));
    EXPECT_EQ(range.Do, QDate(2024, 12, 31));
}

TEST_F(PrintPreparationTest, RenumberingOrdersTheRangeByDateAndGoesOnFromTheNumbersBeforeIt)
{
    Numbering(7, 2024, false, 10);
    // Before the range, numbered already; in the range, out of order; the buffer, a child and a
    // car cost (no column) are left alone.
    EntryBuilder::Main(1, 7, QDate(2024, 1, 5)).LedgerNumber(10).Write(Db());
    EntryBuilder::Main(2, 7, QDate(2024, 3, 14)).LedgerNumber(11).Write(Db());
    EntryBuilder::Main(5, 7, QDate(2024, 4, 2)).LedgerNumber(12).Write(Db());
    EntryBuilder::Main(3, 7, QDate(2024, 3, 20)).LedgerNumber(13).Write(Db());
    EntryBuilder::Main(4, 7, QDate(2024, 3, 20)).Write(Db());
    EntryBuilder::Buffered(6, 7, QDate(2024, 3, 16)).Write(Db());
    EntryBuilder::Child(7, 3, 7, QDate(2024, 3, 20)).Write(Db());
    EntryBuilder::Main(8, 7, QDate(2024, 3, 21)).Set(QStringLiteral("KOLUMNA"), 0).Write(Db());
    EntryBuilder::Main(9, 7, QDate(2024, 5, 2)).LedgerNumber(14).Write(Db());
    ASSERT_TRUE(AktualizujIPrzenumerujX(7, QDate(2024, 3, 15), QDate(2024, 4, 30)));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID || ':' || NR_ZAPISU_KSIEGI from KP_ZAPIS order by ID")),
              QStringLiteral("1:10,2:11,3:12,4:13,5:14,6:0,7:0,8:0,9:14"));
    // The buffer's owner renumbers nothing.
    ASSERT_TRUE(AktualizujIPrzenumerujX(-7, QDate(2024, 1, 1), QDate(2024, 12, 31)));
    EXPECT_EQ(Column(6, QStringLiteral("NR_ZAPISU_KSIEGI")).toInt(), 0);
    // The print data: the month totals of the year up to the end of the range.
    auto totals = Db().ExecProc(QStringLiteral("KP_X_Update"), {7, QDate(2024, 1, 1), QDate(2024, 4, 30), 1});
    QStringList shown;
    for (; totals && !totals->AtEnd(); totals->Next())
        shown << QStringLiteral("%1/%2=%3").arg(totals->Value(0).toString()).arg(totals->Value(1).toInt()).arg(totals->Value(2).toDouble());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("2024-01/7=100"), QStringLiteral("2024-03/7=300"),
                                  QStringLiteral("2024-04/7=100")}));
}

TEST_F(PrintPreparationTest, MonthlyNumberingRenumbersEachMonthFromOne)
{
    Numbering(8, 2024, true);
    EntryBuilder::Main(1, 8, QDate(2024, 3, 1)).Set(QStringLiteral("Data_Uzyskania_Przychodu"), QDate(2024, 3, 31)).LedgerNumber(5).Write(Db());
    EntryBuilder::Main(2, 8, QDate(2024, 3, 2)).Set(QStringLiteral("Data_Uzyskania_Przychodu"), QDate(2024, 3, 3)).LedgerNumber(5).Write(Db());
    EntryBuilder::Main(3, 8, QDate(2024, 3, 3)).Set(QStringLiteral("Data_Uzyskania_Przychodu"), QDate(2024, 4, 1)).LedgerNumber(5).Write(Db());
    ASSERT_TRUE(AktualizujIPrzenumerujRC(8, QDate(2024, 3, 1), QDate(2024, 4, 30)));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID || ':' || NR_ZAPISU_KSIEGI from KP_ZAPIS order by ID")),
              QStringLiteral("1:2,2:1,3:1"));
}

TEST_F(PrintPreparationTest, AFailingProcedureIsNamedAndStopsThePreparation)
{
    Record(QStringLiteral("KP_X_Renumeracja"));
    dormo::db::Procedure failing = *dormo::db::FindProcedure(QStringLiteral("KP_X_Update"));
    const dormo::db::Procedure real = failing;
    failing.body = [](dormo::db::ProcedureCall&) { throw Exception(QStringLiteral("baza zajęta")); };
    dormo::db::RegisterProcedure(failing);
    try {
        AktualizujIPrzenumerujX(7, QDate(2024, 3, 15), QDate(2024, 4, 30));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Wystąpił błąd podczas wykonywania procedury \r\n exec KP_X_Update "
                                            "7,'2024-01-01','2024-04-30',1.\nbaza zajęta"));
    }
    dormo::db::RegisterProcedure(real);
    EXPECT_TRUE(Calls.isEmpty());
}

TEST_F(PrintPreparationTest, TemplateColumnsFollowTheRegulationOfEachYear)
{
    // The booking columns of each template as the regulations number them; -1 where a template
    // has no such column.
    struct Case
    {
        int year, base, inYear;
    };
    const Case cases[] = {
        {2006, 12, 12}, {2006, 13, 13}, {2006, 16, 16}, {2006, 17, -1},
        {2010, 12, -1}, {2010, 13, 12}, {2010, 14, 13}, {2010, 16, 15}, {2010, 17, -1},
        {2020, 13, 12}, {2020, 16, 15}, {2020, 17, 16}, {2020, 7, 7},
        // From 2026 (Dz.U. 2025 poz. 1299): KSeF number and tax identifier come first, the rest
        // keep their order two places on.
        {2026, 7, 9}, {2026, 8, 10}, {2026, 10, 12}, {2026, 11, 13}, {2026, 13, 14}, {2026, 14, 15},
        {2026, 16, 17}, {2026, 17, 18}, {2026, 12, -1},
    };
    TAktualnaFirma::IdRodzaju = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '/' << c.base);
        EXPECT_EQ(PobierzInYearCol(c.base, c.year), c.inYear);
        if (c.inYear > 0) {
            EXPECT_EQ(PobierzBaseCol(c.inYear, c.year), c.base);
        }
        EXPECT_EQ(Db().Scalar(QStringLiteral("select KP_GetInYearCol(:k, :r)"),
                              {{QStringLiteral("k"), c.base}, {QStringLiteral("r"), c.year}})
                      .toInt(),
                  c.inYear);
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KP_GetBaseCol(18, 2026)")).toInt(), 17);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KP_GetBaseCol(5, 2026)")).toInt(), -1);
    // A company still on the old template in 2007 keeps column 12.
    TAktualnaFirma::Ksiega2007 = 0;
    EXPECT_EQ(PobierzInYearCol(12, 2007), 12);
    TAktualnaFirma::Ksiega2007 = 1;
    EXPECT_EQ(PobierzInYearCol(12, 2007), -1);
    // Every template the program knows has its regulation and date, and its columns.
    for (const int version : {1, 4, 5, 7, 9}) {
        bool known = false;
        for (const auto& t : dormo::database::LedgerTemplates())
            known = known || (t.version == version && QString::fromUtf8(t.regulation).contains(QStringLiteral("Rozporządzenie")) &&
                              QDate::fromString(QString::fromLatin1(t.date), Qt::ISODate).isValid());
        EXPECT_TRUE(known) << version;
        EXPECT_EQ(QString::fromUtf8(dormo::database::LedgerTemplateColumns().front().description),
                  QStringLiteral("Wartość sprzedanych towarów i usług"));
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KP_GetBit(64, 6) + KP_GetBit(32, 6) * 10 + KP_GetBit(96, 5) * 100")).toInt(), 101);
    ResetProgramState();
}

} // namespace
