// "Renumeracja" as the administration command opens it: the orderings of one day's entries kept
// per company, the book and (before 2014) the ticked VAT registers renumbered on OK in one
// transaction with the orderings, and the duplicate numbers that locked months leave reported.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/ledger/Renumeracja.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "support/EntryBuilder.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

const QString kCommand = QStringLiteral("mRenumeracja");
const QString kChanged = QStringLiteral("Zmieniłeś parametry algorytmu renumeracji.\nDane w obrębie aktualnego roku");
const QString kBookDuplicate = QStringLiteral(
    "Renumeracja spowodowała zdublowanie numerów zapisów w księdze.\nAby poprawnie dokonać renumeracji usuń blokadę "
    "miesięcy i uruchom ponownie renumerację");

class RenumeracjaTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterRenumbering();
        Month(2025, 5);
        Db().Exec(QStringLiteral("delete from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :f"), {{QStringLiteral("f"), Company()}});
    }

    int Company() const { return Current.Company; }
    void Open(std::function<void(TFRenumeracja&)> step)
    {
        Ui->QueueForm<TFRenumeracja>(std::move(step));
        RunCommand(kCommand);
    }
    void Numbering(int year, int mode, int start = 1)
    {
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, TRYB_NUMERACJI, NUMER_STARTOWY, "
                                 "IDRejestruVAT) values (:f, :r, :t, :s, 0)"),
                  {{QStringLiteral("f"), Company()},
                   {QStringLiteral("r"), year},
                   {QStringLiteral("t"), mode},
                   {QStringLiteral("s"), start}});
    }
    // A book entry: its document and when it was entered; numbered as given.
    void Entry(int id, const QDate& booked, const QString& document, const QString& entered, int number)
    {
        EntryBuilder::Main(id, Company(), booked)
            .Set(QStringLiteral("NR_DOKUMENTU"), document)
            .LedgerNumber(number)
            .Write(Db());
        Db().Exec(QStringLiteral("update KP_ZAPIS set DataDodaniaZapisu = :d where ID = :id"),
                  {{QStringLiteral("d"), entered}, {QStringLiteral("id"), id}});
    }
    QString Numbers(const QString& column = QStringLiteral("NR_ZAPISU_KSIEGI"))
    {
        return Joined(Db(), QStringLiteral("select ID || ':' || %1 from KP_ZAPIS where ID_FIRMY = %2 order by ID")
                                .arg(column)
                                .arg(Company()));
    }
    QString Orderings()
    {
        return Joined(Db(), QStringLiteral("select TYP_NUMERACJI_KSIEGA || '/' || TYP_NUMERACJI_ZAKUPY || '/' || "
                                           "TYP_NUMERACJI_SPRZEDAZ from KP_DANE_FIRMY where ID = %1")
                                .arg(Company()));
    }
    void Lock(const QString& month)
    {
        Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (CzyFirma, IDFirmy, Data) values (1, :f, :d)"),
                  {{QStringLiteral("f"), Company()}, {QStringLiteral("d"), month}});
    }
};

TEST_F(RenumeracjaTest, TheCommandNeedsItsRight)
{
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Admin.Renum'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania"));
    RunCommand(kCommand);
}

TEST_F(RenumeracjaTest, WithoutSettingsItStartsAtOneAndOkRenumbersTheBookAndInsertsThem)
{
    Db().Exec(QStringLiteral("delete from KP_DANE_FIRMY where ID = :id"), {{QStringLiteral("id"), Company()}});
    Numbering(2025, 1);
    Entry(1, QDate(2025, 5, 20), QStringLiteral("B/1"), QStringLiteral("2025-05-20"), 1);
    Entry(2, QDate(2025, 5, 3), QStringLiteral("B/2"), QStringLiteral("2025-05-21"), 2);
    Entry(3, QDate(2025, 4, 3), QStringLiteral("A/1"), QStringLiteral("2025-04-03"), 7);
    Open([](TFRenumeracja& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Renumeracja"));
        EXPECT_EQ(f.LabelName->text(), QStringLiteral("Renumeracja zapisów"));
        EXPECT_EQ(f.GKsiega->checkedId(), 0);
        EXPECT_EQ(f.GRejestryZakupu->checkedId(), 0);
        EXPECT_EQ(f.GRejestrySprzedazy->checkedId(), 0);
        EXPECT_EQ(f.CKsiega->text(), QStringLiteral("Księga PiR"));
        EXPECT_FALSE(f.CKsiega->isChecked());
        // From 2014 only the book: the note stands where the register boxes would.
        EXPECT_TRUE(f.Rejestry().isEmpty());
        EXPECT_TRUE(f.BZaznacz->isHidden());
        EXPECT_FALSE(f.LUwaga2014->isHidden());
        EXPECT_TRUE(f.LUwaga2014->text().startsWith(
            QStringLiteral("Uwaga \r\n\r\nPocząwszy od 2014 roku numeracja zapisów w rejestrach odbywa się automatycznie")));
        f.CKsiega->setChecked(true);
        f.BOK->click();
    });
    EXPECT_EQ(Numbers(), QStringLiteral("1:2,2:1,3:7")) << "May only: the book is numbered per month";
    EXPECT_EQ(Orderings(), QStringLiteral("1/1/1"));
}

