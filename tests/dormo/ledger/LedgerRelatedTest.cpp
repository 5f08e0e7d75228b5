// "Pokaż" of the ledger list as a user gives it from "Księga": from the marked entries to the
// final invoice of an advance and to their VAT register, the items a kind of records offers, the
// group changes' preparation and the question before many attachments.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "LedgerBrowserFixture.h"
#include "dormo/access/HistoriaZapisowB.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/MsgBox.h"
#include "support/ScriptedUi.h"

namespace {

const QString kNoRegister = QStringLiteral("Zaznaczone dokumenty nie są przypisane do żadnego rejestru!");
const QString kChooseRegister = QStringLiteral("Wybierz rejestr VAT, w którym chcesz zobaczyć zapisy");

class LedgerRelatedTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        RegisterOperationHistory();
        RegisterInternalDocuments();
        LedgerBrowserFixture::SetUp();
    }
    int RegisterId(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), name}})
            .toInt();
    }
    EntryBuilder Entry(int id, int direction)
    {
        return EntryBuilder::Main(id, Current.Company, QDate(2026, 3, 10))
            .Set(QStringLiteral("KIERUNEK"), direction)
            .Set(QStringLiteral("KOLUMNA"), direction == 1 ? 7 : 10)
            .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV %1").arg(id))
            .Set(QStringLiteral("KWOTA_ZAPISU"), 100.0)
            .Set(QStringLiteral("typ_vat"), direction == 1 ? 1 : 4);
    }
    // A VAT position of the entry in the register.
    void Position(int id, int parent, int registerId)
    {
        EntryBuilder::Child(id, parent, Current.Company, QDate(2026, 3, 10))
            .Set(QStringLiteral("typ_vat"), 1)
            .InRegister(registerId, id, QDate(2026, 3, 10))
            .Write(Db());
    }
    static void Mark(TFZapisKPVatB& list, const QList<int>& ids)
    {
        QStringList keys;
        for (int id : ids)
            keys << QString::number(id);
        list.DBGrid->SetMarkedKeys(keys);
    }
    // The VAT lists open, with the register each shows and its rows.
    QList<std::pair<int, QList<int>>> OpenVatLists()
    {
        QList<std::pair<int, QList<int>>> lists;
        for (QWidget* window : OpenChildWindows())
            if (auto* vat = qobject_cast<TFZapisRejestrB*>(window)) {
                QList<int> keys = ListedKeys(*vat);
                std::sort(keys.begin(), keys.end());
                lists.append({vat->IDRejestru, keys});
            }
        return lists;
    }
    void CloseVatLists()
    {
        for (QWidget* window : OpenChildWindows())
            if (qobject_cast<TFZapisRejestrB*>(window))
                delete window;
    }
};

TEST_F(LedgerRelatedTest, InTheVatRegisterOpensTheRegisterOfTheMarkedEntriesWithTheirPositions)
{
    Month(2026, 3);
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    const int purchases = RegisterId(QStringLiteral("Zakupy"));
    ASSERT_GT(sales, 0);
    ASSERT_GT(purchases, 0);
    Entry(1, 1).InRegister(sales, 1, QDate(2026, 3, 10)).Write(Db());
    Entry(2, 1).Write(Db());
    Position(3, 2, sales);
    Position(4, 2, sales);
    Entry(5, 2).InRegister(purchases, 1, QDate(2026, 3, 10)).Write(Db());
    Entry(6, 2).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    // One register: it opens at once, the entries with their VAT positions.
    Mark(*list, {1, 2});
    list->mWRejestrzeVAT->trigger();
    EXPECT_EQ(OpenVatLists(), (QList<std::pair<int, QList<int>>>{{sales, {1, 3, 4}}}));
    CloseVatLists();

    // Two registers: the user chooses; cancelling opens nothing.
    Mark(*list, {1, 5});
    QStringList offered;
    Ui->QueueForm<TFWybierzWydruk>([&](TFWybierzWydruk& chooser) {
        EXPECT_EQ(chooser.windowTitle(), kChooseRegister);
        for (int i = 0; i < chooser.ReportsProTree->topLevelItemCount(); ++i)
            offered << chooser.ReportsProTree->topLevelItem(i)->text(0);
        chooser.BAnuluj->click();
    });
    list->mWRejestrzeVAT->trigger();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Sprzedaż"), QStringLiteral("Zakupy")}));
    EXPECT_TRUE(OpenVatLists().isEmpty());
    Ui->QueueForm<TFWybierzWydruk>([&](TFWybierzWydruk& chooser) {
        chooser.ReportsProTree->setCurrentItem(chooser.ReportsProTree->topLevelItem(1));
        chooser.ReportsProTree->topLevelItem(1)->setSelected(true);
        chooser.BOK->click();
    });
    list->mWRejestrzeVAT->trigger();
    EXPECT_EQ(OpenVatLists(), (QList<std::pair<int, QList<int>>>{{purchases, {5}}}));
    CloseVatLists();

    // None: the user is told.
    Mark(*list, {6});
    Ui->QueueAnswer(kNoRegister, IDOK);
    list->mWRejestrzeVAT->trigger();
    EXPECT_TRUE(OpenVatLists().isEmpty());
}

