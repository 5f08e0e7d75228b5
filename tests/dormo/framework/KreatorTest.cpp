// The page wizard: the default page order, steps refused by their events, "Anuluj" and
// "Zakończ" while an event runs, and the final page's buttons and keys.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/framework/Kreator.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class ThreePageKreator : public TFKreator
{
public:
    ThreePageKreator()
    {
        pages = {AddPage(QStringLiteral("Dane firmy")), AddPage(QStringLiteral("Adres")), AddPage(QString())};
        OnWyjscieZeStrony = [this](TFKreator*) { log.append(QStringLiteral("wyjście %1").arg(current())); };
        const TNotifyEvent neighbours = OnWejscieNaStrone;
        OnWejscieNaStrone = [this, neighbours](TFKreator* sender) {
            neighbours(sender);
            log.append(QStringLiteral("wejście %1").arg(current()));
        };
    }
    int current() const { return int(pages.indexOf(StronaBiezaca())) + 1; }
    void Press(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(this, &event);
    }
    QList<QWidget*> pages;
    QStringList log;
};

class KreatorTest : public FreshDatabase
{
};

TEST_F(KreatorTest, ThreePagesWalkInOrderAndTheLastIsFinal)
{
    ThreePageKreator k;
    struct Expected
    {
        bool back, forward, finish, cancel, final;
        const char* backHint;
        const char* forwardHint;
        const char* title;
    };
    const Expected pages[] = {
        {false, true, false, true, false, "", "Idź do: Adres", "Dane firmy"},
        {true, true, false, true, false, "Idź do: Dane firmy", "", "Adres"}, // the third page has no caption
        {true, false, true, false, true, "Idź do: Adres", "", ""},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const Expected& e = pages[i];
        EXPECT_EQ(k.current(), i + 1);
        EXPECT_EQ(k.Wroc->isEnabled(), e.back);
        EXPECT_EQ(k.Dalej->isEnabled(), e.forward);
        EXPECT_EQ(k.Zakoncz->isEnabled(), e.finish);
        EXPECT_EQ(k.Anuluj->isEnabled(), e.cancel);
        EXPECT_EQ(k.BAnuluj->isEnabled(), e.cancel);
        EXPECT_EQ(k.StronaKoncowa(), e.final);
        EXPECT_EQ(k.Wroc->property("Hint").toString(), QString::fromUtf8(e.backHint));
        EXPECT_EQ(k.Dalej->property("Hint").toString(), QString::fromUtf8(e.forwardHint));
        EXPECT_EQ(k.LName->text(), QString::fromUtf8(e.title));
        // F9 belongs to exactly one of "Dalej" and "Zakończ", and the button carries that one.
        QAction* f9 = e.final ? k.Zakoncz : k.Dalej;
        EXPECT_EQ(f9->shortcut(), QKeySequence(Qt::Key_F9));
        EXPECT_TRUE((e.final ? k.Dalej : k.Zakoncz)->shortcut().isEmpty());
        EXPECT_EQ(k.BDalej->defaultAction(), f9);
        k.Dalej->trigger();
    }
    EXPECT_EQ(k.Kierunek(), DoPrzodu);
    k.Wroc->trigger();
    EXPECT_EQ(k.Kierunek(), DoTylu);
    EXPECT_EQ(k.log, (QStringList{"wyjście 1", "wejście 2", "wyjście 2", "wejście 3", "wyjście 3", "wejście 2"}));
}

TEST_F(KreatorTest, ARefusedStepKeepsThePageAndFiresNoPageEvent)
{
    ThreePageKreator k;
    int asked = 0;
    k.OnProbaKrokuDoPrzodu = [&asked](TFKreator*, bool& JestOk) {
        ++asked;
        JestOk = false;
    };
    k.Press(Qt::Key_F9);
    k.Dalej->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(k.current(), 1);
    EXPECT_TRUE(k.log.isEmpty());
}

TEST_F(KreatorTest, FinishingOrCancellingWhileAnEventRunsOnlyAsksItToStop)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Anuluj" : "Zakończ");
        ThreePageKreator k;
        bool stopAsked = false;
        int finishAsked = 0;
        k.OnZakoncz = [&finishAsked](TFKreator*, bool&) { ++finishAsked; };
        k.OnProbaKrokuDoPrzodu = [&](TFKreator* sender, bool& JestOk) {
            EXPECT_TRUE(sender->ZdarzenieWTrakcie());
            EXPECT_FALSE(sender->PrzerwacOperacje());
            // The user presses a button while the handler still works.
            cancel ? k.BAnuluj->click() : k.ZakonczExecute();
            stopAsked = sender->PrzerwacOperacje();
            JestOk = !stopAsked;
        };
        Ui->QueueForm<ThreePageKreator>([&](ThreePageKreator& form) {
            form.Dalej->trigger();
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.current(), 1);
            EXPECT_FALSE(form.ZdarzenieWTrakcie());
            form.Press(Qt::Key_Escape); // now it closes
        });
        EXPECT_EQ(k.ShowModal(), mrCancel);
        EXPECT_TRUE(stopAsked);
        EXPECT_EQ(finishAsked, 0);
    }
}

TEST_F(KreatorTest, OnTheFinalPageF9FinishesAndEscDoesNothing)
{
    ThreePageKreator k;
    int cancelAsked = 0;
    int finishAsked = 0;
    k.OnAnuluj = [&cancelAsked](TFKreator*, bool&) { ++cancelAsked; };
    k.OnZakoncz = [&finishAsked](TFKreator*, bool& JestOk) { JestOk = ++finishAsked > 1; };
    Ui->QueueForm<ThreePageKreator>([](ThreePageKreator& form) {
        form.Press(Qt::Key_F9);
        form.Press(Qt::Key_F9);
        ASSERT_TRUE(form.StronaKoncowa());
        form.Press(Qt::Key_Escape);
        form.reject(); // the window's own close request
        EXPECT_TRUE(form.isVisible());
        form.Press(Qt::Key_F9); // refused by OnZakoncz
        EXPECT_TRUE(form.isVisible());
        form.Press(Qt::Key_F9);
    });
    EXPECT_EQ(k.ShowModal(), mrOk);
    EXPECT_EQ(cancelAsked, 0);
    EXPECT_EQ(finishAsked, 2);
    // Leaving the final page is announced before each finish request.
    EXPECT_EQ(k.log.count(QStringLiteral("wyjście 3")), 2);
}

TEST_F(KreatorTest, CancellingIsAskedAndCanBeSwitchedOff)
{
    ThreePageKreator k;
    k.SetAnulujDostepne(false);
    EXPECT_FALSE(k.BAnuluj->isEnabled());
    k.SetAnulujDostepne(true);
    bool allow = false;
    k.OnAnuluj = [&allow](TFKreator*, bool& JestOk) { JestOk = allow; };
    Ui->QueueForm<ThreePageKreator>([&allow](ThreePageKreator& form) {
        form.BAnuluj->click();
        EXPECT_TRUE(form.isVisible());
        allow = true;
        form.BAnuluj->click();
    });
    EXPECT_EQ(k.ShowModal(), mrCancel);
}

} // namespace
