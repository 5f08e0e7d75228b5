// A partner's yearly return made from the partner's declaration register as a user makes it: the
// chooser's PIT-36, PIT-36L or PIT-28, computed from the books and the registers, the office code
// typed, saved, its XML checked against the schema shipped with the form, opened again unchanged.
#include <QDate>
#include <QPrintPreviewWidget>

#include "dormo/bookkeeping/FlatRates.h"
#include "dormo/core/Configuration.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/declarations/ZeznanieRoczne.h"
#include "platform/base/Folders.h"
#include "platform/forms/FormXml.h"
#include "platform/grid/WFDBGrid.h"
#include "support/OpenedList.h"
#include "support/PartnerDeclarations.h"
#include "support/PrintoutChoice.h"

namespace {

using advance::Pola;

class AnnualReturn : public advance::PartnerDeclarations
{
protected:
    void TearDown() override
    {
        ProgramOptions::UzywajEDeklaracji = 0;
        advance::PartnerDeclarations::TearDown();
    }
    // Electronic filing on, and for the partner the yearly returns filed electronically.
    void EFiling()
    {
        ProgramOptions::UzywajEDeklaracji = 1;
        for (const int type : {22, 23, 24})
            Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDFirmyUdzialowca, "
                                     "UdzialowiecProgramFirma) values ('UzywajEDeklaracji', :t, :p, -1)"),
                      {{QStringLiteral("t"), QString::number(type)}, {QStringLiteral("p"), Partner}});
    }
    // A stored proper advance form of December with what it left to pay.
    void PaidAdvance(int id, int templateId, const QString& toPay)
    {
        const QVariantMap p{{QStringLiteral("id"), id},
                            {QStringLiteral("w"), templateId},
                            {QStringLiteral("u"), Partner},
                            {QStringLiteral("t"), toPay}};
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                                 "WLASCIWA, Data, Wzorzec) values (:id, :w, :u, -1, '2025-12-01', 1, '2025-12-01', 'Z')"),
                  p);
        Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA) "
                                 "values (:id, 'P_DoZaplaty', :t, '010')"),
                  p);
    }
    void Linear(bool linear)
    {
        Db().Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set liniowy_PD = :l where IDUdzialowca = :p"),
                  {{QStringLiteral("l"), linear ? 1 : 0}, {QStringLiteral("p"), Partner}});
    }
    // The return as the register's "Dodaj" makes it (or opens the stored one of the year), the
    // office code typed into the form; every module's values as saved.
    Pola Return(const QString& type, bool stored = false, const QString& office = QStringLiteral("1471"))
    {
        RunOfferedCommand(*Window, QStringLiteral("mDeklaracjeUdzialowca"));
        auto* list = OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
        EXPECT_NE(list, nullptr);
        if (!list)
            return {};
        QueuePrintoutChoice(*Ui, type);
        if (stored)
            Ui->QueueForm<TFWyborDeklaracji>([](TFWyborDeklaracji& choice) { choice.BOK->click(); });
        Pola values;
        Ui->QueueForm<TFFormularzDeklaracji>([&values, office](TFFormularzDeklaracji& form) {
            auto& engine = dormo::forms::SilnikFormularzy();
            if (!office.isEmpty())
                engine.SetValue(0, QStringLiteral("KodUrzedu"), office);
            for (const auto& m : engine.Modules())
                for (const auto& [name, value] : m.values)
                    if (!value.isEmpty())
                        values.insert(name, value);
            form.BOK->click();
        });
        list->BInsert->click();
        list->close();
        return values;
    }
    QStringList SchemaErrors(int id, const QString& schema)
    {
        const QString xml = Db().Scalar(QStringLiteral("select E_Deklaracja from KP_DEKLARACJA where ID = :id"),
                                        {{QStringLiteral("id"), id}})
                                .toString();
        EXPECT_FALSE(xml.isEmpty());
        QStringList errors;
        for (const auto& e : dormo::forms::ValidateAgainstSchema(
                 xml.toUtf8(), TFolders().GetAplikacji() + QStringLiteral("/Formularze/XSD/") + schema))
            errors << e.element + u':' + e.text;
        return errors;
    }
};

