// The month's end of a company keeping its books in złoty with entries in euro: the exchange
// differences of settlements posted from the ledger's "Operacje" menu (and from the month-end
// notice) as internal documents confirmed in their form, the domestic VAT registers updated from
// the main menu for the month or the quarter, and the euro rates that convert limits.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "database/procedures/ExchangeDifferences.h"
#include "database/procedures/Settlements.h"
#include "dormo/bookkeeping/ExchangeDifferences.h"
#include "dormo/currencies/EuroRates.h"
#include "dormo/currencies/PobierzKursyWalut.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/finance/DowodWewnetrzny.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/mainwindow/ContextPopup.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/LocalHttpServer.h"
#include "LedgerBrowserFixture.h"

namespace {

constexpr int kGainEvent = 9012;
constexpr int kLossEvent = 9013;

class MonthEnd : public InternalDocumentPostingFixture
{
protected:
    void SetUp() override
    {
        InternalDocumentPostingFixture::SetUp();
        Db().Exec(QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, KOLUMNA) values "
                                 "(:zysk, 0, 'Dodatnie różnice kursowe', 8), (:strata, 0, 'Ujemne różnice kursowe', 13)"),
                  {{QStringLiteral("zysk"), kGainEvent}, {QStringLiteral("strata"), kLossEvent}});
        UseEvents();
        Month(2026, 3);
    }
    // The current company's default events of the two posting kinds.
    void UseEvents()
    {
        Db().Exec(QStringLiteral("update KP_DANE_FIRMY set ID_ZDARZENIA_ROZNICE_DODATNIE = :zysk, "
                                 "ID_ZDARZENIA_ROZNICE_UJEMNE = :strata where ID = :f"),
                  {{QStringLiteral("zysk"), kGainEvent},
                   {QStringLiteral("strata"), kLossEvent},
                   {QStringLiteral("f"), TAktualnaFirma::ID}});
    }

    // An entry in euro (a purchase with direction 2, a sale with 1) booked at the rate, and its
    // payment in full by a bank statement at another rate on the day; the settlement row's id.
    int Paid(int id, const QString& number, int direction, double net, double vat, double rate,
             const QString& statement, double paidRate, const QDate& paid = QDate(2026, 3, 15))
    {
        const double gross = net + vat;
        EntryBuilder::Main(id, TAktualnaFirma::ID, QDate(2026, 3, 2))
            .Set(QStringLiteral("NR_DOKUMENTU"), number)
            .Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR"))
            .Set(QStringLiteral("KIERUNEK"), direction)
            .Set(QStringLiteral("KOLUMNA"), direction == 2 ? 10 : 7)
            .Set(QStringLiteral("Wartosc"), gross * rate)
            .Set(QStringLiteral("WARTOSC_WAL"), gross)
            .Set(QStringLiteral("KURS_PD"), rate)
            .Set(QStringLiteral("PRZELICZNIK_KURSU_PD"), 1)
            .Set(QStringLiteral("WARTOSC_NETTO_WAL"), net)
            .Set(QStringLiteral("WARTOSC_VAT_WAL"), vat)
            .Write(Db());
        Db().Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, "
                                 "Kwota_Wal, SYM_WALUTY, KURS, PRZELICZNIK_KURSU, Numer, ID_TYPU, Ukryty) values "
                                 "(:id, :f, :data, :kwota, :wal, 'EUR', :kurs, 1, :numer, 102, 0)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), TAktualnaFirma::ID},
                   {QStringLiteral("data"), paid.toString(Qt::ISODate)},
                   {QStringLiteral("kwota"), gross * paidRate},
                   {QStringLiteral("wal"), gross},
                   {QStringLiteral("kurs"), paidRate},
                   {QStringLiteral("numer"), statement}});
        return dormo::database::AddSettlement(Db(), {id, id, gross * paidRate, gross});
    }

    // "Księgowanie różnic kursowych" of the ledger's "Operacje" menu, as the user picks it.
    void PostDifferences(TFZapisKPVatB& list)
    {
        QAction* item = nullptr;
        for (QAction* action : list.OperacjeMenu->actions())
            if (action->objectName() == QStringLiteral("mKsiegowanieRoznicKursowych"))
                item = action;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("Księgowanie różnic kursowych"));
        ASSERT_TRUE(item->isVisible() && item->isEnabled());
        item->trigger();
    }

    // What the internal-document form offered.
    struct Offered
    {
        QString description;
        QDate date;
        double amount = 0;
        bool posts = false;
    };
    static Offered Read(TFDowodWewnetrzny& form)
    {
        return {form.EOpis1->text(), form.EData->date(), form.EKwota->Value(), form.cbZaksieguj->isChecked()};
    }
    // The form confirmed: numbered, saved, and its posting confirmed in the entry form.
    void Confirm(TFDowodWewnetrzny& form, const QString& number)
    {
        form.ENumer->setText(number);
        Ui->QueueForm<TFZapisKPVat>([](TFZapisKPVat& entry) { entry.BOK->click(); });
        form.BOK->click();
    }

    QString Items()
    {
        const auto rows = Db().Query(QStringLiteral("select Tekst, Kwota, TYP_OBIEKTU_POWIAZANEGO, ID_OBIEKTU_POWIAZANEGO "
                                                    "from KP_POZYCJA_DOWODU_WEWNETRZNEGO order by ID"));
        QStringList lines;
        for (; !rows->AtEnd(); rows->Next())
            lines << rows->Value(0).toString() + u'|' + QString::number(rows->Value(1).toDouble(), 'f', 2) + u'|' +
                         rows->Value(2).toString() + u'|' + rows->Value(3).toString();
        return lines.join(u'\n');
    }
    int Count(const QString& sql) { return Db().Scalar(sql).toInt(); }
};

