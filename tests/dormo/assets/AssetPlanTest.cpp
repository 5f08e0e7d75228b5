// The depreciation of an asset as a user sets it on the card reached from "Ewidencja środków
// trwałych": the period and the months, the strategy's rules, the one-off limit, the dated
// coefficients and rates, the plan with its messages and summary, the operations list, and what
// OK asks about the one-off amount and about a passenger car.
#include <functional>
#include <tuple>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/Assets.h"
#include "dormo/assets/FrSTOperacjaB.h"
#include "dormo/assets/ParametryAmortyzacji.h"
#include "dormo/assets/SrodekTrwaly.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/StawkaAmortyzacyjna.h"
#include "dormo/assets/StawkaAmortyzacyjnaB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Statuses.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"

namespace {

class AssetPlanTest : public SignedInCompany
{
public:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterAssets();
        Db().Exec(QStringLiteral("insert into kp_st_miejsce (id, id_firmy, nazwa_miejsca) values (1, :f, 'Hala')"),
                  {{QStringLiteral("f"), Current.Company}});
    }

    TFSrodekTrwalyB* OpenAssets()
    {
        RunCommand(QStringLiteral("mSrodkiTrwale"));
        return OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    }
    // An asset in use with its acceptance operation and its rate; kind 2 is an intangible.
    int Asset(const QString& accepted, double value, double rate, int method = 1, int kind = 1)
    {
        const int id = ++m_next;
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, KOD_KST, LICZBA_PORZADKOWA, RODZAJ, "
                                 "DATA_NABYCIA, DATA_PRZYJECIA, DATA_AKTUALIZACJI, ID_MIEJSCA, SPOSOB_AMORTYZACJI, "
                                 "WARTOSC_PRZYJECIA) values (:id, :f, 'Koparka', '491', :id, :k, :d, :d, :d, 1, :m, :v)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("k"), kind},
                   {QStringLiteral("d"), accepted}, {QStringLiteral("m"), method}, {QStringLiteral("v"), value}});
        Operation(id, 1, accepted, value);
        Db().Exec(QStringLiteral("insert into KP_stawka_amortyzacyjna (id_srodka, od_dnia, stawka, mnoznik) values (:id, :d, "
                                 ":r, 1)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("d"), accepted}, {QStringLiteral("r"), rate}});
        return id;
    }
    // Another asset of the company that took the whole one-off limit of 2024.
    void LimitUsedUp()
    {
        const int other = Asset(QStringLiteral("2024-02-10"), 300000, 20, 3);
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI, "
                                 "ID_METODY_AMORTYZACJI) values (:a, 13, '2024-02-29', -230000, 3)"),
                  {{QStringLiteral("a"), other}});
    }
    void Method(int asset, int method)
    {
        Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set SPOSOB_AMORTYZACJI = :m where ID = :a"),
                  {{QStringLiteral("m"), method}, {QStringLiteral("a"), asset}});
    }
    void Operation(int asset, int kind, const QString& date, double value)
    {
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID_SRODKA, RODZAJ, DATA_OPERACJI, WARTOSC_OPERACJI) values "
                                 "(:a, :k, :d, :v)"),
                  {{QStringLiteral("a"), asset}, {QStringLiteral("k"), kind}, {QStringLiteral("d"), date},
                   {QStringLiteral("v"), value}});
    }
    // Opens the asset's card from the list and runs the step on its depreciation page; the card
    // is then closed with OK (saved) or "Anuluj".
    void OnCard(TFSrodekTrwalyB* list, int asset, const std::function<void(TFSrodekTrwaly&)>& step, bool save = true)
    {
        ASSERT_TRUE(list->DBGrid->LocateKey(asset));
        bool ran = false;
        Ui->QueueForm<TFSrodekTrwaly>([&](TFSrodekTrwaly& form) {
            ran = true;
            form.pcSrodekTrwaly->setCurrentWidget(form.TSAmortyzacja);
            step(form);
            if (save) {
                form.BOK->click();
            } else if (form.isVisible()) {
                if (form.IsTouched()) Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                form.BAnuluj->click();
            }
        });
        list->BUpdate->click();
        EXPECT_TRUE(ran);
    }
    // The plan button, answering its closing box.
    static void Plan(TFSrodekTrwaly& form, ScriptedUi& ui, const QString& answer)
    {
        ui.QueueAnswer(answer, IDOK);
        form.FrSTOperacjaB->BPlan->click();
    }
    QList<std::pair<QString, double>> Planned(int asset)
    {
        QList<std::pair<QString, double>> rows;
        for (auto r = Db().Query(QStringLiteral("select DATA_OPERACJI, WARTOSC_OPERACJI from KP_ST_OPERACJA where ID_SRODKA "
                                                "= :a and RODZAJ = 4 order by DATA_OPERACJI"),
                                 {{QStringLiteral("a"), asset}});
             r && !r->AtEnd(); r->Next())
            rows.append({r->Value(0).toString().left(10), r->Value(1).toDouble()});
        return rows;
    }
    QVariant Column(int id, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select ") + column + QStringLiteral(" from KP_SRODEK_TRWALY where ID = :id"),
                           {{QStringLiteral("id"), id}});
    }

    // "&Dodaj" of the coefficients: a row from the day's month (from the beginning without a day),
    // refused with the message or saved.
    void AddCoefficient(TFSrodekTrwaly& form, const QDate& from, double coefficient, double comparative,
                        const char* refusal, const std::function<void(TFParametryAmortyzacji&)>& check = nullptr)
    {
        Ui->QueueForm<TFParametryAmortyzacji>([&](TFParametryAmortyzacji& editor) {
            if (check) check(editor);
            // No day: "Od początku".
            editor.WFCBOdPoczatku->setChecked(!from.isValid());
            editor.WFCBOdPoczatkuClick();
            if (from.isValid()) editor.WFDTPObowiazujeOdDnia->setDate(from);
            editor.EWspolczynnik->SetValue(coefficient);
            editor.EWspolczynnikPorownawczy->SetValue(comparative);
            if (*refusal) Ui->ExpectMessage(QString::fromUtf8(refusal));
            editor.BOK->click();
            if (*refusal) {
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                editor.BAnuluj->click();
            }
        });
        form.BInsert->click();
    }

    int m_next = 6000;
};

