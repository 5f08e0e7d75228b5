// The questions the asset windows ask about one asset, over real rows of the register: the
// one-off limit left to an asset, the names of operation kinds and methods by acceptance date,
// subsidies and limits, the acceptance operation, the settlement warning, and the hand-over
// values put back by the program's reset.
#include <gtest/gtest.h>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/Assets.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/TaskDialog.h"
#include "platform/db/ADOConnection.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class AssetFunctionsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterAssets();
        SetUpDone();
    }

    void Asset(int id, int method, const QString& accepted, double value, int company = 0)
    {
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, LICZBA_PORZADKOWA, "
                                 "SPOSOB_AMORTYZACJI, DATA_NABYCIA, DATA_PRZYJECIA, WARTOSC_PRZYJECIA) values (:id, "
                                 ":firma, 'Środek', :id, :metoda, :data, :data, :wartosc)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), company != 0 ? company : Current.Company},
                   {QStringLiteral("metoda"), method},
                   {QStringLiteral("data"), accepted},
                   {QStringLiteral("wartosc"), value}});
    }
    int Operation(int asset, int kind, const QString& date, double amount, int method, int entry = 0)
    {
        return Db()
            .Scalar(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI, "
                                   "ID_METODY_AMORTYZACJI, ID_ZAPISU) values (:s, :r, :d, :w, :m, :z) returning ID"),
                    {{QStringLiteral("s"), asset},
                     {QStringLiteral("r"), kind},
                     {QStringLiteral("d"), date},
                     {QStringLiteral("w"), amount},
                     {QStringLiteral("m"), method},
                     {QStringLiteral("z"), entry}})
            .toInt();
    }
    void YearLimit(int year, double limit)
    {
        Db().Exec(QStringLiteral("update KP_ST_WARTOSC set AMORTYZACJA50KE = :l where ROK = :r"),
                  {{QStringLiteral("l"), limit}, {QStringLiteral("r"), year}});
    }
};

