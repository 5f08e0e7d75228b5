// The partner's tax commands of the main window ask whether one of the partner's companies is
// active in the current month: a company suspended for the whole month stops them with the
// alert, one active in the month lets them go on.
#include <utility>

#include <QAction>
#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"
#include "support/QtPrinters.h"

namespace {

const QString kActivityPassword = QStringLiteral("Haslo-aktywnosci-1");
const QString kNoActiveCompany = QStringLiteral("Żadna z firm tego udziałowca nie jest w tym miesiącu aktywna.");

class PartnerActivityCommands : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterContextCommands();
        qputenv("DORMO_ADMIN_PASSWORD", kActivityPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kActivityPassword));
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    }
    // A company made as the wizard makes it from 2024, of the kind of records (1 ledger, 3 flat
    // rate), and its owner entered through the context switch: his menu shows the commands of
    // his way of paying tax.
    void EnterPartnerOf(int recordKind)
    {
        TDaneNowejFirmy d;
        d.Rok = 2024;
        d.UdzialowiecImie = QStringLiteral("Jan");
        d.UdzialowiecNazwisko = QStringLiteral("Zawieszony %1").arg(recordKind);
        d.FirmaNazwa = QStringLiteral("Przerwa %1").arg(recordKind);
        d.FirmaNazwaPelna = QStringLiteral("Przerwa Jan Zawieszony %1").arg(recordKind);
        d.FirmaNIP = QStringLiteral("5260001246");
        d.FirmaRodzajEwidencji = recordKind;
        // A flat-rate company's owner pays the flat-rate tax.
        if (recordKind == 3)
            d.UdzialowiecOpodatkowanie = 3;
        d.FirmaVATRozliczanie = 1;
        d.FirmaSymbolKraju = QStringLiteral("PL");
        d.FirmaMiejscowosc = QStringLiteral("Demomiasto");
        d.UdzialowiecMiejscowosc = QStringLiteral("Demomiasto");
        Company = KP_KreatorFirmy(*DataM->EditConnection, d).Id;
        Partner = Db().Scalar(QStringLiteral("select max(ID) from KP_UDZIALOWIEC")).toInt();
        GrantObjectAccess(1, Partner, TAktualnyUzytkownik::ID, true);
        Window->SwitchContext(1, Partner, true);
        ASSERT_EQ(Ctx->GetState(), TContext::Partner);
        ASSERT_EQ(TAktualnyUdzialowiec::ID, Partner);
        Month = QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
        ASSERT_TRUE(Month.isValid());
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }
    void Suspend(const QDate& from, const QDate& to)
    {
        Db().Exec(QStringLiteral("delete from KP_ZAWIESZ"));
        Db().Exec(QStringLiteral("insert into KP_ZAWIESZ (ID_FIRMY, DataOd, DataDo) values (:f, :od, :do)"),
                  {{QStringLiteral("f"), Company},
                   {QStringLiteral("od"), from.toString(Qt::ISODate)},
                   {QStringLiteral("do"), to.toString(Qt::ISODate)}});
    }

    std::unique_ptr<TFMain> Window;
    int Company = 0;
    int Partner = 0;
    QDate Month;
};

TEST_F(PartnerActivityCommands, ASuspensionOfTheWholeMonthStopsTheAdvanceAndFlatRateCommands)
{
    // The advance is a command of a partner on the scale, the flat-rate tax one of a partner on the
    // flat rate: the menu offers each only to its own.
    const std::pair<const char*, int> commands[] = {{"mZaliczkaNaPodatekDochodowy", 1}, {"mObliczenieRyczaltu", 3}};
    for (const auto& [command, recordKind] : commands) {
        SCOPED_TRACE(command);
        EnterPartnerOf(recordKind);
        // Suspended for the whole month: the alert and nothing more.
        Suspend(Month, Month.addMonths(1).addDays(-1));
        Ui->ExpectMessage(kNoActiveCompany);
        RunOfferedCommand(*Window, QString::fromLatin1(command));
        EXPECT_EQ(Ui->Messages().last(), kNoActiveCompany);
        // Resumed on the month's last day: the company is active and the command goes on to
        // what it needs next (the declarations are not built yet).
        const qsizetype shown = Ui->Messages().size();
        Suspend(Month.addMonths(-1), Month.addMonths(1).addDays(-2));
        Ui->ExpectMessage(QStringLiteral("nie jest jeszcze dostępna"));
        RunOfferedCommand(*Window, QString::fromLatin1(command));
        ASSERT_EQ(Ui->Messages().size(), shown + 1);
        EXPECT_NE(Ui->Messages().last(), kNoActiveCompany);
    }
}

} // namespace
