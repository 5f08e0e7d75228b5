// NBP's rates downloaded as a user takes them: today's table from "Kursy walut", the previous
// working day when today has none, a period cut into NBP's requests, answers that are not tables,
// no connection, and an entry's missing rate downloaded once. A local server on 127.0.0.1 answers
// as NBP's web service does.
#include <algorithm>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "database/procedures/ExchangeRates.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Data.h"
#include "dormo/currencies/DatyKursowB.h"
#include "dormo/currencies/EuroRates.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/PobierzKursyWalut.h"
#include "dormo/currencies/PobierzKursyWalutOkres.h"
#include "dormo/currencies/Waluta.h"
#include "dormo/currencies/WyborWaluty.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/LocalHttpServer.h"
#include "RateDaysList.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

QByteArray day(const QDate& d)
{
    return d.toString(Qt::ISODate).toLatin1();
}

// Table A of one day as NBP writes it.
QByteArray tableA(const QDate& d, const QByteArray& rates)
{
    return "[{\"table\":\"A\",\"no\":\"001/A/NBP/2026\",\"effectiveDate\":\"" + day(d) + "\",\"rates\":[" + rates + "]}]";
}

QByteArray tableC(const QDate& d, const QByteArray& rates)
{
    return "[{\"table\":\"C\",\"no\":\"001/C/NBP/2026\",\"tradingDate\":\"" + day(d.addDays(-1)) +
           "\",\"effectiveDate\":\"" + day(d) + "\",\"rates\":[" + rates + "]}]";
}

// Table B (weekly) of one day.
QByteArray tableB(const QDate& d, const QByteArray& rates)
{
    return "[{\"table\":\"B\",\"no\":\"001/B/NBP/2026\",\"effectiveDate\":\"" + day(d) + "\",\"rates\":[" + rates + "]}]";
}

// Moves the pointer over a day of the download calendar, or clicks it, as the user does.
void PointAt(TFPobierzKursyWalut& calendar, const QDate& day, QEvent::Type type)
{
    TRateMonth* month = calendar.Kalendarz->Month(day);
    ASSERT_NE(month, nullptr) << day.toString(Qt::ISODate).toStdString();
    month->grab();
    const QRect cell = month->CellRect(day);
    ASSERT_FALSE(cell.isEmpty()) << day.toString(Qt::ISODate).toStdString();
    const QPointF at(cell.center());
    const QPointF global = month->DaysView()->mapToGlobal(at);
    if (type == QEvent::MouseMove) {
        QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(month->DaysView(), &move);
        return;
    }
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(month->DaysView(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(month->DaysView(), &release);
}

class RateDownloadTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterCurrencies();
        RegisterBankAccounts();
        ASSERT_TRUE(Nbp.Start());
        TOpcjeSystemowe::ZapiszOpcje(dormo::currencies::NbpAddressOption, Nbp.BaseUrl().toString() + QStringLiteral("/api/"),
                                     TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
    }

    // NBP's answers for one day: table A and, when given, table C.
    void Serve(const QDate& d, const QByteArray& a, const QByteArray& c = {})
    {
        const QByteArray range = day(d) + '/' + day(d) + '/';
        Nbp.AnswerJson("GET", "/api/exchangerates/tables/A/" + range, 200, tableA(d, a));
        if (c.isEmpty())
            Nbp.AnswerJson("GET", "/api/exchangerates/tables/C/" + range, 404, "404 NotFound - Not Found - Brak danych");
        else
            Nbp.AnswerJson("GET", "/api/exchangerates/tables/C/" + range, 200, tableC(d, c));
    }
    TFDatyKursowB* OpenList()
    {
        RunCommand(QStringLiteral("mKursyWalut"));
        return FindRateDaysList();
    }
    // The stored NBP rates as "day time symbol buying/selling/mid×multiplier".
    QStringList Rates()
    {
        QStringList rates;
        const auto rows = Db().Query(QStringLiteral(
            "select D.DATA_KURSU, K.SYMBOL_DOCELOWEJ, K.KURS_ZAKUPU, K.KURS_SPRZEDAZY, K.KURS_SREDNI, K.PRZELICZNIK from "
            "V_DATA_KURSU D join V_KURS_WALUTY K on K.ID_DATY_KURSU = D.ID where D.ID_BANKU = 0 and "
            "K.SYMBOL_ZRODLOWEJ = 'PLN' order by D.DATA_KURSU, K.SYMBOL_DOCELOWEJ"));
        const auto number = [](const QVariant& v) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 4); };
        for (; !rows->AtEnd(); rows->Next())
            rates << rows->Value(0).toString() + u' ' + rows->Value(1).toString() + u' ' + number(rows->Value(2)) + u'/' +
                         number(rows->Value(3)) + u'/' + number(rows->Value(4)) + u'x' + rows->Value(5).toString();
        return rates;
    }

    TLocalHttpServer Nbp;
};

