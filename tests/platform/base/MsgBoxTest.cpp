#include <functional>

#include <gtest/gtest.h>

#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

namespace {

struct BoxCall
{
    const char* name;
    std::function<void(const QString&)> show;
    QString caption;
    int flags;
};

void PrintTo(const BoxCall& c, std::ostream* os)
{
    *os << c.name;
}

class MsgBoxFamily : public ::testing::TestWithParam<BoxCall>
{
};

TEST_P(MsgBoxFamily, ShowsItsKindOfBoxThroughTheUiService)
{
    ScriptedUi ui;
    if (BoxAnswers(GetParam().flags).size() > 1)
        ui.QueueAnswer(QStringLiteral("Treść"), IDYES);
    else
        ui.ExpectMessage(QStringLiteral("Treść"));
    GetParam().show(QStringLiteral("Treść\nw dwóch liniach"));

    ASSERT_EQ(ui.Requests().size(), 1);
    const ScriptedUi::Shown& shown = ui.Requests().first();
    EXPECT_EQ(shown.kind, UiKind::MessageBox);
    EXPECT_EQ(shown.text, QStringLiteral("Treść\nw dwóch liniach"));
    EXPECT_EQ(shown.caption, GetParam().caption);
    EXPECT_EQ(shown.flags, GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MsgBoxFamily,
    ::testing::Values(BoxCall{"Alert", MsgBoxAlert, QStringLiteral("Uwaga!"), MB_OK | MB_ICONWARNING},
                      BoxCall{"Stop", MsgBoxStop, QStringLiteral("Błąd"), MB_OK | MB_ICONSTOP},
                      BoxCall{"YesNo", [](const QString& text) { MsgBoxYesNo(text); },
                              QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION},
                      BoxCall{"Plain",
                              [](const QString& text) {
                                  MsgBox(text, QStringLiteral("Pytanie"),
                                         MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, 1234);
                              },
                              QStringLiteral("Pytanie"), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2}),
    [](const ::testing::TestParamInfo<BoxCall>& param) { return std::string(param.param.name); });

TEST(MsgBoxAnswers, ReachTheCaller)
{
    ScriptedUi ui;
    ui.QueueAnswer(QStringLiteral("Czy kontynuować?"), IDYES);
    ui.QueueAnswer(QStringLiteral("Czy kontynuować?"), IDNO);
    ui.QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDCANCEL);
    EXPECT_TRUE(MsgBoxYesNo(QStringLiteral("Czy kontynuować?")));
    EXPECT_FALSE(MsgBoxYesNo(QStringLiteral("Czy kontynuować?")));
    EXPECT_EQ(MsgBox(QStringLiteral("Czy chcesz zapisać zmiany ?"), QStringLiteral("Pytanie"), 291),
              IDCANCEL);
}

} // namespace
