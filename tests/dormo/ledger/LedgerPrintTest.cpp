// The ledger list's printouts as a user reaches them: "Drukuj" on the list, the chooser, the
// rights, the questions, the range and the print dialog; the printed ledger read back from the
// PDF it wrote.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QRadioButton>

#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/MiesiacRok.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/finance/ZestawienieSprzedazyDruk.h"
#include "dormo/ledger/KsiegaDruk.h"
#include "dormo/ledger/PrintPreparation.h"
#include "dormo/ledger/WykresRoczny.h"
#include "platform/reports/ReportRegistry.h"
#include "support/PdfPrintout.h"
#include "support/PdfText.h"
#include "support/PrintoutChoice.h"
#include "LedgerBrowserFixture.h"

namespace {

using Dormos::TFZakresDat;

class LedgerPrintTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        LedgerBrowserFixture::SetUp();
        RegisterPrintDialog(); // as the program does
        Dormos::RegisterLedgerPrintouts();
        Dormos::RegisterSalesStatementPrintouts();
        Dormos::RegisterYearlySummaryProcedures();
        RegisterYearlyChart();
    }

    // A main entry of the company with its amount in one ledger column (base numbering).
    void Entry(int id, const QDate& date, int column, double amount, int number = 0, bool buffer = false)
    {
        EntryBuilder entry = buffer ? EntryBuilder::Buffered(id, TAktualnaFirma::ID, date)
                                    : EntryBuilder::Main(id, TAktualnaFirma::ID, date);
        entry.Set(QStringLiteral("KOLUMNA"), column)
            .Set(QStringLiteral("wartosc1"), amount)
            .Set(QStringLiteral("KWOTA_ZAPISU"), amount)
            .Set(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Kontrahent %1").arg(id))
            .Set(QStringLiteral("OPIS_ZDARZENIA"), QStringLiteral("Zdarzenie %1").arg(id))
            .LedgerNumber(number)
            .Write(Db());
    }

    // The chooser's title and captions as it showed them (filled when it shows), then the row
    // with that caption chosen; an empty caption cancels.
    std::shared_ptr<QStringList> Choose(const QString& caption) { return QueuePrintoutChoice(*Ui, caption); }

    void QueueRange(const QDate& from, const QDate& to)
    {
        Ui->QueueForm<TFZakresDat>([from, to](TFZakresDat& form) {
            form.EDataOd->setDate(from);
            form.EDataDo->setDate(to);
            form.BOK->click();
        });
    }

    // The print dialog sending the standard layout to a PDF file.
    QString QueuePdf(const QString& name) { return QueueStandardPdf(*Ui, TempPath(), name); }
};

} // namespace

