// What entering a company brings up to date in its entries: the VAT date and deduction month of
// cash-method entries follow their payments, and entries paid by several documents show what is
// left after all of them, through the real context switch.
#include <QDate>

#include <gtest/gtest.h>

#include "database/procedures/CashMethod.h"
#include "database/procedures/Settlements.h"
#include "dormo/core/Globals.h"
#include <QTableWidget>

#include "dormo/companies/ContextLookups.h"
#include "dormo/mainwindow/EventViewer.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "support/EntryBuilder.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"
#include "support/SignedInCompany.h"

namespace {

using namespace dormo::database;

class CompanyEntryUpkeepTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        company = MakeCompany(QStringLiteral("Kasowa")).Company;
        other = MakeCompany(QStringLiteral("Inna")).Company;
    }

    struct Entry
    {
        int direction = 2; // 1 sale, 2 purchase
        bool cash = true;
        bool notSettled = false;
        QVariant vatDate;
        QVariant deductionMonth;
    };

    void AddEntry(int id, int firm, double value, const Entry& e)
    {
        EntryBuilder::Main(id, firm, QDate(2026, 3, 5))
            .Set(QStringLiteral("Wartosc"), value)
            .Set(QStringLiteral("WARTOSC_WAL"), value)
            .Set(QStringLiteral("KIERUNEK"), e.direction)
            .Set(QStringLiteral("MP"), e.cash ? 1 : 0)
            .Set(QStringLiteral("nie_rozliczaj"), e.notSettled ? 1 : 0)
            .Set(QStringLiteral("DATA_NALICZENIA_VAT"), e.vatDate)
            .Set(QStringLiteral("MIESIAC_ODLICZENIA_VAT"), e.deductionMonth)
            .Write(Db());
        RecomputeEntries(Db(), {id});
    }

    // A payment of the entry by a document of its own dated on the day.
    void Pay(int entry, int firm, double amount, const QString& date)
    {
        const int document = ++lastDocument;
        Db().Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, "
                                 "SYM_WALUTY, Numer, ID_TYPU, Ukryty, Pozostalo, PozostaloPr) values (:id, :firma, "
                                 ":data, :kwota, 'PLN', :numer, 101, 0, :kwota, 100)"),
                  {{QStringLiteral("id"), document},
                   {QStringLiteral("firma"), firm},
                   {QStringLiteral("data"), date},
                   {QStringLiteral("kwota"), amount},
                   {QStringLiteral("numer"), QStringLiteral("KP/%1").arg(document)}});
        AddSettlement(Db(), {entry, document, amount, {}, false});
    }

    QString Column(int entry, const QString& column)
    {
        return Db()
            .Scalar(QStringLiteral("select %1 from KP_ZAPIS where ID = :id").arg(column), {{QStringLiteral("id"), entry}})
            .toString();
    }

    int company = 0;
    int other = 0;
    int lastDocument = 900;
};

TEST_F(CompanyEntryUpkeepTest, EnteringACompanyDatesItsCashMethodEntriesByTheirPayments)
{
    struct Case
    {
        const char* name;
        Entry entry;
        QList<std::pair<double, QString>> payments; // of an entry worth 1000
        QString vatDate, deductionMonth;            // after entering the company
    };
    const QList<Case> cases = {
        {"a purchase paid in full in April is deducted in April",
         {2, true, false, QDate(2026, 3, 5), QDate(2026, 3, 1)},
         {{1000, QStringLiteral("2026-04-10")}},
         QStringLiteral("2026-03-05"), QStringLiteral("2026-04-01")},
        {"a purchase paid in two parts: the month of the last one",
         {2, true, false, {}, {}},
         {{600, QStringLiteral("2026-04-28")}, {400, QStringLiteral("2026-06-02")}},
         QString(), QStringLiteral("2026-06-01")},
        {"a purchase paid in part is not deducted yet",
         {2, true, false, {}, QDate(2026, 3, 1)},
         {{600, QStringLiteral("2026-04-28")}},
         QString(), QString()},
        {"an unpaid purchase loses a month typed ahead",
         {2, true, false, {}, QDate(2026, 3, 1)},
         {},
         QString(), QString()},
        {"a sale owes VAT from its first payment",
         {1, true, false, QDate(2026, 3, 5), {}},
         {{300, QStringLiteral("2026-05-02")}, {700, QStringLiteral("2026-03-20")}},
         QStringLiteral("2026-03-20"), QString()},
        {"an unpaid sale owes nothing yet",
         {1, true, false, QDate(2026, 3, 5), {}},
         {},
         QString(), QString()},
        {"an entry not subject to settlement keeps what was typed",
         {2, true, true, {}, QDate(2026, 3, 1)},
         {},
         QString(), QStringLiteral("2026-03-01")},
        {"an entry outside the cash method keeps its dates",
         {2, false, false, QDate(2026, 3, 5), QDate(2026, 3, 1)},
         {{1000, QStringLiteral("2026-04-10")}},
         QStringLiteral("2026-03-05"), QStringLiteral("2026-03-01")},
    };
    int id = 100;
    for (const Case& c : cases) {
        AddEntry(++id, company, 1000, c.entry);
        for (const auto& [amount, date] : c.payments)
            Pay(id, company, amount, date);
    }
    // Another company's entry waits for its own company.
    AddEntry(500, other, 1000, {2, true, false, {}, QDate(2026, 3, 1)});

    EnterCompany(company);

    id = 100;
    for (const Case& c : cases) {
        ++id;
        EXPECT_EQ(Column(id, QStringLiteral("DATA_NALICZENIA_VAT")), c.vatDate) << c.name;
        EXPECT_EQ(Column(id, QStringLiteral("MIESIAC_ODLICZENIA_VAT")), c.deductionMonth) << c.name;
    }
    EXPECT_EQ(Column(500, QStringLiteral("MIESIAC_ODLICZENIA_VAT")), QStringLiteral("2026-03-01"));
    // Entering again with nothing changed writes nothing.
    EXPECT_EQ(RecalculateCashMethod(Db(), company, QDate(1899, 1, 1), QDate(2099, 12, 31)), 0);
}

