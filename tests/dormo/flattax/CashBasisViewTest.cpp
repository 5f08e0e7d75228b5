// The cash-basis views from the entry list's "Księga - widok kasowy" / "Ewidencja - widok kasowy":
// the positions rebuilt and numbered for the range asked (a marked invoice at its payments, the
// part never paid two years after its issue, an unmarked one at its own date), the columns of the
// year, the "Kolumna" filter, the refresh, the printouts, the jumps and the rights.
#include <QCoreApplication>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "../ledger/LedgerBrowserFixture.h"
#include "CashBasisRecords.h"
#include "database/procedures/Settlements.h"
#include "dormo/finance/Finance.h"
#include "dormo/flattax/PITKasowyWidok.h"
#include "dormo/flattax/RyczaltOblicz.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/ledger/KsiegaDruk.h"
#include "dormo/ledger/PrintPreparation.h"
#include "platform/db/ProcedureRegistry.h"
#include "support/AutoFilter.h"
#include "support/ClerkRights.h"
#include "support/GridTexts.h"
#include "support/OpenedList.h"
#include "support/PdfPrintout.h"
#include "support/PdfText.h"
#include "support/PrintoutChoice.h"

namespace {

using Dormos::TFZakresDat;

// An amount as the lists show it, with their thousands separator.
QString ListAmount(double value) { return FormatFloat(QStringLiteral("#,##0.00"), value); }

class CashBasisView : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        LedgerBrowserFixture::SetUp();
        RegisterFlatTax();
        RegisterFinance();
        RegisterPrintDialog();
        Dormos::RegisterLedgerPrintouts();
        Month(2025, 6);
        CashBasisYear(2025);
    }
    // The year's "PIT kasowy" option with a record of the criteria met.
    void CashBasisYear(int year)
    {
        const int company = TAktualnaFirma::ID;
        Db().Exec(QStringLiteral("delete from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :f and Rok = :r"),
                  {{QStringLiteral("f"), company}, {QStringLiteral("r"), year}});
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju, PITKasowy) values "
                                 "(:f, :r, :k, 1)"),
                  {{QStringLiteral("f"), company}, {QStringLiteral("r"), year},
                   {QStringLiteral("k"), TAktualnaFirma::IdRodzaju}});
        Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_KRYTERIA (ID_FIRMY, Rok, Kryterium) values (:f, :r, 1)"),
                  {{QStringLiteral("f"), company}, {QStringLiteral("r"), year}});
    }
    // An invoice of the amount in one column (or two, base numbering), marked or not.
    void Invoice(int id, const QString& number, const QDate& issued, double amount, bool marked, int column = 7,
                 int second = 0, double secondAmount = 0)
    {
        cashbasis::Invoice(Db(), Current.Company, id, number, issued, amount, marked, column, second, secondAmount);
    }
    // A payment of the entry by a new document of the day.
    void Payment(int document, int entry, const QDate& day, double amount)
    {
        cashbasis::Payment(Db(), Current.Company, document, entry, day, amount);
    }
    void QueueRange(const QDate& from, const QDate& to)
    {
        Ui->QueueForm<TFZakresDat>([from, to](TFZakresDat& form) {
            form.EDataOd->setDate(from);
            form.EDataDo->setDate(to);
            form.BOK->click();
        });
    }
    // The view of the range opened from the entry list's button.
    template <class View> View* OpenView(const QDate& from, const QDate& to)
    {
        TFZapisKPVatB* ledger = OpenLedger();
        if (!ledger)
            return nullptr;
        QueueRange(from, to);
        ledger->BKasowy->click();
        return OpenedList<View>(View::Kind);
    }
    // Number/date/document/source/amount of the first amount column shown, row by row.
    static QString Shown(TFPITKasowyWidokB& view, const QString& dateTitle, const QString& amountTitle)
    {
        const QStringList numbers = GridColumnTexts(view.DBGrid, QStringLiteral("Lp"));
        const QStringList dates = GridColumnTexts(view.DBGrid, dateTitle);
        const QStringList documents = GridColumnTexts(view.DBGrid, QStringLiteral("Nr dowodu"));
        const QStringList sources = GridColumnTexts(view.DBGrid, QStringLiteral("Źródło"));
        const QStringList amounts = GridColumnTexts(view.DBGrid, amountTitle);
        QStringList lines;
        for (qsizetype i = 0; i < numbers.size(); ++i)
            lines << QStringList{numbers[i], dates[i], documents[i], sources[i], amounts[i]}.join(u'/');
        return lines.join(u'|');
    }
    QString QueuePdf(const QString& name) { return QueueStandardPdf(*Ui, TempPath(), name); }
};