namespace {

TEST_F(LedgerPrintTest, TheLedgerOfARangeIsBroughtUpToDateRenumberedAndPrintedInTheYearsColumnsWithItsTotals)
{
    Month(2026, 4);
    Entry(1, QDate(2026, 1, 10), 7, 300.00, 1);
    Entry(2, QDate(2026, 3, 5), 7, 100.00, 5);
    Entry(3, QDate(2026, 3, 20), 7, 2000.00, 9);
    Entry(4, QDate(2026, 4, 2), 10, 1000.00, 7);
    Entry(5, QDate(2026, 4, 10), 13, 500.00, 7);
    Entry(6, QDate(2026, 4, 12), 7, 700.00, 0, true);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    const auto shown = Choose(QStringLiteral("Księga Przychodów i Rozchodów"));
    QueueRange(QDate(2026, 3, 15), QDate(2026, 4, 30));
    const QString pdf = QueuePdf(QStringLiteral("ksiega"));
    // As the user does: Ctrl+D in the list.
    QKeyEvent ctrlD(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    QCoreApplication::sendEvent(list, &ctrlD);
    EXPECT_EQ(*shown, (QStringList{QStringLiteral("Wydruki księgi. Dokumenty zaksięgowane"),
                                   QStringLiteral("Księga Przychodów i Rozchodów"),
                                   QStringLiteral("Rozliczenie roczne księgi "),
                                   QStringLiteral("Księga uproszczona: przychody i rozchody (w bieżącym filtrze)"),
                                   QStringLiteral("Księga uproszczona: kwota (w bieżącym filtrze) "),
                                   QStringLiteral("Księga uproszczona: kwota z uwzględnieniem klasyfikacji i kategorii "
                                                  "(w bieżącym filtrze)"),
                                   QStringLiteral("Ewidencja dokumentów podlegających PIT kasowemu")}));

    // Renumbered from 15 March on, going on from the number before it; earlier entries untouched.
    QMap<int, int> numbers;
    for (auto rows = Db().Query(QStringLiteral("select ID, NR_ZAPISU_KSIEGI from KP_ZAPIS where ID_FIRMY = :f"),
                                {{QStringLiteral("f"), TAktualnaFirma::ID}});
         rows && !rows->AtEnd(); rows->Next())
        numbers[rows->Value(0).toInt()] = rows->Value(1).toInt();
    EXPECT_EQ(numbers, (QMap<int, int>{{1, 1}, {2, 5}, {3, 6}, {4, 1}, {5, 2}}));

    const PdfText text = PdfText::Read(pdf);
    ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
    const QString all = text.All();
    EXPECT_FALSE(all.contains(QStringLiteral("700,00"))) << "a buffer entry was printed";
    EXPECT_TRUE(all.contains(QStringLiteral("Rozporządzenie Ministra Finansów i Gospodarki z dnia 6 września 2025 r.")));
    EXPECT_TRUE(all.contains(QStringLiteral("od 15.03.2026 do 30.04.2026")));
    EXPECT_TRUE(all.contains(QStringLiteral("Zdarzenie 3")));
    EXPECT_FALSE(all.contains(QStringLiteral("Zdarzenie 2"))) << "an entry before the range was printed";
    EXPECT_EQ(text.Pages.size(), 2);

    // Each line's amounts by the column number printed above them.
    struct Case
    {
        int page;
        QString line;
        QMap<QString, QString> amounts;
    } cases[] = {
        {0, QStringLiteral("Zdarzenie 3"), {{"09", "2 000,00"}, {"11", "2 000,00"}}},
        {0, QStringLiteral("Podsumowanie strony"), {{"09", "2 000,00"}, {"12", "0,00"}, {"16", "0,00"}}},
        {0, QStringLiteral("Przeniesienie z poprzedniej strony"), {{"09", "100,00"}}},
        {0, QStringLiteral("Razem w miesiącu 03.2026"), {{"09", "2 100,00"}, {"11", "2 100,00"}}},
        {0, QStringLiteral("Przeniesienie z poprzednich miesięcy"), {{"09", "300,00"}}},
        {0, QStringLiteral("Razem od początku roku"), {{"09", "2 400,00"}, {"11", "2 400,00"}}},
        {1, QStringLiteral("Zdarzenie 4"), {{"12", "1 000,00"}}},
        {1, QStringLiteral("Zdarzenie 5"), {{"14", "500,00"}, {"16", "500,00"}}},
        {1, QStringLiteral("Razem w miesiącu 04.2026"), {{"09", "0,00"}, {"12", "1 000,00"}, {"14", "500,00"}, {"16", "500,00"}}},
        {1, QStringLiteral("Przeniesienie z poprzednich miesięcy"), {{"09", "2 400,00"}}},
        {1, QStringLiteral("Razem od początku roku"), {{"09", "2 400,00"}, {"12", "1 000,00"}, {"14", "500,00"}}},
    };
    for (const Case& c : cases) {
        if (c.page >= text.Pages.size())
            continue;
        const QMap<QString, QString> line = text.Pages[c.page].AmountsByColumn(c.line);
        for (auto it = c.amounts.cbegin(); it != c.amounts.cend(); ++it)
            EXPECT_EQ(line.value(it.key()), it.value()) << c.line.toStdString() << " column " << it.key().toStdString();
    }
}

} // namespace

namespace {

TEST_F(LedgerPrintTest, TheChooserOffersWhatTheYearAndTheEntriesAllowAndTheBufferPrintsItsOwnRowsAlone)
{
    const QString ledger = QStringLiteral("Księga Przychodów i Rozchodów");
    const QStringList simplified{QStringLiteral("Rozliczenie roczne księgi "),
                                 QStringLiteral("Księga uproszczona: przychody i rozchody (w bieżącym filtrze)"),
                                 QStringLiteral("Księga uproszczona: kwota (w bieżącym filtrze) "),
                                 QStringLiteral("Księga uproszczona: kwota z uwzględnieniem klasyfikacji i kategorii "
                                                "(w bieżącym filtrze)")};
    const QString cashBasis = QStringLiteral("Ewidencja dokumentów podlegających PIT kasowemu");
    struct Case
    {
        int year;
        bool buffer;
        bool statementRow;
        QStringList expected;
    } cases[] = {
        {2026, false, false, QStringList{"Wydruki księgi. Dokumenty zaksięgowane", ledger} + simplified + QStringList{cashBasis}},
        {2024, false, false, QStringList{"Wydruki księgi. Dokumenty zaksięgowane", ledger} + simplified},
        {2026, true, false, {"Wydruki księgi. Dokumenty niezaksięgowane", ledger}},
        {2026, true, true, {"Wydruki księgi. Dokumenty niezaksięgowane", ledger, "Zestawienie faktur sprzedaży VAT numer FV/7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.year).arg(c.buffer).arg(c.statementRow).toStdString());
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        Month(c.year, 3);
        Entry(c.statementRow ? 7 : 8, QDate(c.year, 3, 2), 7, 10.00, 1);
        if (c.statementRow)
            Db().Exec(QStringLiteral("update KP_ZAPIS set ZEST_SPRZED = 1 where ID = 7"));
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->DBGrid->LocateKey(c.statementRow ? 7 : 8));
        const auto shown = Choose(QString());
        (c.buffer ? list->Button1 : list->BDrukuj)->click();
        EXPECT_EQ(*shown, c.expected);
        list->close();
    }

    // The buffer's ledger: its rows alone, and nothing of the posted book renumbered.
    Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
    Month(2026, 3);
    Entry(1, QDate(2026, 3, 3), 7, 2000.00, 4);
    Entry(2, QDate(2026, 3, 9), 10, 700.00, 0, true);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    Choose(ledger);
    QueueRange(QDate(2026, 3, 1), QDate(2026, 3, 31));
    const QString pdf = QueuePdf(QStringLiteral("bufor"));
    list->Button1->click();
    const PdfText text = PdfText::Read(pdf);
    ASSERT_EQ(text.Pages.size(), 1) << text.Error.toStdString();
    EXPECT_TRUE(text.All().contains(QStringLiteral("Dokumenty niezaksięgowane")));
    EXPECT_EQ(text.Pages[0].AmountsByColumn(QStringLiteral("Zdarzenie 2")).value(QStringLiteral("12")),
              QStringLiteral("700,00"));
    EXPECT_FALSE(text.All().contains(QStringLiteral("2 000,00")));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NR_ZAPISU_KSIEGI from KP_ZAPIS where ID = 1")).toInt(), 4);
}

TEST_F(LedgerPrintTest, RightsQuestionsAndCancelsEndThePrintoutBeforeAnythingChanges)
{
    Month(2026, 3);
    Entry(1, QDate(2026, 3, 20), 7, 2000.00, 9);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const auto number = [this] {
        return Db().Scalar(QStringLiteral("select NR_ZAPISU_KSIEGI from KP_ZAPIS where ID = 1")).toInt();
    };

    // "Anuluj" in the date question: nothing renumbered, nothing printed.
    Choose(QStringLiteral("Księga Przychodów i Rozchodów"));
    Ui->QueueForm<TFZakresDat>([](TFZakresDat& form) { form.BAnuluj->click(); });
    list->BDrukuj->click();
    EXPECT_EQ(number(), 9);

    // Without the ledger's right the user is refused before the date question.
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Rap.Ksieg.KPiR'"));
    Choose(QStringLiteral("Księga Przychodów i Rozchodów"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    list->BDrukuj->click();
    EXPECT_EQ(number(), 9);

    // A cash-basis company is asked first; the right of the amounts list only after "Tak".
    Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set PITKasowy = 1 where IDFirmy = :f"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_KRYTERIA (ID_FIRMY, Rok, Kryterium) values (:f, :r, 1)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("r"), int(MiesiacAktualny.Rok)}});
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Rap.Ksieg.ListTranKwot'"));
    Choose(QStringLiteral("Księga uproszczona: kwota (w bieżącym filtrze) "));
    Ui->QueueAnswer(QStringLiteral("przedstawione wyniki mogą nie być prawidłowe.\r\nCzy kontynuować?"), IDNO);
    list->BDrukuj->click();
    Choose(QStringLiteral("Księga uproszczona: kwota (w bieżącym filtrze) "));
    Ui->QueueAnswer(QStringLiteral("przedstawione wyniki mogą nie być prawidłowe.\r\nCzy kontynuować?"), IDYES);
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    list->BDrukuj->click();
}

// Every printout of the chooser asks for its own right before it asks anything else: without it the
// user is refused and no range or print dialog opens (none is queued).
TEST_F(LedgerPrintTest, EachPrintoutOfTheChooserIsRefusedWithoutItsRight)
{
    Month(2026, 3);
    Entry(7, QDate(2026, 3, 2), 7, 10.00, 1);
    Db().Exec(QStringLiteral("update KP_ZAPIS set ZEST_SPRZED = 1 where ID = 7"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(7));
    struct Case
    {
        const char* caption;
        const char* code;
        const char* right;
        bool buffer; // "Drukuj" of the buffer's rows
    };
    for (const Case& c :
         {Case{"Rozliczenie roczne księgi ", "KP.Rap.Ksieg.ZestRoczne", "Raporty / Księgowanie / Zestawienie roczne", false},
          Case{"Księga uproszczona: przychody i rozchody (w bieżącym filtrze)", "KP.Rap.Ksieg.ListTranPiR",
               "Raporty / Księgowanie / Lista transakcji przychodów i rozchodów", false},
          Case{"Księga uproszczona: kwota z uwzględnieniem klasyfikacji i kategorii (w bieżącym filtrze)",
               "KP.Rap.Ksieg.ListTranKwotKK", "Raporty / Księgowanie / Lista transakcji kwotowych (kasa)", false},
          Case{"Zestawienie faktur sprzedaży VAT numer FV/7", "KP.Rap.Ksieg.ZestFVAT",
               "Raporty / Księgowanie / Zestawienie faktur VAT", true}}) {
        SCOPED_TRACE(c.caption);
        Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = :kod"), {{QStringLiteral("kod"), QString::fromUtf8(c.code)}});
        Choose(QString::fromUtf8(c.caption));
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"%1\"").arg(QString::fromUtf8(c.right)));
        (c.buffer ? list->Button1 : list->BDrukuj)->click();
    }

    // The flat-rate register of a flat-rate company.
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałt"), 3);
    EnterCompany(flat.Company);
    Month(2026, 4);
    TFZapisKPVatB* flatList = OpenLedger();
    ASSERT_NE(flatList, nullptr);
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Rap.EPiR'"));
    for (const char* caption : {"Ewidencja przychodów", "Ewidencja przychodów w rozbiciu na miesiące"}) {
        SCOPED_TRACE(caption);
        Choose(QString::fromUtf8(caption));
        Ui->ExpectMessage(
            QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Raporty / Ewidencja przebiegu i rozliczeń\""));
        flatList->BDrukuj->click();
    }
}

TEST_F(LedgerPrintTest, ACashBasisCompanyIsWarnedBeforeTheSimplifiedLedgersButNotBeforeTheLedger)
{
    Month(2026, 3);
    Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set PITKasowy = 1 where IDFirmy = :f"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_KRYTERIA (ID_FIRMY, Rok, Kryterium) values (:f, :r, 1)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("r"), int(MiesiacAktualny.Rok)}});
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const QString a = QStringLiteral("należy uruchomić raport z poziomu widoku kasowego księgi.\r\nCzy kontynuować?");
    const QString b = QStringLiteral("przedstawione wyniki mogą nie być prawidłowe.\r\nCzy kontynuować?");
    struct Case
    {
        QString item;
        QString question; // empty: none, the date question comes next
    } cases[] = {
        {QStringLiteral("Księga uproszczona: przychody i rozchody (w bieżącym filtrze)"), a},
        {QStringLiteral("Księga uproszczona: kwota z uwzględnieniem klasyfikacji i kategorii (w bieżącym filtrze)"), a},
        {QStringLiteral("Księga uproszczona: kwota (w bieżącym filtrze) "), b},
        {QStringLiteral("Księga Przychodów i Rozchodów"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        Choose(c.item);
        if (c.question.isEmpty())
            Ui->QueueForm<TFZakresDat>([](TFZakresDat& form) { form.BAnuluj->click(); });
        else
            Ui->QueueAnswer(c.question, IDNO);
        list->BDrukuj->click();
    }
}

TEST_F(LedgerPrintTest, EntriesInTheColumnDroppedIn2007AreReportedBeforeTheLedgerOfTheNewTemplatePrints)
{
    Month(2010, 5);
    EXPECT_TRUE(Ui->Messages().join(u'\n').contains(QStringLiteral("Nie wprowadzono sposobu numeracji")));
    Entry(1, QDate(2010, 5, 4), 12, 80.00, 1);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const QString question = QStringLiteral(
        "W księdze znaleziono wpisy w kolumnie 12 wg wzoru obowiązującego przed 15 marca 2007.\nCzy kontynuować?");
    Choose(QStringLiteral("Księga Przychodów i Rozchodów"));
    Ui->QueueAnswer(question, IDNO);
    list->BDrukuj->click();

    // Answered "Tak", the ledger goes on to its date question.
    Choose(QStringLiteral("Księga Przychodów i Rozchodów"));
    Ui->QueueAnswer(question, IDYES);
    Ui->QueueForm<TFZakresDat>([](TFZakresDat& form) { form.BAnuluj->click(); });
    list->BDrukuj->click();
}

TEST_F(LedgerPrintTest, TheLedgerSentToATextFileSpeaksTheTextPrintersCodePage)
{
    Month(2026, 3);
    Entry(1, QDate(2026, 3, 20), 7, 2000.00, 1);
    Db().Exec(QStringLiteral("update KP_ZAPIS set OPIS_ZDARZENIA = 'Sprzedaż łożysk' where ID = 1"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        int polish; // "Kodowanie polskich znaków": 1 "Mazovia", 2 "Latin 2"
        char l;     // "ł"
        char z;     // "ż"
    } cases[] = {{1, char(0x92), char(0xA7)}, {2, char(0xB3), char(0xBF)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.polish);
        Choose(QStringLiteral("Księga Przychodów i Rozchodów"));
        QueueRange(QDate(2026, 3, 1), QDate(2026, 3, 31));
        const QString path = TempPath() + QStringLiteral("/ksiega%1").arg(c.polish);
        Ui->QueueForm<TFDrukowanie>([&c](TFDrukowanie& d) {
            d.CElastyczny->setChecked(true);
            d.CTXT->setChecked(true);
            d.CPolish->setCurrentIndex(c.polish);
            d.BDoPliku->click();
        });
        Ui->QueueFile(path);
        Ui->QueueAnswer(QStringLiteral("Dokonano zapisu do pliku"), IDOK);
        list->BDrukuj->click();
        QFile file(path + QStringLiteral(".txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.contains(QByteArray("Sprzeda") + c.z + ' ' + c.l + 'o' + c.z + "ysk"));
        EXPECT_FALSE(bytes.contains("\xC5\x82")) << "UTF-8 left in the file";
        EXPECT_TRUE(bytes.contains("Razem od pocz"));
        EXPECT_TRUE(bytes.contains("2 000,00"));
    }
}

} // namespace

namespace {

TEST_F(LedgerPrintTest, TheYearlySettlementAndTheChartSumTheChosenMonthsOfThePostedBook)
{
    Month(2026, 3);
    Entry(1, QDate(2026, 1, 10), 7, 300.00, 1);
    Entry(2, QDate(2026, 2, 11), 13, 100.00, 1);
    Entry(3, QDate(2026, 3, 20), 7, 2000.00, 1);
    Entry(4, QDate(2026, 3, 21), 10, 250.00, 2);
    Entry(5, QDate(2026, 4, 2), 7, 999.00, 1);
    Entry(6, QDate(2026, 3, 22), 7, 700.00, 0, true);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    Choose(QStringLiteral("Rozliczenie roczne księgi "));
    QueueRange(QDate(2026, 1, 1), QDate(2026, 3, 31));
    const QString pdf = QueuePdf(QStringLiteral("rok"));
    list->BDrukuj->click();
    const PdfText text = PdfText::Read(pdf);
    ASSERT_FALSE(text.Pages.isEmpty()) << text.Error.toStdString();
    struct Line
    {
        QString caption;
        QMap<QString, QString> amounts;
    } lines[] = {
        {QStringLiteral("styczeń"), {{"09", "300,00"}, {"11", "300,00"}, {"14", "0,00"}}},
        {QStringLiteral("luty"), {{"09", "0,00"}, {"14", "100,00"}, {"16", "100,00"}}},
        {QStringLiteral("marzec"), {{"09", "2 000,00"}, {"12", "250,00"}, {"16", "0,00"}}},
        {QStringLiteral("Razem"), {{"09", "2 300,00"}, {"11", "2 300,00"}, {"12", "250,00"}, {"14", "100,00"}}},
    };
    for (const Line& l : lines) {
        const QMap<QString, QString> found = text.Pages[0].AmountsByColumn(l.caption);
        for (auto it = l.amounts.cbegin(); it != l.amounts.cend(); ++it)
            EXPECT_EQ(found.value(it.key()), it.value()) << l.caption.toStdString() << " column " << it.key().toStdString();
    }
    EXPECT_FALSE(text.All().contains(QStringLiteral("kwiecień")));
    EXPECT_FALSE(text.All().contains(QStringLiteral("999,00")));

    // The chart of January to March: the months 7 handed on as data, revenue and costs per month.
    Ui->QueueForm<TFMonthQuestion>([](TFMonthQuestion& months) {
        for (int m = 0; m < 12; ++m)
            months.Months[m]->setChecked(m < 3);
        months.BOK->click();
    });
    Choose(QStringLiteral("Zestawienie roczne"));
    QList<TMiesiacWykresu> shown;
    QString title;
    Ui->QueueForm<TFWykresRoczny>([&](TFWykresRoczny& chart) {
        shown = chart.Miesiace;
        title = chart.Tytul;
        chart.reject();
    });
    list->BGrafika->click();
    ASSERT_EQ(shown.size(), 3);
    const double expected[][2] = {{300, 0}, {0, 100}, {2000, 250}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].Miesiac, i + 1);
        EXPECT_DOUBLE_EQ(shown[i].Przychod, expected[i][0]);
        EXPECT_DOUBLE_EQ(shown[i].Koszty, expected[i][1]);
    }
    EXPECT_TRUE(title.endsWith(QStringLiteral("\r\nKsięga - zestawienie za wybrane miesiące roku  2026.  Dokumenty zaksięgowane")))
        << title.toStdString();

    // The buffer's chart sums the buffer alone.
    Ui->QueueForm<TFMonthQuestion>([](TFMonthQuestion& months) {
        for (int m = 0; m < 12; ++m)
            months.Months[m]->setChecked(m == 2);
        months.BOK->click();
    });
    Choose(QStringLiteral("Zestawienie roczne"));
    Ui->QueueForm<TFWykresRoczny>([&](TFWykresRoczny& chart) {
        shown = chart.Miesiace;
        chart.reject();
    });
    list->Button2->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_DOUBLE_EQ(shown[0].Przychod, 700);
    list->close();

    // The rental register has no chart.
    const TestCompany rental = MakeCompany(QStringLiteral("Najem"), 2);
    EnterCompany(rental.Company);
    Month(2026, 3);
    TFZapisKPVatB* rentalList = OpenLedger();
    ASSERT_NE(rentalList, nullptr);
    EXPECT_FALSE(rentalList->BGrafika->isEnabled());
    EXPECT_TRUE(rentalList->Button2->isHidden());
}

TEST_F(LedgerPrintTest, AChartIsDrawnOnlyFromTheYearlySummaries)
{
    EXPECT_THROW(TWywolanieWykresu::FromVariant(TWywolanieWykresu{QStringLiteral("KP_Usun"), 1, 2026, 7}.ToVariant()),
                 Exception);
    const TWywolanieWykresu call =
        TWywolanieWykresu::FromVariant(TWywolanieWykresu{QStringLiteral("KP_RW_RyczaltRok"), -3, 2026, 7}.ToVariant());
    EXPECT_EQ(call.Wlasciciel, -3);
    EXPECT_EQ(call.Miesiace, 7);
}

} // namespace

namespace {

// The flat-rate and rental printouts' renderers come with their own issue; a recording stand-in
// under the report's name shows what the list hands over and when.
TEST_F(LedgerPrintTest, TheFlatRateRegisterIsRenumberedFromTheRangesStartAndTheRentalRegisterPrintsAtOnce)
{
    QList<QVariantList> calls;
    for (const char* name : {"EwidencjaPrzychodow", "EwidencjaPiR"}) {
        ReportPlugin recorder;
        recorder.PrintReport = [&calls, name](int, TADOConnection*, int, int, int, ReportRecord& record, TPrinter&,
                                              QString&) {
            calls.append({QString::fromLatin1(name), record.value(0), record.value(63), record.value(64)});
        };
        RegisterReportPlugin(QString::fromLatin1(name), recorder);
    }

    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałt"), 3);
    EnterCompany(flat.Company);
    Month(2026, 4);
    Entry(1, QDate(2026, 3, 10), 1, 100.00, 5);
    Entry(2, QDate(2026, 3, 20), 1, 200.00, 9);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const auto shown = Choose(QStringLiteral("Ewidencja przychodów"));
    QueueRange(QDate(2026, 3, 15), QDate(2026, 4, 30));
    QueuePdf(QStringLiteral("ryczalt"));
    list->BDrukuj->click();
    EXPECT_EQ(shown->value(0), QStringLiteral("Wydruki ryczałtu. Dokumenty zaksięgowane"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], (QVariantList{QStringLiteral("EwidencjaPrzychodow"), flat.Company, QDate(2026, 3, 15),
                                      QDate(2026, 4, 30)}));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NR_ZAPISU_KSIEGI from KP_ZAPIS where ID = 1")).toInt(), 5);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NR_ZAPISU_KSIEGI from KP_ZAPIS where ID = 2")).toInt(), 6);
    list->close();

    const TestCompany rental = MakeCompany(QStringLiteral("Najem"), 2);
    EnterCompany(rental.Company);
    Month(2026, 4);
    TFZapisKPVatB* rentalList = OpenLedger();
    ASSERT_NE(rentalList, nullptr);
    QueuePdf(QStringLiteral("najem"));
    rentalList->BDrukuj->click();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1].mid(0, 2), (QVariantList{QStringLiteral("EwidencjaPiR"), rental.Company}));
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Rap.EP'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    rentalList->BDrukuj->click();
    EXPECT_EQ(calls.size(), 2);
    for (const char* name : {"EwidencjaPrzychodow", "EwidencjaPiR"})
        UnregisterReportPlugin(QString::fromLatin1(name));
}

} // namespace

