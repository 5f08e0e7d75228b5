// The key and value pairs of an entry: the list an entry form embeds, its editor through the
// generic add, edit and delete of kind 187, and what ends up in the table.
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "dormo/core/Data.h"
#include "dormo/ledger/ListaKluczWartosc.h"
#include "dormo/ledger/ZapisKluczWartosc.h"
#include "platform/db/ADOCommand.h"
#include "platform/grid/WFDBGrid.h"
#include "support/QtPrinters.h"

namespace {

class EntryPairsTest : public LedgerInCompany
{
protected:
    void SetUp() override
    {
        LedgerInCompany::SetUp();
        RegisterEntryPairs();
        EnterLedgerCompany(7);
        EntryBuilder::Main(15, 7, QDate(2026, 3, 2)).Write(Db());
        EntryBuilder::Main(16, 7, QDate(2026, 3, 3)).Write(Db());
        List = std::make_unique<TListaKluczWartosc>();
        List->Init();
    }
    void TearDown() override
    {
        List.reset();
        LedgerInCompany::TearDown();
    }
    QString Pairs(int entry)
    {
        return Joined(Db(), QStringLiteral("select KLUCZ || '=' || WARTOSC from KP_ZAPIS_KLUCZ_WARTOSC where ID_KP_ZAPIS = %1 "
                                           "order by ID_KP_ZAPIS_KLUCZ_WARTOSC")
                                .arg(entry));
    }
    QStringList Listed()
    {
        QStringList rows;
        TWFGridModel* model = List->ListaGrid->Model();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->Value(r, QStringLiteral("KLUCZ")).toString() + u'=' +
                        model->Value(r, QStringLiteral("WARTOSC")).toString();
        return rows;
    }
    static std::function<void(TFZapisKluczWartosc&)> Enter(const QString& key, const QString& value)
    {
        return [key, value](TFZapisKluczWartosc& form) {
            form.KluczEdit->setText(key);
            form.WartoscEdit->setText(value);
            form.BOK->click();
        };
    }

    std::unique_ptr<TListaKluczWartosc> List;
};

TEST_F(EntryPairsTest, OkRefusesAMissingKeyThenAMissingValueAndSavesThePairOfTheEntry)
{
    List->SetEntryId(15);
    ASSERT_TRUE(List->InsertButton->isEnabled());
    EXPECT_FALSE(List->UpdateButton->isEnabled());
    Ui->ExpectMessage(QStringLiteral("Proszę wpisać nazwę klucza!"));
    Ui->QueueForm<TFZapisKluczWartosc>([](TFZapisKluczWartosc& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Klucz wartosc"));
        form.WartoscEdit->setText(QStringLiteral("bez klucza"));
        form.BOK->click();
    });
    Ui->ExpectMessage(QStringLiteral("Proszę wpisać wartość!"));
    Ui->QueueForm<TFZapisKluczWartosc>([](TFZapisKluczWartosc& form) {
        // The refused form kept what was typed.
        EXPECT_EQ(form.WartoscEdit->text(), QStringLiteral("bez klucza"));
        form.KluczEdit->setText(QStringLiteral("Projekt"));
        form.WartoscEdit->clear();
        form.BOK->click();
    });
    // Blanks are a value.
    Ui->QueueForm<TFZapisKluczWartosc>(Enter(QStringLiteral("Projekt"), QStringLiteral(" ")));
    List->InsertButton->click();
    EXPECT_EQ(Pairs(15), QStringLiteral("Projekt= "));
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("Projekt= ")});
    EXPECT_TRUE(List->UpdateButton->isEnabled());
    EXPECT_TRUE(List->DeleteButton->isEnabled());

    Ui->QueueForm<TFZapisKluczWartosc>([](TFZapisKluczWartosc& form) {
        EXPECT_EQ(form.KluczEdit->text(), QStringLiteral("Projekt"));
        form.WartoscEdit->setText(QStringLiteral("Budowa hali"));
        form.BOK->click();
    });
    List->UpdateButton->click();
    EXPECT_EQ(Pairs(15), QStringLiteral("Projekt=Budowa hali"));

    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego rekordu?"), IDYES);
    List->DeleteButton->click();
    EXPECT_EQ(Pairs(15), QString());
    EXPECT_FALSE(List->UpdateButton->isEnabled());
    EXPECT_FALSE(List->DeleteButton->isEnabled());
}