TEST_F(CashBasisView, AMarkedInvoiceCountsAtItsPaymentsAndWhatIsNeverPaidTwoYearsAfterItsIssue)
{
    Invoice(1, QStringLiteral("FS 3/2025"), QDate(2025, 3, 10), 10000.00, true);
    Payment(501, 1, QDate(2025, 5, 5), 4000.00);
    Payment(502, 1, QDate(2025, 6, 20), 6000.00);
    Invoice(2, QStringLiteral("FS 4/2025"), QDate(2025, 4, 15), 300.00, false);
    Invoice(3, QStringLiteral("FS 5/2025"), QDate(2025, 3, 12), 700.00, true);
    // Paid partly in time, the rest never.
    Invoice(4, QStringLiteral("FS 6/2025"), QDate(2025, 3, 20), 1000.00, true);
    Payment(503, 4, QDate(2025, 4, 1), 250.00);

    auto* view = OpenView<TFPITKasowyKsiegaB>(QDate(2025, 3, 1), QDate(2025, 6, 30));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Księga widok kasowy"));
    EXPECT_EQ(view->LBig->text(), QStringLiteral("Księga - widok kasowy"));
    EXPECT_EQ(view->lbInfo->text(), QStringLiteral("Zakres dat : 2025-03-01 do 2025-06-30"));
    EXPECT_EQ(Shown(*view, QStringLiteral("Data zapisu"), QStringLiteral("Kol. 7")),
              QStringLiteral("1/01.04.2025/FS 6/2025/Zapłata/250,00|2/15.04.2025/FS 4/2025/Zapis/300,00|"
                             "3/05.05.2025/FS 3/2025/Zapłata/%1|4/20.06.2025/FS 3/2025/Zapłata/%2")
                  .arg(ListAmount(4000.00), ListAmount(6000.00)));

    // Two years on, the unpaid parts count on their invoices' anniversaries.
    Ui->QueueForm<TFZakresDat>([](TFZakresDat& form) {
        EXPECT_EQ(form.EDataOd->date(), QDate(2025, 3, 1));
        form.EDataOd->setDate(QDate(2027, 3, 1));
        form.EDataDo->setDate(QDate(2027, 3, 31));
        form.BOK->click();
    });
    view->btAktualizuj->click();
    EXPECT_EQ(view->lbInfo->text(), QStringLiteral("Zakres dat : 2027-03-01 do 2027-03-31"));
    EXPECT_EQ(Shown(*view, QStringLiteral("Data zapisu"), QStringLiteral("Kol. 7")),
              QStringLiteral("1/12.03.2027/FS 5/2025/Brak zapłaty/700,00|2/20.03.2027/FS 6/2025/Brak zapłaty/750,00"));
}

TEST_F(CashBasisView, ACancelledRefreshRunsNothingAndAFailedOneKeepsTheRows)
{
    Invoice(1, QStringLiteral("FS 1/2025"), QDate(2025, 5, 2), 100.00, false);
    auto* view = OpenView<TFPITKasowyKsiegaB>(QDate(2025, 5, 1), QDate(2025, 5, 31));
    ASSERT_NE(view, nullptr);
    Invoice(2, QStringLiteral("FS 2/2025"), QDate(2025, 5, 3), 200.00, false);
    QStringList calls;
    for (const char* name : {"KP_X_Update", "KP_X_Renumeracja"}) {
        dormo::db::Procedure counted = *dormo::db::FindProcedure(QString::fromLatin1(name));
        const auto body = counted.body;
        counted.body = [&calls, name, body](dormo::db::ProcedureCall& call) {
            calls << QString::fromLatin1(name);
            body(call);
        };
        dormo::db::RegisterProcedure(counted);
    }
    Ui->QueueForm<TFZakresDat>([](TFZakresDat& form) { form.BAnuluj->click(); });
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &f5);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(GridColumnTexts(view->DBGrid, QStringLiteral("Nr dowodu")), QStringList{QStringLiteral("FS 1/2025")});

    QueueRange(QDate(2025, 5, 1), QDate(2025, 5, 31));
    view->btAktualizuj->click();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("KP_X_Update"), QStringLiteral("KP_X_Renumeracja")}));
    EXPECT_EQ(GridColumnTexts(view->DBGrid, QStringLiteral("Nr dowodu")),
              (QStringList{QStringLiteral("FS 1/2025"), QStringLiteral("FS 2/2025")}));

    dormo::db::Procedure failing = *dormo::db::FindProcedure(QStringLiteral("KP_X_Update"));
    failing.body = [](dormo::db::ProcedureCall&) { throw Exception(QStringLiteral("brak miejsca na dysku")); };
    dormo::db::RegisterProcedure(failing);
    Ui->ExpectMessage(QStringLiteral("Wystąpił problem podczas wykonywania procedury aktualizacji księgi.\nbrak miejsca"));
    QueueRange(QDate(2025, 4, 1), QDate(2025, 4, 30));
    view->btAktualizuj->click();
    EXPECT_EQ(view->lbInfo->text(), QStringLiteral("Zakres dat : 2025-04-01 do 2025-04-30"));
    EXPECT_EQ(GridColumnTexts(view->DBGrid, QStringLiteral("Nr dowodu")),
              (QStringList{QStringLiteral("FS 1/2025"), QStringLiteral("FS 2/2025")}));
}

