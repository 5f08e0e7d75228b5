// The status bar: the parameter panels and their text, the month panel's menu, the progress
// entries summed on one bar, and the register of open windows.
#include <QAction>
#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QMap>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include "dormo/mainwindow/PasekStanu.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"

namespace {

QPixmap filled(const QColor& colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
    return picture;
}

QPixmap drawn()
{
    QPixmap picture = filled(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(4, 4, 8, 8, Qt::red);
    return picture;
}

class StatusBar : public ::testing::Test
{
protected:
    StatusBar()
    {
        for (int i = 0; i < 8; ++i)
            m_panelIcons.Add(drawn());
        m_windowIcons.Add(drawn());
        m_windowIcons.Add(filled(Qt::white)); // a blank picture
        m_bar = new QStatusBar(&m_window);
        m_window.setStatusBar(m_bar);
        Panels = new TPaneleStatusow(m_bar, &m_panelIcons, &m_windowIcons);
    }
    ~StatusBar() override { delete Panels; }

    static QStringList captions(const QMenu* menu)
    {
        QStringList list;
        for (const QAction* item : menu->actions())
            list.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return list;
    }

    QMainWindow m_window;
    TImageList m_panelIcons;
    TImageList m_windowIcons;
    QStatusBar* m_bar;
    TPaneleStatusow* Panels;
};

TEST_F(StatusBar, ManagerRefusesMissingArgumentsByName)
{
    EXPECT_THROW(TPaneleStatusow(nullptr, &m_panelIcons, &m_windowIcons), Exception);
    EXPECT_THROW(TPaneleStatusow(m_bar, nullptr, &m_windowIcons), Exception);
    EXPECT_THROW(TPaneleStatusow(m_bar, &m_panelIcons, nullptr), Exception);
}

TEST_F(StatusBar, PanelsStandInTheirOrderWithTheirNamesAndIcons)
{
    const QList<TPanelStatusow*> panels = Panels->Panels();
    QStringList names;
    QList<int> icons;
    for (TPanelStatusow* panel : panels) {
        names.append(panel->Name());
        icons.append(panel->Ikona);
    }
    EXPECT_EQ(names, (QStringList{"Aktualna data", "Wybrany podmiot", "Baza danych", "Wskaźniki", "Postęp zadań",
                                  "Otwarte okna"}));
    EXPECT_EQ(icons, (QList<int>{0, 1, 2, 3, 4, -1}));
    EXPECT_EQ(captions(Panels->PanelBaza->Menu()),
              (QStringList{"Baza danych", "-", "Serwer: - brak -", "Baza: - brak -", "Użytkownik: - brak -",
                           "Dostawca: - brak -", "Połączenie: - brak -"}));
    EXPECT_EQ(captions(Panels->PanelWskazniki->Menu()), (QStringList{"Wskaźniki", "-", "Zadania w tle: - brak -"}));
}

TEST_F(StatusBar, EntityTextJoinsTheVisibleValuesFromTheEnd)
{
    TPanelStatusuWybor* panel = Panels->PanelWybor;
    auto set = [panel](const char* key, const QString& value) { panel->Parameter(QString::fromUtf8(key))->SetText(value); };
    auto show = [panel](const char* key, bool visible) {
        panel->Parameter(QString::fromUtf8(key))->SetVisible(visible);
    };
    set("Podmiot", QStringLiteral("A"));
    set("Ewidencja", QStringLiteral("B"));
    EXPECT_EQ(panel->Text(), QStringLiteral("A / B"));
    show("Podmiot", false);
    EXPECT_EQ(panel->Text(), QStringLiteral("B"));
    show("Podmiot", true);
    // An empty value with an empty rest adds nothing.
    show("RozliczanieVAT", true);
    EXPECT_EQ(panel->Text(), QStringLiteral("A / B"));
    // In front of a non-empty rest an empty visible value keeps its separator.
    show("RozliczanieVATUE", true);
    set("RozliczanieVATUE", QStringLiteral("X"));
    EXPECT_EQ(panel->Text(), QStringLiteral("A / B /  / X"));
    EXPECT_EQ(panel->Parameter(QStringLiteral("Rozliczanie VAT"))->MenuItem()->text(),
              QStringLiteral("Rozliczanie VAT: - brak -"));
    EXPECT_EQ(panel->Parameter(QStringLiteral("Podmiot"))->MenuItem()->text(), QStringLiteral("Podmiot: A"));
    // The user's click on the item toggles the value and renews the text.
    panel->Parameter(QStringLiteral("Podmiot"))->MenuItem()->trigger();
    EXPECT_EQ(panel->Text(), QStringLiteral("B /  / X"));
}

TEST_F(StatusBar, APanelIsAsWideAsItsTextOnceInSight)
{
    TPanelStatusuWybor* panel = Panels->PanelWybor;
    const auto wide = [this](const QString& text) {
        return QFontMetrics(m_bar->font()).horizontalAdvance(text) + 8 + m_panelIcons.Width() + 4;
    };
    // Out of sight the text changes many times; shown, the panel takes the last one's width.
    for (const char* value : {"Pierwsza", "Druga, o wiele dłuższa nazwa firmy", "Trzecia"})
        panel->Parameter(QStringLiteral("Podmiot"))->SetText(QString::fromUtf8(value));
    m_window.resize(1200, 200);
    m_window.show();
    EXPECT_EQ(panel->Text(), QStringLiteral("Trzecia"));
    EXPECT_EQ(panel->width(), wide(QStringLiteral("Trzecia")));
    // In sight a new text resizes it at once.
    panel->Parameter(QStringLiteral("Podmiot"))->SetText(QStringLiteral("Czwarta, dłuższa"));
    EXPECT_EQ(panel->width(), wide(QStringLiteral("Czwarta, dłuższa")));
    // Hidden again and changed, it is right when the bar comes back.
    m_window.hide();
    panel->Parameter(QStringLiteral("Podmiot"))->SetText(QStringLiteral("Piąta"));
    m_window.show();
    EXPECT_EQ(panel->width(), wide(QStringLiteral("Piąta")));
}

TEST_F(StatusBar, VisibilityIsLoadedAndStoredUnderStatusKeyWidoczny)
{
    QMap<QString, QVariant> store{{QStringLiteral("StatusSerwerWidoczny"), QStringLiteral("0")},
                                  {QStringLiteral("StatusDostawcaWidoczny"), QStringLiteral("1")}};
    Panels->OnSetting = [&store](TParametrStatusu*, const QString& name, const QVariant& value, bool save) {
        if (save) {
            store[name] = value;
            return value;
        }
        return store.value(name, value);
    };
    Panels->PersistVisibility(false);
    EXPECT_FALSE(Panels->PanelBaza->Parameter(QStringLiteral("Serwer"))->IsVisible());
    EXPECT_TRUE(Panels->PanelBaza->Parameter(QStringLiteral("Dostawca"))->IsVisible());
    EXPECT_TRUE(Panels->PanelWybor->Parameter(QStringLiteral("Podmiot"))->IsVisible());
    EXPECT_FALSE(Panels->PanelWybor->Parameter(QStringLiteral("RozliczanieVAT"))->IsVisible());

    Panels->PanelWskazniki->Parameter(QStringLiteral("WTle"))->SetVisible(false);
    Panels->PersistVisibility(true);
    EXPECT_EQ(store.value(QStringLiteral("StatusWTleWidoczny")), QVariant(false));
    EXPECT_EQ(store.value(QStringLiteral("StatusPodmiotWidoczny")), QVariant(true));
    EXPECT_EQ(store.size(), 10);
}

TEST(StatusBarToday, TheDayIsFollowedByTheMonthInTheGenitive)
{
    const struct
    {
        QDate date;
        const char* text;
    } cases[] = {
        {QDate(2026, 1, 5), "5 stycznia 2026"},
        {QDate(2026, 2, 28), "28 lutego 2026"},
        {QDate(2025, 5, 1), "1 maja 2025"},
        {QDate(2026, 9, 30), "30 września 2026"},
        {QDate(2026, 12, 15), "15 grudnia 2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDayMonthYear(c.date), QString::fromUtf8(c.text));
}

TEST_F(StatusBar, EmptyDateGreysTheMonthPanelAndShowsToday)
{
    TPanelStatusuData* panel = Panels->PanelData;
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(panel->IsEnabled());
    EXPECT_TRUE(panel->Text().endsWith(QString::number(today.year())));
    panel->SetDate(TDateTime());
    EXPECT_FALSE(panel->IsEnabled());
    EXPECT_EQ(panel->Text(), QStringLiteral("Dziś: ") + FormatDayMonthYear(today));
    EXPECT_FALSE(panel->ContextPopup());
    for (const QAction* item : panel->Menu()->actions())
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    panel->SetDate(TDateTime(QDate(today.year(), 3, 1)));
    EXPECT_TRUE(panel->IsEnabled());
    EXPECT_EQ(panel->Text(), QStringLiteral("marzec ") + QString::number(today.year()));
}

TEST_F(StatusBar, AnEarlyDateWidensTheYearsAndColumnsHoldAtMostOneMonthListEach)
{
    TPanelStatusuData* panel = Panels->PanelData;
    const int last = QDate::currentDate().year();
    const int year = last - 25;
    panel->SetDate(TDateTime(QDate(year, 3, 1)));
    EXPECT_EQ(panel->FirstYear(), year);
    EXPECT_EQ(panel->LastYear(), last);
    const QStringList items = captions(panel->Menu());
    // No December of the year before (not in the list); January of the year after is there.
    EXPECT_FALSE(items.contains(QStringLiteral("grudzień ") + QString::number(year - 1)));
    EXPECT_TRUE(items.contains(QStringLiteral("styczeń ") + QString::number(year + 1)));
    // 13 month items, so the 26 years fill two columns of 13, each closed by an empty header.
    QStringList expected{QStringLiteral("Aktualny miesiąc /"), QStringLiteral("-")};
    for (int m = 1; m <= 12; ++m)
        expected.append(QLocale(QLocale::Polish).standaloneMonthName(m));
    expected.append(QStringLiteral("styczeń ") + QString::number(year + 1));
    expected << QStringLiteral("rok") << QStringLiteral("-");
    for (int y = year; y <= last; ++y) {
        expected.append(QString::number(y));
        if ((y - year) % 13 == 12)
            expected << QString() << QStringLiteral("-");
    }
    EXPECT_EQ(items, expected);
    EXPECT_EQ(expected.last(), QStringLiteral("-"));
}

TEST_F(StatusBar, MonthAndYearChoicesKeepTheOtherPartAndAskFirst)
{
    TPanelStatusuData* panel = Panels->PanelData;
    const int year = QDate::currentDate().year();
    panel->SetDate(TDateTime(QDate(year, 3, 1)));
    int changes = 0;
    bool allow = true;
    panel->OnChanging = [&allow](TPanelStatusuData*, const TDateTime&) { return allow; };
    panel->OnChange = [&changes](TPanelStatusuData*) { ++changes; };
    auto item = [panel](int group, int tag) -> QAction* {
        for (QAction* a : panel->Menu()->actions())
            if (a->property("group").toInt() == group && a->data().toInt() == tag)
                return a;
        return nullptr;
    };
    ASSERT_TRUE(item(1, 3)->isChecked());

    item(1, 3)->trigger(); // the month already chosen
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(item(1, 3)->isChecked());

    item(2, year - 1)->trigger(); // the year keeps the month
    EXPECT_EQ(panel->Date().Date(), QDate(year - 1, 3, 1));
    EXPECT_EQ(changes, 1);

    item(1, 0)->trigger(); // December of the year before
    EXPECT_EQ(panel->Date().Date(), QDate(year - 2, 12, 1));

    allow = false;
    item(1, 5)->trigger();
    panel->SetDate(TDateTime(QDate(year, 7, 1)));
    EXPECT_EQ(panel->Date().Date(), QDate(year - 2, 12, 1));
    EXPECT_TRUE(item(1, 12)->isChecked());
    EXPECT_EQ(changes, 2);
}

TEST(StatusBarTimes, MinutesAndSecondsLeaveTheHoursOut)
{
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {{0, "0:00"}, {40, "0:40"}, {75, "1:15"}, {3 * 3600 + 2 * 60 + 5, "2:05"}, {3599, "59:59"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatMinutesSeconds(c.seconds / 86400.0), QString::fromLatin1(c.text)) << c.seconds;
}

class ProgressEntries : public StatusBar
{
protected:
    ProgressEntries() : m_clock(TPostep::Clock)
    {
        TPostep::Clock = [this] { return m_now; };
    }
    ~ProgressEntries() override { TPostep::Clock = m_clock; }
    std::function<qint64()> m_clock;
    qint64 m_now = 1000;
};

TEST_F(ProgressEntries, EntriesAreSummedOnOneBar)
{
    TPanelStatusuPostep* panel = Panels->PanelPostep;
    EXPECT_EQ(panel->width(), 0);
    {
        auto first = panel->AddProgress(QStringLiteral("Eksport"), 20);
        auto second = panel->AddProgress(QStringLiteral("Wysyłka"), 40);
        first->SetPosition(10);
        second->SetPosition(30);
        EXPECT_EQ(panel->SumPosition(), 40);
        EXPECT_EQ(panel->SumMaximum(), 60);
        EXPECT_EQ(panel->width(), 150 + 16 + 4);
        EXPECT_EQ(captions(panel->Menu()), (QStringList{"Postęp zadań", "-", "Eksport", "Wysyłka"}));
        EXPECT_TRUE(panel->Menu()->actions()[0]->isVisible());
    }
    EXPECT_EQ(panel->RunCount(), 0);
    EXPECT_EQ(panel->SumMaximum(), 0);
    EXPECT_EQ(panel->width(), 0);
    EXPECT_EQ(captions(panel->Menu()), (QStringList{"Postęp zadań", "-"}));
    EXPECT_FALSE(panel->Menu()->actions()[0]->isVisible());
}

TEST_F(ProgressEntries, PositionsAreClampedAndStepsDefaultToOne)
{
    auto entry = Panels->PanelPostep->AddProgress(QStringLiteral("Eksport"), 5);
    entry->StepBy(0);
    EXPECT_EQ(entry->Position(), 1);
    entry->StepBy(3);
    entry->StepBy(3);
    EXPECT_EQ(entry->Position(), 5);
    entry->SetPosition(-2);
    EXPECT_EQ(entry->Position(), 0);
    entry->SetPosition(4);
    entry->SetMaximum(2);
    EXPECT_EQ(entry->Position(), 2);
    entry->SetMaximum(-1);
    EXPECT_EQ(entry->Maximum(), 0);
    EXPECT_EQ(entry->Position(), 0);
}

TEST_F(ProgressEntries, AnEntryWithoutMaximumIsListedButNotShown)
{
    TPanelStatusuPostep* panel = Panels->PanelPostep;
    auto entry = panel->AddProgress(QStringLiteral("Przygotowanie"), 0);
    EXPECT_EQ(panel->RunCount(), 1);
    EXPECT_FALSE(entry->MenuItem()->isVisible());
    EXPECT_EQ(panel->width(), 0);
    EXPECT_TRUE(panel->Menu()->actions()[0]->isVisible());
    entry->SetMaximum(3);
    EXPECT_TRUE(entry->MenuItem()->isVisible());
}

TEST_F(ProgressEntries, RemainingTimeFollowsThePaceSoFar)
{
    TPanelStatusuPostep* panel = Panels->PanelPostep;
    auto entry = panel->AddProgress(QStringLiteral("Eksport"), 10);
    m_now += 10000;
    EXPECT_EQ(entry->Remaining(), 0.0);
    entry->SetPosition(2);
    EXPECT_NEAR(entry->Remaining() * 86400.0, 40.0, 1e-6);
    EXPECT_NEAR(entry->Elapsed() * 86400.0, 10.0, 1e-6);
    EXPECT_EQ(FormatMinutesSeconds(entry->Remaining()), QStringLiteral("0:40"));
    EXPECT_NEAR(panel->LongestRemaining() * 86400.0, 40.0, 1e-6);
}

TEST_F(ProgressEntries, BarDrawingNeedsACanvas)
{
    EXPECT_THROW(DrawProgressBar(nullptr, 1, 1, 0, 0, QRect(0, 0, 150, 20)), Exception);
    QImage image(150, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawProgressBar(&painter, 60, 40, 0, 0, QRect(0, 0, 150, 20));
    painter.end();
    // Two thirds of the inner width filled in light red, the rest left white.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 159, 159));
    EXPECT_EQ(image.pixelColor(140, 3), Qt::white);
}

class WindowRegister : public StatusBar
{
protected:
    WindowRegister()
    {
        m_area = new QMdiArea(&m_window);
        m_window.setCentralWidget(m_area);
        m_window.show();
    }

    QWidget* open(const QString& caption)
    {
        auto* form = new QWidget;
        form->setWindowTitle(caption);
        QMdiSubWindow* frame = m_area->addSubWindow(form);
        frame->show();
        return form;
    }

    QMdiArea* m_area;
};

TEST_F(WindowRegister, WindowsGetTabsAndMenuItemsInTheirOrder)
{
    TPanelStatusuOkna* panel = Panels->PanelOkna;
    QWidget* first = open(QStringLiteral("Kontrahenci"));
    QWidget* second = open(QStringLiteral("Uwagi"));
    QWidget* third = open(QStringLiteral("Notatki"));
    panel->AddWindow(first, 0);
    panel->AddWindow(second, 1);
    panel->AddWindow(third, -1);
    panel->RefreshTabs(second);
    EXPECT_EQ(panel->Count(), 3);
    EXPECT_EQ(panel->Tabs()->currentIndex(), 1);
    EXPECT_EQ(panel->TabIcon(0), 0);
    EXPECT_EQ(panel->TabIcon(1), -1); // a blank picture is not drawn on the tab
    EXPECT_EQ(panel->TabIcon(2), -1);
    EXPECT_EQ(panel->FormAt(-1), nullptr);
    EXPECT_EQ(panel->FormAt(3), nullptr);
    EXPECT_EQ(panel->FormAt(2), third);
    // Each tab lies whole within the status bar's panel.
    for (int i = 0; i < panel->Tabs()->count(); ++i)
        EXPECT_LE(panel->Tabs()->tabRect(i).height(), panel->height()) << i;

    second->setWindowTitle(QStringLiteral("Uwagi standardowe"));
    panel->RefreshText();
    EXPECT_EQ(panel->Tabs()->tabText(1), QStringLiteral("Uwagi standardowe"));
    EXPECT_EQ(captions(panel->Menu()), (QStringList{"Kontrahenci", "Uwagi standardowe", "Notatki"}));

    panel->RemoveWindow(second);
    panel->RemoveWindow(second); // not registered any more: nothing happens
    EXPECT_EQ(panel->Count(), 2);
    EXPECT_EQ(panel->Tabs()->count(), 2);
    EXPECT_EQ(panel->FormAt(1), third);
    EXPECT_EQ(captions(panel->Menu()), (QStringList{"Kontrahenci", "Notatki"}));
}

TEST_F(WindowRegister, EveryNinthWindowStartsANewMenuColumn)
{
    TPanelStatusuOkna* panel = Panels->PanelOkna;
    for (int i = 0; i < 17; ++i)
        panel->AddWindow(open(QString::number(i)), -1);
    panel->RefreshText();
    QList<int> breaks;
    const QList<QAction*> items = panel->Menu()->actions();
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->property("barBreak").toBool())
            breaks.append(i);
    EXPECT_EQ(breaks, (QList<int>{8, 16}));
}

TEST_F(WindowRegister, ClickingTheActiveTabTogglesMaximisedAndNormal)
{
    TPanelStatusuOkna* panel = Panels->PanelOkna;
    QWidget* form = open(QStringLiteral("Kontrahenci"));
    QWidget* other = open(QStringLiteral("Uwagi"));
    panel->AddWindow(form, -1);
    panel->AddWindow(other, -1);
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    m_area->setActiveSubWindow(frame);
    panel->ActivateWindow(form, true);
    EXPECT_TRUE(frame->isMaximized());
    panel->ActivateWindow(form, true);
    EXPECT_FALSE(frame->isMaximized());

    // A minimised window that is not active comes back and becomes the active one.
    frame->showMinimized();
    m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(other->parentWidget()));
    panel->ActivateWindow(form, true);
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(m_area->currentSubWindow(), frame);
}

TEST_F(WindowRegister, ImageFunctionsNeedAList)
{
    EXPECT_THROW(IsImageIndexValid(nullptr, 0), Exception);
    EXPECT_TRUE(IsImageIndexValid(&m_windowIcons, 1));
    EXPECT_FALSE(IsImageIndexValid(&m_windowIcons, 2));
    EXPECT_FALSE(IsImageBlank(&m_windowIcons, 0));
    EXPECT_TRUE(IsImageBlank(&m_windowIcons, 1));
}

} // namespace