const QString kDone = QStringLiteral("Tworzenie planu amortyzacji zakończono pomyślnie.");

TEST_F(AssetPlanTest, ThePeriodChosenOnThePageIsStoredAndPlannedWithItsSummary)
{
    struct Case
    {
        const char* name;
        std::function<QRadioButton*(TFSrodekTrwaly&)> period;
        int mask;
        int storedPeriod;
        int count;
        std::pair<const char*, double> first;
        std::pair<const char*, double> second;
        const char* next;
    };
    const std::vector<Case> cases = {
        {"monthly", [](TFSrodekTrwaly& f) { return f.WFRMiesieczny; }, 4095, 1, 60, {"2024-04-30", -400}, {"2024-05-31", -400}, "400,00"},
        {"quarterly", [](TFSrodekTrwaly& f) { return f.WFRKwartalny; }, 2340, 2, 20, {"2024-06-30", -1200}, {"2024-09-30", -1200}, "1\u00a0200,00"},
        {"yearly", [](TFSrodekTrwaly& f) { return f.WFRRoczny; }, 2048, 3, 6, {"2024-12-31", -3600}, {"2025-12-31", -4800}, "3\u00a0600,00"},
    };
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int asset = Asset(QStringLiteral("2024-03-15"), 24000, 20);
        SetObjectStatus(AssetKinds::SrodekTrwaly, AssetStatus::KoniecznyPlan, asset);
        list->RefreshBrowser();
        OnCard(list, asset, [&](TFSrodekTrwaly& form) {
            EXPECT_DOUBLE_EQ(form.EStawka->Value(), 20.0);
            c.period(form)->click();
            int shown = 0;
            for (int i = 0; i < 12; ++i)
                if (form.CMiesiace[i]->isChecked()) shown |= 1 << i;
            EXPECT_EQ(shown, c.mask);
            EXPECT_EQ(form.CMiesiace[0]->isEnabled(), c.storedPeriod == 1);
            // The asset had no coefficient: the plan gives it the default and says so.
            Plan(form, *Ui, kDone + QStringLiteral("\nPrzed uruchomieniem tworzenia planu amortyzacji uzupełniono brakujące "
                                                   "parametry amortyzacji o wartości domyślne."));
            // The summary of the operations page follows the plan.
            EXPECT_EQ(form.LKoniecAmortyzacji->text(),
                      c.storedPeriod == 3 ? QStringLiteral("Koniec amortyzacji - grudzień 2029")
                                          : QStringLiteral("Koniec amortyzacji - marzec 2029"));
            EXPECT_EQ(form.LRata->text(), QString::fromUtf8(c.next));
            EXPECT_EQ(form.LWartosc->text(), QString::fromUtf8("24\u00a0000,00"));
        });
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_STATUS_OBIEKTU where ID_TYPU_OBIEKTU = 31 and "
                                             "ID_OBIEKTU = :a"),
                              {{QStringLiteral("a"), asset}})
                      .toInt(),
                  0);
        EXPECT_EQ(Column(asset, QStringLiteral("SEZONY")).toInt(), c.mask);
        EXPECT_EQ(Column(asset, QStringLiteral("ODPIS_SEZONOWY")).toInt(), c.storedPeriod);
        const auto plan = Planned(asset);
        ASSERT_EQ(plan.size(), c.count);
        EXPECT_EQ(plan[0], std::make_pair(QString::fromLatin1(c.first.first), c.first.second));
        EXPECT_EQ(plan[1], std::make_pair(QString::fromLatin1(c.second.first), c.second.second));
    }
}

