// The ZUS contribution bases of the partner menu: "Podstawy ZUS (tylko tego udziałowca)" with the
// simplified flat-rate health contribution, "Podstawy ZUS (standardowe)" with the health and
// sickness bases, the period locks on save and delete, the prior year's declaration amounts, and
// the same rows on the partner card.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "database/procedures/Contributions.h"
#include "dormo/partners/PodstawaZUSUdzialowca.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/MenuCommands.h"

namespace {

class ZusBases : public PartnerWindows
{
protected:
    TFPodstawaZUSUdzialowcaB* OpenList(const char* command)
    {
        RunOfferedCommand(*Window, QString::fromLatin1(command));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFPodstawaZUSUdzialowcaB*>(w))
                return list;
        ADD_FAILURE() << "The bases list did not open";
        return nullptr;
    }
    // Owner/start/health base/maximum sickness base/revenue/monthly contribution/switch, row by row.
    QString Rows()
    {
        const auto rows = Db().Query(QStringLiteral("select ID_UDZIALOWCA, DATA_OD, ZDROWOTNE, CHOROBOWE_MAX, "
                                                    "PRZYCHOD_ZUS_Z_UPR, ZUS_Z_UPR, UZYWAJ_ZUS_UPR from "
                                                    "KP_PODSTAWA_ZUS_UDZIALOWCA order by ID"));
        QStringList lines;
        for (; !rows->AtEnd(); rows->Next()) {
            QStringList fields{rows->Value(0).toString(), rows->Value(1).toString().left(10)};
            for (int i = 2; i < 6; ++i)
                fields << QString::number(rows->Value(i).toDouble(), 'f', 2);
            fields << rows->Value(6).toString();
            lines << fields.join(u'/');
        }
        return lines.join(u'|');
    }
    // The grid's texts with the thousands separator written as a plain space.
    static QStringList Texts(TWFDBGrid* grid, const QString& title)
    {
        QStringList texts = GridColumnTexts(grid, title);
        for (QString& text : texts)
            text.replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ');
        return texts;
    }
    // Runs the computation the 750 ms timer asks for, after checking that it was asked for.
    static void Tick(TFPodstawaZUSUdzialowca& form)
    {
        EXPECT_TRUE(form.tmInfo->isActive());
        form.tmInfoZusTimer();
        EXPECT_FALSE(form.tmInfo->isActive());
    }
};

