#include <QWidget>

#include <gtest/gtest.h>

#include "platform/base/Context.h"

namespace {

TEST(Context, ForgetsAParentFormThatWasFreed)
{
    TContext context;
    auto* main = new QWidget;
    context.SetParentForm(main);
    EXPECT_EQ(context.GetParentForm(), main);
    delete main;
    EXPECT_EQ(context.GetParentForm(), nullptr);
}

} // namespace