TEST_F(AssetPlanTest, ThePlanButtonRefusesAndStopsWithTheBoxesOfEachCase)
{
    struct Case
    {
        const char* name;
        double value;
        double rate;
        std::function<void(AssetPlanTest&, int)> prepare;
        std::function<void(TFSrodekTrwaly&)> change;
        const char* message;
        int plannedAfter;
    };
    const std::vector<Case> cases = {
        {"rate zero", 24000, 0, nullptr, nullptr,
         "Nie można utworzyć planu amortyzacji przy stawce amortyzacji równej zero!", 0},
        {"no month ticked", 24000, 20, nullptr,
         [](TFSrodekTrwaly& f) {
             for (QCheckBox* month : f.CMiesiace)
                 if (month->isChecked()) month->click();
         },
         "Nie wybrano żadnych miesięcy, w których ma być dokonany odpis.\nPlan amortyzacji nie zostanie utworzony", 0},
        {"first instalment below a grosz", 0.50, 1, nullptr, nullptr,
         "Kolejna wyliczona rata amortyzacji jest mniejsza niż 1 grosz.Tworzenie planu amortyzacyjnego zostało wstrzymane.",
         0},
        {"a one-off strategy without its amount", 50000, 20,
         [](AssetPlanTest& t, int asset) {
             t.Method(asset, 3);
         },
         nullptr, "Kwota do odpisu w ramach tego ŚT musi być większa od zera", 0},
        {"a one-off strategy with an instalment in the acceptance year", 50000, 20,
         [](AssetPlanTest& t, int asset) {
             t.Method(asset, 3);
             t.Operation(asset, 3, QStringLiteral("2024-04-30"), -1000);
         },
         [](TFSrodekTrwaly& f) { f.neLimitSTDoOdpisu->SetValue(1000); },
         "W roku przyjęcia do użytkowania znaleziono niedozwolone wpisy typu \"rata amortyzacji\" lub \"umorzenie z "
         "przeniesienia\" zamiast wpisu typu \"odpis preferencyjny\".Plan amortyzacyjny nie zostanie utworzony",
         0},
        {"a later instalment below a grosz", 1000, 0.1,
         [](AssetPlanTest& t, int asset) { t.Operation(asset, 9, QStringLiteral("2024-05-10"), -995); }, nullptr,
         "Kolejna wyliczona rata amortyzacji jest mniejsza niż 1 grosz.\nTworzenie planu amortyzacyjnego zostało wstrzymane",
         0},
        // Last: the limit stays used up for the company's later cases.
        {"a one-off strategy when the year's limit is used up", 50000, 20,
         [](AssetPlanTest& t, int asset) {
             t.Method(asset, 3);
             t.LimitUsedUp();
         },
         nullptr,
         "Limit 50 000 € został wyczerpany. Przed utworzeniem planu amortyzacji zmień strategię amortyzacji.", 0},
    };
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int asset = Asset(QStringLiteral("2024-03-15"), c.value, c.rate);
        if (c.prepare) c.prepare(*this, asset);
        list->RefreshBrowser();
        OnCard(
            list, asset,
            [&](TFSrodekTrwaly& form) {
                if (c.change) c.change(form);
                Plan(form, *Ui, QString::fromUtf8(c.message));
                EXPECT_EQ(form.FrSTOperacjaB->DBGrid->HasRows(), true); // the acceptance stays listed
            },
            false);
        EXPECT_EQ(Planned(asset).size(), c.plannedAfter);
    }

    // Without their rights the plan button and "&Wstaw brakujące" refuse and write nothing.
    const int asset = Asset(QStringLiteral("2024-03-15"), 24000, 20);
    list->RefreshBrowser();
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD in ('KP.Fm.Op.EwST.Oper.GenPlAm', "
                             "'KP.Fm.Op.EwST.ParAm.WstawBrak')"));
    OnCard(
        list, asset,
        [&](TFSrodekTrwaly& form) {
            Ui->ExpectMessage(QStringLiteral("Generowanie planu amortyzacji"));
            form.FrSTOperacjaB->BPlan->click();
            Ui->ExpectMessage(QStringLiteral("Wstawianie brakujących"));
            form.BDefault->click();
        },
        false);
    EXPECT_TRUE(Planned(asset).isEmpty());
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ST_PARAMETRY_AMORTYZACJI where ID_SRODKA = :a"),
                          {{QStringLiteral("a"), asset}})
                  .toInt(),
              0);
}

