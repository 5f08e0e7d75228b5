// "Zmiany grupowe" as a user reaches it: from the ledger's list, a VAT register's list and the
// contractors' list, over the rows marked there. The option tree with its keys and the codes
// question, the preview of the marked entries (only the current company's, coloured), the
// checks of "Wykonaj" (right, locked months, the contractors' options), the contractors' changes
// with their preview, and the column change under them all.
#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QCoreApplication>
#include <QComboBox>
#include <QKeyEvent>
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
#include "support/EntryBuilder.h"
#include "support/MenuCommands.h"
#include "support/ScriptedUi.h"
#include "support/SignedInCompany.h"

namespace {

const QString kNothingMarked = QStringLiteral("Nie zaznaczono żadnych zapisów do zmiany.");
const QString kUnmark = QStringLiteral("Czy zlikwidować zaznaczenie wierszy?");
const QString kCodesQuestion = QStringLiteral("UWAGA!\nNie wszystkim zaznaczonym zapisom można przypisać te same kody");
const QString kNotYet = QStringLiteral("nie jest jeszcze dostępna");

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
        // The codes' change itself is not there yet: told so, and the run ends with nothing ticked.
        Ui->QueueAnswer(kNotYet, IDOK);
        dialog.BOK->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.IsTicked(1));
        Ui->QueueAnswer(kUnmark, IDNO);
        dialog.BAnuluj->click();
    });
    list->Operacjegrupowe1->trigger();
    EXPECT_EQ(list->DBGrid->MarkedCount(), 2);
}

// A change of the entries page, as the units that implement the options install theirs: it
// writes the remark through the dialog's own column change.
class EntriesChangeTest : public GroupChangesTest
{
protected:
    void SetUp() override
    {
        GroupChangesTest::SetUp();
        TFZmianyGrupowe::RegisterEntriesChange(
            0, {nullptr, [](TFZmianyGrupowe& dialog) {
                    return dialog.UpdateEntries(QStringLiteral("UWAGI"),
                                                Dormos::TColumnValue::Bound(QStringLiteral("O'Brien; drop"))) >= 0;
                }});
        for (int id : {1, 2})
            Entry(id, 1).Write(Db());
        Entry(3, 1, Other).Write(Db());
    }
    void TearDown() override
    {
        TFZmianyGrupowe::RegisterEntriesChange(0, {});
        GroupChangesTest::TearDown();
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
            if (!refusal.isEmpty()) Ui->ExpectMessage(refusal);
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

} // namespace
