// The operation history as an administrator or another user reaches it: the menu command with
// its right, the owners the user may see, the filters, the buffer column, the printout and the
// guarded removal of history rows.
#include <algorithm>
#include <functional>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "HistoryFixture.h"
#include "dormo/access/HistoriaZapisowFilters.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/Wyniki.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Printer.h"
#include "support/AutoFilter.h"
#include "support/FlexiblePreview.h"
#include "support/QtPrinters.h"

namespace {

class HistoryBrowserTest : public HistoryFixture
{
protected:
    void SetUp() override
    {
        HistoryFixture::SetUp();
        RegisterPrintDialog(); // as the program does: the first printout makes the dialog
        // Companies 11 and 12, partner 21; user 7 may see company 11 only.
        Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (11, 'Alfa'), (12, 'Beta')"));
        Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (21, 'Kowalski', 'Jan')"));
        Db().Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) values (7, 11, 3)"));
        AddHistory({1, 18, 1, 1000001, {}, 0, 0, {}, 0, 1000001, QStringLiteral("2024-05-02 08:00:00")});
        AddHistory({2, 8, 1, 501, QStringLiteral("KP/1"), 11, 1, QStringLiteral("Alfa"), -1, 7,
                    QStringLiteral("2024-05-03 09:00:00"), 11});
        AddHistory({3, 8, 0, 501, QStringLiteral("KP/1"), 11, 1, QStringLiteral("Alfa"), 0, 1000001,
                    QStringLiteral("2024-05-03 10:00:00"), 11});
        AddHistory({4, 3, 0, 11, {}, 11, 1, QStringLiteral("Alfa"), 0, 1000001, QStringLiteral("2024-05-04 11:00:00"),
                    11});
        AddHistory({5, 3, 0, 11, {}, 12, 1, QStringLiteral("Beta"), 0, 1000001, QStringLiteral("2024-05-05 12:00:00"),
                    12});
        AddHistory({6, 1, -1, 21, {}, 21, 0, QStringLiteral("Kowalski Jan"), 0, 1000001,
                    QStringLiteral("2024-05-06 13:00:00")});
    }
    void TearDown() override
    {
        delete FDrukowanie.data();
        HistoryFixture::TearDown();
    }

    TFHistoriaZapisowB* Open()
    {
        Run(QStringLiteral("mHistoriaZapisow"));
        return OpenList<TFHistoriaZapisowB>(TFHistoriaZapisowB::HistoryKind);
    }
    static QList<int> Rows(TFHistoriaZapisowB& list)
    {
        QList<int> ids;
        for (int row = 0; row < list.DBGrid->Model()->rowCount(); ++row)
            ids.append(list.DBGrid->Model()->Key(row).toInt());
        return ids;
    }
    // Adds the filter component to the tree and selects its value node of that caption.
    static void Filter(TFHistoriaZapisowB& list, const QString& component, const QString& value)
    {
        ChooseAutoFilterValue(list, component, value);
    }
    static QStringList Values(TFHistoriaZapisowB& list, const QString& caption)
    {
        QStringList captions;
        for (TFilterComponent* component : list.FilterComponents)
            if (component->Caption == caption)
                for (const auto& value : static_cast<THistoryValueComponent*>(component)->Values)
                    captions << value.first;
        return captions;
    }
    // User 7 becomes the signed-in user with the history's right in a group of their own.
    void SignInAsAnna(std::initializer_list<const char*> codes)
    {
        Db().Exec(QStringLiteral("insert into KP_GRUPA (ID, NAZWA) values (5, 'Kontrola')"));
        Db().Exec(QStringLiteral("insert into KP_GRUPA_UZYTKOWNIK (ID_GRUPY, ID_UZYTKOWNIKA) values (5, 7)"));
        for (const char* code : codes)
            Db().Exec(QStringLiteral("insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, RODZAJ_DOSTEPU) values "
                                     "(:kod, 5, 0, 0, 1)"),
                      {{QStringLiteral("kod"), QString::fromLatin1(code)}});
        TAktualnyUzytkownik::ID = 7;
        TAktualnyUzytkownik::Nazwa = QStringLiteral("ANNA");
    }
};

TEST_F(HistoryBrowserTest, TheCommandNeedsItsRightAndListsSignInsAndChangesNewestFirst)
{
    // On the smallest screen the program is made for, it opens wide enough for the tree and
    // every column, each with its caption whole.
    Window->resize(1366, 768);
    Window->show();
    QCoreApplication::processEvents();
    TFHistoriaZapisowB* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Rows(*list), (QList<int>{6, 5, 4, 3, 2, 1}));
    QCoreApplication::processEvents();
    QHeaderView* header = list->DBGrid->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (list->DBGrid->isColumnHidden(c))
            continue;
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << c;
        columns += header->sectionSize(c);
    }
    EXPECT_GE(list->DBGrid->viewport()->width(), columns);
    EXPECT_EQ(list->LBig->text(), QStringLiteral("Historia zapisów"));
    EXPECT_EQ(list->BUpdate->text(), QStringLiteral("&Historia"));
    EXPECT_TRUE(list->BInsert->isHidden());
    EXPECT_FALSE(list->BDrukuj->isHidden());
    EXPECT_FALSE(list->BRokFiltruj->isHidden());
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    EXPECT_EQ(list->DBGrid->CurrentValue(QStringLiteral("TypOpis")).toString(), QStringLiteral("Logowanie do systemu"));
    ASSERT_TRUE(list->DBGrid->LocateKey(3));
    EXPECT_EQ(list->DBGrid->CurrentValue(QStringLiteral("Dotyczy")).toString(), QStringLiteral("Zapis"));
    EXPECT_EQ(list->DBGrid->CurrentValue(QStringLiteral("TypOpis")).toString(), QStringLiteral("Modyfikacja"));
    delete list;

    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Admin.HistZapis'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
    EXPECT_EQ(Open(), nullptr);
}