TEST_F(AssetPlanTest, StrategyRulesFollowTheValueTheKindAndTheYearsThreshold)
{
    struct Case
    {
        const char* name;
        const char* accepted;
        double value;
        int kind;
        int choose;
        const char* message; // empty: accepted without a word
        int kept;
        bool limitUsedUp = false;
    };
    const std::vector<Case> cases = {
        {"one-off below 2008's lowest value", "2008-05-10", 3000, 1, 2,
         "Amortyzacja 50 000 € dotyczy środków trwałych o wartości przyjęcia przekraczającej 3\u00a0500 zł.", 0},
        {"one-off below 2024's lowest value", "2024-05-10", 9000, 1, 2,
         "Amortyzacja 50 000 € dotyczy środków trwałych o wartości przyjęcia przekraczającej 10\u00a0000 zł.", 0},
        {"one-off of 2009 names its own limit", "2009-05-10", 3000, 1, 3,
         "Amortyzacja 100 000 € dotyczy środków trwałych o wartości przyjęcia przekraczającej 3\u00a0500 zł.", 0},
        {"an intangible above 10 000 degressive", "2024-05-10", 12000, 2, 1,
         "Wartości niematerialne i prawne o wartości przekraczającej 10 000 zł mogą być amortyzowane wyłącznie strategią "
         "liniową",
         0},
        {"an intangible of 9 000 written off at once", "2024-05-10", 9000, 2, 4, "", 4},
        {"one-off when the year's limit is used up", "2024-05-10", 50000, 1, 2,
         "Limit amortyzacji 50 000 € został w tym roku wyczerpany. Wybierz inną strategię amortyzacji", 0, true},
        {"an intangible of 9 000 degressive", "2024-05-10", 9000, 2, 1,
         "Wartości niematerialne i prawne o wartości nie przekraczającej 10 000 zł mogą być amortyzowane wyłącznie "
         "jednorazowo lub strategią liniową",
         0},
    };
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int asset = Asset(QString::fromLatin1(c.accepted), c.value, 20, 1, c.kind);
        if (c.limitUsedUp) LimitUsedUp();
        list->RefreshBrowser();
        OnCard(
            list, asset,
            [&](TFSrodekTrwaly& form) {
                if (*c.message) Ui->QueueAnswer(QString::fromUtf8(c.message), IDOK);
                form.EMetodaAmortyzacji->setCurrentIndex(c.choose);
                EXPECT_EQ(form.EMetodaAmortyzacji->currentIndex(), c.kept);
                EXPECT_EQ(form.gbLimitAmortyzacji50kE->isHidden(), true);
            },
            false);
    }
}

TEST_F(AssetPlanTest, TheOneOffAmountWithinTheLimitIsPlannedInTheAcceptanceMonth)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    // With the limit box the amount goes in grosze with the flag; the rest follows linearly.
    const int limited = Asset(QStringLiteral("2024-03-15"), 50000, 20);
    list->RefreshBrowser();
    OnCard(list, limited, [&](TFSrodekTrwaly& form) {
        form.EMetodaAmortyzacji->setCurrentIndex(2);
        ASSERT_FALSE(form.gbLimitAmortyzacji50kE->isHidden());
        EXPECT_EQ(form.gbLimitAmortyzacji50kE->title(), QString::fromUtf8("Limit amortyzacji 50 000 € (230\u00a0000,00 zł)"));
        EXPECT_EQ(form.LLimitSTDoOdpisu->text(), QStringLiteral("Do odpisu w ramach tego ŚT "));
        EXPECT_DOUBLE_EQ(form.neLimitDlaTegoST->Value(), 50000.0);
        form.neLimitSTDoOdpisu->SetValue(12345.67);
        EXPECT_DOUBLE_EQ(form.neLimitRoku->Value(), 230000.0 - 12345.67);
        Plan(form, *Ui, kDone);
    });
    auto plan = Planned(limited);
    ASSERT_GE(plan.size(), 2);
    EXPECT_EQ(plan[0], std::make_pair(QStringLiteral("2024-03-31"), -12345.67));
    EXPECT_EQ(plan[1], std::make_pair(QStringLiteral("2024-04-30"), -833.33));

    // Without the box nothing is written off at once.
    const int plain = Asset(QStringLiteral("2024-03-15"), 50000, 20);
    list->RefreshBrowser();
    OnCard(list, plain, [&](TFSrodekTrwaly& form) { Plan(form, *Ui, kDone); });
    plan = Planned(plain);
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_EQ(plan[0], std::make_pair(QStringLiteral("2024-04-30"), -833.33));

    // A booked one-off write-off locks the amount.
    const int booked = Asset(QStringLiteral("2024-03-15"), 50000, 20, 3);
    Operation(booked, 13, QStringLiteral("2024-03-31"), -20000);
    list->RefreshBrowser();
    OnCard(
        list, booked,
        [&](TFSrodekTrwaly& form) {
            EXPECT_EQ(form.LLimitSTDoOdpisu->text(), QStringLiteral("Zaksięgowana rata odpisu "));
            EXPECT_FALSE(form.neLimitSTDoOdpisu->isEnabled());
            EXPECT_FALSE(form.bUzyjMaksimum->isEnabled());
        },
        false);
}

