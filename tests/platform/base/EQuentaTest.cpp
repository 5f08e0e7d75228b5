#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "platform/base/UiService.h"
#include "platform/quenta/EQuenta.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"

namespace {

// An editor with a nested tab on its second page, the shape of the program's larger forms.
class EditForm : public ::testing::Test
{
protected:
    EditForm()
    {
        auto* layout = new QVBoxLayout(&form);
        tabs = new QTabWidget(&form);
        layout->addWidget(tabs);
        first = new QWidget;
        firstEdit = new QLineEdit(first);
        tabs->addTab(first, QStringLiteral("&1) Dane kontrahenta"));
        second = new QWidget;
        auto* secondLayout = new QVBoxLayout(second);
        inner = new QTabWidget(second);
        secondLayout->addWidget(inner);
        inner->addTab(new QWidget, QStringLiteral("Ogólne"));
        innerPage = new QWidget;
        nip = new QLineEdit(innerPage);
        inner->addTab(innerPage, QStringLiteral("Podatki"));
        tabs->addTab(second, QStringLiteral("&5) Jednostki podrzędne i nadrzędna"));
        form.show();
        firstEdit->setFocus();
    }

    ScriptedUi ui;
    QDialog form;
    QTabWidget* tabs;
    QWidget* first;
    QLineEdit* firstEdit;
    QWidget* second;
    QTabWidget* inner;
    QWidget* innerPage;
    QLineEdit* nip;
};

TEST_F(EditForm, ShowingARefusalAtAControlTellsTheUserThenShowsAndFocusesIt)
{
    ui.ExpectMessage(QStringLiteral("Proszę podać prawidłowy numer NIP!"));
    try {
        throw EQuenta(nip, second, QStringLiteral("Proszę podać prawidłowy numer NIP!"));
    } catch (const Exception& e) {
        const auto* refusal = dynamic_cast<const EQuenta*>(&e);
        ASSERT_NE(refusal, nullptr);
        refusal->Show();
    }

    EXPECT_EQ(ui.Messages(), QStringList{QStringLiteral("Proszę podać prawidłowy numer NIP!")});
    EXPECT_EQ(ui.Requests().first().caption, QStringLiteral("Uwaga!"));
    EXPECT_EQ(tabs->currentWidget(), second);
    EXPECT_EQ(inner->currentWidget(), innerPage);
    EXPECT_EQ(form.focusWidget(), nip);
}

TEST_F(EditForm, AnEmptyRefusalShowsNothingButStillBringsItsPageForward)
{
    EQuenta(nullptr, second, QString()).Show();
    EQuenta().Show();

    EXPECT_TRUE(ui.Requests().isEmpty());
    EXPECT_EQ(tabs->currentWidget(), second);
}

TEST_F(EditForm, ARefusalOutlivingItsControlStillShowsItsText)
{
    EQuenta refusal(nip, innerPage, QStringLiteral("Błędny NIP"), QStringLiteral("Sprawdź cyfrę kontrolną"));
    ui.ExpectMessage(QStringLiteral("Błędny NIP"));
    delete innerPage;
    refusal.Show();

    EXPECT_EQ(refusal.Control(), nullptr);
    EXPECT_EQ(ui.Messages(), QStringList{QStringLiteral("Błędny NIP\nSprawdź cyfrę kontrolną")});
}

TEST(EQuentaException, RecordsWhereItWasRaised)
{
    const int line = __LINE__ + 1;
    const EQuenta refusal(QStringLiteral("Podaj nazwę banku"));
    EXPECT_EQ(refusal.SourceFile(), QStringLiteral("EQuentaTest.cpp"));
    EXPECT_EQ(refusal.SourceLine(), line);
    const EQuenta atControl(nullptr, nullptr, QStringLiteral("Podaj numer banku"));
    EXPECT_EQ(atControl.SourceLine(), line + 3);
}

} // namespace
