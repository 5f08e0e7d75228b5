// Rate tables as a user keeps them by hand: "Kursy walut" from the main window, a bank's table of
// a day typed with its rates in the rate form, the duplicate moment refused, Cancel (and a
// program that stops) leaving nothing, the rate form's refusals, stored ECB tables, and the rates
// of each day read across one row in the columns the three kind buttons choose.
#include <iostream>
#include <string>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "database/procedures/ExchangeRates.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/currencies/DatyKursow.h"
#include "dormo/currencies/DatyKursowB.h"
#include "dormo/currencies/KursWaluty.h"
#include "dormo/currencies/RateLookup.h"
#include "dormo/currencies/Waluta.h"
#include "dormo/currencies/WalutaB.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/DataCzas.h"
#include "support/HelperProcess.h"
#include "RateDaysList.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

const char* const kKillHelperTest = "RateTableHelper.DISABLED_AddsTwoRatesUntilKilled";

// Types a rate into the rate form the next "&Dodaj" opens and saves it.
void QueueRate(ScriptedUi& ui, const QString& target, double buying, double selling, const QString& source = {})
{
    ui.QueueForm<TFKursWaluty>([=](TFKursWaluty& rate) {
        if (!source.isEmpty()) rate.WskazWaluteZrodlowa->SetId(source);
        if (!target.isEmpty()) rate.WskazWaluteDocelowa->SetId(target);
        rate.KursZakupuEdit->SetValue(buying);
        rate.KursSprzedazyEdit->SetValue(selling);
        rate.BOK->click();
    });
}

class RateDaysTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterCurrencies();
        RegisterBankAccounts();
    }

    TFDatyKursowB* OpenList()
    {
        RunCommand(QStringLiteral("mKursyWalut"));
        return FindRateDaysList();
    }
    int Count(const QString& table)
    {
        return Db().Scalar(QStringLiteral("select count(*) from ") + table).toInt();
    }
    // The stored tables as "bank@moment/new:rates", in order of bank and moment.
    QString Tables()
    {
        QStringList tables;
        const auto rows = Db().Query(
            QStringLiteral("select D.ID_BANKU, D.DATA_KURSU, D.NOWA_TABELA, (select count(*) from V_KURS_WALUTY K where "
                           "K.ID_DATY_KURSU = D.ID) from V_DATA_KURSU D order by D.ID_BANKU desc, D.NOWA_TABELA, D.DATA_KURSU"));
        for (; !rows->AtEnd(); rows->Next())
            tables << rows->Value(0).toString() + u'@' + rows->Value(1).toString() + u'/' + rows->Value(2).toString() +
                          u':' + rows->Value(3).toString();
        return tables.join(u' ');
    }
    static QString Today(const char* time = " 12:00:00")
    {
        return QDate::currentDate().toString(Qt::ISODate) + QLatin1String(time);
    }
    int MakeTable(int bank, bool newTable, const QString& moment, const QList<std::pair<QString, double>>& rates,
                  const QString& source = QStringLiteral("PLN"))
    {
        const int id = dormo::database::AddRateTable(Db(), newTable, bank,
                                                     QDateTime::fromString(moment, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        for (const auto& [symbol, rate] : rates)
            Db().Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, "
                                     "KURS_ZAKUPU, KURS_SPRZEDAZY, KURS_SREDNI, PRZELICZNIK) values (:t, :z, :d, :r, :r, "
                                     ":r, :p)"),
                      {{QStringLiteral("t"), id},
                       {QStringLiteral("z"), source},
                       {QStringLiteral("d"), symbol},
                       {QStringLiteral("r"), rate},
                       {QStringLiteral("p"), symbol == QLatin1String("JPY") ? 100 : 1}});
        return id;
    }
    static QStringList Captions(TWFDBGrid* grid)
    {
        QStringList captions;
        for (const TWFColumn& column : grid->Columns()) captions << column.Title;
        return captions;
    }
};