TEST_F(AnnualReturn, TheScaleAndTheLinearReturnComeFromTheBooksValidateAndOpenAgainUnchanged)
{
    EnterPartnerOf(1, 2025, 12);
    EFiling();
    Ledger(QDate(2025, 3, 15), 7, 300000);
    Ledger(QDate(2025, 6, 5), 13, 150000);
    // Next year's revenue is not this year's.
    Ledger(QDate(2026, 1, 2), 7, 99999);
    Deduction(2001010035, QDate(2025, 5, 20), 20000);
    struct Case
    {
        bool linear;
        const char* chooser;
        int templateId;
        int advanceTemplate;
        double healthPaid;
        const char* schema;
        double base, health, taxDue, toPay;
    } cases[] = {
        // 10 800 on the first 120 000 (12 % less the reducing 3 600), 32 % of the 10 000 above.
        {false, " PIT-36", 1040, 1020, 0, "PIT36_33.xsd", 130000, 0, 14000, 4000},
        {true, " PIT-36L", 1041, 1021, 0, "PIT36L_21.xsd", 130000, 0, 24700, 14700},
        // Health contributions paid above the year's limit of 12 900 come off up to it.
        {true, " PIT-36L", 1041, 1021, 15000, "PIT36L_21.xsd", 117100, 12900, 22249, 12249},
    };
    int id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chooser + std::to_string(c.healthPaid));
        Db().Exec(QStringLiteral("delete from KP_ZAPIS_DEKLARACJI"));
        Db().Exec(QStringLiteral("delete from KP_DEKLARACJA"));
        Db().Exec(QStringLiteral("delete from KP_POZYCJA_EWIDENCJI where ID_EWIDENCJI = 2022010101"));
        if (c.healthPaid > 0) {
            Deduction(2022010101, QDate(2025, 7, 20), c.healthPaid);
            Db().Exec(QStringLiteral("update KP_POZYCJA_EWIDENCJI set Zaplacone = 1 where ID_EWIDENCJI = 2022010101"));
        }
        // Unpaid health contributions come off nothing.
        Deduction(2022010101, QDate(2025, 8, 20), 5000);
        Linear(c.linear);
        PaidAdvance(++id, c.advanceTemplate, QStringLiteral("6000"));
        PaidAdvance(++id, c.advanceTemplate, QStringLiteral("4000"));
        // A working copy pays nothing.
        PaidAdvance(++id, c.advanceTemplate, QStringLiteral("777"));
        Db().Exec(QStringLiteral("update KP_DEKLARACJA set WLASCIWA = 0 where ID = :id"), {{QStringLiteral("id"), id}});

        const Pola form = Return(QString::fromLatin1(c.chooser));
        const int saved = Last();
        EXPECT_EQ(Amount(form, "P_Przychod"), 300000);
        EXPECT_EQ(Amount(form, "P_Koszty"), 150000);
        EXPECT_EQ(Amount(form, "P_Dochod"), 150000);
        EXPECT_EQ(Amount(form, "P_SkladkiSpoleczne"), 20000);
        EXPECT_EQ(Amount(form, "P_SkladkiZdrowotne"), c.health);
        EXPECT_EQ(Amount(form, "P_Podstawa"), c.base);
        EXPECT_EQ(Amount(form, "P_PodatekNalezny"), c.taxDue);
        EXPECT_EQ(Amount(form, "P_Zaliczki"), 10000);
        EXPECT_EQ(Amount(form, "P_DoZaplaty"), c.toPay);
        // PIT/B: the one company at its whole share.
        EXPECT_EQ(form.value(QStringLiteral("P_B_NIP[1]")), QStringLiteral("5260001246"));
        EXPECT_EQ(Amount(form, "P_B_Udzial[1]"), 100);
        EXPECT_EQ(Amount(form, "P_B_PrzychodRazem"), 300000);
        EXPECT_EQ(Amount(form, "P_B_KosztyRazem"), 150000);
        EXPECT_EQ(form.value(QStringLiteral("CelZlozenia")) + u'|' + form.value(QStringLiteral("Rok")),
                  QStringLiteral("1|2025"));

        EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_WZORCA || '|' || MIESIAC_ROK from KP_DEKLARACJA where ID = :id"),
                              {{QStringLiteral("id"), saved}})
                      .toString(),
                  QString::number(c.templateId) + QStringLiteral("|2025-01-01"));
        EXPECT_EQ(SchemaErrors(saved, QString::fromLatin1(c.schema)), QStringList());
        // The amounts the lists and the revenue of previous years read, and the field the transfer pays.
        EXPECT_EQ(Db().Scalar(QStringLiteral("select cast(Przychod as integer) || '|' || cast(PodstawaOpodatkowania as "
                                             "integer) || '|' || cast(DoZaplaty as integer) from KP_D_PRZEGLADARKA "
                                             "where ID = :id"),
                              {{QStringLiteral("id"), saved}})
                      .toString(),
                  QStringLiteral("300000|%1|%2").arg(c.base).arg(c.toPay));
        const QString field = Db().Scalar(QStringLiteral("select PolePrzelewu from KP_WZORZEC_DEKLARACJI where ID = :w"),
                                          {{QStringLiteral("w"), c.templateId}})
                                  .toString();
        EXPECT_EQ(Stored(saved).value(field).toDouble(), c.toPay);

        // Printed from the register through the form's printout.
        if (c.templateId == 1040) {
            RunOfferedCommand(*Window, QStringLiteral("mDeklaracjeUdzialowca"));
            auto* list = OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(list->DBGrid->LocateKey(saved));
            int pages = 0;
            QueuePrintoutChoice(*Ui, QStringLiteral("Drukuj deklarację"));
            Ui->QueueForm<TFPodgladDeklaracji>([&pages](TFPodgladDeklaracji& p) {
                pages = p.pvPodglad->pageCount();
                p.BAnuluj->click();
            });
            list->BDrukuj->click();
            EXPECT_GE(pages, 1);
            list->close();
        }

        // Opened again: the same return, still one of the year.
        EXPECT_EQ(Return(QString::fromLatin1(c.chooser), true, QString()), form);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_DEKLARACJA where ID_WZORCA = :w"),
                              {{QStringLiteral("w"), c.templateId}})
                      .toInt(),
                  1);
    }
}

