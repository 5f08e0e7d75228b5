// The dated rate frame and the currency choice frames over real rate tables: the working day
// before a document, the latest table of a day, a missing rate, a rate the user set and stores,
// the calendar's days off, and the banks rates come from.
#include <memory>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QMouseEvent>
#include <QPointF>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "database/procedures/ExchangeRates.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class RateTablesTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        TAktualnaFirma::Wczytana = 1;
        Host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(Host.get());
        Taxes = new TWyborKursowWalutDlaPodatkow(Host.get());
        Dated = new TWyborKursuWalutyZData(Host.get());
        layout->addWidget(Taxes);
        layout->addWidget(Dated);
        Host->show();
    }
    void TearDown() override
    {
        Host.reset();
        TAktualnaFirma::Wczytana = 0;
        FreshDatabase::TearDown();
    }
    // A table of the bank at the moment with one rate of PLN for the currency.
    void AddRate(int bank, const QString& moment, const QString& symbol, double rate, int multiplier = 1)
    {
        QVariant table = Db().Scalar(QStringLiteral("select ID from V_DATA_KURSU where ID_BANKU = :b and DATA_KURSU = :m"),
                                     {{QStringLiteral("b"), bank}, {QStringLiteral("m"), moment}});
        if (table.isNull())
            table = Db().Scalar(QStringLiteral("insert into V_DATA_KURSU (DATA_KURSU, ID_BANKU, NOWA_TABELA) values "
                                               "(:m, :b, 0) returning ID"),
                                {{QStringLiteral("b"), bank}, {QStringLiteral("m"), moment}});
        Db().Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, "
                                 "KURS_SREDNI, PRZELICZNIK) values (:t, 'PLN', :s, :r, :p)"),
                  {{QStringLiteral("t"), table},
                   {QStringLiteral("s"), symbol},
                   {QStringLiteral("r"), rate},
                   {QStringLiteral("p"), multiplier}});
    }
    int StoredRates(const QString& symbol)
    {
        return Db().Scalar(QStringLiteral("select count(*) from V_KURS_WALUTY where SYMBOL_DOCELOWEJ = :s"),
                           {{QStringLiteral("s"), symbol}})
            .toInt();
    }

    std::unique_ptr<QWidget> Host;
    TWyborKursowWalutDlaPodatkow* Taxes = nullptr;
    TWyborKursuWalutyZData* Dated = nullptr;
};

