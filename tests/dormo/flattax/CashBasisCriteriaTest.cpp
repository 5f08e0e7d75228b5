// The cash-basis income tax's yearly criteria from "Kryteria PIT kasowego" of the company menu, and
// the contractor links from the contractor's tab: what the form fetches and judges, what it saves
// and refuses, and the one answer the rest of the program asks (the year's option with a record
// meeting the criteria; the link in force at a day).
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include "database/procedures/CashBasis.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/contractors/KontrahentZakladki.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/flattax/PITKasowyKryteria.h"
#include "dormo/flattax/PITKasowyPowiazania.h"
#include "dormo/flattax/RyczaltOblicz.h"
#include "dormo/framework/FrPoleWskazania.h"
#include "dormo/framework/YesNoIconFr.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/ClerkRights.h"
#include "support/EntryBuilder.h"
#include "support/GridTexts.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"

namespace {

class CashBasisCriteria : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterFlatTax();
        SignedInCompany::SetUp();
        Month(2025, 3);
        // The shares each test gives are the company's only ones.
        Db().Exec(QStringLiteral("delete from KP_REMANENT where ID_FIRMY = :f"), {{QStringLiteral("f"), Current.Company}});
        for (const auto& [id, surname] : {std::pair{71, "Nowak"}, std::pair{72, "Wiśniewska"}})
            Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (:id, :n, 'Ewa')"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("n"), QString::fromUtf8(surname)}});
    }
    // The company's shares from the day: one row per partner, equal parts.
    void Shares(const QDate& from, const QList<int>& partners)
    {
        const int division = Db().Scalar(QStringLiteral("select coalesce(max(ID), 0) + 1 from KP_REMANENT")).toInt();
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, DATA) values (:id, :f, :d)"),
                  {{QStringLiteral("id"), division},
                   {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("d"), from.toString(Qt::ISODate)}});
        for (int partner : partners)
            Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (:r, :u, :p)"),
                      {{QStringLiteral("r"), division},
                       {QStringLiteral("u"), partner},
                       {QStringLiteral("p"), 100.0 / partners.size()}});
    }
    TFPITKasowyKryteriaB* OpenList()
    {
        RunCommand(QStringLiteral("mPITKasowyKryteria"));
        return OpenedList<TFPITKasowyKryteriaB>(TFPITKasowyKryteriaB::Kind);
    }
    // Year/revenue/partner of the year/of the year before/criterion of each stored record.
    QString Rows()
    {
        QStringList lines;
        for (auto rows = Db().Query(QStringLiteral("select Rok, Przychody_Udzialowca_WPoprz_Roku_WPLN, ID_UDZIALOWCA_W_BR, "
                                                   "ID_UDZIALOWCA_W_PoprzRoku, Kryterium from KP_PIT_KASOWY_KRYTERIA "
                                                   "where ID_FIRMY = :f order by Rok"),
                                    {{QStringLiteral("f"), Current.Company}});
             !rows->AtEnd(); rows->Next())
            lines << QStringList{rows->Value(0).toString(),
                                 rows->Value(1).isNull() ? QStringLiteral("-") : QString::number(rows->Value(1).toDouble(), 'f', 2),
                                 rows->Value(2).toString(), rows->Value(3).toString(), rows->Value(4).toString()}
                         .join(u'/');
        return lines.join(u'|');
    }
};

