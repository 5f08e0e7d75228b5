// How a payroll position or a bill was calculated: the result tree of a calculation with its
// five branches and the rows of each section, the result window hiding the rows without a value,
// its HTML page, the ".pay" file opened again beside the current tree, and the position form's
// "Pokaż obliczenia" whose "Wstaw" takes the figures of the tree it showed.
#include <functional>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStringDecoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/payroll/HelpResultForm.h"
#include "dormo/payroll/ListaPlac.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/PayrollFunctions.h"
#include "dormo/payroll/PayrollResults.h"
#include "dormo/payroll/PayrollWindows.h"
#include "dormo/payroll/PozycjaListy.h"
#include "dormo/staff/Staff.h"
#include "platform/base/UrlOpener.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

// An amount as the tree writes it: digits grouped by a no-break space, a decimal comma.
QString amount(const char* text)
{
    return QString::fromUtf8(text).replace(u' ', QChar(0x00a0));
}

// The node reached from the top level through the labels, or none.
const TWezelWyniku* node(const TDrzewoWynikow& tree, const QStringList& path)
{
    const TDrzewoWynikow* level = &tree;
    const TWezelWyniku* found = nullptr;
    for (const QString& label : path) {
        found = nullptr;
        for (const TWezelWyniku& n : *level)
            if (n.Komorki[0] == label) {
                found = &n;
                break;
            }
        if (!found) return nullptr;
        level = &found->Dzieci;
    }
    return found;
}

QTreeWidgetItem* item(QTreeWidget* tree, const QStringList& path)
{
    QTreeWidgetItem* at = tree->invisibleRootItem();
    for (const QString& label : path) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < at->childCount() && !next; ++i)
            if (at->child(i)->text(0) == label) next = at->child(i);
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

QStringList labels(const TDrzewoWynikow& nodes)
{
    QStringList texts;
    for (const TWezelWyniku& n : nodes)
        texts << n.Komorki[0];
    return texts;
}

const QStringList kBranches = {QStringLiteral("Wynagrodzenie brutto"),
                               QStringLiteral("Składki ZUS społeczne"),
                               QStringLiteral("Składka ZUS zdrowotna pobrana"),
                               QStringLiteral("Zaliczka na podatek"), QStringLiteral("Należność")};

const QStringList kChain = {QStringLiteral("Zaliczka na podatek"),
                            QStringLiteral("Podstawa opodatkowania POOP"),
                            QStringLiteral("POOP po odlicz. ulgi dla klasy średniej"),
                            QStringLiteral("POOP po odlicz. kosztów uzyskania"),
                            QStringLiteral("POOP po odlicz. ZUS Społecznego"),
                            QStringLiteral("POOP po uwzgl SDLP nie podl. ulgom")};

class PayrollResultsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterStaff();
        RegisterPayrollRates();
        SignedInCompany::SetUp();
        SetUpDone();
        m_opener = InstallUrlOpener([this](const QUrl& url) {
            m_opened << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        InstallUrlOpener(m_opener);
        for (QWidget* window : OpenChildWindows())
            delete window;
        SignedInCompany::TearDown();
    }

    // An insured employee employed since 2024 with a PIT-2 statement (300.00, costs 250.00).
    int Employee(const QString& surname)
    {
        const int id = ++m_next;
        Db().Exec(
            QStringLiteral(
                "insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (:id, :f, :n, "
                "'Jan')"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("f"), Current.Company},
             {QStringLiteral("n"), surname}});
        Db().Exec(
            QStringLiteral(
                "insert into KP_DANE_PRACOWNIKA (ID_PRACOWNIKA, ZATRUDNIENIE_DATA, "
                "TYTUL_UBEZPIECZENIA_KOD, OEmerytalne, ORentowe, OChorobowe, OWypadkowe, OZdrowotne_Data) "
                "values (:id, '2024-01-02', '011000', 1, 1, 1, 1, '2024-01-02')"),
            {{QStringLiteral("id"), id}});
        Db().Exec(QStringLiteral(
                      "insert into KP_PRACOWNIK_PIT2 (ID_PRACOWNIKA, Rok, UP, UCP, KUP_UP) values (:p, 2024, "
                      "300, 0, 250)"),
                  {{QStringLiteral("p"), id}});
        return id;
    }
    // The position of 6 000.00 of May 2024 as the position form fills it.
    TParametryRozliczenia Position(int employee, double gross, int id = -1)
    {
        TParametryRozliczenia p;
        const TDateTime date(QDate(2024, 5, 10));
        p.TypWynagrodzenia = -1;
        p.IDPracownika = employee;
        p.ID = id;
        p.ID_PLP = id;
        p.Data = date;
        p.Emerytalne = p.Rentowe = p.Chorobowe = p.Wypadkowe = p.Zdrowotne = true;
        p.LiczKosztyUzyskania = true;
        p.ObnizeniePodstawy = -1;
        p.PlacaZasadnicza = gross;
        p.KosztUzyskania = KosztyPodwyzszonePIT2(employee, date);
        p.OdliczenieOdPodatku = KwotaZmniejszajacaPodatek(employee, false, date);
        p.StawkaPodatku = 12;
        p.UstawZasady2021(false);
        return p;
    }
    // A stored position of a list of May 2024 with components of each kind: a bonus (taxed,
    // insured), a free benefit (128), a sanitary lump sum (equivalent, 256) and a deduction.
    int PositionWithComponents(int employee)
    {
        Db().Exec(QStringLiteral(
                      "insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (81, :f, 'LP 5', "
                      "'2024-05-10')"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(
            QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                           "BRUTTO) values (82, :p, 81, 1, 6000)"),
            {{QStringLiteral("p"), employee}});
        Db().Exec(
            QStringLiteral(
                "insert into KP_SD_TYP (ID, ID_FIRMY, NAZWA, Rodzaj, Mnoznik, CzyPIT, CzyZUS_S, CzyZUS_Z, "
                "CzySwiadczNieodpl, CzyRyczaltSanitarny) values (1, :f, 'Premia | roczna', 10000, 1, 1, 1, "
                "1, 0, 0), "
                "(2, :f, 'Bilet', 10000, 1, 1, 0, 0, 1, 0), (3, :f, 'Ryczałt sanitarny', 50000, 1, 0, 0, 0, "
                "0, 1), "
                "(4, :f, 'Komornik', 60000, 1, 0, 0, 0, 0, 0)"),
            {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral(
            "insert into KP_SD_PLP (ID, ID_PLP, ID_TYPU, RODZAJ, KWOTA_01, MNOZNIK_01, TXT_01) values "
            "(1, 82, 1, 10000, 250, 2, 'za kwartał'), (2, 82, 2, 10000, 90, null, null), "
            "(3, 82, 3, 50000, 30, 1, null), (4, 82, 4, 60000, 400, 1, null)"));
        return 82;
    }

    QStringList m_opened;
    UrlOpener m_opener;
    int m_next = 800;
};

// The 2024 position of 6 000.00 with a PIT-2 statement: five branches, the advance's base chain
// from 4 927 down to the revenues, the amount due, and one text whatever other calculation ran.
TEST_F(PayrollResultsTest, ThePositionsTreeExplainsItsOwnCalculationInFiveBranches)
{
    const int employee = Employee(QStringLiteral("Adamski"));
    TParametryRozliczenia p = Position(employee, 6000.00);
    TObliczenieLP calculation;
    calculation.Oblicz(p);
    const QString text = BudujWynikiRozliczenia(p, calculation);

    // Another calculation between the two builds changes nothing of this one's tree.
    TParametryRozliczenia other = Position(employee, 3000.00);
    TObliczenieLP otherCalculation;
    otherCalculation.Oblicz(other);
    EXPECT_EQ(BudujWynikiRozliczenia(p, calculation), text);

    const TDrzewoWynikow tree = WczytajTekstDrzewa(text);
    EXPECT_EQ(labels(tree), kBranches);
    const struct
    {
        QStringList path;
        QString value;
    } rows[] = {
        {{QStringLiteral("Wynagrodzenie brutto")}, amount("6 000,00")},
        {{QStringLiteral("Składki ZUS społeczne")}, amount("-822,60")},
        {{QStringLiteral("Składka ZUS zdrowotna pobrana")}, amount("-465,97")},
        {{QStringLiteral("Zaliczka na podatek")}, amount("-291,00")},
        {kChain.mid(0, 2), amount("4 927,00")},
        {kChain.mid(0, 6), amount("6 000,00")},
        {kChain.mid(0, 5), amount("5 177,40")},
        {kChain.mid(0, 4), amount("4 927,40")},
        {kChain.mid(0, 3), amount("4 927,40")},
        {kChain + QStringList{QStringLiteral("Przychody do opodatkowania")}, amount("6 000,00")},
        {kChain.mid(0, 5) + QStringList{QStringLiteral("Składki ZUS Społeczne do odliczenia")},
         amount("-822,60")},
        {kChain.mid(0, 4) + QStringList{QStringLiteral("Koszty uzyskania przychodów")}, amount("-250,00")},
        {{QStringLiteral("Zaliczka na podatek"), QStringLiteral("Stawka podatku dochodowego")},
         amount("12,00")},
        {{QStringLiteral("Zaliczka na podatek"), QStringLiteral("Odliczenie od podatku")}, amount("-300,00")},
        {{QStringLiteral("Należność")}, amount("4 420,43")},
        {{QStringLiteral("Należność"), QStringLiteral("Zaliczka na podatek")}, amount("-291,00")},
        {{QStringLiteral("Składki ZUS społeczne"), QStringLiteral("Składka chorobowa"),
          QStringLiteral("Stawka")},
         amount("2,45")},
        {{QStringLiteral("Składki ZUS społeczne"), QStringLiteral("Składka chorobowa"),
          QStringLiteral("Podstawa ZUS społecznego")},
         amount("6 000,00")},
    };
    for (const auto& row : rows) {
        const TWezelWyniku* n = node(tree, row.path);
        ASSERT_NE(n, nullptr) << row.path.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(n->Komorki[2], row.value) << row.path.join(QStringLiteral(" / ")).toStdString();
    }
    // The advance's remark holds it before rounding; the social head the payer's part too.
    EXPECT_EQ(node(tree, {QStringLiteral("Zaliczka na podatek")})->Komorki[4],
              QStringLiteral("     Wartość przed zaokr. : ") + amount("291,24"));
    EXPECT_EQ(node(tree, {QStringLiteral("Składki ZUS społeczne")})->Komorki[4],
              QStringLiteral("     Składki pracod. i ubezp.: ") + amount("1 898,40"));
    EXPECT_EQ(
        labels(node(tree, {QStringLiteral("Należność")})->Dzieci),
        (QStringList{QStringLiteral("Wynagrodzenie brutto"), QStringLiteral("Składki ZUS społeczne"),
                     QStringLiteral("Składka ZUS zdrowotna pobrana"), QStringLiteral("Zaliczka na podatek"),
                     QStringLiteral("Ekwiwalenty"), QStringLiteral("Potrącenia")}));
}

// The rows each section adds or leaves out by the record's values.
TEST_F(PayrollResultsTest, EachSectionShowsItsRowsByTheRecordsValues)
{
    using Change = std::function<void(TParametryRozliczenia&)>;
    const QStringList base = {QStringLiteral("Składki ZUS społeczne"), QStringLiteral("Składka emerytalna"),
                              QStringLiteral("Pracodawcy")};
    const QStringList health = {QStringLiteral("Składka ZUS zdrowotna pobrana"),
                                QStringLiteral("Składka zdrowotna obliczona"),
                                QStringLiteral("Zaliczka wg przepisów '21 i bez ulg")};
    const QStringList relief =
        kChain.mid(0, 3) +
        QStringList{QStringLiteral("Wartość Ulgi dla klasy średniej"), QStringLiteral("Formuła")};
    const QStringList revenue = kChain + QStringList{QStringLiteral("Przychody do opodatkowania")};
    const QStringList deductible =
        kChain.mid(0, 5) + QStringList{QStringLiteral("Składki ZUS Społeczne do odliczenia"),
                                       QStringLiteral("Część składek możliwa do odliczenia")};
    const QStringList perDiem =
        revenue + QStringList{QStringLiteral("Odliczenia od przychodu"), QStringLiteral("Dieta wirtualna"),
                              QStringLiteral("Wskaźnik")};
    const QStringList socialBase = {QStringLiteral("Składki ZUS społeczne"),
                                    QStringLiteral("Składka chorobowa"),
                                    QStringLiteral("Podstawa ZUS społecznego")};
    const struct
    {
        const char* name;
        Change change;
        QStringList path;
        bool shown;
        QString value;
        QString remark; // checked when not empty
    } cases[] = {
        {"no reduction at -1: the social base nested",
         [](auto& r) { r.ObnizeniePodstawy = -1; },
         base + QStringList{QStringLiteral("Podstawa ZUS społecznego")},
         true,
         QStringLiteral(" "),
         {}},
        {"a reduction of 0: its own row", [](auto& r) { r.ObnizeniePodstawy = 0; },
         base + QStringList{QStringLiteral("Podstawa")}, true, QStringLiteral(" "),
         QStringLiteral("   Zastosowano obniżenie podstawy")},
        {"a cap of -0.01 hides the 2021 advance",
         [](auto& r) { r.LimitZdrowotnej = -0.01; },
         health,
         false,
         {},
         {}},
        {"a cap of 0 shows it blank",
         [](auto& r) { r.LimitZdrowotnej = 0; },
         health,
         true,
         QStringLiteral(" "),
         {}},
        {"relief base 5701.00", [](auto& r) { r.PlacaZasadnicza = 5701; }, relief, true, QStringLiteral(" "),
         QStringLiteral("   0.0 - poniżej limitu 5.701,00 zł")},
        {"relief base 8549.00", [](auto& r) { r.PlacaZasadnicza = 8549; }, relief, true, QStringLiteral(" "),
         QStringLiteral("   (") + amount("8 549,00") + QStringLiteral(" * 6.68/100.0 - 380.50)/0.17 zł")},
        {"relief base 11141.00", [](auto& r) { r.PlacaZasadnicza = 11141; }, relief, true,
         QStringLiteral(" "),
         QStringLiteral("   (-") + amount("11 141,00") + QStringLiteral("*7.35/100.0 + 819.08)/0.17 zł")},
        {"relief base 11141.01", [](auto& r) { r.PlacaZasadnicza = 11141.01; }, relief, true,
         QStringLiteral(" "), QStringLiteral("   0.0 - powyżej limitu 11.141,00 zł")},
        {"per diem share on 18 August 2023",
         [](auto& r) {
             r.Data = TDateTime(QDate(2023, 8, 18));
             r.DietaMobilna = 300;
         },
         perDiem,
         true,
         amount("30,00"),
         {}},
        {"per diem share from 19 August 2023",
         [](auto& r) {
             r.Data = TDateTime(QDate(2023, 8, 19));
             r.DietaMobilna = 300;
         },
         perDiem,
         true,
         amount("33,33"),
         {}},
        {"deductions above the revenue: 0, never negative",
         [](auto& r) {
             r.PlacaZasadnicza = 1000;
             r.KwotaZwolnienia = 1500;
         },
         revenue,
         true,
         QStringLiteral(" "),
         {}},
        {"the whole contributions deductible", [](auto& r) { r.WspOdliczZUS_S = 1; }, deductible, true,
         amount("100,00"), QStringLiteral("   Wartość dokładna : 100,00000000000 %")},
        {"no per diem: no virtual per diem in the social base",
         [](auto& r) { r.DietaMobilna = 0; },
         socialBase + QStringList{QStringLiteral("Dieta wirtualna")},
         false,
         {},
         {}},
        {"a negative amount keeps its sign",
         [](auto& r) { r.Potracenia = 12.5; },
         {QStringLiteral("Należność"), QStringLiteral("Potrącenia")},
         true,
         amount("-12,50"),
         {}},
        {"0.004 is no zero",
         [](auto& r) { r.Ekwiwalent = 0.004; },
         {QStringLiteral("Należność"), QStringLiteral("Ekwiwalenty")},
         true,
         amount("0,00"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TParametryRozliczenia r;
        r.TypWynagrodzenia = -2;
        r.Data = TDateTime(QDate(2022, 3, 10));
        r.ObnizeniePodstawy = -1;
        r.LimitZdrowotnej = -1;
        c.change(r);
        const TDrzewoWynikow tree = BudujDrzewoRozliczenia(r, TWartosciDrzewaLP22());
        const TWezelWyniku* n = node(tree, c.path);
        ASSERT_EQ(n != nullptr, c.shown) << c.path.join(QStringLiteral(" / ")).toStdString();
        if (!n) continue;
        EXPECT_EQ(n->Komorki[2], c.value);
        if (!c.remark.isEmpty()) {
            EXPECT_EQ(n->Komorki[4], c.remark);
        }
    }
    // The cap's row carries the health cap's tag.
    TParametryRozliczenia r;
    r.LimitZdrowotnej = 355.23;
    EXPECT_EQ(node(BudujDrzewoRozliczenia(r, TWartosciDrzewaLP22()), health)->Tag, 6);
}

TEST_F(PayrollResultsTest, ARowIsFiveCellsWithBlankZerosAndTheRemarkAfterThreeSpaces)
{
    const struct
    {
        double value;
        QString text;
    } cases[] = {
        {0.0, QStringLiteral("Opis|zł| | |   uwaga")},
        {0.004, QStringLiteral("Opis|zł|0,00| |   uwaga")},
        {-822.6, QStringLiteral("Opis|zł|-822,60| |   uwaga")},
        {1234567.891, QStringLiteral("Opis|zł|") + amount("1 234 567,89") + QStringLiteral("| |   uwaga")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatujWierszWyniku(u'|', QStringLiteral("Opis"), QStringLiteral("zł"), c.value, 0.0,
                                       QStringLiteral("uwaga"), 3),
                  c.text)
            << c.value;
    EXPECT_EQ(FormatujWierszWyniku(u'|', QStringLiteral("A"), QString(), 1, 1, QString(), 3),
              QStringLiteral("A||1,00|1,00|   "));
    // Rows added from their text keep their cells; the group sum adds the direct children.
    TDrzewoWynikow tree;
    TWezelWyniku& group = THT::AddRow(tree, nullptr, QStringLiteral("Razem|zł| | |   "), 1, u'|');
    TWezelWyniku& first = THT::AddRow(
        tree, &group, FormatujWierszWyniku(u'|', QStringLiteral("a"), {}, 1234.5, 0, {}, 3), 0, u'|');
    THT::AddRow(tree, &first, FormatujWierszWyniku(u'|', QStringLiteral("a1"), {}, 1000, 0, {}, 3), 0, u'|');
    THT::AddRow(tree, &group, FormatujWierszWyniku(u'|', QStringLiteral("b"), {}, -0.5, 0, {}, 3), 0, u'|');
    THT::SumaWierszy(group, 2, kWzorKwotyWyniku);
    EXPECT_EQ(group.Komorki[2], amount("1 234,00"));
    EXPECT_EQ(group.Znacznik, 1);
}

// The components of a stored position in their groups, with the name as it stands; a bill has
// none; a failing read of them is shown and nothing is built.
TEST_F(PayrollResultsTest, AStoredPositionsComponentsAreListedInTheirGroupsAndAFailedReadBuildsNothing)
{
    const int employee = Employee(QStringLiteral("Adamski"));
    const int position = PositionWithComponents(employee);
    TParametryRozliczenia p = Position(employee, 6000.00, position);
    TObliczenieLP calculation;
    calculation.Oblicz(p);
    const TDrzewoWynikow tree = BudujDrzewoRozliczenia(p, calculation);

    const TWezelWyniku* paid = node(tree, {QStringLiteral("Wynagrodzenie brutto"), QStringLiteral("SDLP")});
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->Komorki[2], amount("500,00"));
    ASSERT_EQ(paid->Dzieci.size(), 1u) << "the free benefit is not paid out";
    const TWezelWyniku& bonus = paid->Dzieci.front();
    EXPECT_EQ(bonus.Komorki, (std::array<QString, 5>{QStringLiteral("Premia | roczna"), QStringLiteral("zł"),
                                                     amount("500,00"), QStringLiteral(" "),
                                                     QStringLiteral("   za kwartał")}));
    // The gross head: the record's gross and the paid components, in both amount cells.
    const TWezelWyniku* gross = node(tree, {QStringLiteral("Wynagrodzenie brutto")});
    EXPECT_EQ(gross->Komorki[2], amount("6 500,00"));
    EXPECT_EQ(gross->Komorki[3], amount("6 500,00"));
    const struct
    {
        QStringList path;
        QString value;
    } groups[] = {
        {{QStringLiteral("Należność"), QStringLiteral("Ekwiwalenty"), QStringLiteral("Dodatkowe")},
         amount("30,00")},
        {{QStringLiteral("Należność"), QStringLiteral("Potrącenia"), QStringLiteral("Dodatkowe")},
         amount("400,00")},
        {{QStringLiteral("Należność"), QStringLiteral("Potrącenia")}, amount("-400,00")},
        {{QStringLiteral("Składki ZUS społeczne"), QStringLiteral("Składka chorobowa"),
          QStringLiteral("Podstawa ZUS społecznego"), QStringLiteral("Dodatek sanitarny")},
         amount("30,00")},
        {{QStringLiteral("Składki ZUS społeczne"), QStringLiteral("Składka chorobowa"),
          QStringLiteral("Podstawa ZUS społecznego"), QStringLiteral("Przychody łącznie")},
         amount("6 500,00")},
        {kChain + QStringList{QStringLiteral("SDLP nie podlegające ulgom")}, amount("590,00")},
    };
    for (const auto& g : groups) {
        const TWezelWyniku* n = node(tree, g.path);
        ASSERT_NE(n, nullptr) << g.path.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(n->Komorki[2], g.value) << g.path.join(QStringLiteral(" / ")).toStdString();
    }

    // The same record as a bill: no component groups at all.
    TParametryRozliczenia bill = p;
    bill.TypWynagrodzenia = -2;
    const TDrzewoWynikow billTree = BudujDrzewoRozliczenia(bill, calculation);
    EXPECT_EQ(node(billTree, {QStringLiteral("Wynagrodzenie brutto"), QStringLiteral("SDLP")}), nullptr);
    EXPECT_EQ(node(billTree,
                   {QStringLiteral("Należność"), QStringLiteral("Potrącenia"), QStringLiteral("Dodatkowe")}),
              nullptr);

    // The components cannot be read: the message names the position and no tree comes back.
    Db().Exec(QStringLiteral("drop view KP_V_SD_PLP"));
    Ui->ExpectMessage(
        QStringLiteral("Wystąpił błąd podczas pobierania wartości dodatkowych pozycji listy płac nr 82"));
    EXPECT_THROW(BudujDrzewoRozliczenia(p, calculation), EAbort);
}

// A record of zeros: the five branches blank, every blank row hidden until the button shows
// them; a row with a value is never hidden.
TEST_F(PayrollResultsTest, TheWindowHidesRowsWithoutAValueUntilAskedToShowThem)
{
    TParametryRozliczenia zeros;
    zeros.LimitZdrowotnej = -1;
    const TDrzewoWynikow tree = BudujDrzewoRozliczenia(zeros, TWartosciDrzewaLP22());
    EXPECT_EQ(labels(tree), kBranches);
    for (const TWezelWyniku& branch : tree)
        EXPECT_EQ(branch.Komorki[2], QStringLiteral(" ")) << branch.Komorki[0].toStdString();

    TFHelpResultForm window;
    WczytajDrzewoWynikow(window.FTV, tree);
    const QStringList valued = {QStringLiteral("Należność"), QStringLiteral("Składki ZUS społeczne"),
                                QStringLiteral("Składka chorobowa"),
                                QStringLiteral("Podstawa ZUS społecznego"),
                                QStringLiteral("Przychody łącznie")};
    Ui->QueueForm<TFHelpResultForm>([&](TFHelpResultForm& w) {
        for (int i = 0; i < w.FTV->topLevelItemCount(); ++i)
            EXPECT_TRUE(w.FTV->topLevelItem(i)->isHidden()) << i;
        // "Przychody łącznie" holds the sum its rows give: 0,00, shown.
        EXPECT_FALSE(item(w.FTV, valued)->isHidden());
        w.cbPokazNieuzywane->click();
        for (int i = 0; i < w.FTV->topLevelItemCount(); ++i)
            EXPECT_FALSE(w.FTV->topLevelItem(i)->isHidden()) << i;
        EXPECT_FALSE(w.FTV->topLevelItem(4)->icon(0).isNull()) << "the level's picture";
        w.cbPokazNieuzywane->click();
        EXPECT_TRUE(w.FTV->topLevelItem(4)->isHidden());
        EXPECT_FALSE(item(w.FTV, valued)->isHidden());
        w.BAnuluj->click();
    });
    EXPECT_EQ(window.ShowModal(), mrCancel);
}

class HtmlTree : public PayrollResultsTest
{
protected:
    // One top node with two children, the second with a child of its own.
    static TDrzewoWynikow Small()
    {
        TDrzewoWynikow tree;
        TWezelWyniku& top = THT::AddRow(
            tree, nullptr, KomorkiWiersza(QStringLiteral("Należność"), QStringLiteral("zł"), 100, 0, {}), 0);
        THT::AddRow(tree, &top,
                    KomorkiWiersza(QStringLiteral("A & B <x> \"q\""), QStringLiteral("zł"), 60, 0, {}), 0);
        TWezelWyniku& second =
            THT::AddRow(tree, &top, KomorkiWiersza(QStringLiteral("Ł"), QStringLiteral("%"), 40, 0, {}), 0);
        THT::AddRow(tree, &second,
                    KomorkiWiersza(QStringLiteral("wnuk →"), QString(), 40, 0, QStringLiteral("uwaga")), 0);
        return tree;
    }
    QTemporaryDir m_dir;
};

TEST_F(HtmlTree, ThePageNumbersEveryRowAndMarksItsAncestors)
{
    TFHelpResultForm window;
    WczytajDrzewoWynikow(window.FTV, Small());
    const QString html = window.HtmlDrzewa();
    const QStringList rows = [&] {
        QStringList found;
        for (const QString& line : html.split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral("<tr")) && !line.startsWith(QStringLiteral("<tr><th>")))
                found << line;
        return found;
    }();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].startsWith(
        QStringLiteral("<tr><td><span style=\"display:inline-block;width:0px\"></span><span "
                       "id=\"b1\" class=\"btn\" data-open=\"1\" onclick=\"tgl(1);\">&#9660;</span> "
                       "Należność</td>")))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(
        QStringLiteral("<tr class=\"c1\"><td><span style=\"display:inline-block;width:18px\">"
                       "</span><span class=\"lf\">&#8226;</span> A &amp; B &lt;x&gt; \"q\"</td>")))
        << rows[1].toStdString();
    EXPECT_TRUE(rows[2].contains(QStringLiteral("id=\"b3\"")));
    EXPECT_TRUE(rows[3].startsWith(
        QStringLiteral("<tr class=\"c1 c3\"><td><span style=\"display:inline-block;width:36px\">")));
    EXPECT_TRUE(rows[3].endsWith(
        QStringLiteral("<td class=\"amt\"></td><td class=\"amt\">") + amount("40,00") +
        QStringLiteral("</td><td class=\"amt\"> </td><td class=\"amt\">   uwaga</td></tr>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<tr><th>Opis</th><th class=\"amt\">Jedn.</th><th class=\"amt\">Wartość</th>"
                       "<th class=\"amt\">LP</th><th class=\"amt\">Uwagi</th></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Eksport drzewa</title>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("th.amt,td.amt{text-align:right;font-family:monospace;white-space:nowrap;}\r\n")));
    EXPECT_FALSE(html.contains(QStringLiteral("Zrodlo:")));

    // A hidden node keeps its number, and its visible child keeps its classes.
    window.FTV->topLevelItem(0)->child(1)->setHidden(true);
    const QString withHidden = window.HtmlDrzewa();
    EXPECT_FALSE(withHidden.contains(QStringLiteral("id=\"b3\"")));
    EXPECT_TRUE(withHidden.contains(QStringLiteral("<tr class=\"c1 c3\">")));

    // The default file names start with the database's name; the source loses its ".ftv".
    const QString database = QFileInfo(TConnectionString::DatabaseName()).fileName();
    window.SourceName = QStringLiteral("UCP12202401.FTV");
    EXPECT_EQ(window.Zrodlo(), QStringLiteral("UCP12202401"));
    EXPECT_EQ(window.NazwaPlikuHtml(),
              TAlgoTools::RemoveIllegalCharacters(database + QStringLiteral("_UCP12202401.html")));
    EXPECT_EQ(window.NazwaPlikuPay(),
              TAlgoTools::RemoveIllegalCharacters(database + QStringLiteral("_UCP12202401.FTV.pay")));
    EXPECT_TRUE(window.HtmlDrzewa().contains(QStringLiteral("<p class=\"inf\">Zrodlo: UCP12202401</p>\r\n")));
    window.SourceName = QStringLiteral(".ftv");
    EXPECT_EQ(window.Zrodlo(), QStringLiteral(".ftv"));
    // With the employee named: the title and file name of the list.
    window.PersonName = QStringLiteral("Adamski Jan");
    window.PeriodFrom = QDate(2024, 5, 1);
    window.PeriodTo = QDate(2024, 5, 31);
    window.ListNumber = QStringLiteral("LP 5/2024");
    EXPECT_EQ(
        window.TytulEksportu(),
        QStringLiteral(
            "Adamski Jan wynagrodzenie za okres od 2024-05-01 do 2024-05-31 z listy plac nr LP 5/2024"));
    EXPECT_EQ(window.NazwaPlikuHtml(),
              QStringLiteral("Adamski Jan - LP numer LP 52024 za 2024-05-01 - 2024-05-31.html"));
}

// "Eksport HTML" writes the page in Windows-1250 (characters it lacks as references) and opens
// it; a file that cannot be written is named and nothing opens.
TEST_F(HtmlTree, TheHtmlExportWritesWindows1250AndOpensThePage)
{
    TFHelpResultForm window;
    WczytajDrzewoWynikow(window.FTV, Small());
    const QString file = m_dir.filePath(QStringLiteral("drzewo.html"));
    Ui->QueueForm<TFHelpResultForm>([&](TFHelpResultForm& w) {
        Ui->QueueFile(file);
        w.btEksportHTML->click();
        Ui->QueueFile(m_dir.filePath(QStringLiteral("brak/drzewo.html")));
        Ui->ExpectMessage(QStringLiteral("Nie mozna zapisac:\n") +
                          m_dir.filePath(QStringLiteral("brak/drzewo.html")));
        w.btEksportHTML->click();
        w.BAnuluj->click();
    });
    EXPECT_EQ(window.ShowModal(), mrCancel);
    EXPECT_EQ(m_opened, QStringList{file});
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.contains("<meta charset=\"windows-1250\">"));
    EXPECT_TRUE(bytes.contains("Nale\xbfno\x9c\xe6</td>")) << "ż, ś and ć in Windows-1250";
    EXPECT_TRUE(bytes.contains("wnuk &#8594;</td>")) << "a character Windows-1250 lacks";
    // The C library's code page gives the same bytes as Qt's.
    const QString polish = QStringLiteral("Zażółć gęślą jaźń ĄĘŁŃÓŚŹŻ € →");
    EXPECT_EQ(TekstWindows1250(polish, true), TekstWindows1250(polish, false));
    QStringDecoder decoder(QByteArrayLiteral("windows-1250"));
    EXPECT_EQ(QString(decoder.decode(TekstWindows1250(polish))),
              QStringLiteral("Zażółć gęślą jaźń ĄĘŁŃÓŚŹŻ € &#8594;"));
}

// "Eksport" saves the tree and closes the window with OK, also when the dialog is cancelled;
// the file opens again beside another tree, and a file of anything else changes nothing.
TEST_F(HtmlTree, ASavedTreeOpensBesideTheCurrentOne)
{
    const QString pay = m_dir.filePath(QStringLiteral("drzewo.pay"));
    {
        TFHelpResultForm window;
        WczytajDrzewoWynikow(window.FTV, Small());
        Ui->QueueForm<TFHelpResultForm>([&](TFHelpResultForm& w) {
            Ui->QueueFile(pay);
            w.btEksportDrzewa->click();
        });
        EXPECT_EQ(window.ShowModal(), mrOk);
        EXPECT_FALSE(window.Wstawiono());
    }
    {
        TFHelpResultForm window;
        WczytajDrzewoWynikow(window.FTV, Small());
        Ui->QueueForm<TFHelpResultForm>([&](TFHelpResultForm& w) {
            Ui->QueueFile(QString());
            w.btEksportDrzewa->click();
        });
        EXPECT_EQ(window.ShowModal(), mrOk);
    }
    const QString ftv = m_dir.filePath(QStringLiteral("UCP12202401.ftv"));
    ASSERT_TRUE(QFile::copy(pay, ftv));
    const QString other = m_dir.filePath(QStringLiteral("inny.ftv"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<drzewo/>");
    }

    TParametryRozliczenia zeros;
    TFHelpResultForm window;
    WczytajDrzewoWynikow(window.FTV, BudujDrzewoRozliczenia(zeros, TWartosciDrzewaLP22()));
    Ui->QueueForm<TFHelpResultForm>([&](TFHelpResultForm& w) {
        const int width = w.width();
        Ui->QueueFile(other);
        Ui->ExpectMessage(QStringLiteral("To nie jest zapisane drzewo wyników"));
        w.btImport->click();
        EXPECT_TRUE(w.PN2->isHidden());
        EXPECT_EQ(w.FTV2->topLevelItemCount(), 0);

        Ui->QueueFile(ftv);
        w.btImport->click();
        EXPECT_FALSE(w.PN2->isHidden());
        EXPECT_GT(w.width(), width);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("UCP12202401.ftv"));
        EXPECT_EQ(w.FTV->topLevelItemCount(), 5);
        ASSERT_EQ(w.FTV2->topLevelItemCount(), 1);
        const QTreeWidgetItem* grandchild =
            item(w.FTV2, {QStringLiteral("Należność"), QStringLiteral("Ł"), QStringLiteral("wnuk →")});
        ASSERT_NE(grandchild, nullptr);
        EXPECT_EQ(grandchild->text(2), amount("40,00"));
        EXPECT_EQ(grandchild->text(4), QStringLiteral("   uwaga"));
        w.BAnuluj->click();
    });
    EXPECT_EQ(window.ShowModal(), mrCancel);
}

// The list's position of 6 000.00 explained from its form: the tree of the typed gross with the
// employee, the period and the list; "Anuluj" changes nothing, "Wstaw" writes the tree's figures.
TEST_F(PayrollResultsTest, ThePositionsExplanationWritesItsFiguresOnlyOnWstaw)
{
    const int employee = Employee(QStringLiteral("Adamski"));
    RunCommand(QStringLiteral("mListyPlac"));
    TFListaPlacB* lists = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (auto* list = qobject_cast<TFListaPlacB*>(window)) lists = list;
    ASSERT_NE(lists, nullptr);
    Ui->QueueForm<TFListaPlac>([&](TFListaPlac& form) {
        form.ENumer->setText(QStringLiteral("LP 5/2024"));
        form.EData->setDate(QDate(2024, 5, 10));
        form.EOkresOd->setDate(QDate(2024, 5, 1));
        form.EOkresDo->setDate(QDate(2024, 5, 31));
        form.BGeneruj->click();
        ASSERT_EQ(form.Pozycje->rowCount(), 1);
        form.Pozycje->item(0, 1)->setText(QStringLiteral("5000"));
        form.Pozycje->setCurrentCell(0, 0);
        Ui->QueueForm<TFPozycjaListy>([&](TFPozycjaListy& position) {
            const double before = position.ENaleznosc->Value();
            position.EPlaca_Zasadnicza->SetValue(6000.00);
            ASSERT_TRUE(position.Nieaktualne());
            // The window of the typed gross; "Zamknij" leaves the form as it was.
            Ui->QueueForm<TFHelpResultForm>([&](TFHelpResultForm& w) {
                EXPECT_TRUE(w.BOK->isVisible());
                EXPECT_EQ(w.BOK->text(), QStringLiteral("Wstaw"));
                EXPECT_EQ(w.TytulEksportu(),
                          QStringLiteral("Adamski Jan wynagrodzenie za okres od 2024-05-01 do "
                                         "2024-05-31 z listy plac nr LP 5/2024"));
                const QTreeWidgetItem* due = item(w.FTV, {QStringLiteral("Należność")});
                ASSERT_NE(due, nullptr);
                EXPECT_EQ(due->text(2), amount("4 420,43"));
                EXPECT_EQ(item(w.FTV, kChain.mid(0, 2))->text(2), amount("4 927,00"));
                w.BAnuluj->click();
            });
            position.BOblicz->click();
            EXPECT_DOUBLE_EQ(position.ENaleznosc->Value(), before);
            EXPECT_TRUE(position.Nieaktualne());

            Ui->QueueForm<TFHelpResultForm>([&](TFHelpResultForm& w) { w.BOK->click(); });
            position.BOblicz->click();
            EXPECT_DOUBLE_EQ(position.ENaleznosc->Value(), 4420.43);
            EXPECT_DOUBLE_EQ(position.EZaliczka->Value(), 291);
            EXPECT_FALSE(position.Nieaktualne());
            position.BOK->click();
        });
        form.BPozycja->click();
        form.BOK->click();
    });
    lists->BInsert->click();
    EXPECT_NEAR(
        Db().Scalar(QStringLiteral("select NALEZNOSC from KP_POZYCJA_LISTY_PLAC where ID_PRACOWNIKA = :p"),
                    {{QStringLiteral("p"), employee}})
            .toDouble(),
        4420.43, 0.005);
}

} // namespace