TEST_F(CompanyEntryUpkeepTest, AnEntryPaidByTwoDocumentsShowsWhatIsLeftAfterBoth)
{
    AddEntry(201, company, 1000, {1, false, false, {}, {}});
    Pay(201, company, 250, QStringLiteral("2026-03-10"));
    Pay(201, company, 300, QStringLiteral("2026-03-12"));
    AddEntry(202, other, 1000, {1, false, false, {}, {}});
    Pay(202, other, 250, QStringLiteral("2026-03-10"));
    Pay(202, other, 300, QStringLiteral("2026-03-12"));
    // Remaining amounts an older program left behind.
    Db().Exec(QStringLiteral("update KP_ZAPIS set Pozostalo = 1000, Pozostalo_WAL = 1000 where ID in (201, 202)"));

    EnterCompany(company);

    EXPECT_DOUBLE_EQ(Column(201, QStringLiteral("Pozostalo")).toDouble(), 450.0);
    EXPECT_DOUBLE_EQ(Column(201, QStringLiteral("Pozostalo_WAL")).toDouble(), 450.0);
    EXPECT_DOUBLE_EQ(Column(202, QStringLiteral("Pozostalo")).toDouble(), 1000.0) << "another company's entry";
}

TEST_F(CompanyEntryUpkeepTest, TheEventViewerShowsTheLastContextSwitchFirst)
{
    EnterCompany(company);
    EnterCompany(other);
    QStringList texts;
    Ui->QueueForm<TFPodgladZdarzen>([&](TFPodgladZdarzen& viewer) {
        for (int row = 0; row < viewer.Zdarzenia->rowCount(); ++row)
            texts << viewer.Zdarzenia->item(row, 1)->text() + u'|' + viewer.Zdarzenia->item(row, 2)->text();
        viewer.accept();
    });
    RunCommand(QStringLiteral("mEventViewer"));
    const auto position = [&](const QString& text) {
        for (int i = 0; i < texts.size(); ++i)
            if (texts[i] == text)
                return i;
        return -1;
    };
    const int last = position(QStringLiteral("Informacja|Kontekst firmy ") + QString::number(other));
    const int before = position(QStringLiteral("Informacja|Kontekst firmy ") + QString::number(company));
    ASSERT_GE(last, 0) << texts.join(u'\n').toStdString();
    EXPECT_GT(before, last) << "the newest entry comes first";
}

TEST_F(CompanyEntryUpkeepTest, EntriesUpToAYearAreAskedByKindInsideOrOutside)
{
    // A flat-rate entry of the company on the last day of 2024, a ledger entry of 2025, one of
    // another company in 2023 and one whose kind is unknown.
    const auto add = [&](int id, int firm, const QDate& booked, const QVariant& kind) {
        EntryBuilder::Main(id, firm, booked).Write(Db());
        Db().Exec(QStringLiteral("update KP_ZAPIS set RodzajDzial = :kind where ID = :id"),
                  {{QStringLiteral("kind"), kind}, {QStringLiteral("id"), id}});
    };
    add(301, company, QDate(2024, 12, 31), 300);
    add(302, company, QDate(2025, 1, 1), 100);
    add(303, other, QDate(2023, 6, 1), 399);
    add(304, other, QDate(2025, 2, 1), QVariant());

    struct Case
    {
        int company, year, kind;
        bool inside, expected;
    };
    const QList<Case> cases = {
        {company, 2023, 0, true, false},  // nothing of the company yet
        {company, 2024, 0, true, true},   // the last day of the year counts
        {company, 2024, 3, true, true},   // the flat-rate entry
        {company, 2024, 1, true, false},  // no ledger entry up to 2024
        {company, 2024, 3, false, false}, // nothing but flat rate up to 2024
        {company, 2025, 3, false, true},  // the ledger entry of 2025
        {company, 2025, 1, true, true},
        {0, 2023, 3, true, true},         // any company: the other's 399
        {0, 2023, 1, true, false},
        {other, 2025, 3, false, true},    // an unknown kind is outside every kind
        {other, 2024, 3, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dormos::CzySaZapisyDoRoku(c.company, c.year, c.kind, c.inside), c.expected)
            << c.company << ' ' << c.year << ' ' << c.kind << ' ' << c.inside;
}

} // namespace
