// A partner's income-tax advance and flat-rate tax computed from the books, as the main window's
// "Formularz zaliczki na podatek dochodowy" and "Obliczenie podatku zryczałtowanego" make them:
// the revenue and costs of the year to date times the partner's share, the contributions of the
// registers, the scale or the linear rate, the advances due from the previous proper form, whole
// złoty; saved, opened again unchanged, the amounts kept for the declaration lists.
#include <QDateEdit>

#include "dormo/bookkeeping/FlatRates.h"
#include "dormo/declarations/ZaliczkaPIT.h"
#include "dormo/flattax/DateRCQuestion.h"
#include "support/PartnerDeclarations.h"

namespace {

using AdvanceDeclaration = advance::PartnerDeclarations;
using advance::Pola;

TEST_F(AdvanceDeclaration, TheMonthsAdvanceComesFromTheBooksAndTheShareAndIsSavedAndOpenedAgain)
{
    EnterPartnerOf(1, 2025, 3);
    Ledger(QDate(2025, 1, 15), 7, 20000);
    Ledger(QDate(2025, 3, 10), 7, 40000);
    Ledger(QDate(2025, 2, 5), 13, 20000);
    // April is not March's, and last year's revenue is not this year's.
    Ledger(QDate(2025, 4, 1), 7, 99999);
    Ledger(QDate(2024, 12, 31), 7, 55555);
    Deduction(2001010035, QDate(2025, 1, 20), 1500);
    Deduction(2001010035, QDate(2025, 3, 20), 2500);
    StoredAdvance(900, 1020, QStringLiteral("2025-02-01"), QStringLiteral("300"));

    const Pola first = Advance();
    const int id = Last();
    EXPECT_EQ(Amount(first, "P_Przychod"), 60000);
    EXPECT_EQ(Amount(first, "P_Koszty"), 20000);
    EXPECT_EQ(Amount(first, "P_Skladki"), 4000);
    EXPECT_EQ(Amount(first, "P_Podstawa"), 36000);
    EXPECT_EQ(Amount(first, "P_Podatek"), 720);
    EXPECT_EQ(Amount(first, "P_ZaliczkiNalezne"), 300);
    EXPECT_EQ(Amount(first, "P_DoZaplaty"), 420);
    EXPECT_EQ(first.value(QStringLiteral("PTylkoNajem")), QStringLiteral("0"));
    EXPECT_EQ(first.value(QStringLiteral("Rok")) + u'.' + first.value(QStringLiteral("Miesiac")), QStringLiteral("2025.3"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_WZORCA || '|' || MIESIAC_ROK from KP_DEKLARACJA where ID = :id"),
                          {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("1020|2025-03-01"));
    // The amounts the declaration lists show, and the field the transfer pays.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select cast(Przychod as integer) || '|' || cast(ZusSpoleczne as integer) || "
                                         "'|' || cast(PodstawaOpodatkowania as integer) || '|' || cast(PodatekNalezny as "
                                         "integer) || '|' || cast(DoZaplaty as integer) from KP_D_KWOTY where "
                                         "ID_DEKLARACJI = :id"),
                          {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("60000|4000|36000|720|420"));
    const QString field = Db().Scalar(QStringLiteral("select PolePrzelewu from KP_WZORZEC_DEKLARACJI where ID = 1020")).toString();
    EXPECT_EQ(Stored(id).value(field).toDouble(), 420);

    // Opened again: the same form.
    EXPECT_EQ(Advance(true), first);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DEKLARACJA where MIESIAC_ROK = '2025-03-01'")).toInt(), 1);
}

TEST_F(AdvanceDeclaration, TheShareAndTheLinearRateDecideTheTax)
{
    EnterPartnerOf(1, 2025, 3);
    Ledger(QDate(2025, 1, 15), 7, 60000);
    Ledger(QDate(2025, 2, 5), 13, 20000);
    Deduction(2001010035, QDate(2025, 2, 20), 4000);
    struct Case
    {
        double share;
        bool linear;
        int templateId;
        double base, tax, due;
    } cases[] = {
        // Half of the income less the whole contributions: under the reducing amount.
        {50, false, 1020, 16000, 0, 0},
        // 19 % of 36 000 less the 300 due before.
        {100, true, 1021, 36000, 6840, 6540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        Db().Exec(QStringLiteral("delete from KP_ZAPIS_DEKLARACJI"));
        Db().Exec(QStringLiteral("delete from KP_DEKLARACJA"));
        StoredAdvance(901, c.templateId, QStringLiteral("2025-02-01"), QStringLiteral("300"));
        Share(QDate(2025, 1, 1), c.share);
        Db().Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set liniowy_PD = :l where IDUdzialowca = :p"),
                  {{QStringLiteral("l"), c.linear ? 1 : 0}, {QStringLiteral("p"), Partner}});
        // The database's answer the partner's commands read.
        const auto linear = DataM->EditConnection->ExecProc(QStringLiteral("KP_U_LINIOWY_PD"), {Partner, 2025});
        ASSERT_TRUE(linear && !linear->AtEnd());
        EXPECT_EQ(linear->Value(0).toInt(), c.linear ? 1 : 0);
        const Pola form = Advance();
        EXPECT_EQ(Amount(form, "P_Podstawa"), c.base);
        EXPECT_EQ(Amount(form, "P_Podatek"), c.tax);
        EXPECT_EQ(Amount(form, "P_DoZaplaty"), c.due);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_WZORCA from KP_DEKLARACJA where ID = :id"),
                              {{QStringLiteral("id"), Last()}})
                      .toInt(),
                  c.templateId);
    }
}