TEST_F(AssetFunctionsTest, TheOneOffLimitLeavesAnAssetWhatTheCompanysWriteOffsOfTheYearDoNotUse)
{
    YearLimit(2024, 200000);
    Asset(901, 3, QStringLiteral("2024-02-01"), 500000);
    Asset(902, 3, QStringLiteral("2024-05-01"), 30000);
    // Another company's write-offs and assets of other methods do not count.
    AddCompanyRow(9001, QStringLiteral("Druga"));
    Asset(903, 3, QStringLiteral("2024-03-01"), 90000, 9001);
    Operation(903, 13, QStringLiteral("2024-03-31"), -90000, 3);
    Asset(904, 1, QStringLiteral("2024-03-01"), 90000);
    Operation(904, 3, QStringLiteral("2024-03-31"), -1500, 1);
    // Nor do those of an asset accepted before the limits began.
    Asset(906, 3, QStringLiteral("2006-06-01"), 90000);
    Operation(906, 3, QStringLiteral("2024-03-31"), -5000, 3);

    struct Case
    {
        const char* what;
        QList<std::tuple<int, int, const char*, double, int>> operations; // asset, kind, date, amount, method
        double value;
        TLimitJednorazowy expected;
    };
    const QList<Case> cases{
        {"190 000 used by another asset, none by this one",
         {{901, 13, "2024-02-29", -190000, 3}},
         30000,
         {200000, 10000, 190000, 0, 10000, true}},
        {"the asset worth less than what is left",
         {{901, 13, "2024-02-29", -190000, 3}},
         8000,
         {200000, 10000, 190000, 0, 8000, true}},
        {"this asset's own one-off write-off is within its reach",
         {{901, 13, "2024-02-29", -190000, 3}, {902, 13, "2024-05-31", -4000, 3}},
         30000,
         {200000, 6000, 190000, 4000, 10000, false}},
        {"planned and booked instalments of the one-off methods count, a decrease and other years do not",
         {{901, 4, "2024-03-31", -50000, 4},
          {901, 3, "2024-04-30", -20000, 3},
          {901, 6, "2024-05-31", -10000, 3},
          {901, 9, "2024-06-30", -70000, 3},
          {901, 13, "2023-12-31", -70000, 3}},
         100000,
         {200000, 120000, 80000, 0, 100000, true}},
        {"write-offs of this asset from before 2007 are not counted against it",
         {{902, 3, "2006-12-31", -7000, 3}},
         30000,
         {200000, 200000, 0, 0, 30000, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Db().Exec(QStringLiteral("delete from KP_ST_OPERACJA where ID_SRODKA in (901, 902)"));
        for (const auto& [asset, kind, date, amount, method] : c.operations)
            Operation(asset, kind, QString::fromLatin1(date), amount, method);
        Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set WARTOSC_PRZYJECIA = :w where ID = 902"),
                  {{QStringLiteral("w"), c.value}});
        // No date: the asset's acceptance date and value are read.
        DanePrzyjeciaST.WartoscPrzyjecia = 0;
        TLimitJednorazowy limit;
        EXPECT_EQ(LimitAmortyzacjiJednorazowej(902, TDateTime(), limit), c.expected.BezOdpisu);
        EXPECT_EQ(DanePrzyjeciaST.WartoscPrzyjecia, c.value);
        EXPECT_EQ(limit.Roczny, c.expected.Roczny);
        EXPECT_EQ(limit.Pozostaly, c.expected.Pozostaly);
        EXPECT_EQ(limit.InneSrodki, c.expected.InneSrodki);
        EXPECT_EQ(limit.TenSrodek, c.expected.TenSrodek);
        EXPECT_EQ(limit.Maksymalny, c.expected.Maksymalny);
    }
}

TEST_F(AssetFunctionsTest, TheYearsLimitIsTheLatestRowNotAfterTheYear)
{
    Asset(902, 3, QStringLiteral("2024-05-01"), 30000);
    YearLimit(2023, 123000);
    Db().Exec(QStringLiteral("delete from KP_ST_WARTOSC where ROK = 2024"));
    DanePrzyjeciaST.WartoscPrzyjecia = 30000;
    TLimitJednorazowy limit;
    LimitAmortyzacjiJednorazowej(902, TDateTime::FromDate(2024, 6, 1), limit);
    EXPECT_EQ(limit.Roczny, 123000.0);
    EXPECT_EQ(limit.Maksymalny, 30000.0);
    // Before the first row there is no limit at all.
    LimitAmortyzacjiJednorazowej(902, TDateTime::FromDate(1998, 6, 1), limit);
    EXPECT_EQ(limit.Roczny, 0.0);
    EXPECT_EQ(limit.Maksymalny, 0.0);
}

TEST_F(AssetFunctionsTest, KindAndMethodNamesFollowTheAcceptanceDate)
{
    const QList<std::pair<int, const char*>> plain{
        {1, "przyjęcie do użytkowania"}, {2, "rozbudowa/modernizacja"},  {3, "rata amortyzacji"},
        {4, "planowana rata amortyzacji"}, {6, "planowana rata amortyzacji"}, {9, "zmniejszenie wartości"},
        {10, "zawieszenie amortyzacji"},  {11, "wznowienie amortyzacji"},   {12, "umorzenie z przeniesienia"},
        {102, "wydatek na modernizację"}, {5, ""},                          {0, ""},
    };
    for (const auto& [kind, name] : plain)
        EXPECT_EQ(STOperationKindName(kind), QString::fromUtf8(name)) << kind;

    const struct
    {
        QDate accepted;
        const char* kind13;
        const char* method3;
        const char* method4;
    } byDate[] = {
        {QDate(2005, 5, 5), "odpis preferencyjny", "Preferencyjna => Liniowa", "Preferencyjna => Degresywna"},
        {QDate(2006, 12, 31), "odpis preferencyjny", "Preferencyjna => Liniowa", "Preferencyjna => Degresywna"},
        {QDate(2007, 1, 1), "odpis 50 000 €", "50 000 € => Liniowa", "50 000 € => Degresywna"},
        {QDate(2009, 1, 1), "odpis 100 000 €", "100 000 € => Liniowa", "100 000 € => Degresywna"},
        {QDate(2010, 6, 30), "odpis 100 000 €", "100 000 € => Liniowa", "100 000 € => Degresywna"},
        {QDate(2011, 1, 1), "odpis 50 000 €", "50 000 € => Liniowa", "50 000 € => Degresywna"},
    };
    for (const auto& c : byDate) {
        SCOPED_TRACE(c.accepted.toString(Qt::ISODate).toStdString());
        DanePrzyjeciaST.DataPrzyjecia = TDateTime(c.accepted);
        EXPECT_EQ(STOperationKindName(13), QString::fromUtf8(c.kind13));
        EXPECT_EQ(STMethodName(3, TDateTime(c.accepted)), QString::fromUtf8(c.method3));
        EXPECT_EQ(STMethodName(4, TDateTime(c.accepted)), QString::fromUtf8(c.method4));
        EXPECT_EQ(STMethodName(1, TDateTime(c.accepted)), QStringLiteral("Liniowa"));
        EXPECT_EQ(STMethodName(5, TDateTime(c.accepted)), QStringLiteral("Jednorazowa"));
    }
    // The names follow the values as they stand; the program's reset puts them back.
    DanePrzyjeciaST.WartoscPrzyjecia = 5;
    IdSrodkaOperacji = 7;
    ResetProgramState();
    EXPECT_EQ(DanePrzyjeciaST.WartoscPrzyjecia, 0.0);
    EXPECT_TRUE(DanePrzyjeciaST.DataPrzyjecia.IsEmpty());
    EXPECT_EQ(IdSrodkaOperacji, 0);
}

TEST_F(AssetFunctionsTest, SubsidiesLimitsAndTheAcceptanceOperationAreReadFromTheAssetsRows)
{
    Asset(902, 1, QStringLiteral("2024-05-01"), 30000);
    Asset(905, 1, QStringLiteral("2024-05-01"), 30000);
    EXPECT_EQ(SumaDotacjiST(902), 0.0);
    EXPECT_FALSE(IstniejaLimityST(902));
    EXPECT_EQ(IdOperacjiPrzyjeciaST(902), 0);
    EXPECT_EQ(IdZapisuPrzyjeciaST(902), 0);

    for (const auto& [amount, subsidy] : {std::pair{1000.10, 1}, std::pair{2500.0, 1}, std::pair{700.0, 0}})
        Db().Exec(QStringLiteral("insert into KP_ST_DOTACJE (ID_Srodka, DataDotacji, Kwota, Dotacja) values (902, "
                                 "'2024-06-01', :k, :d)"),
                  {{QStringLiteral("k"), amount}, {QStringLiteral("d"), subsidy}});
    const int second = Db().Scalar(QStringLiteral("select ID from KP_ST_DOTACJE where Kwota = 2500")).toInt();
    EXPECT_EQ(SumaDotacjiST(902), 3500.10);
    EXPECT_EQ(SumaDotacjiST(902, second, true), 1000.10);
    EXPECT_EQ(SumaDotacjiST(902, second, false), 3500.10);
    EXPECT_TRUE(IstniejaLimityST(902));
    EXPECT_FALSE(IstniejaLimityST(905));

    Operation(902, 3, QStringLiteral("2024-06-30"), -100, 1);
    const int accepted = Operation(902, 1, QStringLiteral("2024-05-01"), 30000, 1, 4711);
    EXPECT_EQ(IdOperacjiPrzyjeciaST(902), accepted);
    EXPECT_EQ(IdZapisuPrzyjeciaST(902), 4711);
    EXPECT_TRUE(CzyPrzyjetoDoDatyST(902, TDateTime::FromDate(2024, 5, 1)));
    EXPECT_FALSE(CzyPrzyjetoDoDatyST(902, TDateTime::FromDate(2024, 4, 30)));
    EXPECT_TRUE(IstniejaOdpisyOdDaty(902, TDateTime::FromDate(2024, 6, 30)));
    EXPECT_FALSE(IstniejaOdpisyOdDaty(902, TDateTime::FromDate(2024, 7, 1)));

    // The car of an asset in use is taken; one of a struck-off asset is free.
    Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set ID_SAMOCHODU = 77 where ID = 905"));
    EXPECT_TRUE(SamochodPrzypisanyInnemuST(77, 902));
    EXPECT_FALSE(SamochodPrzypisanyInnemuST(77, 905));
    Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set STATUS = 3 where ID = 905"));
    EXPECT_FALSE(SamochodPrzypisanyInnemuST(77, 902));

    // Deleting the asset takes its rows along.
    Db().Exec(QStringLiteral("delete from KP_SRODEK_TRWALY where ID = 902"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ST_OPERACJA where ID_SRODKA = 902")).toInt(), 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ST_DOTACJE where ID_Srodka = 902")).toInt(), 0);
}