TEST_F(RateDownloadTest, TodaysTableIsStoredPerItsMultiplierAndADayWithoutOneOffersThePreviousWorkingDay)
{
    const QDate today = QDate::currentDate();
    Serve(today, R"({"currency":"euro","code":"EUR","mid":4.3},{"currency":"forint","code":"HUF","mid":0.012345},)"
                 R"({"currency":"nieznana","code":"XYZ","mid":1.5})",
          R"({"currency":"euro","code":"EUR","bid":4.25,"ask":4.35})");
    TFDatyKursowB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->ExpectMessage(QStringLiteral("Pobrano kursy walut banku NBP na dzień ") + today.toString(Qt::ISODate) + u'.');
    list->mPobierzNBPDzisiaj->trigger();
    const QString midnight = today.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    // A forint rate per unit is stored for the 100 forints the file quotes; a currency not in the
    // file is left out.
    EXPECT_EQ(Rates(), (QStringList{midnight + QStringLiteral(" EUR 4.2500/4.3500/4.3000x1"),
                                    midnight + QStringLiteral(" HUF -/-/1.2345x100")}));
    EXPECT_TRUE(list->DBGrid->HasRows());
    EXPECT_TRUE(list->ShownRateColumns().size() == 2);

    // Today again, now without a table: the previous working day is offered and downloaded.
    Db().Exec(QStringLiteral("delete from V_DATA_KURSU"));
    Nbp.AnswerJson("GET", "/api/exchangerates/tables/A/" + day(today) + '/' + day(today) + '/', 404,
                   "404 NotFound - Not Found - Brak danych");
    const QDate previous = dormo::database::PreviousWorkingDay(Db(), today.addDays(-1), 7);
    ASSERT_TRUE(previous.isValid());
    Serve(previous, R"({"currency":"euro","code":"EUR","mid":4.31})");
    Ui->QueueAnswer(QStringLiteral("Brak kursów walut NBP na dzień ") + today.toString(Qt::ISODate) +
                        QStringLiteral("!\nCzy pobrać kursy walut za poprzedni dzień roboczy?"),
                    IDYES);
    Ui->ExpectMessage(QStringLiteral("Pobrano kursy walut banku NBP na dzień ") + previous.toString(Qt::ISODate) + u'.');
    list->mPobierzNBPDzisiaj->trigger();
    EXPECT_EQ(Rates(), QStringList{previous.toString(Qt::ISODate) + QStringLiteral(" 00:00:00 EUR -/-/4.3100x1")});
}

TEST_F(RateDownloadTest, APeriodIsAskedForInNbpsRangesAndReplacesOnlyTheBanksTablesOfItsDays)
{
    // Half a year: two requests of each table, the first of 93 days.
    Nbp.ClearRequests();
    EXPECT_FALSE(dormo::currencies::PobierzKursyZaOkres(0, QDate(2024, 1, 1), QDate(2024, 6, 30)));
    QStringList asked;
    for (const auto& request : Nbp.Requests()) asked << QString::fromLatin1(request.Path());
    EXPECT_EQ(asked, (QStringList{QStringLiteral("/api/exchangerates/tables/A/2024-01-01/2024-04-02/"),
                                  QStringLiteral("/api/exchangerates/tables/C/2024-01-01/2024-04-02/"),
                                  QStringLiteral("/api/exchangerates/tables/A/2024-04-03/2024-06-30/"),
                                  QStringLiteral("/api/exchangerates/tables/C/2024-04-03/2024-06-30/")}));

    // A day already typed for NBP and for another bank: the download replaces NBP's only.
    const QDate d(2024, 3, 1);
    const int typed = dormo::database::AddRateTable(Db(), false, 0, QDateTime(d, QTime(12, 0)));
    const int ecb = dormo::database::AddRateTable(Db(), false, -1, QDateTime(d, QTime(12, 0)));
    for (const int table : {typed, ecb})
        Db().Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, "
                                 "KURS_SREDNI) values (:t, 'PLN', 'USD', 3.9)"),
                  {{QStringLiteral("t"), table}});
    Serve(d, R"({"currency":"dolar","code":"USD","mid":3.98})");
    EXPECT_TRUE(dormo::currencies::PobierzKursyNaDzien(0, d));
    EXPECT_EQ(Rates(), QStringList{QStringLiteral("2024-03-01 00:00:00 USD -/-/3.9800x1")});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from V_DATA_KURSU where ID_BANKU = -1")).toInt(), 1);
}