TEST_F(AssetPlanTest, CoefficientsAreCheckedByTheStrategysMaximumAndListedOnThePage)
{
    struct Case
    {
        int strategy;
        double coefficient;
        const char* refusal; // empty: saved
    };
    const std::vector<Case> cases = {
        {0, 6.0, ""},
        {2, 6.0, ""},
        {1, 6.0, "Współczynnik   dla wybranej metody musi być większy od 0.0 i nie większy od 4.0"},
        {3, 6.0, "Współczynnik  dla wybranej metody musi być większy od 0.0 i nie większy od 4.0"},
        {0, 0.0, "Współczynnik   dla wybranej metody musi być większy od 0.0 i nie większy od 6.0"},
    };
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strategy << " " << c.coefficient);
        const int asset = Asset(QStringLiteral("2024-03-15"), 24000, 20, c.strategy + 1);
        list->RefreshBrowser();
        OnCard(
            list, asset,
            [&](TFSrodekTrwaly& form) {
                AddCoefficient(form, QDate(2025, 2, 14), c.coefficient, 1.0, c.refusal, [](TFParametryAmortyzacji& editor) {
                    EXPECT_EQ(editor.WFCBRodzajAmortyzacji->currentIndex(), 0);
                });
                const auto row = form.Connection()->Query(
                    QStringLiteral("select DATA_OD, WSPOLCZYNNIK from KP_ST_PARAMETRY_AMORTYZACJI where ID_SRODKA = :a "
                                   "and DATA_OD <> '1899-12-30'"),
                    {{QStringLiteral("a"), asset}});
                ASSERT_TRUE(row);
                EXPECT_EQ(row->AtEnd(), *c.refusal != 0);
                if (!row->AtEnd()) {
                    // A day in the middle of a month stands for its first day.
                    EXPECT_EQ(row->Value(0).toString(), QStringLiteral("2025-02-01"));
                    EXPECT_DOUBLE_EQ(row->Value(1).toDouble(), c.coefficient);
                }
                if (c.strategy == 0 && !*c.refusal) {
                    AddCoefficient(form, QDate(), 1.25, 0.0, "");
                    EXPECT_DOUBLE_EQ(form.Connection()
                                         ->Scalar(QStringLiteral("select WSPOLCZYNNIK from KP_ST_PARAMETRY_AMORTYZACJI where "
                                                                 "ID_SRODKA = :a and DATA_OD = '1899-12-30'"),
                                                  {{QStringLiteral("a"), asset}})
                                         .toDouble(),
                                     1.25);
                }
            },
            false);
    }
}

