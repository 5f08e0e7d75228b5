// The properties of an entry beside the VAT entry list and the ledger list, as a clerk opens them
// with "Właściwości": the VAT register with the amounts per rate, the KSeF data, where the entry
// came from, its ledger columns in the year's numbering; and the per-rate strip of the ledger
// entry form, which sums the entry's VAT positions.
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "../ledger/LedgerBrowserFixture.h"
#include "../vatregisters/VatRegisterMenu.h"
#include "database/procedures/EntryRates.h"
#include "dormo/finance/Finance.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatrates/FrPodsumowaniaStawek.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/MsgBox.h"
#include "support/ScriptedUi.h"

namespace entry_properties {

class EntryPropertiesTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        RegisterVatRegisterWindows();
        LedgerBrowserFixture::SetUp();
        // As the program starts: the entry fillings of the properties panel come with finance.
        RegisterFinance();
        dormo::database::RegisterEntryRateProcedures();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        LedgerBrowserFixture::TearDown();
    }
    int RegisterId(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), name}})
            .toInt();
    }
    void Update(int id, const QString& assignments, QVariantMap values = {})
    {
        values.insert(QStringLiteral("id"), id);
        Db().Exec(QStringLiteral("update KP_ZAPIS set ") + assignments + QStringLiteral(" where ID = :id"), values);
    }
    // Purchase 2 booked in the ledger with two VAT positions: 3 at 23 % and 4 at 8 %.
    void TwoPositions(const QDate& day)
    {
        const int purchases = RegisterId(QStringLiteral("Zakupy"));
        ASSERT_NE(purchases, 0);
        EntryBuilder::Main(2, Current.Company, day)
            .LedgerNumber(2)
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("KOLUMNA"), 10)
            .Set(QStringLiteral("typ_vat"), 10)
            .Write(Db());
        EntryBuilder::Child(3, 2, Current.Company, day)
            .InRegister(purchases, 1, day, day)
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("typ_vat"), 4)
            .Set(QStringLiteral("N23"), 1000.0)
            .Set(QStringLiteral("V23"), 230.0)
            .Write(Db());
        EntryBuilder::Child(4, 2, Current.Company, day)
            .InRegister(purchases, 2, day, day)
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("typ_vat"), 4)
            .Set(QStringLiteral("N8"), 200.0)
            .Set(QStringLiteral("V8"), 16.0)
            .Write(Db());
    }
    static QString Plain(QString text)
    {
        return text.replace(QChar(0xa0), u' ');
    }
    // The first row of that caption anywhere in the tree (below `under` when given).
    static QTreeWidgetItem* Row(TFrWlasciwosciObiektu& panel, const QString& caption, QTreeWidgetItem* under = nullptr)
    {
        for (QTreeWidgetItem* row : panel.Rows) {
            if (row->text(0) != caption) continue;
            for (QTreeWidgetItem* up = row->parent(); under && up; up = up->parent())
                if (up == under) return row;
            if (!under) return row;
        }
        return nullptr;
    }
    static QStringList Children(QTreeWidgetItem* row)
    {
        QStringList rows;
        for (int i = 0; row && i < row->childCount(); ++i)
            rows << row->child(i)->text(0) + u'=' + Plain(row->child(i)->text(1));
        return rows;
    }
    static QStringList Column(TFrPodsumowaniaWStawkach& strip, int column)
    {
        QStringList cells;
        for (int r = 0; r < 4; ++r)
            cells << (strip.FTV->item(r, column) ? strip.FTV->item(r, column)->text() : QString());
        return cells;
    }
};