TEST_F(HistoryBrowserTest, FiltersNarrowTheListAndTheDateAndBufferCellsAreDrawn)
{
    TFHistoriaZapisowB* list = Open();
    ASSERT_NE(list, nullptr);
    Filter(*list, QStringLiteral("Typ dokumentu"), QStringLiteral("Logowania do systemu"));
    EXPECT_EQ(Rows(*list), QList<int>{1});
    Filter(*list, QStringLiteral("Rodzaj operacji"), QStringLiteral("Usunięcie"));
    EXPECT_EQ(Rows(*list), QList<int>{6});
    Filter(*list, QStringLiteral("Firmy"), QStringLiteral("Alfa"));
    EXPECT_EQ(Rows(*list), (QList<int>{4, 3, 2}));
    Filter(*list, QStringLiteral("Udziałowcy"), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(Rows(*list), QList<int>{6});
    Filter(*list, QStringLiteral("Użytkownicy"), QStringLiteral("ANNA"));
    EXPECT_EQ(Rows(*list), QList<int>{2});
    Filter(*list, QStringLiteral("Okresy"), QStringLiteral("Dowolny miesiąc"));
    EXPECT_EQ(Rows(*list).size(), 6);

    // "Bufor": the picture for a buffer entry, an empty cell for every other one.
    const auto draw = [&](int key, int column) {
        EXPECT_TRUE(list->DBGrid->LocateKey(key));
        QString text = list->DBGrid->Model()->data(list->DBGrid->Model()->index(list->DBGrid->CurrentRow(),
                                                                                  list->DBGrid->Model()->ModelColumn(column)),
                                                   Qt::DisplayRole)
                           .toString();
        QImage image(60, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        list->DBGrid->OnDrawCell(*list->DBGrid, column, text, QRect(0, 0, 60, 20), painter);
        painter.end();
        bool painted = false;
        for (int x = 0; x < image.width() && !painted; ++x)
            for (int y = 0; y < image.height() && !painted; ++y)
                painted = image.pixel(x, y) != QColor(Qt::white).rgb();
        return std::make_pair(text, painted);
    };
    list->ProTree->clearSelection();
    list->ProTree->setCurrentItem(list->AllNode());
    list->ProTreeChange();
    const auto buffer = draw(2, 6);
    EXPECT_EQ(buffer.first, QString());
    EXPECT_EQ(buffer.second, DataM->GridIcons.size() > 30);
    EXPECT_EQ(draw(3, 6), std::make_pair(QString(), false));
    EXPECT_EQ(draw(3, 3).first, QStringLiteral("03.05.2024 10:00:00"));
}

TEST_F(HistoryBrowserTest, PeriodsOfTheChangeDate)
{
    // A change made now, for the current week and month.
    AddHistory({7, 8, 0, 502, QStringLiteral("KP/3"), 11, 1, QStringLiteral("Alfa"), 0, 1000001,
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), 11});
    MiesiacAktualny = {5, 2024};
    TFHistoriaZapisowB* list = Open();
    ASSERT_NE(list, nullptr);
    const bool nowInMay = QDate::currentDate().month() == 5;
    const struct
    {
        const char* period;
        QList<int> rows;
    } cases[] = {
        // A Sunday belongs to the week that starts the next day.
        {"Bieżący tydzień", QDate::currentDate().dayOfWeek() == 7 ? QList<int>{} : QList<int>{7}},
        {"Bieżący miesiąc", nowInMay ? QList<int>{7, 6, 5, 4, 3, 2, 1} : QList<int>{7}},
        {"Aktualny miesiąc", nowInMay ? QList<int>{7, 6, 5, 4, 3, 2, 1} : QList<int>{6, 5, 4, 3, 2, 1}},
        {"Maj", nowInMay ? QList<int>{7, 6, 5, 4, 3, 2, 1} : QList<int>{6, 5, 4, 3, 2, 1}},
        {"Marzec", QDate::currentDate().month() == 3 ? QList<int>{7} : QList<int>{}},
        {"Wszystkie", {7, 6, 5, 4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        Filter(*list, QStringLiteral("Okresy"), QString::fromUtf8(c.period));
        EXPECT_EQ(Rows(*list), c.rows);
    }
}

TEST_F(HistoryBrowserTest, AnotherUserSeesPrintsAndDeletesOnlyTheHistoryOfOwnersTheyMaySee)
{
    SignInAsAnna({"KP.Admin", "KP.Admin.HistZapis", "KP.Admin.HistZapis.DrZestOper", "KP.Admin.HistZapis.Usu"});
    TFHistoriaZapisowB* list = Open();
    ASSERT_NE(list, nullptr);
    // The sign-in (no owner) and company 11; not company 12 nor the partner.
    EXPECT_EQ(Rows(*list), (QList<int>{4, 3, 2, 1}));
    EXPECT_EQ(Values(*list, QStringLiteral("Firmy")), QStringList{QStringLiteral("Alfa")});
    EXPECT_TRUE(Values(*list, QStringLiteral("Udziałowcy")).isEmpty());

    // The printout reads the list's own statement with its bound values.
    const ReportRecord record = list->ReportParameters();
    const QVariantMap statement = record[TFHistoriaZapisowB::ReportSlotStatement].toMap();
    EXPECT_FALSE(statement.value(QStringLiteral("sql")).toString().contains(QStringLiteral("= 7")));
    EXPECT_EQ(statement.value(QStringLiteral("params")).toMap().value(VisibleOwnersUser).toInt(), 7);
    const QString shown = FlexiblePreviewOf(*Ui, [list] { list->BDrukuj->click(); });
    EXPECT_TRUE(shown.contains(QStringLiteral("Historia zapisów"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Alfa")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Beta")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Kowalski")));

    // Deleting: the warning first; "Nie" deletes nothing, "Tak" and the confirmation delete.
    ASSERT_TRUE(list->DBGrid->LocateKey(2));
    Ui->QueueAnswer(QStringLiteral("Usunięcie wpisów historii operacji może uniemożliwić"), IDNO);
    list->BDel->click();
    EXPECT_EQ(Ui->Requests().last().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA")).toInt(), 6);
    Ui->QueueAnswer(QStringLiteral("Usunięcie wpisów historii operacji może uniemożliwić"), IDYES);
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego rekordu?"), IDYES);
    list->BDel->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID from KP_HISTORIA order by ID")), QStringLiteral("1,3,4,5,6"));
}

TEST_F(HistoryBrowserTest, RowsMarkedFromTheMenuOrWithSpaceShowAndAreWhatUsunDeletes)
{
    TFHistoriaZapisowB* list = Open();
    ASSERT_NE(list, nullptr);
    const auto shownMarked = [list] {
        QList<int> ids;
        QAbstractItemModel* model = list->DBGrid->Model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                ids << list->DBGrid->Model()->Key(row).toInt();
        return ids;
    };
    const auto marked = [list] {
        QList<int> ids;
        for (const QString& key : list->DBGrid->MarkedKeys())
            ids << key.toInt();
        std::sort(ids.begin(), ids.end(), std::greater<>());
        return ids;
    };

    // The grid's menu marks every row and each shows its mark; the marks go again.
    ASSERT_TRUE(list->Zaznaczwszystkie1->isVisible());
    list->Zaznaczwszystkie1->trigger();
    EXPECT_EQ(shownMarked(), (QList<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(marked(), shownMarked());
    list->Odznaczwszystkie1->trigger();
    EXPECT_TRUE(shownMarked().isEmpty());
    EXPECT_TRUE(marked().isEmpty());

    // Space marks the row under the cursor; "Usuń" names and deletes exactly the rows marked.
    for (const int key : {5, 2}) {
        ASSERT_TRUE(list->DBGrid->LocateKey(key));
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(list->DBGrid, &space);
    }
    EXPECT_EQ(shownMarked(), (QList<int>{5, 2}));
    EXPECT_EQ(marked(), shownMarked());
    ASSERT_TRUE(list->DBGrid->LocateKey(6));
    Ui->QueueAnswer(QStringLiteral("Usunięcie wpisów historii operacji może uniemożliwić"), IDYES);
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie (2) ZAZNACZONYCH rekordów?"), IDYES);
    list->BDel->click();
    ASSERT_EQ(Ui->Messages().size(), 2);
    EXPECT_EQ(Ui->Requests().first().caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_TRUE(Ui->Messages().last().contains(QStringLiteral("(2) ZAZNACZONYCH"))) << Ui->Messages().last().toStdString();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID from KP_HISTORIA order by ID")), QStringLiteral("1,3,4,6"));
    EXPECT_EQ(Rows(*list), (QList<int>{6, 4, 3, 1}));
    EXPECT_TRUE(shownMarked().isEmpty());
}

TEST_F(HistoryBrowserTest, PrintingAndDeletingNeedTheirOwnRights)
{
    SignInAsAnna({"KP.Admin", "KP.Admin.HistZapis"});
    TFHistoriaZapisowB* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(2));
    Ui->ExpectMessage(QStringLiteral("Druk zestawienia operacji"));
    list->BDrukuj->click();
    Ui->ExpectMessage(QStringLiteral("Usuwanie"));
    list->BDel->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA")).toInt(), 6);
}

} // namespace