TEST_F(AnnualReturn, TheFlatRateReturnTakesTheRevenueByRateLessContributions)
{
    EnterPartnerOf(3, 2025, 12);
    EFiling();
    ASSERT_TRUE(WczytajStawkiRyczaltu(Db(), 2025));
    int position = 0;
    for (int i = 0; i < 9; ++i)
        if (TStawkiRyczaltu::Stawki[size_t(i)].Wartosc == 8.5)
            position = i + 1;
    ASSERT_GT(position, 0);
    FlatRevenue(QDate(2025, 4, 12), position, 100000);
    Deduction(2001011001, QDate(2025, 5, 20), 10000);
    PaidAdvance(700, 1022, QStringLiteral("4000"));
    PaidAdvance(701, 1022, QStringLiteral("3000"));

    const Pola form = Return(QStringLiteral(" PIT-28"));
    EXPECT_EQ(Amount(form, "P_Przychod"), 100000);
    EXPECT_EQ(Amount(form, "P_SkladkiSpoleczne"), 10000);
    EXPECT_EQ(Amount(form, "P_Podstawa"), 90000);
    EXPECT_EQ(Amount(form, "P_PodatekNalezny"), 7650);
    EXPECT_EQ(Amount(form, "P_Zaliczki"), 7000);
    EXPECT_EQ(Amount(form, "P_DoZaplaty"), 650);
    EXPECT_EQ(Amount(form, "P_B_PrzychodRazem"), 100000);
    EXPECT_EQ(SchemaErrors(Last(), QStringLiteral("PIT28_29.xsd")), QStringList());
}

TEST_F(AnnualReturn, AnOfficeCodeNotTypedIsTheSchemasObjection)
{
    EnterPartnerOf(1, 2025, 12);
    EFiling();
    Ledger(QDate(2025, 3, 15), 7, 1000);
    Return(QStringLiteral(" PIT-36"), false, QString());
    const QStringList errors = SchemaErrors(Last(), QStringLiteral("PIT36_33.xsd"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("KodUrzedu"))) << errors.front().toStdString();
}