// A sale at two rates in the sales register, sent to KSeF and read from a text file by an art. 24d
// operation: the VAT list's properties show its register, the amounts per rate, the KSeF data and
// its origin; the pane and the open categories come back with the list.
TEST_F(EntryPropertiesTest, TheVatListShowsTheRegisterTheAmountsPerRateTheKsefDataAndTheOrigin)
{
    Month(2025, 3);
    const QDate march(2025, 3, 10);
    EntryBuilder::Main(1, Current.Company, march)
        .InRegister(RegisterId(QStringLiteral("Sprzedaż")), 4, march)
        .Set(QStringLiteral("typ_vat"), 1)
        .Set(QStringLiteral("N23"), 1000.0)
        .Set(QStringLiteral("V23"), 230.0)
        .Set(QStringLiteral("N8"), 200.0)
        .Set(QStringLiteral("V8"), 16.0)
        .Write(Db());
    Update(1,
           QStringLiteral("NR_ZAPISU_REJESTRU_TP = 7, STATUS = :bits, NiePodlega24d = 1, KSeF_Zrodlo_Danych = 3, "
                          "KSeF_ID = '5260250274-20250310-0A1B2C3D4E5F-66', KSeF_Data_Wyslania = '2025-03-10 12:30:00', "
                          "KSeF_Status = 65537, KSeF_Tryb = 'OFFLINE24', KSeF_Modyfikowany = 1, "
                          "KSeF_UPO_Reference = '20250310-SE-1'"),
           {{QStringLiteral("bits"), (1 << 3) | (1 << 4)}});
    TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->BWlasciwosciObiektu->isHidden());
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    list->BWlasciwosciObiektu->click();
    TFrWlasciwosciObiektu& panel = *list->FrWlasciwosciObiektu;
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(panel.ObjectId, 1);
    panel.TimerTimer();

    QTreeWidgetItem* own = Row(panel, QStringLiteral("ZAPIS PIERWOTNY [1]"));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Row(panel, QStringLiteral("Nr w rejestrze"))->text(1), QStringLiteral("4"));
    ASSERT_NE(Row(panel, QStringLiteral("Nr w rejestrze (TP)")), nullptr);
    EXPECT_EQ(Row(panel, QStringLiteral("Nr w rejestrze (TP)"))->text(1), QStringLiteral("7"));

    QTreeWidgetItem* vat = Row(panel, QStringLiteral("Ewidencja VAT"));
    ASSERT_NE(vat, nullptr);
    EXPECT_EQ(Row(panel, QStringLiteral("Rejestr VAT"), vat)->text(1), QStringLiteral("Sprzedaż"));
    QTreeWidgetItem* amounts = Row(panel, QStringLiteral("Kwoty VAT"), vat);
    EXPECT_EQ(Children(amounts), (QStringList{QStringLiteral("Brutto=1 446,00 "), QStringLiteral("Netto=1 200,00 "),
                                              QStringLiteral("VAT=246,00 ")}));
    EXPECT_EQ(Children(Row(panel, QStringLiteral("Netto"), amounts)),
              (QStringList{QStringLiteral("23 %=1 000,00 "), QStringLiteral("8 %=200,00 ")}));
    EXPECT_EQ(Children(Row(panel, QStringLiteral("VAT"), amounts)),
              (QStringList{QStringLiteral("23 %=230,00 "), QStringLiteral("8 %=16,00 ")}));

    QTreeWidgetItem* ksef = Row(panel, QStringLiteral("KSeF"));
    ASSERT_NE(ksef, nullptr);
    EXPECT_TRUE(ksef->isExpanded());
    EXPECT_EQ(TFrWlasciwosciObiektu::CategoryOf(ksef), 26);
    const QStringList ksefRows = Children(ksef);
    for (const QString& expected :
         {QStringLiteral("Źródło dokumentu=KSeF"), QStringLiteral("Numer=5260250274-20250310-0A1B2C3D4E5F-66"),
          QStringLiteral("Data potw.="), QStringLiteral("Status=Niepotwierdzony (brak klucza)"),
          QStringLiteral("Referencja UPO=20250310-SE-1"), QStringLiteral("Tryb=KSeF Offline24"),
          QStringLiteral("Modyfikowano=Tak")})
        EXPECT_TRUE(ksefRows.contains(expected)) << expected.toStdString() << " in " << ksefRows.join(u'|').toStdString();
    EXPECT_TRUE(Row(panel, QStringLiteral("Data wysł."), ksef)->text(1).contains(QStringLiteral("12:30:00")));

    const QStringList other = Children(Row(panel, QStringLiteral("Pozostałe")));
    for (const QString& expected : {QStringLiteral("Zapis importowany=z pliku tekst."),
                                    QStringLiteral("Zapis wynika z = art 24d PDOF "),
                                    QStringLiteral("Rozliczenie wg 24d PDOF=NIE")})
        EXPECT_TRUE(other.contains(expected)) << expected.toStdString() << " in " << other.join(u'|').toStdString();
    EXPECT_FALSE(other.contains(QStringLiteral("Zapis importowany=z BROL DOS")));

    // The pane and the categories the user opened come back with the register's list.
    panel.CategoryExpanded.at(3) = true;
    const QString state = panel.GetCategoryState();
    EXPECT_TRUE(list->close());
    delete list;
    list = OpenRegisterFromMenu(*Window, QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BWlasciwosciObiektu->isChecked());
    EXPECT_FALSE(list->FrWlasciwosciObiektu->isHidden());
    EXPECT_EQ(list->FrWlasciwosciObiektu->GetCategoryState(), state);
}

