// Every editor and dialog of the program on the smallest screen it is made for (1366 x 768):
// opened as the program opens it, it lies on the screen whole and its buttons can be pressed; a
// list window likewise lies in the main window's work area.
#include <QAbstractButton>
#include <QDialog>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <gtest/gtest.h>

#include "app/ProgramMain.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/companies/Firma.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/currencies/PobierzKursyWalut.h"
#include "dormo/framework/Browser.h"
#include "dormo/mainwindow/Main.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/Exception.h"
#include "support/LocalHttpServer.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class FormsFitTheScreen : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterProgramWindows();
        SignedInCompany::SetUp();
        // Rate tables a form misses are asked of this local server, which has none.
        ASSERT_TRUE(Nbp.Start());
        TOpcjeSystemowe::ZapiszOpcje(dormo::currencies::NbpAddressOption, Nbp.BaseUrl().toString() + QStringLiteral("/api/"),
                                     TOpcjeSystemowe::KindText, TOpcjeSystemowe::ScopeProgram, 0, 0);
    }
    TLocalHttpServer Nbp;

    // Checks the form as it is shown: inside the screen, and every button outside its scrolled
    // controls (the bottom row, the title strip) inside the screen too.
    static void CheckOnScreen(QDialog& form, const QString& name)
    {
        SCOPED_TRACE(name.toStdString());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        ASSERT_EQ(screen.size(), QSize(1366, 768));
        EXPECT_TRUE(screen.contains(form.frameGeometry()))
            << "the window lies at " << form.frameGeometry().x() << "," << form.frameGeometry().y() << " size "
            << form.frameGeometry().width() << "x" << form.frameGeometry().height();
        int buttons = 0;
        for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(&form))
                continue;
            bool scrolled = false;
            for (QWidget* w = button->parentWidget(); w && w != &form; w = w->parentWidget())
                scrolled = scrolled || qobject_cast<QScrollArea*>(w) != nullptr;
            if (scrolled)
                continue;
            ++buttons;
            const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(screen.contains(at)) << "the button \"" << button->text().toStdString() << "\" ("
                                             << button->objectName().toStdString() << ") lies at " << at.x()
                                             << "," << at.y();
        }
        EXPECT_GT(buttons, 0) << "no button outside the scrolled controls";
    }
};

TEST_F(FormsFitTheScreen, EveryEditorOpensOnTheScreenWithItsButtons)
{
    const QStringList editors = RegisteredEditForms();
    ASSERT_FALSE(editors.isEmpty());
    for (const QString& editor : editors) {
        int type = 0;
        for (int candidate = 1; candidate <= 194 && type == 0; ++candidate)
            if (EditFormClassOf(candidate) == editor)
                type = candidate;
        if (type == 0) {
            ADD_FAILURE() << editor.toStdString() << " is registered but no record type opens it";
            continue;
        }
        SCOPED_TRACE(editor.toStdString());
        bool shown = false;
        const auto check = [&](QDialog& form) {
            shown = true;
            CheckOnScreen(form, editor);
            form.reject();
        };
        try {
            if (editor == u"TFFirma") {
                // A new company starts in the wizard: the company form opens on the company entered.
                Ui->QueueForm(check);
                RunCommand(QStringLiteral("mDaneFirmy"));
            } else if (editor == u"TFRachunek") {
                // A bank account is added in its owner's form: the company's, here.
                Ui->QueueForm<TFFirma>([](TFFirma& f) {
                    f.frRachunki->BInsert->click();
                    f.ResetTouched();
                    f.BAnuluj->click();
                });
                Ui->QueueForm(check);
                RunCommand(QStringLiteral("mDaneFirmy"));
            } else if (editor == u"TFFXSprawa") {
                // Cases come only from the tax-order service: the form opens on one of them.
                Db().Exec(QStringLiteral("insert into FX_SprawaSlownik (Id, Kod) values (1, 'Deklaracje')"));
                Db().Exec(QStringLiteral("insert into FX_SprawaTypSlownik (Id, Kod) values (1, 'Miesięczna')"));
                Db().Exec(QStringLiteral("insert into FX_Sprawa (Id, PrgKod, Id_Firma, Id_FX_SprawaSlownik, "
                                         "Id_FX_SprawaTypSlownik, Id_FX_SprawaStatusSlownik) values (1, 2, :f, 1, 1, 2)"),
                          {{QStringLiteral("f"), Current.Company}});
                Ui->QueueForm(check);
                DataM->UpdateRecordById(type, QStringLiteral("1"));
            } else {
                if (editor == u"TFWakacjeZUS")
                    // Without rate tables the form names both years whose year-end euro rate it
                    // could not read.
                    for (int box = 0; box < 2; ++box)
                        Ui->ExpectMessage(QStringLiteral("Błąd odczytu z tabel kursu wymiany € na ostatni dzień roku "));
                if (editor == u"TFRachunekUmowy")
                    // Opened without its contract, a bill has no date whose social insurance rates it
                    // could read, and says so.
                    Ui->ExpectMessage(QStringLiteral("Proszę zdefiniować stawki ZUS obowiązujące w tym okresie!"));
                Ui->QueueForm(check);
                DataM->InsertRecord(type, nullptr, nullptr, true, true);
            }
        } catch (const Exception& e) {
            ADD_FAILURE() << editor.toStdString() << ": " << e.Message.toStdString();
        }
        EXPECT_TRUE(shown) << editor.toStdString() << " did not open";
    }
}

TEST_F(FormsFitTheScreen, TheLedgerListLiesInTheWorkAreaWithEveryCommandButtonOnIt)
{
    Window->showMaximized();
    QCoreApplication::processEvents();
    RunCommand(QStringLiteral("mZapisy"));
    QCoreApplication::processEvents();
    QMdiArea* area = Window->WorkArea();
    QMdiSubWindow* frame = area->activeSubWindow();
    ASSERT_NE(frame, nullptr);
    auto* list = qobject_cast<TFBrowser*>(frame->widget());
    ASSERT_NE(list, nullptr);
    // The ledger's entries.
    EXPECT_EQ(list->Kind(), 8);
    const QRect visible = area->viewport()->rect();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "the work area scrolls sideways";
    EXPECT_LE(frame->width(), visible.width());
    int buttons = 0;
    for (QPushButton* button : list->PanelDn->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(list))
            continue;
        ++buttons;
        const QRect at(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(visible.contains(at)) << "the button \"" << button->text().toStdString() << "\" lies at " << at.x()
                                          << "," << at.y() << " of a work area " << visible.width() << " wide";
    }
    EXPECT_GE(buttons, 14);
}

} // namespace
