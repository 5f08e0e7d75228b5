// "Zmiany grupowe" as a user reaches it: from the ledger's list, a VAT register's list and the
// contractors' list, over the rows marked there. The option tree with its keys and the codes
// question, the preview of the marked entries (only the current company's, coloured), the
// checks of "Wykonaj" (right, locked months, the contractors' options), the contractors' changes
// with their preview, and the column change under them all.
#include <optional>

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QCoreApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/bookkeeping/ColumnUpdates.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FrInfoBox.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/ledger/ZapisKluczWartosc.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/maintenance/OpcjeUzupelnianiaUwag.h"
#include "dormo/maintenance/ZmianaKodowGTU.h"
#include "dormo/maintenance/ZmianaKoduKraju.h"
#include "dormo/maintenance/ZmianyGrupowe.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "support/ClerkRights.h"
#include "database/procedures/LedgerNumbering.h"
#include "support/EntryBuilder.h"
#include "support/MenuCommands.h"
#include "support/ScriptedUi.h"
#include "support/SignedInCompany.h"

namespace {

const QString kNothingMarked = QStringLiteral("Nie zaznaczono żadnych zapisów do zmiany.");
const QString kUnmark = QStringLiteral("Czy zlikwidować zaznaczenie wierszy?");
const QString kCodesQuestion = QStringLiteral("UWAGA!\nNie wszystkim zaznaczonym zapisom można przypisać te same kody");
const QString kDone = QStringLiteral("Zmiany wprowadzono poprawnie.");

class GroupChangesTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterLedgerBrowser();
        RegisterEntryPairs();
        RegisterVatRegisterWindows();
        RegisterContractors();
        RegisterGroupChanges();
        SignedInCompany::SetUp();
        Other = MakeCompany(QStringLiteral("Druga")).Company;
        Month(2026, 3);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    TFZapisKPVatB* OpenLedger()
    {
        RunCommand(QStringLiteral("mZapisy"));
        for (QWidget* window : OpenChildWindows())
            if (auto* list = qobject_cast<TFZapisKPVatB*>(window)) return list;
        ADD_FAILURE() << "\"Księga\" opened no list of entries";
        return nullptr;
    }
    TFZapisRejestrB* OpenSalesRegister()
    {
        for (QAction* item : Window->Menu(QStringLiteral("mZdefiniowaneRejestryVAT"))->actions())
            if (item->text() == QStringLiteral("Sprzedaż")) {
                RunOfferedCommand(*Window, item);
                for (QWidget* opened : OpenChildWindows())
                    if (auto* list = qobject_cast<TFZapisRejestrB*>(opened)) return list;
            }
        ADD_FAILURE() << "The VAT menu opened no sales register";
        return nullptr;
    }
    TFKontrahentB* OpenContractors()
    {
        RunCommand(QStringLiteral("mKontrahenci"));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFKontrahentB*>(w)) return list;
        ADD_FAILURE() << "the contractors list did not open";
        return nullptr;
    }
    int SalesRegister()
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = 'Sprzedaż'"),
                           {{QStringLiteral("f"), Current.Company}})
            .toInt();
    }
    // A sale (VAT type 1) or a purchase (4) of March 2026 in the company's records.
    EntryBuilder Entry(int id, int typVat, int company = 0)
    {
        const int direction = typVat == 4 ? 2 : 1;
        return EntryBuilder::Main(id, company ? company : Current.Company, QDate(2026, 3, 10))
            .Set(QStringLiteral("KIERUNEK"), direction)
            .Set(QStringLiteral("KOLUMNA"), direction == 1 ? 7 : 10)
            .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV %1").arg(id))
            .Set(QStringLiteral("KWOTA_ZAPISU"), 100.0)
            .Set(QStringLiteral("typ_vat"), typVat);
    }
    static void Mark(TFBrowser& list, const QList<int>& ids)
    {
        QStringList keys;
        for (int id : ids)
            keys << QString::number(id);
        list.DBGrid->SetMarkedKeys(keys);
    }
    static QList<int> Previewed(TWFDBGrid& grid)
    {
        QList<int> keys;
        for (int row = 0; row < grid.Model()->rowCount(); ++row)
            keys << grid.Model()->Key(row).toInt();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    static int RowOf(TWFDBGrid& grid, int key)
    {
        return grid.Model()->RowOfKey(key);
    }
    static void PressAlt(TFZmianyGrupowe& dialog, int digitKey)
    {
        QKeyEvent alt(QEvent::KeyPress, digitKey, Qt::AltModifier);
        QCoreApplication::sendEvent(&dialog, &alt);
    }
    static void PressSpace(QWidget& widget)
    {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(&widget, &space);
    }
    QString Remark(int id)
    {
        return Db().Scalar(QStringLiteral("select UWAGI from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), id}}).toString();
    }

    int Other = 0;
};

TEST_F(GroupChangesTest, TheLedgerHandsOverItsMarkedEntriesAndTheDialogKeepsItsOptionsUntilSomethingIsTicked)
{
    Entry(1, 1).Set(QStringLiteral("UWAGI"), QStringLiteral("ukryta")).Set(QStringLiteral("NieDrukujUwag"), 1).Write(Db());
    Entry(2, 4).Write(Db());
    Entry(3, 0).Write(Db());
    EntryBuilder::Child(4, 1, Current.Company, QDate(2026, 3, 10)).Set(QStringLiteral("typ_vat"), 1).Write(Db());
    Entry(5, 1, Other).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    Ui->QueueAnswer(kNothingMarked, IDOK);
    list->Operacjegrupowe1->trigger();

    // The position 4 comes with its entry; the other company's entry 5 travels in the selection
    // but is never shown.
    Mark(*list, {1, 2, 3, 4, 5});
    Ui->QueueForm<TFZmianyGrupowe>([&](TFZmianyGrupowe& dialog) {
        EXPECT_EQ(dialog.Page, TFZmianyGrupowe::PageZapisy);
        EXPECT_EQ(dialog.pcAll->currentWidget()->objectName(), QStringLiteral("tbKsiegaRejestr"));
        EXPECT_TRUE(dialog.MixedVatKinds);
        EXPECT_EQ(dialog.UstalRodzTransHandl->Kierunek, 0);
        EXPECT_EQ(dialog.UstalRodzTransHandl->Data.Date(), QDate(2026, 3, 31));
        EXPECT_EQ(dialog.BOK->text(), QStringLiteral("Wykonaj"));
        EXPECT_EQ(Previewed(*dialog.dbZaznaczone), (QList<int>{1, 2, 3, 4}));
        EXPECT_TRUE(dialog.ibKody->lbTresc->text().startsWith(
            QStringLiteral("1,Lista kodów transakcji VAT do wyboru aktualna na dzień 31.03.2026")));
        EXPECT_TRUE(dialog.Node(7)->isHidden());
        EXPECT_EQ(dialog.pcZmianyGrupowe->currentIndex(), 0);

        // A remark not printed is grey; the codes of a non-VAT entry on grey, of a subordinate VAT
        // position on red, of a VAT entry plain.
        TWFDBGrid& grid = *dialog.dbZaznaczone;
        EXPECT_EQ(dialog.KoloryKomorki(RowOf(grid, 1), QStringLiteral("UWAGI"), false).Tekst, QColor(0x80, 0x80, 0x80));
        EXPECT_EQ(dialog.KoloryKomorki(RowOf(grid, 1), QStringLiteral("UWAGI"), true).Tekst, QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(dialog.KoloryKomorki(RowOf(grid, 2), QStringLiteral("UWAGI"), false).Tekst, QColor(Qt::black));
        EXPECT_FALSE(dialog.KoloryKomorki(RowOf(grid, 1), QStringLiteral("KOD_VAT"), false).Tlo.isValid());
        EXPECT_EQ(dialog.KoloryKomorki(RowOf(grid, 3), QStringLiteral("KOD_VAT"), false).Tlo, QColor(0xE6, 0xE6, 0xE6));
        EXPECT_EQ(dialog.KoloryKomorki(RowOf(grid, 4), QStringLiteral("KOD_VAT"), false).Tlo, QColor(0xFF, 0xAA, 0xAA));

        // Nothing ticked: told so, and the dialog stays.
        Ui->QueueAnswer(QStringLiteral("Nie wybrano żadnego rodzaju zmiany z listy opcji"), IDOK);
        dialog.BOK->click();
        EXPECT_TRUE(dialog.isVisible());

        // Alt with a digit shows the page and selects the node; 9 the last page, 0 none.
        const struct
        {
            int key;
            int page;
            QString caption;
        } keys[] = {{Qt::Key_3, 2, QStringLiteral("&3) Kody krajów w numerach NIP")},
                    {Qt::Key_9, 7, QStringLiteral("&8) Inne")},
                    {Qt::Key_1, 0, QStringLiteral("&1) Pola uwag")}};
        for (const auto& k : keys) {
            PressAlt(dialog, k.key);
            EXPECT_EQ(dialog.pcZmianyGrupowe->currentIndex(), k.page);
            EXPECT_EQ(dialog.pcZmianyGrupowe->tabText(k.page), k.caption);
            EXPECT_EQ(dialog.ftDrzewoOpcji->currentItem(), dialog.Node(k.page));
        }
        PressAlt(dialog, Qt::Key_0);
        EXPECT_EQ(dialog.ftDrzewoOpcji->currentItem(), nullptr);
        for (int i = 0; i < dialog.pcZmianyGrupowe->count(); ++i)
            EXPECT_TRUE(dialog.pcZmianyGrupowe->widget(i)->isHidden()) << i;

        // Ticking the codes for sales and purchases together asks; "Nie" keeps it unticked.
        Ui->QueueAnswer(kCodesQuestion, IDNO);
        dialog.Node(1)->setCheckState(0, Qt::Checked);
        EXPECT_FALSE(dialog.IsTicked(1));
        // Space toggles the selected node.
        dialog.ftDrzewoOpcji->setCurrentItem(dialog.Node(0));
        PressSpace(*dialog.ftDrzewoOpcji);
        EXPECT_TRUE(dialog.IsTicked(0));
        PressSpace(*dialog.ftDrzewoOpcji);
        EXPECT_FALSE(dialog.IsTicked(0));
        Ui->QueueAnswer(kUnmark, IDYES);
        dialog.BAnuluj->click();
    });
    list->Operacjegrupowe1->trigger();
    EXPECT_EQ(list->DBGrid->MarkedCount(), 0);
}

TEST_F(GroupChangesTest, AVatRegisterHandsOverItsSideAndTicksTheCodesWithoutTheQuestion)
{
    const int sales = SalesRegister();
    Entry(1, 1).InRegister(sales, 1, QDate(2026, 3, 10)).Write(Db());
    Entry(2, 4).InRegister(sales, 2, QDate(2026, 3, 10)).Write(Db());
    TFZapisRejestrB* list = OpenSalesRegister();
    ASSERT_NE(list, nullptr);

    Ui->QueueAnswer(kNothingMarked, IDOK);
    list->Operacjegrupowe1->trigger();

    Mark(*list, {1, 2});
    Ui->QueueForm<TFZmianyGrupowe>([&](TFZmianyGrupowe& dialog) {
        EXPECT_FALSE(dialog.MixedVatKinds);
        EXPECT_EQ(dialog.UstalRodzTransHandl->Kierunek, 1);
        EXPECT_EQ(dialog.UstalRodzTransHandl->Data.Date(), QDate(2026, 3, 31));
        EXPECT_EQ(dialog.UstalRodzTransHandl->RodzajDokumentu, 0);
        EXPECT_EQ(Previewed(*dialog.dbZaznaczone), (QList<int>{1, 2}));
        dialog.Node(1)->setCheckState(0, Qt::Checked);
        EXPECT_TRUE(dialog.IsTicked(1));
        // Codes left as they are: the run changes nothing and ends with nothing ticked.
        Ui->QueueAnswer(kDone, IDOK);
        dialog.BOK->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.IsTicked(1));
        Ui->QueueAnswer(kUnmark, IDNO);
        dialog.BAnuluj->click();
    });
    list->Operacjegrupowe1->trigger();
    EXPECT_EQ(list->DBGrid->MarkedCount(), 2);
}

// The ledger remark written over the marked entries, as a user fills it on the remarks page.
class EntriesChangeTest : public GroupChangesTest
{
protected:
    void SetUp() override
    {
        GroupChangesTest::SetUp();
        for (int id : {1, 2})
            Entry(id, 1).Write(Db());
        Entry(3, 1, Other).Write(Db());
    }
    // Runs the remark change over the marked entries from the ledger's list; expected: the text
    // of the box the run shows (none when empty).
    void RunRemarkChange(const QString& refusal)
    {
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        Mark(*list, {1, 2, 3});
        Ui->QueueForm<TFZmianyGrupowe>([&](TFZmianyGrupowe& dialog) {
            dialog.SetTicked(0, true);
            dialog.rgWypelnijPoleUwag->SetItemIndex(1);
            dialog.EUwagi->setText(QStringLiteral("O'Brien; drop"));
            if (!refusal.isEmpty())
                Ui->ExpectMessage(refusal);
            else
                Ui->QueueAnswer(kDone, IDOK);
            dialog.BOK->click();
            Ui->QueueAnswer(kUnmark, IDYES);
            dialog.BAnuluj->click();
        });
        list->Operacjegrupowe1->trigger();
        delete list;
    }
};

TEST_F(EntriesChangeTest, OnlyTheCurrentCompanysEntriesChangeAndARefusalComesBeforeAnyChange)
{
    // A clerk without the entries' ".Edy" right is refused.
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.KPiR.Edy")});
        RunRemarkChange(QStringLiteral("Brak uprawnień do wykonania"));
        for (int id : {1, 2, 3})
            EXPECT_EQ(Remark(id), QString()) << id;
    }
    // A marked entry in a locked month refuses the run; the right to edit locked periods lifts it.
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2026-03-01')"),
              {{QStringLiteral("f"), Current.Company}});
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Narz.EdyOkrZablok")});
        RunRemarkChange(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        for (int id : {1, 2, 3})
            EXPECT_EQ(Remark(id), QString()) << id;
    }
    // The administrator may: the text goes in as typed, the other company's entry stays.
    RunRemarkChange({});
    EXPECT_EQ(Remark(1), QStringLiteral("O'Brien; drop"));
    EXPECT_EQ(Remark(2), QStringLiteral("O'Brien; drop"));
    EXPECT_EQ(Remark(3), QString());
}