namespace {

// The flat-rate register is kept by revenue date: an entry booked on 31 March for revenue of 2 April
// belongs to April. Its columns are the year's rates; its page and month sums work as the ledger's.
TEST_F(LedgerPrintTest, TheFlatRateRegisterPrintsTheYearsRateColumnsByRevenueDateWithPageAndMonthTotals)
{
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałt"), 3);
    EnterCompany(flat.Company);
    Month(2026, 4);
    const auto revenue = [this](int id, const QDate& booked, const QDate& earned, int rate, double amount) {
        EntryBuilder::Main(id, TAktualnaFirma::ID, booked)
            .Set(QStringLiteral("Data_Uzyskania_Przychodu"), earned)
            .Set(QStringLiteral("KOLUMNA"), rate)
            .Set(QStringLiteral("wartosc1"), amount)
            .Set(QStringLiteral("KWOTA_ZAPISU"), amount)
            .Write(Db());
    };
    revenue(1, QDate(2026, 1, 12), QDate(2026, 1, 12), 3, 30.00);    // months before: 3 %
    revenue(2, QDate(2026, 3, 10), QDate(2026, 3, 10), 1, 100.00);   // March before the range: 8,5 %
    revenue(3, QDate(2026, 3, 20), QDate(2026, 3, 20), 4, 200.00);   // 17 %
    revenue(4, QDate(2026, 3, 31), QDate(2026, 4, 2), 1, 1234.56);   // April by its revenue date
    revenue(5, QDate(2026, 4, 5), QDate(2026, 4, 5), 9, 50.00);      // 15 %
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    Choose(QStringLiteral("Ewidencja przychodów"));
    QueueRange(QDate(2026, 3, 15), QDate(2026, 4, 30));
    const QString pdf = QueuePdf(QStringLiteral("ryczalt"));
    list->BDrukuj->click();

    const PdfText text = PdfText::Read(pdf);
    ASSERT_EQ(text.Pages.size(), 2) << text.Error.toStdString();
    const QString all = text.All();
    // Column titles wrap inside their boxes: compared without the breaks.
    const QString joined = QString(all).remove(u'\n').remove(u' ');
    for (const char* title : {"Ewidencja przychodów za okres od 15.03.2026 do 30.04.2026",
                              "Kwota przychodu opodatkowana według stawki 8,5%", "według stawki 17%",
                              "według stawki 12,5%", "według stawki 15%", "Ogółem przychody"})
        EXPECT_TRUE(joined.contains(QString::fromUtf8(title).remove(u' '))) << title << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Wzór:"))) << "the ledger's template footer on the register";
    EXPECT_FALSE(all.contains(QStringLiteral("FV/2"))) << "an entry before the range was printed";

    // Columns: 5 = 8,5 %, 7 = 3 %, 8 = 17 %, 13 = 15 %, 14 = total.
    struct Line
    {
        int page;
        QString line;
        QMap<QString, QString> amounts;
    };
    const QList<Line> lines{
        {0, QStringLiteral("Podsumowanie strony"), {{"5", "0,00"}, {"8", "200,00"}, {"14", "200,00"}}},
        {0, QStringLiteral("Przeniesienie z poprzedniej strony"), {{"5", "100,00"}, {"8", "0,00"}, {"14", "100,00"}}},
        {0, QStringLiteral("Razem w miesiącu 03.2026"), {{"5", "100,00"}, {"8", "200,00"}, {"14", "300,00"}}},
        {0, QStringLiteral("Przeniesienie z poprzednich miesięcy"), {{"7", "30,00"}, {"14", "30,00"}}},
        {0, QStringLiteral("Razem od początku roku"), {{"5", "100,00"}, {"7", "30,00"}, {"8", "200,00"}, {"14", "330,00"}}},
        {1, QStringLiteral("Razem w miesiącu 04.2026"), {{"5", "1 234,56"}, {"13", "50,00"}, {"14", "1 284,56"}}},
        {1, QStringLiteral("Przeniesienie z poprzednich miesięcy"), {{"5", "100,00"}, {"7", "30,00"}, {"14", "330,00"}}},
        {1, QStringLiteral("Razem od początku roku"), {{"5", "1 334,56"}, {"13", "50,00"}, {"14", "1 614,56"}}},
    };
    for (const Line& l : lines) {
        const QMap<QString, QString> found = text.Pages[l.page].AmountsByColumn(l.line);
        for (auto it = l.amounts.cbegin(); it != l.amounts.cend(); ++it)
            EXPECT_EQ(found.value(it.key()), it.value()) << l.line.toStdString() << " column " << it.key().toStdString();
    }
    // The row booked in March for April's revenue stands in April under its own dates.
    const QMap<QString, QString> moved = text.Pages[1].AmountsByColumn(QStringLiteral("FV/4"));
    EXPECT_EQ(moved.value(QStringLiteral("5")), QStringLiteral("1 234,56"));
    EXPECT_TRUE(text.Pages[1].All().contains(QStringLiteral("31.03.2026")));
    EXPECT_TRUE(text.Pages[1].All().contains(QStringLiteral("02.04.2026")));

    // The months of the register side by side, in the same rate columns.
    Choose(QStringLiteral("Ewidencja przychodów w rozbiciu na miesiące"));
    QueueRange(QDate(2026, 1, 1), QDate(2026, 4, 30));
    const QString yearly = QueuePdf(QStringLiteral("ryczalt-rok"));
    list->BDrukuj->click();
    const PdfText months = PdfText::Read(yearly);
    ASSERT_FALSE(months.Pages.isEmpty()) << months.Error.toStdString();
    EXPECT_FALSE(months.All().contains(QStringLiteral("Dochód")));
    const QList<Line> monthLines{
        {0, QStringLiteral("styczeń"), {{"7", "30,00"}, {"14", "30,00"}}},
        {0, QStringLiteral("marzec"), {{"5", "100,00"}, {"8", "200,00"}, {"14", "300,00"}}},
        {0, QStringLiteral("kwiecień"), {{"5", "1 234,56"}, {"13", "50,00"}, {"14", "1 284,56"}}},
        {0, QStringLiteral("Razem"), {{"5", "1 334,56"}, {"7", "30,00"}, {"8", "200,00"}, {"14", "1 614,56"}}},
    };
    for (const Line& l : monthLines) {
        const QMap<QString, QString> found = months.Pages[l.page].AmountsByColumn(l.line);
        for (auto it = l.amounts.cbegin(); it != l.amounts.cend(); ++it)
            EXPECT_EQ(found.value(it.key()), it.value()) << l.line.toStdString() << " column " << it.key().toStdString();
    }
    list->close();
}

} // namespace