TEST_F(RenumeracjaTest, ChangedOrderingsAskAndNoKeepsTheDialogWithNothingRunOrSaved)
{
    Numbering(2025, 1);
    Entry(1, QDate(2025, 5, 20), QStringLiteral("B/1"), QStringLiteral("2025-05-20 10:00:00.000"), 1);
    Entry(2, QDate(2025, 5, 20), QStringLiteral("B/2"), QStringLiteral("2025-05-20 09:00:00.000"), 2);
    Ui->QueueForm<TFRenumeracja>([this](TFRenumeracja& f) {
        f.CKsiega->setChecked(true);
        f.GKsiega->button(1)->setChecked(true);
        Ui->QueueAnswer(kChanged, IDNO);
        f.BOK->click();
    });
    // "Nie" leaves the dialog open: the next step gets it.
    Ui->QueueForm<TFRenumeracja>([this](TFRenumeracja& f) {
        EXPECT_EQ(Numbers(), QStringLiteral("1:1,2:2"));
        EXPECT_EQ(Orderings(), QStringLiteral("1/1/1"));
        EXPECT_EQ(f.GKsiega->checkedId(), 1);
        EXPECT_TRUE(f.CKsiega->isChecked());
        Ui->QueueAnswer(kChanged, IDYES);
        f.BOK->click();
    });
    RunCommand(kCommand);
    EXPECT_EQ(Numbers(), QStringLiteral("1:2,2:1")) << "in order of entry";
    EXPECT_EQ(Orderings(), QStringLiteral("2/1/1"));
    // Opened again with the stored choice: OK asks nothing.
    Open([](TFRenumeracja& f) {
        EXPECT_EQ(f.GKsiega->checkedId(), 1);
        f.CKsiega->setChecked(true);
        f.BOK->click();
    });
    EXPECT_EQ(Numbers(), QStringLiteral("1:2,2:1"));
}

TEST_F(RenumeracjaTest, ALockedMonthOfAYearlyBookLeavesADuplicateThatIsReported)
{
    const struct
    {
        int mode;
        const char* numbers;
        bool alert;
    } cases[] = {
        {2, "1:1,2:2,3:4,4:2", true},  // yearly: March keeps 2, the February entry takes it too
        {1, "1:1,2:2,3:3,4:1", false}, // monthly: only February is renumbered, nothing examined
    };
    for (const auto& c : cases) {
        Db().Exec(QStringLiteral("delete from KP_ZAPIS where ID_FIRMY = :f"), {{QStringLiteral("f"), Company()}});
        Db().Exec(QStringLiteral("delete from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :f"),
                  {{QStringLiteral("f"), Company()}});
        Db().Exec(QStringLiteral("delete from KP_BLOKOWANIE_OKRESOW where IDFirmy = :f"), {{QStringLiteral("f"), Company()}});
        Numbering(2025, c.mode);
        Month(2025, 2);
        Entry(1, QDate(2025, 1, 10), QStringLiteral("A/1"), QStringLiteral("2025-01-10"), 1);
        Entry(2, QDate(2025, 3, 10), QStringLiteral("A/3"), QStringLiteral("2025-03-10"), 2);
        Entry(3, QDate(2025, 4, 10), QStringLiteral("A/4"), QStringLiteral("2025-04-10"), 3);
        Entry(4, QDate(2025, 2, 10), QStringLiteral("A/2"), QStringLiteral("2025-05-01"), 4);
        Lock(QStringLiteral("2025-03-01"));
        if (c.alert)
            Ui->ExpectMessage(kBookDuplicate);
        Open([](TFRenumeracja& f) {
            f.CKsiega->setChecked(true);
            f.BOK->click();
        });
        EXPECT_EQ(Numbers(), QString::fromLatin1(c.numbers)) << c.mode;
    }
}