TEST_F(AssetPlanTest, TheComparativeCoefficientAndTheMissingDefaultsOfTheStrategy)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const int asset = Asset(QStringLiteral("2024-03-15"), 24000, 20, 4);
    list->RefreshBrowser();
    OnCard(
        list, asset,
        [&](TFSrodekTrwaly& form) {
            EXPECT_TRUE(form.BDefault->isEnabled());
            form.BDefault->click();
            EXPECT_FALSE(form.BDefault->isEnabled());
            EXPECT_EQ(form.Connection()
                          ->Scalar(QStringLiteral("select count(*) from KP_ST_PARAMETRY_AMORTYZACJI where ID_SRODKA = :a "
                                                  "and DATA_OD = '1899-12-30'"),
                                   {{QStringLiteral("a"), asset}})
                          .toInt(),
                      3);
            for (const auto& [comparative, refusal] :
                 {std::pair{2.0, ""}, std::pair{2.0001, "Współczynnik porównawczy :musi być większy od 0.0 i nie większy od 2.0"}}) {
                SCOPED_TRACE(comparative);
                AddCoefficient(form, QDate(2025, 6, 20), 1.5, comparative, refusal, [](TFParametryAmortyzacji& editor) {
                    EXPECT_EQ(editor.WFCBRodzajAmortyzacji->currentText(), QStringLiteral("preferencyjna"));
                    EXPECT_FALSE(editor.EWspolczynnikPorownawczy->isHidden());
                    EXPECT_EQ(editor.Label4->text(), QStringLiteral("Współczynnik "));
                });
            }
            EXPECT_DOUBLE_EQ(form.Connection()
                                 ->Scalar(QStringLiteral("select WSPOLCZYNNIK_POROWNAWCZY from KP_ST_PARAMETRY_AMORTYZACJI "
                                                         "where ID_SRODKA = :a and DATA_OD = '2025-06-01'"),
                                          {{QStringLiteral("a"), asset}})
                                 .toDouble(),
                             2.0);
            // A row from the beginning opens with the box ticked and the date hidden.
            ASSERT_TRUE(form.DBGParametryAmortyzacji->LocateKey(
                form.Connection()->Scalar(QStringLiteral("select ID from KP_ST_PARAMETRY_AMORTYZACJI where ID_SRODKA = :a "
                                                         "and DATA_OD = '1899-12-30' and ID_TYPU_AMORTYZACJI = 1"),
                                          {{QStringLiteral("a"), asset}})));
            Ui->QueueForm<TFParametryAmortyzacji>([&](TFParametryAmortyzacji& coefficient) {
                EXPECT_EQ(coefficient.WFCBRodzajAmortyzacji->currentText(), QStringLiteral("liniowa"));
                EXPECT_TRUE(coefficient.WFCBOdPoczatku->isChecked());
                EXPECT_TRUE(coefficient.WFDTPObowiazujeOdDnia->isHidden());
                EXPECT_TRUE(coefficient.EWspolczynnikPorownawczy->isHidden());
                coefficient.BAnuluj->click();
            });
            form.BUpdate->click();
        },
        false);
}

TEST_F(AssetPlanTest, TheCardsRateListWritesForTheCardsAssetAndThePlanUsesTheRateInForce)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const int asset = Asset(QStringLiteral("2024-03-15"), 24000, 20);
    const int other = Asset(QStringLiteral("2024-03-15"), 24000, 20);
    list->RefreshBrowser();
    OnCard(list, asset, [&](TFSrodekTrwaly& form) {
        // Another asset's rate list was activated last: the card's still writes for the card's asset.
        IdSrodkaStawek = other;
        Ui->QueueForm([&](QDialog& dialog) {
            auto* rates = qobject_cast<TFStawkaAmortyzacyjnaB*>(&dialog);
            ASSERT_NE(rates, nullptr);
            EXPECT_EQ(rates->Asset(), asset);
            Ui->QueueForm<TFStawkaAmortyzacyjna>([&](TFStawkaAmortyzacyjna& rate) {
                EXPECT_EQ(rate.EOdDnia->date(), QDate::currentDate());
                EXPECT_DOUBLE_EQ(rate.EMnoznik->Value(), 1.0);
                rate.EOdDnia->setDate(QDate(2025, 1, 1));
                rate.EStawka->SetValue(10);
                rate.EMnoznik->SetValue(3);
                rate.BOK->click();
            });
            IdSrodkaStawek = other;
            rates->BInsert->click();
            dialog.reject();
        });
        form.BStawki->click();
        EXPECT_DOUBLE_EQ(form.EStawka->Value(), 10.0);
        Plan(form, *Ui, kDone);
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_stawka_amortyzacyjna where id_srodka = :a"),
                          {{QStringLiteral("a"), other}})
                  .toInt(),
              1);
    // The earlier rate keeps its 20 %; from 2025 the rate in force is 10 % × 3.
    const auto plan = Planned(asset);
    ASSERT_GE(plan.size(), 10);
    EXPECT_EQ(plan[8], std::make_pair(QStringLiteral("2024-12-31"), -400.0));
    EXPECT_EQ(plan[9], std::make_pair(QStringLiteral("2025-01-31"), -600.0));
}