class ContractorChangesTest : public GroupChangesTest
{
protected:
    void SetUp() override
    {
        GroupChangesTest::SetUp();
        for (const auto& [name, country] : {std::pair{"A", "PL"}, std::pair{"B", "DE"}, std::pair{"C", ""}}) {
            const int id = Db().Scalar(QStringLiteral("select coalesce(max(ID_KONTRAHENTA), 0) + 1 from KONTRAHENT")).toInt();
            Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, SYM_KRAJU, "
                                     "PLATNIK_VAT) values (:id, :f, :n, :n, :k, 1)"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("f"), Current.Company},
                       {QStringLiteral("n"), QString::fromLatin1(name)},
                       {QStringLiteral("k"), QString::fromLatin1(country)}});
            Ids << id;
        }
    }
    void ResetCountries()
    {
        const char* countries[] = {"PL", "DE", ""};
        for (int i = 0; i < 3; ++i)
            Db().Exec(QStringLiteral("update KONTRAHENT set SYM_KRAJU = :k where ID_KONTRAHENTA = :id"),
                      {{QStringLiteral("k"), QString::fromLatin1(countries[i])}, {QStringLiteral("id"), Ids[i]}});
    }
    QStringList Countries()
    {
        QStringList codes;
        for (int id : Ids)
            codes << Db().Scalar(QStringLiteral("select coalesce(SYM_KRAJU, '') from KONTRAHENT where ID_KONTRAHENTA = :id"),
                                 {{QStringLiteral("id"), id}})
                         .toString();
        return codes;
    }
    // Opens the dialog over A, B and C from the contractors' list and lets the step work in it.
    void WithDialog(const std::function<void(TFZmianyGrupowe&)>& step)
    {
        TFKontrahentB* list = OpenContractors();
        ASSERT_NE(list, nullptr);
        Mark(*list, Ids);
        Ui->QueueForm<TFZmianyGrupowe>([&](TFZmianyGrupowe& dialog) {
            step(dialog);
            dialog.BAnuluj->click();
        });
        list->BOperacje00->click();
        // The list is not asked to unmark: its marks stay.
        EXPECT_EQ(list->DBGrid->MarkedCount(), 3);
        delete list;
    }
    QList<int> Ids;
};

TEST_F(ContractorChangesTest, TheCountryCodeIsPutInRemovedOrClearedOnlyWhereItDiffersAndThePreviewShowsItAtOnce)
{
    TFKontrahentB* list = OpenContractors();
    ASSERT_NE(list, nullptr);
    Ui->QueueAnswer(QStringLiteral("Nie zaznaczono żadnych kontrahentow do zmiany."), IDOK);
    list->BOperacje00->click();
    delete list;

    const struct
    {
        int option;
        QStringList after;
    } cases[] = {{1, {"DE", "DE", "DE"}}, {2, {"PL", "", ""}}, {3, {"", "", ""}}};
    for (const auto& c : cases) {
        ResetCountries();
        WithDialog([&](TFZmianyGrupowe& dialog) {
            EXPECT_EQ(dialog.pcAll->currentWidget()->objectName(), QStringLiteral("tbKontrahent"));
            EXPECT_EQ(dialog.cbListaKrajowKontrahenta->currentText(), QStringLiteral("PL : Polska"));
            dialog.cbListaKrajowKontrahenta->setCurrentIndex(dialog.cbListaKrajowKontrahenta->findText(QStringLiteral("DE : Niemcy")));
            EXPECT_EQ(dialog.rgKodKraju->Items[1]->text(), QStringLiteral("wstaw (lub zamień) na kod 'DE'"));
            EXPECT_EQ(dialog.rgKodKraju->Items[2]->text(), QStringLiteral("usuń kod 'DE'"));
            dialog.rgKodKraju->SetItemIndex(c.option);
            Ui->QueueAnswer(QStringLiteral("Zmiany wprowadzono poprawnie."), IDOK);
            dialog.BOK->click();
            EXPECT_TRUE(dialog.isVisible());
            QStringList shown;
            for (int id : Ids)
                shown << dialog.dbKontrahenci->Model()->Value(RowOf(*dialog.dbKontrahenci, id), QStringLiteral("SYM_KRAJU")).toString();
            EXPECT_EQ(shown, c.after) << c.option;
        });
        EXPECT_EQ(Countries(), c.after) << c.option;
    }
}

TEST_F(ContractorChangesTest, TheOptionsAreCheckedBeforeAnythingChangesAndTheFlagsAreSet)
{
    WithDialog([&](TFZmianyGrupowe& dialog) {
        // "wstaw" without a country.
        dialog.cbListaKrajowKontrahenta->setCurrentIndex(-1);
        dialog.rgKodKraju->SetItemIndex(1);
        Ui->ExpectMessage(QStringLiteral("Nie wskazano kodu kraju."));
        dialog.BOK->click();
        dialog.rgKodKraju->SetItemIndex(0);
        // An active VAT payer outside the NIP register.
        dialog.rgPodlegaNIP->SetItemIndex(1);
        dialog.rgCzynnyVAT->SetItemIndex(2);
        Ui->ExpectMessage(QStringLiteral("Błędna konfiguracja zmian: jeśli kontrahent jest czynnym podatnikiem VAT, musi "
                                         "podlegać ewidencji NIP."));
        dialog.BOK->click();
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT where PLATNIK_VAT = 1")).toInt(), 3);
        // "Nie" with the VAT payer left as it is passes; so does a customer "Tak".
        dialog.rgCzynnyVAT->SetItemIndex(0);
        dialog.rgOdbiorca->SetItemIndex(2);
        Ui->QueueAnswer(QStringLiteral("Zmiany wprowadzono poprawnie."), IDOK);
        dialog.BOK->click();
        EXPECT_EQ(dialog.dbKontrahenci->Model()->Value(0, QStringLiteral("EwidencjaNIP")).toString(), QStringLiteral("NIE"));
        EXPECT_EQ(dialog.dbKontrahenci->Model()->Value(0, QStringLiteral("Odbiora")).toString(), QStringLiteral("TAK"));
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT where PLATNIK_VAT = 0 and ODBIORCA = 1")).toInt(), 3);
    EXPECT_EQ(Countries(), (QStringList{"PL", "DE", ""}));

    // Without the contractors' ".Edy" right nothing is checked or changed.
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.KartotFirm.Kontr.Edy")});
    WithDialog([&](TFZmianyGrupowe& dialog) {
        dialog.rgKodKraju->SetItemIndex(3);
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
        dialog.BOK->click();
    });
    EXPECT_EQ(Countries(), (QStringList{"PL", "DE", ""}));
}

// The column change under the dialogs, called as they call it.
class ColumnUpdatesTest : public GroupChangesTest
{
protected:
    int Contractor(const QString& name, const QVariant& country)
    {
        const int id = Db().Scalar(QStringLiteral("select coalesce(max(ID_KONTRAHENTA), 0) + 1 from KONTRAHENT")).toInt();
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, SYM_KRAJU) values "
                                 "(:id, :f, :n, :n, :k)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), name},
                   {QStringLiteral("k"), country}});
        return id;
    }
    // The contractor's country, "<null>" for none.
    QString Country(int id)
    {
        const QVariant code = Db().Scalar(QStringLiteral("select SYM_KRAJU from KONTRAHENT where ID_KONTRAHENTA = :id"),
                                          {{QStringLiteral("id"), id}});
        return code.isNull() ? QStringLiteral("<null>") : code.toString();
    }
};

