// Art. 24d of the income-tax act in a ledger company in 2015: the term of an unpaid cost, the
// write-off of overdue costs from the ledger's "Operacje" menu as internal documents confirmed in
// their form and posted, the reversal above the month's costs booked as revenue, the later
// payment booked back, and the refusals that keep the run to months it can judge.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/Settlements.h"
#include "dormo/bookkeeping/EntrySupport.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/finance/DowodWewnetrzny.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/framework/THT.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/ledger/Bledy24PDOF.h"
#include "dormo/ledger/Wyksiegowanie24d.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/mainwindow/ContextPopup.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "Art24dPurchases.h"
#include "LedgerBrowserFixture.h"

namespace {

constexpr int kCostsEvent = 9010;
constexpr int kRevenueEvent = 9011;
// The check's "Akceptuj rekomendację" column.
constexpr int kAcceptColumn = 5;

class Art24d : public InternalDocumentPostingFixture
{
protected:
    void SetUp() override
    {
        InternalDocumentPostingFixture::SetUp();
        Db().Exec(QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, KOLUMNA) values "
                                 "(:k, 0, 'Korekta kosztów art. 24d', 14), (:p, 0, 'Przychód art. 24d', 8)"),
                  {{QStringLiteral("k"), kCostsEvent}, {QStringLiteral("p"), kRevenueEvent}});
        Prepare(Current.Company);
        Month(2015, 4);
    }
    // The company's years 2012 to 2016 as a ledger numbered monthly, its default events of both
    // posting kinds and its control from January 2013.
    void Prepare(int company)
    {
        Art24dYears(Db(), company);
        Db().Exec(QStringLiteral("update KP_DANE_FIRMY set ID_ZDARZENIA_WKOSZTY = :k, ID_ZDARZENIA_WPRZYCHODY = :p "
                                 "where ID = :f"),
                  {{QStringLiteral("k"), kCostsEvent}, {QStringLiteral("p"), kRevenueEvent}, {QStringLiteral("f"), company}});
        ControlFrom(company, QStringLiteral("20130101"));
    }
    void ControlFrom(int company, const QString& month)
    {
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("Miesiac24dPDOF"), month, 1, TOpcjeSystemowe::ScopeCompany, company, 0);
    }

    // A purchase booked on the day with its cost in column 10 and the gross amount to settle.
    void Purchase(int id, const QString& number, const QDate& booked, const QDate& term, double gross, double cost,
                  bool excluded = false)
    {
        Art24dPurchase(id, Current.Company, number, booked, term, gross, cost)
            .Set(QStringLiteral("NiePodlega24d"), excluded)
            .Write(Db());
    }
    // A bank statement of the day paying the amount of the entry.
    void Pay(int entry, int document, const QDate& day, double amount)
    {
        Art24dPay(Db(), Current.Company, entry, document, day, amount);
    }

    // A write-off entry of 100,00 booked in column 10 without its internal document (kind 3 of
    // the check), or in the buffer (kind 5).
    void WriteOffWithoutDocument(int id, int company, const QString& number, const QDate& day, bool buffered = false)
    {
        (buffered ? EntryBuilder::Buffered(id, company, day) : EntryBuilder::Main(id, company, day))
            .Set(QStringLiteral("NR_DOKUMENTU"), number)
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("KOLUMNA"), 10)
            .Set(QStringLiteral("KWOTA_ZAPISU"), -100.00)
            .Set(QStringLiteral("STATUS"), 16)
            .Write(Db());
    }

    static QAction* Item(TFZapisKPVatB& list, const QString& name)
    {
        Q_EMIT list.OperacjeMenu->aboutToShow();
        for (QAction* action : list.OperacjeMenu->actions())
            if (action->objectName() == name)
                return action;
        return nullptr;
    }
    // "Wyksieguj przeterminowane (art. 24d PDOF)" of the ledger's "Operacje" menu, as the user picks it.
    void WriteOff(TFZapisKPVatB& list)
    {
        QAction* item = Item(list, QStringLiteral("mWyksieguj24dPDOF"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("Wyksieguj przeterminowane (art. 24d PDOF)"));
        ASSERT_TRUE(item->isVisible() && item->isEnabled());
        item->trigger();
    }

    struct Offered
    {
        QString description;
        QDate date;
        double amount = 0;
        bool posts = false;
    };
    // The next internal-document form: what it offered, then numbered, saved and posted, or
    // cancelled.
    void Expect(QList<Offered>& offered, const QString& number)
    {
        Ui->QueueForm<TFDowodWewnetrzny>([this, &offered, number](TFDowodWewnetrzny& form) {
            offered << Offered{form.EOpis1->text(), form.EData->date(), form.EKwota->Value(), form.cbZaksieguj->isChecked()};
            if (number.isEmpty()) {
                form.BAnuluj->click();
                return;
            }
            form.ENumer->setText(number);
            Ui->QueueForm<TFZapisKPVat>([](TFZapisKPVat& entry) { entry.BOK->click(); });
            form.BOK->click();
        });
    }
    // The items of the internal documents: text, amount, entry.
    QString Items()
    {
        QStringList lines;
        for (auto rows = Db().Query(QStringLiteral("select Tekst, Kwota, ID_ZAPISU from KP_POZYCJA_DOWODU_WEWNETRZNEGO "
                                                   "order by ID"));
             !rows->AtEnd(); rows->Next())
            lines << rows->Value(0).toString() + u'|' + QString::number(rows->Value(1).toDouble(), 'f', 2) + u'|' +
                         rows->Value(2).toString();
        return lines.join(u'\n');
    }
    // The posted write-off entries: date, amount, whether it settles its document.
    QString WriteOffEntries()
    {
        QStringList lines;
        for (auto rows = Db().Query(QStringLiteral("select DATA_ZAPISU, KWOTA_ZAPISU, IDDWRozliczajacego from KP_ZAPIS "
                                                   "where (STATUS & 16) <> 0 order by ID"));
             !rows->AtEnd(); rows->Next())
            lines << rows->Value(0).toString().left(10) + u'|' + QString::number(rows->Value(1).toDouble(), 'f', 2) +
                         (rows->Value(2).toInt() != 0 ? QStringLiteral("|DW") : QString());
        return lines.join(u'\n');
    }
};