namespace {

// The rental register prints the working month at once: its revenue and costs, each page's sums
// and the month's totals with those carried from 1 January; the buffer prints its own rows alone.
TEST_F(LedgerPrintTest, TheRentalRegisterPrintsTheWorkingMonthsRevenueAndCostsWithTheYearsTotals)
{
    const TestCompany rental = MakeCompany(QStringLiteral("Najem"), 2);
    EnterCompany(rental.Company);
    Month(2026, 4);
    Entry(1, QDate(2026, 1, 15), 1, 1000.00);          // revenue carried in
    Entry(2, QDate(2026, 3, 31), 2, 200.00);           // a cost carried in
    Entry(3, QDate(2026, 4, 1), 1, 1500.00);
    Entry(4, QDate(2026, 4, 30), 2, 300.50);
    Entry(5, QDate(2026, 4, 10), 1, 77.00, 0, true);   // buffer
    Entry(6, QDate(2026, 5, 1), 1, 999.00);            // the month after
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const QString pdf = QueuePdf(QStringLiteral("najem"));
    list->BDrukuj->click();

    const PdfText text = PdfText::Read(pdf);
    ASSERT_EQ(text.Pages.size(), 1) << text.Error.toStdString();
    const QString all = text.All();
    const QString joined = QString(all).remove(u'\n').remove(u' ');
    for (const char* title : {"Ewidencja przychodów i rozchodów z najmu za miesiąc 04.2026", "Przychód", "Rozchód",
                              "Zdarzenie 3", "Kontrahent 4", "01.04.2026", "30.04.2026"})
        EXPECT_TRUE(joined.contains(QString::fromUtf8(title).remove(u' '))) << title << "\n" << all.toStdString();
    for (const char* absent : {"Zdarzenie 1", "Zdarzenie 2", "Zdarzenie 5", "Zdarzenie 6", "Wzór:", "niezaksięgowane"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(absent))) << absent << "\n" << all.toStdString();
    const QList<std::pair<QString, QMap<QString, QString>>> lines{
        {QStringLiteral("Razem w miesiącu 04.2026"), {{"6", "1 500,00"}, {"7", "300,50"}}},
        {QStringLiteral("Przeniesienie z poprzednich miesięcy"), {{"6", "1 000,00"}, {"7", "200,00"}}},
        {QStringLiteral("Razem od początku roku"), {{"6", "2 500,00"}, {"7", "500,50"}}},
    };
    for (const auto& [line, amounts] : lines) {
        const QMap<QString, QString> found = text.Pages[0].AmountsByColumn(line);
        for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
            EXPECT_EQ(found.value(it.key()), it.value()) << line.toStdString() << " column " << it.key().toStdString();
    }

    // The buffer's printout holds the buffer's row alone.
    const QString buffer = QueuePdf(QStringLiteral("najem-bufor"));
    list->Button1->click();
    const PdfText buffered = PdfText::Read(buffer);
    ASSERT_EQ(buffered.Pages.size(), 1) << buffered.Error.toStdString();
    EXPECT_TRUE(buffered.All().contains(QStringLiteral("Zdarzenie 5"))) << buffered.All().toStdString();
    EXPECT_TRUE(buffered.All().contains(QStringLiteral("niezaksięgowane")));
    EXPECT_FALSE(buffered.All().contains(QStringLiteral("Zdarzenie 3")));
    EXPECT_EQ(buffered.Pages[0].AmountsByColumn(QStringLiteral("Razem w miesiącu 04.2026")).value(QStringLiteral("6")),
              QStringLiteral("77,00"));
    list->close();
}

} // namespace