TEST_F(EntryPairsTest, LongestKeyAndValueAreSavedWholeAndPairsMayShareAKey)
{
    List->SetEntryId(15);
    const QString key(50, u'K');
    const QString value = QString(255, u'w') + u'ż';
    Ui->QueueForm<TFZapisKluczWartosc>([&](TFZapisKluczWartosc& form) {
        // The edits take no more than the columns keep.
        form.KluczEdit->setText(key + QStringLiteral("ponad"));
        form.WartoscEdit->setText(value + QStringLiteral("ponad"));
        EXPECT_EQ(form.KluczEdit->text(), key);
        EXPECT_EQ(form.WartoscEdit->text(), value);
        form.BOK->click();
    });
    List->InsertButton->click();
    Ui->QueueForm<TFZapisKluczWartosc>(Enter(key, QStringLiteral("drugi")));
    List->InsertButton->click();
    EXPECT_EQ(Pairs(15), key + u'=' + value + u',' + key + QStringLiteral("=drugi"));
}

TEST_F(EntryPairsTest, TheListFollowsTheHostsEntryAndOffersNoAddForAnEntryNotSaved)
{
    Db().Exec(QStringLiteral("insert into KP_ZAPIS_KLUCZ_WARTOSC (ID_KP_ZAPIS, KLUCZ, WARTOSC) values (15, 'A', '1'), "
                             "(16, 'B', '2')"));
    List->SetEntryId(0);
    EXPECT_FALSE(List->InsertButton->isEnabled());
    EXPECT_EQ(Listed(), QStringList());

    List->SetEntryId(15);
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("A=1")});
    // The same entry again is not read again; another entry is.
    Db().Exec(QStringLiteral("insert into KP_ZAPIS_KLUCZ_WARTOSC (ID_KP_ZAPIS, KLUCZ, WARTOSC) values (15, 'C', '3')"));
    List->SetEntryId(15);
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("A=1")});
    List->SetEntryId(16);
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("B=2")});
    List->SetEntryId(15);
    EXPECT_EQ(Listed(), (QStringList{QStringLiteral("A=1"), QStringLiteral("C=3")}));
}

TEST_F(EntryPairsTest, DeletingTheEntryDeletesItsPairs)
{
    Db().Exec(QStringLiteral("insert into KP_ZAPIS_KLUCZ_WARTOSC (ID_KP_ZAPIS, KLUCZ, WARTOSC) values (15, 'A', '1'), "
                             "(15, 'A', '2'), (16, 'B', '3')"));
    Db().Exec(QStringLiteral("delete from KP_ZAPIS where ID = 15"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_KP_ZAPIS || KLUCZ from KP_ZAPIS_KLUCZ_WARTOSC")), QStringLiteral("16B"));
}

TEST_F(EntryPairsTest, APairAddedInAnEntryFormThatIsCancelledLeavesNoRow)
{
    // The host form's transaction: the pair is written and listed inside it, and goes with it.
    TADOConnection& form = *DataM->EditCommand->Connection();
    form.BeginTrans();
    List->Init(DataM->EditCommand);
    List->SetEntryId(16);
    Ui->QueueForm<TFZapisKluczWartosc>(Enter(QStringLiteral("Dział"), QStringLiteral("Handel")));
    List->InsertButton->click();
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("Dział=Handel")});
    form.RollbackTrans();
    EXPECT_EQ(Pairs(16), QString());
}

} // namespace