TEST_F(MonthEnd, APurchasePaidAtALowerRateIsPostedOnceAsAPositiveDifference)
{
    const int row = Paid(5, QStringLiteral("FZ 5/2026"), 2, 1000.00, 230.00, 4.30, QStringLiteral("WB 3/2026"), 4.25);
    // Paid in April: not a difference of March.
    Paid(6, QStringLiteral("FZ 6/2026"), 2, 100.00, 23.00, 4.30, QStringLiteral("WB 4/2026"), 4.20, QDate(2026, 4, 2));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    Offered offered;
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        offered = Read(form);
        Confirm(form, QStringLiteral("RK 1/2026"));
    });
    PostDifferences(*list);
    EXPECT_EQ(offered.description, QStringLiteral("Księgowanie dodatnich różnic kursowych od 01 marca do 31 marca 2026"));
    EXPECT_EQ(offered.date, QDate(2026, 3, 31));
    EXPECT_DOUBLE_EQ(offered.amount, 50.00);
    EXPECT_TRUE(offered.posts);
    EXPECT_EQ(Items(), QStringLiteral("DH:FZ 5/2026, DF:WB 3/2026, 1 230,00 EUR(4,2500-4,3000)* 81,30%|50.00|144|") +
                           QString::number(row));
    // The document is posted to the ledger with the event's column.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY where Zaksiegowany = 1")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_ZAPIS where KOLUMNA = 8 and KWOTA_ZAPISU = 50")), 1);

    // Posted once: a second item naming the row is refused by the database, the next run finds
    // nothing, and the month-end notice is gone.
    EXPECT_THROW(Db().Exec(QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID_Dowodu_Wewnetrznego, Tekst, "
                                          "TYP_OBIEKTU_POWIAZANEGO, ID_OBIEKTU_POWIAZANEGO) select ID, 'DH', 144, :r "
                                          "from KP_DOWOD_WEWNETRZNY"),
                           {{QStringLiteral("r"), row}}),
                 Exception);
    Ui->ExpectMessage(QStringLiteral("Nie znaleziono niezaksięgowanych dodatnich lub ujemnych różnic kursowych"));
    PostDifferences(*list);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")), 1);
    EnterCompany(Current.Company);
    EXPECT_FALSE(Window->XPC()->isVisible());
}