TEST(Art24dTerm, TheTermIsTheEndOfTheMonthOfThePaymentOrOfTheDocumentAfterSixtyDays)
{
    struct Case
    {
        QDate document, payment, term;
    };
    const Case cases[] = {
        {{2015, 3, 10}, {2015, 4, 30}, {2015, 5, 31}},  // 51 days: payment + 30
        {{2015, 3, 10}, {2015, 6, 10}, {2015, 6, 30}},  // 92 days: document + 90
        {{2015, 3, 2}, {2015, 5, 1}, {2015, 5, 31}},    // 60 days: the payment date
        {{2015, 3, 2}, {2015, 5, 2}, {2015, 5, 31}},    // 61 days: the document date, not June
        {{2015, 3, 10}, {2015, 3, 1}, {2015, 3, 31}},   // paid before the document: payment + 30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document.toString(Qt::ISODate).toStdString() + " " + c.payment.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(Dormos::TerminKorekty24dPDOF(c.document, c.payment), c.term);
    }
}

TEST_F(Art24d, AnUnpaidCostLeavesTheCostsAtItsTermAndItsLatePaymentBooksItsShareBack)
{
    Purchase(1, QStringLiteral("FZ 1/2015"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 10000.00);
    // April's own costs take the reversal; this one is out of the rule.
    Purchase(2, QStringLiteral("FZ 2/2015"), QDate(2015, 4, 2), QDate(2015, 4, 2), 24600.00, 20000.00, true);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    QList<Offered> offered;
    Expect(offered, QStringLiteral("24D 1/2015"));
    WriteOff(*list);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].description,
              QStringLiteral("Wyksięgowanie z kosztów na podst  art 24d PDOF  za miesiąc kwiecień 2015"));
    EXPECT_EQ(offered[0].date, QDate(2015, 4, 30));
    EXPECT_DOUBLE_EQ(offered[0].amount, -10000.00);
    EXPECT_TRUE(offered[0].posts);
    EXPECT_EQ(Items(), QStringLiteral("dok: FZ 1/2015|-10000.00|1"));
    EXPECT_EQ(WriteOffEntries(), QStringLiteral("2015-04-30|-10000.00|DW"));
    // Done for April: nothing waits, and May has nothing of its own.
    EXPECT_FALSE(Dormos::CzySaZapisyDoWyksiegowania(Db(), Current.Company, QDate(2015, 4, 30)));
    EXPECT_FALSE(Dormos::CzySaZapisyDoWyksiegowania(Db(), Current.Company, QDate(2015, 5, 31)));

    // Half of the gross paid in June books half of the cost back in June.
    Pay(1, 501, QDate(2015, 6, 10), 6150.00);
    Month(2015, 6);
    Expect(offered, QStringLiteral("24D 2/2015"));
    WriteOff(*list);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[1].description,
              QStringLiteral("Zaksięgowanie w kosztach na podst  art 24d PDOF  za miesiąc czerwiec 2015"));
    EXPECT_DOUBLE_EQ(offered[1].amount, 5000.00);
    EXPECT_EQ(WriteOffEntries(), QStringLiteral("2015-04-30|-10000.00|DW\n2015-06-30|5000.00|DW"));

    // A second run of June finds nothing.
    Ui->ExpectMessage(QStringLiteral("Brak dokumentów do wyksięgowania"));
    WriteOff(*list);
    EXPECT_EQ(offered.size(), 2);
}

TEST_F(Art24d, AReversalAboveTheMonthsCostsGoesToRevenue)
{
    struct Case
    {
        const char* name;
        double cost;           // the cost reversed in April
        bool surplus;
        QList<double> offered; // the documents' amounts
    };
    const Case cases[] = {
        {"above the costs", 1200.00, true, {-1000.00, 200.00}},
        {"below the costs", 800.00, false, {-800.00}},
        {"equal to the costs", 1000.00, false, {-1000.00}},
    };
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        Db().Exec(QStringLiteral("delete from KP_DOWOD_WEWNETRZNY"));
        Purchase(1, QStringLiteral("FZ 1/2015"), QDate(2015, 3, 2), QDate(2015, 3, 2), c.cost * 1.23, c.cost);
        // April's costs: 1 000,00 out of the rule.
        Purchase(2, QStringLiteral("FZ 2/2015"), QDate(2015, 4, 2), QDate(2015, 4, 2), 1230.00, 1000.00, true);
        if (c.surplus)
            Ui->QueueAnswer(QStringLiteral("Ponieważ kwota do wyksięgowania (-1 200,00) przewyższa kwotę kosztów "
                                           "(1 000,00) nadwyżka zostanie zaksięgowana jako przychód"),
                            IDOK);
        QList<Offered> offered;
        // The costs document cancelled: the revenue one is still offered.
        for (int i = 0; i < c.offered.size(); ++i)
            Expect(offered, QString());
        WriteOff(*list);
        ASSERT_EQ(offered.size(), c.offered.size());
        for (int i = 0; i < offered.size(); ++i)
            EXPECT_DOUBLE_EQ(offered[i].amount, c.offered[i]);
        if (c.surplus) {
            EXPECT_EQ(offered[1].description,
                      QStringLiteral("Zaksięgowanie w przychody na podst art 24d PDOF  za miesiąc kwiecień 2015"));
        }
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")).toInt(), 0);
    }
}