TEST_F(ZusBases, FlatRateHealthFollowsTheRevenueBandsOfThePartnersRow)
{
    Month(2024, 3);
    TFPodstawaZUSUdzialowcaB* list = OpenList("mPodstawyZUSUdzialowca");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Podstawy ZUS (tylko tego udziałowca)"));
    EXPECT_EQ(Texts(list->DBGrid, QStringLiteral("Przychód dla ZUS zdr. upr.")), QStringList{});
    Ui->QueueForm<TFPodstawaZUSUdzialowca>([](TFPodstawaZUSUdzialowca& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie podstaw ZUS"));
        EXPECT_TRUE(form.PartnerMode());
        EXPECT_EQ(form.LabelName->text(), QStringLiteral("Udzialowiec"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("Kowalski Jan"));
        EXPECT_EQ(form.Strony->currentWidget(), form.tsZusUproszczony);
        EXPECT_EQ(form.EDataOd->date(), QDate(2024, 3, 1));
        EXPECT_FALSE(form.EZdrowotne->isEnabled());
        EXPECT_FALSE(form.EPRZYCHOD_ZUS_Z_UPR->isEnabled());
        form.cbUZYWAJ_ZUS_UPR->click();
        EXPECT_TRUE(form.EPRZYCHOD_ZUS_Z_UPR->isEnabled());
        EXPECT_TRUE(form.btPobierzKwoty->isEnabled());
        // Revenue less social contributions against the 2024 bands: 60 % of 7767.85, 100 % and
        // 180 % at 9 %, each in whole grosze; 60 000.00 itself still pays the lowest band.
        const struct
        {
            double revenue, social, monthly;
        } cases[] = {
            {59999.99, 0.00, 419.46},  {60000.00, 0.00, 419.46},  {70000.00, 10000.00, 419.46},
            {60000.01, 0.00, 699.11},  {300000.00, 0.00, 699.11}, {300000.01, 0.00, 1258.39},
            {310000.00, 10000.00, 699.11},
        };
        for (const auto& c : cases) {
            form.EZUS_S_ZUS_Z_UPR->SetValue(c.social);
            form.EPRZYCHOD_ZUS_Z_UPR->SetValue(c.revenue);
            Tick(form);
            EXPECT_DOUBLE_EQ(form.EZUS_Z_UPR->Value(), c.monthly) << c.revenue << " - " << c.social;
        }
        // Unticking clears the three amounts and disables them.
        form.cbUZYWAJ_ZUS_UPR->click();
        EXPECT_EQ(form.EZUS_Z_UPR->Value(), 0.0);
        EXPECT_EQ(form.EPRZYCHOD_ZUS_Z_UPR->Value(), 0.0);
        EXPECT_FALSE(form.EZUS_Z_UPR->isEnabled());
        form.cbUZYWAJ_ZUS_UPR->click();
        form.EPRZYCHOD_ZUS_Z_UPR->SetValue(300000.01);
        form.ESpoleczne->SetValue(4694.40);
        form.cbZUSPreferencyjny->setChecked(true);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    EXPECT_EQ(Rows(), QStringLiteral("%1/2024-03-01/0.00/0.00/300000.01/1258.39/1").arg(Partner));
    EXPECT_EQ(Texts(list->DBGrid, QStringLiteral("Przychód dla ZUS zdr. upr.")),
              QStringList{QStringLiteral("300 000,01")});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ZUS_PREFERENCYJNY from KP_PODSTAWA_ZUS_UDZIALOWCA")).toInt(), 1);
}

TEST_F(ZusBases, BeforeTheReformAndWithoutTheQuarterPayTheContributionIsNothing)
{
    Db().Exec(QStringLiteral("update kp_stawka_zus set Wynagrodzenie_Za_IV_Kw = 0 where DATA_OD >= '2025-01-01' and "
                             "DATA_OD < '2026-01-01'"));
    TFPodstawaZUSUdzialowcaB* list = OpenList("mPodstawyZUSUdzialowca");
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFPodstawaZUSUdzialowca>([this](TFPodstawaZUSUdzialowca& form) {
        form.EDataOd->setDate(QDate(2025, 2, 1));
        form.cbUZYWAJ_ZUS_UPR->click();
        form.EPRZYCHOD_ZUS_Z_UPR->SetValue(100000.00);
        Ui->ExpectMessage(QStringLiteral("wynagrodzenia przeciętnego za IV kwartał poprzedniego roku"));
        Tick(form);
        EXPECT_EQ(form.EZUS_Z_UPR->Value(), 0.0);
        // A row of 2021 keeps the switch but none of the amounts of the method.
        form.EDataOd->setDate(QDate(2021, 3, 1));
        EXPECT_TRUE(form.EZdrowotne->isEnabled());
        form.EZdrowotne->SetValue(3000.00);
        form.EPRZYCHOD_ZUS_Z_UPR->SetValue(100000.00);
        form.EZUS_Z_UPR->SetValue(500.00);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    EXPECT_EQ(Rows(), QStringLiteral("%1/2021-03-01/3000.00/0.00/0.00/0.00/1").arg(Partner));
}

TEST_F(ZusBases, StandardRowsKeepTheSicknessBaseAndLockedMonthsStayAsTheyAre)
{
    TFPodstawaZUSUdzialowcaB* list = OpenList("mPodstawyZUSstandardowe");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Podstawy ZUS (standardowe)"));
    GridColumnTexts(list->DBGrid, QStringLiteral("Maksymalne Chorobowe"));
    Ui->QueueForm<TFPodstawaZUSUdzialowca>([this](TFPodstawaZUSUdzialowca& form) {
        EXPECT_FALSE(form.PartnerMode());
        EXPECT_TRUE(form.LabelName->isHidden());
        EXPECT_EQ(form.LName->text(), QStringLiteral("Podstawy ZUS dla wszystkich udziałowców"));
        EXPECT_TRUE(form.cbZUSPreferencyjny->isHidden());
        EXPECT_EQ(form.Strony->currentWidget(), form.tsChorobowe);
        form.EDataOd->setDate(QDate(2021, 12, 1));
        form.EZdrowotne->SetValue(-1.00);
        form.EChoroboweMax->SetValue(10000.00);
        Ui->ExpectMessage(QStringLiteral("Wpisana wartość podstawy ubezpieczenia zdrowotnego musi być większa od zera"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        // From 2022 the health base is 0 and locked, and 0 passes.
        form.EDataOd->setDate(QDate(2022, 3, 1));
        EXPECT_EQ(form.EZdrowotne->Value(), 0.0);
        EXPECT_FALSE(form.EZdrowotne->isEnabled());
        form.EChoroboweMax->SetValue(0.0);
        Ui->ExpectMessage(
            QStringLiteral("Wpisana wartość maksymalnej podstawy ubezpieczenia chorobowego musi być większa od zera"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.ESpoleczne->SetValue(4161.00);
        form.EChoroboweMax->SetValue(13432.50);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    EXPECT_EQ(Rows(), QStringLiteral("0/2022-03-01/0.00/13432.50/0.00/0.00/0"));
    ASSERT_EQ(list->DBGrid->Model()->rowCount(), 1);

    // A locked month: the row can neither move into it nor be deleted from it.
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:p, 0, '2022-03-01')"),
              {{QStringLiteral("p"), Partner}});
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Narz.EdyOkrZablok'"));
    Ui->ExpectMessage(QStringLiteral("Wybrany zapis (zapisy) znajduje się w okresie zablokowanym"));
    list->BDel->click();
    Ui->QueueForm<TFPodstawaZUSUdzialowca>([this](TFPodstawaZUSUdzialowca& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Aktualizacja podstaw ZUS"));
        EXPECT_EQ(form.EChoroboweMax->Value(), 13432.50);
        form.EDataOd->setDate(QDate(2022, 5, 1));
        Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    Ui->QueueForm<TFPodstawaZUSUdzialowca>([this](TFPodstawaZUSUdzialowca& form) {
        form.EDataOd->setDate(QDate(2022, 3, 15));
        form.EChoroboweMax->SetValue(1.00);
        Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Rows(), QStringLiteral("0/2022-03-01/0.00/13432.50/0.00/0.00/0"));
}

TEST_F(ZusBases, TheDeclarationButtonLooksForThePreviousYearAndAStoredContributionStays)
{
    Db().Exec(QStringLiteral("insert into KP_PODSTAWA_ZUS_UDZIALOWCA (ID, ID_UDZIALOWCA, DATA_OD, PRZYCHOD_ZUS_Z_UPR, "
                             "ZUS_Z_UPR, UZYWAJ_ZUS_UPR) values (1, :p, '2023-04-15', 90000, 0, 1), "
                             "(2, :p, '2024-01-01', 90000, 123.45, 1)"),
              {{QStringLiteral("p"), Partner}});
    TFPodstawaZUSUdzialowcaB* list = OpenList("mPodstawyZUSUdzialowca");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->DBGrid->Model()->rowCount(), 2);
    // Newest first: the row of 2024 keeps what was stored.
    Ui->QueueForm<TFPodstawaZUSUdzialowca>([](TFPodstawaZUSUdzialowca& form) {
        EXPECT_EQ(form.LabelName->text(), QStringLiteral("Udzialowiec: "));
        EXPECT_EQ(form.EZUS_Z_UPR->Value(), 123.45);
        EXPECT_FALSE(form.tmInfo->isActive());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    list->DBGrid->LocateKey(1);
    Ui->QueueForm<TFPodstawaZUSUdzialowca>([this](TFPodstawaZUSUdzialowca& form) {
        EXPECT_EQ(form.btPobierzKwoty->text(), QStringLiteral("Pobierz powyższe kwoty z deklaracji za rok 2022"));
        EXPECT_EQ(form.LPrzychod->text(), QStringLiteral("Przychód dla potrzeb ZUS zdrowotnego za rok 2022"));
        Ui->ExpectMessage(QStringLiteral("Brak deklaracji podatkowej za rok 2022"));
        form.btPobierzKwoty->click();
        EXPECT_EQ(form.EPRZYCHOD_ZUS_Z_UPR->Value(), 90000.0);
        // The stored 0 is worked out afresh: 100 % of 6965.94 at 9 %.
        Tick(form);
        EXPECT_DOUBLE_EQ(form.EZUS_Z_UPR->Value(), 626.93);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select cast(ZUS_Z_UPR as numeric(15,2)) || '' from KP_PODSTAWA_ZUS_UDZIALOWCA "
                                         "where ID = 1"))
                  .toString(),
              QStringLiteral("626.93"));
}

TEST_F(ZusBases, ACoWorkersCardKeepsHerOwnRowsWithTheCard)
{
    Db().Exec(QStringLiteral("insert into KP_PODSTAWA_ZUS_UDZIALOWCA (ID_UDZIALOWCA, DATA_OD, SPOLECZNE, CHOROBOWE_MAX) "
                             "values (0, '2024-01-01', 4694.40, 19487.50)"));
    const auto bases = [this] {
        return Joined(Db(), QStringLiteral("select U.NAZWISKO || '/' || substr(P.DATA_OD || '', 1, 10) from "
                                           "KP_PODSTAWA_ZUS_UDZIALOWCA P join KP_UDZIALOWIEC U on U.ID = "
                                           "P.ID_UDZIALOWCA order by P.ID"));
    };
    // Added on a new co-worker's card, then kept or dropped with the partner's card.
    for (const bool save : {false, true}) {
        bool opened = false;
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            opened = true;
            card.OtworzSekcje(u'c');
            Ui->QueueForm<TFUdzialowiec>([this](TFUdzialowiec& coworker) {
                EXPECT_TRUE(coworker.Wspolpracownik());
                coworker.ENazwisko->setText(QStringLiteral("Kowalska"));
                coworker.EImie1->setText(QStringLiteral("Anna"));
                coworker.rbNip->setChecked(true);
                coworker.ENip->setText(QStringLiteral("5260250274"));
                EXPECT_FALSE(coworker.SekcjaWidoczna(u'P'));
                coworker.CRozliczajZUS->click();
                EXPECT_TRUE(coworker.SekcjaWidoczna(u'P'));
                coworker.EDowod->setText(QStringLiteral("ABC123456"));
                coworker.OtworzSekcje(u'P');
                EXPECT_EQ(Texts(coworker.frPodstawyZUS->DBGrid, QStringLiteral("Społeczne")), QStringList{});
                Ui->QueueForm<TFPodstawaZUSUdzialowca>([](TFPodstawaZUSUdzialowca& form) {
                    EXPECT_TRUE(form.PartnerMode());
                    EXPECT_EQ(form.LabelName->text(), QStringLiteral("Współpracownik: "));
                    EXPECT_EQ(form.LName->text(), QStringLiteral("Kowalska Anna"));
                    form.EDataOd->setDate(QDate(2024, 2, 1));
                    form.ESpoleczne->SetValue(1399.80);
                    form.BOK->click();
                    EXPECT_FALSE(form.isVisible());
                });
                coworker.frPodstawyZUS->BInsert->click();
                EXPECT_EQ(Texts(coworker.frPodstawyZUS->DBGrid, QStringLiteral("Społeczne")),
                          QStringList{QStringLiteral("1 399,80")});
                coworker.BOK->click();
                EXPECT_FALSE(coworker.isVisible());
            });
            card.frWspolpracownicy->BInsert->click();
            if (save) {
                card.BOK->click();
                EXPECT_FALSE(card.isVisible());
            } else {
                card.ResetTouched();
                card.BAnuluj->click();
            }
        });
        RunOfferedCommand(*Window, QStringLiteral("mDaneOsobowe"));
        EXPECT_TRUE(opened);
        EXPECT_EQ(bases(), save ? QStringLiteral("Kowalska/2024-02-01") : QString()) << save;
    }
}

TEST_F(ZusBases, TheMinimumPayIsTheRatesRowOfTheDate)
{
    const struct
    {
        QDate date;
        double pay;
    } cases[] = {{QDate(2024, 6, 30), 4242.0}, {QDate(2024, 7, 1), 4300.0}, {QDate(2025, 1, 1), 4666.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(dormo::database::KP_ZUS_Wynagrodzenie_Minimalne(Db(), TDateTime(c.date)), c.pay)
            << c.date.toString().toStdString();
        const auto rows = Db().ExecProc(QStringLiteral("KP_ZUS_Wynagrodzenie_Minimalne"), {QVariant(c.date)});
        ASSERT_FALSE(rows->AtEnd());
        EXPECT_DOUBLE_EQ(rows->Value(0).toDouble(), c.pay);
    }
}

} // namespace