TEST_F(MonthEnd, TheMonthEndNoticeLeadsToTheNegativeDocumentWhenThePositiveOneIsCancelled)
{
    Paid(5, QStringLiteral("FZ 5/2026"), 2, 1000.00, 230.00, 4.30, QStringLiteral("WB 3/2026"), 4.25);
    const int sale =
        Paid(7, QStringLiteral("FV 7/2026"), 1, 2000.00, 460.00, 4.30, QStringLiteral("WB 5/2026"), 4.28);
    // A sale without net and VAT: its item has no share.
    const int bare = Paid(8, QStringLiteral("FV 8/2026"), 1, 0.0, 0.0, 4.30, QStringLiteral("WB 6/2026"), 4.20);
    Db().Exec(QStringLiteral("update KP_ZAPIS set WARTOSC_WAL = 100, Wartosc = 430 where ID = 8"));
    Db().Exec(QStringLiteral("update KP_ROZRACHUNEK set KWOTA_WAL = 100, KWOTA = 420 where ID = :id"),
              {{QStringLiteral("id"), bare}});
    dormo::database::RefreshSettlement(Db(), bare);
    dormo::database::RefreshSettlement(Db(), sale);

    // Entering the company in March shows the notice; its link runs the ledger's command.
    EnterCompany(Current.Company);
    TContextPopup* popup = Window->XPC();
    ASSERT_TRUE(popup->isVisible());
    QString text;
    for (const TContextPopup::TItem& item : popup->Items())
        if (!item.Link)
            text += item.Text;
    EXPECT_TRUE(text.contains(QStringLiteral("księgowania różnic kursowych"))) << text.toStdString();

    QList<Offered> offered;
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        offered << Read(form);
        form.BAnuluj->click();
    });
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        offered << Read(form);
        Confirm(form, QStringLiteral("RK 2/2026"));
    });
    Window->XPCItemClick(4000);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].description, QStringLiteral("Księgowanie dodatnich różnic kursowych od 01 marca do 31 marca 2026"));
    EXPECT_EQ(offered[1].description, QStringLiteral("Księgowanie ujemnych różnic kursowych od 01.03.2026 do 31.03.2026"));
    EXPECT_EQ(offered[1].date, QDate(2026, 3, 31));
    // A ledger company posts the losses as the settlements give them.
    EXPECT_DOUBLE_EQ(offered[1].amount, -40.00 - 10.00);
    EXPECT_EQ(Items(), QStringLiteral("DH:FV 7/2026, DF:WB 5/2026, 2 460,00 EUR(4,2800-4,3000)* 81,30%|-40.00|144|%1\n"
                                      "DH:FV 8/2026, DF:WB 6/2026, 100,00 EUR(4,2000-4,3000)* |-10.00|144|%2")
                           .arg(sale)
                           .arg(bare));
    // The cancelled gain still waits, and the notice still says so.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")), 1);
    EXPECT_TRUE(Dormos::CzySaRozniceKursoweDoZaksiegowania(Db(), Current.Company, QDate(2026, 3, 31)));
    EnterCompany(Current.Company);
    EXPECT_TRUE(Window->XPC()->isVisible());
}

TEST_F(MonthEnd, AFlatRateCompanyReversesItsLossesOrSkipsThemByItsOption)
{
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flat.Company);
    UseEvents();
    Month(2026, 3);
    Paid(7, QStringLiteral("FV 7/2026"), 1, 2000.00, 460.00, 4.30, QStringLiteral("WB 5/2026"), 4.28);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    Offered offered;
    Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
        offered = Read(form);
        form.BAnuluj->click();
    });
    PostDifferences(*list);
    EXPECT_EQ(offered.description, QStringLiteral("Księgowanie ujemnych różnic kursowych od 01.03.2026 do 31.03.2026"));
    EXPECT_DOUBLE_EQ(offered.amount, 40.00);

    TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("PomijajUjemneRK"), 1, TOpcjeSystemowe::KindNumber,
                                 TOpcjeSystemowe::ScopeCompany, flat.Company, 0);
    Ui->ExpectMessage(QStringLiteral("Nie znaleziono niezaksięgowanych dodatnich lub ujemnych różnic kursowych"));
    PostDifferences(*list);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")), 0);
}

TEST_F(MonthEnd, AFailingQueryIsShownAndNothingIsOffered)
{
    Paid(5, QStringLiteral("FZ 5/2026"), 2, 1000.00, 230.00, 4.30, QStringLiteral("WB 3/2026"), 4.25);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    struct Restore
    {
        ~Restore() { dormo::database::RegisterExchangeDifferenceProcedures(); }
    } restore;
    dormo::db::RegisterProcedure({QStringLiteral("KP_RozniceKursoweDoZaksiegowania"),
                                  {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
                                   QStringLiteral("@Tryb")},
                                  [](dormo::db::ProcedureCall&) { throw EADOError(QStringLiteral("dysk odłączony")); }});
    Ui->ExpectMessage(QStringLiteral("dysk odłączony"));
    PostDifferences(*list);
    EXPECT_FALSE(Ui->Messages().join(u'\n').contains(QStringLiteral("Nie znaleziono")));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")), 0);
}