TEST_F(AssetPlanTest, PlannedInstalmentsAreNamedAndColouredApart)
{
    struct Case
    {
        int kind;
        QColor colour;
        const char* name;
    };
    const Case cases[] = {{4, QColor(0, 128, 128), "planowana rata amortyzacji"},
                          {6, QColor(128, 128, 128), "planowana rata amortyzacji"},
                          {3, QColor(), "rata amortyzacji"},
                          {1, QColor(), "przyjęcie do użytkowania"},
                          {77, QColor(), ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(TFrSTOperacjaB::KindColour(c.kind), c.colour);
        EXPECT_EQ(STOperationKindName(c.kind), QString::fromUtf8(c.name));
    }
}

TEST_F(AssetPlanTest, OkAsksForTheOneOffAmountAndOffersANewPlanWhenItChanged)
{
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    const QString zero = QStringLiteral(
        "Kwota do odpisu w ramach tego środka trwałego przy wybranej strategii amortyzacji nie może być równa zero.");
    const QString changed =
        QStringLiteral("Zmieniono wartość odpisu w ramach limitu 50 000 €. Czy chcesz zaktualizować plan amortyzcji?");
    const int asset = Asset(QStringLiteral("2024-03-15"), 50000, 20, 3);
    list->RefreshBrowser();
    // "Nie": the card stays on its depreciation page at the amount, nothing is planned.
    OnCard(
        list, asset,
        [&](TFSrodekTrwaly& form) {
            ASSERT_FALSE(form.gbLimitAmortyzacji50kE->isHidden());
            Ui->QueueAnswer(zero, IDNO);
            form.pcSrodekTrwaly->setCurrentWidget(form.TSSrodekTrwaly);
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.pcSrodekTrwaly->currentWidget(), form.TSAmortyzacja);
        },
        false);
    // "Tak" takes the maximum; the changed amount of a stored asset offers the plan, whose "Tak"
    // plans the amount in the acceptance month.
    OnCard(list, asset, [&](TFSrodekTrwaly&) {
        Ui->QueueAnswer(zero, IDYES);
        Ui->QueueAnswer(changed, IDYES);
        Ui->QueueAnswer(QStringLiteral("Tworzenie planu amortyzacji zakończono pomyślnie."), IDOK);
    });
    const auto plan = Planned(asset);
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_EQ(plan[0], std::make_pair(QStringLiteral("2024-03-31"), -50000.0));
    // Saved again unchanged: no question.
    list->RefreshBrowser();
    OnCard(list, asset, [&](TFSrodekTrwaly& form) { EXPECT_DOUBLE_EQ(form.neLimitSTDoOdpisu->Value(), 50000.0); });
}

