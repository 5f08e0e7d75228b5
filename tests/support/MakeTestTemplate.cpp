// Makes the template database of a test run before its cases start (see FreshDatabase.cpp): on
// SQLite a file in the build tree, named after the schema it holds, kept while the schema stays
// the same; on PostgreSQL the server's template database of the run.
#include <gtest/gtest.h>

#include "support/FreshDatabase.h"
#include "support/ScriptedUi.h"

TEST(TestTemplate, IsMadeFromThisBuildsSchema)
{
    ScriptedUi ui;
    EXPECT_TRUE(PrepareTestTemplate());
}
