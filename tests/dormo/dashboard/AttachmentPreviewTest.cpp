// The automatic attachment preview of the main window: the delay, switching off, a failing
// preview, and each user's own choice. The timer's handler is run by the tests.
#include <QTimer>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/dashboard/AttachmentPreview.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class AttachmentPreviewTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        m_previewer = TAttachmentPreview::SetPreviewer([this](int id) {
            if (Fails)
                throw Exception(QStringLiteral("Biblioteka usług nie jest dostępna"));
            Shown.append(id);
        });
        Window = std::make_unique<TFMain>();
        TFMain::FirstActivation = false;
    }
    void TearDown() override
    {
        Window.reset();
        TAttachmentPreview::SetPreviewer(m_previewer);
        FreshDatabase::TearDown();
    }
    QVariant StoredChoice(int user)
    {
        return TOpcjeSystemowe::OdczytajOpcje(QStringLiteral("AutoPodgladZalacznika"), QVariant(), 1, 0, 0, user);
    }
    // What a list does when its selected row changes.
    void SelectRow(int id)
    {
        if (Window->GetAutoPreviewAttachment())
            Window->ScheduleAttachmentPreview(id);
    }

    std::unique_ptr<TFMain> Window;
    QList<int> Shown;
    bool Fails = false;

private:
    TAttachmentPreview::TPreviewer m_previewer;
};

TEST_F(AttachmentPreviewTest, QuickSelectionChangesPreviewOnlyTheLastRow)
{
    EXPECT_FALSE(Window->GetAutoPreviewAttachment());
    Window->SetAutoPreviewAttachment(true);
    EXPECT_EQ(StoredChoice(kAdministrator).toInt(), 1);
    for (int id = 1; id <= 10; ++id)
        SelectRow(id);
    EXPECT_TRUE(Window->OpenPreviewAttachmentTimer->isActive());
    EXPECT_EQ(Window->OpenPreviewAttachmentTimer->interval(), 400);
    Window->OpenPreviewAttachmentTimerTimer();
    EXPECT_EQ(Shown, QList<int>{10});
    EXPECT_FALSE(Window->OpenPreviewAttachmentTimer->isActive());

    SelectRow(11);
    Window->SetAutoPreviewAttachment(false);
    EXPECT_FALSE(Window->OpenPreviewAttachmentTimer->isActive());
    EXPECT_EQ(StoredChoice(kAdministrator).toInt(), 0);
    SelectRow(12);
    EXPECT_FALSE(Window->OpenPreviewAttachmentTimer->isActive());
}

// A failing preview switches the option off for the user without a message; another user
// keeps a choice of his own.
TEST_F(AttachmentPreviewTest, AFailureSwitchesThePreviewOffAndEachUserHasHisOwnChoice)
{
    Window->SetAutoPreviewAttachment(true);
    Fails = true;
    SelectRow(5);
    Window->OpenPreviewAttachmentTimerTimer();
    EXPECT_FALSE(Window->GetAutoPreviewAttachment());
    EXPECT_EQ(StoredChoice(kAdministrator).toInt(), 0);
    SelectRow(6);
    EXPECT_FALSE(Window->OpenPreviewAttachmentTimer->isActive());
    EXPECT_TRUE(NewLogLines().join(u'\n').contains(QStringLiteral("Biblioteka usług nie jest dostępna")));

    Fails = false;
    Window->SetAutoPreviewAttachment(true);
    TAktualnyUzytkownik::ID = kAdministrator + 1;
    EXPECT_FALSE(Window->GetAutoPreviewAttachment());
    Window->SetAutoPreviewAttachment(true);
    Window->SetAutoPreviewAttachment(false);
    TAktualnyUzytkownik::ID = kAdministrator;
    EXPECT_TRUE(Window->GetAutoPreviewAttachment());
    EXPECT_EQ(StoredChoice(kAdministrator + 1).toInt(), 0);
}

// Without the common service library the preview of a company's entry goes off, quietly: the
// reason is in the event log.
TEST_F(AttachmentPreviewTest, WithoutTheLibraryThePreviewGoesOff)
{
    TAttachmentPreview::SetPreviewer(nullptr);
    Ctx->SetState(TContext::Company);
    Window->SetAutoPreviewAttachment(true);
    SelectRow(3);
    Window->OpenPreviewAttachmentTimerTimer();
    EXPECT_FALSE(Window->GetAutoPreviewAttachment());
    EXPECT_TRUE(NewLogLines().join(u'\n').contains(QStringLiteral("Brak zainstalowanej biblioteki Qnt.Velmo.Common.ExportedAPI.")));
}

} // namespace