TEST_F(AnnualReturn, PITOCarriesTheRegistersDeductionsAndTheChildReliefIntoTheTax)
{
    EnterPartnerOf(1, 2025, 12);
    EFiling();
    Ledger(QDate(2025, 3, 15), 7, 60000);
    Ledger(QDate(2025, 4, 15), 13, 10000);
    Deduction(2001010036, QDate(2025, 9, 1), 5000);
    Db().Exec(QStringLiteral("insert into KP_DZIECI (ID, NAZWISKO, IMIE, DataUrodzenia) values (1, 'D', 'E', '2015-05-01')"));
    Db().Exec(QStringLiteral("insert into KP_DZIECI_RODZICE (ID, ID_DZIECKA, ID_RODZICA, DataOd, UdzialPodatnika) values "
                             "(1, 1, :p, '2015-05-01', 100)"),
              {{QStringLiteral("p"), Partner}});
    const Pola form = Return(QStringLiteral(" PIT-36"));
    // 50 000 of income less 5 000: 12 % of 45 000 less 3 600 is 1 800, less the relief of one
    // child the whole year (income under 56 000).
    EXPECT_EQ(Amount(form, "P_OdliczeniaOdDochodu"), 5000);
    EXPECT_EQ(Amount(form, "P_O_OdliczeniaOdDochodu"), 5000);
    EXPECT_EQ(Amount(form, "P_Podstawa"), 45000);
    EXPECT_EQ(Amount(form, "P_Podatek"), 1800);
    EXPECT_EQ(form.value(QStringLiteral("P_O_LiczbaDzieci")), QStringLiteral("1"));
    EXPECT_EQ(Amount(form, "P_O_UlgaNaDzieci"), 1112.04);
    EXPECT_EQ(Amount(form, "P_OdliczeniaOdPodatku"), 1112.04);
    EXPECT_EQ(Amount(form, "P_PodatekNalezny"), 688);
    EXPECT_EQ(Amount(form, "P_DoZaplaty"), 688);
    EXPECT_EQ(SchemaErrors(Last(), QStringLiteral("PIT36_33.xsd")), QStringList());
}

TEST_F(AnnualReturn, TheChildReliefFollowsTheMonthsThePlaceAndTheIncomeLimit)
{
    EnterPartnerOf(1, 2025, 12);
    const auto child = [this](int id, const QString& born, const QString& from, const QVariant& to, double share) {
        Db().Exec(QStringLiteral("insert into KP_DZIECI (ID, NAZWISKO, IMIE, DataUrodzenia) values (:id, 'D', 'E', :b)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("b"), born}});
        Db().Exec(QStringLiteral("insert into KP_DZIECI_RODZICE (ID, ID_DZIECKA, ID_RODZICA, DataOd, DataDo, "
                                 "UdzialPodatnika) values (:id, :id, :p, :od, :do, :u)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("p"), Partner},
                   {QStringLiteral("od"), from},
                   {QStringLiteral("do"), to},
                   {QStringLiteral("u"), share}});
    };
    struct Case
    {
        const char* what;
        qint64 income; // grosze, after social contributions
        qint64 relief; // grosze
        int children;
    } cases[] = {
        // One child the whole year, not married: 12 × 92.67 under 56 000 zł, nothing above it.
        {"one child", 5600000, 111204, 1},
        {"one child above the limit", 5600001, 0, 0},
    };
    child(1, QStringLiteral("2015-05-01"), QStringLiteral("2015-05-01"), QVariant(), 100);
    for (const Case& c : cases) {
        int children = -1;
        EXPECT_EQ(Dormos::UlgaNaDzieci(Db(), Partner, 2025, c.income, children), c.relief) << c.what;
        EXPECT_EQ(children, c.children) << c.what;
    }
    // A second child from July at half the share, a third born in October: the first two at
    // 92.67, the third at 166.67 in its months; no income limit for more children.
    child(2, QStringLiteral("2012-01-01"), QStringLiteral("2025-07-01"), QVariant(), 50);
    child(3, QStringLiteral("2025-10-10"), QStringLiteral("2025-10-10"), QVariant(), 100);
    int children = 0;
    // Child 2 (born first) 6 × 92.67 / 2; child 1: 12 × 92.67; child 3, third from October:
    // 3 × 166.67.
    EXPECT_EQ(Dormos::UlgaNaDzieci(Db(), Partner, 2025, 50000000, children), 27801 + 111204 + 50001);
    EXPECT_EQ(children, 3);
}

} // namespace