TEST_F(Art24d, TheRunRefusesMonthsItCannotJudge)
{
    Purchase(1, QStringLiteral("FZ 1/2015"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 10000.00);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* name;
        int year, month;
        QString control;
        std::function<void()> arrange;
        QString message;
        int answer; // "OK" of a box, "Nie" of a question
    };
    const Case cases[] = {
        {"2012", 2012, 12, QStringLiteral("20130101"), {},
         QStringLiteral("Operacje związane z art. 24d PDOF możliwe są do wykonania od stycznia 2013 roku."), IDOK},
        {"control off", 2015, 4, QStringLiteral("21000101"), {},
         QStringLiteral("Automatyczna kontrola operacji związanych z art. 24d PDOF ustawiony została wyłączona"), IDOK},
        {"control from June", 2015, 5, QStringLiteral("20150601"), {},
         QStringLiteral("Początek automatycznej kontroli operacji związanych z art. 24d PDOF ustawiony został na "
                        "czerwiec 2015, wobec czego"),
         IDOK},
        {"no event of kind 10", 2015, 4, QStringLiteral("20130101"),
         [this] { Db().Exec(QStringLiteral("update KP_DANE_FIRMY set ID_ZDARZENIA_WKOSZTY = 0")); },
         QStringLiteral("Nie zdefiniowano zdarzenia gospodarczego dla księgowania w koszty zapisów związanych z art 24d "
                        "PDOF"),
         TDCBF_NO_BUTTON},
        {"depreciation left", 2015, 4, QStringLiteral("20130101"),
         [this] {
             Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, STATUS) values (77, :f, "
                                      "'Tokarka', 1)"),
                       {{QStringLiteral("f"), Current.Company}});
             Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, "
                                      "WARTOSC_OPERACJI) values (77, '2015-04-30', 4, -100)"));
         },
         QStringLiteral("W bieżącym miesiącu nie dokonano jeszcze amortyzacji środków trwałych"), IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(Current.Company);
        ControlFrom(Current.Company, c.control);
        if (c.arrange)
            c.arrange();
        // A change of year closes the lists: the ledger is opened again.
        Month(c.year, c.month);
        list = OpenLedger();
        ASSERT_NE(list, nullptr);
        Ui->QueueAnswer(c.message, c.answer);
        WriteOff(*list);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")).toInt(), 0);
    }

    // Without the right nothing runs.
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Fm.Op.KPiR.Operacje24D'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    WriteOff(*list);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DOWOD_WEWNETRZNY")).toInt(), 0);
}

TEST_F(Art24d, AMissingEarlierMonthIsOfferedAndTheNoticeShowsUntil2015)
{
    Purchase(1, QStringLiteral("FZ 1/2015"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 10000.00);
    Purchase(2, QStringLiteral("FZ 2/2015"), QDate(2015, 4, 2), QDate(2015, 4, 2), 24600.00, 20000.00, true);
    Db().Exec(QStringLiteral("update FIRMA set KP_Auto24D = 1 where ID_FIRMY = :f"), {{QStringLiteral("f"), Current.Company}});
    EnterCompany(Current.Company);
    // In May the April reversal waits: the notice says so.
    Month(2015, 5);
    EXPECT_TRUE(Window->XPC()->isVisible());
    QString text;
    for (const TContextPopup::TItem& item : Window->XPC()->Items())
        if (!item.Link)
            text += item.Text;
    EXPECT_TRUE(text.contains(QStringLiteral("przepisów art 24d ustawy o PDOF"))) << text.toStdString();

    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    // "Nie" stays in May and makes nothing.
    Ui->QueueAnswer(QStringLiteral("Należy zmienić miesiąc na  kwiecień 2015"), IDNO);
    WriteOff(*list);
    EXPECT_EQ(MiesiacAktualny.Miesiac, 5);
    // "Tak" moves to April and runs there.
    QList<Offered> offered;
    Ui->QueueAnswer(QStringLiteral("Czy cofnąć miesiąc aktualny na kwiecień 2015 teraz?"), IDYES);
    Expect(offered, QStringLiteral("24D 1/2015"));
    WriteOff(*list);
    EXPECT_EQ(MiesiacAktualny.Miesiac, 4);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].date, QDate(2015, 4, 30));

    // 2016: the item is gone and no notice shows, even for a payment booked back then.
    Pay(1, 501, QDate(2016, 2, 10), 12300.00);
    Month(2016, 2);
    EXPECT_FALSE(Window->XPC()->isVisible());
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    QAction* item = Item(*list, QStringLiteral("mWyksieguj24dPDOF"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isVisible());
}

