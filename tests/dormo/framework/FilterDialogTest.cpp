// The custom-filter dialog, driven as a user would through the UI seam.
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/framework/Filter.h"
#include "dormo/framework/UwagiB.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"
#include "FilterTestComponents.h"
#include "platform/db/ADOConnection.h"

namespace {

using namespace filtertest;

class FilterDialogTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        // In the browser's order: sorted by caption.
        data = host.Add<Date>();
        contractor = host.Add<Contractor>();
        name = host.Add<Name>();
        status = host.Add<Status>();
        symbol = host.Add<Name>(); // value kind 5 below
        symbol->ValueKind = 5;
        symbol->Caption = QStringLiteral("Symbol");
        symbol->Id = 6;
        dialog = std::make_unique<TFFilter>();
    }
    void TearDown() override
    {
        dialog.reset();
        FreshDatabase::TearDown();
    }

    TFilterNode* Custom(std::vector<FilterData> lines, const QString& text = QStringLiteral("Mój filtr"))
    {
        TFilterNode* node = TFilterComponent::AddCustomFilterNode(&host.Holder, host.All, text, text);
        node->Data()->Lines = std::move(lines);
        return node;
    }
    // Runs the dialog on the node with one step.
    bool Edit(TFilterNode* node, std::function<void(TFFilter&)> step)
    {
        Ui->QueueForm<TFFilter>(std::move(step));
        return dialog->EditCustomFilter(&host, node);
    }

    Host host;
    Date* data;
    Contractor* contractor;
    Name* name;
    Status* status;
    Name* symbol;
    std::unique_ptr<TFFilter> dialog;
};

TEST_F(FilterDialogTest, NewFilterOpensWithOneLineAndStoresWhatTheUserChose)
{
    QTreeWidgetItem* parent = host.All;
    Ui->QueueForm<TFFilter>([&](TFFilter& form) {
        EXPECT_EQ(form.LineCount(), 1);
        EXPECT_EQ(form.EFilterName->text(), QStringLiteral("Własny filtr"));
        EXPECT_EQ(form.ColumnBox(0)->currentText(), QStringLiteral("Data"));
        EXPECT_EQ(form.OperatorBox(0)->currentText(), QStringLiteral("="));
        EXPECT_FALSE(form.JoinerBox(0)->isEnabled());
        EXPECT_FALSE(form.BDelete->isEnabled());
        EXPECT_NE(qobject_cast<QDateEdit*>(form.ValueControl(0)), nullptr);
        qobject_cast<QDateEdit*>(form.ValueControl(0))->setDate(QDate(2024, 3, 5));
        form.OperatorBox(0)->setCurrentText(QStringLiteral(">="));

        form.BAdd->click();
        EXPECT_EQ(form.LineCount(), 2);
        EXPECT_TRUE(form.BDelete->isEnabled());
        EXPECT_EQ(form.MarkedLine(), 1);
        EXPECT_TRUE(form.JoinerBox(1)->isEnabled());
        EXPECT_EQ(form.JoinerBox(1)->currentText(), QStringLiteral("lub"));
        form.JoinerBox(1)->setCurrentText(QStringLiteral("i"));
        form.ColumnBox(1)->setCurrentText(QStringLiteral("Status"));
        form.ColumnBox(1)->activated(form.ColumnBox(1)->currentIndex());
        auto* choice = qobject_cast<QComboBox*>(form.ValueControl(1));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->count(), 2);
        choice->setCurrentIndex(1);
        form.OperatorBox(1)->setCurrentText(QStringLiteral("<>"));
        form.EFilterName->setText(QStringLiteral("Zamknięte od marca"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("Zamknięte od marca"));
        form.BOK->click();
    });
    dialog->AddCustomFilter(&host, parent);
    ASSERT_EQ(parent->childCount(), 1);
    auto* node = static_cast<TFilterNode*>(parent->child(0));
    EXPECT_EQ(node->text(0), QStringLiteral("Zamknięte od marca"));
    EXPECT_EQ(node->Data()->Text, QStringLiteral("Zamknięte od marca"));
    EXPECT_EQ(node->Data()->Lines, (std::vector<FilterData>{{0, 3, 4, QStringLiteral("20240305"), 0},
                                                            {2, 1, 1, QStringLiteral("2"), 0}}));
    EXPECT_EQ(dialog->LineCount(), 0); // nothing is kept between uses
}

TEST_F(FilterDialogTest, CancelLeavesTheNodeAsItWasAndRemovesANewOne)
{
    TFilterNode* node = Custom({{0, 2, 6, QStringLiteral("abc"), 0}});
    EXPECT_FALSE(Edit(node, [](TFFilter& form) {
        qobject_cast<QLineEdit*>(form.ValueControl(0))->setText(QStringLiteral("zmienione"));
        form.BAnuluj->click();
    }));
    EXPECT_EQ(node->Data()->Lines.front().Value, QStringLiteral("abc"));

    Ui->QueueForm<TFFilter>([](TFFilter& form) { form.BAnuluj->click(); });
    const int before = host.All->childCount();
    dialog->AddCustomFilter(&host, host.All);
    EXPECT_EQ(host.All->childCount(), before);
    dialog->AddCustomFilter(&host, nullptr); // nothing to add to: no dialog

    EXPECT_FALSE(TFFilter::DeleteCustomFilter(nullptr));
    EXPECT_FALSE(TFFilter::DeleteCustomFilter(host.All));
    EXPECT_TRUE(TFFilter::DeleteCustomFilter(node));
    EXPECT_EQ(host.All->childCount(), before - 1);
}