TEST_F(RateDownloadTest, TableBGivesTheFilesCurrenciesThatTableALeavesOutAndItsFailureStoresNothing)
{
    const QDate today = QDate::currentDate();
    const QByteArray range = day(today) + '/' + day(today) + '/';
    // Two currencies of the file that only the weekly table quotes; the dram per 100.
    Db().Exec(QStringLiteral("insert into WALUTY (SYM_WALUTY, NAZWA, SYM_KRAJU, MNOZNIK_WALUTY, NUMER) values "
                             "('AED', 'dirham (ZEA)', 'AE', 1, 0), ('AMD', 'dram (Armenia)', 'AM', 100, 0)"));
    Serve(today, R"({"currency":"euro","code":"EUR","mid":4.3})");
    // Table B quotes the euro too: table A's rate stands. A currency outside the file is left out.
    Nbp.AnswerJson("GET", "/api/exchangerates/tables/B/" + range, 200,
                   tableB(today, R"({"currency":"dirham ZEA","code":"AED","mid":1.0789},)"
                                 R"({"currency":"dram","code":"AMD","mid":0.010123},)"
                                 R"({"currency":"euro","code":"EUR","mid":9.99},)"
                                 R"({"currency":"afgani","code":"AFN","mid":0.0512})"));
    TFDatyKursowB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Nbp.ClearRequests();
    Ui->ExpectMessage(QStringLiteral("Pobrano kursy walut banku NBP na dzień ") + today.toString(Qt::ISODate) + u'.');
    list->mPobierzNBPDzisiaj->trigger();
    QStringList asked;
    for (const auto& request : Nbp.Requests()) asked << QString::fromLatin1(request.Path());
    EXPECT_EQ(asked, (QStringList{QStringLiteral("/api/exchangerates/tables/A/") + QString::fromLatin1(range),
                                  QStringLiteral("/api/exchangerates/tables/C/") + QString::fromLatin1(range),
                                  QStringLiteral("/api/exchangerates/tables/B/") + QString::fromLatin1(range)}));
    const QString midnight = today.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    EXPECT_EQ(Rates(), (QStringList{midnight + QStringLiteral(" AED -/-/1.0789x1"), midnight + QStringLiteral(" AMD -/-/1.0123x100"),
                                    midnight + QStringLiteral(" EUR -/-/4.3000x1")}));

    // A weekly table that is not a table fails the whole download: the day keeps what it had.
    const struct
    {
        int status;
        QByteArray body;
        const char* message;
    } answers[] = {
        {200, tableB(today, R"({"currency":"dram","code":"AMD","mid":0})"),
         "Tabela B kursów NBP z dnia %1 ma niepoprawny kurs waluty AMD."},
        {200, "Serwis niedostępny", "Odpowiedź serwisu kursów walut NBP nie jest poprawnym dokumentem JSON."},
        {400, "400 BadRequest - Przekroczony limit 93 dni", "400 BadRequest - Przekroczony limit 93 dni"},
    };
    Serve(today, R"({"currency":"euro","code":"EUR","mid":4.4})");
    for (const auto& answer : answers) {
        Nbp.Answer("GET", "/api/exchangerates/tables/B/" + range, {answer.status, {}, answer.body});
        const QString message = QString::fromUtf8(answer.message).arg(today.toString(Qt::ISODate));
        Ui->ExpectMessage(QStringLiteral("Procedura pobierająca kursy walut zwróciła błąd!\n") + message);
        list->mPobierzNBPDzisiaj->trigger();
        EXPECT_EQ(Rates(), (QStringList{midnight + QStringLiteral(" AED -/-/1.0789x1"),
                                        midnight + QStringLiteral(" AMD -/-/1.0123x100"),
                                        midnight + QStringLiteral(" EUR -/-/4.3000x1")}))
            << answer.message;
    }

    // Every currency of the file in table A: table B is not asked for.
    Db().Exec(QStringLiteral("delete from WALUTY where SYM_WALUTY in ('AED', 'AMD')"));
    QByteArray all;
    const auto currencies = Db().Query(QStringLiteral("select SYM_WALUTY from WALUTY where SYM_WALUTY <> 'PLN'"));
    for (; !currencies->AtEnd(); currencies->Next())
        all += QByteArray(all.isEmpty() ? "" : ",") + "{\"code\":\"" + currencies->Value(0).toString().toLatin1() +
               "\",\"mid\":1.5}";
    Serve(today, all);
    Nbp.ClearRequests();
    Ui->ExpectMessage(QStringLiteral("Pobrano kursy walut banku NBP na dzień ") + today.toString(Qt::ISODate) + u'.');
    list->mPobierzNBPDzisiaj->trigger();
    EXPECT_EQ(Nbp.Requests().size(), 2);
}

TEST_F(RateDownloadTest, AnswersThatAreNotTablesAndNoConnectionStoreNothingAndSayWhy)
{
    const QDate d(2024, 3, 4);
    const struct
    {
        int status;
        QByteArray body;
        const char* message;
    } answers[] = {
        {200, "<html>Serwis niedostępny</html>", "Odpowiedź serwisu kursów walut NBP nie jest poprawnym dokumentem JSON."},
        {400, "400 BadRequest - Błędny zakres dat", "400 BadRequest - Błędny zakres dat"},
        {200, tableA(d, R"({"currency":"euro","code":"EUR","mid":-4.3})"),
         "Tabela kursów NBP z dnia 2024-03-04 ma niepoprawny kurs waluty EUR."},
        {200, tableA(d, R"({"currency":"euro","code":"EUR","mid":"4,3"})"),
         "Tabela kursów NBP z dnia 2024-03-04 ma niepoprawny kurs waluty EUR."},
    };
    for (const auto& answer : answers) {
        Nbp.Answer("GET", "/api/exchangerates/tables/A/2024-03-04/2024-03-04/", {answer.status, {}, answer.body});
        QString message;
        EXPECT_EQ(dormo::currencies::ImportujKursyWalut(0, d, d, message), 3) << answer.message;
        EXPECT_EQ(message, QString::fromUtf8(answer.message));
        try {
            dormo::currencies::PobierzKursyNaDzien(0, d);
            ADD_FAILURE() << "a failed download reported success";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Procedura pobierająca kursy walut zwróciła błąd!\n") +
                                     QString::fromUtf8(answer.message));
        }
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from V_DATA_KURSU")).toInt(), 0);

    // Nobody listens at the address.
    quint16 port = 0;
    {
        TLocalHttpServer gone;
        ASSERT_TRUE(gone.Start());
        port = gone.Port();
    }
    TOpcjeSystemowe::ZapiszOpcje(dormo::currencies::NbpAddressOption,
                                 QStringLiteral("http://127.0.0.1:%1/api/").arg(port), TOpcjeSystemowe::KindText,
                                 TOpcjeSystemowe::ScopeProgram, 0, 0);
    try {
        dormo::currencies::PobierzKursyNaDzien(0, d);
        ADD_FAILURE() << "a download without a connection reported success";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Brak połączenia z internetem lub jest ono niestabilne, kursy walut nie mogą "
                                            "być pobrane automatycznie!"));
    }
}

