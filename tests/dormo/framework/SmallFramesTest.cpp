// The small frames and simple windows: the integer field with its bounds, the info box's layout,
// the yes/no picture, the simple window and list window bases, and the marks of calendar days.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/framework/DatePickerDayMetricsEx.h"
#include "dormo/framework/FrInfoBox.h"
#include "dormo/framework/FrSpinEdit.h"
#include "dormo/framework/SimpleBrowserTemplate.h"
#include "dormo/framework/YesNoIconFr.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class SmallFramesTest : public FreshDatabase
{
};

void Focus(QWidget* widget, bool in)
{
    QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

TEST_F(SmallFramesTest, TheIntegerFieldKeepsItsValueWithinItsBounds)
{
    TFrSpinEdit spin;
    spin.Init(6, 20, 1, 0);
    EXPECT_EQ(spin.GetValue(), 0); // the value it already has is not clamped
    spin.SetValue(3);
    EXPECT_EQ(spin.GetValue(), 6);
    EXPECT_EQ(spin.Edit->text(), QStringLiteral("6"));

    spin.Init(1, 365, 1, 364);
    struct Case
    {
        int from;
        bool up;
        int to;
    };
    for (const Case c : {Case{364, true, 365}, Case{365, true, 365}, Case{2, false, 1}, Case{1, false, 1}}) {
        SCOPED_TRACE(c.from);
        spin.SetValue(c.from);
        c.up ? spin.UpDownUp->click() : spin.UpDownDown->click();
        EXPECT_EQ(spin.GetValue(), c.to);
        EXPECT_EQ(spin.Edit->text(), QString::number(c.to));
    }
    // The arrow keys in the edit step too.
    spin.SetValue(100);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(spin.Edit, &up);
    EXPECT_EQ(spin.GetValue(), 101);
}

TEST_F(SmallFramesTest, TypedValuesStandWhileTypingAndAreClampedOnLeaving)
{
    TFrSpinEdit spin;
    spin.Init(1, 365, 1, 10);
    Focus(spin.Edit, true);
    EXPECT_EQ(spin.Edit->selectedText(), QStringLiteral("10"));
    Type(spin.Edit, QStringLiteral("400"));
    EXPECT_EQ(spin.GetValue(), 400);
    EXPECT_EQ(spin.Edit->text(), QStringLiteral("400"));
    Focus(spin.Edit, false);
    EXPECT_EQ(spin.GetValue(), 365);
    EXPECT_EQ(spin.Edit->text(), QStringLiteral("365"));

    Focus(spin.Edit, true);
    Type(spin.Edit, QStringLiteral("12a"));
    EXPECT_EQ(spin.GetValue(), 0);
    EXPECT_EQ(spin.Edit->text(), QStringLiteral("0"));
    Focus(spin.Edit, false);
    EXPECT_EQ(spin.GetValue(), 1);
}

TEST_F(SmallFramesTest, TheInfoBoxGivesTheTextTheRoomRightOfTheTitle)
{
    TInfoBoxFr box;
    box.resize(349, 94);
    box.SetMessage(QStringLiteral("Uwaga"), QStringLiteral("Dane firmy zostaną przepisane do nowego roku."));
    box.lbTytul->resize(31, box.lbTytul->height());
    box.ArrangeLabels();
    EXPECT_EQ(box.lbTytul->x(), 20);
    EXPECT_EQ(box.lbTytul->y(), (94 - box.lbTytul->height()) / 2);
    EXPECT_EQ(box.lbTresc->geometry(), QRect(71, 11, 258, 72));
}

TEST_F(SmallFramesTest, TheYesNoPictureIsNeutralUntilFirstSet)
{
    TFrYesNoIcon icon;
    EXPECT_FALSE(icon.shNone->isHidden());
    EXPECT_TRUE(icon.ImageCheck->isHidden());
    EXPECT_TRUE(icon.ImageUncheck->isHidden());
    icon.SetChecked(false);
    EXPECT_TRUE(icon.shNone->isHidden());
    EXPECT_FALSE(icon.ImageUncheck->isHidden());
    EXPECT_TRUE(icon.ImageCheck->isHidden());
    icon.SetChecked(true);
    EXPECT_TRUE(icon.IsChecked());
    EXPECT_FALSE(icon.ImageCheck->isHidden());
    EXPECT_TRUE(icon.ImageUncheck->isHidden());
}

TEST_F(SmallFramesTest, TheSimpleListWindowReadsItsRowsWhenShownAndKeepsItsLayoutWhenClosed)
{
    Db().Exec(QStringLiteral("insert into KP_UWAGI (Akronim, Tekst) values ('ALFA', 'a'), ('BETA', 'b')"));
    TSimpleBrowserTemplate window;
    window.TitleLabel->setText(QStringLiteral("Historia weryfikacji"));
    window.DataSet->SqlSource = QStringLiteral("select ID, Akronim from KP_UWAGI");
    window.DataSet->SqlOrder = QStringLiteral("Akronim");
    window.DataSet->SqlMainID = QStringLiteral("ID");
    window.DBGrid->AddCol(QStringLiteral("Akronim"), QStringLiteral("Akronim"), 140);
    window.DBGrid->IniSection = QStringLiteral("SimpleBrowserTest");
    EXPECT_FALSE(window.PhotoAction->isEnabled());
    Ui->QueueForm<TSimpleBrowserTemplate>([](TSimpleBrowserTemplate& form) {
        ASSERT_TRUE(form.DBGrid->Initialized());
        EXPECT_EQ(form.DBGrid->Model()->rowCount(), 2);
        EXPECT_EQ(form.DBGrid->CurrentValue(QStringLiteral("Akronim")).toString(), QStringLiteral("ALFA"));
        form.DBGrid->Columns()[0].Width = 90;
        form.DBGrid->ColumnsChanged();
        form.CloseButton->click();
    });
    EXPECT_EQ(window.ShowModal(), QDialog::Rejected);

    TSimpleBrowserTemplate again;
    again.DataSet->SqlSource = window.DataSet->SqlSource;
    again.DataSet->SqlOrder = window.DataSet->SqlOrder;
    again.DataSet->SqlMainID = window.DataSet->SqlMainID;
    again.DBGrid->AddCol(QStringLiteral("Akronim"), QStringLiteral("Akronim"), 140);
    again.DBGrid->IniSection = QStringLiteral("SimpleBrowserTest");
    again.DBGrid->Load();
    EXPECT_EQ(again.DBGrid->Columns()[0].Width, 90);
}

TEST_F(SmallFramesTest, CalendarDaysAreMarkedBoldAndColouredOneByOne)
{
    QCalendarWidget calendar;
    calendar.setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
    const QDate withRates(2026, 3, 10);
    {
        TDatePickerDayMetricsEx day(&calendar, withRates);
        day.Font()->SetBold(true);
        day.SetForeColor(Qt::darkGreen);
    }
    EXPECT_EQ(calendar.dateTextFormat(withRates).fontWeight(), QFont::Bold);
    EXPECT_EQ(calendar.dateTextFormat(withRates).foreground().color(), QColor(Qt::darkGreen));
    EXPECT_NE(calendar.dateTextFormat(withRates.addDays(1)).fontWeight(), QFont::Bold);
    {
        TDatePickerDayMetricsEx day(&calendar, withRates);
        day.Font()->SetBold(false);
    }
    EXPECT_EQ(calendar.dateTextFormat(withRates).fontWeight(), QFont::Normal);
    EXPECT_EQ(calendar.dateTextFormat(withRates).foreground().color(), QColor(Qt::darkGreen));

    struct Case
    {
        QCalendarWidget* calendar;
        QDate day;
        const char* message;
    };
    for (const Case& c : {Case{nullptr, withRates, "Can't get DatePicker day metric font dispatch!"},
                          Case{&calendar, QDate(), "Can't get DatePicker day metric font dispatch!"},
                          Case{&calendar, QDate(2027, 1, 4), "Can't get DatePicker day metric picture dispatch!"}}) {
        SCOPED_TRACE(c.message);
        try {
            TDatePickerDayMetricsEx day(c.calendar, c.day);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QString::fromLatin1(c.message));
        }
    }

    // A calendar gone while its day is being drawn: the colour is dropped quietly, the font is not.
    auto* gone = new QCalendarWidget;
    TDatePickerDayMetricsEx day(gone, QDate::currentDate());
    delete gone;
    EXPECT_NO_THROW(day.SetForeColor(Qt::red));
    EXPECT_THROW(day.Font()->SetBold(true), Exception);
}

} // namespace
