// The forms engine's binding: every entry points at the program's own engine once it is loaded,
// each load starts an empty form, and a fresh program has none bound.
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "dormo/core/FormsLibrary.h"
#include "dormo/core/Globals.h"
#include "support/FormFiles.h"
#include "support/QtPrinters.h"

namespace {

class FormsLibrary : public ::testing::Test
{
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }

    // Name=value of everything formsGetValue gives until the end, modules as [name].
    static QString readAll()
    {
        QStringList read;
        QString name;
        QString value;
        int step;
        while ((step = formsGetValue(name, value)) != 4)
            read << (step == 1 ? u'[' + value + u']' : name + u'=' + value);
        return read.join(u' ');
    }
};

TEST_F(FormsLibrary, LoadingBindsEveryEntryInProcessAndEachLoadStartsAnEmptyForm)
{
    EXPECT_EQ(formsAddModule, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(formfiles::WriteTestForms(dir.path()));
    QWidget window;
    auto* parent = new QWidget(&window);
    LoadFormsLibrary(parent);
    const bool bound[] = {formsInit != nullptr,        formsFinish != nullptr,
                          formsAddModule != nullptr,   formsAddValue != nullptr,
                          formsSetConnectionType != nullptr, formsSetCountProcedureName != nullptr,
                          formsSetStoreConfigProcedureName != nullptr, formsRunForms != nullptr,
                          formsGetValue != nullptr,    formsRunPrint != nullptr,
                          getXML != nullptr,           formsAddMessage != nullptr,
                          formsGetMessage != nullptr,  formsSetContext != nullptr,
                          formsSetProjectsPath != nullptr, formsSetConfigPath != nullptr,
                          formsSetBCBExternalProcedure != nullptr};
    for (const bool b : bound)
        EXPECT_TRUE(b);

    formsSetProjectsPath(dir.path());
    formsAddModule(QStringLiteral("TEST-1"));
    formsAddValue(QStringLiteral("P_10"), QStringLiteral("12.50"));
    EXPECT_EQ(readAll(), QStringLiteral("[TEST-1] P_10=12.50"));

    LoadFormsLibrary(parent);
    EXPECT_EQ(readAll(), QString());
    QString texts[8];
    EXPECT_EQ(formsGetMessage(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7]), 4);
}

} // namespace