TEST_F(ColumnUpdatesTest, OnlyListedRowsThatDifferAreWrittenAndCountedAndBadKindsAndColumnsChangeNothing)
{
    const int a = Contractor(QStringLiteral("A"), QStringLiteral("PL"));
    const int b = Contractor(QStringLiteral("B"), QStringLiteral("DE"));
    const int c = Contractor(QStringLiteral("C"), QVariant(QMetaType::fromType<QString>()));
    const int outside = Contractor(QStringLiteral("D"), QStringLiteral("PL"));
    const QString ab = QStringLiteral("%1,%2").arg(a).arg(b);
    const QString all = QStringLiteral("%1, %2, %3").arg(a).arg(b).arg(c);
    const struct
    {
        QString ids;
        Dormos::TColumnValue value;
        int count;
        QString a, b, c;
    } cases[] = {
        // Bracketed and plain lists write the same rows; B is already DE and is not counted.
        {u'(' + ab + u')', Dormos::TColumnValue::Bound(QStringLiteral("DE")), 1, "DE", "DE", "<null>"},
        {ab, Dormos::TColumnValue::Bound(QStringLiteral("CZ")), 2, "CZ", "CZ", "<null>"},
        // A text with an apostrophe stays as it is; the NULL row is written as well.
        {all, Dormos::TColumnValue::Bound(QStringLiteral("'X")), 3, "'X", "'X", "'X"},
        // NULL writes every listed row.
        {all, Dormos::TColumnValue::Null(), 3, "<null>", "<null>", "<null>"},
        // Runs of commas, blanks, tabs and line ends separate the keys alike.
        {QStringLiteral(" %1 ,,\t%2\r\n").arg(a).arg(b), Dormos::TColumnValue::Bound(QStringLiteral("CZ")), 2, "CZ", "CZ",
         "<null>"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(Dormos::UpdateColumnChecked(4, QStringLiteral("SYM_KRAJU"), k.value, false, {}, k.ids), k.count) << k.ids.toStdString();
        EXPECT_EQ(Country(a), k.a);
        EXPECT_EQ(Country(b), k.b);
        EXPECT_EQ(Country(c), k.c);
    }
    EXPECT_EQ(Country(outside), QStringLiteral("PL"));

    // The count is shown when asked for.
    Ui->QueueAnswer(QStringLiteral("Ilość zmienionych wierszy : 1"), IDOK);
    EXPECT_EQ(Dormos::UpdateColumnChecked(4, QStringLiteral("SYM_KRAJU"), Dormos::TColumnValue::Bound(QStringLiteral("PL")),
                                          true, {}, QString::number(a)),
              1);

    // Refusals: an unknown kind, a column the table lacks (or that may not be written, or a kind
    // whose table has an alias), a key that is not a number, a failing statement.
    const struct
    {
        int kind;
        QString column;
        QString ids;
        QStringList messages;
    } refusals[] = {
        {999, QStringLiteral("SYM_KRAJU"), ab, {"Brak browsera ID = 999", "Nie odnaleziono tabeli o identyfikatorze 999"}},
        {4, QStringLiteral("BRAK_TAKIEJ"), ab, {"Brak kolumny BRAK_TAKIEJ"}},
        {4, QStringLiteral("NAZWA"), ab, {"Brak kolumny NAZWA"}},
        {1, QStringLiteral("NAZWISKO"), ab, {"Brak kolumny NAZWISKO"}},
        {4, QStringLiteral("SYM_KRAJU"), ab + QStringLiteral(",1) or (1=1"), {"Wystąpił błąd podczas zmieniania wartości kolumny SYM_KRAJU"}},
    };
    for (const auto& r : refusals) {
        for (const QString& message : r.messages)
            Ui->ExpectMessage(message);
        EXPECT_EQ(Dormos::UpdateColumnChecked(r.kind, r.column, Dormos::TColumnValue::Bound(QStringLiteral("SK")), false, {},
                                              r.ids),
                  -1)
            << r.column.toStdString();
    }
    Ui->ExpectMessage(QStringLiteral("Wystąpił błąd podczas zmieniania wartości kolumny ODBIORCA w tabeli KONTRAHENT"));
    EXPECT_EQ(Dormos::UpdateColumnChecked(4, QStringLiteral("ODBIORCA"), Dormos::TColumnValue::Null(), false, {}, ab), -1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT where SYM_KRAJU = 'SK'")).toInt(), 0);
}

TEST_F(ColumnUpdatesTest, TheSmallListOperationsKeepEmptyValuesAndRemoveOneItemEach)
{
    Entry(1, 1).Set(QStringLiteral("wartosc1"), 50.0).Set(QStringLiteral("wartosc3"), QVariant())
        .Set(QStringLiteral("KWOTA_ZAPISU_WAL"), 20.0).Write(Db());
    Dormos::WyzerujZapis(1);
    const auto row = Db().Query(QStringLiteral("select KWOTA_ZAPISU, WARTOSC_KOLUMNY1, WARTOSC_KOLUMNY3, KWOTA_ZAPISU_WAL "
                                               "from KP_ZAPIS where ID = 1"));
    ASSERT_TRUE(row && !row->AtEnd());
    EXPECT_EQ(row->Value(0).toDouble(), 0.0);
    EXPECT_EQ(row->Value(1).toDouble(), 0.0);
    EXPECT_TRUE(row->Value(2).isNull());
    EXPECT_EQ(row->Value(3).toDouble(), 0.0);

    EXPECT_EQ(Dormos::DelimitedTextWithout(QStringLiteral("GTU_01 MPP GTU_01 TP"), QStringLiteral("GTU_01 TP"),
                                           QStringLiteral("  ")),
              QStringLiteral("MPP GTU_01"));

    TADODataSet data;
    data.SetConnection(&Db());
    data.SetCommandText(QStringLiteral("select NAZWA from (select '' as NAZWA, 1 as K union all select 'A', 2 union all "
                                       "select 'B', 3) X order by K"));
    data.Open();
    EXPECT_EQ(Dormos::JoinColumnValues(data, QStringLiteral("NAZWA"), QStringLiteral(", ")), QStringLiteral("A, B"));
    EXPECT_TRUE(data.Eof());
    data.First();
    EXPECT_THROW(Dormos::JoinColumnValues(data, QStringLiteral("BRAK"), QStringLiteral(",")), Exception);
}


// The option pages of the entries page over three marked entries of the ledger list: A in the
// ledger and the sales register (contractor K1), B in the ledger only (K1), C in the register
// only (K2); D, of the same company, is never marked.
class EntryOptionsTest : public GroupChangesTest
{
protected:
    void SetUp() override
    {
        GroupChangesTest::SetUp();
        K1 = Contractor(QStringLiteral("K1"), QStringLiteral("5260250274"));
        K2 = Contractor(QStringLiteral("K2"), QStringLiteral("7740001454"));
        const int sales = SalesRegister();
        Entry(1, 1).InRegister(sales, 1, QDate(2026, 3, 10)).Set(QStringLiteral("Bez_VAT"), false)
            .Set(QStringLiteral("ID_KONTRAHENTA"), K1)
            .Set(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("123-456-32-18")).Write(Db());
        Entry(2, 0).Set(QStringLiteral("Bez_VAT"), 1).Set(QStringLiteral("ID_KONTRAHENTA"), K1)
            .Set(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("5260250274")).Write(Db());
        Entry(3, 1).InRegister(sales, 2, QDate(2026, 3, 10)).Set(QStringLiteral("Bez_VAT"), false)
            .Set(QStringLiteral("KOLUMNA"), 0)
            .Set(QStringLiteral("ID_KONTRAHENTA"), K2).Set(QStringLiteral("UWAGI"), QStringLiteral("własna")).Write(Db());
        Entry(4, 1).Set(QStringLiteral("ID_KONTRAHENTA"), K1).Write(Db());
    }
    int Contractor(const QString& name, const QString& nip)
    {
        const int id = Db().Scalar(QStringLiteral("select coalesce(max(ID_KONTRAHENTA), 0) + 1 from KONTRAHENT")).toInt();
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, SYM_KRAJU, NIP, NIPL) "
                                 "values (:id, :f, :n, :n, 'PL', :nip, :nip)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), name},
                   {QStringLiteral("nip"), nip}});
        return id;
    }
    // The column of entries 1, 2, 3 (and 4 when asked), "<null>" for none.
    QStringList Column(const char* column, bool withUnmarked = false)
    {
        QStringList values;
        for (int id : withUnmarked ? QList<int>{1, 2, 3, 4} : QList<int>{1, 2, 3}) {
            const QVariant v = Db().Scalar(QStringLiteral("select %1 from KP_ZAPIS where ID = :id").arg(QLatin1String(column)),
                                           {{QStringLiteral("id"), id}});
            values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return values;
    }
    // Opens the dialog over the marked entries from the ledger's list and lets the step work.
    void WithDialog(const std::function<void(TFZmianyGrupowe&)>& step, const QList<int>& marked = {1, 2, 3})
    {
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        Mark(*list, marked);
        Ui->QueueForm<TFZmianyGrupowe>([&](TFZmianyGrupowe& dialog) {
            step(dialog);
            Ui->QueueAnswer(kUnmark, IDNO);
            dialog.BAnuluj->click();
        });
        list->Operacjegrupowe1->trigger();
        delete list;
    }
    // "Wykonaj" with the option ticked; the questions answered in order, then the closing box
    // when every answer was "Tak".
    void Execute(TFZmianyGrupowe& dialog, int tag, const QList<std::pair<QString, int>>& questions = {})
    {
        dialog.SetTicked(tag, true);
        bool all = true;
        for (const auto& [text, answer] : questions) {
            Ui->QueueAnswer(text, answer);
            all = all && answer == IDYES;
        }
        if (all) Ui->QueueAnswer(kDone, IDOK);
        dialog.BOK->click();
        dialog.SetTicked(tag, false);
    }
    int K1 = 0;
    int K2 = 0;
};

TEST_F(EntryOptionsTest, RemarksGoOnlyWhereTheyBelongIntactAndAnEmptyTextIsAskedAbout)
{
    WithDialog([&](TFZmianyGrupowe& dialog) {
        // With every option page in it the dialog still fits the users' 1366x768 screen.
        EXPECT_LE(dialog.minimumSizeHint().width(), 1366);
        EXPECT_LE(dialog.minimumSizeHint().height(), 740);
        EXPECT_EQ(dialog.rgWypelnijPoleUwag->Items[1]->text(), QStringLiteral("wypełnij tekstem "));
        dialog.rgWypelnijPoleUwag->SetItemIndex(1);
        dialog.EUwagi->setText(QStringLiteral("Zwrot O'Brien"));
        dialog.rgWypelnijPoleUwagVAT->SetItemIndex(1);
        dialog.EUwagiVAT->setText(QStringLiteral("VAT O'Brien"));
        dialog.rgWidocznoscUwagKsiegi->SetItemIndex(2);
        Execute(dialog, 0);
        EXPECT_EQ(Column("UWAGI"), (QStringList{"Zwrot O'Brien", "Zwrot O'Brien", "własna"}));
        EXPECT_EQ(Column("coalesce(UWAGIVAT, '')"), (QStringList{"VAT O'Brien", "", "VAT O'Brien"}));
        EXPECT_EQ(Column("coalesce(NieDrukujUwag, 0)"), (QStringList{"1", "1", "0"}));
        EXPECT_EQ(Column("coalesce(NieDrukujUwagVAT, 0)"), (QStringList{"0", "0", "0"}));
        // The preview shows the remark grey at once.
        EXPECT_EQ(dialog.KoloryKomorki(RowOf(*dialog.dbZaznaczone, 1), QStringLiteral("UWAGI"), false).Tekst,
                  QColor(0x80, 0x80, 0x80));

        // An empty text: "Nie" changes nothing and shows the remarks page; "Tak" writes ''.
        dialog.EUwagi->clear();
        dialog.rgWypelnijPoleUwagVAT->SetItemIndex(0);
        dialog.rgWidocznoscUwagKsiegi->SetItemIndex(0);
        const QString empty = QStringLiteral("Brak tekstu do wprowadzenie w pole uwag do księgi.\r\nCzy kontynuować?");
        dialog.ftDrzewoOpcji->setCurrentItem(dialog.Node(4));
        Execute(dialog, 0, {{empty, IDNO}});
        EXPECT_EQ(dialog.pcZmianyGrupowe->currentIndex(), 0);
        EXPECT_EQ(Column("UWAGI"), (QStringList{"Zwrot O'Brien", "Zwrot O'Brien", "własna"}));
        Execute(dialog, 0, {{empty, IDYES}});
        EXPECT_EQ(Column("UWAGI"), (QStringList{"", "", "własna"}));
    });
}