namespace {

// The simplified ledgers print the list's own rows (posted ones, never the buffer's) in date order
// with the list's total; marked rows narrow them to those.
TEST_F(LedgerPrintTest, TheSimplifiedLedgersPrintTheListsRowsOrTheMarkedOnesWithTheirTotal)
{
    Month(2026, 4);
    Entry(1, QDate(2026, 3, 5), 7, 2000.00);
    Entry(2, QDate(2026, 4, 2), 10, 1000.00);
    Entry(3, QDate(2026, 4, 10), 13, 500.00);
    Entry(4, QDate(2026, 4, 12), 7, 700.00, 0, true);
    Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (9101, 'Działy', :f, 1)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
                             "values (9111, 0, 9101, 'Handel', 1)"));
    Db().Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) values (2, 9111)"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    struct Case
    {
        const char* choice;
        QList<int> marked;
        const char* title;
        QStringList printed;
        QStringList absent;
        QMap<QString, QString> total; // "Razem za okres" by column number
        bool classifications;
    } cases[] = {
        {"Księga uproszczona: przychody i rozchody (w bieżącym filtrze)", {}, "Księga uproszczona: przychody i rozchody",
         {"Zdarzenie 1", "Zdarzenie 2", "Zdarzenie 3"}, {"Zdarzenie 4"}, {{"6", "2 000,00"}, {"7", "1 500,00"}}, false},
        {"Księga uproszczona: kwota (w bieżącym filtrze) ", {}, "Księga uproszczona: kwota",
         {"Zdarzenie 1", "Zdarzenie 2", "Zdarzenie 3"}, {"Zdarzenie 4"}, {{"6", "3 500,00"}}, false},
        {"Księga uproszczona: kwota z uwzględnieniem klasyfikacji i kategorii (w bieżącym filtrze)", {},
         "Księga uproszczona: kwota z uwzględnieniem klasyfikacji i kategorii", {"Zdarzenie 1", "Zdarzenie 2"},
         {"Zdarzenie 4"}, {{"6", "3 500,00"}}, true},
        {"Księga uproszczona: przychody i rozchody (w bieżącym filtrze)", {2, 3}, "Księga uproszczona: przychody i rozchody",
         {"Zdarzenie 2", "Zdarzenie 3"}, {"Zdarzenie 1", "Zdarzenie 4"}, {{"6", "0,00"}, {"7", "1 500,00"}}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        QStringList keys;
        for (int id : c.marked)
            keys << QString::number(id);
        list->DBGrid->SetMarkedKeys(keys);
        Choose(QString::fromUtf8(c.choice));
        const QString pdf = QueuePdf(QStringLiteral("lista%1").arg(++n));
        list->BDrukuj->click();
        const PdfText text = PdfText::Read(pdf);
        ASSERT_EQ(text.Pages.size(), 1) << text.Error.toStdString();
        const QString all = text.All();
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.title))) << all.toStdString();
        for (const QString& row : c.printed)
            EXPECT_TRUE(all.contains(row)) << row.toStdString();
        for (const QString& row : c.absent)
            EXPECT_FALSE(all.contains(row)) << row.toStdString();
        // In date order.
        EXPECT_LT(all.indexOf(c.printed.first()), all.indexOf(c.printed.last()));
        const QMap<QString, QString> total = text.Pages[0].AmountsByColumn(QStringLiteral("Razem za okres"));
        for (auto it = c.total.cbegin(); it != c.total.cend(); ++it)
            EXPECT_EQ(total.value(it.key()), it.value()) << "column " << it.key().toStdString();
        EXPECT_EQ(all.contains(QStringLiteral("Działy: Handel")), c.classifications);
    }
    list->close();
}

} // namespace