TEST_F(CashBasisCriteria, BothCriteriaAreJudgedFromThePartnersAndTheRevenueOfTheYear)
{
    TFPITKasowyKryteriaB* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("PIT kasowy - kryteria"));
    Ui->QueueForm<TFPITKasowyKryteria>([](TFPITKasowyKryteria& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("PIT kasowy - kryteria"));
        EXPECT_EQ(form.ERok->value(), 2025);
        EXPECT_EQ(form.lbUdzialowiecWRokuN_1->text(), QStringLiteral("Udziałowiec w roku 2024"));
        EXPECT_EQ(form.lbPrzychodyUdzialowcaWRoku_1->text(), QStringLiteral("Przychody udziałowca w roku 2024"));
        EXPECT_EQ(form.cbPITKasowySpelnione->text(), QStringLiteral("Kryteria stosowania PIT kasowego w roku 2025 spełnione"));
        EXPECT_EQ(form.pwUdzialowiecWRokuN->edTekst->text(), QStringLiteral("nie wskazano"));
        // Nothing known yet: nothing is met.
        EXPECT_EQ(form.edPrzychodyUdzialowcaWPLN->text(), QString());
        EXPECT_FALSE(form.frYesNoDochodWLatach->IsChecked());
        EXPECT_FALSE(form.cbPITKasowySpelnione->isChecked());

        const struct
        {
            int year;
            const char* previous;
            const char* current;
            double revenue;
            bool partners, revenueMet;
        } cases[] = {
            {2025, "71", "71", 1000000.00, true, true},
            {2025, "71", "71", 1000000.01, true, false},
            {2026, "71", "71", 1500000.00, true, true},
            {2026, "71", "71", 2000000.00, true, true},
            {2025, "71", "71", 1500000.00, true, false},
            {2025, "71", "72", 10.00, false, true},
            {2025, "", "71", 10.00, false, true},
        };
        for (const auto& c : cases) {
            form.ERok->setValue(c.year);
            form.pwUdzialowiecWRokuN_1->SetId(QString::fromLatin1(c.previous));
            form.pwUdzialowiecWRokuN->SetId(QString::fromLatin1(c.current));
            form.edPrzychodyUdzialowcaWPLN->SetValue(c.revenue);
            EXPECT_EQ(form.frYesNoUdzialowcy->IsChecked(), c.partners) << c.year << ' ' << c.current;
            EXPECT_EQ(form.frYesNoDochodWLatach->IsChecked(), c.revenueMet) << c.year << ' ' << c.revenue;
            EXPECT_EQ(form.cbPITKasowySpelnione->isChecked(), c.partners && c.revenueMet) << c.year << ' ' << c.revenue;
        }
        // A changed year clears the partners and the revenue, and with them the tick.
        form.ERok->setValue(2027);
        EXPECT_EQ(form.lbUdzialowiecWRokuN->text(), QStringLiteral("Udziałowiec w roku 2027"));
        EXPECT_FALSE(form.pwUdzialowiecWRokuN->IsIdChosen());
        EXPECT_FALSE(form.pwUdzialowiecWRokuN_1->IsIdChosen());
        EXPECT_EQ(form.edPrzychodyUdzialowcaWPLN->text(), QString());
        EXPECT_FALSE(form.cbPITKasowySpelnione->isChecked());
        form.ERok->setValue(2025);
        form.pwUdzialowiecWRokuN_1->SetId(QStringLiteral("71"));
        form.pwUdzialowiecWRokuN->SetId(QStringLiteral("71"));
        form.edPrzychodyUdzialowcaWPLN->SetValue(1000000.00);
        ASSERT_TRUE(form.cbPITKasowySpelnione->isChecked());
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    EXPECT_EQ(Rows(), QStringLiteral("2025/1000000.00/71/71/1"));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Rok")), QStringList{QStringLiteral("2025")});

    // A second record for 2025 is refused and the form keeps its data.
    Ui->QueueForm<TFPITKasowyKryteria>([this](TFPITKasowyKryteria& form) {
        form.ERok->setValue(2025);
        Ui->ExpectMessage(QStringLiteral("Zapis na wskazany rok już istnieje."));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        form.ERok->setValue(2026);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    EXPECT_EQ(Rows(), QStringLiteral("2025/1000000.00/71/71/1|2026/-///0"));

    // A stored tick that disagrees with the data is shown as judged; editing keeps its own year.
    Db().Exec(QStringLiteral("update KP_PIT_KASOWY_KRYTERIA set Kryterium = 1 where Rok = 2026"));
    ASSERT_TRUE(list->DBGrid->LocateKey(Db().Scalar(QStringLiteral("select ID from KP_PIT_KASOWY_KRYTERIA where Rok = 2026"))));
    Ui->QueueForm<TFPITKasowyKryteria>([](TFPITKasowyKryteria& form) {
        EXPECT_EQ(form.ERok->value(), 2026);
        EXPECT_FALSE(form.cbPITKasowySpelnione->isChecked());
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    list->BUpdate->click();
    EXPECT_EQ(Rows(), QStringLiteral("2025/1000000.00/71/71/1|2026/-///0"));
}

TEST_F(CashBasisCriteria, FetchingFindsThePartnersOfBothYearsAndLeavesAnUnknownRevenueUnmet)
{
    Shares(QDate(2023, 1, 1), {71});
    TFPITKasowyKryteriaB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFPITKasowyKryteria>([this](TFPITKasowyKryteria& form) {
        // No declaration of 2024 says what the revenue was: it stays empty, not 0, and unmet.
        Ui->ExpectMessage(QStringLiteral("Brak deklaracji podatkowej za rok 2024 oraz deklaracji miesięcznej za ostatni "
                                         "okres roku 2024 uniemożliwia określenie przychodu."));
        form.sbPobierzDaneZBazy->click();
        EXPECT_EQ(form.pwUdzialowiecWRokuN_1->Id(), QStringLiteral("71"));
        EXPECT_EQ(form.pwUdzialowiecWRokuN->Id(), QStringLiteral("71"));
        EXPECT_TRUE(form.pwUdzialowiecWRokuN->edTekst->text().startsWith(QStringLiteral("Nowak Ewa")));
        EXPECT_TRUE(form.frYesNoUdzialowcy->IsChecked());
        EXPECT_EQ(form.edPrzychodyUdzialowcaWPLN->text(), QString());
        EXPECT_FALSE(form.frYesNoDochodWLatach->IsChecked());
        EXPECT_FALSE(form.cbPITKasowySpelnione->isChecked());
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Rows(), QStringLiteral("2025/-/71/71/0"));

    // Two partners in 2024: told with their number; the year's partner and revenue are not fetched.
    Shares(QDate(2024, 1, 1), {71, 72});
    Shares(QDate(2025, 1, 1), {72});
    Ui->QueueForm<TFPITKasowyKryteria>([this](TFPITKasowyKryteria& form) {
        form.ERok->setValue(2026);
        form.ERok->setValue(2025);
        form.pwUdzialowiecWRokuN->SetId(QStringLiteral("71"));
        Ui->ExpectMessage(QStringLiteral("W roku 2024 firma ma 2 udziałowców, co wyklucza stosowanie metody kasowej"));
        form.sbPobierzDaneZBazy->click();
        EXPECT_FALSE(form.pwUdzialowiecWRokuN_1->IsIdChosen());
        EXPECT_EQ(form.pwUdzialowiecWRokuN->Id(), QStringLiteral("71"));
        EXPECT_FALSE(form.frYesNoUdzialowcy->IsChecked());
        form.ResetTouched();
        form.BAnuluj->click();
    });
    list->BUpdate->click();
}

TEST_F(CashBasisCriteria, ABusinessStartedInTheYearNeedsNoPartnerOfTheYearBefore)
{
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ROZP_DZIAL = '2026-02-01' where ID_FIRMY = :f"),
              {{QStringLiteral("f"), Current.Company}});
    Shares(QDate(2026, 1, 1), {72});
    TFPITKasowyKryteriaB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Ui->QueueForm<TFPITKasowyKryteria>([this](TFPITKasowyKryteria& form) {
        // The start year is the first the form offers.
        EXPECT_EQ(form.ERok->value(), 2026);
        EXPECT_EQ(form.ERok->minimum(), 2026);
        Ui->ExpectMessage(QStringLiteral("uniemożliwia określenie przychodu"));
        form.sbPobierzDaneZBazy->click();
        EXPECT_FALSE(form.pwUdzialowiecWRokuN_1->IsIdChosen());
        EXPECT_EQ(form.pwUdzialowiecWRokuN->Id(), QStringLiteral("72"));
        EXPECT_TRUE(form.frYesNoUdzialowcy->IsChecked());
        form.edPrzychodyUdzialowcaWPLN->SetValue(0.0);
        EXPECT_TRUE(form.cbPITKasowySpelnione->isChecked());
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(Rows(), QStringLiteral("2026/0.00/72//1"));
}

TEST_F(CashBasisCriteria, TheListNeedsItsRight)
{
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.PITKasowy")});
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    RunCommand(QStringLiteral("mPITKasowyKryteria"));
    EXPECT_EQ(OpenedList<TFPITKasowyKryteriaB>(TFPITKasowyKryteriaB::Kind), nullptr);
}

TEST_F(CashBasisCriteria, CashBasisNeedsTheYearsOptionAndARecordMeetingTheCriteria)
{
    TADOConnection& db = Db();
    const int company = Current.Company;
    const auto option = [&](int year, int cash) {
        db.Exec(QStringLiteral("delete from KP_HISTORIA_DZIALALNOSCI where IDFirmy = :f and Rok = :r"),
                {{QStringLiteral("f"), company}, {QStringLiteral("r"), year}});
        db.Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju, PITKasowy) values "
                               "(:f, :r, 1, :c)"),
                {{QStringLiteral("f"), company}, {QStringLiteral("r"), year}, {QStringLiteral("c"), cash}});
    };
    const auto criteria = [&](int year, int met, int forced) {
        db.Exec(QStringLiteral("delete from KP_PIT_KASOWY_KRYTERIA where ID_FIRMY = :f and Rok = :r"),
                {{QStringLiteral("f"), company}, {QStringLiteral("r"), year}});
        if (met >= 0)
            db.Exec(QStringLiteral("insert into KP_PIT_KASOWY_KRYTERIA (ID_FIRMY, Rok, Kryterium, KryteriumWymuszone) "
                                   "values (:f, :r, :k, :w)"),
                    {{QStringLiteral("f"), company}, {QStringLiteral("r"), year}, {QStringLiteral("k"), met},
                     {QStringLiteral("w"), forced}});
    };
    const struct
    {
        int optionYear, cash, criteriaYear, met, forced;
        QDate day;
        bool expected;
    } cases[] = {
        {2025, 1, 2025, 1, 0, QDate(2025, 5, 5), true},
        {2025, 0, 2025, 1, 0, QDate(2025, 5, 5), false},  // the option is off
        {2025, 1, 2025, -1, 0, QDate(2025, 5, 5), false}, // no criteria record
        {2025, 1, 2025, 0, 0, QDate(2025, 5, 5), false},  // criteria not met
        {2025, 1, 2025, 0, 1, QDate(2025, 5, 5), true},   // confirmed outside the form
        {2025, 1, 2025, 1, 0, QDate(2026, 1, 2), false},  // the option goes on, the record does not
        {2025, 1, 2026, 1, 0, QDate(2026, 1, 2), true},
    };
    for (const auto& c : cases) {
        criteria(2025, -1, 0);
        criteria(2026, -1, 0);
        option(c.optionYear, c.cash);
        criteria(c.criteriaYear, c.met, c.forced);
        EXPECT_EQ(dormo::database::CzyPITKasowy(db, company, c.day), c.expected)
            << c.cash << ' ' << c.criteriaYear << ' ' << c.met << ' ' << c.forced << ' ' << c.day.toString().toStdString();
    }
}

// ---- links ----------------------------------------------------------------------------------------

class CashBasisLinks : public CashBasisCriteria
{
protected:
    void SetUp() override
    {
        RegisterContractors();
        CashBasisCriteria::SetUp();
        Contractor = Db().Scalar(QStringLiteral("select coalesce(max(ID_KONTRAHENTA), 0) + 1 from KONTRAHENT")).toInt();
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL, "
                                 "SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, PLATNIK_VAT, KontrahentUE, "
                                 "TERMIN_NALEZNOSCI, ODBIORCA) values (:id, :firma, 'Beta', 'Beta', '5260250274', "
                                 "'5260250274', 'PL', '30-001', 'Kraków', 'ul. Długa 1', 1, 0, 14, 1)"),
                  {{QStringLiteral("id"), Contractor}, {QStringLiteral("firma"), Current.Company}});
        TFPITKasowyPowiazania::Dzisiaj = QDate(2025, 12, 1);
    }
    void TearDown() override
    {
        TFPITKasowyPowiazania::Dzisiaj = QDate();
        CashBasisCriteria::TearDown();
    }
    // The contractor's form from the contractors' list, on its tab of links; step runs on it.
    void OnLinksTab(const std::function<void(TFKontrahent&)>& step)
    {
        RunCommand(QStringLiteral("mKontrahenci"));
        auto* list = OpenedList<TFKontrahentB>(4);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->DBGrid->LocateKey(Contractor));
        Ui->QueueForm<TFKontrahent>([step](TFKontrahent& form) {
            form.PageControl->setCurrentWidget(form.TabPowiazanie);
            step(form);
            form.BOK->click();
        });
        list->BUpdate->click();
        list->close();
    }
    // A new link row through the tab's "Dodaj": the day, the status, then OK.
    void AddLink(TFKontrahent& form, const QDate& day, bool linked, const QString& refusal = {})
    {
        Ui->QueueForm<TFPITKasowyPowiazania>([this, day, linked, refusal](TFPITKasowyPowiazania& link) {
            EXPECT_EQ(link.windowTitle(), QStringLiteral("PIT kasowy - powiązania"));
            EXPECT_EQ(link.dtOdDnia->date(), QDate(2025, 12, 1));
            link.dtOdDnia->setDate(day);
            link.cbKontrahentPowiazany->setChecked(linked);
            if (!refusal.isEmpty()) {
                Ui->ExpectMessage(refusal);
                link.BOK->click();
                EXPECT_TRUE(link.isVisible());
                link.ResetTouched();
                link.BAnuluj->click();
                return;
            }
            link.BOK->click();
            EXPECT_FALSE(link.isVisible());
        });
        form.Powiazania->BInsert->click();
    }
    QString Links()
    {
        QStringList lines;
        for (auto rows = Db().Query(QStringLiteral("select OdDnia, Powiazany from KP_PIT_KASOWY_POWIAZANIA where "
                                                   "id_kontrahenta = :k order by OdDnia"),
                                    {{QStringLiteral("k"), Contractor}});
             !rows->AtEnd(); rows->Next())
            lines << rows->Value(0).toString().left(10) + u'/' + rows->Value(1).toString();
        return lines.join(u'|');
    }
    int Contractor = 0;
};

