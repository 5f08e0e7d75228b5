// The list of a company's entries as a user reaches it from "Księga": its columns for each kind
// of records, the values it derives for the rows read, the sum of what it lists, the buffer
// counter and its buffer-only view, the year view and the chooser.
#include <algorithm>
#include <tuple>
#include <functional>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <QMenu>

#include "LedgerBrowserFixture.h"
#include "dormo/ledger/IleWBuforzeFr.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "platform/tools/ListaParametrow.h"
#include "support/Marking.h"
#include "support/QtPrinters.h"

namespace {

using Frame = TFIleWBuforzeFr;

class LedgerBrowserTest : public LedgerBrowserFixture
{
protected:
    int Company() const { return Current.Company; }
    // A purchase (direction 2) of the amount in the stored ledger column.
    EntryBuilder Purchase(int id, const QDate& date, double amount, int column = 10)
    {
        return EntryBuilder::Main(id, Company(), date)
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("KOLUMNA"), column)
            .Set(QStringLiteral("wartosc1"), amount)
            .Set(QStringLiteral("KWOTA_ZAPISU"), amount);
    }
    EntryBuilder Sale(int id, const QDate& date, double amount, bool buffered = false)
    {
        EntryBuilder entry = buffered ? EntryBuilder::Buffered(id, Company(), date) : EntryBuilder::Main(id, Company(), date);
        return entry.Set(QStringLiteral("wartosc1"), amount).Set(QStringLiteral("KWOTA_ZAPISU"), amount);
    }
    void Update(int id, const QString& assignments)
    {
        Db().Exec(QStringLiteral("update KP_ZAPIS set ") + assignments + QStringLiteral(" where ID = :id"),
                  {{QStringLiteral("id"), id}});
    }
    // Whether the list's drawing paints a picture into the entry's cell of the column, and the
    // text it leaves to be written.
    static std::pair<bool, QString> Drawn(TFZapisKPVatB& list, int id, const QString& field)
    {
        const QString text = Shown(list, id, field);
        int column = -1;
        for (int i = 0; i < list.DBGrid->Columns().size(); ++i)
            if (list.DBGrid->Columns()[i].FieldName == field)
                column = i;
        QImage image(60, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QString drawn = text;
        {
            QPainter painter(&image);
            list.DBGrid->OnDrawCell(*list.DBGrid, column, drawn, QRect(0, 0, 60, 20), painter);
        }
        bool painted = false;
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = image.pixel(x, y) != QColor(Qt::white).rgb();
        return {painted, drawn};
    }
};

TEST_F(LedgerBrowserTest, EachKindOfRecordsGetsItsListCaptionAndColumns)
{
    Month(2026, 3);
    TFZapisKPVatB* ledger = OpenLedger();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->windowTitle(), QStringLiteral("Księga PiR"));
    const QStringList titles = Titles(*ledger);
    EXPECT_EQ(titles.mid(0, 12),
              (QStringList{"Numer zapisu", "Dokument", "Data zapisu", "Kol.A", "Kwota A", "Opis zdarzenia", "Kontrahent",
                           "Suma kwot", "Wartość PLN", "Pozostało PLN", "Data płatności", "N"}));
    EXPECT_EQ(titles.mid(12, 9), (QStringList{"Kol.B", "Kwota B", "Kol.C", "Kwota C", "Kol.D", "Kwota D", "Kol.E",
                                              "Kwota E", "Kolumny"}));
    EXPECT_EQ(titles.last(), QStringLiteral("PIT Kasowy"));
    EXPECT_TRUE(titles.contains(QStringLiteral("Data ob. pod.")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Pozost. WAL")));
    EXPECT_FALSE(ledger->BZestawienieFaktur->isHidden());
    EXPECT_TRUE(ledger->BGrafika->isEnabled());
    EXPECT_EQ(ledger->BRokFiltruj->toolTip(), QStringLiteral("Pokaż tylko aktualny rok (data zapisu)  <F9>"));
    ledger->close();

    const TestCompany rental = MakeCompany(QStringLiteral("Najem"), 2);
    EnterCompany(rental.Company);
    Month(2026, 3);
    TFZapisKPVatB* rentalList = OpenLedger();
    ASSERT_NE(rentalList, nullptr);
    EXPECT_EQ(rentalList->windowTitle(), QStringLiteral("Ewidencja PiR"));
    const QStringList rentalTitles = Titles(*rentalList);
    EXPECT_EQ(rentalTitles.mid(0, 11), (QStringList{"Numer zapisu", "Dokument", "Data zapisu", "Rodzaj", "Opis zdarzenia",
                                                   "Kontrahent", "Kwota", "Wartość PLN", "Pozostało WAL",
                                                   "Data płatności", "N"}));
    EXPECT_FALSE(rentalTitles.contains(QStringLiteral("PIT Kasowy")));
    EXPECT_TRUE(rentalList->BZestawienieFaktur->isHidden());
    EXPECT_FALSE(rentalList->BGrafika->isEnabled());
    rentalList->close();

    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałt"), 3);
    EnterCompany(flat.Company);
    Month(2026, 3);
    TFZapisKPVatB* flatList = OpenLedger();
    ASSERT_NE(flatList, nullptr);
    EXPECT_EQ(flatList->windowTitle(), QStringLiteral("Ewidencja przychodów"));
    EXPECT_EQ(flatList->BrowseDataSet->SqlOrder, QStringLiteral("data_uzyskania_przychodu"));
    EXPECT_EQ(flatList->YearColumn, QStringLiteral("data_uzyskania_przychodu"));
    EXPECT_EQ(flatList->BRokFiltruj->toolTip(),
              QStringLiteral("Pokaż tylko aktualny rok (data uzyskania przychodu)  <F9>"));
    QStringList rates;
    for (const Stawka& rate : TStawkiRyczaltu::Stawki)
        rates << QString::number(rate.Wartosc).replace(u'.', u',') + QStringLiteral(" %");
    EXPECT_EQ(Titles(*flatList).mid(10, 9), rates);
    EXPECT_TRUE(rates.contains(QStringLiteral("8,5 %"))) << rates.join(u'|').toStdString();
    EXPECT_TRUE(Titles(*flatList).contains(QStringLiteral("PIT Kasowy")));
}

TEST_F(LedgerBrowserTest, LedgerColumnsShowInTheNumberingOfTheEntrysYear)
{
    Month(2026, 3);
    struct Case
    {
        int id;
        QDate date;
        int stored;
        const char* shown;
    };
    const Case cases[] = {
        {1, QDate(2026, 3, 2), 10, "12"}, // purchase of goods
        {2, QDate(2025, 3, 2), 10, "10"},
        {3, QDate(2026, 3, 3), 13, "14"}, // wages
        {4, QDate(2025, 3, 3), 13, "12"},
    };
    for (const Case& c : cases)
        Purchase(c.id, c.date, 100.0, c.stored).Write(Db());
    // A multi-column entry lists all its columns.
    Purchase(5, QDate(2026, 3, 4), 100.0, 10).Set(QStringLiteral("kolumna2"), 13).Set(QStringLiteral("wartosc2"), 50.0).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(Shown(*list, c.id, QStringLiteral("kolumna01")), QString::fromLatin1(c.shown)) << "entry " << c.id;
    EXPECT_EQ(Shown(*list, 5, QStringLiteral("kolumna02")), QStringLiteral("14"));
    EXPECT_EQ(Shown(*list, 5, QStringLiteral("kolumny_2")), QStringLiteral("12, 14"));
}

TEST_F(LedgerBrowserTest, TheSumCoversExactlyTheListedRowsAndOnlyWhileItsPanelShows)
{
    Month(2026, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    list->BShowSum->click();
    EXPECT_FALSE(list->PSum->isHidden());
    EXPECT_EQ(list->LSum->text(), QStringLiteral("0,00"));

    Purchase(1, QDate(2026, 3, 2), 1000.0).Write(Db());
    Sale(2, QDate(2026, 3, 3), 2000.0).Write(Db());
    Sale(3, QDate(2026, 3, 4), 500.0, true).Write(Db());
    // Another company's entry is not the list's.
    const TestCompany other = MakeCompany(QStringLiteral("Druga"));
    EntryBuilder::Main(4, other.Company, QDate(2026, 3, 4)).Set(QStringLiteral("KWOTA_ZAPISU"), 7.0).Write(Db());
    list->RefreshGrid();
    EXPECT_EQ(list->LSum->text(), QStringLiteral("3\u00a0500,00"));

    // The buffer-only view sums the buffer.
    list->IleWBuforze->sbBufor->click();
    EXPECT_EQ(Keys(*list), QList<int>{3});
    EXPECT_EQ(list->LSum->text(), QStringLiteral("500,00"));
    list->IleWBuforze->sbBufor->click();

    // Hidden, the panel is not recomputed; shown again, it is at once.
    list->BShowSum->click();
    EXPECT_TRUE(list->PSum->isHidden());
    Sale(5, QDate(2026, 3, 5), 0.01).Write(Db());
    list->RefreshGrid();
    EXPECT_EQ(list->LSum->text(), QStringLiteral("3\u00a0500,00"));
    list->BShowSum->click();
    EXPECT_EQ(list->LSum->text(), QStringLiteral("3\u00a0500,01"));
}

TEST_F(LedgerBrowserTest, ASumThatCannotBeReadGivesNoAmountAndLogsWhy)
{
    Month(2026, 3);
    Sale(1, QDate(2026, 3, 2), 10.0).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    TADOConnection* working = list->BrowseDataSet->Connection();
    TADOConnection closed;
    list->BrowseDataSet->SetConnection(&closed);
    EXPECT_EQ(list->SumaKwot(), std::nullopt);
    list->BrowseDataSet->SetConnection(working);
    EXPECT_TRUE(NewLogLines().join(u'\n').contains(QStringLiteral("TFZapisKPVatB::DBGridReload")))
        << NewLogLines().join(u'\n').toStdString();
    EXPECT_EQ(list->SumaKwot(), std::optional<qint64>(1000));
}

TEST_F(LedgerBrowserTest, AmountsShowOnlyForTheMatchingCurrencyAndTheBufferColumnShowsThePicture)
{
    Month(2026, 3);
    Sale(1, QDate(2026, 3, 2), 100.0).Write(Db());
    Sale(2, QDate(2026, 3, 3), 400.0).Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR")).Write(Db());
    Sale(3, QDate(2026, 3, 4), 50.0, true).Write(Db());
    Update(1, QStringLiteral("Pozostalo = 100, Pozostalo_WAL = 100, Data_Platnosci = '2026-03-20'"));
    Update(2, QStringLiteral("Pozostalo = 400, Pozostalo_WAL = 95, WARTOSC_WAL = 95, Data_Platnosci = '2026-03-21'"));
    Update(3, QStringLiteral("nie_rozliczaj = 1, Data_Platnosci = '2026-03-22'"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    EXPECT_EQ(Shown(*list, 1, QStringLiteral("pozostalo")), QStringLiteral("100,00"));
    EXPECT_EQ(Shown(*list, 1, QStringLiteral("WARTOSC_WAL")), QString());
    EXPECT_EQ(Shown(*list, 1, QStringLiteral("pozostalo_WAL")), QString());
    EXPECT_EQ(Shown(*list, 2, QStringLiteral("pozostalo")), QString());
    EXPECT_EQ(Shown(*list, 2, QStringLiteral("WARTOSC_WAL")), QStringLiteral("95,00"));
    EXPECT_EQ(Shown(*list, 2, QStringLiteral("pozostalo_WAL")), QStringLiteral("95,00"));
    EXPECT_EQ(Shown(*list, 1, QStringLiteral("data_platnosci")), QStringLiteral("20.03.2026"));
    EXPECT_EQ(Shown(*list, 3, QStringLiteral("data_platnosci")), QString());

    EXPECT_EQ(Drawn(*list, 3, QStringLiteral("ID_FIRMY")), std::make_pair(true, QString()));
    EXPECT_EQ(Drawn(*list, 1, QStringLiteral("ID_FIRMY")), std::make_pair(false, QString()));
}

TEST_F(LedgerBrowserTest, TheYearViewHidesTheEntriesOfOtherYears)
{
    Month(2026, 3);
    Sale(1, QDate(2025, 12, 31), 10.0).Write(Db());
    Sale(2, QDate(2026, 1, 1), 10.0).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Keys(*list), (QList<int>{1, 2}));
    list->BRokFiltruj->click();
    EXPECT_EQ(Keys(*list), QList<int>{2});
}

TEST_F(LedgerBrowserTest, TheCounterCountsTheMonthsBufferEntriesOfTheLedgerOnly)
{
    Sale(1, QDate(2026, 3, 5), 10.0, true).Write(Db());                                       // counted
    Sale(2, QDate(2026, 4, 1), 10.0, true).Write(Db());                                       // next month
    Sale(3, QDate(2026, 2, 28), 10.0, true).Write(Db());                                      // month before
    Sale(4, QDate(2026, 3, 10), 10.0).Write(Db());                                            // posted
    Sale(5, QDate(2026, 3, 11), 10.0, true).Set(QStringLiteral("KOLUMNA"), 0).Write(Db()); // no ledger column
    const TestCompany other = MakeCompany(QStringLiteral("Druga"));
    EntryBuilder::Buffered(6, other.Company, QDate(2026, 3, 12)).Write(Db());
    Month(2026, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IleWBuforze->isHidden());
    EXPECT_EQ(list->IleWBuforze->sbBufor->text(), QStringLiteral("1 od 01.03.2026 do 31.03.2026"));

    // A register's count takes only that register's buffer rows.
    Sale(7, QDate(2026, 3, 6), 10.0, true).InRegister(5, 0, QDate(2026, 3, 6)).Write(Db());
    Sale(8, QDate(2026, 3, 7), 10.0, true).InRegister(6, 0, QDate(2026, 3, 7)).Write(Db());
    Sale(9, QDate(2026, 3, 8), 10.0).InRegister(5, 1, QDate(2026, 3, 8)).Write(Db());
    list->IleWBuforze->Odswiez(Frame::TKolumnaDaty::DataZapisu, 5, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(list->IleWBuforze->Ile(), 1);

    // The month moves: the counter follows it.
    Month(2026, 2);
    EXPECT_EQ(list->IleWBuforze->sbBufor->text(), QStringLiteral("1 od 01.02.2026 do 28.02.2026"));
    Month(2026, 5);
    EXPECT_TRUE(list->IleWBuforze->isHidden());
}

TEST_F(LedgerBrowserTest, TheBufferOnlyViewIsTheListsOwnConditionAndEndsWhenNothingIsLeftToPost)
{
    Sale(1, QDate(2026, 3, 5), 10.0, true).Write(Db());
    Sale(2, QDate(2026, 3, 6), 10.0).Write(Db());
    Sale(3, QDate(2026, 4, 6), 10.0, true).Write(Db());
    Month(2026, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const QString mainFilter = list->BrowseDataSet->SqlMainFilter;
    QToolButton* button = list->IleWBuforze->sbBufor;

    button->click();
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(Keys(*list), (QList<int>{1, 3}));
    EXPECT_EQ(list->BrowseDataSet->SelectSql().count(QStringLiteral("ID_FIRMY < 0")), 1);
    // April has a buffer entry: the view stays on with the new count.
    Month(2026, 4);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(button->text(), QStringLiteral("1 od 01.04.2026 do 30.04.2026"));
    EXPECT_EQ(Keys(*list), (QList<int>{1, 3}));
    EXPECT_EQ(list->BrowseDataSet->SelectSql().count(QStringLiteral("ID_FIRMY < 0")), 1);

    button->click();
    EXPECT_EQ(Keys(*list), (QList<int>{1, 2, 3}));
    EXPECT_EQ(list->BrowseDataSet->SqlMainFilter, mainFilter);
    EXPECT_FALSE(list->BrowseDataSet->SelectSql().contains(QStringLiteral("ID_FIRMY < 0")));

    // The last April buffer entry is posted elsewhere: the recount releases the button and the
    // list shows every entry again.
    button->click();
    Update(3, QStringLiteral("ID_FIRMY = id_firmy_abs"));
    list->RefreshGrid();
    EXPECT_FALSE(button->isChecked());
    EXPECT_TRUE(list->IleWBuforze->isHidden());
    EXPECT_EQ(Keys(*list), (QList<int>{1, 2, 3}));
}

TEST_F(LedgerBrowserTest, AsAChooserTheListOffersOnlyTheChoiceOfTheEntriesItsCallerAllows)
{
    Month(2026, 3);
    Sale(1, QDate(2026, 3, 2), 10.0).Write(Db());
    Sale(2, QDate(2026, 3, 3), 10.0).Set(QStringLiteral("KIERUNEK"), 2).Write(Db());
    ListaParametrow.AddParametr(QStringLiteral("ParametrWyboruZapisu"),
                                TWarunekWyboruZapisu{QStringLiteral("KIERUNEK = :kierunekWyboru"),
                                                     {{QStringLiteral("kierunekWyboru"), 2}}}
                                    .ToVariant());
    TFZapisKPVatB chooser;
    EXPECT_TRUE(chooser.TrybWyboru);
    for (QWidget* hidden : std::initializer_list<QWidget*>{chooser.BInsert, chooser.BUpdate, chooser.BDel, chooser.BDrukuj,
                                                            chooser.BSumowanie, chooser.BRozlicz,
                                                            chooser.BZestawienieFaktur, chooser.BGrafika})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_TRUE(chooser.BSelect->isEnabled());
    chooser.DBGrid->Init();
    EXPECT_EQ(Keys(chooser), QList<int>{2});
}

TEST_F(LedgerBrowserTest, AddAndEditOpenTheEntryFormAndCancelAddsNothing)
{
    RegisterEntryForm();
    Month(2026, 3);
    Sale(1, QDate(2026, 3, 2), 10.0).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    int added = 0;
    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        added = form.GetObjectID();
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_GT(added, 1) << "\"Dodaj\" did not open the form for a new entry";
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    int edited = 0;
    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        edited = form.GetObjectID();
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(edited, 1) << "\"Popraw\" did not open the current entry";
    // "Sumowanie" offers its summings in a menu at the button.
    list->BSumowanie->click();
    EXPECT_TRUE(list->SumowaniaMenu->isVisible());
    list->SumowaniaMenu->hide();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(), 1);
}

TEST_F(LedgerBrowserTest, TheLedgerListMarksItsEntriesAsEveryListDoes)
{
    Month(2026, 3);
    for (int id : {1, 2, 3})
        Sale(id, QDate(2026, 3, id), 10.0 * id).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ExpectListMarksItsRows(*list, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
}

TEST_F(LedgerBrowserTest, TheEntryFormFitsTheScreenAndANewEntryStartsAtItsTop)
{
    RegisterEntryForm();
    Month(2026, 3);
    Sale(1, QDate(2026, 3, 2), 10.0).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const auto add = [&](const std::function<void(TFZapisKPVat&)>& step) {
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            form.show();
            step(form);
            form.BAnuluj->click();
        });
        list->BInsert->click();
    };
    add([](TFZapisKPVat& form) {
        const QRect screen = form.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(form.frameGeometry())) << form.frameGeometry().height();
        // OK and Cancel (F10, Esc) are on the screen, inside the form.
        for (QWidget* button : {static_cast<QWidget*>(form.BOK), static_cast<QWidget*>(form.BAnuluj)}) {
            EXPECT_TRUE(button->isVisible());
            EXPECT_TRUE(form.rect().contains(QRect(button->mapTo(&form, QPoint(0, 0)), button->size())));
        }
        // Every page scrolls up and down only.
        for (QScrollArea* area : form.Zakladki->findChildren<QScrollArea*>()) {
            if (area->isVisible()) {
                EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << area->objectName().toStdString();
            }
        }
        // The user scrolls down and leaves on another page.
        form.sbKwoty->verticalScrollBar()->setValue(form.sbKwoty->verticalScrollBar()->maximum());
        form.Zakladki->setCurrentWidget(form.TabInne);
    });
    add([](TFZapisKPVat& form) {
        EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPodstawowe);
        EXPECT_EQ(form.sbKwoty->verticalScrollBar()->value(), 0);
        EXPECT_EQ(form.focusWidget(), form.EDataKsiegowania);
    });
}

} // namespace

// With the year button up the list covers the years the company kept its ledger: each history
// row reaches the next one, the last up to this year, and the year of 2022 returned from the
// flat-rate register to the ledger counts alone.
TEST_F(LedgerBrowserTest, YearButtonUpCoversTheYearsOfTheLedger)
{
    const QString insert = QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (ID, IDFirmy, Rok, KP_ID_Rodzaju, RC_XS) "
                                          "values (:id, :firma, :rok, :rodzaj, :xs)");
    for (const auto& [id, year, kind, returned] : {std::tuple{9001, 2019, 1, 0}, std::tuple{9002, 2021, 3, 0},
                                                   std::tuple{9003, 2022, 3, 1}})
        Db().Exec(insert, {{QStringLiteral("id"), id},
                           {QStringLiteral("firma"), Company()},
                           {QStringLiteral("rok"), year},
                           {QStringLiteral("rodzaj"), kind},
                           {QStringLiteral("xs"), returned}});
    Purchase(1, QDate(2020, 5, 4), 10.0).Write(Db());
    Purchase(2, QDate(2021, 5, 4), 20.0).Write(Db());
    Purchase(4, QDate(2023, 5, 4), 40.0).Write(Db());
    Purchase(5, QDate(2024, 5, 4), 50.0).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    if (list->BRokFiltruj->isChecked())
        list->BRokFiltruj->click();
    ASSERT_FALSE(list->BRokFiltruj->isChecked());

    QStringList years{QStringLiteral("2019"), QStringLiteral("2020"), QStringLiteral("2022")};
    for (int year = 2024; year <= QDate::currentDate().year(); ++year)
        years << QString::number(year);
    EXPECT_TRUE(list->lbInfo->isVisibleTo(list));
    EXPECT_EQ(list->lbInfo->text(), QStringLiteral("Filtr obejmuje lata: ") + years.join(QStringLiteral(", ")));
    QList<int> keys = Keys(*list);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<int>{1, 5}));
}