TEST_F(RateDownloadTest, AnEntrysMissingRateIsDownloadedOnceWhenTheOptionIsOn)
{
    const QDate d(2024, 5, 6);
    Serve(d, R"({"currency":"euro","code":"EUR","mid":4.32})");
    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("PobierajKursyWalutZNBPAutomatycznie"), 1, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeProgram, 0, 0);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* dated = new TWyborKursuWalutyZData(&host);
    layout->addWidget(dated);
    host.show();
    TKursWalutyZDataEdycja& rate = *dated->Kurs;
    dated->SetDefault();
    rate.SetRateDate(QDateTime(d, QTime(0, 0)));
    Nbp.ClearRequests();
    dated->SymbolWalutyComboBox->setCurrentText(QStringLiteral("EUR"));
    dated->NotifyChange(dated->SymbolWalutyComboBox);
    EXPECT_DOUBLE_EQ(rate.GetRate(), 4.32);
    EXPECT_FALSE(rate.IsRateMissing());
    // Once: a day NBP has no table for is asked for once and stays missing.
    Nbp.ClearRequests();
    rate.SetRateDate(QDateTime(d.addDays(-1), QTime(0, 0)));
    EXPECT_TRUE(rate.IsRateMissing());
    EXPECT_EQ(Nbp.Requests().size(), 2);
}