TEST_F(RateDaysTest, ANewNbpTableIsTypedWithItsMidRateAndTheListReadsItAcrossTheRow)
{
    TFDatyKursowB* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Kursy walut"));
    // A fresh database has no relation: date, time and bank only, and no rate look-up at all.
    EXPECT_EQ(Captions(list->DBGrid), (QStringList{QStringLiteral("Data kursu"), QStringLiteral("Godz kursu"),
                                                   QStringLiteral("Bank")}));
    EXPECT_FALSE(list->BrowseDataSet->SqlSource.contains(QStringLiteral("V_KURS_WALUTY")));

    Ui->QueueForm<TFDatyKursow>([this](TFDatyKursow& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie kursów walut"));
        EXPECT_TRUE(form.NBPCheckBox->isChecked());
        EXPECT_EQ(form.WskazBank->GetText(), QStringLiteral("NBP"));
        EXPECT_EQ(form.DataKursowEdit->date(), QDate::currentDate());
        EXPECT_EQ(form.LName->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))); // the header shows the day as every date
        EXPECT_EQ(form.GodzKursowEdit->time(), QTime(12, 0));
        EXPECT_FALSE(form.BOK->isEnabled());
        Ui->QueueForm<TFKursWaluty>([](TFKursWaluty& rate) {
            EXPECT_EQ(rate.windowTitle(), QStringLiteral("Dodawanie kursu waluty"));
            // NBP prices in złoty: the source is fixed.
            EXPECT_EQ(rate.WskazWaluteZrodlowa->Id(), QStringLiteral("PLN"));
            EXPECT_FALSE(rate.WskazWaluteZrodlowa->isEnabled());
            EXPECT_TRUE(rate.WskazWaluteDocelowa->isEnabled());
            rate.WskazWaluteDocelowa->SetId(QStringLiteral("EUR"));
            rate.KursZakupuEdit->SetValue(4.3);
            rate.KursSprzedazyEdit->SetValue(4.3862);
            EXPECT_TRUE(rate.LiczSredniCheckBox->isChecked());
            EXPECT_DOUBLE_EQ(rate.KursSredniEdit->Value(), 4.3431);
            rate.KursSredniEdit->SetValue(4.35);
            EXPECT_FALSE(rate.LiczSredniCheckBox->isChecked());
            rate.KursZakupuEdit->SetValue(4.31);
            EXPECT_DOUBLE_EQ(rate.KursSredniEdit->Value(), 4.35);
            rate.KursZakupuEdit->SetValue(4.3);
            rate.LiczSredniCheckBox->click();
            EXPECT_DOUBLE_EQ(rate.KursSredniEdit->Value(), 4.3431);
            rate.BOK->click();
        });
        form.BDodaj->click();
        EXPECT_TRUE(form.Locked());
        EXPECT_FALSE(form.ECBPLNCheckBox->isEnabled());
        EXPECT_EQ(form.DBGKursyWalut->Model()->rowCount(), 1);
        EXPECT_TRUE(form.BOK->isEnabled());
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Tables(), QStringLiteral("0@") + Today() + QStringLiteral("/0:1"));
    const auto stored = Db().Query(QStringLiteral("select D.DATA_KURSU_CL, D.GODZ_KURSU_CL, K.KURS_ZAKUPU, "
                                                  "K.KURS_SPRZEDAZY, K.KURS_SREDNI, K.PRZELICZNIK from V_DATA_KURSU D "
                                                  "join V_KURS_WALUTY K on K.ID_DATY_KURSU = D.ID"));
    ASSERT_FALSE(stored->AtEnd());
    const TDateTime noon(QDateTime(QDate::currentDate(), QTime(12, 0)));
    EXPECT_EQ(stored->Value(0).toInt(), TDataCzas::SQLToClarionDate(noon));
    EXPECT_EQ(stored->Value(1).toInt(), TDataCzas::SQLToClarionTime(noon));
    EXPECT_DOUBLE_EQ(stored->Value(2).toDouble(), 4.3);
    EXPECT_DOUBLE_EQ(stored->Value(3).toDouble(), 4.3862);
    EXPECT_DOUBLE_EQ(stored->Value(4).toDouble(), 4.3431);
    EXPECT_EQ(stored->Value(5).toInt(), 1);
    // The new relation is a column of the list, read across the table's row.
    EXPECT_EQ(Captions(list->DBGrid).last(), QStringLiteral("K.śr.1 EUR/PLN"));
    ASSERT_TRUE(list->DBGrid->HasRows());
    EXPECT_DOUBLE_EQ(list->DBGrid->CurrentValue(QStringLiteral("KSR1")).toDouble(), 4.3431);
    EXPECT_EQ(list->DBGrid->CurrentValue(QStringLiteral("GODZ_KURSU")).toString(), QStringLiteral("12:00:00"));
    EXPECT_EQ(list->DBGrid->CurrentValue(QStringLiteral("NAZWA_BANKU")).toString(), QStringLiteral("NBP"));

    // The same moment of NBP again: refused on "&Dodaj", and on OK of a table moved onto it.
    const QString duplicate = QStringLiteral("Kursy walut dla banku NBP z dnia ") +
                              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) +
                              QStringLiteral(" godziny 12:00 zostały już wpisane.");
    Ui->QueueForm<TFDatyKursow>([&](TFDatyKursow& form) {
        Ui->ExpectMessage(duplicate);
        form.BDodaj->click();
        EXPECT_FALSE(form.Locked());
        form.DataKursowEdit->setDate(QDate::currentDate().addDays(-1));
        QueueRate(*Ui, QStringLiteral("USD"), 3.9, 4.0);
        form.BDodaj->click();
        form.DataKursowEdit->setDate(QDate::currentDate());
        Ui->ExpectMessage(duplicate);
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Tables(), QStringLiteral("0@") + Today() + QStringLiteral("/0:1"));

    // ECB against złoty and ECB's other relations differ from NBP and from each other.
    Ui->QueueForm<TFDatyKursow>([&](TFDatyKursow& form) {
        form.ECBPLNCheckBox->click();
        EXPECT_TRUE(form.ECBPLNCheckBox->isChecked());
        EXPECT_FALSE(form.NBPCheckBox->isChecked());
        EXPECT_EQ(form.WskazBank->GetText(), QStringLiteral("ECB"));
        QueueRate(*Ui, QStringLiteral("USD"), 3.9, 4.1);
        form.BDodaj->click();
        form.BOK->click();
    });
    list->BInsert->click();
    Ui->QueueForm<TFDatyKursow>([&](TFDatyKursow& form) {
        form.ECBInneCheckBox->click();
        // Ticking the chosen box again keeps it.
        form.ECBInneCheckBox->click();
        EXPECT_TRUE(form.ECBInneCheckBox->isChecked());
        Ui->QueueForm<TFKursWaluty>([](TFKursWaluty& rate) {
            EXPECT_EQ(rate.WskazWaluteDocelowa->Id(), QStringLiteral("EUR"));
            EXPECT_FALSE(rate.WskazWaluteDocelowa->isEnabled());
            EXPECT_TRUE(rate.WskazWaluteZrodlowa->isEnabled());
            rate.WskazWaluteZrodlowa->SetId(QStringLiteral("USD"));
            rate.KursZakupuEdit->SetValue(0.91);
            rate.KursSprzedazyEdit->SetValue(0.93);
            rate.BOK->click();
        });
        form.BDodaj->click();
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Tables(), QStringLiteral("0@") + Today() + QStringLiteral("/0:1 -1@") + Today() +
                            QStringLiteral("/0:1 -1@") + Today() + QStringLiteral("/1:1"));
    // The ECB table against złoty is told apart by its negative id.
    EXPECT_LT(Db().Scalar(QStringLiteral("select ID from V_DATA_KURSU where ID_BANKU = -1 and NOWA_TABELA = 0")).toInt(), 0);
    EXPECT_GT(Db().Scalar(QStringLiteral("select ID from V_DATA_KURSU where ID_BANKU = -1 and NOWA_TABELA = 1")).toInt(), 0);
}

TEST_F(RateDaysTest, ACancelledNewTableLeavesNoTableAndNoRate)
{
    TFDatyKursowB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFDatyKursow>([&](TFDatyKursow& form) {
        QueueRate(*Ui, QStringLiteral("EUR"), 4.3, 4.4);
        form.BDodaj->click();
        QueueRate(*Ui, QStringLiteral("USD"), 3.9, 4.0);
        form.BDodaj->click();
        EXPECT_EQ(form.DBGKursyWalut->Model()->rowCount(), 2);
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Count(QStringLiteral("V_DATA_KURSU")), 0);
    EXPECT_EQ(Count(QStringLiteral("V_KURS_WALUTY")), 0);
}

TEST_F(RateDaysTest, ATableBeingTypedInAProgramThatIsKilledDoesNotSurviveIt)
{
    QProcess helper;
    ASSERT_TRUE(StartHelperTest(helper, kKillHelperTest, {{QStringLiteral("DORMO_RATES_DB"), DatabasePath()}}));
    QByteArray output;
    ASSERT_TRUE(ReadHelperOutputUntil(helper, output, "DORMO-TYPING")) << output.toStdString();
    EXPECT_TRUE(output.contains("rates 2 DORMO-TYPING")) << output.toStdString();
    helper.kill();
    ASSERT_TRUE(helper.waitForFinished(-1));
    ASSERT_TRUE(WaitForKilledSessionsToEnd(Db()));
    EXPECT_EQ(Count(QStringLiteral("V_DATA_KURSU")), 0);
    EXPECT_EQ(Count(QStringLiteral("V_KURS_WALUTY")), 0);
}

// The other program of the test above: it types a new NBP table with two rates and waits to be
// killed with the form open.
TEST(RateTableHelper, DISABLED_AddsTwoRatesUntilKilled)
{
    const QString database = qEnvironmentVariable("DORMO_RATES_DB");
    if (database.isEmpty()) GTEST_SKIP() << "run by ATableBeingTypedInAProgramThatIsKilledDoesNotSurviveIt";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    RegisterCurrencies();
    ui.QueueForm<TFDatyKursow>([&ui](TFDatyKursow& form) {
        QueueRate(ui, QStringLiteral("EUR"), 4.3, 4.4);
        form.BDodaj->click();
        QueueRate(ui, QStringLiteral("USD"), 3.9, 4.0);
        form.BDodaj->click();
        // What the form holds, read on its own connection.
        std::cout << "rates " << form.Connection()->Scalar(QStringLiteral("select count(*) from V_KURS_WALUTY")).toInt()
                  << " DORMO-TYPING" << std::endl;
        std::string never;
        std::getline(std::cin, never);
    });
    DataM->InsertRecord(dormo::currencies::RateDaysKind, nullptr, DataM->EditCommand, true, false);
    StopTestProgram();
}

TEST_F(RateDaysTest, TheRateFormRefusesInOrderAndOffersToChangeTheDefaultMultiplier)
{
    const int table = MakeTable(-1, true, Today(), {});
    Db().Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, KURS_SREDNI) "
                             "values (:t, 'USD', 'EUR', 0.9)"),
              {{QStringLiteral("t"), table}});
    TFDatyKursowB* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(table));
    Ui->QueueForm<TFDatyKursow>([&](TFDatyKursow& form) {
        EXPECT_TRUE(form.ECBInneCheckBox->isChecked());
        Ui->QueueForm<TFKursWaluty>([this](TFKursWaluty& rate) {
            // The chooser the refusal opens is cancelled each time.
            rate.WskazWaluteDocelowa->ClearId();
            Ui->ExpectMessage(QStringLiteral("Nie wybrano waluty źródłowej!"));
            Ui->QueueForm<TFWalutaB>([](TFWalutaB& chooser) { chooser.reject(); });
            rate.BOK->click();
            rate.WskazWaluteZrodlowa->SetId(QStringLiteral("USD"));
            Ui->ExpectMessage(QStringLiteral("Nie wybrano waluty docelowej!"));
            Ui->QueueForm<TFWalutaB>([](TFWalutaB& chooser) { chooser.reject(); });
            rate.BOK->click();
            rate.WskazWaluteDocelowa->SetId(QStringLiteral("EUR"));
            Ui->ExpectMessage(QStringLiteral("Kurs waluty USD -> EUR został już wpisany."));
            rate.BOK->click();
            rate.WskazWaluteZrodlowa->SetId(QStringLiteral("EUR"));
            Ui->ExpectMessage(QStringLiteral("Waluta docelowa EUR jest identyczna jak waluta źródłowa EUR!"));
            Ui->QueueForm<TFWalutaB>([](TFWalutaB& chooser) { chooser.reject(); });
            rate.BOK->click();
            rate.WskazWaluteZrodlowa->SetId(QStringLiteral("PLN"));
            Ui->QueueAnswer(QStringLiteral("Kursy waluty nie powinny mieć wartości zerowej!"), IDCANCEL);
            rate.BOK->click();
            rate.KursZakupuEdit->SetValue(0.25);
            rate.KursSprzedazyEdit->SetValue(0.27);
            Ui->ExpectMessage(QStringLiteral("Waluta żródłowa nie może być walutą PLN!"));
            rate.BOK->click();
            rate.WskazWaluteZrodlowa->SetId(QStringLiteral("CHF"));
            rate.PrzelicznikWalutyEdit->SetValue(0);
            Ui->ExpectMessage(QStringLiteral("Podaj przelicznik waluty większy lub równy 1"));
            rate.BOK->click();
            rate.PrzelicznikWalutyEdit->SetValue(1);
            rate.PrzezOdwrotoscCheckBox->setCheckState(Qt::Checked);
            rate.BOK->click();
        });
        form.BDodaj->click();
        EXPECT_EQ(form.DBGKursyWalut->Model()->rowCount(), 2);
        // An NBP rate of yen: the multiplier follows the currency file, and another one asks.
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select PRZEZ_ODWROTNOSC from V_KURS_WALUTY where SYMBOL_ZRODLOWEJ = 'CHF'"))
                  .toInt(),
              1);

    Ui->QueueForm<TFDatyKursow>([&](TFDatyKursow& form) {
        Ui->QueueForm<TFKursWaluty>([this](TFKursWaluty& rate) {
            rate.WskazWaluteDocelowa->SetId(QStringLiteral("JPY"));
            EXPECT_EQ(rate.PrzelicznikWalutyEdit->Value(), 100.0);
            rate.KursZakupuEdit->SetValue(2.7);
            rate.KursSprzedazyEdit->SetValue(2.8);
            rate.PrzelicznikWalutyEdit->SetValue(1);
            Ui->QueueAnswer(QStringLiteral("Wprowadzony przelicznik 1 dla waluty JPY jest inny od domyślnego równego 100 "
                                           "w kartotece walut!.\nCzy ustawić domyślny przelicznik dla waluty JPY w "
                                           "kartotece na 1?"),
                            IDYES);
            rate.BOK->click();
        });
        form.BDodaj->click();
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select PRZELICZNIK from V_KURS_WALUTY where SYMBOL_DOCELOWEJ = 'JPY'")).toInt(), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select MNOZNIK_WALUTY from WALUTY where SYM_WALUTY = 'JPY'")).toInt(), 1);
}

