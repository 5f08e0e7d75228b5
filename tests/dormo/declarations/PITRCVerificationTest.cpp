// The verification of a partner's stored PIT-RC declarations against the flat-rate register:
// an equal amount marks the declaration verified, a different one shows both amounts and
// "Koryguj" makes the correcting PIT-RC of the same period (without the rental notice), after
// which the run moves on; the mark can be taken back.
#include <QLabel>

#include "dormo/bookkeeping/FlatRates.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/PITRCVerification.h"
#include "dormo/flattax/DateRCQuestion.h"
#include "platform/grid/WFDBGrid.h"
#include "support/OpenedList.h"
#include "support/PartnerDeclarations.h"

#include <QDateEdit>
#include <QMenu>

namespace {

const QString kNothingToVerify = QStringLiteral("Brak formularzy do zweryfikowania.");
const QString kNothingElse = QStringLiteral("Brak innych formularzy do skorygowania.");

class PITRCVerification : public advance::PartnerDeclarations
{
protected:
    void SetUp() override
    {
        PartnerDeclarations::SetUp();
        EnterPartnerOf(3, 2025, 4);
        ASSERT_TRUE(WczytajStawkiRyczaltu(Db(), 2025));
        for (int i = 0; i < 9; ++i)
            if (TStawkiRyczaltu::Stawki[size_t(i)].Wartosc == 8.5)
                Position = i + 1;
        ASSERT_GT(Position, 0);
        // March's revenue: 850 of tax to pay.
        FlatRevenue(QDate(2025, 3, 12), Position, 10000);
    }
    // A stored proper PIT-RC of March issued on the day with its amount to pay.
    void StoredPitRc(int id, const QString& issued, const QString& due)
    {
        const QVariantMap p{{QStringLiteral("id"), id},
                            {QStringLiteral("u"), Partner},
                            {QStringLiteral("d"), issued},
                            {QStringLiteral("z"), due}};
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                                 "Data_Do, WLASCIWA, Data, Wzorzec) values (:id, 1022, :u, -1, '2025-03-01', "
                                 "'2025-03-31', 1, :d, 'PIT-RC')"),
                  p);
        Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA) "
                                 "values (:id, 'P_DoZaplaty', :z, '010')"),
                  p);
    }
    int Verified(int id)
    {
        return Db().Scalar(QStringLiteral("select coalesce(max(ZWERYFIKOWANA), -1) from KP_D_PITRCV where ID_DEKLARACJI = :id"),
                           {{QStringLiteral("id"), id}})
            .toInt();
    }
    int Run() { return ZweryfikujPITRC(Partner, QDate(2025, 1, 1), QDate(2025, 5, 1)); }

    int Position = 0;
};

TEST_F(PITRCVerification, NothingBefore2025AndNothingToVerifyIsSaid)
{
    StoredPitRc(800, QStringLiteral("2025-04-10"), QStringLiteral("850"));
    const qsizetype shown = Ui->Messages().size();
    EXPECT_EQ(ZweryfikujPITRC(Partner, QDate(2024, 12, 1), QDate(2025, 5, 1)), 0);
    EXPECT_EQ(Ui->Messages().size(), shown);

    // Issued after the cut-off: not listed.
    EXPECT_EQ(ZweryfikujPITRC(Partner, QDate(2025, 1, 1), QDate(2025, 4, 9)), 0);
    EXPECT_EQ(Ui->Messages().last(), kNothingToVerify);

    // An equal amount is marked verified; the next run has nothing to verify.
    Ui->ExpectMessage(kNothingElse);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Verified(800), 1);
    Ui->ExpectMessage(kNothingToVerify);
    EXPECT_EQ(Run(), 0);

    // Taken back, the declaration is listed again.
    ZmienNaNiezweryfikowany(800);
    EXPECT_EQ(Verified(800), 0);
    Ui->ExpectMessage(kNothingElse);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Verified(800), 1);
}

// From the partner's declaration register: the run takes the declarations issued up to the date
// of the update that brought it (1 May 2025 without one), and the repair menu takes the mark back.
TEST_F(PITRCVerification, TheRegistersRepairMenuVerifiesUpToTheUpdatesDate)
{
    StoredPitRc(802, QStringLiteral("2025-06-10"), QStringLiteral("850"));
    RunOfferedCommand(*Window, QStringLiteral("mDeklaracjeUdzialowca"));
    auto* list = OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
    ASSERT_NE(list, nullptr);
    const auto run = [list](QAction* item) {
        list->BEDeklaracje->click();
        item->trigger();
        list->OperacjeMenu->hide();
    };
    Ui->ExpectMessage(kNothingToVerify);
    run(list->mZweryfikujPITRC);
    EXPECT_EQ(Verified(802), -1);
    Db().Exec(QStringLiteral("insert into aktywnosc_wfs (ID, Nazwa_wfs, Op_Data) values (1, 'dormo9006 aktualizacja', "
                             "'2025-07-01'), (2, 'dormo9005 aktualizacja', '2025-08-01')"));
    Ui->ExpectMessage(kNothingElse);
    run(list->mZweryfikujPITRC);
    EXPECT_EQ(Verified(802), 1);
    ASSERT_TRUE(list->DBGrid->LocateKey(802));
    run(list->mZmienNaNiezweryfikowany);
    EXPECT_EQ(Verified(802), 0);
}

TEST_F(PITRCVerification, ADifferenceIsShownAndClosingTheWindowEndsTheRun)
{
    StoredPitRc(801, QStringLiteral("2025-04-10"), QStringLiteral("700"));
    Ui->QueueForm<TfmPITRCVerification>([](TfmPITRCVerification& window) {
        EXPECT_EQ(window.lbZadeklarowano->text(), QStringLiteral("700 zł"));
        EXPECT_EQ(window.lbZKsiag->text(), QStringLiteral("850 zł"));
        window.BAnuluj->click();
    });
    Ui->ExpectMessage(kNothingElse);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Verified(801), -1);
}

TEST_F(PITRCVerification, KorygujMakesTheCorrectionOfThePeriodAndTheRunMovesOn)
{
    StoredPitRc(802, QStringLiteral("2025-04-10"), QStringLiteral("700"));
    Ui->QueueForm<TfmPITRCVerification>([](TfmPITRCVerification& window) { window.BKoryguj->click(); });
    // The correction: the same period in its dialog, a new declaration, the form saved.
    Ui->QueueForm<TFDateRCQuestion>([](TFDateRCQuestion& q) {
        EXPECT_EQ(q.dtDataOd->date(), QDate(2025, 3, 1));
        EXPECT_EQ(q.dtDataDo->date(), QDate(2025, 3, 31));
        q.BOK->click();
    });
    Ui->QueueForm<TFWyborDeklaracji>([](TFWyborDeklaracji& choice) { choice.WFButton1->click(); });
    const advance::Pola form = SaveForm();
    Ui->ExpectMessage(kNothingElse);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Amount(form, "P_DoZaplaty"), 850);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DEKLARACJA where MIESIAC_ROK = '2025-03-01' and ID > 802 "
                                         "and ID_WZORCA = 1022"))
                  .toInt(),
              1);
}

} // namespace