TEST_F(AssetFunctionsTest, AnAssetWhosePurchaseIsBeingSettledAsksBeforeAnythingIsDone)
{
    Asset(902, 1, QStringLiteral("2024-05-01"), 30000);
    Operation(902, 1, QStringLiteral("2024-05-01"), 30000, 1, 4711);
    Db().Exec(QStringLiteral("insert into KP_ST_WYDATEK (ID_SRODKA, ID_ZAPISU, DATA_WYDATKU, KWOTA) values (902, 4712, "
                             "'2024-07-01', 800)"));
    // Nothing settled: no question.
    EXPECT_FALSE(SprawdzRozliczanieST(902));
    // A settlement row of another entry, or one of 90 days, settles nothing of the asset.
    Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values "
                             "(4700, 1, 10, 0), (4711, 1, 10, 1)"));
    EXPECT_FALSE(SprawdzRozliczanieST(902));
    // The expenditure's entry being settled asks; "Tak" goes on, "Nie" stops.
    Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values "
                             "(4712, 1, 10, 0)"));
    Ui->QueueAnswer(QStringLiteral("Ten środek jest w trakcie rozliczania."), TDCBF_YES_BUTTON);
    EXPECT_FALSE(SprawdzRozliczanieST(902));
    Ui->QueueAnswer(QStringLiteral("Czy chcesz kontynuować?"), TDCBF_NO_BUTTON);
    EXPECT_TRUE(SprawdzRozliczanieST(902));
    EXPECT_EQ(TestRequests().last().caption, QStringLiteral("Uwaga!"));
}

