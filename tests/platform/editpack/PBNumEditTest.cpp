// The amount edit shows the value it keeps, in Polish, with its decimals, whatever it showed before.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "platform/editpack/PBNumEdit.h"

namespace {

// One step on an edit, then the text it must show.
struct Step
{
    enum Kind { Value, Decimals, Typed } kind;
    double value;
    const char* typed;
    QString shown;
};

TEST(PBNumEdit, ShowsTheValueItKeepsAfterEachChange)
{
    const QString nbsp = QStringLiteral("\u00a0");
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"a value, then the same value over text typed and left",
         {{Step::Value, 12345.5, nullptr, QStringLiteral("12") + nbsp + QStringLiteral("345,50")},
          {Step::Typed, 0, "abc", QStringLiteral("abc")},
          {Step::Value, 12345.5, nullptr, QStringLiteral("12") + nbsp + QStringLiteral("345,50")}}},
        {"the same value shown with other decimals",
         {{Step::Value, 2.25, nullptr, QStringLiteral("2,25")},
          {Step::Decimals, 4, nullptr, QStringLiteral("2,2500")},
          {Step::Value, 2.25, nullptr, QStringLiteral("2,2500")},
          {Step::Decimals, 0, nullptr, QStringLiteral("2")}}},
        {"values back and forth",
         {{Step::Value, 1, nullptr, QStringLiteral("1,00")},
          {Step::Value, 0, nullptr, QStringLiteral("0,00")},
          {Step::Value, 1, nullptr, QStringLiteral("1,00")},
          {Step::Value, 0.004, nullptr, QStringLiteral("0,00")},
          {Step::Value, -7, nullptr, QStringLiteral("-7,00")}}},
    };
    for (const auto& [what, steps] : cases) {
        SCOPED_TRACE(what);
        TPBNumEdit edit;
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Value: edit.SetValue(step.value); break;
            case Step::Decimals: edit.SetDecimals(int(step.value)); break;
            case Step::Typed: edit.setText(QString::fromLatin1(step.typed)); break;
            }
            EXPECT_EQ(edit.text(), step.shown);
        }
    }
}

TEST(PBNumEdit, NegativeZeroShowsAsItDoesInAFreshEdit)
{
    TPBNumEdit fresh;
    fresh.SetValue(-0.0);
    TPBNumEdit used;
    used.SetValue(0.0);
    used.SetValue(-0.0);
    EXPECT_EQ(used.text(), fresh.text());
    used.SetValue(0.0);
    TPBNumEdit zero;
    EXPECT_EQ(used.text(), zero.text());
}

} // namespace