// A ledger entry of 2026 lists its columns as that year's template numbers them, the rows
// stopping at the first column without a number; an entry of two VAT positions shows the register
// and rates of each; an entry kept out of settling says so.
TEST_F(EntryPropertiesTest, TheLedgerShowsTheColumnsOfTheYearAndTheVatOfEachPosition)
{
    Month(2026, 3);
    const QDate day(2026, 3, 10);
    EntryBuilder::Main(1, Current.Company, day).LedgerNumber(1).Write(Db());
    Update(1, QStringLiteral("KOLUMNA = 7, kolumna2 = 0, kolumna3 = 13, WARTOSC_KOLUMNY1 = 100, WARTOSC_KOLUMNY3 = 40, "
                             "nie_rozliczaj = 1"));
    TwoPositions(day);

    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    list->BWlasciwosciObiektu->click();
    TFrWlasciwosciObiektu& panel = *list->FrWlasciwosciObiektu;
    panel.TimerTimer();
    QTreeWidgetItem* columns = Row(panel, QStringLiteral("Kolumny"));
    ASSERT_NE(columns, nullptr);
    // Columns 7 and 13 of the base numbering are 9 and 14 in the 2026 template.
    EXPECT_EQ(columns->text(1), QStringLiteral("9, 14"));
    EXPECT_EQ(Children(columns), QStringList{QStringLiteral("9=100,00 ")});
    EXPECT_EQ(Row(panel, QStringLiteral("Rozliczenie"))->text(1), QStringLiteral("Nie podlega"));
    EXPECT_EQ(Row(panel, QStringLiteral("Ewidencja VAT")), nullptr);
    EXPECT_EQ(Row(panel, QStringLiteral("Dokument VAT"))->text(1), QStringLiteral("NIE"));

    ASSERT_TRUE(list->DBGrid->LocateKey(2));
    panel.TimerTimer();
    EXPECT_EQ(panel.ObjectId, 2);
    EXPECT_EQ(Row(panel, QStringLiteral("Dokument VAT"))->text(1), QStringLiteral("TAK"));
    QStringList registers;
    for (QTreeWidgetItem* row : panel.Rows)
        if (row->text(0) == QLatin1String("Ewidencja VAT"))
            registers << Children(row).filter(QStringLiteral("Rejestr VAT=")).join(u',') + u'/' +
                             Children(Row(panel, QStringLiteral("Netto"), row)).join(u',');
    EXPECT_EQ(registers, (QStringList{QStringLiteral("Rejestr VAT=Zakupy/23 %=1 000,00 "),
                                      QStringLiteral("Rejestr VAT=Zakupy/8 %=200,00 ")}));
}

// The ledger entry form of an entry of two VAT positions sums them per rate under the positions;
// an entry without positions leaves the strip asleep.
TEST_F(EntryPropertiesTest, TheLedgerEntryFormSumsItsVatPositionsPerRate)
{
    Month(2025, 3);
    const QDate day(2025, 3, 10);
    TwoPositions(day);
    EntryBuilder::Main(5, Current.Company, day).Write(Db());

    struct Case
    {
        int entry;
        bool positions;
    };
    for (const Case c : {Case{2, true}, Case{5, false}}) {
        SCOPED_TRACE(c.entry);
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->DBGrid->LocateKey(c.entry));
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            TFrPodsumowaniaWStawkach& strip = *form.FrPodsumowanieWStawkach;
            EXPECT_EQ(strip.tmStawki->isActive(), c.positions);
            if (c.positions) {
                EXPECT_TRUE(strip.sbZaznaczone->isChecked());
                EXPECT_EQ(strip.Zaznaczone, (QList<int>{3, 4}));
                EXPECT_EQ(strip.Biezacy, QStringLiteral("2"));
                form.Zakladki->setCurrentWidget(form.TabPozycjeVAT);
                strip.tmStawkiTimer();
                EXPECT_FALSE(strip.isHidden());
                EXPECT_FALSE(strip.tmStawki->isActive());
                EXPECT_EQ(Column(strip, 1), (QStringList{QStringLiteral("Razem"), QStringLiteral("1 200,00 "),
                                                         QStringLiteral("246,00 "), QStringLiteral("1 446,00 ")}));
                EXPECT_EQ(Column(strip, 2), (QStringList{QStringLiteral("23 %"), QStringLiteral("1 000,00 "),
                                                         QStringLiteral("230,00 "), QStringLiteral("1 230,00 ")}));
                EXPECT_EQ(Column(strip, 3), (QStringList{QStringLiteral("8 %"), QStringLiteral("200,00 "),
                                                         QStringLiteral("16,00 "), QStringLiteral("216,00 ")}));
            } else {
                EXPECT_TRUE(strip.Zaznaczone.isEmpty());
            }
            form.BAnuluj->click();
        });
        list->BUpdate->click();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(list->close());
        delete list;
    }
}

} // namespace entry_properties