TEST_F(FilterDialogTest, AtMostEightLinesAndDeleteTakesTheMarkedLine)
{
    Ui->ExpectMessage(QStringLiteral("Maksimum 8 dozwolonych linii"));
    TFilterNode* node = Custom({});
    Edit(node, [&](TFFilter& form) {
        for (int i = 1; i < TFFilter::MaxLines; ++i)
            form.BAdd->click();
        EXPECT_EQ(form.LineCount(), 8);
        EXPECT_TRUE(Ui->Messages().isEmpty());
        form.BAdd->click();
        EXPECT_EQ(form.LineCount(), 8);
        EXPECT_EQ(Ui->Messages(), QStringList{QStringLiteral("Maksimum 8 dozwolonych linii")});

        // The last line marked: the marker moves up first.
        form.BDelete->click();
        EXPECT_EQ(form.LineCount(), 7);
        EXPECT_EQ(form.MarkedLine(), 6);
        // Entering a line marks it; deleting line 0 makes the next one the first, without joiner.
        form.ColumnBox(1)->setCurrentText(QStringLiteral("Nazwa"));
        form.ColumnBox(1)->activated(form.ColumnBox(1)->currentIndex());
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(form.ColumnBox(0), &focus);
        EXPECT_EQ(form.MarkedLine(), 0);
        form.BDelete->click();
        EXPECT_EQ(form.LineCount(), 6);
        EXPECT_EQ(form.ColumnBox(0)->currentText(), QStringLiteral("Nazwa"));
        EXPECT_FALSE(form.JoinerBox(0)->isEnabled());
        EXPECT_TRUE(form.JoinerBox(0)->currentText().isEmpty());
        while (form.LineCount() > 1)
            form.BDelete->click();
        EXPECT_FALSE(form.BDelete->isEnabled());
        form.BAnuluj->click();
    });
}

TEST_F(FilterDialogTest, StoredLinesReopenWithTheirOperatorsAndValues)
{
    TFilterNode* node = Custom({{0, 6, 6, QStringLiteral("AB*"), 0},
                                {1, 2, 6, QStringLiteral("kot"), 0},
                                {2, 2, 7, QStringLiteral("ko"), 0},
                                {1, 4, 0, QStringLiteral("ACME"), 42},
                                {2, 3, 5, QStringLiteral("20240131"), 0}});
    EXPECT_TRUE(Edit(node, [](TFFilter& form) {
        EXPECT_EQ(form.LineCount(), 5);
        EXPECT_EQ(form.OperatorBox(0)->currentText(), QStringLiteral("jest postaci"));
        EXPECT_EQ(form.OperatorBox(1)->currentText(), QStringLiteral("zawiera"));
        EXPECT_EQ(form.OperatorBox(2)->currentText(), QStringLiteral("zaczyna się"));
        EXPECT_EQ(form.JoinerBox(2)->currentText(), QStringLiteral("i"));
        EXPECT_FALSE(form.PickButton(0)->isHidden()); // kind 5 may be picked
        EXPECT_TRUE(form.PickButton(1)->isHidden());
        EXPECT_FALSE(form.PickButton(3)->isHidden());
        EXPECT_FALSE(form.ValueControl(3)->isEnabled());
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.ValueControl(3))->text(), QStringLiteral("ACME"));
        EXPECT_EQ(qobject_cast<QDateEdit*>(form.ValueControl(4))->date(), QDate(2024, 1, 31));
        EXPECT_EQ(form.OperatorBox(4)->currentText(), QStringLiteral("<="));
        form.BOK->click();
    }));
    EXPECT_EQ(node->Data()->Lines, (std::vector<FilterData>{{0, 6, 6, QStringLiteral("AB*"), 0},
                                                            {1, 2, 6, QStringLiteral("kot"), 0},
                                                            {2, 2, 7, QStringLiteral("ko"), 0},
                                                            {1, 4, 0, QStringLiteral("ACME"), 42},
                                                            {2, 3, 5, QStringLiteral("20240131"), 0}}));
}

TEST_F(FilterDialogTest, PickedRecordGoesAsItsIdNotItsText)
{
    TFilterNode* node = Custom({{0, 4, 0, QString(), 0}});
    EXPECT_TRUE(Edit(node, [](TFFilter& form) {
        form.PickButton(0)->click();
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.ValueControl(0))->text(), QStringLiteral("ACME"));
        form.BOK->click();
    }));
    EXPECT_EQ(node->Data()->Lines.front().RecordId, 42);
    SQLInfo out;
    TFFilter::BuildCustomFilterSql(&host, node, out);
    EXPECT_EQ(out.Condition, QStringLiteral("ID_KONTRAHENTA = :flt_1"));
    EXPECT_EQ(out.Params.value(QStringLiteral("flt_1")), QVariant(42));
}