TEST_F(LedgerRelatedTest, HistoryAndInternalDocumentsOfTheMarkedEntriesOpenInTheirLists)
{
    Month(2026, 3);
    Db().Exec(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data, Kwota) values (50, :f, 'DW 1', "
                             "'2026-03-31', 100)"),
              {{QStringLiteral("f"), Current.Company}});
    Entry(1, 2).Set(QStringLiteral("IDDWRozliczajacego"), 50).Write(Db());
    Entry(2, 2).Write(Db());
    // The entries' history, another type's and an unmarked entry's.
    const struct
    {
        int id, type, original;
        const char* moment;
    } history[] = {{70, 8, 1, "2026-03-01 10:00:00"}, {71, 6, 1, "2026-03-02 10:00:00"}, {72, 36, 1, "2026-03-03 10:00:00"},
                   {73, 8, 2, "2026-03-04 10:00:00"}};
    for (const auto& h : history)
        Db().Exec(QStringLiteral("insert into KP_HISTORIA (ID, IDTypu, TypOperacji, IDOryginalu, DataModyfikacji) values "
                                 "(:id, :t, 0, :o, :m)"),
                  {{QStringLiteral("id"), h.id}, {QStringLiteral("t"), h.type}, {QStringLiteral("o"), h.original},
                   {QStringLiteral("m"), QString::fromLatin1(h.moment)}});
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const auto opened = [](int kind) {
        QList<int> keys;
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* other = AsBrowser(window); other && other->Kind() == kind)
                if (auto* browser = dynamic_cast<TFBrowser*>(window)) {
                    keys = ListedKeys(*browser);
                    delete window;
                }
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    Mark(*list, {1});
    list->mHistorieDokumentu->trigger();
    EXPECT_EQ(opened(93), (QList<int>{70, 71}));

    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    Q_EMIT list->mPokaz()->aboutToShow();
    EXPECT_TRUE(list->mDowodWewnetrzny->isEnabled());
    list->mDowodWewnetrzny->trigger();
    EXPECT_EQ(opened(23), QList<int>{50});

    // An entry posted from no internal document: the list of them says none is there.
    Mark(*list, {2});
    Ui->QueueAnswer(QStringLiteral("spełniających to kryterium"), IDOK);
    list->mDowodZaksiegowany->trigger();
    EXPECT_TRUE(opened(23).isEmpty());
}

TEST_F(LedgerRelatedTest, DeregisteringEntriesOpenInTheirOwnRegisterAndNoneIsSaid)
{
    Month(2026, 3);
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    const int purchases = RegisterId(QStringLiteral("Zakupy"));
    Entry(1, 1).InRegister(sales, 1, QDate(2026, 3, 10)).Write(Db());
    Entry(2, 2).InRegister(purchases, 1, QDate(2026, 3, 10)).Set(QStringLiteral("IDVAT150"), 1).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    list->mDokumentyWyrejestrowujace->trigger();
    EXPECT_EQ(OpenVatLists(), (QList<std::pair<int, QList<int>>>{{purchases, {2}}}));
    CloseVatLists();

    ASSERT_TRUE(list->DBGrid->LocateKey(2));
    Ui->QueueAnswer(QStringLiteral("spełniających to kryterium"), IDOK);
    list->mDokumentyWyrejestrowujace->trigger();
    EXPECT_TRUE(OpenVatLists().isEmpty());
}