TEST_F(EntryOptionsTest, CountryCodesAndNipNumbersChangeInTheEntriesOnlyAfterTheirQuestions)
{
    Db().Exec(QStringLiteral("update KP_ZAPIS set KONTRAHENT_NIP = '' where ID = 3"));
    WithDialog([&](TFZmianyGrupowe& dialog) {
        EXPECT_EQ(dialog.cbListaKrajow->currentText(), QStringLiteral("PL : Polska"));
        dialog.cbListaKrajow->setCurrentIndex(dialog.cbListaKrajow->findText(QStringLiteral("DE : Niemcy")));
        EXPECT_EQ(dialog.rgWypelnijKodKraju->Items[1]->text(), QStringLiteral("wstaw (lub zamień) na kod 'DE'"));
        EXPECT_EQ(dialog.rgWypelnijKodKraju->Items[2]->text(), QStringLiteral("usuń kod 'DE'"));
        dialog.rgWypelnijKodKraju->SetItemIndex(1);
        const QString other = QStringLiteral("Kontrahenci z niektórych z zaznaczonych zapisów mają w kartotekach przypisane "
                                             "inne kody kraju niż 'DE'.\nCzy kontynuować?");
        Execute(dialog, 2, {{other, IDNO}});
        EXPECT_EQ(Column("coalesce(KONTRAHENT_KOD_KRAJU, '')"), (QStringList{"", "", ""}));
        Execute(dialog, 2, {{other, IDYES}});
        // Only where the entry has a NIP.
        EXPECT_EQ(Column("coalesce(KONTRAHENT_KOD_KRAJU, '')"), (QStringList{"DE", "DE", ""}));
        Db().Exec(QStringLiteral("update KP_ZAPIS set KONTRAHENT_KOD_KRAJU = 'FR' where ID = 2"));
        dialog.rgWypelnijKodKraju->SetItemIndex(2);
        Execute(dialog, 2);
        EXPECT_EQ(Column("coalesce(KONTRAHENT_KOD_KRAJU, '')"), (QStringList{"", "FR", ""}));
        dialog.rgWypelnijKodKraju->SetItemIndex(4);
        Execute(dialog, 2);
        EXPECT_EQ(Column("coalesce(KONTRAHENT_KOD_KRAJU, '')"), (QStringList{"PL", "PL", ""}));
        dialog.rgWypelnijKodKraju->SetItemIndex(0);

        // Dashes out of the entries' numbers, the contractors' cards untouched.
        dialog.cbUsunKreskiZNIP->setChecked(true);
        Execute(dialog, 2);
        EXPECT_EQ(Column("KONTRAHENT_NIP"), (QStringList{"1234563218", "5260250274", ""}));
        dialog.cbUsunKreskiZNIP->setChecked(false);

        // One number over two contractors, and a number that fails its check: two questions.
        dialog.rgNumerNIP->SetItemIndex(1);
        dialog.edNowyNrNIP->setText(QStringLiteral("1234567890"));
        const QString twoContractors =
            QStringLiteral("Usiłujesz przypisać ten sam numer NIP do różnych kontrahentów.\nCzy kontynuować?");
        const QString invalid = QStringLiteral("Numer NIP może nie być poprawny. Czy kontynuować?");
        Execute(dialog, 2, {{twoContractors, IDYES}, {invalid, IDNO}});
        EXPECT_EQ(Column("KONTRAHENT_NIP"), (QStringList{"1234563218", "5260250274", ""}));
        Execute(dialog, 2, {{twoContractors, IDYES}, {invalid, IDYES}});
        EXPECT_EQ(Column("KONTRAHENT_NIP"), (QStringList{"1234567890", "1234567890", "1234567890"}));
        EXPECT_EQ(Column("ID_KONTRAHENTA"), (QStringList{QString::number(K1), QString::number(K1), QString::number(K2)}));
        // From the cards again.
        dialog.rgNumerNIP->SetItemIndex(3);
        Execute(dialog, 2);
        EXPECT_EQ(Column("KONTRAHENT_NIP"), (QStringList{"5260250274", "5260250274", "7740001454"}));
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NIPL || SYM_KRAJU from KONTRAHENT where ID_KONTRAHENTA = :k"),
                          {{QStringLiteral("k"), K1}}),
              QStringLiteral("5260250274PL"));
}

TEST_F(EntryOptionsTest, ANewBookingDateMovesLedgerEntriesAndRaisesEveryMarkedEntrysCounterOnce)
{
    const QString vatDateOfB = Column("coalesce(DATA_NALICZENIA_VAT, '')")[1];
    WithDialog([&](TFZmianyGrupowe& dialog) {
        EXPECT_EQ(dialog.EDataKsiegowania->date(), QDate::currentDate());
        dialog.rgDataKsiegowania->SetItemIndex(1);
        dialog.EDataKsiegowania->setDate(QDate(2025, 3, 15));
        dialog.rgDataVAT->SetItemIndex(1);
        dialog.EDataObowiazkuPodatkowego->setDate(QDate(2026, 4, 2));
        Execute(dialog, 4);
    });
    EXPECT_EQ(Column("DATA_ZAPISU", true), (QStringList{"2025-03-15", "2025-03-15", "2026-03-10", "2026-03-10"}));
    EXPECT_EQ(Column("TRG", true), (QStringList{"1", "1", "1", "0"}));
    EXPECT_EQ(Column("coalesce(DATA_NALICZENIA_VAT, '')"), (QStringList{"2026-04-02", vatDateOfB, "2026-04-02"}));
    // The record kind follows the year of the new date, as any write of an entry sets it.
    const QString kind = QString::number(dormo::database::RecordKindOfYear(Db(), Current.Company, 2025) * 100);
    EXPECT_EQ(Column("RodzajDzial")[0], kind);
    EXPECT_EQ(Column("RodzajDzial")[1], kind);
}

// A new booking date in a locked month: refused before anything changes (the VAT date ticked
// with it stays too) when a marked ledger entry would move there; an entry that is only in a
// register does not move, so nothing refuses; the right to edit locked periods lifts the lock.
TEST_F(EntryOptionsTest, ANewBookingDateInALockedMonthIsRefusedBeforeAnythingChanges)
{
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-03-01')"),
              {{QStringLiteral("f"), Current.Company}});
    const QString locked = QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego");
    const struct
    {
        bool mayEditLocked;
        QList<int> marked;
        QDate date;
        bool refused;
        QStringList bookingDates; // of entries 1, 2, 3 afterwards
    } cases[] = {
        {false, {1, 2, 3}, QDate(2025, 3, 15), true, {"2026-03-10", "2026-03-10", "2026-03-10"}},
        // The month before the locked one is open.
        {false, {1, 2, 3}, QDate(2025, 2, 28), false, {"2025-02-28", "2025-02-28", "2026-03-10"}},
        {false, {3}, QDate(2025, 3, 15), false, {"2025-02-28", "2025-02-28", "2026-03-10"}},
        {true, {1, 2, 3}, QDate(2025, 3, 15), false, {"2025-03-15", "2025-03-15", "2026-03-10"}},
    };
    for (const auto& c : cases) {
        std::optional<ClerkWithout> clerk;
        if (!c.mayEditLocked) clerk.emplace(Db(), QStringList{QStringLiteral("KP.Narz.EdyOkrZablok")});
        const QStringList vatDates = Column("coalesce(DATA_NALICZENIA_VAT, '')");
        WithDialog(
            [&](TFZmianyGrupowe& dialog) {
                dialog.SetTicked(4, true);
                dialog.rgDataKsiegowania->SetItemIndex(1);
                dialog.EDataKsiegowania->setDate(c.date);
                dialog.rgDataVAT->SetItemIndex(c.refused ? 1 : 0);
                dialog.EDataObowiazkuPodatkowego->setDate(QDate(2026, 4, 2));
                if (c.refused)
                    Ui->ExpectMessage(locked);
                else
                    Ui->QueueAnswer(kDone, IDOK);
                dialog.BOK->click();
                // A refusal keeps the dialog open with the option ticked.
                EXPECT_EQ(dialog.IsTicked(4), c.refused);
            },
            c.marked);
        EXPECT_EQ(Column("DATA_ZAPISU"), c.bookingDates) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(Column("coalesce(DATA_NALICZENIA_VAT, '')"), vatDates);
    }
}