TEST_F(CashBasisView, TheColumnsAndTheColumnFilterFollowTheAccountingYear)
{
    const struct
    {
        int year;
        const char* firstColumn;
        const char* salesNode;
    } years[] = {{2025, "Kol. 7", "7   - sprzedaż towarów i usług"}, {2026, "Kol. 9", "09   - sprzedaż towarów i usług"}};
    for (const auto& y : years) {
        SCOPED_TRACE(y.year);
        Month(y.year, 6);
        if (y.year == 2026)
            CashBasisYear(2026);
        const int id = y.year * 10;
        Invoice(id + 1, QStringLiteral("S/1"), QDate(y.year, 5, 2), 100.00, false);
        // Columns 11 and 7 (base numbering): a sale with its side cost.
        Invoice(id + 2, QStringLiteral("S/2"), QDate(y.year, 5, 3), 200.00, false, 11, 7, 50.00);
        Invoice(id + 3, QStringLiteral("Z/3"), QDate(y.year, 5, 4), 300.00, false, 10);
        auto* view = OpenView<TFPITKasowyKsiegaB>(QDate(y.year, 5, 1), QDate(y.year, 5, 31));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Titles(*view).value(7), QString::fromLatin1(y.firstColumn));
        // Sales: the entries with column 7, the one in columns 11 and 7 among them.
        ChooseAutoFilterValue(*view, QStringLiteral("Kolumna"), QString::fromUtf8(y.salesNode));
        EXPECT_EQ(GridColumnTexts(view->DBGrid, QStringLiteral("Nr dowodu")),
                  (QStringList{QStringLiteral("S/1"), QStringLiteral("S/2")}));
        // Purchases: column 10 is not found in "11, 07".
        ChooseAutoFilterValue(*view, QStringLiteral("Kolumna"), 10);
        EXPECT_EQ(GridColumnTexts(view->DBGrid, QStringLiteral("Nr dowodu")), QStringList{QStringLiteral("Z/3")});
        ChooseAutoFilterValue(*view, QStringLiteral("Kolumna"), QStringLiteral("Wszystkie"));
        EXPECT_EQ(GridColumnTexts(view->DBGrid, QStringLiteral("Nr dowodu")).size(), 3);
        view->close();
    }
}