TEST_F(LedgerRelatedTest, TheMenuOffersTheFinalInvoiceOnlyForAnAdvanceThatHasOneAndInternalDocumentsOnlyInTheLedger)
{
    Month(2026, 3);
    Entry(1, 1).Set(QStringLiteral("IDFryKoncowej"), 2).Write(Db());
    Entry(2, 1).Write(Db());
    Entry(3, 1).Set(QStringLiteral("IDFryKoncowej"), 99).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const struct
    {
        int row;
        bool finalInvoice;
    } cases[] = {{1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(list->DBGrid->LocateKey(c.row));
        Q_EMIT list->mPokaz()->aboutToShow();
        EXPECT_EQ(list->mDokumentKoncowy->isVisible(), c.finalInvoice) << "entry " << c.row;
        EXPECT_TRUE(list->mDowodWewnetrzny->isVisible());
        EXPECT_FALSE(list->mDowodWewnetrzny->isEnabled());
        EXPECT_TRUE(list->mDowodywewnetrzne24PDOF->isEnabled());
    }

    // The final invoice opens in a list of entries of its own.
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    const QList<QWidget*> before = OpenChildWindows();
    list->mDokumentKoncowy->trigger();
    QList<int> shown;
    for (QWidget* window : OpenChildWindows())
        if (!before.contains(window))
            if (auto* other = qobject_cast<TFZapisKPVatB*>(window))
                shown = ListedKeys(*other);
    EXPECT_EQ(shown, QList<int>{2});
    EXPECT_TRUE(list->close());
    delete list;

    // A flat-rate company's list offers no internal documents.
    const TestCompany flatRate = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flatRate.Company);
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    Q_EMIT list->mPokaz()->aboutToShow();
    EXPECT_FALSE(list->mDowodWewnetrzny->isVisible());
    EXPECT_FALSE(list->mDowodywewnetrzne24PDOF->isVisible());
}

TEST_F(LedgerRelatedTest, GroupChangesAreGivenTheMarkedEntriesDirectionAndPurchasesAndAttachmentsAskAboveTen)
{
    Month(2026, 3);
    for (int id = 1; id <= 11; ++id)
        Entry(id, id == 1 ? 2 : 1).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    Ui->QueueAnswer(QStringLiteral("Nie zaznaczono żadnych zapisów do zmiany."), IDOK);
    list->Operacjegrupowe1->trigger();

    const struct
    {
        QList<int> marked;
        bool purchases;
        int direction;
        bool mixedVat;
    } cases[] = {{{2, 3}, false, 1, false}, {{1}, true, 2, false}, {{1, 2}, true, 0, true}};
    for (const auto& c : cases) {
        Mark(*list, c.marked);
        const auto prepared = list->PrzygotujZmianyGrupowe();
        ASSERT_TRUE(prepared.has_value());
        EXPECT_EQ(prepared->Klucze, c.marked);
        EXPECT_EQ(prepared->SaZakupy, c.purchases);
        EXPECT_EQ(prepared->Kierunek, c.direction);
        EXPECT_EQ(prepared->RozneTypyVAT, c.mixedVat);
        EXPECT_EQ(prepared->OstatniDzien, QDate(2026, 3, 31));
    }

    // Ten marked rows open their attachments without a question (the first has none in the
    // document buffer, which stops the preview); eleven ask, and No stops.
    Mark(*list, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Ui->ExpectMessage(QStringLiteral("Ten dokument nie posiada załącznika w buforze!"));
    list->mOpenAttachment->trigger();
    Mark(*list, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    Ui->QueueAnswer(QStringLiteral("Zaznaczonych jest 11 dokumentów.\nCzy na pewno chcesz dla nich wszystkich otworzyć "
                                   "podglądy załączników?"),
                    IDNO);
    list->mOpenAttachment->trigger();
    EXPECT_TRUE(Ui->UnreadMessages().isEmpty()) << Ui->UnreadMessages().join(u'\n').toStdString();
}

} // namespace