TEST_F(EntryOptionsTest, TheCashBasisFlagFollowsTheCompanyAndTheRelatedContractorsOfMarkedEntriesOnly)
{
    Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set PITKasowy = 1 where IDFirmy = :f"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (ID, IDFirmy, Rok, PITKasowy) select M.ID, :f, 2026, 1 from "
                             "(select coalesce(max(ID), 0) + 1 as ID from KP_HISTORIA_DZIALALNOSCI) M where not exists "
                             "(select 1 from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :f)"),
              {{QStringLiteral("f"), Current.Company}});
    const QString descriptionOfC = Column("coalesce(OPIS_ZDARZENIA, '')")[2];
    Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_KRYTERIA (ID, ID_FIRMY, Rok, Kryterium) values (1, :f, 2026, 1)"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_POWIAZANIA (ID, id_kontrahenta, OdDnia, Powiazany) values (1, :k, "
                             "'2020-01-01', 1)"),
              {{QStringLiteral("k"), K1}});
    Db().Exec(QStringLiteral("update KP_ZAPIS set PITKasowy = 1"));
    WithDialog([&](TFZmianyGrupowe& dialog) {
        dialog.btInfoPITKasowy->click();
        EXPECT_EQ(Ui->Messages().last(),
                  QStringLiteral("Uwaga: wprowadzone zostaną tylko takie zmiany, jakie są dopuszczalne przy ustawieniach PIT "
                                 "kasowego firmy oraz powiązania kontrahenta z firmą."));
        dialog.rgPITKasowy->SetItemIndex(2);
        Execute(dialog, 5);
        // K1 is related: A and B leave the cash basis; D, unmarked, keeps it.
        EXPECT_EQ(Column("PITKasowy", true), (QStringList{"0", "0", "1", "1"}));
        Db().Exec(QStringLiteral("update KP_ZAPIS set PITKasowy = 0 where ID = 3"));
        dialog.rgPITKasowy->SetItemIndex(1);
        dialog.rgWypelnijZdarzenieGospodarcze->SetItemIndex(1);
        dialog.EOpisZdarzenia->setText(QStringLiteral("Sprzedaż 'hurtowa'"));
        Execute(dialog, 5);
        EXPECT_EQ(Column("PITKasowy", true), (QStringList{"0", "0", "1", "1"}));
        EXPECT_EQ(Column("coalesce(OPIS_ZDARZENIA, '')"), (QStringList{"Sprzedaż 'hurtowa'", "Sprzedaż 'hurtowa'", descriptionOfC}));
        dialog.rgPITKasowy->SetItemIndex(0);
        dialog.EOpisZdarzenia->clear();
        Execute(dialog, 5,
                {{QStringLiteral("Brak tekstu do wprowadzenie w pole opisu zdarzenia gospodarczego w księdze.\r\nCzy "
                                 "kontynuować?"),
                  IDNO}});
        EXPECT_EQ(Column("coalesce(OPIS_ZDARZENIA, '')"), (QStringList{"Sprzedaż 'hurtowa'", "Sprzedaż 'hurtowa'", descriptionOfC}));
    });
}

TEST_F(EntryOptionsTest, TheSubjectOfTaxationIsFilledByTheTickedMethodsInTurnOnlyWhereStillEmpty)
{
    const auto event = [&](int id, const QString& text, const QString& subject) {
        Db().Exec(QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, PrzedmiotOpodatkowania) values "
                                 "(:id, :f, :o, :p)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("o"), text},
                   {QStringLiteral("p"), subject}});
    };
    event(901, QStringLiteral("Sprzedaż towarów"), QStringLiteral("Towary handlowe"));
    event(902, QStringLiteral("Usługa"), QString());
    const char* texts[] = {"Sprzedaż towarów", "Usługa", "Inny opis"};
    for (int id = 1; id <= 3; ++id)
        Db().Exec(QStringLiteral("update KP_ZAPIS set OPIS_ZDARZENIA = :o where ID = :id"),
                  {{QStringLiteral("o"), QString::fromUtf8(texts[id - 1])}, {QStringLiteral("id"), id}});
    Db().Exec(QStringLiteral("update KP_ZAPIS set PrzedmiotOpodatkowania = 'ręczny' where ID = 4"));
    WithDialog(
        [&](TFZmianyGrupowe& dialog) {
            // The methods and the removal exclude each other.
            dialog.cbUsunWszystkie->setChecked(true);
            dialog.cbPrzepiszPrzedmiotZeZdarzenia->setChecked(true);
            EXPECT_FALSE(dialog.cbUsunWszystkie->isChecked());
            dialog.cbPrzepiszZeZdarzenia->setChecked(true);
            dialog.cbPrzepiszPrzedmiotZOpisu->setChecked(true);
            Execute(dialog, 3);
            EXPECT_EQ(Column("PrzedmiotOpodatkowania", true),
                      (QStringList{"Towary handlowe", "Usługa", "Inny opis", "ręczny"}));
            dialog.cbUsunWszystkie->setChecked(true);
            EXPECT_FALSE(dialog.cbPrzepiszPrzedmiotZeZdarzenia->isChecked());
            EXPECT_FALSE(dialog.cbPrzepiszPrzedmiotZOpisu->isChecked());
            Execute(dialog, 3);
            EXPECT_EQ(Column("PrzedmiotOpodatkowania", true), (QStringList{"", "", "", "ręczny"}));
        },
        {1, 2, 3});
    // Called by name, the procedure answers how many it filled.
    const auto rows = Db().ExecProc(QStringLiteral("KP_UzupPrzedmiotOpod"), {3, QStringLiteral("1,2,3,4")});
    ASSERT_TRUE(rows && !rows->AtEnd());
    EXPECT_EQ(rows->Value(0).toInt(), 3);
}

// The codes of one VAT entry (sale, in the ledger with a number) and its receipt flags.
class EntryCodesTest : public EntryOptionsTest
{
protected:
    QStringList Codes(int id)
    {
        QStringList codes = Db().Scalar(QStringLiteral("select coalesce(RODZAJ_TRANSAKCJI_HANDLOWEJ, '') from KP_ZAPIS where "
                                                       "ID = :id"),
                                        {{QStringLiteral("id"), id}})
                                .toString()
                                .split(u' ', Qt::SkipEmptyParts);
        std::sort(codes.begin(), codes.end());
        return codes;
    }
    QString Flags(int id)
    {
        const auto row = Db().Query(QStringLiteral("select coalesce(FISKALNY, 0), coalesce(CZY_FV_DO_PAR, 0), "
                                                   "coalesce(ZWERYF_RODZ_TRANS_HAND, 0) from KP_ZAPIS where ID = :id"),
                                    {{QStringLiteral("id"), id}});
        return QStringLiteral("%1%2%3").arg(row->Value(0).toInt()).arg(row->Value(1).toInt()).arg(row->Value(2).toInt());
    }
};

const QString kReplaceQuestion = QStringLiteral("Część zapisów posiada pola wypełnione kodami transakcji VAT.");
const QString kRemoveQuestion = QStringLiteral("Operacja usunięcia kodów transakcji VAT jest nieodwracalna.");
const QString kNoTypeQuestion = QStringLiteral("Na liście kodów zastępujących istniejące nie ma kodu typu dokumentu.");
const QString kNoKsefQuestion = QStringLiteral("nie ma kodu dla dokumentów nieposiadających numeru KSeF");
const QString kTypeQuestion = QStringLiteral("Na liście kodów do uzupełnienia wskazano typ dokumentu.");
const QString kKsefQuestion = QStringLiteral("Na liście kodów do uzupełnienia jest kod dla dokumentów bez nr KSeF.");
const QString kFpQuestion = QStringLiteral("Na liście wybranych zapisów znajdują się takie, które posiadają kod FP.");

TEST_F(EntryCodesTest, CodesAreMergedReplacedOrRemovedAndTheReceiptFlagsFollowTheWholeCodes)
{
    Db().Exec(QStringLiteral("update KP_ZAPIS set NR_ZAPISU_KSIEGI = 1 where ID = 1"));
    // A child VAT position of A, marked with it.
    EntryBuilder::Child(5, 1, Current.Company, QDate(2026, 3, 10)).Set(QStringLiteral("typ_vat"), 1)
        .Set(QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral("GTU_05")).Write(Db());
    const struct
    {
        QString before;
        int mode;
        QString chosen;
        bool verified;
        QList<std::pair<QString, int>> questions;
        QStringList after;
        QString flags; // FISKALNY, CZY_FV_DO_PAR, ZWERYF_RODZ_TRANS_HAND
        bool zeroed = false; // the ledger amounts cleared
    } cases[] = {
        {"GTU_12 TP", 1, "GTU_01 TP", false, {}, {"GTU_01", "GTU_12", "TP"}, "000"},
        // One document type at most: RO takes FP's place and marks a receipt.
        {"FP", 1, "RO", true, {{kTypeQuestion, IDYES}, {kFpQuestion, IDYES}}, {"RO"}, "101"},
        // Any "Nie" changes nothing.
        {"FP", 1, "RO", false, {{kTypeQuestion, IDYES}, {kFpQuestion, IDNO}}, {"FP"}, "010"},
        {"FP", 1, "BFK", false, {{kKsefQuestion, IDNO}}, {"FP"}, "010"},
        // One KSeF marker at most: BFK takes DI's place.
        {"GTU_01 DI", 1, "BFK", false, {{kKsefQuestion, IDYES}}, {"BFK", "GTU_01"}, "000"},
        {"GTU_01", 2, "FP RO", false, {{kReplaceQuestion, IDYES}, {kNoKsefQuestion, IDYES}}, {"RO"}, "100", true},
        {"GTU_01", 2, "GTU_02", false, {{kReplaceQuestion, IDYES}, {kNoTypeQuestion, IDYES}, {kNoKsefQuestion, IDNO}},
         {"GTU_01"}, "010"},
        // A code holding the letters RO is no receipt.
        {"GTU_01", 1, "B_MPV_PROWIZJA", false, {}, {"B_MPV_PROWIZJA", "GTU_01"}, "000"},
        // Mode 0 without the contractor's codes changes nothing, not even the flags.
        {"GTU_01", 0, "GTU_05", false, {}, {"GTU_01"}, "010"},
        {"GTU_01 FP", 3, "", false, {{kRemoveQuestion, IDYES}}, {}, "000"},
    };
    WithDialog(
        [&](TFZmianyGrupowe& dialog) {
            for (const auto& c : cases) {
                Db().Exec(QStringLiteral("update KP_ZAPIS set RODZAJ_TRANSAKCJI_HANDLOWEJ = :k, FISKALNY = 0, "
                                         "CZY_FV_DO_PAR = 1, ZWERYF_RODZ_TRANS_HAND = 0, kolumna2 = 8, "
                                         "wartosc_kolumny2 = 5, KWOTA_ZAPISU = 100 where ID = 1"),
                          {{QStringLiteral("k"), c.before}});
                dialog.rgWypelnijPoleGTU->Items[c.mode]->click();
                dialog.UstalRodzTransHandl->SetKody(c.chosen);
                dialog.UstalRodzTransHandl->Zweryfikowano = c.verified;
                Execute(dialog, 1, c.questions);
                EXPECT_EQ(Codes(1), c.after) << c.before.toStdString() << " / " << c.chosen.toStdString();
                EXPECT_EQ(Flags(1), c.flags) << c.before.toStdString() << " / " << c.chosen.toStdString();
                // FP leaves the entry without a ledger amount.
                const auto amounts =
                    Db().Query(QStringLiteral("select KWOTA_ZAPISU, kolumna2, wartosc_kolumny2 from KP_ZAPIS where ID = 1"));
                EXPECT_EQ(amounts->Value(0).toDouble() == 0.0, c.zeroed) << c.chosen.toStdString();
                EXPECT_EQ(amounts->Value(1).isNull(), c.zeroed);
                EXPECT_EQ(amounts->Value(2).isNull(), c.zeroed);
            }
            // The subordinate position keeps its codes, even when the main one's are removed.
            EXPECT_EQ(Codes(5), QStringList{"GTU_05"});
            // Mode 3 disables the contractor's codes.
            EXPECT_FALSE(dialog.cbKodyKontrahenta->isEnabled());
            dialog.rgWypelnijPoleGTU->Items[0]->click();
            EXPECT_TRUE(dialog.cbKodyKontrahenta->isEnabled());
        },
        {1, 5});
}