TEST_F(RateDaysTest, StoredEcbTablesOpenByTheSignOfTheirIdAndTheLastRateDeletedDisablesSaving)
{
    for (const auto& [id, ticked] : {std::pair{-12, "ECBPLNCheckBox"}, std::pair{12, "ECBInneCheckBox"}}) {
        Db().Exec(QStringLiteral("delete from V_DATA_KURSU"));
        Db().Exec(QStringLiteral("insert into V_DATA_KURSU (ID, DATA_KURSU, ID_BANKU, NOWA_TABELA) values (:id, "
                                 "'2024-03-15 14:15:00', -1, :nowa)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("nowa"), id < 0 ? 0 : 1}});
        Db().Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, "
                                 "KURS_SREDNI) values (:id, :z, :d, 4.3)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("z"), id < 0 ? QStringLiteral("PLN") : QStringLiteral("USD")},
                   {QStringLiteral("d"), id < 0 ? QStringLiteral("USD") : QStringLiteral("EUR")}});
        TFDatyKursowB* list = OpenList();
        ASSERT_NE(list, nullptr);
        list->BRokFiltruj->setChecked(false);
        list->RefreshBrowser();
        ASSERT_TRUE(list->DBGrid->LocateKey(id)) << id;
        Ui->QueueForm<TFDatyKursow>([&, id = id, ticked = ticked](TFDatyKursow& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja kursów walut"));
            EXPECT_TRUE(form.findChild<QCheckBox*>(QLatin1String(ticked))->isChecked()) << id;
            for (QWidget* control : {static_cast<QWidget*>(form.NBPCheckBox), static_cast<QWidget*>(form.ECBPLNCheckBox),
                                     static_cast<QWidget*>(form.ECBInneCheckBox), static_cast<QWidget*>(form.WskazBank)})
                EXPECT_FALSE(control->isEnabled()) << id;
            EXPECT_EQ(form.DataKursowEdit->date(), QDate(2024, 3, 15));
            EXPECT_EQ(form.GodzKursowEdit->time(), QTime(14, 15));
            EXPECT_TRUE(form.BOK->isEnabled());
            Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
            form.BUsun->click();
            for (QPushButton* button : {form.BOK, form.BPopraw, form.BUsun}) EXPECT_FALSE(button->isEnabled()) << id;
            form.BAnuluj->click();
        });
        list->BUpdate->click();
        // Cancel takes the deletion back.
        EXPECT_EQ(Count(QStringLiteral("V_KURS_WALUTY")), 1) << id;
        list->close();
    }
}