TEST_F(AssetPlanTest, OkQuestionsTheRulesOfAPassengerCarAndRefusesAnArchivedOne)
{
    // Car 71 is a passenger car from 2020, 72 a vehicle built for business, 73 an archived car.
    for (const auto& [car, use, archived] : {std::tuple{71, 1, 0}, std::tuple{72, 4, 0}, std::tuple{73, 1, 1}}) {
        Db().Exec(QStringLiteral("insert into KP_SAMOCHOD (ID, ID_FIRMY, MARKA, NR_REJESTRACYJNY, ARCHIWUM) values (:id, "
                                 ":f, 'Toyota', :nr, :a)"),
                  {{QStringLiteral("id"), car}, {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("nr"), QStringLiteral("WX %1").arg(car)}, {QStringLiteral("a"), archived}});
        Db().Exec(QStringLiteral("insert into KP_POJAZD_HISTORIA (ID_KP_POJAZD_HISTORIA, ID_SAMOCHODU, DATA_OD, "
                                 "PRZEZNACZENIE) values (:id, :id, '2020-01-01', :p)"),
                  {{QStringLiteral("id"), car}, {QStringLiteral("p"), use}});
    }
    const QString strategy = QStringLiteral("Dla samochodu osobowego strategia amortyzacji może być tylko liniowa lub "
                                            "jednorazowa!");
    const QString coefficient = QStringLiteral("Dla samochodu osobowego współczynnik amortyzacji może być tylko równy 1!");
    const QString oneOff = QStringLiteral("Dla samochodu osobowego przy strategii amortyzacji jednorazowej dopuszczalna "
                                          "kwota nabycia nie może przekroczyć 10 tyś.PLN!");
    const QString limits = QStringLiteral("Limity powinny być zdefiniowane gdy do środka trwałego przypisany jest "
                                          "samochód osobowy!");
    struct Case
    {
        const char* name;
        int car;
        int method;
        double coefficient; // of the linear type from the beginning; 0: none
        double acquisition;
        bool limit;         // the asset has a limit among its amounts not counted as costs
        QString question;   // empty: the card saves without a question
        int answer;
        std::function<QWidget*(TFSrodekTrwaly&)> page; // where "Nie" leaves the card
    };
    const auto depreciation = [](TFSrodekTrwaly& f) { return f.TSAmortyzacja; };
    const auto basic = [](TFSrodekTrwaly& f) { return f.TSSrodekTrwaly; };
    const auto amounts = [](TFSrodekTrwaly& f) { return f.tsKwotyNiepodlegajace; };
    const Case cases[] = {
        {"passenger car, degressive, Nie", 71, 2, 0, 8000, false, strategy, IDNO, depreciation},
        {"passenger car, degressive, Tak", 71, 2, 0, 8000, false, strategy, IDYES, nullptr},
        {"passenger car, coefficient 1,2, Nie", 71, 1, 1.2, 8000, false, coefficient, IDNO, depreciation},
        {"passenger car, one-off above 10 000, Nie", 71, 5, 0, 12000, false, oneOff, IDNO, basic},
        {"passenger car, one-off of 10 000", 71, 5, 0, 10000, false, {}, 0, nullptr},
        {"passenger car, linear, coefficient 1", 71, 1, 1.0, 90000, true, {}, 0, nullptr},
        {"car built for business with a limit, Nie", 72, 2, 0, 90000, true, limits, IDNO, amounts},
        {"no car with a limit, Tak", -1, 2, 0, 90000, true, limits, IDYES, nullptr},
    };
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int asset = Asset(QStringLiteral("2024-03-15"), 90000, 20, c.method);
        Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set ID_SAMOCHODU = :c, WARTOSC_NABYCIA = :v where ID = :a"),
                  {{QStringLiteral("c"), c.car}, {QStringLiteral("v"), c.acquisition}, {QStringLiteral("a"), asset}});
        if (c.coefficient != 0)
            Db().Exec(QStringLiteral("insert into KP_ST_PARAMETRY_AMORTYZACJI (ID_SRODKA, DATA_OD, ID_TYPU_AMORTYZACJI, "
                                     "WSPOLCZYNNIK) values (:a, '1899-12-30', 1, :w)"),
                      {{QStringLiteral("a"), asset}, {QStringLiteral("w"), c.coefficient}});
        if (c.limit)
            Db().Exec(QStringLiteral("insert into KP_ST_DOTACJE (ID_Srodka, DataDotacji, Kwota, Dotacja) values (:a, "
                                     "'2024-03-15', 150000, 0)"),
                      {{QStringLiteral("a"), asset}});
        list->RefreshBrowser();
        bool stayed = false;
        OnCard(
            list, asset,
            [&](TFSrodekTrwaly& form) {
                if (!c.question.isEmpty())
                    Ui->QueueAnswer(c.question, c.answer);
                form.BOK->click();
                stayed = form.isVisible();
                if (stayed && c.page) {
                    EXPECT_EQ(form.pcSrodekTrwaly->currentWidget(), c.page(form));
                }
            },
            false);
        EXPECT_EQ(stayed, c.answer == IDNO);
        // The next case's car is not one another asset already has.
        Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set ID_SAMOCHODU = -1 where ID = :a"),
                  {{QStringLiteral("a"), asset}});
    }
    // A car another asset in use has: "Nie" keeps the card at the car.
    const int first = Asset(QStringLiteral("2024-03-15"), 9000, 20, 1);
    const int second = Asset(QStringLiteral("2024-03-15"), 9000, 20, 1);
    Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set ID_SAMOCHODU = 72 where ID in (:a, :b)"),
              {{QStringLiteral("a"), first}, {QStringLiteral("b"), second}});
    list->RefreshBrowser();
    OnCard(
        list, second,
        [&](TFSrodekTrwaly& form) {
            Ui->QueueAnswer(QStringLiteral("Wybrany samochód \"Toyota WX 72\" jest już przypisany do innego środka "
                                           "trwałego!\nCzy mimo to chcesz zapisać zmiany?"),
                            IDNO);
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.pcPodstawowe->currentWidget(), form.tsDodatkowe);
        },
        false);
    // An archived car is named and the card stays at the car.
    const int archived = Asset(QStringLiteral("2024-03-15"), 9000, 20, 1);
    Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set ID_SAMOCHODU = 73 where ID = :a"), {{QStringLiteral("a"), archived}});
    list->RefreshBrowser();
    OnCard(
        list, archived,
        [&](TFSrodekTrwaly& form) {
            Ui->ExpectMessage(QStringLiteral("Samochód Toyota WX 73 jest przeniesiony do archiwum!"));
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.pcPodstawowe->currentWidget(), form.tsDodatkowe);
        },
        false);
}

} // namespace