TEST_F(EntryCodesTest, TheContractorsCodesAreAddedAndAFailureMidwayLeavesEveryEntryOfTheGroupAsItWas)
{
    Db().Exec(QStringLiteral("update KONTRAHENT set RODZAJ_TRANSAKCJI_HANDLOWEJ = 'TP' where ID_KONTRAHENTA = :k"),
              {{QStringLiteral("k"), K2}});
    const int sales = SalesRegister();
    for (int id = 11; id <= 15; ++id)
        Entry(id, 1).InRegister(sales, id, QDate(2026, 3, 10)).Set(QStringLiteral("ID_KONTRAHENTA"), K2)
            .Set(QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral("GTU_01")).Set(QStringLiteral("FISKALNY"), 1)
            .Write(Db());
    // The third entry refuses a change of its codes, on either engine.
    const QString when = QStringLiteral("new.ID = 13 and new.RODZAJ_TRANSAKCJI_HANDLOWEJ <> old.RODZAJ_TRANSAKCJI_HANDLOWEJ");
    if (TestsRunOnServer()) {
        Db().Exec(QStringLiteral("create or replace function odmowa_kodow() returns trigger language plpgsql as $$ begin "
                                 "raise exception 'odmowa'; end $$"));
        Db().Exec(QStringLiteral("create trigger odmowa_kodow before update on KP_ZAPIS for each row when (%1) execute "
                                 "function odmowa_kodow()")
                      .arg(when));
    } else {
        Db().Exec(QStringLiteral("create trigger odmowa_kodow before update on KP_ZAPIS when (%1) begin select "
                                 "raise(abort, 'odmowa'); end")
                      .arg(when));
    }
    WithDialog(
        [&](TFZmianyGrupowe& dialog) {
            // The remarks before the codes stay; the codes' group is undone whole, no closing box.
            dialog.SetTicked(0, true);
            dialog.rgWypelnijPoleUwag->SetItemIndex(1);
            dialog.EUwagi->setText(QStringLiteral("przed"));
            dialog.SetTicked(1, true);
            dialog.rgWypelnijPoleGTU->Items[1]->click();
            dialog.UstalRodzTransHandl->SetKody(QStringLiteral("GTU_02"));
            dialog.cbKodyKontrahenta->setChecked(true);
            Ui->ExpectMessage(QStringLiteral("Wystąpił błąd podczas zmiany danych w zapisach.(Kody transakcji VAT)\nWystąpił "
                                             "błąd zmiany kodow transakcji handlowych.\n"));
            dialog.BOK->click();
            for (int id = 11; id <= 15; ++id) {
                EXPECT_EQ(Codes(id), QStringList{"GTU_01"}) << id;
                EXPECT_EQ(Flags(id), QStringLiteral("100")) << id;
                EXPECT_EQ(Remark(id), QStringLiteral("przed")) << id;
            }
            Db().Exec(TestsRunOnServer() ? QStringLiteral("drop trigger odmowa_kodow on KP_ZAPIS")
                                         : QStringLiteral("drop trigger odmowa_kodow"));
            dialog.SetTicked(0, false);
            Execute(dialog, 1);
            for (int id = 11; id <= 15; ++id) {
                EXPECT_EQ(Codes(id), (QStringList{"GTU_01", "GTU_02", "TP"})) << id;
                EXPECT_EQ(Flags(id), QStringLiteral("000")) << id;
            }
        },
        {11, 12, 13, 14, 15});
}


// The one-stop-shop data of marked entries of the ledger's list: 1 a sale (DE contractor, net
// 100.00), 2 a purchase, 3 an OSS sale of type 2a (NL, net 10.50), 4 a domestic sale (VAT type
// 1), 5 an IOSS sale (DK, net 0.50); 6, of the same company, is never marked.
class OssChangesTest : public GroupChangesTest
{
protected:
    void SetUp() override
    {
        GroupChangesTest::SetUp();
        const auto sale = [&](int id, int typVat, const char* country, double net) {
            return Entry(id, typVat)
                .Set(QStringLiteral("KONTRAHENT_KOD_KRAJU"), QLatin1String(country))
                .Set(QStringLiteral("WARTOSC_NETTO_WAL"), net)
                .Set(QStringLiteral("WARTOSC_VAT_WAL"), 7.77);
        };
        sale(1, 0, "DE", 100.00).Write(Db());
        sale(2, 4, "DE", 50.00).Write(Db());
        sale(3, 0, "NL", 10.50).Set(QStringLiteral("WARIANT_WSTO"), 2).Set(QStringLiteral("TYP_OSS"), 1).Write(Db());
        sale(4, 1, "DE", 20.00).Write(Db());
        sale(5, 0, "DK", 0.50).Set(QStringLiteral("WARIANT_WSTO"), 1).Write(Db());
        sale(6, 0, "DE", 30.00).Set(QStringLiteral("WARIANT_WSTO"), 2).Write(Db());
    }
    // The column of entries 1 to 6, "-" for NULL.
    QString Column(const char* column)
    {
        QStringList values;
        for (int id = 1; id <= 6; ++id) {
            const QVariant v = Db().Scalar(QStringLiteral("select %1 from KP_ZAPIS where ID = :id").arg(QLatin1String(column)),
                                           {{QStringLiteral("id"), id}});
            values << (v.isNull() ? QStringLiteral("-") : v.toString());
        }
        return values.join(u' ');
    }
    QString Vat()
    {
        QStringList values;
        for (int id = 1; id <= 6; ++id)
            values << QString::number(Db().Scalar(QStringLiteral("select WARTOSC_VAT_WAL from KP_ZAPIS where ID = :id"),
                                                  {{QStringLiteral("id"), id}})
                                          .toDouble(),
                                      'f', 2);
        return values.join(u' ');
    }
    static int RateItem(TFZmianyGrupowe& dialog, int rate)
    {
        return dialog.cbStawkaVATUE->findData(rate);
    }
    int Register(int scheme)
    {
        const QVariant id = Db().Scalar(QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and "
                                                       "coalesce(WARIANT_WSTO, 0) = :w and coalesce(WARIANT_VAT7, 0) = 0"),
                                        {{QStringLiteral("f"), Current.Company}, {QStringLiteral("w"), scheme}});
        if (!id.isNull()) return id.toInt();
        const int made = Db().Scalar(QStringLiteral("select coalesce(max(ID), 0) + 1 from KP_REJESTR_VAT")).toInt();
        Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, RODZAJ_DOKUMENTU_TEKST, WARIANT_VAT7, "
                                 "WARIANT_WSTO) values (:id, :f, :n, 'sprzedaż', 0, :w)"),
                  {{QStringLiteral("id"), made},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), scheme == 2 ? QStringLiteral("OSS") : QStringLiteral("IOSS")},
                   {QStringLiteral("w"), scheme}});
        return made;
    }
    // Opens the dialog over entries 1 to 5 from the ledger's list, the OSS node ticked.
    void WithOss(const std::function<void(TFZmianyGrupowe&)>& step)
    {
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        Mark(*list, {1, 2, 3, 4, 5});
        Ui->QueueForm<TFZmianyGrupowe>([&](TFZmianyGrupowe& dialog) {
            dialog.SetTicked(6, true);
            step(dialog);
            Ui->QueueAnswer(kUnmark, IDNO);
            dialog.BAnuluj->click();
        });
        list->Operacjegrupowe1->trigger();
        delete list;
    }
    // "Wykonaj" confirming notice 15 and the closing box.
    void Run(TFZmianyGrupowe& dialog, bool notice = true)
    {
        if (notice) Ui->QueueAnswer(kNotice15, TDCBF_OK_BUTTON);
        Ui->QueueAnswer(kDone, IDOK);
        dialog.SetTicked(6, true);
        dialog.BOK->click();
    }
    static inline const QString kNotice15 = QStringLiteral("Zmiany grupowe zostaną zapisane we wszystkich zaznaczonych");
    static inline const QString kRecalculate = QStringLiteral("Uwaga. Zaznaczono opcję przeliczania wartości podatku VAT");
};

