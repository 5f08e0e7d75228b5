// The JPK checks of the main window: which of them a company is offered, the refusal of a check
// reached anyway, the period each one proposes, the ledger numbered again over the range the user
// chose, and the findings listed and opened.
#include <QAction>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dormo/jpk/JPKBledyB.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "platform/grid/WFDBGrid.h"
#include "support/GridTexts.h"
#include "support/QtPrinters.h"
#include "JpkFixture.h"

namespace {

class JpkChecksTest : public JpkFixture
{
protected:
    int Runs() { return Db().Scalar(QStringLiteral("select count(*) from KP_JPK_KONTROLA")).toInt(); }
    QString LastRun()
    {
        return Db()
            .Scalar(QStringLiteral("select TYP_JPK || ':' || coalesce(WERSJA, '') || ':' || DATA_OD || ':' || DATA_DO from "
                                   "KP_JPK_KONTROLA order by ID desc limit 1"))
            .toString();
    }
};

TEST_F(JpkChecksTest, EachCompanyIsOfferedTheChecksOfItsRecordsAndAClickReachingAnotherIsRefused)
{
    struct Case
    {
        const char* name;
        int recordKind;
        bool vatPayer;
        bool rental;
        bool group, vat, ledger, flatRate;
        const char* refusedItem; // run anyway: its refusal
        const char* refusal;
    };
    const Case cases[] = {
        {"Księga", 1, true, false, true, true, true, false, "mKontrolaJPKRC", "ewidencję przychodów"},
        {"Bez VAT", 1, false, false, true, false, true, false, "mKontrolaJPKVAT",
         "W bieżącym okresie firma nie jest płatnikiem podatku VAT."},
        {"Ryczałt", 3, true, false, true, true, false, true, "mKontrolaJPKKPiR",
         "W bieżącym roku księgowość firmy nie jest prowadzona w oparciu o podatkową księgę przychodów i rozchodów."},
        {"Najem", 3, true, true, false, true, false, false, "mKontrolaJPKRC",
         "W bieżącym roku księgowość firmy nie jest prowadzona w oparciu o ewidencję przychodów."},
    };
    for (const Case& c : cases) {
        const int company = MakeCompany(QString::fromUtf8(c.name), c.recordKind).Company;
        const QVariantMap byId{{QStringLiteral("id"), company}};
        Db().Exec(QStringLiteral("update FIRMA set Platnik_VAT = %1 where ID_FIRMY = :id").arg(c.vatPayer ? 1 : 0), byId);
        Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set KP_RYCZALT_JAKO_NAJEM = %1 where IDFirmy = :id")
                      .arg(c.rental ? 1 : 0),
                  byId);
        EnterCompany(company);
        const std::string where = c.name;
        EXPECT_EQ(Window->Item(QStringLiteral("mJPKKontrola"))->isVisible(), c.group) << where;
        EXPECT_EQ(Window->Item(QStringLiteral("mKontrolaJPKVAT"))->isVisible(), c.vat) << where;
        EXPECT_EQ(Window->Item(QStringLiteral("mKontrolaJPKKPiR"))->isVisible(), c.ledger) << where;
        EXPECT_EQ(Window->Item(QStringLiteral("mKontrolaJPKRC"))->isVisible(), c.flatRate) << where;
        Ui->ExpectMessage(QString::fromUtf8(c.refusal));
        Window->RunMenuItem(Window->Item(QString::fromLatin1(c.refusedItem)));
    }
    EXPECT_EQ(Runs(), 0);
}