// "Import dokumentów" of the cash-basis view selects the positions of the entries an import brought.
TEST_F(CashBasisView, AnImportSelectsThePositionsOfItsEntries)
{
    Invoice(1, QStringLiteral("S/1"), QDate(2025, 5, 2), 100.00, false);
    Invoice(2, QStringLiteral("S/2"), QDate(2025, 5, 3), 200.00, false);
    Invoice(3, QStringLiteral("Z/3"), QDate(2025, 5, 4), 300.00, false, 10);
    Db().Exec(QStringLiteral("insert into KP_IMPORT_INFORMACJA_O_TRANSAKCJI (ID_TRANSAKCJI, ID_FIRMY, DATA_IMPORTU, OPIS) "
                             "values (41, :f, '2025-05-05 10:00:00', 'Bank')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("update KP_ZAPIS set ID_TRANSAKCJI = 41 where ID in (1, 3)"));
    auto* view = OpenView<TFPITKasowyKsiegaB>(QDate(2025, 5, 1), QDate(2025, 5, 31));
    ASSERT_NE(view, nullptr);
    ChooseAutoFilterValue(*view, QStringLiteral("Import dokumentów"), QStringLiteral("05-05-2025 10:00:00 Bank"));
    EXPECT_EQ(GridColumnTexts(view->DBGrid, QStringLiteral("Nr dowodu")),
              (QStringList{QStringLiteral("S/1"), QStringLiteral("Z/3")}));
    view->close();
}

TEST_F(CashBasisView, BeforeTheFirstCashBasisYearTheViewIsRefused)
{
    Month(2024, 12);
    TFZapisKPVatB* ledger = OpenLedger();
    ASSERT_NE(ledger, nullptr);
    Ui->ExpectMessage(QStringLiteral("Widok kasowy dotyczy zapisów po 1 stycznia 2025"));
    ledger->BKasowy->click();
    EXPECT_EQ(OpenedList<TFPITKasowyKsiegaB>(TFPITKasowyKsiegaB::Kind), nullptr);
}

TEST_F(CashBasisView, PrintoutsWritePdfsAndTheJumpsOpenEachEntryOnce)
{
    Invoice(1, QStringLiteral("FS 3/2025"), QDate(2025, 3, 10), 10000.00, true);
    Payment(501, 1, QDate(2025, 5, 5), 4000.00);
    Payment(502, 1, QDate(2025, 6, 20), 6000.00);
    auto* view = OpenView<TFPITKasowyKsiegaB>(QDate(2025, 3, 1), QDate(2025, 6, 30));
    ASSERT_NE(view, nullptr);

    const auto shown = QueuePrintoutChoice(*Ui, QStringLiteral("Księga Przychodów i Rozchodów"));
    QueueRange(QDate(2025, 5, 1), QDate(2025, 6, 30));
    const QString pdf = QueuePdf(QStringLiteral("kasowa"));
    QKeyEvent ctrlD(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    QCoreApplication::sendEvent(view, &ctrlD);
    EXPECT_EQ(*shown, (QStringList{QStringLiteral("Wydruki księgi."), QStringLiteral("Księga Przychodów i Rozchodów"),
                                   QStringLiteral("Rozliczenie księgi - dawne Zestawienie Roczne"),
                                   QStringLiteral("Księga uproszczona - przychody i rozchody (w bieżącym filtrze)")}));
    const QString text = PdfText::Read(pdf).All();
    EXPECT_TRUE(text.contains(QStringLiteral("FS 3/2025"))) << text.toStdString();

    // Three positions of two entries, the invoice's two payments among them: each entry is
    // listed once.
    Invoice(2, QStringLiteral("FS 9/2025"), QDate(2025, 5, 9), 50.00, false);
    Invoice(3, QStringLiteral("FS 10/2025"), QDate(2025, 7, 9), 50.00, false);
    QueueRange(QDate(2025, 3, 1), QDate(2025, 6, 30));
    view->btAktualizuj->click();
    ASSERT_EQ(ListedKeys(*view).size(), 3);
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(view->DBGrid, &all);
    ASSERT_EQ(view->DBGrid->MarkedKeys().size(), 3);
    // The entry list the view was opened from goes first: the jump opens its own.
    OpenedList<TFZapisKPVatB>(TFZapisKPVatB::Kind)->close();
    view->Wewidencjiksigowej1->trigger();
    TFZapisKPVatB* entries = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (auto* list = qobject_cast<TFZapisKPVatB*>(window); list && list->isVisible())
            entries = list;
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(ListedKeys(*entries), (QList<int>{1, 2}));
    // The financial documents behind the payments.
    view->Wdokumentachfinansowych1->trigger();
    auto* documents = OpenedList<TFBrowser>(36);
    ASSERT_NE(documents, nullptr);
    QList<int> paid = ListedKeys(*documents);
    std::sort(paid.begin(), paid.end());
    EXPECT_EQ(paid, (QList<int>{501, 502}));
}

TEST_F(CashBasisView, TheLedgersRegisterOfCashBasisDocumentsListsWhatWasPaidByTheRangesEnd)
{
    Invoice(1, QStringLiteral("FS 3/2025"), QDate(2025, 3, 10), 10000.00, true);
    Payment(501, 1, QDate(2025, 5, 5), 4000.00);
    Payment(502, 1, QDate(2025, 7, 20), 6000.00);
    Invoice(2, QStringLiteral("FS 4/2025"), QDate(2025, 4, 15), 300.00, false);
    TFZapisKPVatB* ledger = OpenLedger();
    ASSERT_NE(ledger, nullptr);
    QueuePrintoutChoice(*Ui, QStringLiteral("Ewidencja dokumentów podlegających PIT kasowemu"));
    QueueRange(QDate(2025, 1, 1), QDate(2025, 6, 30));
    const QString pdf = QueuePdf(QStringLiteral("pitkasowy"));
    ledger->BDrukuj->click();
    const QString text = PdfText::Read(pdf).All();
    EXPECT_TRUE(text.contains(QStringLiteral("Ewidencja dokumentów podlegających PIT kasowemu"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("FS 3/2025")));
    EXPECT_FALSE(text.contains(QStringLiteral("FS 4/2025")));
    // Paid 4 000,00 by 30 June, on 5 May; 6 000,00 still due then.
    EXPECT_TRUE(text.contains(QStringLiteral("05.05.2025")));
    EXPECT_FALSE(text.contains(QStringLiteral("20.07.2025")));
    // The row: the amount, what was paid and what is left (the printout groups thousands by a blank).
    EXPECT_TRUE(text.contains(QStringLiteral("10 000,00\n4 000,00\n6 000,00\n05.05.2025"))) << text.toStdString();
}

TEST_F(CashBasisView, RightsRefuseOnTheirOwn)
{
    auto* view = OpenView<TFPITKasowyKsiegaB>(QDate(2025, 5, 1), QDate(2025, 5, 31));
    ASSERT_NE(view, nullptr);
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Rap.Ksieg.KPiR"), QStringLiteral("KP.Fm.Op.KPiR.SumMiesKs")});
    QueuePrintoutChoice(*Ui, QStringLiteral("Księga Przychodów i Rozchodów"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    view->BDrukuj->click();
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    view->BSumowanie->click();
    EXPECT_FALSE(view->SumowaniaMenu->isVisible());
    // The yearly printout keeps its own right.
    QueuePrintoutChoice(*Ui, QStringLiteral("Rozliczenie księgi - dawne Zestawienie Roczne"));
    Ui->QueueForm<TFZakresDat>([](TFZakresDat& form) { form.BAnuluj->click(); });
    view->BDrukuj->click();
}

TEST_F(CashBasisView, TheFlatRateViewListsByTheDateOfRevenueWithTheFifthRateFromST9)
{
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałt"), 3);
    EnterCompany(flat.Company);
    Month(2025, 6);
    CashBasisYear(2025);
    // Booked in April, revenue obtained in May; the fifth rate's position.
    EntryBuilder::Main(11, flat.Company, QDate(2025, 4, 28))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("R/1"))
        .Set(QStringLiteral("Data_Uzyskania_Przychodu"), QDate(2025, 5, 2))
        .Set(QStringLiteral("KOLUMNA"), 5)
        .Set(QStringLiteral("wartosc1"), 123.45)
        .Write(Db());
    EntryBuilder::Main(12, flat.Company, QDate(2025, 5, 20))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("R/2"))
        .Set(QStringLiteral("Data_Uzyskania_Przychodu"), QDate(2025, 6, 2))
        .Write(Db());
    auto* view = OpenView<TFPITKasowyRyczaltB>(QDate(2025, 5, 1), QDate(2025, 5, 31));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Ryczałt widok kasowy"));
    const QString fifth = TStawkiRyczaltu::Stawki[4].Etykieta;
    EXPECT_EQ(Shown(*view, QStringLiteral("Data uzyskania przychodu"), fifth),
              QStringLiteral("1/02.05.2025/R/1/Zapis/123,45"));
    EXPECT_EQ(GridColumnTexts(view->DBGrid, QStringLiteral("Data zapisu")), QStringList{QStringLiteral("28.04.2025")});

    const auto shown = QueuePrintoutChoice(*Ui, QStringLiteral("Ewidencja przychodów"));
    QueueRange(QDate(2025, 5, 1), QDate(2025, 5, 31));
    const QString pdf = QueuePdf(QStringLiteral("ryczalt"));
    view->BDrukuj->click();
    EXPECT_EQ(shown->value(0), QStringLiteral("Wydruki ryczałtu."));
    EXPECT_TRUE(PdfText::Read(pdf).All().contains(QStringLiteral("R/1")));
}

} // namespace