// The check of write-off entries and documents from the main menu: what each kind of discrepancy
// lists under its company, and the accepted repairs.
TEST_F(Art24d, TheCheckListsTheDiscrepanciesOfTheUsersCompaniesAndRepairsTheAcceptedOnes)
{
    Ui->ExpectMessage(QStringLiteral("Nie znaleziono żadnych zapisów ani dowodów wewnętrznych wymagających skorygowania "
                                     "na dzień"));
    RunCommand(QStringLiteral("mKontrola24dPDOF"));

    const int costs = Db().Scalar(QStringLiteral("select ID from KP_ZRODLO_DW where TYP = 10 and ID_FIRMY = 0")).toInt();
    const auto document = [&](int id, int company, const QString& number, double amount, bool posted) {
        Db().Exec(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data, Kwota, ID_Zrodla, "
                                 "Zaksiegowany) values (:id, :f, :n, '2015-04-30', :k, :z, :p)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), company}, {QStringLiteral("n"), number},
                   {QStringLiteral("k"), amount}, {QStringLiteral("z"), costs}, {QStringLiteral("p"), posted ? 1 : 0}});
    };
    const auto item = [&](int documentId, int entry, double amount) {
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID_Dowodu_Wewnetrznego, Tekst, Kwota, "
                                 "ID_ZAPISU) values (:d, 'dok', :k, :z)"),
                  {{QStringLiteral("d"), documentId}, {QStringLiteral("k"), amount}, {QStringLiteral("z"), entry}});
    };
    const auto writeOff = [&](int id, int company, const QString& number, double amount, int documentId,
                              bool buffered = false) {
        (buffered ? EntryBuilder::Buffered(id, company, QDate(2015, 4, 30)) : EntryBuilder::Main(id, company, QDate(2015, 4, 30)))
            .Set(QStringLiteral("NR_DOKUMENTU"), number)
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("KOLUMNA"), 10)
            .Set(QStringLiteral("wartosc1"), amount)
            .Set(QStringLiteral("KWOTA_ZAPISU"), amount)
            .Set(QStringLiteral("Wartosc"), amount)
            .Set(QStringLiteral("STATUS"), 16)
            .Set(QStringLiteral("IDDWRozliczajacego"), documentId)
            .Write(Db());
    };
    Purchase(1, QStringLiteral("FZ 1/2015"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 10000.00);
    // 9: the posted document says -10 000,00, its entry -9 000,00.
    document(601, Current.Company, QStringLiteral("DW 1"), -10000.00, true);
    item(601, 1, -10000.00);
    writeOff(11, Current.Company, QStringLiteral("DW 1"), -9000.00, 601);
    // 3: a write-off entry without a document; 5: one in the buffer.
    writeOff(12, Current.Company, QStringLiteral("DW 2"), -100.00, 0);
    writeOff(13, Current.Company, QStringLiteral("DW 3"), -100.00, 0, true);
    // 6: an unposted document naming the purchase; 7: a posted one naming an entry that is gone.
    document(602, Current.Company, QStringLiteral("DW 4"), -50.00, false);
    item(602, 1, -50.00);
    document(603, Current.Company, QStringLiteral("DW 5"), -70.00, true);
    item(603, 999, -70.00);
    // A company not given to the user is not listed.
    const TestCompany other = MakeCompany(QStringLiteral("Cudza"), 1, false);
    writeOff(21, other.Company, QStringLiteral("DW X"), -100.00, 0);

    QStringList shown;
    Ui->QueueForm<TFBledy24PDOF>([&](TFBledy24PDOF& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Rozbieżności w zapisach związane z art 24d PDOF"));
        const auto read = [&] {
            QStringList lines;
            for (QTreeWidgetItemIterator it(window.FT2); *it; ++it) {
                const QTreeWidgetItem* row = *it;
                lines << (row->text(0) + row->text(1).section(u';', 0, 0) + row->text(2) + u' ' + row->text(3)).trimmed();
            }
            return lines;
        };
        shown = read();
        // Accept the amount of DW 1 and the removal of the entry without a document.
        for (QTreeWidgetItemIterator it(window.FT2); *it; ++it)
            if ((*it)->text(2) == QStringLiteral("DW 1") || (*it)->text(2) == QStringLiteral("DW 2"))
                (*it)->setCheckState(5, Qt::Checked);
        window.btUruchom->click();
        shown << QStringLiteral("--") << read();
        window.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mKontrola24dPDOF"));
    // What stays after the repairs, in every listing.
    const QStringList remaining{
        QStringLiteral("zapisy wyksięgowujące w buforze"),
        QStringLiteral("DW 3 2015-04-30"),
        QStringLiteral("DW niezaksięgowane zawierające kwoty dotyczące istniejących zapisów wyksięgowywanych"),
        QStringLiteral("DW 4 2015-04-30"),
        QStringLiteral("DW zaksięgowane zawierające pozycje dotyczące nieistniejących zapisów wyksięgowywanych"),
        QStringLiteral("DW 5 2015-04-30")};
    const QStringList before = QStringList{QStringLiteral("Pierwsza"),
                                           QStringLiteral("zapisy wyksięgowujące niepowiązane z żadnym DW"),
                                           QStringLiteral("DW 2 2015-04-30")} +
                               remaining +
                               QStringList{QStringLiteral("Kwota DW niezgodna z kwotą zaksięgowanego zapisu "
                                                          "wyksięgowującego"),
                                           QStringLiteral("DW 1 2015-04-30")};
    const QStringList after = QStringList{QStringLiteral("--"), QStringLiteral("Pierwsza")} + remaining;
    EXPECT_EQ(shown, before + after);
    // The entry took its document's amounts; the one without a document is gone.
    const auto amounts = Db().Query(QStringLiteral("select WARTOSC, KWOTA_ZAPISU, wartosc_kolumny1 from KP_ZAPIS where ID = 11"));
    ASSERT_FALSE(amounts->AtEnd());
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(amounts->Value(i).toDouble(), -10000.00);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID = 12")).toInt(), 0);
}

// Every kind the check tells apart, each row with the id its repair works on (the entry, the
// document or the document's item) and the repair it recommends: an entry naming a document that
// is gone (1), one naming an unposted document (2), one whose document has an item naming an
// entry that is gone (4, the item itself listed as 7), and one booking another amount than its
// posted document (9). What is dated after the day of the check is not listed.
TEST_F(Art24d, TheCheckTellsEveryKindApartWithTheRowItsRepairWorksOn)
{
    const int costs = Db().Scalar(QStringLiteral("select ID from KP_ZRODLO_DW where TYP = 10 and ID_FIRMY = 0")).toInt();
    const QDate april(2015, 4, 30);
    const QDate later = QDate::currentDate().addYears(1);
    struct Document
    {
        int id;
        QString number;
        QDate day;
        double amount;
        bool posted;
        int itemId, itemEntry; // an item naming an entry (0: no item)
    };
    const Document documents[] = {
        {602, QStringLiteral("D2"), april, -100.00, false, 0, 0},
        {604, QStringLiteral("D4"), april, -100.00, true, 704, 998},
        {609, QStringLiteral("D9"), april, -100.00, true, 0, 0},
        // Dated after the check: neither its unposted state (6) nor its item (7) is listed.
        {610, QStringLiteral("D10"), later, -100.00, false, 710, 1},
        {611, QStringLiteral("D11"), later, -100.00, true, 711, 997},
    };
    Purchase(1, QStringLiteral("FZ 1/2015"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 10000.00);
    for (const Document& d : documents) {
        Db().Exec(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data, Kwota, ID_Zrodla, "
                                 "Zaksiegowany) values (:id, :f, :n, :d, :k, :z, :p)"),
                  {{QStringLiteral("id"), d.id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), d.number},
                   {QStringLiteral("d"), d.day.toString(Qt::ISODate)}, {QStringLiteral("k"), d.amount},
                   {QStringLiteral("z"), costs}, {QStringLiteral("p"), d.posted ? 1 : 0}});
        if (d.itemId != 0)
            Db().Exec(QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID, ID_Dowodu_Wewnetrznego, Tekst, "
                                     "Kwota, ID_ZAPISU) values (:id, :d, 'dok', :k, :z)"),
                      {{QStringLiteral("id"), d.itemId}, {QStringLiteral("d"), d.id}, {QStringLiteral("k"), d.amount},
                       {QStringLiteral("z"), d.itemEntry}});
    }
    struct WriteOff
    {
        int id;
        QString number;
        QDate day;
        double amount;
        int document;
    };
    const WriteOff writeOffs[] = {
        {31, QStringLiteral("K1"), april, -100.00, 777},
        {32, QStringLiteral("K2"), april, -100.00, 602},
        {34, QStringLiteral("K4"), april, -100.00, 604},
        {39, QStringLiteral("K9"), april, -90.00, 609},
        // Dated after the check: not listed as an entry without its document (3).
        {40, QStringLiteral("K3 później"), later, -100.00, 0},
    };
    for (const WriteOff& w : writeOffs)
        EntryBuilder::Main(w.id, Current.Company, w.day)
            .Set(QStringLiteral("NR_DOKUMENTU"), w.number)
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("KOLUMNA"), 10)
            .Set(QStringLiteral("KWOTA_ZAPISU"), w.amount)
            .Set(QStringLiteral("STATUS"), 16)
            .Set(QStringLiteral("IDDWRozliczajacego"), w.document)
            .Write(Db());

    QStringList shown;
    Ui->QueueForm<TFBledy24PDOF>([&](TFBledy24PDOF& window) {
        for (QTreeWidgetItemIterator it(window.FT2); *it; ++it) {
            const QTreeWidgetItem* row = *it;
            QString line = (row->text(0) + row->text(1).section(u';', 0, 0) + row->text(2) + u' ' + row->text(3)).trimmed();
            if (row->data(0, Qt::UserRole + 1).isValid())
                line += QStringLiteral(" id %1 repair %2")
                            .arg(row->data(0, Qt::UserRole).toInt())
                            .arg(row->data(0, Qt::UserRole + 1).toInt());
            shown << line;
        }
        window.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mKontrola24dPDOF"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Pierwsza"),
                                  QStringLiteral("zapisy wyksięgowujące powiązane z nieistniejącymi DW"),
                                  QStringLiteral("K1 2015-04-30 id 31 repair 1"),
                                  QStringLiteral("zapisy wyksięgowujące powiązane z niezaksięgowanymi DW"),
                                  QStringLiteral("K2 2015-04-30 id 32 repair 1"),
                                  QStringLiteral("zapisy wyksięgowujące powiązane z DW zawierającym kwoty \ndotyczące "
                                                 "nieistniejących zapisów wyksięgowywanych"),
                                  QStringLiteral("K4 2015-04-30 id 34 repair 1"),
                                  QStringLiteral("DW zaksięgowane zawierające pozycje dotyczące nieistniejących zapisów "
                                                 "wyksięgowywanych"),
                                  QStringLiteral("D4 2015-04-30 id 704 repair 2"),
                                  QStringLiteral("Kwota DW niezgodna z kwotą zaksięgowanego zapisu wyksięgowującego"),
                                  QStringLiteral("K9 2015-04-30 id 39 repair 4")}));
}