namespace {

// A sales statement prints its invoices in the rates of the edition its issue date falls in, with
// each invoice's and the statement's net, VAT and gross.
TEST_F(LedgerPrintTest, ASalesStatementPrintsItsInvoicesInTheRatesOfItsIssueDatesEdition)
{
    struct Case
    {
        QDate issued;
        const char* invoices; // KP_FAKTURY amount columns and values of F/1, then F/2
        QStringList titles;
        QString otherEdition;
        QMap<QString, QString> first;
        QMap<QString, QString> total;
    } cases[] = {
        {QDate(2010, 12, 31), "(1, 7, 7, 'F/1', '1110000000', 100, 22, null, null, null), "
                              "(2, 7, 7, 'F/2', null, null, null, 50, 3.5, 10)",
         {"Netto 22%", "VAT 22%", "Netto 12%", "Netto 7%", "VAT 3%", "Zwolnione", "Wartość brutto"}, "Netto 23%",
         {{"4", "100,00"}, {"5", "22,00"}, {"15", "100,00"}, {"17", "122,00"}},
         {{"4", "100,00"}, {"5", "22,00"}, {"8", "50,00"}, {"9", "3,50"}, {"13", "10,00"}, {"15", "160,00"},
          {"16", "25,50"}, {"17", "185,50"}}},
        {QDate(2011, 1, 1), "(1, 7, 7, 'F/1', '1110000000', 100, 23, null, null, null), "
                            "(2, 7, 7, 'F/2', null, null, null, 50, 4, 10)",
         {"Netto 23%", "VAT 23%", "Netto 8%", "Netto 5%", "VAT 5%", "Nie podlega"}, "Netto 22%",
         {{"4", "100,00"}, {"5", "23,00"}, {"13", "100,00"}, {"15", "123,00"}},
         {{"4", "100,00"}, {"5", "23,00"}, {"6", "50,00"}, {"7", "4,00"}, {"11", "10,00"}, {"13", "160,00"},
          {"14", "27,00"}, {"15", "187,00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.issued.toString(Qt::ISODate).toStdString());
        Db().Exec(QStringLiteral("delete from KP_FAKTURY"));
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        Month(2026, 3);
        Entry(7, QDate(2026, 3, 2), 7, 187.00, 1);
        Db().Exec(QStringLiteral("update KP_ZAPIS set ZEST_SPRZED = 1, DATA_WYSTAWIENIA_FAKTURY = :d where ID = 7"),
                  {{QStringLiteral("d"), c.issued.toString(Qt::ISODate)}});
        const bool from2011 = c.issued.year() >= 2011;
        Db().Exec(QStringLiteral("insert into KP_FAKTURY (ID, ID_ZAPISU, ID_FIRMY, NR_DOKUMENTU, KONTRAHENT_NIP, %1, %2, %3, "
                                 "%4, NZW) values ")
                      .arg(from2011 ? "N23" : "N22", from2011 ? "V23" : "V22", from2011 ? "N8" : "N7",
                           from2011 ? "V8" : "V7") +
                  QString::fromLatin1(c.invoices).replace(QStringLiteral("7, 7, "), QStringLiteral("7, %1, ").arg(TAktualnaFirma::ID)));
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->DBGrid->LocateKey(7));
        Choose(QStringLiteral("Zestawienie faktur sprzedaży VAT numer FV/7"));
        const QString pdf = QueuePdf(from2011 ? QStringLiteral("zestawienie2011") : QStringLiteral("zestawienie2010"));
        list->BDrukuj->click();
        const PdfText text = PdfText::Read(pdf);
        ASSERT_EQ(text.Pages.size(), 1) << text.Error.toStdString();
        const QString joined = QString(text.All()).remove(u'\n').remove(u' ');
        EXPECT_TRUE(joined.contains(QStringLiteral("ZestawieniefaktursprzedażyVATnumerFV/7"))) << text.All().toStdString();
        for (const QString& title : c.titles)
            EXPECT_TRUE(joined.contains(QString(title).remove(u' '))) << title.toStdString();
        EXPECT_FALSE(joined.contains(QString(c.otherEdition).remove(u' '))) << "the other edition's rates";
        EXPECT_TRUE(text.All().contains(QStringLiteral("1110000000")));
        const QMap<QString, QString> first = text.Pages[0].AmountsByColumn(QStringLiteral("F/1"));
        for (auto it = c.first.cbegin(); it != c.first.cend(); ++it)
            EXPECT_EQ(first.value(it.key()), it.value()) << "F/1 column " << it.key().toStdString();
        const QMap<QString, QString> total = text.Pages[0].AmountsByColumn(QStringLiteral("Razem za okres"));
        for (auto it = c.total.cbegin(); it != c.total.cend(); ++it)
            EXPECT_EQ(total.value(it.key()), it.value()) << "total column " << it.key().toStdString();
        list->close();
    }
}

} // namespace