TEST_F(RateDownloadTest, EcbRatesMakeTheTableAgainstZlotyThroughTheEuroAndTheTableOfOtherRelations)
{
    TOpcjeSystemowe::ZapiszOpcje(dormo::currencies::EcbAddressOption, Nbp.BaseUrl().toString() + QStringLiteral("/ecb/"),
                                 TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
    Nbp.Answer("GET", "/ecb/eurofxref-hist.xml",
               {200, {{"Content-Type", "text/xml"}},
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/"
                "2002-08-01\" xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\"><gesmes:subject>Reference "
                "rates</gesmes:subject><Cube><Cube time=\"2024-03-04\"><Cube currency=\"USD\" rate=\"1.09\"/><Cube "
                "currency=\"PLN\" rate=\"4.33\"/></Cube><Cube time=\"2024-03-01\"><Cube currency=\"USD\" "
                "rate=\"1.08\"/><Cube currency=\"HUF\" rate=\"400\"/><Cube currency=\"PLN\" rate=\"4.32\"/></Cube>"
                "</Cube></gesmes:Envelope>"});
    EXPECT_TRUE(dormo::currencies::PobierzKursyNaDzien(-1, QDate(2024, 3, 1)));
    QStringList rates;
    const auto rows = Db().Query(QStringLiteral(
        "select D.ID, D.DATA_KURSU, K.SYMBOL_ZRODLOWEJ, K.SYMBOL_DOCELOWEJ, K.KURS_SREDNI, K.PRZELICZNIK from V_DATA_KURSU D "
        "join V_KURS_WALUTY K on K.ID_DATY_KURSU = D.ID where D.ID_BANKU = -1 order by D.NOWA_TABELA, K.SYMBOL_ZRODLOWEJ, "
        "K.SYMBOL_DOCELOWEJ"));
    for (; !rows->AtEnd(); rows->Next())
        rates << (rows->Value(0).toInt() < 0 ? QStringLiteral("PLN-table ") : QStringLiteral("other-table ")) +
                     rows->Value(1).toString() + u' ' + rows->Value(2).toString() + QStringLiteral("->") +
                     rows->Value(3).toString() + u' ' + QString::number(rows->Value(4).toDouble(), 'f', 6) + u'x' +
                     rows->Value(5).toString();
    // Złoty per euro as published, per dollar and per 100 forints through the euro; the other
    // relations are each currency per euro. The day not asked for is not stored.
    EXPECT_EQ(rates, (QStringList{QStringLiteral("PLN-table 2024-03-01 00:00:00 PLN->EUR 4.320000x1"),
                                  QStringLiteral("PLN-table 2024-03-01 00:00:00 PLN->HUF 1.080000x100"),
                                  QStringLiteral("PLN-table 2024-03-01 00:00:00 PLN->USD 4.000000x1"),
                                  QStringLiteral("other-table 2024-03-01 00:00:00 HUF->EUR 400.000000x1"),
                                  QStringLiteral("other-table 2024-03-01 00:00:00 USD->EUR 1.080000x1")}));
}

TEST_F(RateDownloadTest, MissingDaysAreWorkingDaysUpToTodayAndRangesWithoutRatesStayOnTheList)
{
    // 6 May 2024 complete, 7 May with three rates.
    const int complete = dormo::database::AddRateTable(Db(), false, 0, QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    Db().Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, KURS_SREDNI, "
                             "PRZELICZNIK) select :t, 'PLN', SYM_WALUTY, 1, 1 from WALUTY where SYM_WALUTY <> 'PLN'"),
              {{QStringLiteral("t"), complete}});
    const int partial = dormo::database::AddRateTable(Db(), false, 0, QDateTime(QDate(2024, 5, 7), QTime(0, 0)));
    Db().Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, KURS_SREDNI) "
                             "select :t, 'PLN', SYM_WALUTY, 1 from WALUTY where SYM_WALUTY in ('EUR', 'USD', 'CHF')"),
              {{QStringLiteral("t"), partial}});
    TFDatyKursowB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFPobierzKursyWalut>([this](TFPobierzKursyWalut& calendar) {
        EXPECT_EQ(calendar.windowTitle(), QStringLiteral("Pobieranie kursów walut [NBP] NBP"));
        // The months shown at first end with today's: nothing after today is offered.
        calendar.ZaznaczBrakujaceButton->click();
        for (const QDate& day : calendar.Kalendarz->Selected) {
            EXPECT_LE(day, QDate::currentDate());
            EXPECT_LT(day.dayOfWeek(), 6) << day.toString(Qt::ISODate).toStdString();
        }
        calendar.Kalendarz->Selected.clear();
        calendar.Kalendarz->ShowMonthOf(QDate(2024, 5, 1));
        ASSERT_EQ(calendar.Kalendarz->FirstShown(), QDate(2024, 5, 1));
        calendar.ZaznaczBrakujaceButton->click();
        QSet<QDate> expected;
        // Not the weekends, 1 and 3 May (every year), Corpus Christi (30 May) or the complete 6 May.
        for (QDate day(2024, 5, 1); day.month() == 5; day = day.addDays(1))
            if (day.dayOfWeek() < 6 && day.day() != 1 && day.day() != 3 && day.day() != 30 && day.day() != 6)
                expected.insert(day);
        QSet<QDate> may;
        for (const QDate& day : calendar.Kalendarz->Selected)
            if (day.year() == 2024 && day.month() == 5) may.insert(day);
        EXPECT_EQ(may, expected);
        // The months after May are shown with it and offer their missing days too.
        EXPECT_TRUE(calendar.Kalendarz->Selected.contains(QDate(2024, 6, 3)));
        EXPECT_EQ(calendar.DayHint(QDate(2024, 5, 7)),
                  QStringLiteral("Dane o kursach na dzień 07.05.2024\nWaluty: PLN->CHF, PLN->EUR, PLN->USD\nIlość kursów "
                                 "walut 3 z 33\nDzień wolny: Nie, weekend: Nie."));
        // The pointer over 7 May shows its hint in the panel; off the days the panel hides.
        EXPECT_TRUE(calendar.DzienInfoBox->isHidden());
        PointAt(calendar, QDate(2024, 5, 7), QEvent::MouseMove);
        EXPECT_FALSE(calendar.DzienInfoBox->isHidden());
        EXPECT_EQ(calendar.DzienInfoText->text(), calendar.DayHint(QDate(2024, 5, 7)));
        // A day of the next month in May's grid is not May's day.
        TRateMonth* mayGrid = calendar.Kalendarz->Month(QDate(2024, 5, 1));
        ASSERT_NE(mayGrid, nullptr);
        const QRect next = mayGrid->CellRect(QDate(2024, 6, 1));
        ASSERT_FALSE(next.isEmpty());
        QMouseEvent outside(QEvent::MouseMove, QPointF(next.center()), mayGrid->DaysView()->mapToGlobal(QPointF(next.center())),
                            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(mayGrid->DaysView(), &outside);
        EXPECT_TRUE(calendar.DzienInfoBox->isHidden());

        // Two ranges: NBP has the first and not the second.
        calendar.Kalendarz->Selected.clear();
        Serve(QDate(2024, 5, 9), R"({"currency":"euro","code":"EUR","mid":4.31})");
        calendar.Kalendarz->Toggle(QDate(2024, 5, 9));
        calendar.PrzeniesZKalendarzaButton->click();
        calendar.Kalendarz->Toggle(QDate(2024, 5, 13));
        calendar.Kalendarz->Toggle(QDate(2024, 5, 14));
        calendar.PrzeniesZKalendarzaButton->click();
        EXPECT_EQ(calendar.Lista->rowCount(), 2);
        Ui->QueueAnswer(QStringLiteral("Istniejące kursy walut w podanym okresie zostaną usunięte."), IDYES);
        Ui->ExpectMessage(QStringLiteral("Pobrano część danych o kursach walut banku NBP a okresy w których ich brakuje "
                                         "pozostały na liście!"));
        calendar.PobierzButton->click();
        ASSERT_EQ(calendar.Ranges().size(), 1);
        EXPECT_EQ(calendar.Ranges().first().start, QDate(2024, 5, 13));
        EXPECT_EQ(calendar.Ranges().first().stop, QDate(2024, 5, 14));
        EXPECT_EQ(calendar.Status(QDate(2024, 5, 9)).rates, 1);
        calendar.BOK->click();
    });
    list->mPobierzNBPOkres->trigger();
    EXPECT_EQ(Rates().filter(QStringLiteral("2024-05-09")), QStringList{QStringLiteral("2024-05-09 00:00:00 EUR -/-/4.3100x1")});
}

