// The checks that end a switch of context and the two entry diagnostics of "Narzędzia", as a user
// meets them: entering a company or the empty context through the switch, and the menu commands
// with their windows.
#include <QAction>
#include <QDate>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "database/procedures/StartupChecks.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/maintenance/ErrorElementsB.h"
#include "dormo/maintenance/PodejrzaneUsuniecia.h"
#include "dormo/maintenance/ZnajdzProblemyINapraw.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/Context.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "support/EntryBuilder.h"
#include "support/OpenedList.h"
#include "support/ScriptedUi.h"
#include "support/SignedInCompany.h"

namespace {

const QString kTaxationWarning = QStringLiteral("Program wykrył prawdopodboną niezgodność");

class StartupChecksTest : public SignedInCompany
{
protected:
    StartupChecksTest() { FirstCompanyName.clear(); }

    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterErrorElements();
    }
    void TearDown() override
    {
        TZnajdzProblemyINapraw::ZnaneBledneWersje().clear();
        SignedInCompany::TearDown();
    }

    // The company keeps its kind of records from 2020 on, and its partners share it from then.
    TestCompany CompanyFrom2020(const QString& name, int recordKind)
    {
        const TestCompany made = MakeCompany(name, recordKind);
        Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set Rok = 2020 where IDFirmy = :f"),
                  {{QStringLiteral("f"), made.Company}});
        Db().Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set Rok = 2020 where IDUdzialowca = :p"),
                  {{QStringLiteral("p"), made.Partner}});
        // Each year opens with its stock-taking, the partner holding the whole share, and its
        // ledger numbering, as the company's own forms would have kept them.
        for (int year = 2020; year <= 2025; ++year) {
            const QVariantMap at{{QStringLiteral("f"), made.Company},
                                 {QStringLiteral("r"), year},
                                 {QStringLiteral("d"), QStringLiteral("%1-01-01").arg(year)},
                                 {QStringLiteral("p"), made.Partner},
                                 {QStringLiteral("f2"), made.Company},
                                 {QStringLiteral("r2"), year}};
            if (year != 2024) {
                Db().Exec(QStringLiteral("insert into KP_REMANENT (ID_FIRMY, Numer, DATA) values (:f, 'BO', :d)"), at);
                Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) select ID, :p, "
                                         "100 from KP_REMANENT where ID_FIRMY = :f and DATA = :d"),
                          at);
            }
            Db().Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, TRYB_NUMERACJI, "
                                     "NUMER_STARTOWY) select :f, :r, 1, 1 where not exists (select 1 from "
                                     "KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :f2 and ROK = :r2)"),
                      at);
        }
        return made;
    }

    void Taxation(int partner, int year, int method, bool linear = false)
    {
        Db().Exec(QStringLiteral("delete from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :p and Rok = :r"),
                  {{QStringLiteral("p"), partner}, {QStringLiteral("r"), year}});
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku, "
                                 "liniowy_PD) values (:p, :r, :s, :l)"),
                  {{QStringLiteral("p"), partner},
                   {QStringLiteral("r"), year},
                   {QStringLiteral("s"), method},
                   {QStringLiteral("l"), linear ? 1 : 0}});
    }

    int SalesRegister(int company)
    {
        return Db()
            .Scalar(QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 = 1"),
                    {{QStringLiteral("f"), company}})
            .toInt();
    }

    // Column values of an entry written through the program's entry writer.
    void Change(int entry, const QVariantMap& values)
    {
        QStringList sets;
        QVariantMap params{{QStringLiteral("id"), entry}};
        for (auto it = values.begin(); it != values.end(); ++it) {
            sets << it.key() + QStringLiteral(" = :") + it.key();
            params.insert(it.key(), it.value());
        }
        Db().Exec(QStringLiteral("update KP_ZAPIS set ") + sets.join(QStringLiteral(", ")) +
                      QStringLiteral(" where ID = :id"),
                  params);
    }

    QString Joined(const QString& sql) { return ::Joined(Db(), sql); }

    // Reads the results window when it shows, and closes it.
    void ReadResults(QString& caption, QStringList& lines)
    {
        Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
            caption = results.windowTitle();
            for (QTextBlock block = results.Memo->document()->begin(); block.isValid(); block = block.next())
                lines << block.text();
            results.done(1);
        });
    }
};