TEST_F(FilterDialogTest, BaseLookUpChoosesFromTheListOfItsKindAndACancelGivesNone)
{
    host.Add<RemarkLookup>();
    RegisterStandardRemarks();
    Db().Exec(QStringLiteral("insert into KP_UWAGI (ID, Akronim, Tekst) values (5, 'ALFA', 'a'), (6, 'BETA', 'b')"));
    TFilterNode* node = Custom({{0, 7, 0, QString(), 5}});
    EXPECT_TRUE(Edit(node, [this](TFFilter& form) {
        Ui->QueueForm<TFUwagiB>([](TFUwagiB& list) {
            EXPECT_EQ(list.DBGrid->CurrentKey().toInt(), 5); // on the line's current key
            list.DBGrid->LocateKey(6);
            list.BSelect->click();
        });
        form.PickButton(0)->click();
        form.BOK->click();
    }));
    EXPECT_EQ(node->Data()->Lines.front().RecordId, 6);

    // Closing the list chooses nothing: the line has no record and its box is empty.
    EXPECT_FALSE(Edit(node, [this](TFFilter& form) {
        Ui->QueueForm<TFUwagiB>([](TFUwagiB& list) { list.BClose->click(); });
        form.PickButton(0)->click();
        EXPECT_TRUE(qobject_cast<QLineEdit*>(form.ValueControl(0))->text().isEmpty());
        form.BAnuluj->click();
    }));
    EXPECT_EQ(node->Data()->Lines.front().RecordId, 6);
}

TEST_F(FilterDialogTest, OkRefusesAnEmptyNameAndAnUnchosenValue)
{
    Ui->ExpectMessage(QStringLiteral("Podaj nazwe filtru!"));
    Ui->ExpectMessage(QStringLiteral("Filtr nie został poprawnie skonfigurowany!"));
    Ui->ExpectMessage(QStringLiteral("Filtr nie został poprawnie skonfigurowany!"));
    // A stored value the list no longer offers: no entry chosen.
    TFilterNode* node = Custom({{0, 1, 0, QStringLiteral("9"), 0}});
    Ui->QueueForm<TFFilter>([](TFFilter& form) {
        EXPECT_EQ(qobject_cast<QComboBox*>(form.ValueControl(0))->currentIndex(), -1);
        form.EFilterName->clear();
        form.BOK->click();
    });
    Ui->QueueForm<TFFilter>([this](TFFilter& form) {
        EXPECT_EQ(Ui->Messages(), (QStringList{QStringLiteral("Podaj nazwe filtru!"),
                                               QStringLiteral("Filtr nie został poprawnie skonfigurowany!")}));
        form.EFilterName->setText(QStringLiteral("Otwarte"));
        form.BOK->click();
    });
    Ui->QueueForm<TFFilter>([this](TFFilter& form) {
        EXPECT_EQ(Ui->Messages().size(), 3);
        EXPECT_EQ(Ui->Messages().last(), QStringLiteral("Filtr nie został poprawnie skonfigurowany!"));
        qobject_cast<QComboBox*>(form.ValueControl(0))->setCurrentIndex(0);
        form.BOK->click();
    });
    EXPECT_TRUE(dialog->EditCustomFilter(&host, node));
    EXPECT_EQ(node->Data()->Lines.front().Value, QStringLiteral("1"));
    EXPECT_EQ(node->text(0), QStringLiteral("Otwarte"));
}

TEST_F(FilterDialogTest, AValueLongerThanItsStoredColumnIsRefusedInTheDialog)
{
    TFilterNode* node = Custom({{0, name->Id, 6, QStringLiteral("a"), 0}});
    const QString tooLong(TFFilter::ValueMaxLength + 1, u'x');
    Ui->ExpectMessage(QStringLiteral("Wartość w wierszu 1 jest za długa"));
    Ui->QueueForm<TFFilter>([&tooLong](TFFilter& form) {
        qobject_cast<QLineEdit*>(form.ValueControl(0))->setText(tooLong);
        form.BOK->click();
    });
    Ui->QueueForm<TFFilter>([this](TFFilter& form) {
        EXPECT_EQ(Ui->Messages(), QStringList({QStringLiteral("Wartość w wierszu 1 jest za długa: najwyżej 255 znaków.")}));
        qobject_cast<QLineEdit*>(form.ValueControl(0))->setText(QString(TFFilter::ValueMaxLength, u'y'));
        form.BOK->click();
    });
    EXPECT_TRUE(dialog->EditCustomFilter(&host, node));
    EXPECT_EQ(node->Data()->Lines.front().Value.size(), TFFilter::ValueMaxLength);
}

} // namespace