TEST_F(RateDownloadTest, TheCalendarShowsTheMonthsFrom279DaysBackToTodayAtOnce)
{
    const QDate today = QDate::currentDate();
    const QDate back = today.addDays(-279);
    const int table = dormo::database::AddRateTable(Db(), false, 0, QDateTime(back, QTime(0, 0)));
    Db().Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, KURS_SREDNI) "
                             "values (:t, 'PLN', 'EUR', 4.3)"),
              {{QStringLiteral("t"), table}});
    TFDatyKursowB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFPobierzKursyWalut>([&](TFPobierzKursyWalut& calendar) {
        TRateCalendar& months = *calendar.Kalendarz;
        EXPECT_EQ(months.FirstShown(), QDate(back.year(), back.month(), 1));
        EXPECT_EQ(months.LastShown(), QDate(today.year(), today.month(), today.daysInMonth()));
        // Every month from the first to today's stands in the window at once, each on its own grid.
        QSet<TRateMonth*> grids;
        for (QDate month = months.FirstShown(); month <= today; month = month.addMonths(1)) {
            TRateMonth* grid = months.Month(month);
            ASSERT_NE(grid, nullptr) << month.toString(Qt::ISODate).toStdString();
            EXPECT_TRUE(grid->isVisible()) << month.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(QDate(grid->yearShown(), grid->monthShown(), 1), month);
            grids.insert(grid);
        }
        EXPECT_GE(grids.size(), 10);
        // The statuses cover all of them: the earliest month's table is bold and in its hint.
        EXPECT_EQ(calendar.Status(back).rates, 1);
        PointAt(calendar, back, QEvent::MouseMove);
        EXPECT_FALSE(calendar.DzienInfoBox->isHidden());
        EXPECT_TRUE(calendar.DzienInfoText->text().contains(QStringLiteral("Waluty: PLN->EUR"))) << calendar.DzienInfoText->text().toStdString();
        // A click on a day of the earliest month and one of today's selects both, and ">>" makes
        // them two ranges.
        PointAt(calendar, back, QEvent::MouseButtonRelease);
        PointAt(calendar, today, QEvent::MouseButtonRelease);
        EXPECT_EQ(months.Selected, (QSet<QDate>{back, today}));
        ASSERT_TRUE(calendar.PrzeniesZKalendarzaButton->isEnabled());
        calendar.PrzeniesZKalendarzaButton->click();
        ASSERT_EQ(calendar.Ranges().size(), 2);
        EXPECT_EQ(calendar.Ranges().first().start, back);
        EXPECT_EQ(calendar.Ranges().last().stop, today);
        // The arrows move all the months; the last is never after today's.
        EXPECT_FALSE(months.NextButton->isEnabled());
        months.PrevButton->click();
        EXPECT_EQ(months.FirstShown(), QDate(back.year(), back.month(), 1).addMonths(-1));
        EXPECT_EQ(months.Month(today), nullptr);
        // The statuses follow: the new first month has its weekends.
        QDate saturday = months.FirstShown();
        while (saturday.dayOfWeek() != 6) saturday = saturday.addDays(1);
        EXPECT_TRUE(calendar.Status(saturday).weekend);
        months.NextButton->click();
        EXPECT_EQ(calendar.Status(back).rates, 1);
        calendar.BOK->click();
    });
    list->mPobierzNBPOkres->trigger();
}

// An answer keeps only the days asked for; a rate that is no rate (not a positive finite number
// of złoty per unit up to 10 000) refuses the whole answer and nothing of it is stored; a service
// that does not answer in time is told as such, not as a missing connection.
TEST_F(RateDownloadTest, OnlyTheDaysAskedAndPlausibleRatesAreStoredAndASlowServiceIsToldAsSlow)
{
    const QDate d(2024, 3, 4);
    const QByteArray range = "/api/exchangerates/tables/A/2024-03-04/2024-03-04/";
    const QByteArray euro = R"({"currency":"euro","code":"EUR","mid":4.3})";
    // Table A of the day asked, with an old table and the next day's in the same answer.
    Nbp.AnswerJson("GET", range, 200,
                   "[" + tableA(QDate(2019, 1, 2), euro).mid(1).chopped(1) + "," + tableA(d, euro).mid(1).chopped(1) +
                       "," + tableA(d.addDays(1), euro).mid(1).chopped(1) + "]");
    EXPECT_TRUE(dormo::currencies::PobierzKursyNaDzien(0, d));
    EXPECT_EQ(Rates(), QStringList{QStringLiteral("2024-03-04 00:00:00 EUR -/-/4.3000x1")});

    const QDate next(2024, 3, 5);
    const QByteArray nextRange = "/api/exchangerates/tables/A/2024-03-05/2024-03-05/";
    for (const char* rate : {"1e308", "10000.01", "0", "-0.5"}) {
        SCOPED_TRACE(rate);
        Nbp.AnswerJson("GET", nextRange, 200,
                       tableA(next, QByteArray(R"({"currency":"euro","code":"EUR","mid":4.31},)") +
                                        R"({"currency":"dolar","code":"USD","mid":)" + rate + "}"));
        try {
            dormo::currencies::PobierzKursyNaDzien(0, next);
            ADD_FAILURE() << "an implausible rate was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QStringLiteral("Procedura pobierająca kursy walut zwróciła błąd!\nTabela kursów NBP z dnia "
                                                "2024-03-05 ma niepoprawny kurs waluty USD."));
        }
        EXPECT_EQ(Rates(), QStringList{QStringLiteral("2024-03-04 00:00:00 EUR -/-/4.3000x1")});
    }

    const int kept = dormo::currencies::RateServiceTimeoutMs;
    const auto restore = qScopeGuard([kept] { dormo::currencies::RateServiceTimeoutMs = kept; });
    dormo::currencies::RateServiceTimeoutMs = 300;
    Nbp.AnswerJson("GET", nextRange, 200, tableA(next, euro), TLocalHttpServer::THold::PastTimeLimit);
    try {
        dormo::currencies::PobierzKursyNaDzien(0, next);
        ADD_FAILURE() << "a download the service never answered reported success";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Serwis kursów walut NBP nie odpowiedział w wyznaczonym czasie (1 s), kursy walut "
                                            "nie zostały pobrane. Spróbuj ponownie później."));
    }
    EXPECT_EQ(Rates().size(), 1);
}