TEST_F(StartupChecksTest, EnteringACompanyReportsEntriesInTheWrongRegisterThenWarnsOfItsPartnersTaxation)
{
    const TestCompany firm = MakeCompany(QStringLiteral("Sprawdzana"));
    Db().Exec(QStringLiteral("update FIRMA set Nazwa_Pelna = 'Sprawdzana Spółka Jawna' where ID_FIRMY = :f"),
              {{QStringLiteral("f"), firm.Company}});
    const QDate newYear(2022, 1, 1);
    const int sales = SalesRegister(firm.Company);
    const QString longName = QStringLiteral("Hurtownia Artykułów Biurowych i Papierniczych");
    // Listed: VAT type 4 outside every register, and type 0 inside one.
    EntryBuilder::Main(901, firm.Company, newYear).LedgerNumber(5).Write(Db());
    Change(901, {{QStringLiteral("typ_vat"), 4}, {QStringLiteral("KOLUMNA"), 10},
                 {QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 1/2022")}, {QStringLiteral("WARTOSC_NETTO"), 100.0},
                 {QStringLiteral("WARTOSC_VAT"), 23.0}, {QStringLiteral("Wartosc"), 123.0},
                 {QStringLiteral("KONTRAHENT_NAZWA"), longName}});
    EntryBuilder::Main(902, firm.Company, newYear).LedgerNumber(6).InRegister(sales, 1, newYear).Write(Db());
    Change(902, {{QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 2/2022")}, {QStringLiteral("WARTOSC_NETTO"), 50.5},
                 {QStringLiteral("WARTOSC_VAT"), 0.0}, {QStringLiteral("Wartosc"), 50.5},
                 {QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Beta")}, {QStringLiteral("WARIANT_WSTO"), 0}});
    // Never listed: type 0 in a register with no OSS/IOSS variant set, type 10 without a register,
    // column 15, a day of 2021, a VAT child row, and another company's entry.
    EntryBuilder::Main(908, firm.Company, newYear).LedgerNumber(10).InRegister(sales, 2, newYear).Write(Db());
    EntryBuilder::Main(903, firm.Company, newYear).LedgerNumber(7).Write(Db());
    Change(903, {{QStringLiteral("typ_vat"), 10}});
    EntryBuilder::Main(904, firm.Company, newYear).LedgerNumber(8).Write(Db());
    Change(904, {{QStringLiteral("typ_vat"), 4}, {QStringLiteral("KOLUMNA"), 15}});
    EntryBuilder::Main(905, firm.Company, QDate(2021, 12, 31)).LedgerNumber(9).Write(Db());
    Change(905, {{QStringLiteral("typ_vat"), 4}});
    EntryBuilder::Child(906, 901, firm.Company, newYear).Write(Db());
    Change(906, {{QStringLiteral("typ_vat"), 4}});
    const TestCompany other = MakeCompany(QStringLiteral("Inna"));
    EntryBuilder::Main(907, other.Company, newYear).LedgerNumber(1).Write(Db());
    Change(907, {{QStringLiteral("typ_vat"), 4}});
    // The partner of this ledger pays the lump sum from 2024.
    Taxation(firm.Partner, 2024, 2);
    const QString entries = Joined(QStringLiteral("select ID || ':' || typ_vat from KP_ZAPIS order by ID"));

    QString caption;
    QStringList lines;
    ReadResults(caption, lines);
    // The warning follows once the report is closed.
    Ui->ExpectMessage(kTaxationWarning);
    EnterCompany(firm.Company);

    EXPECT_EQ(caption, QStringLiteral("UWAGA!"));
    const QStringList expected{
        QString(),
        QStringLiteral("Dotyczy firmy Sprawdzana Spółka Jawna"),
        QString(),
        QStringLiteral("UWAGA!"),
        QStringLiteral("PROSZE WYDRUKOWAĆ I ZAPOZNAĆ SIĘ Z PONIŻSZYM TEKSTEM PRZED ZAMKNIĘCIEM OKNA!"),
        QString(),
        QStringLiteral("Program wykrył zapisy, które nie powinny być przypisane do żadnego rejestru VAT, a są,"),
        QStringLiteral("a także takie, które powinny być przypisane do rejestru VAT, a nie są."),
        QStringLiteral("Aby to naprawić, należy w ewidencji dokumentów księgowych dla wszystkich wskazanych tu zapisów "
                       "wykonać \"Popraw\", a następnie \"Zapisz\"."),
        QString(),
        QStringLiteral("Lp. Data zapisu Nr.zap Kol Numer dowodu                   Wart.netto   Wartość VAT  "
                       "Wart.brutto  Kontrahent"),
        QStringLiteral("--- ----------- ------ --- ------------------------------ ------------ ------------ "
                       "------------ ------------------------------"),
        QStringLiteral("  1  2022-01-01      5  10 FV 1/2022                            100.00        23.00       "
                       "123.00 ") +
            longName,
        QStringLiteral("  2  2022-01-01      6   7 FV 2/2022                             50.50         0.00        "
                       "50.50 Beta                          "),
        QString(),
        QStringLiteral("Koniec listy."),
        QString()};
    EXPECT_EQ(lines, expected);
    // Nothing was changed, and the switch itself happened.
    EXPECT_EQ(Joined(QStringLiteral("select ID || ':' || typ_vat from KP_ZAPIS order by ID")), entries);
    EXPECT_EQ(TAktualnaFirma::ID, firm.Company);

    // A partner's context runs no check: the results window is left as it was.
    ResultsWindow().setWindowTitle(QStringLiteral("poprzedni"));
    EnterPartner(firm.Partner);
    EXPECT_EQ(ResultsWindow().windowTitle(), QStringLiteral("poprzedni"));
}

TEST_F(StartupChecksTest, ACompanyWithNothingToReportShowsNothingYetTheResultsWindowIsEmptiedAndCaptioned)
{
    const TestCompany firm = MakeCompany(QStringLiteral("Czysta"));
    EntryBuilder::Main(911, firm.Company, QDate(2024, 3, 1)).LedgerNumber(1).Write(Db());
    ResultsWindow().Memo->setPlainText(QStringLiteral("stary raport"));
    ResultsWindow().setWindowTitle(QStringLiteral("poprzedni"));
    SetUpDone();
    EnterCompany(firm.Company);
    EXPECT_TRUE(TestRequests().isEmpty());
    EXPECT_EQ(ResultsWindow().windowTitle(), QStringLiteral("UWAGA!"));
    EXPECT_TRUE(ResultsWindow().Memo->toPlainText().isEmpty());
}

// The partners' taxation against the company's kind of records, year by year from 2022.
TEST_F(StartupChecksTest, APartnerHoldingAShareIsTaxedAsTheKindOfRecordsTakes)
{
    struct Case
    {
        const char* name;
        int recordKind;
        int method; // 1 general rules, 2 lump sum
        bool linear;
        int year;
        bool mismatch;
    };
    const Case cases[] = {
        {"ledger, scale", 1, 1, false, 2023, false},
        {"ledger, linear", 1, 1, true, 2023, false},
        {"ledger, lump sum", 1, 2, false, 2023, true},
        {"flat rate, scale", 3, 1, false, 2023, true},
        {"flat rate, lump sum", 3, 2, false, 2023, false},
        {"rental, scale in 2022", 2, 1, false, 2022, false},
        {"rental, scale in 2023", 2, 1, false, 2023, true},
        {"rental, linear in 2022", 2, 1, true, 2022, true},
        {"rental, lump sum", 2, 2, false, 2023, false},
        {"flat rate, scale in 2021 only", 3, 1, false, 2021, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestCompany firm = CompanyFrom2020(QStringLiteral("Firma %1").arg(++n), c.recordKind);
        // The years around the case's own keep a method the kind takes.
        const int fitting = c.recordKind == 1 ? 1 : 2;
        Taxation(firm.Partner, 2020, fitting);
        Taxation(firm.Partner, c.year, c.method, c.linear);
        Taxation(firm.Partner, c.year + 1, fitting);
        EXPECT_EQ(dormo::database::NiezgodnoscOpodatkowania(Db(), firm.Company, 2022), c.mismatch);
    }

    // A partner taxed otherwise who holds no share in the company is not asked about.
    const TestCompany flat = CompanyFrom2020(QStringLiteral("Bez udziału"), 3);
    Taxation(flat.Partner, 2020, 2);
    const TestCompany stranger = MakeCompany(QStringLiteral("Obcy"), 1);
    Taxation(stranger.Partner, 2020, 1);
    EXPECT_FALSE(dormo::database::NiezgodnoscOpodatkowania(Db(), flat.Company, 2022));

    // As the user meets it: the flat-rate company whose partner pays on the scale in 2023 warns on
    // entry and its entries are untouched.
    Taxation(flat.Partner, 2023, 1);
    EntryBuilder::Main(921, flat.Company, QDate(2023, 5, 1)).LedgerNumber(1).Write(Db());
    const QString before = Joined(QStringLiteral("select ID || ':' || KOLUMNA || ':' || typ_vat from KP_ZAPIS"));
    Ui->ExpectMessage(kTaxationWarning);
    EnterCompany(flat.Company);
    EXPECT_EQ(Joined(QStringLiteral("select ID || ':' || KOLUMNA || ':' || typ_vat from KP_ZAPIS")), before);
}

TEST_F(StartupChecksTest, AnEngineVersionKnownToBeFaultyIsNoticedOnTheEmptyContextUntilSilenced)
{
    using Range = TZnajdzProblemyINapraw::TZakresWersji;
    const dormo::db::Engine engine = Db().dialect().engine();
    // Versions compare as numbers, part by part.
    TZnajdzProblemyINapraw::ZnaneBledneWersje() = {
        Range{engine, QVersionNumber::fromString(QStringLiteral("15.0")), QVersionNumber::fromString(QStringLiteral("15.0.4326.1"))}};
    struct Case
    {
        const char* version;
        bool faulty;
    };
    for (const Case& c : {Case{"15.0.2000.5", true}, Case{"15.0.4326.1", true}, Case{"15.0.4330.0", false},
                          Case{"16.0.1000.6", false}, Case{"15.0.10000.0", false}, Case{"14.9", false}})
        EXPECT_EQ(TZnajdzProblemyINapraw::JestZnanaBledna(engine, QString::fromLatin1(c.version)), c.faulty)
            << c.version;
    EXPECT_FALSE(TZnajdzProblemyINapraw::JestZnanaBledna(
        engine == dormo::db::Engine::SQLite ? dormo::db::Engine::PostgreSQL : dormo::db::Engine::SQLite,
        QStringLiteral("15.0.2000.5")));

    // The engine this database runs on, listed as faulty.
    const QVersionNumber running = QVersionNumber::fromString(TZnajdzProblemyINapraw::WersjaSerwera(Db()));
    TZnajdzProblemyINapraw::ZnaneBledneWersje() = {Range{engine, running, running}};
    const TestCompany firm = MakeCompany(QStringLiteral("Wersja"));
    EnterCompany(firm.Company);
    // The user silences it on the way out.
    Ui->QueueAnswer(QStringLiteral("Wersja serwera bazy danych zawiera znany błąd"), TDCBF_OK_BUTTON, true);
    LeaveContext();
    SetUpDone();
    EnterCompany(firm.Company);
    LeaveContext();
    EXPECT_TRUE(TestRequests().isEmpty());
}

TEST_F(StartupChecksTest, DiagnostykaZapisowListsSalesEntriesOfLandAndPrintsThemWhole)
{
    const TestCompany firm = MakeCompany(QStringLiteral("Grunty"));
    EnterCompany(firm.Company);
    Ui->ExpectMessage(QStringLiteral("Nie wykryto podejrzanych zapisów w bazie danych"));
    RunCommand(QStringLiteral("mDiagnostykaZapisow"));

    const int sales = SalesRegister(firm.Company);
    const int purchases = Db()
                              .Scalar(QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and "
                                                     "WARIANT_VAT7 = 2"),
                                      {{QStringLiteral("f"), firm.Company}})
                              .toInt();
    ASSERT_NE(purchases, 0);
    const QString longParty = QStringLiteral("Rolnicza Spółdzielnia Produkcyjna Zjednoczenie w Demomieście");
    const struct
    {
        int id;
        int registerId;
        const char* kst;
        const char* party;
    } entries[] = {{931, sales, "212", nullptr}, {932, sales, "2121", "Beta"}, {933, sales, "101", "Gamma"},
                   {934, purchases, "212", "Delta"}};
    int asset = 930;
    for (const auto& e : entries) {
        EntryBuilder::Main(e.id, firm.Company, QDate(2024, 3, 1)).InRegister(e.registerId, e.id, QDate(2024, 3, 1)).Write(Db());
        Change(e.id, {{QStringLiteral("typ_vat"), 1},
                      {QStringLiteral("WARTOSC_NETTO"), 1000.0},
                      {QStringLiteral("KONTRAHENT_NAZWA"), e.party ? QString::fromUtf8(e.party) : longParty}});
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, KOD_KST) values (:id, :f, 'Działka', "
                                 ":kst)"),
                  {{QStringLiteral("id"), ++asset}, {QStringLiteral("f"), firm.Company}, {QStringLiteral("kst"), QString::fromLatin1(e.kst)}});
        Db().Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID, ID_SRODKA, DATA_OPERACJI, RODZAJ, ID_ZAPISU) values "
                                 "(:id, :s, '2024-03-01', 3, :z)"),
                  {{QStringLiteral("id"), asset}, {QStringLiteral("s"), asset}, {QStringLiteral("z"), e.id}});
    }

    QString printed;
    Ui->QueueForm<TFPodejrzaneUsuniecia>([&](TFPodejrzaneUsuniecia& window) {
        ASSERT_EQ(window.Lista->topLevelItemCount(), 2);
        EXPECT_EQ(window.Lista->topLevelItem(0)->text(1), longParty);
        EXPECT_EQ(window.Lista->topLevelItem(1)->text(0), QStringLiteral("FV/932"));
        EXPECT_EQ(window.Lista->topLevelItem(1)->text(2), QStringLiteral("2024-03-01"));
        EXPECT_EQ(window.Lista->topLevelItem(1)->text(4), QStringLiteral("1000.00"));
        Ui->QueueForm<TFWyniki>([&](TFWyniki& results) {
            printed = results.Memo->toPlainText();
            results.done(1);
        });
        window.btDrukuj->click();
        window.BAnuluj->click();
    });
    RunCommand(QStringLiteral("mDiagnostykaZapisow"));

    const QStringList lines = printed.split(u'\n');
    ASSERT_GE(lines.size(), 10) << printed.toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Zestawienie dokumentów koniecznych do zweryfikowania"));
    EXPECT_EQ(lines[2], QStringLiteral("Firma : Grunty"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Na dzień    :\t"))) << lines[3].toStdString();
    EXPECT_EQ(lines[0], QString(lines[7].size(), u'='));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Nr dokumentu Kontrahent"))) << lines[6].toStdString();
    EXPECT_TRUE(lines[8].contains(longParty)) << lines[8].toStdString();
    EXPECT_TRUE(lines[9].startsWith(QStringLiteral("FV/932"))) << lines[9].toStdString();
    EXPECT_TRUE(lines[9].endsWith(QStringLiteral("1000.00"))) << lines[9].toStdString();
}

class SuspectRatesTest : public StartupChecksTest
{
protected:
    void SetUp() override
    {
        StartupChecksTest::SetUp();
        firm = CompanyFrom2020(QStringLiteral("Ryczałtowa"), 3);
        Taxation(firm.Partner, 2020, 2);
        EnterCompany(firm.Company);
        Month(2025, 5);
    }

    // A flat-rate revenue of the day under the rate number.
    void Revenue(int id, const QDate& day, int rate)
    {
        EntryBuilder::Main(id, firm.Company, day).LedgerNumber(id).Write(Db());
        Change(id, {{QStringLiteral("KOLUMNA"), rate}, {QStringLiteral("wartosc_kolumny1"), 100.0}});
    }
    QString Rates() { return Joined(QStringLiteral("select ID || ':' || KOLUMNA from KP_ZAPIS order by ID")); }

    TestCompany firm;
};

TEST_F(SuspectRatesTest, TheDiagnosticOpensTheEarliestYearOfSuspectEntriesAndTheMarkedOnesGetOneRate)
{
    Revenue(941, QDate(2024, 6, 1), 1);
    Ui->ExpectMessage(QStringLiteral("Nie znaleziono błędnych zapisów"));
    RunCommand(QStringLiteral("mDiagnostykaKolumn"));

    // Suspect in 2023 only: an amount under rate 0 and one under no rate; rate 9 is defined in 2023.
    Revenue(942, QDate(2023, 3, 10), 0);
    Revenue(943, QDate(2023, 7, 1), 0);
    Revenue(944, QDate(2023, 8, 1), 9);
    Change(943, {{QStringLiteral("KOLUMNA"), QVariant()}});
    RunCommand(QStringLiteral("mDiagnostykaKolumn"));
    EXPECT_EQ(MiesiacAktualny.Rok, 2023);
    EXPECT_EQ(MiesiacAktualny.Miesiac, 1);
    auto* list = OpenedList<TFErrorElementsB>(TFErrorElementsB::Kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Błędne zapisy"));
    EXPECT_FALSE(list->BInsert->isEnabled());
    ASSERT_EQ(list->DBGrid->Model()->rowCount(), 2);

    // Nothing marked: told so, nothing changes.
    Ui->ExpectMessage(QStringLiteral("Aby zmienić stawkę ryczałtu w zapisach najpierw należy zaznaczyć te"));
    list->mUstawStawkeRyczaltu->trigger();
    list->DBGrid->SetMarkedKeys({QStringLiteral("942"), QStringLiteral("943")});

    // The chooser cancelled: nothing changes and the marks stay.
    const QString before = Rates();
    Ui->QueueForm<TFWybierzWydruk>([](TFWybierzWydruk& chooser) { chooser.BAnuluj->click(); });
    list->mUstawStawkeRyczaltu->trigger();
    EXPECT_EQ(Rates(), before);
    EXPECT_EQ(list->DBGrid->MarkedCount(), 2);

    // The fifth rate of the year for both: they leave the list.
    QStringList offered;
    Ui->QueueForm<TFWybierzWydruk>([&](TFWybierzWydruk& chooser) {
        EXPECT_EQ(chooser.LName->text(), QStringLiteral("Wybierz stawkę podatku zryczałtowanego"));
        for (int i = 0; i < chooser.ReportsProTree->topLevelItemCount(); ++i)
            offered << chooser.ReportsProTree->topLevelItem(i)->text(0);
        chooser.ReportsProTree->setCurrentItem(chooser.ReportsProTree->topLevelItem(4));
        chooser.BOK->click();
    });
    list->mUstawStawkeRyczaltu->trigger();
    ASSERT_EQ(offered.size(), 9);
    EXPECT_TRUE(offered[4].trimmed().startsWith(QStringLiteral("14,00%: "))) << offered[4].toStdString();
    EXPECT_EQ(Rates(), QStringLiteral("941:1,942:5,943:5,944:9"));
    EXPECT_EQ(list->DBGrid->Model()->rowCount(), 0);
    EXPECT_EQ(list->DBGrid->MarkedCount(), 0);
}

} // namespace
