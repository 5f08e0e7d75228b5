// The information records of the current company and partner: the data commands with Ctrl held
// and a double click on a list's bottom panel show them in the record window, read for the
// current month.
#include <QCoreApplication>
#include <QDate>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Skylet.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "support/EntryBuilder.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class RecordInformation : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterContractors();
    }

    // The shown values of the named fields of the record window the next step opens. A window
    // that opens with no step queued fails the test.
    void ExpectRecord(const QStringList& fields, const QStringList& values)
    {
        Ui->QueueForm<TFmSkylet>([this, fields, values](TFmSkylet& window) {
            ++Shown;
            QStringList shown;
            for (const QString& field : fields)
                shown << window.Skylet->ValueOf(field);
            EXPECT_EQ(shown, values);
            window.reject();
        });
    }

    int Shown = 0;
};

TEST_F(RecordInformation, CtrlWithTheDataCommandsShowsTheCompanysAndThePartnersRecordNotTheirForms)
{
    const QDate month(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    EntryBuilder::Main(9001, Current.Company, month).Write(Db());
    EntryBuilder::Main(9002, Current.Company, month.addDays(3)).Write(Db());
    EntryBuilder::Main(9003, Current.Company, month.addMonths(-1)).Write(Db());
    EntryBuilder::Buffered(9004, Current.Company, month).Write(Db());

    Ui->Held = Qt::ControlModifier;
    ExpectRecord({"NAZWA", "NIP", "RODZAJ_EWIDENCJI", "PLATNIK_VAT", "ZAPISY_W_MIESIACU", "ZAPISY_W_BUFORZE",
                  "DATA_OSTATNIEGO_ZAPISU"},
                 {"Pierwsza", "5260001246", "Księga przychodów i rozchodów", "Tak", "2", "1",
                  month.addDays(3).toString(Qt::ISODate)});
    RunCommand(QStringLiteral("mDaneFirmy"));
    EXPECT_EQ(Shown, 1);

    Window->SwitchContext(1, Current.Partner, true);
    ASSERT_EQ(Ctx->GetState(), TContext::Partner);
    ExpectRecord({"NAZWISKO", "IMIE_1", "FIRMY"}, {"Pierwszaowski", "Jan", "Pierwsza"});
    RunCommand(QStringLiteral("mDaneOsobowe"));
    EXPECT_EQ(Shown, 2);
    Ui->Held = {};
    EXPECT_TRUE(Ui->Messages().isEmpty()) << Ui->Messages().join(u'\n').toStdString();
}

TEST_F(RecordInformation, ADoubleClickOnAListsBottomPanelShowsTheCompany)
{
    RunCommand(QStringLiteral("mKontrahenci"));
    TFKontrahentB* list = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (auto* found = qobject_cast<TFKontrahentB*>(window))
            list = found;
    ASSERT_NE(list, nullptr);
    const auto doubleClick = [list] {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(list->PanelDn, &event);
    };
    ExpectRecord({"ID_FIRMY", "NAZWA"}, {QString::number(Current.Company), "Pierwsza"});
    doubleClick();
    EXPECT_EQ(Shown, 1);

    EXPECT_TRUE(Ui->Messages().isEmpty()) << Ui->Messages().join(u'\n').toStdString();
}

TEST_F(RecordInformation, AnIdOfNoRecordShowsAnEmptyWindowAndOtherKindsOrContextsNone)
{
    Ui->QueueForm<TFmSkylet>([this](TFmSkylet& window) {
        ++Shown;
        EXPECT_EQ(window.Skylet->rowCount(), 0);
        window.reject();
    });
    PokazInfoObiektu(3, 987654);
    EXPECT_EQ(Shown, 1);
    // Kinds other than a partner and a company show nothing; the current company's record shows
    // only in a company's context.
    PokazInfoObiektu(18, Current.Company);
    for (int state : {TContext::Empty, TContext::Partner})
        PokazInfoAktualnejFirmy(3, state, nullptr);
    PokazInfoAktualnejFirmy(1, TContext::Company, nullptr);
    EXPECT_EQ(Shown, 1);
}

} // namespace