// "Zaznacz brakujące" over months paged back marks the missing days up to today, past the months
// shown, and "Pobierz" asks NBP for every one of them.
TEST_F(RateDownloadTest, MissingDaysMarkedFromAnEarlierMonthReachTodayAndAreAllAsked)
{
    const QDate today = QDate::currentDate();
    TFDatyKursowB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFPobierzKursyWalut>([&](TFPobierzKursyWalut& calendar) {
        TRateCalendar& months = *calendar.Kalendarz;
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-14);
        months.ShowMonthOf(first);
        ASSERT_EQ(months.FirstShown(), first);
        ASSERT_LT(months.LastShown(), today.addMonths(-1));
        calendar.ZaznaczBrakujaceButton->click();
        ASSERT_FALSE(months.Selected.isEmpty());
        const QDate last = *std::max_element(months.Selected.cbegin(), months.Selected.cend());
        const QDate earliest = *std::min_element(months.Selected.cbegin(), months.Selected.cend());
        EXPECT_LE(last, today);
        EXPECT_GE(last, today.addDays(-7)) << last.toString(Qt::ISODate).toStdString();
        EXPECT_LT(earliest, first.addDays(7));
        Ui->QueueAnswer(QStringLiteral("Istniejące kursy walut w podanym okresie zostaną usunięte."), IDYES);
        Ui->ExpectMessage(QStringLiteral("Za wskazany okres brak danych o kursach walut banku NBP!"));
        calendar.PobierzButton->click();
        // Every marked day was in a request of table A.
        QSet<QDate> asked;
        for (const auto& request : Nbp.Requests()) {
            const QList<QByteArray> parts = request.Path().split('/');
            if (parts.size() < 7 || parts.at(4) != "A") continue;
            const QDate from = QDate::fromString(QString::fromLatin1(parts.at(5)), Qt::ISODate);
            const QDate to = QDate::fromString(QString::fromLatin1(parts.at(6)), Qt::ISODate);
            for (QDate day = from; day <= to; day = day.addDays(1)) asked.insert(day);
        }
        QSet<QDate> marked;
        for (const auto& range : calendar.Ranges())
            for (QDate day = range.start; day <= range.stop; day = day.addDays(1)) marked.insert(day);
        EXPECT_TRUE(asked.contains(last)) << last.toString(Qt::ISODate).toStdString();
        EXPECT_TRUE(asked.contains(marked)) << "some marked day was never asked";
        calendar.BOK->click();
    });
    list->mPobierzNBPOkres->trigger();
}

TEST_F(RateDownloadTest, CancellingTheCalendarsDownloadStopsItAndKeepsItsRanges)
{
    // NBP answers late; the user cancels the progress window while the request runs.
    const QByteArray range = day(QDate(2024, 5, 9)) + '/' + day(QDate(2024, 5, 10)) + '/';
    Nbp.AnswerJson("GET", "/api/exchangerates/tables/A/" + range, 200,
                   tableA(QDate(2024, 5, 9), R"({"currency":"euro","code":"EUR","mid":4.31})"),
                   TLocalHttpServer::THold::AfterProgressDelay);
    TFDatyKursowB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFPobierzKursyWalut>([this](TFPobierzKursyWalut& calendar) {
        calendar.Kalendarz->ShowMonthOf(QDate(2024, 5, 1));
        calendar.Kalendarz->Toggle(QDate(2024, 5, 9));
        calendar.Kalendarz->Toggle(QDate(2024, 5, 10));
        calendar.PrzeniesZKalendarzaButton->click();
        ASSERT_EQ(calendar.Lista->rowCount(), 1);
        Ui->QueueAnswer(QStringLiteral("Istniejące kursy walut w podanym okresie zostaną usunięte."), IDYES);
        Ui->QueueCancel();
        Ui->ExpectMessage(QStringLiteral("Przerwano zapytanie do usługi."));
        calendar.PobierzButton->click();
        EXPECT_EQ(Ui->Progresses(), QStringList{QStringLiteral("Pobieranie kursów walut: Trwa pobieranie kursów walut.\n\n"
                                                               "Proszę czekać ...")});
        // The range stays on the list for another try, and the buttons still answer.
        ASSERT_EQ(calendar.Ranges().size(), 1);
        EXPECT_EQ(calendar.Ranges().first().start, QDate(2024, 5, 9));
        EXPECT_EQ(calendar.Ranges().first().stop, QDate(2024, 5, 10));
        EXPECT_TRUE(calendar.PobierzButton->isEnabled());
        calendar.BOK->click();
    });
    list->mPobierzNBPOkres->trigger();
    EXPECT_TRUE(Rates().isEmpty()) << Rates().join(u';').toStdString();
}