TEST_F(RateTablesTest, TheSeededDaysOffFollowTheActYearByYear)
{
    // Public holidays on the days the act gives (weekdays and weekends alike), year by year:
    // Epiphany from 2011, Christmas Eve from 2025; Easter Monday and Corpus Christi move.
    struct Case
    {
        int year;
        QStringList days;
    };
    const auto days = [](int year, std::initializer_list<const char*> monthDays) {
        QStringList list;
        for (const char* md : monthDays)
            list << QStringLiteral("%1-%2").arg(year).arg(QString::fromLatin1(md));
        return list;
    };
    const Case cases[] = {
        {2010, days(2010, {"01-01", "04-05", "05-01", "05-03", "06-03", "08-15", "11-01", "11-11", "12-25", "12-26"})},
        {2011, days(2011, {"01-01", "01-06", "04-25", "05-01", "05-03", "06-23", "08-15", "11-01", "11-11", "12-25",
                           "12-26"})},
        {2024, days(2024, {"01-01", "01-06", "04-01", "05-01", "05-03", "05-30", "08-15", "11-01", "11-11", "12-25",
                           "12-26"})},
        {2025, days(2025, {"01-01", "01-06", "04-21", "05-01", "05-03", "06-19", "08-15", "11-01", "11-11", "12-24",
                           "12-25", "12-26"})},
        {2026, days(2026, {"01-01", "01-06", "04-06", "05-01", "05-03", "06-04", "08-15", "11-01", "11-11", "12-24",
                           "12-25", "12-26"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        QList<QDate> off = dormo::database::DaysOff(Db(), QDate(c.year, 1, 1), QDate(c.year, 12, 31)).values();
        std::sort(off.begin(), off.end());
        QStringList shown;
        for (const QDate& day : off)
            shown << day.toString(Qt::ISODate);
        EXPECT_EQ(shown, c.days);
    }
}

TEST_F(RateTablesTest, ADocumentTakesTheRateOfTheLastWorkingDayBeforeIt)
{
    struct Case
    {
        const char* what;
        QDate document;
        QDate rateDay;
    };
    const Case cases[] = {
        {"a Monday after a weekend", QDate(2024, 3, 18), QDate(2024, 3, 15)},
        {"after Easter Monday", QDate(2024, 4, 2), QDate(2024, 3, 29)},
        {"Christmas Eve is off from 2025", QDate(2025, 12, 29), QDate(2025, 12, 23)},
        {"Christmas Eve was a working day in 2024", QDate(2024, 12, 27), QDate(2024, 12, 24)},
    };
    for (const Case& c : cases)
        AddRate(0, c.rateDay.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"), QStringLiteral("EUR"),
                4.0 + c.rateDay.day() / 100.0);
    Taxes->SetDefault();
    Taxes->SymbolWalutyComboBox->setCurrentText(QStringLiteral("EUR"));
    Taxes->NotifyChange(Taxes->SymbolWalutyComboBox);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Taxes->SetPreviousWorkingDay(c.document));
        EXPECT_EQ(Taxes->KursPIT->GetRateDate().date(), c.rateDay);
        EXPECT_EQ(Taxes->KursVAT->GetRateDate().date(), c.rateDay);
        EXPECT_DOUBLE_EQ(Taxes->KursPIT->GetRate(), 4.0 + c.rateDay.day() / 100.0);
        EXPECT_DOUBLE_EQ(Taxes->KursVAT->GetRate(), 4.0 + c.rateDay.day() / 100.0);
        EXPECT_EQ(Taxes->KursPIT->GetCheckMode(), 0);
        EXPECT_TRUE(Taxes->KursPIT->KursZKartotekiCheckBox->isChecked());
    }
    // No working day within a week before: both dates stay.
    Db().Exec(QStringLiteral("insert into KP_DNI_WOLNE (DataWolna) values ('2030-07-01'), ('2030-07-02'), "
                             "('2030-07-03'), ('2030-07-04'), ('2030-06-28'), ('2030-06-27')"));
    EXPECT_FALSE(Taxes->SetPreviousWorkingDay(QDate(2030, 7, 5)));
    EXPECT_EQ(Taxes->KursPIT->GetRateDate().date(), QDate(2024, 12, 24));
}

// A stored entry whose rates carry no date (saved before rate dates were kept) shows them at the
// working day before its booking date, stepping back over a public holiday as over a weekend.
TEST_F(RateTablesTest, StoredRatesWithoutADateTakeTheWorkingDayBeforeTheBookingDateOverAHoliday)
{
    Taxes->SetDefault();
    Taxes->SymbolWalutyComboBox->setCurrentText(QStringLiteral("EUR"));
    Taxes->NotifyChange(Taxes->SymbolWalutyComboBox);
    const QVariantMap row{{QStringLiteral("KURS_PD"), 4.31}, {QStringLiteral("PRZELICZNIK_KURSU_PD"), 1},
                          {QStringLiteral("KURS_VAT"), 4.32}, {QStringLiteral("PRZELICZNIK_KURSU_VAT"), 1}};
    struct Case
    {
        const char* what;
        QDate booked;
        QDate rateDay;
    };
    for (const Case& c : {Case{"after 3 May, a Friday, and the weekend", QDate(2024, 5, 6), QDate(2024, 5, 2)},
                          Case{"after Corpus Christi", QDate(2024, 5, 31), QDate(2024, 5, 29)},
                          Case{"after the Christmas holidays", QDate(2025, 12, 29), QDate(2025, 12, 23)}}) {
        SCOPED_TRACE(c.what);
        Taxes->LoadStoredRates({"KURS_PD", "PRZELICZNIK_KURSU_PD", "DATA_KURSU_PD", "STATUS_KURSU_PD"},
                               {"KURS_VAT", "PRZELICZNIK_KURSU_VAT", "DATA_KURSU_VAT", "STATUS_KURSU_VAT"},
                               [&row](const char* name) { return row.value(QString::fromLatin1(name)); }, c.booked);
        EXPECT_EQ(Taxes->KursPIT->GetRateDate().date(), c.rateDay);
        EXPECT_EQ(Taxes->KursVAT->GetRateDate().date(), c.rateDay);
        EXPECT_DOUBLE_EQ(Taxes->KursPIT->GetRate(), 4.31);
        EXPECT_DOUBLE_EQ(Taxes->KursVAT->GetRate(), 4.32);
    }
}

TEST_F(RateTablesTest, TheLatestTableOfADayIsTakenAndAMissingRateTurnsTheFrameRed)
{
    AddRate(0, QStringLiteral("2024-05-06 10:00:00"), QStringLiteral("EUR"), 4.30);
    AddRate(0, QStringLiteral("2024-05-06 12:15:00"), QStringLiteral("EUR"), 4.32);
    AddRate(-1, QStringLiteral("2024-05-07 00:00:00"), QStringLiteral("EUR"), 4.40);
    TKursWalutyZDataEdycja& rate = *Dated->Kurs;
    // The frame, its rate, multiplier and date all show the tip the user reads, after each change.
    const auto tipsShow = [&rate](const QString& text) {
        for (QWidget* control : {static_cast<QWidget*>(&rate), static_cast<QWidget*>(rate.WartoscEdit),
                                 static_cast<QWidget*>(rate.PrzelicznikEdit), static_cast<QWidget*>(rate.DataEdit)}) {
            if (text.isEmpty())
                EXPECT_EQ(control->toolTip(), QString());
            else
                EXPECT_TRUE(control->toolTip().endsWith(QStringLiteral("\n") + text)) << control->toolTip().toStdString();
        }
    };
    Dated->SetDefault();
    rate.SetRateDate(QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    Dated->SymbolWalutyComboBox->setCurrentText(QStringLiteral("EUR"));
    Dated->NotifyChange(Dated->SymbolWalutyComboBox);
    EXPECT_DOUBLE_EQ(rate.GetRate(), 4.32);
    EXPECT_EQ(rate.GetRateDate(), QDateTime(QDate(2024, 5, 6), QTime(12, 15)));
    EXPECT_EQ(rate.GetCheckMode(), TKursWalutyZDataEdycja::StatusSeveralTables);
    EXPECT_EQ(rate.FrameColor(), QColor(250, 250, 180));
    EXPECT_EQ(rate.ToolTipIcon(), QStringLiteral("warning"));
    EXPECT_EQ(rate.ToolTipText(), QStringLiteral("Dla waluty EUR, w dniu 06.05.2024, dla banku NBP, wybrano z kartoteki "
                                                 "kursów najnowszy kurs z 12:15:00."));
    tipsShow(rate.ToolTipText());
    EXPECT_TRUE(rate.KursZKartotekiCheckBox->isChecked());

    // The ECB table of the next day is not the NBP's: no rate.
    rate.SetRateDate(QDateTime(QDate(2024, 5, 7), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(rate.GetRate(), 0.0);
    EXPECT_TRUE(rate.IsRateMissing());
    EXPECT_EQ(rate.GetCheckMode(), TKursWalutyZDataEdycja::StatusNoRate);
    EXPECT_EQ(rate.FrameColor(), QColor(255, 170, 170));
    EXPECT_EQ(rate.ToolTipText(),
              QStringLiteral("W kartotece kursów walut dla banku NBP brakuje kursu dla waluty EUR na dzień 07.05.2024."));
    tipsShow(rate.ToolTipText());
    EXPECT_FALSE(rate.KursZKartotekiCheckBox->isChecked());

    // The calendar the user drops down the first time (a click on the edit's arrow) marks the days
    // of the month with an NBP rate.
    const QPointF arrow(rate.DataEdit->width() - 4, rate.DataEdit->height() / 2);
    QMouseEvent dropDown(QEvent::MouseButtonPress, arrow, rate.DataEdit->mapToGlobal(arrow), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rate.DataEdit, &dropDown);
    ASSERT_NE(rate.DataEdit->calendarWidget(), nullptr);
    EXPECT_TRUE(rate.DataEdit->calendarWidget()->isVisible());
    EXPECT_EQ(rate.MarkedDays(), QList<QDate>{QDate(2024, 5, 6)});
    rate.DataEdit->calendarWidget()->window()->hide();

    // The calendar marks the days of the month with an NBP rate.
    rate.DataEdit->calendarWidget()->setCurrentPage(2024, 5);
    rate.DataEditDropDown();
    EXPECT_EQ(rate.MarkedDays(), QList<QDate>{QDate(2024, 5, 6)});

    // Złoty: no look-up, rate 1, the date disabled, nothing said about a bank.
    Dated->SymbolWalutyComboBox->setCurrentText(QStringLiteral("PLN"));
    Dated->NotifyChange(Dated->SymbolWalutyComboBox);
    EXPECT_DOUBLE_EQ(rate.GetRate(), 1.0);
    EXPECT_FALSE(rate.DataEdit->isEnabled());
    EXPECT_EQ(rate.ToolTipText(), QString());
    tipsShow(QString());
}

TEST_F(RateTablesTest, AUserSetRateIsOfferedOnceForBothTaxesStoredAndThenAgrees)
{
    Taxes->SetDefault();
    // An entry stored with rates the user set (status 4) loads without a look-up.
    for (TKursWalutyZDataEdycja* rate : {Taxes->KursPIT, Taxes->KursVAT}) {
        rate->SetDateLock(false);
        rate->SetCurrency(QStringLiteral("EUR"));
        rate->SetRate(4.30);
        rate->SetMultiplier(1);
        rate->SetRateDate(QDateTime(QDate(2024, 6, 3), QTime(0, 0)));
        rate->SetCheckMode(TKursWalutyZDataEdycja::StatusSetByUser);
        rate->SetDateLock(true);
    }
    EXPECT_EQ(Taxes->KursPIT->ToolTipText(), QStringLiteral("Wartość kursu waluty EUR ustalona przez użytkownika na "
                                                            "dzień 03.06.2024."));
    EXPECT_EQ(Taxes->KursPIT->ToolTipTitle(), QStringLiteral("Kurs waluty PIT"));
    EXPECT_DOUBLE_EQ(Taxes->KursPIT->GetRate(), 4.30);
    EXPECT_FALSE(Taxes->KursPIT->KursZKartotekiCheckBox->isChecked());

    Ui->QueueAnswer(QStringLiteral("Kurs waluty 4,3 PLN za 1 EUR na dzień 03.06.2024 nie istnieje w kartotece kursów "
                                   "dla banku NBP!\nCzy dokonać takiego wpisu do kartoteki kursów?"),
                    IDYES);
    Taxes->OfferToStoreRates();
    EXPECT_EQ(StoredRates(QStringLiteral("EUR")), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select DATA_KURSU from V_DATA_KURSU")).toString(),
              QStringLiteral("2024-06-03 00:00:00"));
    EXPECT_TRUE(Taxes->KursPIT->KursZKartotekiCheckBox->isChecked());
    EXPECT_EQ(Taxes->KursPIT->GetCheckMode(), TKursWalutyZDataEdycja::StatusSetByUser);

    // A VAT rate of another day is offered on its own; the tables refuse the same pair with
    // another rate.
    Taxes->KursVAT->SetDateLock(false);
    Taxes->KursVAT->SetRateDate(QDateTime(QDate(2024, 6, 4), QTime(0, 0)));
    Ui->QueueAnswer(QStringLiteral("na dzień 04.06.2024"), IDNO);
    Taxes->OfferToStoreRates();
    EXPECT_EQ(StoredRates(QStringLiteral("EUR")), 1);
    EXPECT_THROW(DataM->EditConnection->ExecProc(QStringLiteral("KP_DodajKursWaluty"),
                                                 {0, QDate(2024, 6, 3), QStringLiteral("EUR"), QVariant(), QVariant(),
                                                  4.31, 1}),
                 Exception);
    // The same rate again changes nothing.
    DataM->EditConnection->ExecProc(QStringLiteral("KP_DodajKursWaluty"),
                                    {0, QDate(2024, 6, 3), QStringLiteral("EUR"), QVariant(), QVariant(), 4.30001, 1});
    EXPECT_EQ(StoredRates(QStringLiteral("EUR")), 1);
}

TEST_F(RateTablesTest, ACurrencyMissingFromTheFileIsShownAndRefused)
{
    Db().Exec(QStringLiteral("delete from WALUTY where SYM_WALUTY in ('GBP', 'PLN')"));
    Taxes->SetDefault();
    // The file lacks złoty: it is added to the list without a word and chosen.
    EXPECT_EQ(Taxes->GetCurrency(), QStringLiteral("PLN"));
    EXPECT_EQ(Taxes->SymbolWalutyComboBox->itemText(Taxes->SymbolWalutyComboBox->count() - 1), QStringLiteral("PLN"));
    int changes = 0;
    Taxes->OnChange = [&changes](QObject*) { ++changes; };
    try {
        Taxes->SetCurrency(QStringLiteral("GBP"));
        ADD_FAILURE() << "GBP was taken without a word";
    } catch (const EQuenta& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Brak waluty GBP w kartotece walut!"));
    }
    EXPECT_EQ(Taxes->GetCurrency(), QStringLiteral("GBP"));
    EXPECT_EQ(Taxes->KursVAT->GetCurrency(), QStringLiteral("GBP"));
    EXPECT_EQ(changes, 1);
    // The selected symbol again: nothing happens.
    EXPECT_NO_THROW(Taxes->SetCurrency(QStringLiteral("GBP")));
    EXPECT_EQ(changes, 1);

    QComboBox list;
    WypelnijListeWalut(&list, QStringLiteral("XYZ"));
    EXPECT_EQ(list.currentIndex(), -1);
    WypelnijListeWalut(&list, QStringLiteral("USD"));
    EXPECT_EQ(list.currentText(), QStringLiteral("USD"));
}

TEST_F(RateTablesTest, RatesComeFromNbpEcbAndOtherBanksButAccountsKnowOnlyBanks)
{
    Db().Exec(QStringLiteral("insert into BANKI (ID_BANKU, NAZWA, SYMBOL, NUMER_BANKU) values "
                             "(501, 'Narodowy Bank Polski Oddział', 'NBPO', '10109999'), "
                             "(502, 'Bank Przykładowy', 'BPR', '19999999')"));
    QStringList banks;
    const auto rows = Db().Query(QStringLiteral("select ID_BANKU, NAZWA from V_BANK where ID_BANKU <= 0 or "
                                                "ID_BANKU in (501, 502) order by ID_BANKU"));
    for (; rows && !rows->AtEnd(); rows->Next())
        banks << rows->Value(0).toString() + u' ' + rows->Value(1).toString();
    EXPECT_EQ(banks, (QStringList{QStringLiteral("-1 ECB"), QStringLiteral("0 NBP"), QStringLiteral("502 Bank Przykładowy")}));
    // An account's bank 0 is no bank at all.
    EXPECT_EQ(PobierzNazweBanku(0), QString());
    EXPECT_EQ(PobierzNazweBanku(501), QStringLiteral("Narodowy Bank Polski Oddział"));
}

} // namespace