TEST_F(CashBasisLinks, ADayHoldsOneRowAndAYearNeverRepeatsAStatus)
{
    const QString sameDay = QStringLiteral("Zapis na wskazany dzień już istnieje.");
    const QString repeated = QStringLiteral("Nie można wstawić w jednym roku dwóch kolejnych, identycznych zapisów");
    OnLinksTab([&](TFKontrahent& form) {
        AddLink(form, QDate(2025, 1, 1), true);
        AddLink(form, QDate(2025, 1, 1), false, sameDay);
        AddLink(form, QDate(2025, 6, 1), true, repeated);
        AddLink(form, QDate(2025, 3, 1), false);
        // Linked again in May: an earlier row of the year already says so.
        AddLink(form, QDate(2025, 5, 1), true, repeated);
        AddLink(form, QDate(2025, 12, 1), false, repeated);
        // Another year may start with the same status.
        AddLink(form, QDate(2026, 1, 1), false);
        EXPECT_EQ(GridColumnTexts(form.Powiazania->DBGrid, QStringLiteral("Od dnia")).size(), 3);
    });
    EXPECT_EQ(Links(), QStringLiteral("2025-01-01/1|2025-03-01/0|2026-01-01/0"));

    // Moving the March row to May with its status: its stored day is an earlier row of the year.
    OnLinksTab([&](TFKontrahent& form) {
        ASSERT_TRUE(form.Powiazania->DBGrid->LocateKey(
            Db().Scalar(QStringLiteral("select ID from KP_PIT_KASOWY_POWIAZANIA where OdDnia = '2025-03-01'"))));
        Ui->QueueForm<TFPITKasowyPowiazania>([&](TFPITKasowyPowiazania& link) {
            EXPECT_EQ(link.dtOdDnia->date(), QDate(2025, 3, 1));
            EXPECT_FALSE(link.cbKontrahentPowiazany->isChecked());
            // Saved unchanged: its own day is no other row.
            link.BOK->click();
            EXPECT_FALSE(link.isVisible());
        });
        form.Powiazania->BUpdate->click();
        Ui->QueueForm<TFPITKasowyPowiazania>([&](TFPITKasowyPowiazania& link) {
            link.dtOdDnia->setDate(QDate(2025, 5, 1));
            Ui->ExpectMessage(repeated);
            link.BOK->click();
            EXPECT_TRUE(link.isVisible());
            link.ResetTouched();
            link.BAnuluj->click();
        });
        form.Powiazania->BUpdate->click();
    });
    EXPECT_EQ(Links(), QStringLiteral("2025-01-01/1|2025-03-01/0|2026-01-01/0"));
    // The one answer of the entry form: the row in force at the day.
    for (const auto& [day, linked] : {std::pair{QDate(2024, 12, 31), false}, std::pair{QDate(2025, 2, 28), true},
                                      std::pair{QDate(2025, 3, 1), false}, std::pair{QDate(2026, 6, 1), false}})
        EXPECT_EQ(dormo::database::CzyKontrahentPowiazanyPITKasowym(Db(), Contractor, day), linked)
            << day.toString().toStdString();
}