TEST_F(AssetFunctionsTest, LinksMadeWithoutTheUsersConfirmationAreListedInAnInformation)
{
    Asset(902, 1, QStringLiteral("2024-05-01"), 30000);
    const int accepted = Operation(902, 1, QStringLiteral("2024-05-01"), 30000, 1, 4711);
    Db().Exec(QStringLiteral("update KP_ST_OPERACJA set ID_ZAPISU_ZWERYFIKOWANE = 1 where ID = :id"),
              {{QStringLiteral("id"), accepted}});
    Db().Exec(QStringLiteral("insert into KP_ST_WYDATEK (ID_SRODKA, ID_ZAPISU, DATA_WYDATKU, NR_DOKUMENTU, KWOTA) "
                             "values (902, 0, '2024-07-01', 'FV/0', 100)"));
    // Confirmed links and expenditures without an entry need no word.
    PokazNiezweryfikowaneDokumentyST(902);
    EXPECT_TRUE(TestRequests().isEmpty());

    Db().Exec(QStringLiteral("insert into KP_ST_WYDATEK (ID_SRODKA, ID_ZAPISU, DATA_WYDATKU, NR_DOKUMENTU, KWOTA) "
                             "values (902, 4712, '2024-07-02', 'FV/7', 800)"));
    PokazNiezweryfikowaneDokumentyST(902);
    const QList<ScriptedUi::Shown> shownAll = TestRequests();
    ASSERT_EQ(shownAll.size(), 1);
    const ScriptedUi::Shown& shown = shownAll.last();
    EXPECT_EQ(shown.caption, QStringLiteral("Informacja"));
    EXPECT_TRUE(shown.mainInstruction.startsWith(QStringLiteral("Wykryto brak zweryfikowania przypisania")));
    EXPECT_EQ(shown.expanderCaption, QStringLiteral("Pokaż listę tych operacji"));
    EXPECT_TRUE(shown.expandedText.contains(QStringLiteral("FV/7")));
    EXPECT_FALSE(shown.expandedText.contains(QStringLiteral("FV/0")));
    EXPECT_TRUE(shown.expandedText.contains(QStringLiteral("Wyjaśnienie ostrzeżenia")));
}

} // namespace