TEST_F(JpkChecksTest, TheVatCheckProposesTheVatPeriodAndListsTheEntriesWithoutAContractor)
{
    struct Case
    {
        bool quarterly;
        QDate from, to;
    };
    for (const Case& c : {Case{true, QDate(2024, 1, 1), QDate(2024, 3, 31)}, Case{false, QDate(2024, 2, 1), QDate(2024, 2, 29)}}) {
        Month(2024, 2);
        VatSettlement(c.quarterly);
        Ui->QueueForm<Dormos::TFZakresDat>([&c](Dormos::TFZakresDat& question) {
            EXPECT_EQ(question.EDataOd->date(), c.from) << c.quarterly;
            EXPECT_EQ(question.EDataDo->date(), c.to) << c.quarterly;
            question.BAnuluj->click();
        });
        RunCommand(QStringLiteral("mKontrolaJPKVAT"));
    }
    // Cancelled questions leave no run.
    EXPECT_EQ(Runs(), 0);

    VatEntry(9301, Current.Company, QDate(2024, 2, 14));
    VatEntry(9302, Current.Company, QDate(2024, 2, 15), QStringLiteral("Hurtownia"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set NR_DOKUMENTU = 'FV 7/2024' where ID = 9301"));
    Ui->QueueForm<Dormos::TFZakresDat>([](Dormos::TFZakresDat& question) { question.BOK->click(); });
    RunCommand(QStringLiteral("mKontrolaJPKVAT"));
    EXPECT_EQ(LastRun(), QStringLiteral("VAT:2:2024-02-01:2024-02-29"));
    auto* findings = OpenedList<TFJPKBledyB>(TFJPKBledyB::Kind);
    ASSERT_NE(findings, nullptr);
    const QStringList messages = GridColumnTexts(findings->DBGrid, QStringLiteral("Komunikat"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("\"FV 7/2024\" z dnia 14.02.2024 nie ma wskazanego kontrahenta")))
        << messages.front().toStdString();

    // The finding opens its entry in the VAT register's entry form.
    int opened = 0;
    Ui->QueueForm<TFZapisRejestr>([&opened](TFZapisRejestr& form) {
        opened = form.GetObjectID();
        form.BAnuluj->click();
    });
    findings->BUpdate->click();
    EXPECT_EQ(opened, 9301);
    EXPECT_EQ(AktualnyRejestrVAT.Id, FirstRegister(Current.Company));
}

TEST_F(JpkChecksTest, TheLedgerCheckRenumbersOnlyTheRangeChosenAndHasNoVersionWithoutAVersionRow)
{
    Month(2024, 2);
    const int company = Current.Company;
    EntryBuilder::Main(9401, company, QDate(2024, 1, 10)).LedgerNumber(5).Write(Db());
    EntryBuilder::Main(9402, company, QDate(2024, 2, 10)).LedgerNumber(17).Write(Db());
    EntryBuilder::Main(9403, company, QDate(2024, 2, 20)).LedgerNumber(13).Set(QStringLiteral("NR_DOKUMENTU"), QString()).Write(Db());
    EntryBuilder::Main(9404, company, QDate(2024, 3, 10)).LedgerNumber(11).Write(Db());
    Ui->QueueForm<Dormos::TFZakresDat>([](Dormos::TFZakresDat& question) {
        EXPECT_EQ(question.EDataOd->date(), QDate(2024, 1, 1));
        EXPECT_EQ(question.EDataDo->date(), QDate(2024, 12, 31));
        question.EDataOd->setDate(QDate(2024, 2, 1));
        question.EDataDo->setDate(QDate(2024, 2, 29));
        question.BOK->click();
    });
    RunCommand(QStringLiteral("mKontrolaJPKKPiR"));
    // The company numbers its book month by month: February starts again at 1.
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID || ':' || NR_ZAPISU_KSIEGI from KP_ZAPIS where ID between 9401 and "
                                          "9404 order by ID")),
              QStringLiteral("9401:5,9402:1,9403:2,9404:11"));
    EXPECT_EQ(LastRun(), QStringLiteral("KP::2024-02-01:2024-02-29"));
    auto* findings = OpenedList<TFJPKBledyB>(TFJPKBledyB::Kind);
    ASSERT_NE(findings, nullptr);
    EXPECT_EQ(GridColumnTexts(findings->DBGrid, QStringLiteral("Komunikat")),
              QStringList{QStringLiteral("Zapis nr 2 z dnia 20.02.2024 nie ma numeru dowodu księgowego.")});
    EXPECT_EQ(GridColumnTexts(findings->DBGrid, QStringLiteral("Źródło")),
              QStringList{QStringLiteral("Księga przychodów i rozchodów")});
}

TEST_F(JpkChecksTest, TheFixedAssetCheckSaysItHasNoRulesYet)
{
    Ui->ExpectMessage(QStringLiteral("Kontrola danych środków trwałych dla JPK_ST nie jest jeszcze dostępna"));
    RunCommand(QStringLiteral("mKontrolaJPKST"));
    EXPECT_EQ(Runs(), 0);
}

} // namespace