TEST_F(CashBasisLinks, ASaveWithLaterEntriesMarkedAgainstTheNewStatusSaysSoAndSaves)
{
    Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set PITKasowy = 1 where IDFirmy = :f"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_KRYTERIA (ID_FIRMY, Rok, Kryterium) values (:f, 2025, 1)"),
              {{QStringLiteral("f"), Current.Company}});
    EntryBuilder::Main(9001, Current.Company, QDate(2025, 12, 10))
        .Set(QStringLiteral("ID_KONTRAHENTA"), Contractor)
        .Set(QStringLiteral("PITKasowy"), 1)
        .Write(Db());
    OnLinksTab([&](TFKontrahent& form) {
        // Not linked from December: no entry is marked against that.
        AddLink(form, QDate(2025, 12, 1), false);
        // Linked from 5 December: the entry of the 10th is marked on a cash basis all the same.
        Ui->ExpectMessage(QStringLiteral("W ewidencji księgowej znajdują się dokumenty z datą późniejszą niż 2025-12-05, w "
                                         "których zmienić należy status podlegania pod PIT Kasowy."));
        AddLink(form, QDate(2025, 12, 5), true);
    });
    EXPECT_EQ(Links(), QStringLiteral("2025-12-01/0|2025-12-05/1"));
}

} // namespace