TEST_F(MonthEnd, TheRegisterUpdateRebuildsTheMonthOrTheQuarterOnlyWithItsRight)
{
    const int sales = Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = 'Sprzedaż'"),
                                  {{QStringLiteral("f"), Current.Company}})
                          .toInt();
    ASSERT_NE(sales, 0);
    int id = 0;
    for (const QDate& day : {QDate(2026, 3, 31), QDate(2026, 4, 1), QDate(2026, 5, 10), QDate(2026, 6, 30),
                             QDate(2026, 7, 1)}) {
        ++id;
        EntryBuilder e = EntryBuilder::Main(id, Current.Company, day);
        e.InRegister(sales, id, day)
            .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV %1").arg(id))
            .Set(QStringLiteral("WARTOSC_NETTO"), 100.0)
            .Set(QStringLiteral("WARTOSC_VAT"), 23.0)
            .Set(QStringLiteral("Bez_VAT"), false)
            .Write(Db());
    }
    const auto listed = [this] {
        QStringList days;
        const auto rows = Db().Query(QStringLiteral("select distinct DataObowiazkuVAT from KP_VAT_REJESTR_POZYCJE where "
                                                    "ID_Firmy = :f order by DataObowiazkuVAT"),
                                     {{QStringLiteral("f"), Current.Company}});
        for (; !rows->AtEnd(); rows->Next())
            days << rows->Value(0).toString().left(10);
        return days;
    };
    struct Case
    {
        const char* name;
        int quarterly;
        QStringList days;
    };
    const Case cases[] = {
        {"monthly: May", 0, {QStringLiteral("2026-05-10")}},
        {"quarterly: April to June",
         1,
         {QStringLiteral("2026-04-01"), QStringLiteral("2026-05-10"), QStringLiteral("2026-06-30")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Exec(QStringLiteral("delete from KP_VAT_REJESTR_POZYCJE"));
        Db().Exec(QStringLiteral("delete from HistoriaMP where id_firmy = :f"), {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("insert into HistoriaMP (id_firmy, kp_data_od, mp, kwartalny_vat) values (:f, "
                                 "'2026-01-01', 0, :q)"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("q"), c.quarterly}});
        Month(2026, 5);
        Ui->ExpectMessage(QStringLiteral("Operacja aktualizacji rejestrów VAT krajowych zakończona poprawnie"));
        RunCommand(QStringLiteral("mAktualizacjaRejestrow"));
        EXPECT_EQ(listed(), c.days);
    }

    // Without the right the refusal is all that happens.
    Db().Exec(QStringLiteral("delete from KP_VAT_REJESTR_POZYCJE"));
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Fm.Op.RejVAT.AktRejVAT'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    RunCommand(QStringLiteral("mAktualizacjaRejestrow"));
    EXPECT_EQ(listed(), QStringList());
    EXPECT_FALSE(Ui->Messages().join(u'\n').endsWith(QStringLiteral("zakończona poprawnie")));
}

TEST_F(MonthEnd, EuroRatesOfLimitsComeFromTheTablesOfTheirDays)
{
    const auto addRate = [this](const QDate& day, double rate) {
        Db().ExecProc(QStringLiteral("KP_DodajKursWaluty"), {0, day, QStringLiteral("EUR"), QVariant(), QVariant(), rate, 1});
    };
    // 31 December 2023 is a Sunday: the year's last working day is the 29th. 1 October 2023 is a
    // Sunday too: October's first working day is the 2nd.
    addRate(QDate(2023, 12, 28), 4.3500);
    addRate(QDate(2023, 12, 29), 4.3480);
    addRate(QDate(2024, 1, 2), 4.3600);
    addRate(QDate(2023, 9, 29), 4.6000);
    addRate(QDate(2023, 10, 2), 4.6123);
    addRate(QDate(2023, 10, 3), 4.6200);
    EXPECT_DOUBLE_EQ(Dormos::KursEURNaKoniecRoku(2024), 4.3480);
    EXPECT_DOUBLE_EQ(Dormos::KursEURNa1Pazdziernika(2024), 4.6123);

    // No table of the day, stored or at NBP: the failure names the year whose last day it looks for; no October
    // table is 0 quietly.
    TLocalHttpServer nbp;
    ASSERT_TRUE(nbp.Start());
    TOpcjeSystemowe::ZapiszOpcje(dormo::currencies::NbpAddressOption, nbp.BaseUrl().toString() + QStringLiteral("/api/"),
                                 TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
    Ui->ExpectMessage(QStringLiteral("Błąd odczytu z tabel kursu wymiany € na ostatni dzień roku 2022.\nBłąd przy "
                                     "ustalaniu ostatniego dnia roboczego poprzedniego roku"));
    EXPECT_EQ(Dormos::KursEURNaKoniecRoku(2023), 0.0);
    EXPECT_EQ(Dormos::KursEURNa1Pazdziernika(2023), 0.0);
}

} // namespace