TEST_F(AdvanceDeclaration, TheFlatRateTaxOfMayComesFromTheRegisterLessTheContributions)
{
    EnterPartnerOf(3, 2026, 5);
    ASSERT_TRUE(WczytajStawkiRyczaltu(Db(), 2026));
    int position = 0;
    for (int i = 0; i < 9; ++i)
        if (TStawkiRyczaltu::Stawki[size_t(i)].Wartosc == 8.5)
            position = i + 1;
    ASSERT_GT(position, 0);
    FlatRevenue(QDate(2026, 5, 12), position, 10000);
    Deduction(2001011001, QDate(2026, 5, 20), 1000);
    Ui->QueueForm<TFDateRCQuestion>([](TFDateRCQuestion& q) {
        EXPECT_EQ(q.dtDataOd->date(), QDate(2026, 5, 1));
        EXPECT_EQ(q.dtDataDo->date(), QDate(2026, 5, 31));
        q.BOK->click();
    });
    const Pola form = SaveForm();
    RunOfferedCommand(*Window, QStringLiteral("mObliczenieRyczaltu"));
    EXPECT_EQ(Amount(form, "P_Przychod"), 10000);
    EXPECT_EQ(Amount(form, "P_Odliczenia"), 1000);
    EXPECT_EQ(Amount(form, "P_Podstawa"), 9000);
    EXPECT_EQ(Amount(form, "P_Podatek"), 765);
    EXPECT_EQ(Amount(form, "P_DoZaplaty"), 765);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select w.TYP || '|' || d.MIESIAC_ROK from KP_DEKLARACJA d join "
                                         "KP_WZORZEC_DEKLARACJI w on w.ID = d.ID_WZORCA where d.ID = :id"),
                          {{QStringLiteral("id"), Last()}})
                  .toString(),
              QStringLiteral("505|2026-05-01"));
}

TEST_F(AdvanceDeclaration, WholeZlotyFollowTheTaxOrdinance)
{
    const std::pair<qint64, qint64> cases[] = {{0, 0}, {49, 0}, {50, 1}, {149, 1}, {150, 2}, {-50, -1}, {-49, 0},
                                               {3600049, 36000}, {3600050, 36001}};
    for (const auto& [grosze, zloty] : cases)
        EXPECT_EQ(Dormos::CaleZlote(grosze), zloty) << grosze;
}

} // namespace

namespace {

// A partner whose only company keeps the rental register: its revenue (1) and expense (2) of the
// year, and the form in its rental-only mode.
TEST_F(AdvanceDeclaration, ARentalRegisterAloneGivesTheRentalOnlyMode)
{
    EnterPartnerOf(2, 2025, 3);
    Ledger(QDate(2025, 2, 10), 1, 12000);
    Ledger(QDate(2025, 3, 10), 2, 2000);
    const Dormos::TZaliczkaPIT5 z = Dormos::ObliczZaliczkePIT5(Db(), Partner, QDate(2025, 3, 31), false);
    EXPECT_TRUE(z.TylkoNajem);
    EXPECT_EQ(z.Przychod, 1200000);
    EXPECT_EQ(z.Koszty, 200000);
    EXPECT_EQ(z.Podstawa, 10000);
}

} // namespace