// How the check shows what it found: each company's row bold over its kinds, every row open, the
// documents' acceptance boxes empty, each text within its column and the legend beside; the list
// made again after a repair shows the same way.
TEST_F(Art24d, TheCheckShowsItsRowsOpenColouredAndFittedAgainAfterARepair)
{
    const auto writeOff = [&](int id, const QString& number, bool buffered) {
        WriteOffWithoutDocument(id, Current.Company, number, QDate(2015, 4, 30), buffered);
    };
    // 3: two write-off entries without a document; 5: one in the buffer.
    writeOff(12, QStringLiteral("DW 2"), false);
    writeOff(14, QStringLiteral("DW 22 dłuższy numer dokumentu"), false);
    writeOff(13, QStringLiteral("DW 3"), true);

    QStringList shown;
    Ui->QueueForm<TFBledy24PDOF>([&](TFBledy24PDOF& window) {
        const auto read = [&] {
            const QFontMetrics metrics(window.FT2->font());
            for (QTreeWidgetItemIterator it(window.FT2); *it; ++it) {
                const QTreeWidgetItem* row = *it;
                int depth = 0;
                for (const QTreeWidgetItem* up = row->parent(); up; up = up->parent())
                    ++depth;
                QString line = QString::number(depth) + u' ' +
                               (row->text(0) + row->text(1).section(u';', 0, 0) + row->text(2) + u' ' + row->text(3))
                                   .trimmed();
                line += row->font(0).bold() ? QStringLiteral(" bold") : QString();
                line += u' ' + row->background(1).color().name();
                if (row->data(kAcceptColumn, Qt::CheckStateRole).isValid())
                    line += row->checkState(kAcceptColumn) == Qt::Unchecked ? QStringLiteral(" [ ]") : QStringLiteral(" [x]");
                if (row->childCount() > 0)
                    line += row->isExpanded() ? QStringLiteral(" open") : QStringLiteral(" closed");
                shown << line;
                for (int c = 0; c < window.FT2->columnCount(); ++c)
                    for (const QString& text : row->text(c).split(u'\n'))
                        EXPECT_GE(window.FT2->columnWidth(c), metrics.horizontalAdvance(text)) << text.toStdString();
            }
            EXPECT_TRUE(window.reLegenda->toPlainText().contains(QStringLiteral("DW - dowód wewnętrzny")));
        };
        read();
        for (QTreeWidgetItemIterator it(window.FT2); *it; ++it)
            if ((*it)->text(2) == QStringLiteral("DW 2"))
                (*it)->setCheckState(kAcceptColumn, Qt::Checked);
        window.btUruchom->click();
        shown << QStringLiteral("--");
        read();
        window.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mKontrola24dPDOF"));
    const QString company = QStringLiteral("0 Pierwsza bold #ede7eb open");
    const QString unbound = QStringLiteral("1 zapisy wyksięgowujące niepowiązane z żadnym DW #f2f2f2 open");
    const QStringList buffered{QStringLiteral("1 zapisy wyksięgowujące w buforze #f2f2f2 open"),
                               QStringLiteral("2 DW 3 2015-04-30 #000000 [ ]")};
    const QString longer = QStringLiteral("2 DW 22 dłuższy numer dokumentu 2015-04-30 #000000 [ ]");
    const QStringList before =
        QStringList{company, unbound, QStringLiteral("2 DW 2 2015-04-30 #000000 [ ]"), longer} + buffered;
    const QStringList after = QStringList{QStringLiteral("--"), company, unbound, longer} + buffered;
    EXPECT_EQ(shown, before + after);
}

// Run again after a repair, the check keeps the rows of the companies it finds unchanged, yet
// shows exactly what the window opened anew shows: every row open again (one the user closed
// too), no box ticked, nothing chosen, from the first row, and the columns fitted to the rows
// left (the repaired company's longest number gone).
TEST_F(Art24d, TheCheckRunAgainShowsWhatTheWindowOpenedAnewShows)
{
    const TestCompany alfa = MakeCompany(QStringLiteral("Alfa"));
    Prepare(alfa.Company);
    const TestCompany zorza = MakeCompany(QStringLiteral("Zorza"));
    Prepare(zorza.Company);
    const QDate april(2015, 4, 30);
    WriteOffWithoutDocument(11, alfa.Company, QStringLiteral("A 1"), april);
    WriteOffWithoutDocument(12, alfa.Company, QStringLiteral("A 2"), april, true);
    WriteOffWithoutDocument(21, Current.Company, QStringLiteral("P 1"), april);
    WriteOffWithoutDocument(22, Current.Company, QStringLiteral("P 2 numer dłuższy niż wszystkie inne"), april);
    WriteOffWithoutDocument(31, zorza.Company, QStringLiteral("Z 1"), april);

    const auto describe = [](TFBledy24PDOF& window) {
        QTreeWidget* tree = window.FT2;
        QStringList lines;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QTreeWidgetItem* row = *it;
            QString line = (row->text(0) + row->text(1).section(u';', 0, 0) + row->text(2) + u' ' + row->text(3) +
                            u' ' + row->text(kAcceptColumn))
                               .trimmed();
            if (row->data(kAcceptColumn, Qt::CheckStateRole).isValid())
                line += row->checkState(kAcceptColumn) == Qt::Unchecked ? QStringLiteral(" [ ]") : QStringLiteral(" [x]");
            if (row->childCount() > 0)
                line += row->isExpanded() ? QStringLiteral(" open") : QStringLiteral(" closed");
            if (row->isSelected())
                line += QStringLiteral(" chosen");
            lines << line;
        }
        QStringList widths;
        for (int c = 0; c < tree->columnCount() - 1; ++c)
            widths << QString::number(tree->columnWidth(c));
        lines << QStringLiteral("widths ") + widths.join(u' ');
        lines << QStringLiteral("current ") + (tree->currentItem() ? tree->currentItem()->text(2) : QString()) +
                     QStringLiteral(" from ") + QString::number(tree->verticalScrollBar()->value());
        return lines;
    };
    QStringList again, opened;
    Ui->QueueForm<TFBledy24PDOF>([&](TFBledy24PDOF& window) {
        window.resize(400, 120);
        window.show();
        QTreeWidget* tree = window.FT2;
        const QList<QTreeWidgetItem*> first = tree->findItems(QStringLiteral("Alfa"), Qt::MatchExactly, 0);
        ASSERT_EQ(first.size(), 1);
        first.front()->setExpanded(false);
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if ((*it)->text(2) == QStringLiteral("Z 1"))
                tree->setCurrentItem(*it);
            if ((*it)->text(2).startsWith(QStringLiteral("P 2")))
                (*it)->setCheckState(kAcceptColumn, Qt::Checked);
        }
        tree->scrollToBottom();
        window.btUruchom->click();
        again = describe(window);
        window.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mKontrola24dPDOF"));
    Ui->QueueForm<TFBledy24PDOF>([&](TFBledy24PDOF& window) {
        window.resize(400, 120);
        window.show();
        opened = describe(window);
        window.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mKontrola24dPDOF"));
    EXPECT_FALSE(again.join(u'\n').contains(QStringLiteral("P 2"))) << again.join(u'\n').toStdString();
    EXPECT_EQ(again, opened);
    EXPECT_EQ(opened.first(), QStringLiteral("Alfa open"));
}

// A company's row shows its name in bold: the name's column is as wide as the bold name, which
// a long name (as long as a company's name may be) makes wider than the same name in the tree's
// font by more than the cell's margins.
TEST_F(Art24d, TheCheckFitsALongCompanyNameInTheBoldItIsShownIn)
{
    const QString name = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Wielobranżowe");
    const TestCompany other = MakeCompany(name);
    Prepare(other.Company);
    EntryBuilder::Main(21, other.Company, QDate(2015, 4, 30))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("DW 5"))
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Set(QStringLiteral("KOLUMNA"), 10)
        .Set(QStringLiteral("KWOTA_ZAPISU"), -100.00)
        .Set(QStringLiteral("STATUS"), 16)
        .Write(Db());

    bool found = false;
    Ui->QueueForm<TFBledy24PDOF>([&](TFBledy24PDOF& window) {
        for (int r = 0; r < window.FT2->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* company = window.FT2->topLevelItem(r);
            if (company->text(0) != name)
                continue;
            found = true;
            EXPECT_TRUE(company->font(0).bold());
            const QFont shown = company->font(0).resolve(window.FT2->font());
            EXPECT_GE(window.FT2->columnWidth(0),
                      window.FT2->indentation() + QFontMetrics(shown).horizontalAdvance(name));
            EXPECT_EQ(company->child(0)->text(1).section(u';', 0, 0),
                      QStringLiteral("zapisy wyksięgowujące niepowiązane z żadnym DW"));
            EXPECT_EQ(company->child(0)->child(0)->text(2), QStringLiteral("DW 5"));
        }
        window.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mKontrola24dPDOF"));
    EXPECT_TRUE(found);
}

// The companies in the Polish order of their names (not by their numbers, nor by the codes of
// their letters), each with its kinds in order and a kind's documents by day; and every column
// as wide as the fit of the cells shown makes it (the last, stretched to the window, aside).
TEST_F(Art24d, TheCheckListsItsCompaniesInTheirNamesPolishOrderWithEachColumnFittedToItsCells)
{
    // Made in another order than their names'; each with two entries without a document (3),
    // the later made first, and one in the buffer (5).
    int id = 100;
    for (const QString& name : {QStringLiteral("Zorza"), QStringLiteral("Łąka"), QStringLiteral("Ćma"),
                                QStringLiteral("Lipa z bardzo długą nazwą firmy")}) {
        const TestCompany company = MakeCompany(name);
        Prepare(company.Company);
        const QString prefix = name.left(2) + u' ';
        WriteOffWithoutDocument(++id, company.Company, prefix + QStringLiteral("3b"), QDate(2015, 4, 30));
        WriteOffWithoutDocument(++id, company.Company, prefix + QStringLiteral("3a numer dłuższy od innych"),
                                QDate(2015, 4, 2));
        WriteOffWithoutDocument(++id, company.Company, prefix + QStringLiteral("5"), QDate(2015, 4, 30), true);
    }
    WriteOffWithoutDocument(++id, Current.Company, QStringLiteral("Pi 3"), QDate(2015, 4, 30));

    QStringList shown;
    Ui->QueueForm<TFBledy24PDOF>([&](TFBledy24PDOF& window) {
        QTreeWidget* tree = window.FT2;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QTreeWidgetItem* row = *it;
            int depth = 0;
            for (const QTreeWidgetItem* up = row->parent(); up; up = up->parent())
                ++depth;
            shown << QString::number(depth) + u' ' +
                         (row->text(0) + row->text(1).section(u';', 0, 0) + row->text(2) + u' ' + row->text(3)).trimmed();
        }
        int last = tree->columnCount() - 1;
        while (last > 0 && tree->isColumnHidden(last))
            --last;
        QList<int> widths;
        for (int c = 0; c < last; ++c)
            widths << tree->columnWidth(c);
        THT::FitColumnsToTexts(tree, {1});
        for (int c = 0; c < last; ++c)
            EXPECT_EQ(widths[c], tree->columnWidth(c)) << "column " << c;
        window.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mKontrola24dPDOF"));
    const QString unbound = QStringLiteral("1 zapisy wyksięgowujące niepowiązane z żadnym DW");
    const QString buffered = QStringLiteral("1 zapisy wyksięgowujące w buforze");
    QStringList expected;
    for (const QString& name : {QStringLiteral("Ćma"), QStringLiteral("Lipa z bardzo długą nazwą firmy"),
                                QStringLiteral("Łąka")}) {
        const QString prefix = QStringLiteral("2 ") + name.left(2) + u' ';
        expected << QStringLiteral("0 ") + name << unbound << prefix + QStringLiteral("3a numer dłuższy od innych 2015-04-02")
                 << prefix + QStringLiteral("3b 2015-04-30") << buffered << prefix + QStringLiteral("5 2015-04-30");
    }
    expected << QStringLiteral("0 Pierwsza") << unbound << QStringLiteral("2 Pi 3 2015-04-30");
    const QString prefix = QStringLiteral("2 Zo ");
    expected << QStringLiteral("0 Zorza") << unbound << prefix + QStringLiteral("3a numer dłuższy od innych 2015-04-02")
             << prefix + QStringLiteral("3b 2015-04-30") << buffered << prefix + QStringLiteral("5 2015-04-30");
    EXPECT_EQ(shown, expected);
}

TEST_F(Art24d, TheRecomputationStoresEachEntrysTermAndAmountAndStopsOnCancel)
{
    Purchase(1, QStringLiteral("FZ 1/2015"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 10000.00);
    Purchase(2, QStringLiteral("FZ 2/2015"), QDate(2015, 3, 10), QDate(2015, 3, 24), 1230.00, 1000.00);
    Pay(2, 502, QDate(2015, 3, 20), 1230.00);
    Purchase(3, QStringLiteral("FZ 3/2015"), QDate(2015, 3, 10), QDate(2015, 3, 24), 1230.00, 1000.00, true);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const auto stored = [this] {
        QStringList lines;
        for (auto rows = Db().Query(QStringLiteral("select ID, KwotaDoWyksiegowan, DataWyksiegowan from KP_ZAPIS order by ID"));
             !rows->AtEnd(); rows->Next())
            lines << rows->Value(0).toString() + u'|' +
                         (rows->Value(1).isNull() ? QStringLiteral("-") : QString::number(rows->Value(1).toDouble(), 'f', 2)) +
                         u'|' + rows->Value(2).toString();
        return lines;
    };
    QAction* item = Item(*list, QStringLiteral("mAktualizuj24D"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isVisible());
    // "Anuluj" at once: nothing stored.
    Ui->QueueCancel();
    item->trigger();
    EXPECT_EQ(stored(), QStringList({QStringLiteral("1|-|"), QStringLiteral("2|-|"), QStringLiteral("3|-|")}));
    item->trigger();
    EXPECT_EQ(Ui->Progresses().last(), QStringLiteral("...aktualizacja: Trwa aktualizacja operacji...."));
    EXPECT_EQ(stored(), QStringList({QStringLiteral("1|-10000.00|2015-04-30"), QStringLiteral("2|0.00|2015-04-30"),
                                     QStringLiteral("3|-|")}));
    // The stored term answers before the entry's dates.
    Db().Exec(QStringLiteral("update KP_ZAPIS set DataWyksiegowan = '2015-07-31' where ID = 1"));
    EXPECT_EQ(Dormos::PobierzDatyZapisu(Db(), 1), QDate(2015, 7, 31));
    EXPECT_EQ(Dormos::PobierzDatyZapisu(Db(), 3), QDate(2015, 4, 30));
    EXPECT_FALSE(Dormos::PobierzDatyZapisu(Db(), 99).isValid());
}

TEST_F(Art24d, AFlatRateCompanyIsNotOfferedTheWriteOff)
{
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    Prepare(flat.Company);
    EnterCompany(flat.Company);
    Month(2015, 4);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    QAction* item = Item(*list, QStringLiteral("mWyksieguj24dPDOF"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isVisible());
}

// A machine bought on 10 March 2015 for 12 300,00 gross, due on 24 March and unpaid: its cost
// comes through the booked instalments, so April's run reverses April's instalment, May's run the
// next one, and the half paid in June books half of what was reversed back. An asset the user
// excluded, and one whose link to its document is not verified, are left alone.
TEST_F(Art24d, AnUnpaidAssetsInstalmentsLeaveTheCostsAndItsPaymentBooksThemBack)
{
    Purchase(1, QStringLiteral("FZ maszyna"), QDate(2015, 3, 10), QDate(2015, 3, 24), 12300.00, 0.00);
    Purchase(2, QStringLiteral("FZ wyłączony"), QDate(2015, 3, 10), QDate(2015, 3, 24), 1230.00, 0.00);
    Purchase(3, QStringLiteral("FZ niezweryfikowany"), QDate(2015, 3, 10), QDate(2015, 3, 24), 1230.00, 0.00);
    // The months' own costs, out of the rule, take the reversals.
    Purchase(4, QStringLiteral("FZ 4/2015"), QDate(2015, 4, 2), QDate(2015, 4, 2), 24600.00, 20000.00, true);
    Purchase(5, QStringLiteral("FZ 5/2015"), QDate(2015, 5, 4), QDate(2015, 5, 4), 24600.00, 20000.00, true);
    Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, STATUS, DATA_PRZYJECIA, NiePodlega24D) "
                             "values (77, :f, 'Tokarka', 1, '2015-03-10', 0), (78, :f, 'Prasa', 1, '2015-03-10', 1), (79, :f, "
                             "'Piła', 1, '2015-03-10', 0)"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI, ID_ZAPISU, "
                             "ID_ZAPISU_ZWERYFIKOWANE) values (77, '2015-03-10', 1, 10000, 1, 1), (77, '2015-04-30', 3, -400, "
                             "0, 0), (77, '2015-05-31', 3, -400, 0, 0), (78, '2015-03-10', 1, 1000, 2, 1), (78, '2015-04-30', "
                             "3, -100, 0, 0), (79, '2015-03-10', 1, 1000, 3, 0), (79, '2015-04-30', 3, -100, 0, 0)"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    QList<Offered> offered;
    Expect(offered, QStringLiteral("24D 1/2015"));
    WriteOff(*list);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_DOUBLE_EQ(offered[0].amount, -400.00);
    EXPECT_EQ(Items(), QStringLiteral("dok: FZ maszyna|-400.00|1"));

    Month(2015, 5);
    Expect(offered, QStringLiteral("24D 2/2015"));
    WriteOff(*list);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_DOUBLE_EQ(offered[1].amount, -400.00);

    // Half of the gross paid in June: half of the 800,00 reversed comes back.
    Pay(1, 501, QDate(2015, 6, 10), 6150.00);
    Month(2015, 6);
    Expect(offered, QStringLiteral("24D 3/2015"));
    WriteOff(*list);
    ASSERT_EQ(offered.size(), 3);
    EXPECT_EQ(offered[2].description,
              QStringLiteral("Zaksięgowanie w kosztach na podst  art 24d PDOF  za miesiąc czerwiec 2015"));
    EXPECT_DOUBLE_EQ(offered[2].amount, 400.00);
    EXPECT_EQ(WriteOffEntries(), QStringLiteral("2015-04-30|-400.00|DW\n2015-05-31|-400.00|DW\n2015-06-30|400.00|DW"));
    // The entry's stored amount follows the instalments booked by its term.
    Dormos::AktualizujKwotyDoWyksiegowan(Db(), Current.Company);
    EXPECT_DOUBLE_EQ(Db().Scalar(QStringLiteral("select KwotaDoWyksiegowan from KP_ZAPIS where ID = 1")).toDouble(), -400.00);
    EXPECT_TRUE(Db().Scalar(QStringLiteral("select KwotaDoWyksiegowan from KP_ZAPIS where ID = 3")).isNull());
}

} // namespace