// The year-end euro rate that converts limits set in euro: NBP's table of the year's last working
// day, read when stored and otherwise downloaded once and stored.
TEST_F(RateDownloadTest, TheYearEndEuroRateIsReadWhenStoredAndOtherwiseDownloadedOnce)
{
    const auto asked = [this] {
        QStringList paths;
        for (const auto& request : Nbp.Requests()) paths << QString::fromLatin1(request.Path());
        return paths;
    };
    // Stored: read without a question to NBP.
    Db().ExecProc(QStringLiteral("KP_DodajKursWaluty"),
                  {0, QDate(2024, 12, 31), QStringLiteral("EUR"), QVariant(), QVariant(), 4.2730, 1});
    Nbp.ClearRequests();
    EXPECT_DOUBLE_EQ(Dormos::KursEURNaKoniecRoku(2025), 4.2730);
    EXPECT_EQ(asked().join(u' '), QString());

    // Missing: 31 December 2023 is a Sunday, so the table of Friday the 29th is downloaded, with
    // the day's other currencies of the file, and the next read finds it stored.
    Serve(QDate(2023, 12, 29),
          R"({"currency":"euro","code":"EUR","mid":4.348},{"currency":"dolar","code":"USD","mid":3.935})");
    EXPECT_DOUBLE_EQ(Dormos::KursEURNaKoniecRoku(2024), 4.3480);
    // Table B too: table A leaves out currencies of the file.
    EXPECT_EQ(asked().join(u' '), QStringLiteral("/api/exchangerates/tables/A/2023-12-29/2023-12-29/ "
                                                 "/api/exchangerates/tables/C/2023-12-29/2023-12-29/ "
                                                 "/api/exchangerates/tables/B/2023-12-29/2023-12-29/"));
    EXPECT_EQ(Rates(), (QStringList{QStringLiteral("2023-12-29 00:00:00 EUR -/-/4.3480x1"),
                                    QStringLiteral("2023-12-29 00:00:00 USD -/-/3.9350x1"),
                                    QStringLiteral("2024-12-31 00:00:00 EUR -/-/4.2730x1")}));
    Nbp.ClearRequests();
    EXPECT_DOUBLE_EQ(Dormos::KursEURNaKoniecRoku(2024), 4.3480);
    EXPECT_EQ(asked().join(u' '), QString());
}

TEST_F(RateDownloadTest, AYearEndEuroRateThatCannotBeDownloadedIsToldNamingTheYearAndGivesZero)
{
    // The last working day of 2022 is Friday the 30th.
    const QByteArray range = "2022-12-30/2022-12-30/";
    quint16 closed = 0;
    {
        TLocalHttpServer gone;
        ASSERT_TRUE(gone.Start());
        closed = gone.Port();
    }
    const QString failure = QStringLiteral("Błąd odczytu z tabel kursu wymiany € na ostatni dzień roku 2022.\n");
    const struct
    {
        const char* name;
        TLocalHttpServer::TAnswer answer;
        bool cancel;
        bool unreachable;
        QString message;
    } cases[] = {
        {"NBP has no table of the day", {404, {}, "404 NotFound - Not Found - Brak danych"}, false, false,
         QStringLiteral("Błąd przy ustalaniu ostatniego dnia roboczego poprzedniego roku")},
        {"the answer is not a table", {200, {}, "<html>Serwis niedostępny</html>"}, false, false,
         QStringLiteral("Procedura pobierająca kursy walut zwróciła błąd!\nOdpowiedź serwisu kursów walut NBP nie jest "
                        "poprawnym dokumentem JSON.")},
        {"the user stops the download",
         {200, {}, tableA(QDate(2022, 12, 30), R"({"currency":"euro","code":"EUR","mid":4.6899})"),
          TLocalHttpServer::THold::AfterProgressDelay},
         true, false, QStringLiteral("Przerwano zapytanie do usługi.")},
        {"nobody answers at the address", {}, false, true,
         QStringLiteral("Brak połączenia z internetem lub jest ono niestabilne, kursy walut nie mogą być pobrane "
                        "automatycznie!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Nbp.Answer("GET", "/api/exchangerates/tables/A/" + range, c.answer);
        Nbp.AnswerJson("GET", "/api/exchangerates/tables/C/" + range, 404, "404 NotFound - Not Found - Brak danych");
        if (c.unreachable)
            TOpcjeSystemowe::ZapiszOpcje(dormo::currencies::NbpAddressOption,
                                         QStringLiteral("http://127.0.0.1:%1/api/").arg(closed),
                                         TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
        if (c.cancel)
            Ui->QueueCancel();
        Ui->ExpectMessage(failure + c.message);
        EXPECT_EQ(Dormos::KursEURNaKoniecRoku(2023), 0.0);
        EXPECT_EQ(Ui->Messages().last(), failure + c.message);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from V_DATA_KURSU")).toInt(), 0);
    }
}

} // namespace