TEST_F(RateDaysTest, TheKindButtonsChooseTheRateColumnsAndOneKindStaysShown)
{
    MakeTable(0, false, Today(), {{QStringLiteral("EUR"), 4.3}, {QStringLiteral("JPY"), 2.7}});
    TFDatyKursowB* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BSrednie->isChecked());
    const QString midOnly = list->BrowseDataSet->SqlSource;
    list->BZakupu->click();
    list->BSprzedazy->click();
    EXPECT_EQ(Captions(list->DBGrid).mid(3),
              (QStringList{QStringLiteral("K.zak.1 EUR/PLN"), QStringLiteral("K.śr.1 EUR/PLN"), QStringLiteral("K.sprz.1 EUR/PLN"),
                           QStringLiteral("K.zak.100 JPY/PLN"), QStringLiteral("K.śr.100 JPY/PLN"),
                           QStringLiteral("K.sprz.100 JPY/PLN")}));
    QStringList aliases;
    for (const auto& column : list->ShownRateColumns()) aliases << column.alias;
    EXPECT_EQ(aliases.join(u','), QStringLiteral("KZA1,KSR1,KSP1,KZA2,KSR2,KSP2"));
    ASSERT_TRUE(list->DBGrid->HasRows());
    EXPECT_DOUBLE_EQ(list->DBGrid->CurrentValue(QStringLiteral("KSP2")).toDouble(), 2.7);

    list->BZakupu->click();
    list->BSprzedazy->click();
    EXPECT_EQ(list->BrowseDataSet->SqlSource, midOnly);
    // Releasing the last pressed button keeps it pressed and the list as it is.
    list->BSrednie->click();
    EXPECT_TRUE(list->BSrednie->isChecked());
    EXPECT_EQ(list->BrowseDataSet->SqlSource, midOnly);
}

TEST_F(RateDaysTest, TheListAndItsChangesFollowTheRightsOfRateTables)
{
    // Editing needs the rate tables' own right, not one of sales statements.
    MakeTable(0, false, Today(), {{QStringLiteral("EUR"), 4.3}});
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD in ('KP.Fm.Op.KPiR.ZestFVAT.Edy', "
                             "'KP.KartotOg.KursyWalut.Dod')"));
    TFDatyKursowB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFDatyKursow>([](TFDatyKursow& form) {
        form.GodzKursowEdit->setTime(QTime(13, 0));
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Tables(), QStringLiteral("0@") + Today(" 13:00:00") + QStringLiteral("/0:1"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    list->BInsert->click();
    list->close();

    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.KartotOg.KursyWalut'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    RunCommand(QStringLiteral("mKursyWalut"));
}

} // namespace