TEST_F(OssChangesTest, ThePreviewShowsEachRegistersColumnsInKeyOrderAndMergesThemForItsPage)
{
    Db().Exec(QStringLiteral("update KP_ZAPIS set KONTRAHENT_NIP = 'N:5250001009', RODZAJ_TRANSAKCJI_HANDLOWEJ = 'TP', "
                             "PrzedmiotOpodatkowania = 'usługi', NieDrukujUwag = 1 where ID <= 5"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set SYM_WALUTY = 'EUR' where ID in (3, 5)"));
    WithOss([&](TFZmianyGrupowe& dialog) {
        TWFDBGrid& grid = *dialog.dbZaznaczone;
        QList<int> keys;
        for (int row = 0; row < grid.Model()->rowCount(); ++row)
            keys << grid.Model()->Key(row).toInt();
        EXPECT_EQ(keys, (QList<int>{1, 2, 3, 4, 5}));
        const auto shown = [&](int id, const char* column) {
            const QVariant v = grid.Model()->Value(RowOf(grid, id), QLatin1String(column));
            return v.isNull() ? QStringLiteral("-") : v.toString();
        };
        // An entry of the VAT registers, then one of OSS and one of IOSS.
        const struct
        {
            int id;
            const char* column;
            QString value;
        } cells[] = {{1, "NIP", QStringLiteral("DE 5250001009")},  {1, "WALUTA", QStringLiteral("PLN")},
                     {1, "KOD_VAT", QStringLiteral("TP")},         {1, "WARIANT", QStringLiteral("-")},
                     {1, "PrzedmiotOpodatkowania", QStringLiteral("usługi")},
                     {1, "NieDrukujUwag", QStringLiteral("1")},    {3, "NIP", QStringLiteral("N:5250001009")},
                     {3, "WALUTA", QStringLiteral("EUR")},         {3, "KOD_VAT", QStringLiteral("-")},
                     {3, "WARIANT", QStringLiteral("OSS")},        {3, "PrzedmiotOpodatkowania", QStringLiteral("-")},
                     {3, "NieDrukujUwag", QStringLiteral("-")},    {3, "KRAJ_KONSUMPCJI", QStringLiteral("-")},
                     {5, "WARIANT", QStringLiteral("IOSS")},       {5, "WALUTA", QStringLiteral("EUR")}};
        for (const auto& cell : cells)
            EXPECT_EQ(shown(cell.id, cell.column), cell.value) << cell.id << ' ' << cell.column;

        if (TestsRunOnServer()) return; // the plan is read from SQLite
        // The page's order is merged from the two registers' entries, each in key order: sorted
        // as one union, every marked entry of both would be read and sorted for each page.
        QVariantMap params = dialog.dsZaznaczone->Params();
        const QString sql = dialog.dsZaznaczone->PageSql(nullptr, true, grid.Model()->PageSize, false, params);
        QStringList plan;
        auto rows = dialog.dsZaznaczone->Connection()->Query(QStringLiteral("explain query plan ") + sql, params);
        for (; rows && !rows->AtEnd(); rows->Next())
            plan.append(rows->Value(rows->ColumnCount() - 1).toString());
        const QString text = plan.join(u'\n');
        EXPECT_TRUE(text.contains(QStringLiteral("MERGE"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("COMPOUND QUERY"))) << text.toStdString();
    });
}

TEST_F(OssChangesTest, TheSchemeGoesOnlyToSalesWithoutADomesticVatTypeAndTheOssTypeFollowsIt)
{
    WithOss([&](TFZmianyGrupowe& dialog) {
        // The sub-page "Podstawowe" first; the type list only for "OSS".
        EXPECT_EQ(dialog.pcIOSSOSS->currentIndex(), 0);
        EXPECT_FALSE(dialog.cbTypOSS->isEnabled());
        dialog.rgTypWSTO->Items[3]->click();
        EXPECT_TRUE(dialog.cbTypOSS->isEnabled());
        EXPECT_FALSE(dialog.InfoSkrotyOSS->isHidden());
        Ui->QueueAnswer(QStringLiteral("Skróty użyte na liście wyboru (2a do 2d)"), IDOK);
        dialog.InfoSkrotyOSS->click();

        const struct
        {
            int item;
            int type;
            QString scheme;
            QString ossType;
        } cases[] = {
            // OSS 2b: the sale and the IOSS sale join, the purchase and the domestic sale stay.
            {3, 2, QStringLiteral("2 - 2 - 2 2"), QStringLiteral("2 - 2 - 2 -")},
            // IOSS: the same sales, and no entry keeps an OSS type (0, never an empty text).
            {2, 0, QStringLiteral("1 - 1 - 1 2"), QStringLiteral("0 0 0 0 0 -")},
            // "brak" takes them out again.
            {1, 0, QStringLiteral("0 - 0 - 0 2"), QStringLiteral("0 0 0 0 0 -")},
        };
        for (const auto& c : cases) {
            dialog.rgTypWSTO->Items[c.item]->click();
            dialog.cbTypOSS->setCurrentIndex(c.type);
            Run(dialog);
            EXPECT_EQ(Column("WARIANT_WSTO"), c.scheme) << c.item;
            EXPECT_EQ(Column("TYP_OSS"), c.ossType) << c.item;
            // Done: the node unticked, the choices kept.
            EXPECT_FALSE(dialog.IsTicked(6));
            EXPECT_EQ(dialog.rgTypWSTO->ItemIndex(), c.item);
        }
        dialog.rgTypWSTO->Items[0]->click();
        EXPECT_FALSE(dialog.cbTypOSS->isEnabled());
        EXPECT_TRUE(dialog.InfoSkrotyOSS->isHidden());
    });
}

TEST_F(OssChangesTest, RatesAreAssignedAndTheVatRecomputedFromThemOnlyAfterBothConfirmations)
{
    WithOss([&](TFZmianyGrupowe& dialog) {
        // A rate to assign or remove must be chosen.
        dialog.rgWypelnijStawkeVAT->Items[1]->click();
        EXPECT_TRUE(dialog.cbStawkaVATUE->isEnabled());
        Ui->ExpectMessage(QStringLiteral("Nie wybrano żadnej ze stawek VAT"));
        dialog.SetTicked(6, true);
        dialog.BOK->click();
        EXPECT_EQ(Column("ID_STAWKI_VAT_UE"), QStringLiteral("- - - - - -"));

        // Item 1 gives the chosen rate to every marked entry, in a scheme or not.
        dialog.cbStawkaVATUE->setCurrentIndex(RateItem(dialog, 17));
        EXPECT_TRUE(dialog.cbStawkaVATUE->currentText().endsWith(QStringLiteral(": podstawowa")));
        Run(dialog);
        EXPECT_EQ(Column("ID_STAWKI_VAT_UE"), QStringLiteral("17 17 17 17 17 -"));
        // Items 2 and 3 take it only from the OSS and IOSS entries.
        dialog.rgWypelnijStawkeVAT->Items[2]->click();
        Run(dialog);
        EXPECT_EQ(Column("ID_STAWKI_VAT_UE"), QStringLiteral("17 17 - 17 - -"));
        dialog.rgWypelnijStawkeVAT->Items[3]->click();
        EXPECT_FALSE(dialog.cbStawkaVATUE->isEnabled());
        dialog.rgWypelnijStawkeVAT->Items[1]->click();
        Run(dialog);
        dialog.rgWypelnijStawkeVAT->Items[3]->click();
        Run(dialog);
        EXPECT_EQ(Column("ID_STAWKI_VAT_UE"), QStringLiteral("17 17 - 17 - -"));

        // Item 4: the basic rate of each OSS/IOSS entry's contractor country (NL 21%, DK 25%),
        // and the tax recomputed from it, once the question and the notice are confirmed.
        dialog.rgWypelnijStawkeVAT->Items[4]->click();
        dialog.cbObliczVAT->setChecked(true);
        Ui->QueueAnswer(kRecalculate, IDNO);
        dialog.SetTicked(6, true);
        dialog.BOK->click();
        EXPECT_EQ(Column("ID_STAWKI_VAT_UE"), QStringLiteral("17 17 - 17 - -"));
        Ui->QueueAnswer(kRecalculate, IDYES);
        Ui->QueueAnswer(kNotice15, TDCBF_CANCEL_BUTTON);
        dialog.SetTicked(6, true);
        dialog.BOK->click();
        EXPECT_EQ(Column("ID_STAWKI_VAT_UE"), QStringLiteral("17 17 - 17 - -"));
        EXPECT_EQ(Vat(), QStringLiteral("7.77 7.77 7.77 7.77 7.77 7.77"));
        Ui->QueueAnswer(kRecalculate, IDYES);
        Run(dialog);
        EXPECT_EQ(Column("ID_STAWKI_VAT_UE"), QStringLiteral("17 17 72 17 19 -"));
        // 10.50 at 21% is 2.205 and 0.50 at 25% is 0.125: half a grosz goes up. Entries outside
        // a scheme keep their tax.
        EXPECT_EQ(Vat(), QStringLiteral("7.77 7.77 2.21 7.77 0.13 7.77"));

        // With the notice switched off for the user, the run goes on without it.
        Db().Exec(QStringLiteral("insert into KP_DSA_STATUS (IDUzytkownika, IDOpcji) values (:u, 15)"),
                  {{QStringLiteral("u"), TAktualnyUzytkownik::ID}});
        Db().Exec(QStringLiteral("update KP_ZAPIS set WARIANT_WSTO = 2, WARTOSC_VAT_WAL = 0 where ID = 1"));
        Ui->QueueAnswer(kRecalculate, IDYES);
        Run(dialog, false);
        EXPECT_EQ(Vat(), QStringLiteral("19.00 7.77 2.21 7.77 0.13 7.77"));
    });
}

TEST_F(OssChangesTest, TheRegisterFollowsItsSchemeWhileTheDispatchCountryChangesWhateverTheScheme)
{
    const int oss = Register(2);
    const int sales = SalesRegister();
    Db().Exec(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = :r where ID in (2, 4)"), {{QStringLiteral("r"), sales}});
    WithOss([&](TFZmianyGrupowe& dialog) {
        EXPECT_EQ(dialog.cbListaRejestrowWSTO->currentIndex(), -1);
        EXPECT_GE(dialog.cbListaRejestrowWSTO->findData(oss), 0);
        EXPECT_LT(dialog.cbListaRejestrowWSTO->findData(sales), 0);
        dialog.rgWypelnijIDRejestruVAT->Items[1]->click();
        Ui->ExpectMessage(QStringLiteral("Nie wybrano żadnego z rejestrów VAT"));
        dialog.SetTicked(6, true);
        dialog.BOK->click();

        // Only the OSS entry goes to the OSS register; the IOSS and domestic ones stay.
        dialog.cbListaRejestrowWSTO->setCurrentIndex(dialog.cbListaRejestrowWSTO->findData(oss));
        Run(dialog);
        const QString s = QString::number(sales);
        const QString o = QString::number(oss);
        EXPECT_EQ(Column("ID_REJESTRU_VAT"), QStringLiteral("0 %1 %2 %1 0 0").arg(s, o));

        // The obligation date of the scheme's entries; no date before 7 January 2021.
        dialog.rgWypelnijIDRejestruVAT->Items[0]->click();
        EXPECT_FALSE(dialog.EDataNaliczeniaVAT->isEnabled());
        dialog.rgDataObowiazku->Items[1]->click();
        EXPECT_TRUE(dialog.EDataNaliczeniaVAT->isEnabled());
        dialog.EDataNaliczeniaVAT->setDate(QDate(2020, 12, 31));
        EXPECT_EQ(dialog.EDataNaliczeniaVAT->date(), QDate(2021, 1, 7));
        dialog.EDataNaliczeniaVAT->setDate(QDate(2025, 3, 1));
        Run(dialog);
        EXPECT_EQ(Column("DATA_NALICZENIA_VAT").split(u' ').at(2).left(10), QStringLiteral("2025-03-01"));
        EXPECT_EQ(Column("DATA_NALICZENIA_VAT").split(u' ').at(4).left(10), QStringLiteral("2025-03-01"));
        EXPECT_NE(Column("DATA_NALICZENIA_VAT").split(u' ').at(3).left(10), QStringLiteral("2025-03-01"));
        dialog.rgDataObowiazku->Items[0]->click();

        // The dispatch country, on the sub-page "Dodatkowe": put in everywhere, removed where it
        // is that code; item 3 of the register group clears every register.
        dialog.pcIOSSOSS->setCurrentIndex(1);
        dialog.cbListaKrajowWSTO->setCurrentIndex(dialog.cbListaKrajowWSTO->findText(QStringLiteral("DE"), Qt::MatchStartsWith));
        dialog.rgWypelnijKrajRozpWys->Items[1]->click();
        Run(dialog);
        EXPECT_EQ(Column("KRAJ_ROZP_WYS"), QStringLiteral("DE DE DE DE DE -"));
        Db().Exec(QStringLiteral("update KP_ZAPIS set KRAJ_ROZP_WYS = 'CZ' where ID = 2"));
        dialog.rgWypelnijKrajRozpWys->Items[2]->click();
        dialog.rgWypelnijIDRejestruVAT->Items[3]->click();
        Run(dialog);
        EXPECT_EQ(Column("KRAJ_ROZP_WYS"), QStringLiteral(" CZ    -"));
        EXPECT_EQ(Column("ID_REJESTRU_VAT"), QStringLiteral("0 0 0 0 0 0"));
    });
}

// The three quick changes of the ledger's and the VAT list's operations menu over entries 1 and
// 2 (sales) and 3 (another company's), marked together.
class QuickChangesTest : public GroupChangesTest
{
protected:
    void SetUp() override
    {
        GroupChangesTest::SetUp();
        const int sales = SalesRegister();
        Entry(1, 1).InRegister(sales, 1, QDate(2026, 3, 10)).Set(QStringLiteral("UWAGI"), QStringLiteral("stara"))
            .Set(QStringLiteral("RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral("GTU_01 TP")).Write(Db());
        Entry(2, 1).InRegister(sales, 2, QDate(2026, 3, 10)).Set(QStringLiteral("KONTRAHENT_NIP"), QString()).Write(Db());
        Entry(3, 1, Other).Set(QStringLiteral("UWAGI"), QStringLiteral("obca")).Write(Db());
    }
    QString Text(const char* column)
    {
        QStringList values;
        for (int id : {1, 2, 3})
            values << Db().Scalar(QStringLiteral("select coalesce(%1, '') from KP_ZAPIS where ID = :id").arg(QLatin1String(column)),
                                  {{QStringLiteral("id"), id}})
                          .toString();
        return values.join(u'|');
    }
    template <class Form>
    void Quick(TFBrowser& list, const char* item, const QList<int>& marked, const std::function<void(Form&)>& step)
    {
        Mark(list, marked);
        Ui->QueueForm<Form>([&](Form& form) { step(form); });
        list.findChild<QAction*>(QLatin1String(item))->trigger();
    }
};

TEST_F(QuickChangesTest, TheRemarkIsAskedAboutThenStoredIntactInTheListsOwnColumn)
{
    TFZapisKPVatB* ledger = OpenLedger();
    ASSERT_NE(ledger, nullptr);
    QAction* remarks = ledger->findChild<QAction*>(QStringLiteral("mZmienUwagi"));
    ASSERT_NE(remarks, nullptr);
    EXPECT_EQ(remarks->text(), QStringLiteral("Zmień wpisy w polu \"Uwagi\""));
    Ui->QueueAnswer(QStringLiteral("Nie wybrano żadanych zapisów do zmiany treści pola uwag"), IDOK);
    remarks->trigger();

    const QString question = QStringLiteral("Część zapisów posiada wypełnione pole uwag.\nCzy kontynuować nadpisując "
                                            "zawartość tych pól?");
    const struct
    {
        int answer;
        QString remarks;
    } answers[] = {{IDNO, QStringLiteral("stara||obca")}, {IDYES, QStringLiteral("O'Brien|O'Brien|obca")}};
    for (const auto& a : answers) {
        Quick<TFOpcjeUzupelnianiaUwag>(*ledger, "mZmienUwagi", {1, 2, 3}, [&](TFOpcjeUzupelnianiaUwag& form) {
            EXPECT_FALSE(form.VatRemarks);
            EXPECT_EQ(form.Selection, QStringLiteral("(1,2,3)"));
            form.EUwagi->setText(QStringLiteral("O'Brien"));
            Ui->QueueAnswer(question, a.answer);
            form.BOK->click();
            EXPECT_FALSE(form.isVisible());
        });
        EXPECT_EQ(Text("UWAGI"), a.remarks);
    }
    // Item 1 empties the remark whatever was typed, without a question.
    Quick<TFOpcjeUzupelnianiaUwag>(*ledger, "mZmienUwagi", {1, 2}, [&](TFOpcjeUzupelnianiaUwag& form) {
        form.EUwagi->setText(QStringLiteral("nieważne"));
        form.rgWypelnijPoleUwag->Items[1]->click();
        EXPECT_FALSE(form.EUwagi->isEnabled());
        form.BOK->click();
    });
    EXPECT_EQ(Text("UWAGI"), QStringLiteral("||obca"));
    // A clerk without the entries' right is refused with nothing changed.
    {
        ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.KPiR.Edy")});
        Quick<TFOpcjeUzupelnianiaUwag>(*ledger, "mZmienUwagi", {1, 2}, [&](TFOpcjeUzupelnianiaUwag& form) {
            form.EUwagi->setText(QStringLiteral("nie"));
            Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
            form.BOK->click();
            form.BAnuluj->click();
        });
        EXPECT_EQ(Text("UWAGI"), QStringLiteral("||obca"));
    }
    delete ledger;

    // From a VAT register the VAT remark.
    TFZapisRejestrB* register_ = OpenSalesRegister();
    ASSERT_NE(register_, nullptr);
    Quick<TFOpcjeUzupelnianiaUwag>(*register_, "mZmienUwagi", {1, 2}, [&](TFOpcjeUzupelnianiaUwag& form) {
        EXPECT_TRUE(form.VatRemarks);
        form.EUwagi->setText(QStringLiteral("VAT"));
        form.BOK->click();
    });
    EXPECT_EQ(Text("UWAGIVAT"), QStringLiteral("VAT|VAT|"));
    EXPECT_EQ(Text("UWAGI"), QStringLiteral("||obca"));
}

TEST_F(QuickChangesTest, CodesAreClassifiedBeforeTheDialogAndReallyReplacedOrKeptOnNie)
{
    Entry(4, 4).Write(Db());
    Entry(5, 0).Write(Db());
    TFZapisKPVatB* ledger = OpenLedger();
    ASSERT_NE(ledger, nullptr);
    QAction* codes = ledger->findChild<QAction*>(QStringLiteral("mZmienKodyTransakcji"));
    ASSERT_NE(codes, nullptr);
    // Sales and purchases together: the question first, "Nie" opens nothing.
    Mark(*ledger, {1, 4});
    Ui->QueueAnswer(QStringLiteral("UWAGA!\nNie wszystkim zaznaczonym zapisom można przypisać te same kody rodzajów "
                                   "transakcji handlowych!\nZaleca się tę operację wykonać z poziomu rejestrów VAT.\nCzy "
                                   "kontynuować"),
                    IDNO);
    codes->trigger();
    // Entries without a VAT type have no codes to change.
    Mark(*ledger, {5});
    Ui->QueueAnswer(QStringLiteral("Brak przypisanego typu VAT, dla którego można przeprowadzić operację."), IDOK);
    codes->trigger();

    // Removal asked about and refused: the codes stay.
    Quick<TFZmianaKodowGTU>(*ledger, "mZmienKodyTransakcji", {1, 2}, [&](TFZmianaKodowGTU& form) {
        EXPECT_EQ(form.UstalRodzTransHandl->RodzajDokumentu, 1);
        EXPECT_EQ(form.Selection, QStringLiteral("1,2"));
        EXPECT_EQ(form.InfoBox->lbTresc->text(), QStringLiteral("Lista kodów transakcji VAT do wyboru aktualna na dzień 31.03.2026"));
        form.rgWypelnijPoleGTU->Items[2]->click();
        Ui->QueueAnswer(QStringLiteral("Operacja usunięcia kodów transakcji VAT jest nieodwracalna."), IDNO);
        form.BOK->click();
    });
    EXPECT_EQ(Text("RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral("GTU_01 TP||"));
    // Replaced with GTU_12 after both questions.
    Quick<TFZmianaKodowGTU>(*ledger, "mZmienKodyTransakcji", {1, 2}, [&](TFZmianaKodowGTU& form) {
        form.rgWypelnijPoleGTU->Items[1]->click();
        form.UstalRodzTransHandl->SetKody(QStringLiteral("GTU_12"));
        Ui->QueueAnswer(QStringLiteral("Część zapisów posiada pola wypełnione kodami transakcji VAT."), IDYES);
        Ui->QueueAnswer(QStringLiteral("Na liście kodów zastępujących istniejące nie ma kodu typu dokumentu."), IDYES);
        form.BOK->click();
    });
    EXPECT_EQ(Text("RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral("GTU_12|GTU_12|"));
    // Supplemented, and then removed.
    Quick<TFZmianaKodowGTU>(*ledger, "mZmienKodyTransakcji", {1}, [&](TFZmianaKodowGTU& form) {
        form.UstalRodzTransHandl->SetKody(QStringLiteral("GTU_01"));
        form.BOK->click();
    });
    QStringList first = Text("RODZAJ_TRANSAKCJI_HANDLOWEJ").split(u'|').first().split(u' ');
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (QStringList{QStringLiteral("GTU_01"), QStringLiteral("GTU_12")}));
    Quick<TFZmianaKodowGTU>(*ledger, "mZmienKodyTransakcji", {1, 2}, [&](TFZmianaKodowGTU& form) {
        form.rgWypelnijPoleGTU->Items[2]->click();
        Ui->QueueAnswer(QStringLiteral("Operacja usunięcia kodów transakcji VAT jest nieodwracalna."), IDYES);
        form.BOK->click();
    });
    EXPECT_EQ(Text("RODZAJ_TRANSAKCJI_HANDLOWEJ"), QStringLiteral("||"));
    delete ledger;

    // A VAT register takes the highest class without asking.
    TFZapisRejestrB* register_ = OpenSalesRegister();
    ASSERT_NE(register_, nullptr);
    Quick<TFZmianaKodowGTU>(*register_, "mZmienKodyTransakcji", {1, 4}, [&](TFZmianaKodowGTU& form) {
        EXPECT_EQ(form.UstalRodzTransHandl->RodzajDokumentu, 4);
        form.BAnuluj->click();
    });
}

TEST_F(QuickChangesTest, TheCountryCodeGoesAlsoIntoEntriesWithoutANipAndIsRemovedOnlyWhereItIsThatCode)
{
    TFZapisKPVatB* ledger = OpenLedger();
    ASSERT_NE(ledger, nullptr);
    Mark(*ledger, {});
    Ui->QueueAnswer(QStringLiteral("Nie wybrano żadanych zapisów do zmiany kodu kraju w numerze NIP"), IDOK);
    ledger->findChild<QAction*>(QStringLiteral("mZmienKodKraju"))->trigger();

    const auto choose = [](TFZmianaKoduKraju& form, const QString& code) {
        form.cbListaKrajow->setCurrentIndex(form.cbListaKrajow->findText(code, Qt::MatchStartsWith));
    };
    Quick<TFZmianaKoduKraju>(*ledger, "mZmienKodKraju", {1, 2, 3}, [&](TFZmianaKoduKraju& form) {
        EXPECT_EQ(form.cbListaKrajow->currentText(), QStringLiteral("PL : Polska"));
        choose(form, QStringLiteral("DE"));
        EXPECT_EQ(form.rgWypelnijKodKraju->Items[0]->text(), QStringLiteral("wstaw (lub zamień) na kod 'DE'"));
        EXPECT_EQ(form.rgWypelnijKodKraju->Items[1]->text(), QStringLiteral("usuń kod 'DE'"));
        form.BOK->click();
    });
    // Entry 2 has no NIP, and still gets the code; the other company's entry does not.
    EXPECT_EQ(Text("KONTRAHENT_KOD_KRAJU"), QStringLiteral("DE|DE|"));
    Quick<TFZmianaKoduKraju>(*ledger, "mZmienKodKraju", {1}, [&](TFZmianaKoduKraju& form) {
        choose(form, QStringLiteral("CZ"));
        form.rgWypelnijKodKraju->Items[1]->click();
        form.BOK->click();
    });
    EXPECT_EQ(Text("KONTRAHENT_KOD_KRAJU"), QStringLiteral("DE|DE|"));
    Quick<TFZmianaKoduKraju>(*ledger, "mZmienKodKraju", {1}, [&](TFZmianaKoduKraju& form) {
        choose(form, QStringLiteral("DE"));
        form.rgWypelnijKodKraju->Items[1]->click();
        form.BOK->click();
    });
    EXPECT_EQ(Text("KONTRAHENT_KOD_KRAJU"), QStringLiteral("|DE|"));
    delete ledger;
}

} // namespace