TEST_F(RenumeracjaTest, Before2013TheTickedRegistersRenumberByTheirOrderingOverTheVatQuarter)
{
    // A quarterly VAT payer in 2013, numbering its entries yearly: the month command reads both.
    Db().Exec(QStringLiteral("insert into HistoriaMP (id_firmy, kp_data_od, mp, kwartalny_vat) values (:f, '2013-01-01', 0, 1)"),
              {{QStringLiteral("f"), Company()}});
    Numbering(2013, 1);
    Month(2013, 2);
    const auto addRegister = [this](int id, const QString& name, int variant, int mode) {
        Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, TRYB_NUMERACJI, NR_STARTOWY) "
                                 "values (:id, :f, :n, :w, :t, 1)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("f"), Company()},
                   {QStringLiteral("n"), name},
                   {QStringLiteral("w"), variant},
                   {QStringLiteral("t"), mode}});
    };
    addRegister(9001, QStringLiteral("AA sprzedaż"), 1, 1);
    addRegister(9002, QStringLiteral("AB zakupy roczne"), 2, 2);
    const auto entry = [this](int id, int registerId, const QDate& date, const char* document, const char* entered, int number) {
        EntryBuilder::Main(id, Company(), date)
            .InRegister(registerId, number, date, date)
            .Set(QStringLiteral("NR_DOKUMENTU"), QString::fromLatin1(document))
            .Write(Db());
        Db().Exec(QStringLiteral("update KP_ZAPIS set DataDodaniaZapisu = :d where ID = :id"),
                  {{QStringLiteral("d"), QString::fromLatin1(entered)}, {QStringLiteral("id"), id}});
    };
    // Sales of January and February (the quarter from January), by order of entry.
    entry(1, 9001, QDate(2013, 1, 15), "S/1", "2013-01-16", 5);
    entry(2, 9001, QDate(2013, 1, 15), "S/2", "2013-01-15", 5);
    entry(3, 9001, QDate(2013, 2, 1), "S/3", "2013-02-01", 5);
    // Purchases of a yearly register, by document number, through the year.
    entry(4, 9002, QDate(2013, 7, 1), "Z/1", "2013-07-01", 1);
    entry(5, 9002, QDate(2013, 7, 1), "Z/0", "2013-07-02", 1);
    // The yearly register's March is locked and keeps its number: a duplicate over the year.
    entry(6, 9002, QDate(2013, 3, 2), "Z/9", "2013-03-02", 2);
    Lock(QStringLiteral("2013-03-01"));
    // A sale of the locked March keeps its number too: the quarter, not only February, is examined.
    entry(7, 9001, QDate(2013, 3, 5), "S/0", "2013-03-05", 1);
    Ui->ExpectMessage(QStringLiteral("Renumeracja spowodowała zdublowanie numerów zapisów w rejestrze VAT AA sprzedaż\n"
                                     "Aby poprawnie dokonać renumeracji"));
    Ui->ExpectMessage(QStringLiteral("Renumeracja spowodowała zdublowanie numerów zapisów w rejestrze VAT AB zakupy roczne\n"
                                     "Aby poprawnie dokonać renumeracji"));
    Open([this](TFRenumeracja& f) {
        EXPECT_TRUE(f.LUwaga2014->isHidden());
        ASSERT_GE(f.Rejestry().size(), 2);
        // By name: the two registers of the test come first.
        EXPECT_EQ(f.Rejestry()[0].Box->text(), QStringLiteral("AA sprzedaż"));
        EXPECT_EQ(f.Rejestry()[1].Box->text(), QStringLiteral("AB zakupy roczne"));
        f.GRejestrySprzedazy->button(1)->setChecked(true);
        f.BZaznacz->click();
        EXPECT_TRUE(f.CKsiega->isChecked());
        f.CKsiega->setChecked(false);
        Ui->QueueAnswer(kChanged, IDYES);
        f.BOK->click();
    });
    EXPECT_EQ(Numbers(QStringLiteral("NR_ZAPISU_REJESTRU")), QStringLiteral("1:2,2:1,3:3,4:3,5:2,6:2,7:1"));
    EXPECT_EQ(Orderings(), QStringLiteral("1/1/2"));
}

TEST_F(RenumeracjaTest, AFailingStepUndoesTheRunAndSavesNoOrdering)
{
    Numbering(2013, 1);
    Month(2013, 2);
    Entry(1, QDate(2013, 2, 20), QStringLiteral("B/1"), QStringLiteral("2013-02-20"), 1);
    Entry(2, QDate(2013, 2, 3), QStringLiteral("B/2"), QStringLiteral("2013-02-21"), 2);
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, TRYB_NUMERACJI, NR_STARTOWY) "
                             "values (9001, :f, 'AA sprzedaż', 1, 1, 1)"),
              {{QStringLiteral("f"), Company()}});
    Ui->ExpectMessage(QStringLiteral("nie ma rejestru VAT o identyfikatorze 9001"));
    Open([this](TFRenumeracja& f) {
        f.GKsiega->button(1)->setChecked(true);
        f.CKsiega->setChecked(true);
        for (const TFRenumeracja::Rejestr& r : f.Rejestry())
            r.Box->setChecked(r.Id == 9001);
        // The register goes away while the dialog is open.
        Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID = 9001"));
        Ui->QueueAnswer(kChanged, IDYES);
        f.BOK->click();
    });
    EXPECT_EQ(Numbers(), QStringLiteral("1:1,2:2")) << "the book's step is undone";
    EXPECT_EQ(Orderings(), QStringLiteral("1/1/1"));
}

} // namespace
